/*
 * Watches the application's events and moves standard dialogs over their owner as they are shown.
 * eventFilter picks the dialogs by class, and Centre gathers the rectangles and asks
 * StandardDialogPlace for the position. The filter is installed for the hooker's lifetime.
 */
#include "controls/CBTHooker.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QWidget>

#include "platform/WindowPlacement.h"

namespace {

const char* const kStandardDialogClasses[] = {
    "QMessageBox", "QFileDialog", "QColorDialog", "QFontDialog",
    "QInputDialog", "QProgressDialog", "QErrorMessage",
};

TRect ToRect(const QRect& r) { return Bounds(r.x(), r.y(), r.width(), r.height()); }

}  // namespace

std::optional<TRect> StandardDialogPlace(const TRect& dialog, const TRect& owner, const TRect& workArea)
{
    // With a work area starting at 0, an owner whose Right is 0 gives no place, and one whose
    // Right is 1 is still used.
    if (owner.Right <= workArea.Left)
        return std::nullopt;
    return CenterOnOwner(dialog, owner, workArea);
}

bool IsStandardDialog(const QObject* window)
{
    for (const char* name : kStandardDialogClasses)
        if (window->inherits(name))
            return true;
    return false;
}

TCBTHooker::TCBTHooker(QWidget* mainWindow) : QObject(mainWindow)
{
    qApp->installEventFilter(this);
}

TCBTHooker::~TCBTHooker()
{
    qApp->removeEventFilter(this);
}

bool TCBTHooker::eventFilter(QObject* watched, QEvent* event)
{
    // Show comes before the window reaches the screen. The dialog takes it first, since a
    // message box finds its size there; it is then centred and the event is not sent again.
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* window = static_cast<QWidget*>(watched);
        if (window->isWindow() && IsStandardDialog(window)) {
            // event() is protected in QWidget but public in QObject; being virtual, the call still
            // reaches the dialog's own handler.
            static_cast<QObject*>(window)->event(event);
            Centre(window);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void TCBTHooker::Centre(QWidget* dialog) const
{
    QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : qobject_cast<QWidget*>(parent());
    if (!owner || owner->isMinimized())
        return;
    QScreen* screen = owner->screen();
    if (!screen)
        return;
    // move() places the frame, not the client area, so frame rectangles are used.
    const std::optional<TRect> place = StandardDialogPlace(
        ToRect(dialog->frameGeometry()), ToRect(owner->frameGeometry()), ToRect(screen->availableGeometry()));
    if (place)
        dialog->move(place->Left, place->Top);
}
