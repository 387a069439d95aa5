#pragma once
// Drawing helpers the controls share: lines that leave out their end point, the system's
// 3-D edges and colour-keyed transparency of small bitmaps.
#include <initializer_list>

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

class QPainter;
class QPalette;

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

// Rect shrunk by the width of the edges above.
QRect InsideEdge(const QRect& rect, int width);

// A copy in which every pixel of the bottom-left pixel's colour is transparent.
QImage MakeTransparent(const QImage& image);

// The colour between two colours, each channel the average of both.
QColor MidColor(const QColor& a, const QColor& b);
