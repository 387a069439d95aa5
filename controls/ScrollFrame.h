#pragma once
// A painted surface with two scroll bars that only report: the owner reads the positions
// and draws. The map viewer, the tile palette and the pickers' previews are scroll frames.
#include <cstdint>

#include <QAbstractScrollArea>

#include "controls/ControlUtils.h"

class QPainter;
class QScrollBar;
class TScrollFrame;

// How a scroll bar asks to move, as the scroll messages name it.
enum TScrollCode { scLineUp, scLineDown, scPageUp, scPageDown, scPosition, scTrack, scTop,
                   scBottom, scEndScroll };

// The settings of one of a frame's scroll bars. Every setter stores, then runs Update.
class TScrollFrameBar {
public:
    TScrollFrameBar(TScrollFrame& frame, Qt::Orientation kind);

    Qt::Orientation Kind() const { return FKind; }
    int32_t Increment() const { return FIncrement; }
    void SetIncrement(int32_t value);
    int32_t Range() const { return FRange; }
    void SetRange(int32_t value);
    int32_t PageSize() const { return FPageSize; }
    void SetPageSize(int32_t value);
    int32_t Position() const { return FPosition; }
    void SetPosition(int32_t value);
    bool Visible() const { return FVisible; }
    void SetVisible(bool value);

    // Clamps the settings, shows them on the bar and fires the frame's OnChange.
    void Update();

private:
    TScrollFrame& FFrame;
    const Qt::Orientation FKind;
    int32_t FIncrement = 8;
    int32_t FRange = 0;
    int32_t FPageSize = 0;
    int32_t FPosition = 0;
    bool FVisible = true;
};

class TScrollFrame : public QAbstractScrollArea {
    Q_OBJECT
    Q_PROPERTY(bool Opaque READ Opaque WRITE SetOpaque)
    Q_PROPERTY(bool BarSizeFixed READ BarSizeFixed WRITE SetBarSizeFixed)
    Q_PROPERTY(bool Ctl3D READ Ctl3D WRITE SetCtl3D)
    Q_PROPERTY(QColor Color READ Color WRITE SetColor)

public:
    explicit TScrollFrame(QWidget* parent = nullptr);
    ~TScrollFrame() override;

    TScrollFrameBar& HorzScrollBar() { return FHorzScrollBar; }
    TScrollFrameBar& VertScrollBar() { return FVertScrollBar; }
    TScrollFrameBar& Bar(Qt::Orientation kind);

    bool Opaque() const { return FOpaque; }
    void SetOpaque(bool value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle value);
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value);
    // Bars of 16 pixels whatever the style's size.
    bool BarSizeFixed() const { return FBarSizeFixed; }
    void SetBarSizeFixed(bool value);
    QColor Color() const;
    void SetColor(const QColor& value);

    // The drawing area, without the border and the bars.
    int ClientWidth() const;
    int ClientHeight() const;
    void SetClientWidth(int value);
    void SetClientHeight(int value);

    // Moves both bars through their setters (each clamps and fires OnChange).
    void ScrollBy(int32_t deltaX, int32_t deltaY);
    // A scroll request of a bar: what the user does on it, or what a component sends.
    // Position is read for scPosition and scTrack only.
    void Scroll(Qt::Orientation kind, TScrollCode code, int32_t position);
    void Change();

    // The bar widget that shows Kind's settings.
    QScrollBar* BarWidget(Qt::Orientation kind) const;

signals:
    void OnChange();
    void OnPaint(QPainter& canvas);
    void OnResize();
    void OnMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void OnMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void OnDblClick();
    void OnKeyDown(QKeyEvent* event);
    void OnEnter();
    void OnExit();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BarAction(Qt::Orientation kind, int action);
    void UpdateFrameStyle();

    TScrollFrameBar FHorzScrollBar;
    TScrollFrameBar FVertScrollBar;
    bool FOpaque = false;
    TBorderStyle FBorderStyle = bsSingle;
    bool FCtl3D = true;
    bool FBarSizeFixed = false;
};
