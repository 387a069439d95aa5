#include "controls/BoardCanvas.h"

#include <algorithm>

#include <QPainter>

namespace {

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
    if (board.GetWidth() == 0 || board.GetHeight() == 0)
        return;
    canvas.drawImage(QRect(rect.Left, rect.Top, rect.Width(), rect.Height()), ReadOnlyImage(board));
}
