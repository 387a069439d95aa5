#pragma once
// A small tool button that shows only an image: it can latch down, follow an action's checked
// state or drop down a popup menu on the press.
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "controls/ImageList.h"

class QAction;

enum TMenuButtonState { mbUp, mbDisabled, mbPressed, mbLatched };

class TMenuButton : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool Down READ Down WRITE SetDown)
    Q_PROPERTY(bool Flat READ Flat WRITE SetFlat)
    Q_PROPERTY(int ImageIndex READ ImageIndex WRITE SetImageIndex)
    Q_PROPERTY(bool Transparent READ Transparent WRITE SetTransparent)

public:
    explicit TMenuButton(QWidget* parent = nullptr);

    bool Down() const { return FDown; }
    void SetDown(bool down);
    // Not owned; forgotten when it is destroyed.
    QMenu* DropdownMenu() const { return FDropdownMenu; }
    void SetDropdownMenu(QMenu* menu) { FDropdownMenu = menu; }
    bool Flat() const { return FFlat; }
    void SetFlat(bool flat);
    TImageList* Images() const { return FImages; }
    void SetImages(TImageList* images);
    int ImageIndex() const { return FImageIndex; }
    void SetImageIndex(int index);
    // When false the button fills its background with its colour (the palette's button face).
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool transparent);

    // The action gives the hint, the enabled and visible state, the image index and, for a
    // checkable action, Down; it runs on every click.
    QAction* Action() const { return FAction; }
    void SetAction(QAction* action);

    TMenuButtonState State() const { return FState; }
    bool MouseInControl() const { return FMouseInControl; }

    // Opens the drop-down menu below the button, or fires OnClick and runs the action.
    void Click();

signals:
    void OnClick();
    void OnDblClick();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ActionChange();
    void SetState(TMenuButtonState state);
    void UpdateMouseInControl();

    bool FDown = false;
    QPointer<QMenu> FDropdownMenu;
    bool FFlat = false;
    QPointer<TImageList> FImages;
    int FImageIndex = -1;
    bool FTransparent = true;
    QPointer<QAction> FAction;
    TMenuButtonState FState = mbUp;
    bool FMouseInControl = false;
    bool FTracking = false;
};
