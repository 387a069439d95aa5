/*
 * Checks pixel by pixel what the colour strip and the 16-bit boards paint. The strip tests draw
 * onto a canvas larger than the strip, so that painting too far would show. The board tests go
 * both ways: a painter writes into the board's memory through an image, then the board is copied
 * or stretched into a window image and read back. Painters end before pixels are read, which is
 * why they sit in inner blocks or in a helper.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "controls/BoardCanvas.h"
#include "controls/ColorBar.h"

namespace {

// What the strip paints onto a 16-bit canvas of 400 x 100 pixels, first filled with Ground.
QImage Paint(TColorBar& bar, uint16_t ground = 0xFFFF)
{
    QImage canvas(400, 100, QImage::Format_RGB16);
    canvas.fill(QColor(ground == 0xFFFF ? Qt::white : Qt::black));
    QPainter painter(&canvas);
    bar.Draw(painter);
    return canvas;
}

uint16_t Pixel(const QImage& image, int x, int y)
{
    // Going through constScanLine keeps the row right even where rows are padded; the cast needs
    // an image of 16 bits a pixel.
    return reinterpret_cast<const uint16_t*>(image.constScanLine(y))[x];
}

// Red has the top 5 bits, green the middle 6 and blue the low 5, so green runs to 63 and the
// others to 31.
int Red(uint16_t c) { return c >> 11; }
int Green(uint16_t c) { return (c >> 5) & 63; }
int Blue(uint16_t c) { return c & 31; }

}  // namespace

TEST(ColorBar, NeutralToneShowsTheStripAndBlackBelowIt)
{
    TColorBar bar;
    const QImage canvas = Paint(bar);
    for (int i = 0; i < kColorBarCount; ++i) {
        // Pictures are numbered from 1, while their places on the strip count from 0, 45 pixels
        // apart.
        const Picture picture = ColorBarPicture(i + 1);
        for (int y = 0; y < kColorBarHeight; ++y)
            for (int x = 0; x < kColorBarWidth; x += 11) {
                const TPaletteEntry& e = picture.Palette[picture.ScanLine(y)[x]];
                // Drops the low bits of the 8-bit palette colour: 255, 0, 0 becomes 31 << 11 =
                // 0xF800.
                const uint16_t expected = static_cast<uint16_t>((e.Red >> 3) << 11 | (e.Green >> 2) << 5 | e.Blue >> 3);
                ASSERT_EQ(Pixel(canvas, 45 * i + x, y), expected) << i << " " << x << "," << y;
            }
    }
    // Below the pictures the strip is filled with black, down to its last row 95 and last column
    // 359.
    EXPECT_EQ(Pixel(canvas, 200, 16), 0);
    EXPECT_EQ(Pixel(canvas, 359, 95), 0);
    EXPECT_EQ(Pixel(canvas, 360, 0), 0xFFFF);  // nothing beyond 360 x 96
    EXPECT_EQ(Pixel(canvas, 0, 96), 0xFFFF);
}

TEST(ColorBar, SaturationZeroPaintsGreyShadesDarkerAtTheTop)
{
    TColorBar bar;
    bar.SetTone(100, 100, 100, 0);
    const QImage canvas = Paint(bar);
    for (int x = 0; x < 360; x += 7) {
        for (int y = 0; y < 16; ++y) {
            const uint16_t c = Pixel(canvas, x, y);
            ASSERT_EQ(Red(c), Blue(c)) << x << "," << y;
            // Green has one bit more than red and blue, so an equal shade has twice the number.
            ASSERT_EQ(Green(c), 2 * Red(c)) << x << "," << y;
        }
        EXPECT_LT(Red(Pixel(canvas, x, 0)), Red(Pixel(canvas, x, 15)));
    }
}

TEST(ColorBar, UnchangedToneRefoldsNothing)
{
    TColorBar bar;
    bar.SetTone(150, 100, 100, 100);
    // A mark in each palette that a new calculation would overwrite: it survives the same tone and
    // disappears with another one.
    for (auto& sheet : bar.Sheets)
        sheet->HighPalette[1] = 1234;
    bar.SetTone(150, 100, 100, 100);
    for (auto& sheet : bar.Sheets)
        EXPECT_EQ(sheet->HighPalette[1], 1234);
    bar.SetTone(100, 100, 100, 100);
    for (auto& sheet : bar.Sheets)
        EXPECT_NE(sheet->HighPalette[1], 1234);
}

TEST(BoardCanvas, PainterDrawsOnTheBoardAndTheBoardCopiesOut)
{
    TCorviaBoard board;
    board.SetSize(5, 3);
    {
        // The image works on the board's own memory, so what the painter fills can be read from
        // the scan lines afterwards.
        QImage image = BoardImage(board);
        QPainter painter(&image);
        painter.fillRect(1, 1, 2, 1, QColor(255, 0, 0));
    }
    EXPECT_EQ(board.GetScanLine(1)[1], 0xF800);
    EXPECT_EQ(board.GetScanLine(1)[3], 0);

    QImage window(8, 8, QImage::Format_RGB16);
    window.fill(Qt::white);
    {
        QPainter painter(&window);
        DrawBoardTo(painter, board, -1, -1);  // scrolled
    }
    // Shifted by -1, -1, board pixel 1, 1 lands at 0, 0. The board's 5 columns now end at x = 3,
    // so x = 4 keeps the white ground.
    EXPECT_EQ(Pixel(window, 0, 0), 0xF800);
    EXPECT_EQ(Pixel(window, 2, 0), 0);
    EXPECT_EQ(Pixel(window, 4, 0), 0xFFFF);
    window.fill(Qt::white);
    {
        QPainter painter(&window);
        DrawBoardTo(painter, board, 2, 1);  // a region of Width - X by Height - Y
    }
    // Board pixels 1, 1 and 2, 1 land at 3, 2 and 4, 2. The copied region is 5 - 2 = 3 by 3 - 1 =
    // 2 pixels, so column 5 and row 3 stay white although the board has more to show.
    EXPECT_EQ(Pixel(window, 3, 2), 0xF800);
    EXPECT_EQ(Pixel(window, 4, 2), 0xF800);
    EXPECT_EQ(Pixel(window, 5, 2), 0xFFFF);
    EXPECT_EQ(Pixel(window, 2, 3), 0xFFFF);

    window.fill(Qt::white);
    {
        QPainter painter(&window);
        StretchDrawBoardTo(painter, board, {0, 0, 5, 6});
    }
    // Three rows stretched to six: board row 1 fills window rows 2 and 3, and row 4 already shows
    // board row 2, which is black.
    EXPECT_EQ(Pixel(window, 1, 2), 0xF800);
    EXPECT_EQ(Pixel(window, 2, 3), 0xF800);
    EXPECT_EQ(Pixel(window, 1, 4), 0);
    EXPECT_EQ(Pixel(window, 5, 0), 0xFFFF);

    THighColorDIB dib;
    dib.SetSize(3, 3);
    {
        QImage image = DIBImage(dib);
        QPainter painter(&image);
        painter.fillRect(0, 2, 3, 1, QColor(0, 0, 255));
    }
    EXPECT_EQ(dib.GetScanLine(2)[1], 0x001F);
    EXPECT_EQ(dib.GetScanLine(0)[1], 0);
}

// A stretch shows the pixels a painter stretching the board's image shows, at any ratio, into a
// window of 16 or 32 bits.
TEST(BoardCanvas, AStretchTakesThePixelsAPainterStretchingTheBoardTakes)
{
    TCorviaBoard board;
    board.SetSize(7, 5);
    for (int32_t y = 0; y < 5; ++y)
        for (int32_t x = 0; x < 7; ++x)
            board.GetScanLine(y)[x] = static_cast<uint16_t>(0x1234 * (7 * y + x + 1));
    // This image uses the board's memory without copying it, so the board must outlive it and keep
    // its size.
    const QImage source(board.GetBits(), 7, 5, board.BytesPerLine(), QImage::Format_RGB16);
    const TRect targets[] = {{0, 0, 7, 5}, {0, 0, 14, 10}, {2, 1, 12, 9}, {0, 0, 176, 132}, {0, 0, 3, 2}, {1, 1, 2, 2}};
    for (const QImage::Format format : {QImage::Format_RGB16, QImage::Format_RGB32})
        for (const TRect& target : targets) {
            // Packs the size into one number for the failure message: 176 x 132 reads 176132.
            SCOPED_TRACE(target.Width() * 1000 + target.Height());
            QImage expected(180, 140, format), drawn(180, 140, format);
            expected.fill(Qt::white);
            drawn.fill(Qt::white);
            {
                QPainter painter(&expected);
                painter.drawImage(QRect(target.Left, target.Top, target.Width(), target.Height()), source);
            }
            {
                QPainter painter(&drawn);
                StretchDrawBoardTo(painter, board, target);
            }
            // Compares the whole image, so the ground outside the target must also be untouched.
            EXPECT_TRUE(drawn == expected);
        }
}
