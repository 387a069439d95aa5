/*
 * Checks a slider at three levels: the mapping from values to pixel columns, the ticks in a
 * grabbed picture, and the position after mouse and key input. The fixture makes the slider 149
 * pixels wide, so its values spread over columns 4 to 144, and many expected numbers rest on that
 * width. Positions set by code, keys, clicks or drags are held within the bounds, and OnChange
 * fires only when the value really changes.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "controls/Slider.h"

namespace {

// The window owns the slider as its child and deletes it. The slider must exist before the spy,
// which connects to it during construction.
struct SliderTest : ::testing::Test {
    QWidget Window;
    TSlider* Slider = new TSlider(&Window);
    QSignalSpy Changes{Slider, &TSlider::OnChange};

    void SetUp() override
    {
        Slider->setGeometry(0, 0, 149, 25);
        Window.resize(200, 60);
        Window.show();
        // Keyboard focus takes effect only in an active window, and several tests check focus or
        // the blinking tied to it.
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
    // The default range of 0 to 10 covers 140 pixels, 14 for each value: value 5 lies at 4 + 70 =
    // 74. The thumb is 9 pixels wide and centred on its column, hence its left edge at 0.
    EXPECT_EQ(Slider->ValueToX(0), 4);
    EXPECT_EQ(Slider->ValueToX(5), 74);
    EXPECT_EQ(Slider->ValueToX(10), 144);
    EXPECT_EQ(Slider->ThumbRect(), QRect(0, 0, 9, 18));
    // With both bounds at 0 there is no span to divide by, and any value maps to the left end.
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
    // End ticks reach down to row 22, while those at page multiples stop at row 21, so the two
    // rows tell the lengths apart.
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
    // 12 is cut to 10 before the comparison with the current position, so neither call counts as a
    // change.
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

TEST_F(SliderTest, TicksCloserThanAPixelFillTheColumnsBetweenTheEnds)
{
    struct Case {
        int32_t Min, Max;
    };
    // A page of 1: the same picture for a thousand values and for the whole 32-bit range.
    for (const Case& c : {Case{0, 1000}, Case{INT32_MIN, INT32_MAX}}) {
        // With 0 to 1000, about seven values share a pixel, so each column between the ends holds
        // a tick. The full 32-bit range must give the same picture, though it has over four
        // billion values.
        Slider->SetMin(c.Min);
        Slider->SetMax(c.Max);
        Slider->SetPageSize(1);
        Slider->SetPosition(c.Min);
        const QImage picture = Picture();
        for (int x = 4; x <= 144; ++x)
            EXPECT_TRUE(Black(picture, x, 21)) << c.Min << " " << x;
        for (int x : {4, 144})
            EXPECT_TRUE(Black(picture, x, 22)) << c.Min << " " << x;
        // The middle column is a short tick, so a long one appears only at the two ends.
        EXPECT_FALSE(Black(picture, 74, 22)) << c.Min;
        EXPECT_FALSE(Black(picture, 3, 21)) << c.Min;
        EXPECT_FALSE(Black(picture, 145, 21)) << c.Min;
    }
}

TEST_F(SliderTest, ClicksBesideTheThumbMoveByAPage)
{
    Slider->SetPageSize(3);
    Slider->SetPosition(5);
    Changes.clear();
    // The thumb is centred at 74 for value 5 and at 116 for 8, so column 140 is to its right both
    // times: 5 + 3 = 8, then 11 cut to 10. Column 10 is to its left and takes a page off, giving
    // 7.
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
    // Each key starts from the previous result: 5, 3, 1, then -1 cut to 0, and back up through 2
    // and 4 to 6. Arrow keys move by the page of 2, just like the page keys.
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
    // With 14 pixels to a value, the one pixel beside the centre cannot change the result: column
    // 103 is still nearest to 7.
    QTest::mouseMove(Slider, QPoint(Slider->ValueToX(7) + 1, 8));
    EXPECT_EQ(Slider->Position(), 7);
    // Column 400 is far outside the slider; the drag continues there and the position stops at the
    // maximum.
    QTest::mouseMove(Slider, QPoint(400, 8));
    EXPECT_EQ(Slider->Position(), 10);
    QTest::mouseRelease(Slider, Qt::LeftButton, {}, QPoint(400, 8));
    // After the release a plain move must not drag any more.
    QTest::mouseMove(Slider, QPoint(20, 8));
    EXPECT_EQ(Slider->Position(), 10);
}

TEST_F(SliderTest, PageStepsAndDragsSaturateAtTheInt32Limits)
{
    constexpr int32_t kMin = INT32_MIN, kMax = INT32_MAX;
    enum TInput { KeyUp, KeyDown, DragRight, DragLeft };
    struct Case {
        int32_t Start;
        TInput Input;
        int32_t Expected;
    };
    // A page of kMax overflows from 1 and from kMax - 5, but from 0 it lands exactly on kMax.
    // Downward, -2 - kMax is one below kMin, the smallest step that has to saturate.
    const Case cases[] = {
        {kMax - 5, KeyDown, kMax}, {1, KeyDown, kMax},  {0, KeyDown, kMax},  {kMin + 5, KeyUp, kMin},
        {-2, KeyUp, kMin},         {0, DragRight, kMax}, {0, DragLeft, kMin},
    };
    // A page of the whole positive half keeps the ticks few.
    Slider->SetMin(kMin);
    Slider->SetMax(kMax);
    Slider->SetPageSize(kMax);
    // The distance between these bounds is 4294967295, too large for int32_t, so the mapping has
    // to calculate with a wider type.
    EXPECT_EQ(Slider->ValueToX(kMin), 4);
    EXPECT_EQ(Slider->ValueToX(kMax), 144);
    Slider->setFocus();
    for (const Case& c : cases) {
        Slider->SetPosition(c.Start);
        const int thumbX = Slider->ValueToX(c.Start);
        switch (c.Input) {
        case KeyUp: QTest::keyClick(Slider, Qt::Key_Up); break;
        case KeyDown: QTest::keyClick(Slider, Qt::Key_Down); break;
        case DragRight:
        case DragLeft: {
            const QPoint end(c.Input == DragRight ? 400 : -300, 8);
            QTest::mousePress(Slider, Qt::LeftButton, {}, QPoint(thumbX, 8));
            QTest::mouseMove(Slider, end);
            QTest::mouseRelease(Slider, Qt::LeftButton, {}, end);
            break;
        }
        }
        EXPECT_EQ(Slider->Position(), c.Expected) << c.Start << " by " << c.Input;
    }
}

TEST_F(SliderTest, ThumbBlinksOnlyWhileFocused)
{
    EXPECT_EQ(Slider->BlinkTimer()->interval(), 200);
    EXPECT_TRUE(Slider->BlinkTimer()->isActive());
    Slider->clearFocus();
    // The tests call the tick directly instead of waiting 200 ms. Without focus a tick leaves the
    // thumb unlit; with focus each tick switches it.
    Slider->BlinkTimerTimer();
    EXPECT_FALSE(Slider->ThumbLit());
    Slider->setFocus();
    Slider->BlinkTimerTimer();
    EXPECT_TRUE(Slider->ThumbLit());
    Slider->BlinkTimerTimer();
    EXPECT_FALSE(Slider->ThumbLit());
    Slider->BlinkTimerTimer();
    // The thumb is lit at this point, and losing the focus must put it out at once, without a
    // further tick.
    Slider->clearFocus();
    EXPECT_FALSE(Slider->ThumbLit());
}

}  // namespace
