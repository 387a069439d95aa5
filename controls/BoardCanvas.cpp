#include "controls/BoardCanvas.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include <QPainter>

namespace {

// A 5-6-5 pixel as Qt widens it, so that copying it back to 16 bits gives the same pixel.
QRgb Rgb565ToRgb32(uint16_t pixel)
{
    const uint32_t red = pixel >> 11, green = (pixel >> 5) & 0x3F, blue = pixel & 0x1F;
    return qRgb(static_cast<int>((red << 3) | (red >> 2)), static_cast<int>((green << 2) | (green >> 4)),
                static_cast<int>((blue << 3) | (blue >> 2)));
}

QImage ReadOnlyImage(const TCorviaBoard& board)
{
    return QImage(board.GetBits(), board.GetWidth(), board.GetHeight(), board.BytesPerLine(),
                  QImage::Format_RGB16);
}

}  // namespace

QImage BoardImage(TCorviaBoard& board)
{
    return QImage(board.GetBits(), board.GetWidth(), board.GetHeight(), board.BytesPerLine(),
                  QImage::Format_RGB16);
}

QImage DIBImage(THighColorDIB& dib)
{
    return QImage(dib.GetBits(), dib.Width(), dib.Height(), dib.Stride(), QImage::Format_RGB16);
}

void DrawBoardTo(QPainter& canvas, const TCorviaBoard& board, int x, int y)
{
    const int width = std::min(board.GetWidth() - x, board.GetWidth());
    const int height = std::min(board.GetHeight() - y, board.GetHeight());
    if (width <= 0 || height <= 0)
        return;
    canvas.drawImage(QPoint(x, y), ReadOnlyImage(board), QRect(0, 0, width, height));
}

void StretchDrawBoardTo(QPainter& canvas, const TCorviaBoard& board, const TRect& rect)
{
    const int width = rect.Width(), height = rect.Height();
    if (board.GetWidth() == 0 || board.GetHeight() == 0 || width <= 0 || height <= 0)
        return;
    // Stretched here, each pixel taking the board's pixel under its centre as the painter would,
    // then copied: a painter that stretches shares the rows of a large picture out to other
    // threads, which costs an animated preview more than it saves.
    QImage stretched(width, height, QImage::Format_RGB32);
    std::vector<int> columns(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x)
        columns[x] = static_cast<int>((int64_t{2} * x + 1) * board.GetWidth() / (int64_t{2} * width));
    for (int y = 0; y < height; ++y) {
        const uint16_t* from =
            board.GetScanLine(static_cast<int32_t>((int64_t{2} * y + 1) * board.GetHeight() / (int64_t{2} * height)));
        auto* to = reinterpret_cast<QRgb*>(stretched.scanLine(y));
        for (int x = 0; x < width; ++x)
            to[x] = Rgb565ToRgb32(from[columns[x]]);
    }
    canvas.drawImage(QPoint(rect.Left, rect.Top), stretched);
}
