/*
 * Runs and paints a small image button. FState says how it looks, FDown whether it is latched and
 * FTracking whether a left press is under way. With a drop-down menu the press itself calls Click;
 * without one the press only starts tracking, and Click follows when the button is released
 * inside. Click emits OnClick and triggers the action, whose changed signal comes back through
 * ActionChange to update the button. FMouseInControl affects the painting of flat buttons only.
 */
#include "controls/MenuButton.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>

#include "controls/ControlUtils.h"

TMenuButton::TMenuButton(QWidget* parent) : QWidget(parent)
{
    resize(22, 23);
    setFocusPolicy(Qt::NoFocus);
}

void TMenuButton::SetDown(bool down)
{
    // Stored even while the button is disabled; FState then stays mbDisabled, and changeEvent
    // picks the look from FDown on enabling.
    FDown = down;
    if (isEnabled())
        SetState(down ? mbLatched : mbUp);
    update();
}

void TMenuButton::SetFlat(bool flat)
{
    if (FFlat == flat)
        return;
    FFlat = flat;
    update();
}

void TMenuButton::SetImages(TImageList* images)
{
    if (FImages == images)
        return;
    FImages = images;
    update();
}

void TMenuButton::SetImageIndex(int index)
{
    if (FImageIndex == index)
        return;
    FImageIndex = index;
    update();
}

void TMenuButton::SetTransparent(bool transparent)
{
    if (FTransparent == transparent)
        return;
    FTransparent = transparent;
    update();
}

void TMenuButton::SetAction(QAction* action)
{
    if (FAction == action)
        return;
    // Without this the former action's changes would still call ActionChange, which reads the new
    // one.
    if (FAction)
        disconnect(FAction, nullptr, this, nullptr);
    FAction = action;
    if (!action)
        return;
    connect(action, &QAction::changed, this, &TMenuButton::ActionChange);
    // Takes over the action's present state at once, since changed fires only on later changes.
    ActionChange();
}

void TMenuButton::ActionChange()
{
    setToolTip(FAction->toolTip());
    setStatusTip(FAction->statusTip());
    setEnabled(FAction->isEnabled());
    setVisible(FAction->isVisible());
    if (FAction->isCheckable() && FAction->isChecked() != FDown)
        SetDown(FAction->isChecked());
    // An action that names no image leaves the button's own index alone.
    if (ActionImageIndex(FAction) >= 0)
        SetImageIndex(ActionImageIndex(FAction));
}

void TMenuButton::SetState(TMenuButtonState state)
{
    if (FState == state)
        return;
    FState = state;
    update();
}

void TMenuButton::Click()
{
    if (FDropdownMenu) {
        // The state returns to up however the menu ends.
        struct Restore {
            TMenuButton& Button;
            ~Restore() { Button.FState = mbUp; }
        } restore{*this};
        // exec returns only once the menu has closed; the guard then resets the state before the
        // update below asks for a repaint.
        FDropdownMenu->exec(mapToGlobal(QPoint(0, height())));
    } else {
        emit OnClick();
        if (FAction)
            FAction->trigger();
    }
    update();
    UpdateMouseInControl();
}

void TMenuButton::UpdateMouseInControl()
{
    if (!FFlat || !isEnabled())
        return;
    // The real cursor position is asked because leaveEvent does nothing during tracking, so the
    // flag may be out of date afterwards.
    const bool inside = rect().contains(mapFromGlobal(QCursor::pos()));
    if (inside != FMouseInControl) {
        FMouseInControl = inside;
        update();
    }
}

void TMenuButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled())
        return;
    if (FDropdownMenu) {
        FState = mbPressed;
        // Painted at once, because Click does not return until the menu closes. FTracking stays
        // false on this path, so the later release is ignored.
        repaint();
        Click();
        return;
    }
    // A latched button keeps its latched look while pressed.
    if (!FDown)
        SetState(mbPressed);
    FTracking = true;
}

