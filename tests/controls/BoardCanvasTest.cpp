#include <gtest/gtest.h>

#include <string>

#include <QImage>
#include <QPainter>

#include "controls/BoardCanvas.h"

namespace {

// What a 32-bit window of 320 x 300 pixels, first white, shows after Draw.
template <typename TDraw>
QImage WindowAfter(TDraw draw)
{
    QImage window(320, 300, QImage::Format_RGB32);
    window.fill(Qt::white);
    {
        QPainter painter(&window);
        draw(painter);
    }
    return window;
}

// The first pixel where two windows differ, or "" when they are the same.
std::string FirstDifference(const QImage& shown, const QImage& expected)
{
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) != expected.pixel(x, y))
                return "(" + std::to_string(x) + ", " + std::to_string(y) + "): shown " +
                       QString::number(shown.pixel(x, y), 16).toStdString() + ", board " +
                       QString::number(expected.pixel(x, y), 16).toStdString();
    return "";
}

// The canvas shows what the board's own 16-bit image shows, copied at (X, Y).
void ExpectShowsBoard(TBoardCanvas& canvas, const TCorviaBoard& board, int x = 0, int y = 0)
{
    const QImage shown = WindowAfter([&](QPainter& painter) { canvas.Draw(painter, board, x, y); });
    const QImage expected = WindowAfter([&](QPainter& painter) { DrawBoardTo(painter, board, x, y); });
    EXPECT_EQ(FirstDifference(shown, expected), "");
}

void Fill(TCorviaBoard& board, const QRect& area, const QColor& color)
{
    QImage image = BoardImage(board);
    QPainter(&image).fillRect(area, color);
}

}  // namespace

// The canvas keeps a widened copy of what it showed and widens again only rows that changed;
// whatever changed the board, told or not, every pixel shown is the board's.
TEST(BoardCanvasCopy, ShowsTheBoardAfterEveryKindOfChange)
{
    TBoardCanvas canvas;
    TBoardCanvas fresh;
    TCorviaBoard board;
    board.SetSize(256, 256);
    // Every 16-bit value once, so that each widens as the board's own image widens it.
    for (int32_t y = 0; y < 256; ++y)
        for (int32_t x = 0; x < 256; ++x)
            board.GetScanLine(y)[x] = static_cast<uint16_t>(y * 256 + x);
    {
        SCOPED_TRACE("first shown");
        ExpectShowsBoard(canvas, board);
    }
    {
        SCOPED_TRACE("a region painted onto the board");
        Fill(board, QRect(40, 30, 50, 20), QColor(255, 128, 0));
        ExpectShowsBoard(canvas, board);
    }
    {
        SCOPED_TRACE("the last pixel of the last row, written straight into the board");
        board.GetScanLine(255)[255] = 0x1234;
        ExpectShowsBoard(canvas, board);
    }
    {
        SCOPED_TRACE("one pixel changed back to what was shown before");
        board.GetScanLine(255)[255] = 0xFFFF;
        ExpectShowsBoard(canvas, board);
    }
    TCorviaBoard other;
    other.SetSize(256, 256);
    Fill(other, QRect(0, 100, 256, 56), QColor(0, 0, 255));
    {
        SCOPED_TRACE("another board of the same size, as after a scroll");
        ExpectShowsBoard(canvas, other);
    }
    {
        SCOPED_TRACE("the first board again");
        ExpectShowsBoard(canvas, board);
    }
    {
        SCOPED_TRACE("copied elsewhere and scrolled");
        ExpectShowsBoard(canvas, board, 30, 17);
        ExpectShowsBoard(canvas, board, -5, -9);
    }
    for (const QSize size : {QSize(300, 280), QSize(100, 40), QSize(100, 60), QSize(120, 60)}) {
        SCOPED_TRACE("resized to " + std::to_string(size.width()) + " x " + std::to_string(size.height()));
        board.SetSize(size.width(), size.height());
        ExpectShowsBoard(canvas, board);
        Fill(board, QRect(size.width() - 7, 3, 7, size.height() - 3), QColor(20, 200, 90));
        ExpectShowsBoard(canvas, board);
    }
    {
        SCOPED_TRACE("a canvas that never showed the board before");
        ExpectShowsBoard(fresh, board, 2, 1);
    }
}

TEST(BoardCanvasCopy, AnEmptyBoardOrOneCopiedOutOfReachDrawsNothing)
{
    TBoardCanvas canvas;
    TCorviaBoard board;
    const QImage white = WindowAfter([](QPainter&) {});
    EXPECT_EQ(FirstDifference(WindowAfter([&](QPainter& painter) { canvas.Draw(painter, board, 0, 0); }), white), "");
    board.SetSize(10, 10);
    EXPECT_EQ(FirstDifference(WindowAfter([&](QPainter& painter) { canvas.Draw(painter, board, 10, 0); }), white), "");
    ExpectShowsBoard(canvas, board, 9, 9);
}
