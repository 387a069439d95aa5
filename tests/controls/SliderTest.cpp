#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "controls/Slider.h"

namespace {

struct SliderTest : ::testing::Test {
    QWidget Window;
    TSlider* Slider = new TSlider(&Window);
    QSignalSpy Changes{Slider, &TSlider::OnChange};

    void SetUp() override
    {
        Slider->setGeometry(0, 0, 149, 25);
        Window.resize(200, 60);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    }

    QImage Picture() const { return Slider->grab().toImage(); }
    bool Black(const QImage& picture, int x, int y) const
    {
        return picture.pixel(x, y) == qRgb(0, 0, 0);
    }
};

TEST_F(SliderTest, ValueToXSpreadsTheRangeOverTheWidth)
{
    EXPECT_EQ(Slider->ValueToX(0), 4);
    EXPECT_EQ(Slider->ValueToX(5), 74);
    EXPECT_EQ(Slider->ValueToX(10), 144);
    EXPECT_EQ(Slider->ThumbRect(), QRect(0, 0, 9, 18));
    Slider->SetMax(0);
    EXPECT_EQ(Slider->ValueToX(7), 4);
    Slider->SetMin(0);
    Slider->SetMax(280);
    EXPECT_EQ(Slider->ValueToX(1), 4);  // 4.5 rounds to even
    EXPECT_EQ(Slider->ValueToX(3), 6);  // 5.5 rounds to even
}

TEST_F(SliderTest, TicksAtBothEndsAndEveryPageBetween)
{
    Slider->SetPageSize(2);
    const QImage picture = Picture();
    for (int v : {0, 10})
        EXPECT_TRUE(Black(picture, Slider->ValueToX(v), 22)) << v;
    for (int v : {2, 4, 6, 8}) {
        EXPECT_TRUE(Black(picture, Slider->ValueToX(v), 21)) << v;
        EXPECT_FALSE(Black(picture, Slider->ValueToX(v), 22)) << v;  // short, end left out
    }
    for (int v : {1, 3, 5, 7, 9})
        EXPECT_FALSE(Black(picture, Slider->ValueToX(v), 21)) << v;
}

TEST_F(SliderTest, PositionIsClampedAndChangeFiresOnlyOnRealChanges)
{
    Slider->SetPosition(15);
    EXPECT_EQ(Slider->Position(), 10);
    EXPECT_EQ(Changes.count(), 1);
    Slider->SetPosition(10);
    Slider->SetPosition(12);
    EXPECT_EQ(Changes.count(), 1);
    Slider->SetPosition(-4);
    EXPECT_EQ(Slider->Position(), 0);
    EXPECT_EQ(Changes.count(), 2);
    Slider->SetMax(5);  // bounds do not clamp the position again
    Slider->SetPosition(0);
    EXPECT_EQ(Changes.count(), 2);
}

TEST_F(SliderTest, ClicksBesideTheThumbMoveByAPage)
{
    Slider->SetPageSize(3);
    Slider->SetPosition(5);
    Changes.clear();
    QTest::mouseClick(Slider, Qt::LeftButton, {}, QPoint(140, 8));
    EXPECT_EQ(Slider->Position(), 8);
    EXPECT_TRUE(Slider->hasFocus());
    QTest::mouseClick(Slider, Qt::LeftButton, {}, QPoint(140, 8));
    EXPECT_EQ(Slider->Position(), 10);
    QTest::mouseClick(Slider, Qt::LeftButton, {}, QPoint(10, 8));
    EXPECT_EQ(Slider->Position(), 7);
    EXPECT_EQ(Changes.count(), 3);
}

TEST_F(SliderTest, KeysStepByAPage)
{
    Slider->SetPageSize(2);
    Slider->SetPosition(5);
    Slider->setFocus();
    const std::pair<Qt::Key, int> cases[] = {
        {Qt::Key_Up, 3},       {Qt::Key_Left, 1},  {Qt::Key_PageUp, 0},
        {Qt::Key_Down, 2},     {Qt::Key_Right, 4}, {Qt::Key_PageDown, 6},
    };
    for (const auto& [key, expected] : cases) {
        QTest::keyClick(Slider, key);
        EXPECT_EQ(Slider->Position(), expected) << key;
    }
}

TEST_F(SliderTest, DraggingTheThumbFollowsTheMouse)
{
    Slider->SetPosition(2);
    const int thumbX = Slider->ValueToX(2);
    QTest::mousePress(Slider, Qt::LeftButton, {}, QPoint(thumbX + 1, 8));
    EXPECT_EQ(Slider->Position(), 2);  // grabbed: no page step
    EXPECT_TRUE(Slider->ThumbLit());
    QTest::mouseMove(Slider, QPoint(Slider->ValueToX(7) + 1, 8));
    EXPECT_EQ(Slider->Position(), 7);
    QTest::mouseMove(Slider, QPoint(400, 8));
    EXPECT_EQ(Slider->Position(), 10);
    QTest::mouseRelease(Slider, Qt::LeftButton, {}, QPoint(400, 8));
    QTest::mouseMove(Slider, QPoint(20, 8));
    EXPECT_EQ(Slider->Position(), 10);
}

TEST_F(SliderTest, ThumbBlinksOnlyWhileFocused)
{
    EXPECT_EQ(Slider->BlinkTimer()->interval(), 200);
    EXPECT_TRUE(Slider->BlinkTimer()->isActive());
    Slider->clearFocus();
    Slider->BlinkTimerTimer();
    EXPECT_FALSE(Slider->ThumbLit());
    Slider->setFocus();
    Slider->BlinkTimerTimer();
    EXPECT_TRUE(Slider->ThumbLit());
    Slider->BlinkTimerTimer();
    EXPECT_FALSE(Slider->ThumbLit());
    Slider->BlinkTimerTimer();
    Slider->clearFocus();
    EXPECT_FALSE(Slider->ThumbLit());
}

}  // namespace
