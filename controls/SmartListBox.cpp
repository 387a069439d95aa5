/*
 * Turns a right press into a selection and the matching release into a context menu, while other
 * buttons keep the base list's handling. The press arms a flag that the release consumes, so a
 * right release without an accepted press still emits OnMouseUp but opens nothing.
 */
#include "controls/SmartListBox.h"

#include <QMenu>
#include <QMouseEvent>

TSmartListBox::TSmartListBox(QWidget* parent) : TCustomListBox(parent)
{
    // The menu opens from the release below, never from the system's own context event.
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
}

void TSmartListBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        TCustomListBox::mousePressEvent(event);
        return;
    }
    if (event->buttons() & ~Qt::RightButton)
        return;  // another button holds the mouse
    setFocus(Qt::MouseFocusReason);
    const int index = ItemAtPos(event->position().toPoint());
    // A negative index or the current item skips both calls, so Click runs here just for a new
    // selection.
    if (index >= 0 && index != ItemIndex()) {
        SetItemIndex(index);
        Click();
    }
    FRightPressPending = true;
}

void TSmartListBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        TCustomListBox::mouseReleaseEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    emit OnMouseUp(Qt::RightButton, event->modifiers(), point.x(), point.y());
    if (FRightPressPending) {
        FRightPressPending = false;
        PopupAt(point);
    }
}

void TSmartListBox::PopupAt(QPoint point)
{
    if (!FPopupMenu || !viewport()->rect().contains(point))
        return;
    FPopupMenu->popup(viewport()->mapToGlobal(point));
}
