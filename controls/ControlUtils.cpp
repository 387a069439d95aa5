/*
 * Supplies the small drawing steps that controls are built from, with helpers for focus and number
 * ranges. The two-pixel edges are two one-pixel frames, one inside the other, and a small button
 * is an edge with a filled face. Nothing is kept between calls; pen and font are the painter's.
 */
#include "controls/ControlUtils.h"

#include <algorithm>
#include <cstdlib>

#include <QPainter>
#include <QPalette>
#include <QWidget>

void DrawLineExclusive(QPainter& painter, QPoint from, QPoint to)
{
    // Bresenham, as the system draws its lines.
    int x = from.x(), y = from.y();
    const int dx = std::abs(to.x() - x), dy = -std::abs(to.y() - y);
    const int sx = x < to.x() ? 1 : -1, sy = y < to.y() ? 1 : -1;
    // From (0, 0) to (4, 2), dx is 4, dy is -2 and the error starts at 2. The loop draws (0, 0),
    // (1, 1), (2, 1) and (3, 2), then stops on reaching the end. Equal points draw nothing.
    int error = dx + dy;
    while (x != to.x() || y != to.y()) {
        painter.drawPoint(x, y);
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            x += sx;
        }
        if (doubled <= dx) {
            error += dx;
            y += sy;
        }
    }
}

void DrawPolylineExclusive(QPainter& painter, std::initializer_list<QPoint> points)
{
    const QPoint* previous = nullptr;
    for (const QPoint& point : points) {
        // The end that one line leaves out is the first pixel of the next, so each inner corner is
        // drawn once.
        if (previous)
            DrawLineExclusive(painter, *previous, point);
        previous = &point;
    }
}

void Draw3DFrame(QPainter& painter, const QRect& rect, const QColor& topLeft,
                 const QColor& bottomRight)
{
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    const int left = rect.x(), top = rect.y();
    const int right = rect.x() + rect.width() - 1, bottom = rect.y() + rect.height() - 1;
    // The top-right and bottom-left corners take the bottomRight colour: at a width of 10 the top
    // line fills columns 0 to 8, and the right line takes column 9 over the full height.
    painter.fillRect(left, top, rect.width() - 1, 1, topLeft);
    painter.fillRect(left, top, 1, rect.height() - 1, topLeft);
    painter.fillRect(right, top, 1, rect.height(), bottomRight);
    painter.fillRect(left, bottom, rect.width(), 1, bottomRight);
}

void DrawRaisedEdge(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    Draw3DFrame(painter, rect, palette.color(QPalette::Midlight), palette.color(QPalette::Shadow));
    Draw3DFrame(painter, InsideEdge(rect, 1), palette.color(QPalette::Light),
                palette.color(QPalette::Dark));
}

void DrawSunkenEdge(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    Draw3DFrame(painter, rect, palette.color(QPalette::Dark), palette.color(QPalette::Light));
    Draw3DFrame(painter, InsideEdge(rect, 1), palette.color(QPalette::Shadow),
                palette.color(QPalette::Midlight));
}

void DrawFlatEdge(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    const QColor shadow = palette.color(QPalette::Dark);
    Draw3DFrame(painter, rect, shadow, shadow);
}

QColor DrawSmallButton(QPainter& painter, const QRect& rect, const QPalette& palette,
                       bool pressed, bool enabled)
{
    if (pressed)
        DrawFlatEdge(painter, rect, palette);
    else
        DrawRaisedEdge(painter, rect, palette);
    // The face starts inside the edge just drawn, one pixel wide when pressed and two when raised.
    // The caption is left to the caller, who gets its colour back.
    painter.fillRect(InsideEdge(rect, pressed ? 1 : 2), palette.color(QPalette::Button));
    return enabled ? palette.color(QPalette::ButtonText) : GrayTextColor(palette);
}

QColor GrayTextColor(const QPalette& palette)
{
    return palette.color(QPalette::Disabled, QPalette::WindowText);
}

void DrawTextAt(QPainter& painter, int x, int y, const QString& text)
{
    const QFontMetrics metrics = painter.fontMetrics();
    // The y given is the top of the text line, not its baseline.
    painter.drawText(QRect(x, y, metrics.horizontalAdvance(text) + 1, metrics.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

QRect InsideEdge(const QRect& rect, int width)
{
    return rect.adjusted(width, width, -width, -width);
}

QImage MakeTransparent(const QImage& image)
{
    // In this format each pixel is one QRgb, so whole values can be compared and written through
    // the scan line.
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    if (result.isNull())
        return result;
    // Read before the loop, which clears this pixel too.
    const QRgb key = result.pixel(0, result.height() - 1);
    for (int y = 0; y < result.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x)
            if (line[x] == key)
                line[x] = 0;
    }
    return result;
}

QColor MidColor(const QColor& a, const QColor& b)
{
    // Halves round down: 255 and 0 give 127. The result is opaque whatever the alpha of the two.
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

void FocusWhenPossible(QWidget* control)
{
    // setFocus() ignores the focus policy, so a control that takes no focus has to be left out
    // here.
    if (control->isEnabled() && control->isVisible() && control->focusPolicy() != Qt::NoFocus)
        control->setFocus(Qt::MouseFocusReason);
}

int32_t SaturateToInt32(int64_t value)
{
    // A plain cast would not keep the magnitude: 3000000000 becomes 2147483647 here instead of a
    // negative number.
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}
