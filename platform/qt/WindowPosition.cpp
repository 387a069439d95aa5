/*
 * Applies the rectangle arithmetic of platform/WindowPlacement.h to live widgets: frame geometry
 * goes in, and the resulting corner goes to the widget's move. Placements without an owner fall
 * back to KeepOnScreen, which leaves the window where it is unless it crosses the work area.
 * RefreshCursorPos stands apart and posts a made-up mouse move to a native window.
 */
#include "platform/qt/WindowPosition.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "platform/WindowPlacement.h"

namespace {

// Passes width and height because QRect's right() and bottom() lie one pixel inside the true edge.
TRect ToRect(const QRect& r) { return Bounds(r.x(), r.y(), r.width(), r.height()); }

QWidget* OwnerOf(QWidget* window)
{
    // The parent may be a control inside a window, so its top-level window is taken.
    QWidget* parent = window->parentWidget();
    return parent ? parent->window() : nullptr;
}

TRect WorkArea(QWidget* window)
{
    QWidget* owner = OwnerOf(window);
    QScreen* screen = owner ? owner->screen() : window->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all, the window's own frame serves as work area, so clamping leaves it in
    // place.
    return screen ? ToRect(screen->availableGeometry()) : ToRect(window->frameGeometry());
}

// For a top-level window move() sets the frame's corner, which matches the outer rectangles used
// here.
void MoveTo(QWidget* window, const TRect& r) { window->move(r.Left, r.Top); }

}  // namespace

void KeepOnScreen(QWidget* window)
{
    MoveTo(window, KeepOnScreen(ToRect(window->frameGeometry()), WorkArea(window)));
}

void PlaceOnOwner(QWidget* window, int x, int y)
{
    QWidget* owner = OwnerOf(window);
    if (!owner) {
        KeepOnScreen(window);
        return;
    }
    const QRect outer = owner->frameGeometry();
    const QRect inner = owner->geometry();
    TWindowFrame frame;
    frame.Width = inner.x() - outer.x();
    // The bottom border gives the thickness, since the top offset also includes the title bar.
    // With a top offset of 30 and a bottom border of 4, the caption is 26, and PlaceOnOwner adds
    // them back to 30.
    frame.Height = outer.bottom() - inner.bottom();
    frame.CaptionHeight = inner.y() - outer.y() - frame.Height;
    MoveTo(window, PlaceOnOwner(ToRect(window->frameGeometry()), ToRect(outer), frame, x, y, WorkArea(window)));
}

void CenterOnOwner(QWidget* window)
{
    QWidget* owner = OwnerOf(window);
    if (!owner) {
        KeepOnScreen(window);
        return;
    }
    MoveTo(window, CenterOnOwner(ToRect(window->frameGeometry()), ToRect(owner->frameGeometry()), WorkArea(window)));
}

void RefreshCursorPos()
{
    const QPoint global = QCursor::pos();
    // While a button is held the move belongs to the window of the drag, else to the one below.
    QWidget* target = QWidget::mouseGrabber();
    if (!target && QApplication::mouseButtons() != Qt::NoButton)
        target = QApplication::activeWindow();
    if (!target)
        target = QApplication::widgetAt(global);
    if (!target)
        return;
    // Null until the native window has been created; there is then nothing to post to.
    QWindow* window = target->window()->windowHandle();
    if (!window)
        return;
    const QPointF local = window->mapFromGlobal(global);
    // The event queue takes ownership of the event and delivers it later, not during this call. A
    // move names no button of its own; those held down go in the next argument, so a drag
    // continues.
    QCoreApplication::postEvent(window, new QMouseEvent(QEvent::MouseMove, local, local, global, Qt::NoButton,
                                                         QApplication::mouseButtons(),
                                                         QApplication::keyboardModifiers()));
}
