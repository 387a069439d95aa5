#pragma once
// A list box whose right button selects the item under the cursor before the context menu
// opens, on the release.
#include <QMenu>
#include <QPointer>

#include "controls/CustomListBox.h"


class TSmartListBox : public TCustomListBox {
    Q_OBJECT

public:
    explicit TSmartListBox(QWidget* parent = nullptr);

    QMenu* PopupMenu() const { return FPopupMenu; }
    void SetPopupMenu(QMenu* menu) { FPopupMenu = menu; }
    // Opens the context menu at Point (viewport coordinates), when there is a menu and Point
    // lies inside the list.
    void PopupAt(QPoint point);

signals:
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPointer<QMenu> FPopupMenu;
    bool FRightPressPending = false;
};
