/*
 * Drives a scroll frame through its two bar objects, through scroll requests and through the real
 * QScrollBar widgets, and checks that the stored settings and the widgets agree. A bar keeps
 * range, page size, increment and position; a position is limited to 0 through range less page.
 * Setters and scroll requests report through OnChange, whose spy the tests clear before counting.
 * The later tests show the window and check mouse input, repainting and bar thickness.
 */
#include <gtest/gtest.h>

#include <map>

#include <QApplication>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include "controls/ScrollFrame.h"

namespace {

// The spy is declared after the frame because members are built in that order and it connects to
// the frame at once.
struct ScrollFrameTest : ::testing::Test {
    TScrollFrame Frame;
    QSignalSpy Changes{&Frame, &TScrollFrame::OnChange};
};

TEST_F(ScrollFrameTest, PositionStaysWithinRangeLessPage)
{
    TScrollFrameBar& bar = Frame.HorzScrollBar();
    bar.SetRange(100);
    bar.SetPageSize(40);
    // The highest position is 100 - 40 = 60, so 75 is cut to 60, which is also the widget's
    // maximum.
    bar.SetPosition(75);
    EXPECT_EQ(bar.Position(), 60);
    EXPECT_TRUE(Frame.BarWidget(Qt::Horizontal)->isEnabled());
    EXPECT_EQ(Frame.BarWidget(Qt::Horizontal)->maximum(), 60);

    // A page larger than the range leaves nowhere to go: the position drops from 60 to 0 and the
    // bar is disabled, but it stays on screen until SetVisible(false).
    bar.SetPageSize(150);
    EXPECT_EQ(bar.Position(), 0);
    EXPECT_FALSE(Frame.BarWidget(Qt::Horizontal)->isEnabled());
    EXPECT_EQ(Frame.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    bar.SetVisible(false);
    EXPECT_EQ(Frame.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(ScrollFrameTest, NegativeSettingsBecomeZero)
{
    TScrollFrameBar& bar = Frame.VertScrollBar();
    bar.SetRange(-5);
    bar.SetPageSize(-3);
    bar.SetPosition(-7);
    EXPECT_EQ(bar.Range(), 0);
    EXPECT_EQ(bar.PageSize(), 0);
    EXPECT_EQ(bar.Position(), 0);
}

TEST_F(ScrollFrameTest, EverySetterFiresChange)
{
    Frame.VertScrollBar().SetRange(500);
    Frame.VertScrollBar().SetPosition(0);
    EXPECT_EQ(Changes.count(), 2);
    // One change is fired for each direction, even for the horizontal bar, which cannot move; that
    // takes the count from 2 to 4.
    Frame.ScrollBy(3, 4);
    EXPECT_EQ(Changes.count(), 4);
    EXPECT_EQ(Frame.VertScrollBar().Position(), 4);
    EXPECT_EQ(Frame.HorzScrollBar().Position(), 0);  // no range to move in
}

TEST_F(ScrollFrameTest, ScrollRequestsMoveByIncrementOrPageAndFireChangeTwice)
{
    TScrollFrameBar& bar = Frame.VertScrollBar();
    bar.SetRange(1000);
    bar.SetPageSize(100);
    bar.SetPosition(200);
    struct Case {
        TScrollCode Code;
        int32_t Position;
        int32_t Expected;
    };
    // Each case starts where the one before ended: 200 + 8 = 208, back to 200, a page to 300, back
    // to 200. Tracking to 70000 stops at 1000 - 100 = 900. scTop and scEndScroll leave 450 alone,
    // and the last page up gives 350.
    const Case cases[] = {
        {scLineDown, 0, 208}, {scLineUp, 0, 200},   {scPageDown, 0, 300}, {scPageUp, 0, 200},
        {scTrack, 70000, 900}, {scPosition, 450, 450}, {scTop, 0, 450},   {scEndScroll, 0, 450},
        {scPageUp, 0, 350},
    };
    for (const Case& c : cases) {
        Changes.clear();
        Frame.Scroll(Qt::Vertical, c.Code, c.Position);
        EXPECT_EQ(bar.Position(), c.Expected) << c.Code;
        // This relies on the numeric order of the codes: those below scTop set the position and
        // then report the message, two changes, while scTop and scEndScroll only report.
        const int expectedChanges = c.Code >= scTop ? 1 : 2;
        EXPECT_EQ(Changes.count(), expectedChanges) << c.Code;
    }
}

TEST_F(ScrollFrameTest, ScrollsSaturateAtTheInt32Limit)
{
    constexpr int32_t kMax = INT32_MAX, kMin = INT32_MIN;
    struct Case {
        int32_t Increment;
        int32_t Start;
        TScrollCode Code;  // scEndScroll: ScrollBy(Delta, Delta)
        int32_t Delta;
        int32_t Expected;
    };
    // The first case would reach kMax + 5 in plain int32_t arithmetic, which overflows; the
    // position must stop at kMax instead. Downward, 100 - kMax and 5 + kMin must end at 0.
    const Case cases[] = {
        {8, kMax - 3, scLineDown, 0, kMax}, {kMax, 100, scLineDown, 0, kMax},  {kMax, 100, scLineUp, 0, 0},
        {8, 5, scEndScroll, kMax, kMax},    {8, kMax, scEndScroll, 1, kMax},  {8, 5, scEndScroll, kMin, 0},
    };
    // With no page size set, the highest position is kMax itself.
    for (TScrollFrameBar* bar : {&Frame.HorzScrollBar(), &Frame.VertScrollBar()})
        bar->SetRange(kMax);
    TScrollFrameBar& bar = Frame.VertScrollBar();
    for (const Case& c : cases) {
        bar.SetIncrement(c.Increment);
        bar.SetPosition(c.Start);
        if (c.Code == scEndScroll) {
            // ScrollBy moves both bars, so both need the same start for one expected value to
            // hold.
            Frame.HorzScrollBar().SetPosition(c.Start);
            Frame.ScrollBy(c.Delta, c.Delta);
            EXPECT_EQ(Frame.HorzScrollBar().Position(), c.Expected) << c.Start << " by " << c.Delta;
        } else {
            Frame.Scroll(Qt::Vertical, c.Code, 0);
        }
        EXPECT_EQ(bar.Position(), c.Expected) << c.Start << " by " << c.Code << " " << c.Delta;
        EXPECT_EQ(Frame.BarWidget(Qt::Vertical)->value(), c.Expected) << c.Start << " by " << c.Code;
    }
}

TEST_F(ScrollFrameTest, UserActionsOnTheBarGoThroughTheStoredSettings)
{
    TScrollFrameBar& bar = Frame.HorzScrollBar();
    bar.SetRange(1000);
    bar.SetPageSize(100);
    QScrollBar* widget = Frame.BarWidget(Qt::Horizontal);
    Changes.clear();
    // The widget's own step is replaced by the stored increment of 8, and the page step below by
    // the stored page: 0, 8, 108.
    widget->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar.Position(), 8);
    EXPECT_EQ(widget->value(), 8);
    EXPECT_EQ(Changes.count(), 2);

    widget->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(bar.Position(), 108);
    widget->triggerAction(QAbstractSlider::SliderToMaximum);  // changes nothing
    EXPECT_EQ(bar.Position(), 108);
    EXPECT_EQ(widget->value(), 108);

    // Dragging the thumb follows its position, beyond 16 bits too.
    bar.SetRange(200000);
    // QAbstractSlider emits sliderMoved only while the slider is down, so the drag has to be
    // announced before the position is set.
    widget->setSliderDown(true);
    widget->setSliderPosition(70000);
    EXPECT_EQ(bar.Position(), 70000);
    widget->setSliderDown(false);
}

TEST_F(ScrollFrameTest, ReleasingTheBarEndsTheScroll)
{
    Frame.VertScrollBar().SetRange(1000);
    Frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    QScrollBar* widget = Frame.BarWidget(Qt::Vertical);
    // Three pixels above the lower edge is inside the arrow button, so the press asks for one line
    // down.
    const QPoint downArrow(widget->width() / 2, widget->height() - 3);
    Changes.clear();
    QTest::mousePress(widget, Qt::LeftButton, {}, downArrow);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, downArrow);
    EXPECT_EQ(Frame.VertScrollBar().Position(), 8);
    EXPECT_EQ(Changes.count(), 3);  // the setter, the line message, the end of the scroll
}

// Counts the paints of the widgets it watches.
struct PaintCounter : QObject {
    // Indexing a widget that was never painted adds it with 0, which lets the test read the counts
    // without a lookup.
    std::map<QObject*, int> Paints;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++Paints[watched];
        // Returning false lets the event go on to the widget, so counting does not suppress the
        // paint.
        return false;
    }
};

// A new position repaints its own bar; the other bar and the client area stay as they are, so
// a view scrolling its contents pays for no paint it did not ask for.
TEST_F(ScrollFrameTest, MovingABarRepaintsThatBarAlone)
{
    Frame.resize(300, 200);
    Frame.HorzScrollBar().SetRange(1000);
    Frame.VertScrollBar().SetRange(1000);
    Frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    // Paints still pending from showing the window must be done before the counting starts.
    QApplication::processEvents();
    for (const Qt::Orientation kind : {Qt::Horizontal, Qt::Vertical}) {
        SCOPED_TRACE(kind == Qt::Horizontal ? "horizontal" : "vertical");
        const Qt::Orientation other = kind == Qt::Horizontal ? Qt::Vertical : Qt::Horizontal;
        // A new counter for each round starts from zero; Qt drops an event filter when the filter
        // object is destroyed.
        PaintCounter counter;
        QWidget* const watched[] = {Frame.BarWidget(kind), Frame.BarWidget(other), Frame.viewport()};
        for (QWidget* widget : watched)
            widget->installEventFilter(&counter);
        Frame.Bar(kind).SetPosition(Frame.Bar(kind).Position() + 16);
        QApplication::processEvents();
        EXPECT_GE(counter.Paints[Frame.BarWidget(kind)], 1);
        EXPECT_EQ(counter.Paints[Frame.BarWidget(other)], 0);
        EXPECT_EQ(counter.Paints[Frame.viewport()], 0);
    }
}

// A style whose scroll bars are far from 16 pixels.
class ThickBarStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        // Only the bar thickness differs; other metrics come from the base style.
        if (metric == PM_ScrollBarExtent)
            return 30;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

TEST_F(ScrollFrameTest, FixedBarsKeepSixteenPixels)
{
    ThickBarStyle style;
    // Qt does not pass a style set on a widget to its children, so the bars need it set on them
    // directly.
    for (QWidget* w : {static_cast<QWidget*>(&Frame),
                       static_cast<QWidget*>(Frame.BarWidget(Qt::Horizontal)),
                       static_cast<QWidget*>(Frame.BarWidget(Qt::Vertical))})
        w->setStyle(&style);
    Frame.resize(200, 150);
    Frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Frame));
    EXPECT_EQ(Frame.BarWidget(Qt::Vertical)->width(), 30);

    Frame.SetBarSizeFixed(true);
    QApplication::processEvents();
    EXPECT_EQ(Frame.BarWidget(Qt::Vertical)->width(), 16);
    EXPECT_EQ(Frame.BarWidget(Qt::Horizontal)->height(), 16);
    EXPECT_EQ(Frame.ClientWidth(), 200 - 4 - 16);
    // The style is a local object and setStyle takes no ownership, while the frame lives on until
    // the fixture is destroyed. The widgets must let go of the style before it goes out of scope.
    for (QWidget* w : {static_cast<QWidget*>(&Frame),
                       static_cast<QWidget*>(Frame.BarWidget(Qt::Horizontal)),
                       static_cast<QWidget*>(Frame.BarWidget(Qt::Vertical))})
        w->setStyle(nullptr);
}

}  // namespace
