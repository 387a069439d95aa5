// Every command dialog at once: damaged lines confirmed, and the dial edits at their bounds.
#include <climits>
#include <map>
#include <optional>
#include <set>

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>

#include "controls/DialEdits.h"
#include "events/EventCommands.h"
#include "platform/GlobalReset.h"
#include "tests/events/commands/BattleEventDialogs.h"
#include "tests/support/MessageBoxScript.h"

namespace {

class EveryDialogTest : public BattleEventDialogsTest {
protected:
    // Runs the dialog of Code on Lines as its chooser does. Every window it opens is answered
    // at once: a command dialog is handed to Inspect, then confirmed when Confirm and its OK
    // is enabled, else cancelled; any other window (pickers) is cancelled.
    // Answers whether the dialog wrote its lines.
    bool RunAnswered(int32_t code, bool confirm, const std::function<void(TFormEvCmdBase&)>& inspect = {})
    {
        const TEventCommandInfo* command = FindEventCommand(code);
        Troop = command && !command->InMapEvents ? &Group : nullptr;
        std::set<QWidget*> seen;
        QTimer closer;
        closer.setInterval(0);
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            auto* dialog = qobject_cast<TFormEvCmdBase*>(modal);
            if (dialog && seen.insert(dialog).second) {
                if (inspect)
                    inspect(*dialog);
                auto* ok = dialog->findChild<QAbstractButton*>("ButtonOk");
                if (confirm && ok && ok->isEnabled()) {
                    ok->click();
                    if (!dialog->isVisible())
                        return;
                }
            }
            if (auto* window = qobject_cast<QDialog*>(modal))
                window->reject();
            else
                modal->close();
        });
        closer.start();
        TCommandContext context;
        context.Lines = &Lines;
        context.EventId = EventId;
        context.MapTree = &Tree;
        context.Map = Troop ? nullptr : &Map;
        context.Troop = Troop;
        return RunCommandDialog(code, &Owner, context, DataChanged);
    }

    static std::vector<int32_t> DialogCodes()
    {
        std::vector<int32_t> codes;
        for (const TEventCommandInfo& command : EventCommands())
            if (HasCommandDialog(command.Code))
                codes.push_back(command.Code);
        return codes;
    }

    // Everything the dialogs remember for the run is forgotten, as when the editor starts.
    void FreshRun()
    {
        Boxes.reset();
        ResetGlobals();
        Boxes.emplace();
    }

    std::optional<TMessageBoxScript> Boxes{std::in_place};
};

