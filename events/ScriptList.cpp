/*
 * Shows a script's text rows in a scrolling list whose selection covers whole commands rather than
 * single rows. Each change of the rows rebuilds FShape, a parallel list of indents and head or
 * follower codes read from the text. Keys, mouse and the drag timer all move the current row
 * through SetItemIndex, which combines it with FAnchor and FShape to set FSelStart and FSelEnd.
 * Painting reads these fields, so a change to them must also invalidate the rows concerned.
 */
#include "events/ScriptList.h"

#include <algorithm>

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionFocusRect>
#include <QTimer>
#include <QToolTip>

#include "events/EventCommands.h"

namespace {

// In milliseconds: a drag held outside the rows scrolls about twenty times a second.
constexpr int kAutoScrollInterval = 50;
const QColor kCommentColor(0, 128, 0);

// A row as a command line of the same shape: its indent level, and a head code or a follower
// code, which is all the extent of a command looks at.
TZynEventScriptLine ShapeOf(const QString& text)
{
    // Two spaces make one level. Four spaces before "<>" give level 2 and a head; three give level
    // 1 and a follower, because a space then stands where "<>" is looked for.
    int level = 0;
    while (text.size() >= 2 * level + 2 && text[2 * level] == u' ' && text[2 * level + 1] == u' ')
        ++level;
    TZynEventScriptLine line;
    line.Indent = level;
    line.Code = QStringView(text).mid(2 * level).startsWith(u"<>") ? kCmdEmpty : kFirstFollowerCode;
    return line;
}

}  // namespace

TScriptListBox::TScriptListBox(QWidget* owner) : QAbstractScrollArea(owner), FTimer(new QTimer(this))
{
    resize(121, 97);
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The bar counts rows, not pixels, so its value is the index of the top row.
    verticalScrollBar()->setSingleStep(1);
    FTimer->setObjectName("AutoScrollTimer");
    FTimer->setInterval(kAutoScrollInterval);
    connect(FTimer, &QTimer::timeout, this, &TScriptListBox::AutoScroll);
    UpdateScrollBar();
}

TScriptListBox::~TScriptListBox() = default;

void TScriptListBox::SetItems(const QStringList& items)
{
    FItems = items;
    ItemsChanged();
}

void TScriptListBox::SetItem(int index, const QString& text)
{
    FItems[index] = text;
    ItemsChanged();
}

// The current row is kept by number, not by text: inserting at 0 while row 3 is current leaves row
// 3 current, now holding the text that was in row 2.
void TScriptListBox::InsertItem(int index, const QString& text)
{
    FItems.insert(index, text);
    ItemsChanged();
}

void TScriptListBox::DeleteItem(int index)
{
    FItems.removeAt(index);
    ItemsChanged();
}

void TScriptListBox::ItemsChanged()
{
    // FShape must match FItems row for row before RefreshSelection reads it, and the bar needs its
    // new range before the selection scrolls.
    FShape.Clear();
    for (const QString& text : FItems)
        FShape.Add(ShapeOf(text));
    UpdateScrollBar();
    RefreshSelection();
    viewport()->update();
}

void TScriptListBox::UpdateScrollBar()
{
    QScrollBar* bar = verticalScrollBar();
    const int visible = VisibleLineCount();
    if (visible >= Count()) {
        bar->setRange(0, 0);
        bar->setEnabled(false);
    } else {
        bar->setEnabled(true);
        bar->setPageStep(visible);
        // The last top row still fills the view: 30 rows with 10 visible stop at 20.
        bar->setRange(0, Count() - visible);
    }
}

int TScriptListBox::TopIndex() const { return verticalScrollBar()->value(); }

void TScriptListBox::SetTopIndex(int value)
{
    // The limit is negative when the rows do not fill the view, so the clamp to 0 comes last.
    value = std::max(std::min(value, Count() - VisibleLineCount()), 0);
    verticalScrollBar()->setValue(value);
}

void TScriptListBox::scrollContentsBy(int, int) { viewport()->update(); }

// Never 0, because the height is used as a divisor.
int TScriptListBox::LineHeight() const { return std::max(fontMetrics().height(), 1); }

// Counts whole rows only; a row cut off at the bottom is left to the painting loops, which go
// further.
int TScriptListBox::VisibleLineCount() const { return viewport()->height() / LineHeight(); }

