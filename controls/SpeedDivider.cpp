/*
 * Paints a dark and a light one-pixel line side by side down the middle, at columns 3 and 4 for a
 * width of 8.
 */
#include "controls/SpeedDivider.h"

#include <QPainter>

TSpeedDivider::TSpeedDivider(QWidget* parent) : QWidget(parent)
{
    resize(8, 50);
}

void TSpeedDivider::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int middle = width() / 2;
    painter.fillRect(middle - 1, 0, 1, height(), palette().color(QPalette::Dark));
    painter.fillRect(middle, 0, 1, height(), palette().color(QPalette::Light));
}
