#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "controls/OpaquePaint.h"
#include "shell/MaterialBase2.h"
#include "tests/shell/ShellDialogs.h"

namespace {

QPushButton* Button(QWidget& form, const char* name) { return form.findChild<QPushButton*>(name); }

// A picture that uses index 0 at (0, 0) and index 7 at (3, 1) and (5, 5).
Picture MaterialBase2CharSetPicture()
{
    Picture picture = IndexedPicture(8, 6, 3);
    picture.ScanLine(0)[0] = 0;
    picture.ScanLine(1)[3] = 7;
    picture.ScanLine(5)[5] = 7;
    return picture;
}

}  // namespace

TEST(MaterialBase2, ChosenColourBecomesIndexZeroAndThePictureLooksTheSame)
{
    Picture picture = MaterialBase2CharSetPicture();
    const Picture before = picture;
    TFormMaterialBase2 form;
    form.Picture = &picture;
    form.show();
    Button(form, "ButtonZoomIn")->click();
    ASSERT_EQ(form.Zoom, 2);
    // The pixel (3, 1) lies at (6..7, 2..3) at zoom 2.
    QTest::mouseClick(form.PaintBox1, Qt::LeftButton, {}, QPoint(7, 3));
    EXPECT_EQ(form.TransparentIndex, 7);
    Button(form, "ButtonOK")->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);

    EXPECT_EQ(picture.Palette[0], before.Palette[7]);
    EXPECT_EQ(picture.Palette[7], before.Palette[0]);
    for (int32_t y = 0; y < picture.Height(); ++y) {
        for (int32_t x = 0; x < picture.Width(); ++x) {
            const uint8_t was = before.ScanLine(y)[x];
            const uint8_t now = picture.ScanLine(y)[x];
            EXPECT_EQ(now, was == 0 ? 7 : was == 7 ? 0 : was) << x << "," << y;
            EXPECT_EQ(picture.Palette[now], before.Palette[was]);
        }
    }
}

TEST(MaterialBase2, IndexZeroOrCancelLeavesThePicture)
{
    Picture picture = MaterialBase2CharSetPicture();
    const Picture before = picture;
    {
        TFormMaterialBase2 form;
        form.Picture = &picture;
        form.show();
        QTest::mouseClick(form.PaintBox1, Qt::LeftButton, {}, QPoint(1, 2));  // (0, 0) would mean the centre
        EXPECT_EQ(form.TransparentIndex, 0);
        Button(form, "ButtonOK")->click();
    }
    {
        TFormMaterialBase2 form;
        form.Picture = &picture;
        form.show();
        QTest::mouseClick(form.PaintBox1, Qt::LeftButton, {}, QPoint(3, 1));
        Button(form, "ButtonCancel")->click();
        EXPECT_EQ(form.result(), QDialog::Rejected);
    }
    EXPECT_EQ(picture.Palette, before.Palette);
    for (int32_t y = 0; y < picture.Height(); ++y)
        EXPECT_TRUE(std::equal(picture.ScanLine(y), picture.ScanLine(y) + picture.Width(), before.ScanLine(y)));
}

TEST(MaterialBase2, ZoomStepsBetweenOneAndFour)
{
    Picture picture = IndexedPicture(100, 50);
    TFormMaterialBase2 form;
    form.Picture = &picture;
    form.show();
    EXPECT_FALSE(Button(form, "ButtonZoomOut")->isEnabled());
    for (int i = 0; i < 5; ++i)
        form.ButtonZoomInClick();
    EXPECT_EQ(form.Zoom, 4);
    EXPECT_FALSE(Button(form, "ButtonZoomIn")->isEnabled());
    EXPECT_TRUE(Button(form, "ButtonZoomOut")->isEnabled());
    EXPECT_EQ(form.PaintBox1->size(), QSize(400, 200));
    // Showing again starts over at zoom 1.
    form.hide();
    form.show();
    EXPECT_EQ(form.Zoom, 1);
    EXPECT_EQ(form.PaintBox1->size(), QSize(100, 50));
}

TEST(MaterialBase2, ChosenColourBlinksDarker)
{
    Picture picture = IndexedPicture(4, 4);
    picture.Palette[5] = {250, 120, 30, 0};
    picture.ScanLine(2)[3] = 5;
    TFormMaterialBase2 form;
    form.Picture = &picture;
    form.show();
    QTest::mouseClick(form.PaintBox1, Qt::LeftButton, {}, QPoint(3, 2));
    ASSERT_EQ(form.TransparentIndex, 5);
    form.BlinkPhase = 0;
    EXPECT_EQ(form.PaintBox1->grab().toImage().pixel(3, 2), qRgb(250, 120, 30));
    form.Timer1Timer();
    ASSERT_EQ(form.BlinkPhase, 1);
    // max(0, c - 100) + 80 per component.
    EXPECT_EQ(form.PaintBox1->grab().toImage().pixel(3, 2), qRgb(230, 100, 80));
}
