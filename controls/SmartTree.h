#pragma once
// A tree view whose left and right buttons select the node under the cursor before anything
// else, and which tells its owner which node a context menu is about (the map tree pane).
#include <QMenu>
#include <QPointer>
#include <QTreeWidget>

class TSmartTreeView : public QTreeWidget {
    Q_OBJECT

public:
    explicit TSmartTreeView(QWidget* parent = nullptr);

    bool RightClickSelect() const { return FRightClickSelect; }
    void SetRightClickSelect(bool value) { FRightClickSelect = value; }
    QMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu* menu) { FPopupMenu = menu; }

signals:
    // A right click on Node: fires before the context menu opens.
    void OnPopupSelect(QTreeWidgetItem* node);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void RightClick(QPoint point);

    bool FRightClickSelect = false;
    QPointer<QMenu> FPopupMenu;
};