QRect TScriptListBox::LineRect(int index) const
{
    // An index left over from a longer list gives an empty rectangle. The position just below the
    // last row is still allowed.
    if (index > Count())
        return {};
    return QRect(0, (index - TopIndex()) * LineHeight(), viewport()->width(), LineHeight());
}

bool TScriptListBox::IsHead(int index) const { return FShape.GetLine(index)->Code < kFirstFollowerCode; }

int TScriptListBox::IndentOf(int index) const { return FShape.GetLine(index)->Indent; }

void TScriptListBox::SetItemIndex(int value, bool extend)
{
    // Without extend the anchor follows the current row; with it the anchor stays, so the range
    // grows or shrinks from there. It is stored before value is clamped.
    if (!extend || FAnchor < 0)
        FAnchor = value;
    const int last = Count() - 1;
    // In an empty list last is -1, so any value ends as no current line.
    value = std::max(std::min(value, last), -1);
    if (value == FItemIndex && FItemIndex != last && value >= 0)
        return;
    InvalidateLine(FItemIndex);
    if (value < 0) {
        // No current line (an empty list, or rows nobody has chosen yet): nothing selected,
        // so no key acts on a command the user did not pick.
        FItemIndex = -1;
        InvalidateSelectionChange(FSelStart, FSelEnd, -1, -1);
        FSelStart = FSelEnd = -1;
        return;
    }
    FItemIndex = value;
    const int visible = VisibleLineCount();
    // Scrolls just far enough: with 10 visible rows from top 0, row 12 moves the top to 3.
    if (FItemIndex < TopIndex())
        SetTopIndex(FItemIndex);
    else if (FItemIndex > TopIndex() + visible - 1)
        SetTopIndex(FItemIndex - visible + 1);

    // The anchor may lie outside the lines (a click below the last one, or set by an owner).
    const int lo = std::clamp(std::min(FItemIndex, FAnchor), 0, last);
    const int hi = std::clamp(std::max(FItemIndex, FAnchor), 0, last);
    // The shallowest indent in the range decides which commands count. For three heads at indents
    // 1, 1, 0 only the third is selected, not the tail of the body before it.
    int level = IndentOf(lo);
    for (int i = lo + 1; i <= hi; ++i)
        level = std::min(level, IndentOf(i));
    int start = -1;
    for (int i = lo; i <= hi && start < 0; ++i)
        if (IsHead(i) && IndentOf(i) == level)
            start = i;
    int end = start;
    // The last head at that level brings its whole extent, even past hi: a head at row 5 with an
    // extent of 3 ends the selection at row 7. A range holding only follower rows has no head, so
    // nothing is selected although the row becomes current.
    for (int i = hi; i >= lo; --i)
        if (IsHead(i) && IndentOf(i) == level) {
            end = i + CommandExtent(FShape, i) - 1;
            break;
        }
    // The closing line is selected only when it is chosen alone.
    if (end == last && (FItemIndex < last || start < last))
        end = last - 1;
    // Happens when the anchor is on the closing line and the current row is a follower above it:
    // with 10 rows, start is 9 and end has just become 8.
    if (end < start)
        start = end = -1;

    InvalidateLine(FItemIndex);
    // Needs the old range, so it runs before the fields are overwritten.
    InvalidateSelectionChange(FSelStart, FSelEnd, start, end);
    FSelStart = start;
    FSelEnd = end;
}

// Moves the anchor as well, so a later extended move starts from here. Unlike SetItemIndex, it
// neither clamps the value nor widens it to whole commands.
void TScriptListBox::SetSelStart(int value)
{
    InvalidateSelectionChange(FSelStart, FSelEnd, value, FSelEnd);
    FAnchor = value;
    FSelStart = value;
}

void TScriptListBox::SetSelEnd(int value)
{
    InvalidateSelectionChange(FSelStart, FSelEnd, FSelStart, value);
    FSelEnd = value;
}

void TScriptListBox::SelectNextCommand(bool extend)
{
    // Starts at row 0 when no line is current. With no head further down, the current row stays.
    for (int i = FItemIndex + 1; i < Count(); ++i)
        if (IsHead(i)) {
            SetItemIndex(i, extend);
            return;
        }
}

