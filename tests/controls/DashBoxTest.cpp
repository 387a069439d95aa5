/*
 * Checks a box with a small button at its right end: its height, the button's place, and the
 * inputs that fire a click. The fixture shows the box in an active window and counts its clicks.
 * Mouse events sent to the button use the button's own coordinates, those sent to the box use the
 * box's.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "controls/DashBox.h"

namespace {

struct DashBoxTest : ::testing::Test {
    QWidget Window;
    // The window owns the box and deletes it, so Window has to be declared first.
    TDashBox* Box = new TDashBox(&Window);
    QSignalSpy Clicks{Box, &TDashBox::OnClick};

    void SetUp() override
    {
        Window.resize(300, 100);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    }
};

TEST_F(DashBoxTest, AutoSizedSingleBorderKeepsTheTextHeightPlusEight)
{
    // Of the 8 pixels, 4 are the sunken border above and below; the flat border takes 2, which
    // leaves 6.
    const int fixed = Box->fontMetrics().height() + 8;
    EXPECT_EQ(Box->height(), fixed);
    Box->resize(200, 60);
    EXPECT_EQ(Box->height(), fixed);
    Box->SetCtl3D(false);
    EXPECT_EQ(Box->height(), Box->fontMetrics().height() + 6);
    Box->SetAutoSize(false);
    Box->resize(200, 60);
    EXPECT_EQ(Box->height(), 60);
    Box->SetAutoSize(true);
    Box->SetBorderStyle(bsNone);
    Box->resize(200, 50);
    // Without a border the automatic height no longer holds, although it is switched on.
    EXPECT_EQ(Box->height(), 50);
}

TEST_F(DashBoxTest, ButtonSitsAtTheRightOverTheClientHeight)
{
    Box->resize(150, Box->height());
    const QRect button = Box->Button()->geometry();
    EXPECT_EQ(button.width(), 15);
    // The button ends where the 2-pixel border starts, at 148.
    EXPECT_EQ(button.x() + button.width(), 150 - 2);
    EXPECT_EQ(button.height(), Box->height() - 4);
}

TEST_F(DashBoxTest, ButtonClickSpaceAndDoubleClickFireOnClick)
{
    TDashButton* button = Box->Button();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(Box->hasFocus());
    EXPECT_TRUE(button->Pressed());
    EXPECT_EQ(Clicks.count(), 0);  // the click comes with the release
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Clicks.count(), 1);

    QTest::keyClick(Box, Qt::Key_Space);
    EXPECT_EQ(Clicks.count(), 2);
    // This goes to the box beside the button, and a double click there counts as one click.
    QTest::mouseDClick(Box, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_EQ(Clicks.count(), 3);
}

TEST_F(DashBoxTest, ReleaseOutsideTheButtonClicksNothing)
{
    TDashButton* button = Box->Button();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(button, QPoint(-40, 5));
    // Off the button it comes up, and it goes down again on return; what counts is where the
    // release happens.
    EXPECT_FALSE(button->Pressed());
    QTest::mouseMove(button, QPoint(6, 6));
    EXPECT_TRUE(button->Pressed());
    QTest::mouseMove(button, QPoint(-40, 5));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(-40, 5));
    EXPECT_EQ(Clicks.count(), 0);
}

}  // namespace
