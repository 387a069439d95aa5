/*
 * Converts between a command's lines and one memo text, where a closing line break ends a line and
 * starts no new one.
 */
#include "events/commands/TextMemo.h"

#include <algorithm>

#include <QStringList>

#include "TOV_RT/ZD_Event.h"
#include "platform/qt/QtStrings.h"

namespace {

// What the memo shows: a fifth line would not fit.
constexpr int32_t kMemoLines = 4;

}  // namespace

QString MemoTextOfLines(const TZynEventScriptList& lines)
{
    // The loop would give a lone line break here, and the memo would open with an empty line above
    // the cursor.
    if (lines.Count() == 1 && lines.GetLine(0)->Text.empty())
        return {};
    QString text;
    for (int32_t i = 0; i < std::min(lines.Count(), kMemoLines); ++i) {
        text += ToQString(lines.GetLine(i)->Text);
        if (i < kMemoLines - 1)
            text += QLatin1Char('\n');
    }
    return text;
}

std::vector<std::string> LinesOfMemoText(const QString& text)
{
    QStringList parts = text.split(QLatin1Char('\n'));
    // Split gives at least one part, even for an empty text. Only one empty part goes: "a", break,
    // break still gives "a" and an empty line.
    if (parts.back().isEmpty())
        parts.removeLast();
    std::vector<std::string> lines;
    lines.reserve(parts.size());
    for (const QString& part : parts)
        lines.push_back(ToStdString(part));
    return lines;
}
