#pragma once
// A combo box of colour swatches. Each item's text is the decimal value of a colour ($00BBGGRR);
// the item index is the colour's number for its user. The texts themselves are never shown.
#include <QComboBox>

class TColorPicker : public QComboBox {
    Q_OBJECT

public:
    static constexpr int kItemHeight = 14;

    explicit TColorPicker(QWidget* parent = nullptr);

    // The item's colour; a text that is not a number gives black.
    QColor ItemColor(int index) const;
    // Fills Rect with Background, then the swatch: the rectangle 2 pixels in, outlined black.
    // The swatch in the closed box (ClosedBox) first grows by 1 pixel on each side.
    void DrawItem(QPainter& canvas, int index, QRect rect, const QColor& background, bool closedBox) const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
