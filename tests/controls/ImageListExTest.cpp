#include <gtest/gtest.h>

#include <QAction>
#include <QPainter>

#include "controls/ImageListEx.h"

namespace {

// A strip of Columns x Rows cells of 16 x 16; cell (c, r) is filled with CellColour(c, r)
// except for its bottom-left pixel and its left column, which carry the band's key colour.
QColor CellColour(int column, int row)
{
    return QColor((10 + 37 * column) % 256, (20 + 50 * row) % 256, 30);
}

QImage MakeStrip(int columns, int rows, QColor key)
{
    QImage strip(16 * columns, 16 * rows, QImage::Format_RGB32);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            for (int y = 0; y < 16; ++y)
                for (int x = 0; x < 16; ++x)
                    strip.setPixelColor(16 * c + x, 16 * r + y, x == 0 ? key : CellColour(c, r));
    return strip;
}

QImage Render(const TImageList& list, int index, bool enabled)
{
    QImage target(16, 16, QImage::Format_ARGB32);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    list.Draw(painter, 0, 0, index, enabled);
    return target;
}

}  // namespace

TEST(ImageListEx, LoadStripCutsBandsTopToBottomAndEachBandLeftToRight)
{
    struct Case {
        int Columns, Rows, Expected;
    };
    for (const Case& c : {Case{1, 3, 3}, Case{2, 3, 6}, Case{67, 1, 67}}) {
        TImageListEx list;
        list.LoadStrip(MakeStrip(c.Columns, c.Rows, Qt::magenta));
        ASSERT_EQ(list.Count(), c.Expected) << c.Columns << "x" << c.Rows;
        // Image k lies in band k div Columns, column k mod Columns.
        const int last = c.Expected - 1;
        EXPECT_EQ(list.Image(last).pixelColor(5, 5), CellColour(last % c.Columns, last / c.Columns));
    }
}

TEST(ImageListEx, LoadStripEmptiesTheListAndIgnoresARemainder)
{
    TImageListEx list;
    list.LoadStrip(MakeStrip(3, 1, Qt::magenta));
    ASSERT_EQ(list.Count(), 3);
    // 40 x 40: two whole images wide, two whole bands high; the rest is dropped.
    list.LoadStrip(MakeStrip(3, 3, Qt::magenta).copy(0, 0, 40, 40));
    EXPECT_EQ(list.Count(), 4);
    list.LoadStrip(QImage());
    EXPECT_EQ(list.Count(), 0);
}

TEST(ImageListEx, EachBandIsMaskedByItsOwnBottomLeftPixel)
{
    QImage strip = MakeStrip(1, 2, Qt::magenta);
    // The second band's key is green; magenta there stays visible.
    for (int y = 16; y < 32; ++y)
        strip.setPixelColor(0, y, Qt::green);
    strip.setPixelColor(8, 20, Qt::magenta);
    TImageListEx list;
    list.LoadStrip(strip);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Image(0).pixelColor(0, 3).alpha(), 0);
    EXPECT_EQ(list.Image(1).pixelColor(0, 3).alpha(), 0);
    EXPECT_EQ(list.Image(1).pixelColor(8, 4), QColor(Qt::magenta));
    EXPECT_EQ(list.Image(0).pixelColor(8, 4), CellColour(0, 0));
}

TEST(ImageListEx, DisabledDrawingTakesTheSameIndexOfDisabledImages)
{
    TImageListEx list;
    list.LoadStrip(MakeStrip(2, 1, Qt::magenta));
    TImageList grey;
    QImage greyStrip(32, 16, QImage::Format_RGB32);
    greyStrip.fill(Qt::gray);
    greyStrip.setPixelColor(0, 15, Qt::white);
    grey.AddMasked(greyStrip, Qt::white);

    EXPECT_EQ(Render(list, 1, true).pixelColor(5, 5), CellColour(1, 0));
    // Without disabled images the list greys its own image.
    const QImage greyed = Render(list, 1, false);
    EXPECT_NE(greyed.pixelColor(5, 5), CellColour(1, 0));
    EXPECT_EQ(greyed.pixelColor(5, 5).red(), greyed.pixelColor(5, 5).blue());

    list.SetDisabledImages(&grey);
    EXPECT_EQ(Render(list, 1, false).pixelColor(5, 5), QColor(Qt::gray));
    EXPECT_EQ(Render(list, 1, true).pixelColor(5, 5), CellColour(1, 0));
    // The disabled form of an action's icon comes from the same place.
    const QImage icon = list.GetIcon(1).pixmap(16, 16, QIcon::Disabled).toImage();
    EXPECT_EQ(icon.pixelColor(5, 5), QColor(Qt::gray));
}

TEST(ImageListEx, DrawingOutsideTheListDrawsNothing)
{
    TImageListEx list;
    list.LoadStrip(MakeStrip(1, 1, Qt::magenta));
    for (int index : {-1, 1}) {
        EXPECT_EQ(Render(list, index, true).pixelColor(5, 5).alpha(), 0);
        EXPECT_TRUE(list.GetIcon(index).isNull());
    }
}

TEST(ImageListEx, ActionsNameTheirImage)
{
    QAction action;
    EXPECT_EQ(ActionImageIndex(&action), -1);
    SetActionImageIndex(&action, 17);
    EXPECT_EQ(ActionImageIndex(&action), 17);
    EXPECT_EQ(ActionImageIndex(nullptr), -1);
}

TEST(ImageListEx, ToolImageStripsHoldEveryImageAndItsGreyCopy)
{
    TImageListEx images;
    TImageListEx disabled;
    images.LoadStrip(QImage(":/images/ToolImages.png"));
    disabled.LoadStrip(QImage(":/images/ToolImagesDisabled.png"));
    ASSERT_EQ(images.Count(), 67);
    ASSERT_EQ(disabled.Count(), 67);
    images.SetDisabledImages(&disabled);
    // Play (22): drawn in colour when enabled, in greys when disabled; its corners are clear.
    const QImage enabled = Render(images, 22, true);
    const QImage grey = Render(images, 22, false);
    int coloured = 0;
    int greyPixels = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            const QColor e = enabled.pixelColor(x, y);
            const QColor g = grey.pixelColor(x, y);
            coloured += e.alpha() == 255 && e.green() > e.red() + 40;
            greyPixels += g.alpha() == 255 && g.red() == g.green() && g.green() == g.blue();
        }
    EXPECT_GT(coloured, 30);
    EXPECT_GT(greyPixels, 30);
    EXPECT_EQ(enabled.pixelColor(0, 15).alpha(), 0);
    EXPECT_EQ(enabled.pixelColor(15, 0).alpha(), 0);
}
