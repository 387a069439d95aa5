#pragma once
// The owner-drawn track bar with tick marks used for volumes, tempos, balances and tone
// settings. Its thumb blinks while it has the focus.
#include <cstdint>

#include <QRect>
#include <QWidget>

class QTimer;

class TSlider : public QWidget {
    Q_OBJECT
    Q_PROPERTY(int Min READ Min WRITE SetMin)
    Q_PROPERTY(int Max READ Max WRITE SetMax)
    Q_PROPERTY(int Position READ Position WRITE SetPosition)
    Q_PROPERTY(int PageSize READ PageSize WRITE SetPageSize)

public:
    static constexpr int kBlinkInterval = 200;

    explicit TSlider(QWidget* parent = nullptr);

    int32_t Min() const { return FMin; }
    void SetMin(int32_t value);
    int32_t Max() const { return FMax; }
    void SetMax(int32_t value);
    int32_t Position() const { return FPosition; }
    // Clamps to Min..Max; a real change repaints the thumb and fires OnChange.
    void SetPosition(int32_t value);
    int32_t PageSize() const { return FPageSize; }
    void SetPageSize(int32_t value);

    // The x of value V on the groove.
    int ValueToX(int32_t value) const;
    QRect ThumbRect() const;
    // The thumb shows highlighted (the mouse holds it, or the blink is on).
    bool ThumbLit() const;

    QTimer* BlinkTimer() const { return FBlinkTimer; }
    QSize sizeHint() const override { return {121, 25}; }
    void BlinkTimerTimer();

signals:
    void OnChange();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void UpdateThumb();
    void MoveBy(int64_t delta);

    int32_t FMin = 0;
    int32_t FMax = 10;
    int32_t FPosition = 0;
    int32_t FPageSize = 1;
    QTimer* FBlinkTimer;
    bool FBlink = false;
    bool FCaptured = false;  // a mouse button went down on the slider and is held
    bool FDragging = false;
    int FGrabOffset = 0;
};
