#pragma once
// One control showing a grid of text buttons, filled column by column; it reports which
// button was pressed. Keys: the arrows move between buttons, Space and Enter press one.
#include <cstdint>
#include <functional>
#include <vector>

#include <QStringList>
#include <QWidget>

#include "controls/ControlUtils.h"
#include "platform/Geometry.h"

// A button's state.
enum : uint8_t { bstNormal = 0, bstPushed = 1, bstDisabled = 2 };

class TButtonList : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE SetAutoSize)
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)
    Q_PROPERTY(int ButtonWidth READ ButtonWidth WRITE SetButtonWidth)
    Q_PROPERTY(int ButtonHeight READ ButtonHeight WRITE SetButtonHeight)

public:
    explicit TButtonList(QWidget* parent = nullptr);

    // Snaps the client area to whole buttons, at least one column and one row.
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    // With a border: a sunken edge when on, a plain line when off.
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value);
    const QStringList& Items() const { return FItems; }
    void SetItems(const QStringList& items);
    int ButtonWidth() const { return FButtonWidth; }
    void SetButtonWidth(int value);
    int ButtonHeight() const { return FButtonHeight; }
    void SetButtonHeight(int value);

    int Columns() const { return FColumns; }
    int Rows() const { return FRows; }
    // The area inside the border, where the buttons lie.
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientSize(int width, int height);

    int FocusIndex() const { return FFocusIndex; }
    void SetFocusIndex(int index);
    void SetButtonEnabled(int index, bool enabled);
    uint8_t ButtonState(int index) const;
    // Index must be an existing button.
    void SetButtonState(int index, uint8_t state);
    // In client coordinates; empty when the grid has no cell.
    TRect ButtonRect(int index) const;
    // The button under a client point, or -1.
    int ButtonAt(TPoint point) const;

    // Fires OnClick, then OnButtonClick with the focus index.
    void Click();

signals:
    void OnClick();
    void OnButtonClick(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int BorderWidth() const;
    void ChangeBorder(const std::function<void()>& change);
    // The focus button's state; disabled when it names no button.
    uint8_t FocusState() const;
    TPoint ClientPoint(const QMouseEvent* event) const;
    void UpdateGrid();
    void UpdateButton(int index);
    // Ends a press in progress without clicking.
    void CancelMode();

    bool FAutoSize = true;
    TBorderStyle FBorderStyle = bsSingle;
    bool FCtl3D = true;
    QStringList FItems;
    std::vector<uint8_t> FStates;
    int FButtonWidth = 80;
    int FButtonHeight = 24;
    int FColumns = 0;
    int FRows = 0;
    int FFocusIndex = 0;
    bool FCaptured = false;
    bool FSpaceHeld = false;
};