void TScriptListBox::SelectPreviousCommand(bool extend)
{
    for (int i = std::min(FItemIndex, Count()) - 1; i >= 0; --i)
        if (IsHead(i)) {
            SetItemIndex(i, extend);
            return;
        }
}

// Goes half a view down, then on to the next head: from row 3 with 10 visible rows it lands on row
// 8 and takes the first head after it.
void TScriptListBox::PageDown(bool extend)
{
    // With no current line yet, from the top.
    SetItemIndex(std::max(FItemIndex, 0) + VisibleLineCount() / 2, extend);
    SelectNextCommand(extend);
}

void TScriptListBox::PageUp(bool extend)
{
    // Past the top stays on the first line rather than leaving none.
    SetItemIndex(std::max(FItemIndex - VisibleLineCount() / 2, 0), extend);
    SelectPreviousCommand(extend);
}

void TScriptListBox::RefreshSelection()
{
    const int old = FItemIndex;
    // Cleared so that SetItemIndex does not return early for an unchanged row and works out the
    // range from the new rows.
    FItemIndex = -1;
    SetItemIndex(old);
}

void TScriptListBox::InvalidateLine(int index)
{
    if (index >= 0)
        viewport()->update(LineRect(index));
}

void TScriptListBox::InvalidateSelectionChange(int oldStart, int oldEnd, int newStart, int newEnd)
{
    auto selected = [](int index, int start, int end) { return start >= 0 && index >= start && index <= end; };
    const int first = TopIndex();
    // Reaches past the whole rows to cover one that is only partly visible.
    const int last = std::min(first + VisibleLineCount() + 1, Count() - 1);
    for (int i = first; i <= last; ++i)
        if (selected(i, oldStart, oldEnd) != selected(i, newStart, newEnd))
            InvalidateLine(i);
}

void TScriptListBox::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBar();
}

void TScriptListBox::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // The font sets the row height, and with it how many rows fit.
    if (event->type() == QEvent::FontChange)
        UpdateScrollBar();
}

void TScriptListBox::paintEvent(QPaintEvent*)
{
    QPainter canvas(viewport());
    canvas.setFont(font());
    canvas.fillRect(viewport()->rect(), palette().color(QPalette::Base));
    const int first = TopIndex();
    const int last = std::min(first + VisibleLineCount() + 1, Count() - 1);
    for (int i = first; i <= last; ++i)
        DrawLine(canvas, i);
    // Without a current line the focus shows where the keys would begin: around the first line.
    if (hasFocus() && FItemIndex < 0)
        DrawFocus(canvas, QRect(0, 0, viewport()->width(), LineHeight()), palette().color(QPalette::Base));
}

void TScriptListBox::DrawFocus(QPainter& canvas, const QRect& rect, const QColor& background)
{
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = rect;
    option.backgroundColor = background;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &canvas, this);
}

void TScriptListBox::DrawLine(QPainter& canvas, int index)
{
    const QRect rect = LineRect(index);
    const QString& text = FItems[index];
    const bool focused = hasFocus();
    // The selection is coloured only while the list has the focus; both focus handlers therefore
    // redraw the whole view.
    const bool selected = FSelStart >= 0 && index >= FSelStart && index <= FSelEnd;
    QColor brush = palette().color(QPalette::Base);
    QColor pen = text.contains(u"<>// ") ? kCommentColor : QColor(Qt::black);
    if (focused && selected) {
        brush = palette().color(QPalette::Highlight);
        pen = palette().color(QPalette::HighlightedText);
    }
    canvas.fillRect(rect, brush);
    canvas.setPen(pen);
    canvas.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
    if (focused && index == FItemIndex)
        DrawFocus(canvas, rect, brush);
}

void TScriptListBox::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void TScriptListBox::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void TScriptListBox::keyPressEvent(QKeyEvent* event)
{
    // While the mouse is dragging, the navigation keys are consumed without effect, so they cannot
    // move the row the drag is extending to.
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
    case Qt::Key_PageUp:
        if (!FCaptured)
            PageUp(extend);
        break;
    case Qt::Key_PageDown:
        if (!FCaptured)
            PageDown(extend);
        break;
    case Qt::Key_End:
        if (!FCaptured)
            SetItemIndex(Count() - 1, extend);
        break;
    case Qt::Key_Home:
        if (!FCaptured)
            SetItemIndex(0, extend);
        break;
    case Qt::Key_Left:
    case Qt::Key_Up:
        if (!FCaptured)
            SelectPreviousCommand(extend);
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        if (!FCaptured)
            SelectNextCommand(extend);
        break;
    default:
        // Not the scroll area's own key scrolling: the owner's handling sees the rest.
        QWidget::keyPressEvent(event);
    }
}

