#include "controls/BoardCanvas.h"

#include <algorithm>
#include <cstring>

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

// The part of the board that a copy to (X, Y) draws, empty when nothing is left.
QRect CopiedPart(const TCorviaBoard& board, int x, int y)
{
    return QRect(0, 0, std::min(board.GetWidth() - x, board.GetWidth()),
                 std::min(board.GetHeight() - y, board.GetHeight()));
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
    const QRect part = CopiedPart(board, x, y);
    if (!part.isEmpty())
        canvas.drawImage(QPoint(x, y), ReadOnlyImage(board), part);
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

void TBoardCanvas::Draw(QPainter& canvas, const TCorviaBoard& board, int x, int y)
{
    const QRect part = CopiedPart(board, x, y);
    if (part.isEmpty())
        return;
    Update(board);
    canvas.drawImage(QPoint(x, y), FImage, part);
}

void TBoardCanvas::Update(const TCorviaBoard& board)
{
    const int width = board.GetWidth(), height = board.GetHeight();
    const bool resized = FImage.width() != width || FImage.height() != height;
    if (resized) {
        FImage = QImage(width, height, QImage::Format_RGB32);
        FWidened.resize(static_cast<size_t>(width) * height);
    }
    const size_t rowBytes = static_cast<size_t>(width) * sizeof(uint16_t);
    for (int y = 0; y < height; ++y) {
        const uint16_t* from = board.GetScanLine(y);
        uint16_t* widened = FWidened.data() + static_cast<size_t>(y) * width;
        if (!resized && std::memcmp(from, widened, rowBytes) == 0)
            continue;
        std::memcpy(widened, from, rowBytes);
        auto* to = reinterpret_cast<QRgb*>(FImage.scanLine(y));
        for (int x = 0; x < width; ++x)
            to[x] = Rgb565ToRgb32(from[x]);
    }
}