void TMenuButton::mouseMoveEvent(QMouseEvent* event)
{
    if (!FTracking)
        return;
    const QPoint p = event->position().toPoint();
    // The bottom edge counts as inside, as it always has for these buttons.
    const bool inside = p.x() >= 0 && p.x() < width() && p.y() >= 0 && p.y() <= height();
    if (FDown)
        SetState(mbLatched);
    else
        SetState(inside ? mbPressed : mbUp);
}

void TMenuButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (!FTracking || event->button() != Qt::LeftButton)
        return;
    FTracking = false;
    const QPoint p = event->position().toPoint();
    const bool inside = p.x() >= 0 && p.x() < width() && p.y() >= 0 && p.y() <= height();
    // Up is set before Click so that a checkable action, answering through ActionChange and
    // SetDown, can latch the button afterwards. A release outside runs nothing and gives a latched
    // button its look back.
    SetState(mbUp);
    if (inside)
        Click();
    else if (FDown)
        SetState(mbLatched);
    UpdateMouseInControl();
}

void TMenuButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second click of a double click is a press as well.
    mousePressEvent(event);
    // Only a latched button reports the double click; the release that follows still counts as a
    // click.
    if (event->button() == Qt::LeftButton && FDown)
        emit OnDblClick();
}

void TMenuButton::enterEvent(QEnterEvent*)
{
    const QWidget* owner = parentWidget();
    // No hover look starts while a widget holds the mouse or the parent is disabled.
    if (!FFlat || FMouseInControl || !isEnabled() || QWidget::mouseGrabber() || !owner
        || !owner->isEnabled())
        return;
    FMouseInControl = true;
    update();
}

void TMenuButton::leaveEvent(QEvent*)
{
    // While tracking, the hover look stays; the release settles it through UpdateMouseInControl.
    if (!FFlat || !FMouseInControl || FTracking)
        return;
    FMouseInControl = false;
    update();
}

void TMenuButton::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        // Disabling also drops a press under way, so its release will not click. FDown survives,
        // which lets a latched button come back latched.
        if (!isEnabled()) {
            FState = mbDisabled;
            FTracking = false;
        } else if (FState == mbDisabled) {
            FState = FDown ? mbLatched : mbUp;
        }
        UpdateMouseInControl();
        update();
    }
    QWidget::changeEvent(event);
}

void TMenuButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPalette& colours = palette();
    const QColor face = colours.color(QPalette::Button);
    const bool pushed = FState == mbPressed || FState == mbLatched;
    QRect r = rect();
    if (FFlat) {
        if (pushed || (FMouseInControl && FState != mbDisabled)) {
            if (!FTransparent)
                painter.fillRect(r, face);
            if (pushed)
                Draw3DFrame(painter, r, colours.color(QPalette::Dark), colours.color(QPalette::Light));
            else
                Draw3DFrame(painter, r, colours.color(QPalette::Light), colours.color(QPalette::Dark));
        } else if (!FTransparent) {
            painter.fillRect(r, face);
        }
        // Shrinks by the frame's pixel even when no frame was drawn, so the image keeps its place
        // as the hover frame comes and goes.
        r = InsideEdge(r, 1);
    } else {
        if (pushed)
            DrawSunkenEdge(painter, r, colours);
        else
            DrawRaisedEdge(painter, r, colours);
        r = InsideEdge(r, 2);
        painter.fillRect(r, face);
    }

    const int shift = pushed ? 1 : 0;
    // A flat button under the mouse leaves the latched pattern out and shows just its sunken
    // frame.
    if (FState == mbLatched && (!FFlat || !FMouseInControl)) {
        painter.fillRect(r, face);
        painter.fillRect(r, QBrush(colours.color(QPalette::Light), Qt::Dense4Pattern));
    }
    if (FImages) {
        // For r starting at 2 and 18 wide, a 16 wide image lands at 2 + 1 = 3, or at 4 when
        // pushed.
        const int x = r.x() + (r.width() - FImages->Width()) / 2 + shift;
        const int y = r.y() + (r.height() - FImages->Height()) / 2 + shift;
        FImages->Draw(painter, x, y, FImageIndex, FState != mbDisabled);
    }
}
