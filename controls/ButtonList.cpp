/*
 * Draws a grid of push buttons in one widget and turns mouse and keyboard input into clicks on
 * them. UpdateGrid derives the columns and rows from the client area and the button size, and
 * ButtonRect and ButtonAt map between an index and its cell. A press acts on the focus button:
 * FCaptured and FSpaceHeld tell what holds it, its entry in FStates whether it is down. The
 * release clicks only if it is still down, while Enter clicks at once.
 */
#include "controls/ButtonList.h"

#include <algorithm>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "controls/ButtonPaint.h"
#include "platform/Errors.h"

namespace {

constexpr int kTextFlags = Qt::AlignCenter | Qt::TextSingleLine;

QRect ToQRect(const TRect& r) { return QRect(r.Left, r.Top, r.Width(), r.Height()); }

}  // namespace

TButtonList::TButtonList(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // The margins hold the border, so contentsRect() is the client area that the grid and the
    // painting work from.
    setContentsMargins(BorderWidth(), BorderWidth(), BorderWidth(), BorderWidth());
    FItems = {"1", "2", "3", "4", "5", "6", "7", "8"};
    FStates.assign(static_cast<size_t>(FItems.size()), bstNormal);
    // Less a border of 2 on each side this leaves 160 x 96: two columns of 80 and four rows of 24,
    // a cell for each of the eight items.
    resize(164, 100);
    // A hidden widget gets its resize event only when it is shown, so the grid is worked out here
    // as well.
    UpdateGrid();
}

int TButtonList::BorderWidth() const
{
    if (FBorderStyle == bsNone)
        return 0;
    return FCtl3D ? 2 : 1;
}

int TButtonList::ClientWidth() const { return contentsRect().width(); }

int TButtonList::ClientHeight() const { return contentsRect().height(); }

void TButtonList::SetClientSize(int width, int height)
{
    resize(width + 2 * BorderWidth(), height + 2 * BorderWidth());
    UpdateGrid();
}

void TButtonList::SetAutoSize(bool value)
{
    FAutoSize = value;
    UpdateGrid();
}

void TButtonList::SetBorderStyle(TBorderStyle value)
{
    if (FBorderStyle != value)
        ChangeBorder([&] { FBorderStyle = value; });
}

void TButtonList::SetCtl3D(bool value)
{
    if (FCtl3D != value)
        ChangeBorder([&] { FCtl3D = value; });
}

void TButtonList::ChangeBorder(const std::function<void()>& change)
{
    // The buttons keep their room; the control grows or shrinks around them.
    const QSize client(ClientWidth(), ClientHeight());
    change();
    // The margins must be set before SetClientSize, whose UpdateGrid measures the client area
    // through them.
    setContentsMargins(BorderWidth(), BorderWidth(), BorderWidth(), BorderWidth());
    SetClientSize(client.width(), client.height());
    update();
}

void TButtonList::SetItems(const QStringList& items)
{
    FItems = items;
    // States belong to positions, not to texts: a button that stays keeps its state whatever its
    // new caption, and added ones start normal.
    FStates.resize(static_cast<size_t>(FItems.size()), bstNormal);
    // A focus index past the new items would name no button.
    if (FFocusIndex >= FItems.size())
        FFocusIndex = 0;
    update();
}

void TButtonList::SetButtonWidth(int value)
{
    if (value <= 0 || value == FButtonWidth)
        return;
    FButtonWidth = value;
    UpdateGrid();
    update();
}

void TButtonList::SetButtonHeight(int value)
{
    if (value <= 0 || value == FButtonHeight)
        return;
    FButtonHeight = value;
    UpdateGrid();
    update();
}

void TButtonList::UpdateGrid()
{
    FColumns = 0;
    FRows = 0;
    if (FButtonWidth <= 0 || FButtonHeight <= 0)
        return;
    FColumns = ClientWidth() / FButtonWidth;
    FRows = ClientHeight() / FButtonHeight;
    if (!FAutoSize)
        return;
    // A client area smaller than one button would give a count of 0; here it grows to hold one.
    FColumns = std::max(FColumns, 1);
    FRows = std::max(FRows, 1);
    // With a border of 2 and the default buttons, a client area of 170 x 100 holds 2 columns and 4
    // rows, so the control becomes 164 x 100. The resize event runs UpdateGrid again, which finds
    // the same counts and stops at the size check.
    const QSize snapped(FColumns * FButtonWidth + 2 * BorderWidth(), FRows * FButtonHeight + 2 * BorderWidth());
    if (size() != snapped)
        resize(snapped);
}

