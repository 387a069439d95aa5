/*
 * Makes the node under the cursor current before a left or right press is handled further. A right
 * release emits OnMouseUp first, then RightClick looks up the node again, emits OnPopupSelect and
 * opens the menu, so the owner can prepare the menu for that node.
 */
#include "controls/SmartTree.h"

#include <QMouseEvent>

TSmartTreeView::TSmartTreeView(QWidget* parent) : QTreeWidget(parent)
{
    // The menu opens from the right click below, never from the system's own context event.
    setContextMenuPolicy(Qt::PreventContextMenu);
    viewport()->setContextMenuPolicy(Qt::PreventContextMenu);
}

void TSmartTreeView::mousePressEvent(QMouseEvent* event)
{
    QTreeWidgetItem* node = itemAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        if (node)
            setCurrentItem(node);
        QTreeWidget::mousePressEvent(event);  // a drag starts from that node
    } else if (event->button() == Qt::RightButton) {
        if (node)
            setCurrentItem(node);
        // Calling QWidget directly bypasses the tree's own press handling for the right button.
        QWidget::mousePressEvent(event);
    } else {
        QTreeWidget::mousePressEvent(event);
    }
}

void TSmartTreeView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton) {
        QTreeWidget::mouseReleaseEvent(event);
        return;
    }
    const QPoint point = event->position().toPoint();
    emit OnMouseUp(Qt::RightButton, event->modifiers(), point.x(), point.y());
    RightClick(point);
}

void TSmartTreeView::RightClick(QPoint point)
{
    QTreeWidgetItem* node = itemAt(point);
    if (!node)
        return;
    // The release may land on another node than the press did; this option makes that node current
    // too.
    if (FRightClickSelect)
        setCurrentItem(node);
    emit OnPopupSelect(node);
    if (FPopupMenu)
        FPopupMenu->popup(viewport()->mapToGlobal(point));
}
