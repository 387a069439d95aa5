#pragma once
// Helpers the controls share: lines that leave out their end point, the system's 3-D edges,
// colour-keyed transparency of small bitmaps, focusing from a mouse press.
#include <cstdint>
#include <initializer_list>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;
class QPalette;
class QWidget;

// Whether a control draws a border.
enum TBorderStyle { bsNone, bsSingle };

// The pixels from From towards To, To itself left out, in the painter's pen colour.
void DrawLineExclusive(QPainter& painter, QPoint from, QPoint to);
// Consecutive exclusive lines through Points: the last point is left out.
void DrawPolylineExclusive(QPainter& painter, std::initializer_list<QPoint> points);

// Two-pixel 3-D edges around Rect; Rect is the outer rectangle.
void DrawRaisedEdge(QPainter& painter, const QRect& rect, const QPalette& palette);
void DrawSunkenEdge(QPainter& painter, const QRect& rect, const QPalette& palette);
// One-pixel frame in one colour (a pressed, flat button).
void DrawFlatEdge(QPainter& painter, const QRect& rect, const QPalette& palette);
// One-pixel frame with TopLeft on the top and left and BottomRight on the bottom and right.
void Draw3DFrame(QPainter& painter, const QRect& rect, const QColor& topLeft,
                 const QColor& bottomRight);

// The face of a small button: a raised edge (flat while pressed) around a button-face fill.
// Answers the colour of its content: button text, or grey text when Enabled is false.
QColor DrawSmallButton(QPainter& painter, const QRect& rect, const QPalette& palette,
                       bool pressed, bool enabled);
// A small button's content sits one pixel up and left while the button is not pressed.
inline QPoint SmallButtonOffset(bool pressed) { return pressed ? QPoint(0, 0) : QPoint(-1, -1); }

// The system's grey text of disabled controls.
QColor GrayTextColor(const QPalette& palette);

// Text with the top-left corner of its cell at (X, Y), on one line, as the system's text out.
void DrawTextAt(QPainter& painter, int x, int y, const QString& text);

// Rect shrunk by the width of the edges above.
QRect InsideEdge(const QRect& rect, int width);

// A copy in which every pixel of the bottom-left pixel's colour is transparent.
QImage MakeTransparent(const QImage& image);

// The colour between two colours, each channel the average of both.
QColor MidColor(const QColor& a, const QColor& b);

// Value moved into the 32-bit range (sums of positions and steps are made in 64 bits).
int32_t SaturateToInt32(int64_t value);

// Gives Control the focus when it can take it (enabled, visible, focusable).
void FocusWhenPossible(QWidget* control);