void TButtonList::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    UpdateGrid();
}

void TButtonList::SetFocusIndex(int index)
{
    if (index == FFocusIndex || index < 0 || index >= FItems.size())
        return;
    const int old = FFocusIndex;
    FFocusIndex = index;
    UpdateButton(old);
    UpdateButton(index);
}

void TButtonList::SetButtonEnabled(int index, bool enabled)
{
    if (index < 0 || index >= FItems.size())
        return;
    // Enabling also lets up a button that was pushed.
    SetButtonState(index, enabled ? bstNormal : bstDisabled);
}

uint8_t TButtonList::FocusState() const
{
    // This happens only with an empty list, where the index rests at 0.
    if (FFocusIndex >= FItems.size())
        return bstDisabled;
    return FStates[static_cast<size_t>(FFocusIndex)];
}

uint8_t TButtonList::ButtonState(int index) const
{
    TOV_ASSERT(index >= 0 && index < FItems.size());
    return FStates[static_cast<size_t>(index)];
}

void TButtonList::SetButtonState(int index, uint8_t state)
{
    TOV_ASSERT(index >= 0 && index < FItems.size());
    uint8_t& stored = FStates[static_cast<size_t>(index)];
    if (stored == state)
        return;
    stored = state;
    UpdateButton(index);
}

TRect TButtonList::ButtonRect(int index) const
{
    if (FColumns <= 0 || FRows <= 0)
        return {};
    // Cells run down each column first: with 4 rows, index 5 is column 1, row 1, at (80, 24) for
    // the default size. An index beyond the last cell gives a rectangle outside the client area.
    return Bounds(index / FRows * FButtonWidth, index % FRows * FButtonHeight, FButtonWidth, FButtonHeight);
}

int TButtonList::ButtonAt(TPoint point) const
{
    if (!Bounds(0, 0, ClientWidth(), ClientHeight()).Contains(point) || FButtonWidth <= 0 || FButtonHeight <= 0)
        return -1;
    const int column = point.X / FButtonWidth;
    const int row = point.Y / FButtonHeight;
    // Without AutoSize a strip narrower than a button can remain at the right or bottom; it
    // belongs to no button.
    if (column >= FColumns || row >= FRows)
        return -1;
    // The inverse of ButtonRect: column 1, row 1 of 4 rows gives 5. A cell after the last item
    // counts as no button.
    const int index = row + column * FRows;
    return index < FItems.size() ? index : -1;
}

void TButtonList::Click()
{
    emit OnClick();
    emit OnButtonClick(FFocusIndex);
}

void TButtonList::UpdateButton(int index)
{
    if (index < 0 || index >= FItems.size())
        return;
    // ButtonRect is in client coordinates, while update() takes widget coordinates.
    update(ToQRect(ButtonRect(index)).translated(contentsRect().topLeft()));
}

void TButtonList::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.color(QPalette::Button));
    if (BorderWidth() == 2)
        DrawSunkenEdge(painter, rect(), colours);
    else if (BorderWidth() == 1)
        Draw3DFrame(painter, rect(), colours.color(QPalette::Shadow), colours.color(QPalette::Shadow));

    painter.translate(contentsRect().topLeft());
    painter.setFont(font());
    // Items without a cell are not drawn, and cells without an item stay blank.
    const int shown = std::min<int>(FColumns * FRows, static_cast<int>(FItems.size()));
    for (int i = 0; i < shown; ++i) {
        const uint8_t state = FStates[static_cast<size_t>(i)];
        const QRect button = ToQRect(ButtonRect(i));
        const bool focused = hasFocus() && i == FFocusIndex;
        QRect r = button;
        if (focused && state != bstDisabled) {
            const QColor windowFrame = colours.color(QPalette::Shadow);
            Draw3DFrame(painter, r, windowFrame, windowFrame);
            r = InsideEdge(r, 1);
        }
        // The text colour it returns is not needed, since DrawButtonCaption shows the disabled
        // state itself.
        DrawSmallButton(painter, r, colours, state == bstPushed, true);
        r = InsideEdge(r, 2);
        if (state == bstPushed)
            r.translate(1, 1);
        DrawButtonCaption(painter, r, kTextFlags, FItems[i], colours, state != bstDisabled);
        if (focused)
            DrawFocusRectangle(painter, InsideEdge(button, 4), this);
    }
}

