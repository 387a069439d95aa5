#include "controls/FixedMemo.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include "platform/qt/CodePageValidator.h"

namespace {

bool IsStorable(QString text)
{
    int position = 0;
    return CodePageValidator()->validate(text, position) == QValidator::Acceptable;
}

}  // namespace

TFixedMemo::TFixedMemo(QWidget* parent) : QPlainTextEdit(parent)
{
    // The memo scrolls neither way: what does not fit in its visible lines is refused.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    setTabChangesFocus(true);
}

int TFixedMemo::MaxLines() const
{
    const int textHeight = fontMetrics().height();
    return textHeight > 0 ? (height() - 6) / textHeight : 0;
}

int TFixedMemo::VisualLineCount(const QString& text) const
{
    const qreal margin = document()->documentMargin();
    const qreal width = std::max<qreal>(1, viewport()->width() - 2 * margin);
    QTextOption option;
    option.setWrapMode(wordWrapMode());
    int lines = 0;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font());
        layout.setTextOption(option);
        layout.beginLayout();
        int paragraphLines = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            ++paragraphLines;
        }
        layout.endLayout();
        lines += std::max(paragraphLines, 1);
    }
    return lines;
}

int TFixedMemo::LineCount(const QString& text) const
{
    if (text.isEmpty())
        return 0;
    int lines = VisualLineCount(text);
    if (text.endsWith(QLatin1Char('\n')))
        --lines;
    return lines;
}

template <typename Handle>
void TFixedMemo::TypeWithinLines(Handle handle)
{
    const QString before = toPlainText();
    const int anchor = textCursor().anchor(), position = textCursor().position();
    handle();
    const QString after = toPlainText();
    if (after != before &&
        !(IsStorable(after) &&
          (after.size() < before.size() || VisualLineCount(after) <= std::max(MaxLines(), VisualLineCount(before))))) {
        setPlainText(before);
        QTextCursor cursor = textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        setTextCursor(cursor);
    }
    // A refused line break has scrolled the lines up: text that fits is shown from its top.
    if (VisualLineCount(toPlainText()) <= MaxLines())
        verticalScrollBar()->setValue(0);
}

void TFixedMemo::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & Qt::ControlModifier)) {
        emit OnCtrlReturn();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        emit OnCancel();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        QPlainTextEdit::keyPressEvent(event);  // goes through insertFromMimeData
        return;
    }
    TypeWithinLines([&] { QPlainTextEdit::keyPressEvent(event); });
}

void TFixedMemo::inputMethodEvent(QInputMethodEvent* event)
{
    TypeWithinLines([&] { QPlainTextEdit::inputMethodEvent(event); });
}

void TFixedMemo::insertFromMimeData(const QMimeData* source)
{
    if (!source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    // The text as it would be with the pasted text in place of the selection.
    QString text = toPlainText();
    const QTextCursor cursor = textCursor();
    const int start = cursor.selectionStart();
    QString pasted = source->text();
    pasted.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (!IsStorable(pasted))
        return;
    const int limit = std::max(MaxLines(), LineCount(text));
    text.replace(start, cursor.selectionEnd() - start, pasted);
    int caret = start + static_cast<int>(pasted.size());

    const int lines = LineCount(text);
    if (lines > limit)
        return;
    QTextCursor edit = textCursor();
    edit.beginEditBlock();
    edit.insertText(pasted);
    if (lines == limit && text.endsWith(QLatin1Char('\n'))) {
        // A last line break would open a line the memo cannot show.
        QTextCursor end(document());
        end.movePosition(QTextCursor::End);
        end.deletePreviousChar();
        caret = std::min(caret, static_cast<int>(text.size()) - 1);
    }
    edit.endEditBlock();
    QTextCursor placed = textCursor();
    placed.setPosition(caret);
    setTextCursor(placed);
}

bool TFixedMemo::TextCovers(QPoint point) const
{
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
        const QRectF box = blockBoundingGeometry(block).translated(offset);
        if (box.top() > point.y())
            break;
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QRectF text = layout->lineAt(i).naturalTextRect().translated(box.topLeft());
            if (point.y() >= text.top() && point.y() < text.bottom() && point.x() >= text.left() &&
                point.x() < text.right())
                return true;
        }
    }
    return false;
}
