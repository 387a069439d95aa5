#pragma once
// The canvas side of the 16-bit surfaces: images over their own pixels, so that a QPainter
// draws lines, text and rectangles straight onto a board, and the copies of a board into a
// window's painter. An image is valid until its surface is resized or freed.
#include <cstdint>
#include <vector>

#include <QImage>

#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/HighColorDIB.h"

class QPainter;

QImage BoardImage(TCorviaBoard& board);
QImage DIBImage(THighColorDIB& dib);

// Copies a region of Width - X by Height - Y pixels from the board's top-left corner into
// Canvas at (X, Y), in the painter's composition mode; negative offsets scroll.
void DrawBoardTo(QPainter& canvas, const TCorviaBoard& board, int x, int y);
// Stretches the whole board into Rect, nearest neighbour.
void StretchDrawBoardTo(QPainter& canvas, const TCorviaBoard& board, const TRect& rect);

// A view's 32-bit copy of the board it shows, so that a paint copies pixels the window takes
// as they are instead of widening the whole board each time. Before a copy, the rows that differ
// from the pixels last widened are widened again: whatever drew on the board, told or not, and
// whichever board of the same size is shown, the copy shows the board's pixels.
class TBoardCanvas {
public:
    // Draws Board as DrawBoardTo does.
    void Draw(QPainter& canvas, const TCorviaBoard& board, int x, int y);

private:
    void Update(const TCorviaBoard& board);

    QImage FImage;
    // The 16-bit pixels FImage was widened from, row after row.
    std::vector<uint16_t> FWidened;
};
