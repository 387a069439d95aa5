/*
 * Checks where TImageButton puts its image and caption and how it behaves as a widget.
 * CalcButtonLayout is tested alone with a table of rectangles and sizes, and the widget tests then
 * read the same kind of places from GlyphPlaces on a 75 x 25 button. A list of three red 16 x 16
 * images backs that button, so indexes 0 to 2 give an image and 3 gives none.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QSignalSpy>
#include <QTest>

#include "controls/ImageButton.h"
#include "controls/ImageList.h"

namespace {

struct LayoutCase {
    const char* Name;
    TRect Client;
    QSize Glyph, Text;
    TButtonLayout Layout;
    // -1 in Margin centres the content. With -1 in Spacing as well the free room is split in
    // three: (71 - 16 - 30) / 3 = 8 puts the image at 2 + 8 = 10 and the caption at 10 + 16 + 8 =
    // 34.
    int Margin, Spacing;
    // True swaps left and right: the centred image that would stand at 13 goes to 2 + 71 - 11 - 16
    // = 46.
    bool RightToLeft;
    // Centring rounds halves up. The pair with spacing is 16 + 4 + 30 = 50 wide, (71 - 50 + 1) / 2
    // = 11, so the image stands at 13 and the caption at 13 + 16 + 4 = 33.
    TPoint Image;
    TPoint Caption;
};

// Client as a 75 x 25 (or 75 x 45) button leaves it inside its frame.
const LayoutCase kLayoutCases[] = {
    {"image alone is centred", Bounds(2, 2, 71, 21), {16, 16}, {0, 0}, blGlyphLeft, -1, 4, false,
     {30, 5}, {46, 13}},
    {"caption alone is centred", Bounds(2, 2, 71, 21), {0, 0}, {30, 13}, blGlyphLeft, -1, 4, false,
     {23, 13}, {23, 6}},
    {"pair centred with spacing", Bounds(2, 2, 71, 21), {16, 16}, {30, 13}, blGlyphLeft, -1, 4, false,
     {13, 5}, {33, 6}},
    {"margin 4 on the right", Bounds(2, 2, 71, 21), {16, 16}, {30, 13}, blGlyphRight, 4, 4, false,
     {53, 5}, {19, 6}},
    {"margin and spacing in thirds", Bounds(2, 2, 71, 21), {16, 16}, {30, 13}, blGlyphLeft, -1, -1,
     false, {10, 5}, {34, 6}},
    {"spacing from a given margin", Bounds(2, 2, 71, 21), {16, 16}, {30, 13}, blGlyphLeft, 3, -1,
     false, {5, 5}, {32, 6}},
    {"image above", Bounds(2, 2, 71, 41), {16, 16}, {30, 13}, blGlyphTop, -1, 4, false, {30, 6},
     {23, 26}},
    {"image below", Bounds(2, 2, 71, 41), {16, 16}, {30, 13}, blGlyphBottom, -1, 4, false, {30, 23},
     {23, 6}},
    {"right to left swaps left for right", Bounds(2, 2, 71, 21), {16, 16}, {30, 13}, blGlyphLeft, -1,
     4, true, {46, 5}, {12, 6}},
    {"pressed content moved by 1, 1", Bounds(3, 3, 71, 21), {16, 16}, {0, 0}, blGlyphLeft, -1, 4,
     false, {31, 6}, {47, 14}},
};

}  // namespace

TEST(ImageButton, LayoutPlacesImageAndCaption)
{
    for (const LayoutCase& c : kLayoutCases) {
        const TButtonGlyphPlaces places =
            CalcButtonLayout(c.Client, c.Glyph, c.Text, c.Layout, c.Margin, c.Spacing, c.RightToLeft);
        EXPECT_EQ(places.Image, c.Image) << c.Name;
        EXPECT_EQ((TPoint{places.Text.Left, places.Text.Top}), c.Caption) << c.Name;
        EXPECT_EQ(places.Text.Width(), c.Text.width()) << c.Name;
        EXPECT_EQ(places.Text.Height(), c.Text.height()) << c.Name;
    }
}

class ImageButtonWidget : public ::testing::Test {
protected:
    ImageButtonWidget() : Images(nullptr, 16, 16)
    {
        // A width of 48 makes three images. White is the mask colour and stands at one corner
        // pixel, so the rest stays red.
        QImage strip(48, 16, QImage::Format_RGB32);
        strip.fill(Qt::red);
        strip.setPixelColor(0, 15, Qt::white);
        Images.AddMasked(strip, Qt::white);
        Button.resize(75, 25);
        Button.SetImages(&Images);
    }

    TImageList Images;
    TImageButton Button;
};

TEST_F(ImageButtonWidget, StartsAsThePartSays)
{
    TImageButton button;
    EXPECT_EQ(button.ImageIndex(), -1);
    EXPECT_EQ(button.Layout(), blGlyphLeft);
    EXPECT_EQ(button.Margin(), -1);
    EXPECT_EQ(button.Spacing(), 4);
}

TEST_F(ImageButtonWidget, AnImageOutsideTheListTakesNoRoom)
{
    Button.setText("Jouer");
    Button.SetImageIndex(2);
    const TButtonGlyphPlaces withImage = Button.GlyphPlaces();
    Button.SetImageIndex(3);
    const TButtonGlyphPlaces without = Button.GlyphPlaces();
    // The caption moves left by half of the image and the spacing it no longer needs.
    EXPECT_EQ(withImage.Text.Left - without.Text.Left, (16 + 4 + 1) / 2);
    EXPECT_EQ(without.Text.Left, 2 + (71 - without.Text.Width() + 1) / 2);
}

TEST_F(ImageButtonWidget, MarginRefusesValuesBelowMinusOne)
{
    Button.SetMargin(4);
    Button.SetMargin(-2);
    EXPECT_EQ(Button.Margin(), 4);
    Button.SetMargin(-1);
    EXPECT_EQ(Button.Margin(), -1);
}

TEST_F(ImageButtonWidget, PressedContentMovesByOnePixel)
{
    Button.SetImageIndex(0);
    const TPoint up = Button.GlyphPlaces().Image;
    Button.setDown(true);
    // The inner width grows from 71 to 73, so without the move the image would stay at 1 + (73 -
    // 16 + 1) / 2 = 30; with it x becomes 31.
    const TPoint down = Button.GlyphPlaces().Image;
    // Inside a one-pixel frame instead of two, then moved by 1, 1.
    EXPECT_EQ(down.X - up.X, 1);
    EXPECT_EQ(down.Y - up.Y, 1);
}

TEST_F(ImageButtonWidget, DisabledButtonIgnoresClicksAndStillPaints)
{
    Button.setText("Stop");
    Button.SetImageIndex(1);
    Button.setEnabled(false);
    QSignalSpy clicks(&Button, &QAbstractButton::clicked);
    Button.show();
    QTest::mouseClick(&Button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 0);
    const QImage shot = Button.grab().toImage();
    const TPoint image = Button.GlyphPlaces().Image;
    // The red image is drawn greyed.
    const QColor pixel = shot.pixelColor(image.X + 8, image.Y + 8);
    // The pixel comes from the middle of the image. Pure red has green 0, so equal values mean
    // that the colour is gone.
    EXPECT_EQ(pixel.red(), pixel.green());
}

TEST_F(ImageButtonWidget, ActionGivesCaptionStateAndImageAndRunsOnClick)
{
    QAction action("Démarrer Test");
    SetActionImageIndex(&action, 2);
    Button.SetAction(&action);
    EXPECT_EQ(Button.text(), QString("Démarrer Test"));
    EXPECT_EQ(Button.ImageIndex(), 2);
    QSignalSpy triggered(&action, &QAction::triggered);
    Button.show();
    QTest::mouseClick(&Button, Qt::LeftButton);
    EXPECT_EQ(triggered.count(), 1);
    // The button follows later changes of the action too, not just its state at the moment of
    // SetAction.
    action.setEnabled(false);
    EXPECT_FALSE(Button.isEnabled());
}

TEST_F(ImageButtonWidget, ItsSizeHintMakesRoomForTheImage)
{
    Button.setText("Démarrer Test");
    // The qualified call skips the button's own sizeHint and gives the size for the caption alone.
    const QSize bare = Button.QPushButton::sizeHint();
    Button.SetImageIndex(2);
    EXPECT_EQ(Button.sizeHint().width(), bare.width() + 16 + 4);
    // With the image above the caption, its 16 pixels and the spacing of 4 go to the height
    // instead of the width.
    Button.SetLayout(blGlyphTop);
    EXPECT_EQ(Button.sizeHint().height(), bare.height() + 16 + 4);
    Button.SetImageIndex(3);  // outside the list
    EXPECT_EQ(Button.sizeHint(), bare);
}