TEST_F(EveryDialogTest, DamagedLinesAreWrittenWithTheirFallbacks)
{
    const struct {
        TZynEventScriptLine In;
        std::string Out;
    } cases[] = {
        // A hero target past every row: the first member.
        {Line(kCmdBattleAnimation, {1, INT32_MAX, 0, 1, INT32_MAX}), "0:13260 [1 0 0 0 0]"},
        {Line(kCmdBattleAnimation, {1, INT32_MIN, 0, 1, INT32_MIN}), "0:13260 [1 0 0 0 0]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Out);
        SetLines(Lines, {c.In});
        RunAnswered(c.In.Code, true);
        EXPECT_EQ(Dump(Lines), std::vector<std::string>{c.Out});
    }
}

// Every dialog opened on a head line whose parameters are all at one extreme, confirmed and
// cancelled: the sanitizers watch the reckoning, what is written is a line of the command, and
// what is not written is left as it was.
TEST_F(EveryDialogTest, ExtremeParametersAreReadWithoutFault)
{
    for (int32_t code : DialogCodes())
        for (int32_t value : {INT32_MIN, -1, 0, INT32_MAX})
            for (bool confirm : {true, false}) {
                SCOPED_TRACE(std::to_string(code) + " with " + std::to_string(value) + (confirm ? " confirmed" : " cancelled"));
                SetLines(Lines, {Line(code, std::vector<int32_t>(12, value))});
                const std::vector<std::string> read = Dump(Lines);
                const bool written = RunAnswered(code, confirm);
                ASSERT_GT(Lines.Count(), 0);
                if (written)
                    EXPECT_EQ(Lines.GetLine(0)->Code, code);
                else
                    EXPECT_EQ(Dump(Lines), read);
            }
}

// The parameters that a dialog confirmed untouched writes otherwise than stored when they all
// hold one extreme: a parameter the command always writes alike, an id past the list that falls
// back to its first entry or to none, a hero, event or character target that is not in the list.
struct TRewrite {
    int32_t Code;
    int32_t Stored;
    std::vector<std::pair<size_t, int32_t>> Written;  // parameter index, value
};

const TRewrite kExtremeRewrites[] = {
    {1008, INT32_MIN, {{0, 1}, {2, 0}}},
    {1009, INT32_MIN, {{0, 1}, {2, 0}, {3, 0}}},
    {10720, INT32_MIN, {{3, 0}}},
    {10860, INT32_MIN, {{0, 10005}}},
    {10870, INT32_MIN, {{0, 10005}, {1, 10005}}},
    {11120, INT32_MIN, {{4, 0}, {7, 0}}},
    {11210, INT32_MIN, {{1, 10001}}},
    {11320, INT32_MIN, {{0, 10001}}},
    {13260, INT32_MIN, {{1, 0}, {3, 0}, {4, 0}}},
    {1005, INT32_MAX, {{0, 1}}},
    {1006, INT32_MAX, {{1, 0}}},
    {1007, INT32_MAX, {{0, 1}, {1, 1}}},
    {1008, INT32_MAX, {{0, 1}, {1, 1}, {2, 0}}},
    {1009, INT32_MAX, {{0, 1}, {1, 1}, {2, 0}, {3, 0}}},
    {10480, INT32_MAX, {{3, 1}}},
    {10610, INT32_MAX, {{0, 1}}},
    {10620, INT32_MAX, {{0, 1}}},
    {10630, INT32_MAX, {{0, 1}}},
    {10640, INT32_MAX, {{0, 1}}},
    {10720, INT32_MAX, {{3, 0}}},
    {10740, INT32_MAX, {{0, 1}}},
    {10860, INT32_MAX, {{0, 10005}}},
    {10870, INT32_MAX, {{0, 10005}, {1, 10005}}},
    {11120, INT32_MAX, {{4, 0}, {7, 0}}},
    {11210, INT32_MAX, {{0, 1}, {1, 10001}}},
    {11320, INT32_MAX, {{0, 10001}}},
    {11710, INT32_MAX, {{0, 1}}},
    {13110, INT32_MAX, {{0, 0}}},
    {13120, INT32_MAX, {{0, 0}}},
    {13130, INT32_MAX, {{0, 0}, {2, 1}}},
    {13150, INT32_MAX, {{0, 0}}},
    {13260, INT32_MAX, {{0, 1}, {1, 0}, {3, 0}, {4, 0}}},
};

// A stored command whose values no control of its dialog can show is confirmed untouched and
// written back as read but for the rewrites above; the dialogs then remember nothing of it, so
// that every new command starts as it does in a fresh run.
TEST_F(EveryDialogTest, ANewCommandNeverStartsFromKeptValues)
{
    std::map<int32_t, std::vector<TZynEventScriptLine>> fresh;
    for (int32_t code : DialogCodes()) {
        FreshRun();
        Lines.Clear();
        RunAnswered(code, true);
        for (int32_t i = 0; i < Lines.Count(); ++i)
            fresh[code].push_back(*Lines.GetLine(i));
    }
    for (int32_t value : {INT32_MIN, INT32_MAX}) {
        FreshRun();
        for (const auto& [code, block] : fresh) {
            if (block.empty())
                continue;
            SCOPED_TRACE(std::to_string(code) + " stored with " + std::to_string(value));
            std::vector<TZynEventScriptLine> stored = block;
            std::fill(stored[0].Params.begin(), stored[0].Params.end(), value);
            SetLines(Lines, stored);
            for (const TRewrite& rewrite : kExtremeRewrites)
                if (rewrite.Code == code && rewrite.Stored == value)
                    for (const auto& [index, written] : rewrite.Written)
                        stored[0].Params[index] = written;
            TZynEventScriptList expected;
            SetLines(expected, stored);
            RunAnswered(code, true);
            EXPECT_EQ(Dump(Lines), Dump(expected));
        }
        for (const auto& [code, block] : fresh) {
            SCOPED_TRACE(std::to_string(code) + " new after the commands stored with " + std::to_string(value));
            Lines.Clear();
            RunAnswered(code, true);
            TZynEventScriptList expected;
            SetLines(expected, block);
            EXPECT_EQ(Dump(Lines), Dump(expected));
        }
    }
}

// The widest text the edit can show whole: its width less its frame, the room of its buttons
// and the edit's own margins of 2 pixels a side, the last glyph's trailing pixel let overhang.
int TextRoom(const TDialEdit& edit)
{
    const int frame = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &edit);
    const QMargins margins = edit.textMargins();
    return edit.width() - 2 * frame - margins.left() - margins.right() - 3;
}

TEST_F(EveryDialogTest, EveryDialEditShowsItsBoundsWhole)
{
    for (int32_t code : DialogCodes()) {
        SCOPED_TRACE(code);
        Lines.Clear();
        RunAnswered(code, false, [](TFormEvCmdBase& dialog) {
            const auto check = [&dialog] {
                for (TDialEdit* edit : dialog.findChildren<TDialEdit*>()) {
                    if (!edit->isVisibleTo(&dialog))
                        continue;
                    for (int32_t bound : {edit->MaxValue(), edit->MinValue()}) {
                        const QString text = QString::number(bound);
                        EXPECT_LE(edit->fontMetrics().horizontalAdvance(text), TextRoom(*edit))
                            << edit->objectName().toStdString() << " " << text.toStdString();
                    }
                }
            };
            check();
            for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>())
                for (int page = 0; page < tabs->count(); ++page) {
                    tabs->setCurrentIndex(page);
                    QApplication::processEvents();
                    check();
                }
        });
    }
}

}  // namespace