QString TScriptListBox::CutRowText(QPoint point) const
{
    const int line = LineAtPoint(point);
    // LineAtPoint gives Count() for the space below the rows, which has no text.
    if (line < 0 || line >= Count())
        return {};
    const QString& text = FItems[line];
    // The text is drawn two pixels from the left edge.
    return 2 + fontMetrics().horizontalAdvance(text) > viewport()->width() ? text : QString();
}

bool TScriptListBox::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QAbstractScrollArea::viewportEvent(event);
    // A long message, branch or route is read whole in the tooltip of its row.
    const auto* help = static_cast<QHelpEvent*>(event);
    const QString text = CutRowText(help->pos());
    if (text.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), text, viewport(), LineRect(LineAtPoint(help->pos())));
    return true;
}

int TScriptListBox::LineAtPoint(QPoint point) const
{
    if (!viewport()->rect().contains(point))
        return -1;
    // With rows 10 pixels high and top row 4, y = 25 gives row 6. Callers must expect both -1
    // outside the view and Count() below the last row.
    return std::min(TopIndex() + point.y() / LineHeight(), Count());
}

void TScriptListBox::mousePressEvent(QMouseEvent* event)
{
    const bool left = event->button() == Qt::LeftButton;
    if (FCaptured || (!left && event->button() != Qt::RightButton))
        return;
    setFocus(Qt::MouseFocusReason);
    const QPoint point = event->position().toPoint();
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    const int line = LineAtPoint(point);
    // A right click inside the selection keeps it for the popup menu.
    const bool keep = !left && FSelStart >= 0 && line >= FSelStart && line <= FSelEnd;
    if (line >= 0 && !keep)
        SetItemIndex(line, extend);
    if (left) {
        // The timer ticks without mouse events, so the point and the Shift state are stored for
        // AutoScroll.
        FCaptured = true;
        FDragPoint = point;
        FDragExtend = extend;
        FTimer->start();
    }
}

void TScriptListBox::mouseMoveEvent(QMouseEvent* event)
{
    if (!FCaptured)
        return;
    FDragPoint = event->position().toPoint();
    FDragExtend = event->modifiers() & Qt::ShiftModifier;
    // With x fixed at 0, a pointer that leaves sideways still drags. Above or below the view the
    // result is -1, and AutoScroll takes over.
    const int line = LineAtPoint(QPoint(0, FDragPoint.y()));
    if (line >= 0)
        SetItemIndex(line, FDragExtend);
}

void TScriptListBox::mouseReleaseEvent(QMouseEvent* event)
{
    // Read before CancelMode clears FCaptured. A release outside the view ends the drag without a
    // click.
    const bool clicked = FCaptured && event->button() == Qt::LeftButton &&
                         viewport()->rect().contains(event->position().toPoint());
    CancelMode();
    if (clicked)
        emit OnClick();
}

void TScriptListBox::mouseDoubleClickEvent(QMouseEvent*)
{
    // The capture ends before the signal, so the timer is not left running while a slot works. The
    // release that follows then emits no second OnClick.
    CancelMode();
    emit OnDblClick();
}

void TScriptListBox::CancelMode()
{
    FCaptured = false;
    FTimer->stop();
}

void TScriptListBox::AutoScroll()
{
    const int y = FDragPoint.y();
    const int height = LineHeight();
    const int visible = VisibleLineCount();
    if (y < 0) {
        // Two rows a tick once the pointer is more than one row height away: with rows of 16
        // pixels, y = -5 scrolls one row and y = -20 two. The current row follows to the edge,
        // extending the selection while Shift is held.
        SetTopIndex(TopIndex() - (y < -height ? 2 : 1));
        InvalidateLine(FItemIndex);
        SetItemIndex(TopIndex(), FDragExtend);
    } else if (y >= visible * height) {
        SetTopIndex(TopIndex() + (y >= (visible + 1) * height ? 2 : 1));
        InvalidateLine(FItemIndex);
        SetItemIndex(TopIndex() + visible - 1, FDragExtend);
    }
}