TPoint TButtonList::ClientPoint(const QMouseEvent* event) const
{
    const QPoint p = event->position().toPoint() - contentsRect().topLeft();
    return {p.x(), p.y()};
}

void TButtonList::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const TPoint point = ClientPoint(event);
    int index = ButtonAt(point);
    // While Space holds the focus button, a press elsewhere does not move the focus. The focus
    // button is let up and captured, as if the mouse had pressed it and then been dragged off.
    if (FSpaceHeld && index != FFocusIndex) {
        if (FocusState() == bstPushed)
            SetButtonState(FFocusIndex, bstNormal);
        index = FFocusIndex;
    }
    if (index < 0 || FStates[static_cast<size_t>(index)] == bstDisabled)
        return;
    setFocus(Qt::MouseFocusReason);
    const int old = FFocusIndex;
    FFocusIndex = index;
    UpdateButton(old);
    UpdateButton(index);
    FCaptured = true;
    if (ButtonAt(point) == index)
        SetButtonState(index, bstPushed);
}

void TButtonList::mouseMoveEvent(QMouseEvent* event)
{
    if (!FCaptured)
        return;
    // Dragging off the button lets it up and coming back pushes it again, so a release elsewhere
    // does not click.
    SetButtonState(FFocusIndex, ButtonAt(ClientPoint(event)) == FFocusIndex ? bstPushed : bstNormal);
}

void TButtonList::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !FCaptured)
        return;
    // The press is undone before Click, so that a slot finds no press in progress.
    FCaptured = false;
    if (FocusState() == bstPushed) {
        FSpaceHeld = false;
        SetButtonState(FFocusIndex, bstNormal);
        Click();
    }
    // The mouse was let go off the button while Space is still down: the button is pushed again,
    // and the release of Space will click it.
    if (FSpaceHeld && FocusState() != bstDisabled)
        SetButtonState(FFocusIndex, bstPushed);
}

void TButtonList::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        // Enter with Shift or Ctrl, or on a disabled button, goes to the base class, which leaves
        // it to the parent.
        const bool plain = !(event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier));
        if (plain && FocusState() != bstDisabled) {
            Click();
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    }
    // The focus must not move during a press, because the release acts on FFocusIndex. Without
    // rows the division below would fail.
    if (FCaptured || FSpaceHeld || FRows <= 0 || FColumns <= 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    int column = FFocusIndex / FRows;
    int row = FFocusIndex % FRows;
    switch (key) {
    case Qt::Key_Left: column = std::max(column - 1, 0); break;
    case Qt::Key_Up: row = std::max(row - 1, 0); break;
    case Qt::Key_Right: column = std::min(column + 1, FColumns - 1); break;
    case Qt::Key_Down: row = std::min(row + 1, FRows - 1); break;
    case Qt::Key_Space:
        if (FocusState() != bstDisabled) {
            FSpaceHeld = true;
            SetButtonState(FFocusIndex, bstPushed);
        }
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    // A move to a cell without an item is dropped: with 4 rows and 6 items, Right from index 3
    // would lead to 7, so the focus stays at 3.
    const int index = row + FRows * column;
    if (index < FItems.size())
        SetFocusIndex(index);
}

void TButtonList::keyReleaseEvent(QKeyEvent* event)
{
    // A held key can send repeated releases; only the real one ends the press.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && FSpaceHeld) {
        FSpaceHeld = false;
        if (FocusState() == bstPushed) {
            SetButtonState(FFocusIndex, bstNormal);
            Click();
        }
        // This also ends a mouse press on the same button, so that its release sends no second
        // click.
        FCaptured = false;
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void TButtonList::CancelMode()
{
    if (!FCaptured && !FSpaceHeld)
        return;
    FCaptured = false;
    FSpaceHeld = false;
    // A button that was disabled during the press stays disabled.
    if (FocusState() == bstPushed)
        SetButtonState(FFocusIndex, bstNormal);
}

void TButtonList::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    UpdateButton(FFocusIndex);
}

void TButtonList::focusOutEvent(QFocusEvent* event)
{
    // The release of Space goes to whichever widget has the focus by then, so waiting for it would
    // leave the button down.
    CancelMode();
    QWidget::focusOutEvent(event);
    UpdateButton(FFocusIndex);
}

void TButtonList::changeEvent(QEvent* event)
{
    // A disabled widget receives no mouse or key input, so the release that would end the press
    // cannot be counted on.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        CancelMode();
    QWidget::changeEvent(event);
}
