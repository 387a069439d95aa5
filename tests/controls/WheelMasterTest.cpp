/*
 * Checks automatic scrolling by mouse offset, first the pure calculation of step and cursor, then
 * the object that runs it on a TScrollFrame. Start takes the mouse position as origin, shows a
 * small marker there that grabs the mouse, and starts a timer. Each tick turns the offset from the
 * origin into a step for the bars and a matching cursor. A press, a wheel turn, a release far from
 * the origin, a held modifier or Stop ends it, and OnScrolled fires once at that point.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "controls/ScreenCursors.h"
#include "controls/ScrollFrame.h"
#include "controls/WheelMaster.h"

namespace {

// A timer interval no test outlasts: the ticks then come only from the test, however loaded the
// machine is.
constexpr int kByHand = 60 * 60 * 1000;

TEST(WheelStepTest, StepAndCursorFollowTheOffset)
{
    struct Case {
        int DX, DY;
        bool Horizontal, Vertical;
        TWheelStep Expected;
    };
    // The speed is 1.2 to the power of the distance less 8 pixels. For (14, 14) the distance is
    // 19.8, so 1.2^11.8 is 8.6, of which each axis gets 0.707, rounded to 6. When only one axis
    // can scroll, the other offset is ignored: (30, 5) counts as 5 and does not move.
    const Case cases[] = {
        {0, 0, true, true, {0, 0, crWheelNSWE}},
        {6, -5, true, true, {0, 0, crWheelNSWE}},     // within 8 pixels
        {0, 20, true, true, {0, 9, crWheelS}},        // round(1.2^12) = 9
        {0, -20, true, true, {0, -9, crWheelN}},
        {20, 0, true, true, {9, 0, crWheelE}},
        {-20, 0, true, true, {-9, 0, crWheelW}},
        {14, 14, true, true, {6, 6, crWheelSE}},  // round(0.707 * 1.2^11.8)
        {-14, 14, true, true, {-6, 6, crWheelSW}},
        {14, -14, true, true, {6, -6, crWheelNE}},
        {-14, -14, true, true, {-6, -6, crWheelNW}},
        {3, 20, false, true, {0, 9, crWheelS}},
        {30, 5, false, true, {0, 0, crWheelNS}},      // vertical only: |dy| <= 8
        {-20, 2, true, false, {-9, 0, crWheelW}},
        {2, -30, true, false, {0, 0, crWheelWE}},
    };
    for (const Case& c : cases) {
        const TWheelStep step = WheelStep(c.DX, c.DY, c.Horizontal, c.Vertical, 1000, 1000);
        EXPECT_EQ(step.X, c.Expected.X) << c.DX << "," << c.DY;
        EXPECT_EQ(step.Y, c.Expected.Y) << c.DX << "," << c.DY;
        EXPECT_EQ(step.Cursor, c.Expected.Cursor) << c.DX << "," << c.DY;
    }
}

TEST(WheelStepTest, FarOffsetsStopAtTheScrollableRange)
{
    // 1.2^92 is about 19 million and is cut to the 300 that can be scrolled.
    EXPECT_EQ(WheelStep(0, 100, true, true, 500, 300), (TWheelStep{0, 300, crWheelS}));
    // 1.2^5992 is beyond the largest double, so the limit must apply before the value becomes an
    // integer.
    EXPECT_EQ(WheelStep(-6000, 0, true, true, 500, 300), (TWheelStep{-500, 0, crWheelW}));
    EXPECT_EQ(WheelStep(0, 9000, false, true, 0, 70000), (TWheelStep{0, 70000, crWheelS}));
    // With nothing left to scroll the step is 0, but the cursor still shows the direction.
    EXPECT_EQ(WheelStep(9000, 9000, true, true, 0, 0), (TWheelStep{0, 0, crWheelSE}));
}

// The frame belongs to the window. The master is declared after the window and is thus destroyed
// first, while the frame still exists.
struct WheelMasterTest : ::testing::Test {
    QWidget Window;
    TScrollFrame* Frame = new TScrollFrame(&Window);
    TWheelMaster Master;
    QSignalSpy Scrolled{&Master, &TWheelMaster::OnScrolled};
    QPoint Origin;

    void SetUp() override
    {
        Frame->setGeometry(10, 10, 200, 150);
        Window.resize(300, 200);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        // Origin is in screen coordinates, like QCursor::pos(). The mouse is put there before any
        // Start, so the tests can give later positions as offsets from it.
        Origin = Frame->mapToGlobal(QPoint(100, 70));
        QCursor::setPos(Origin);
        // A key event of an earlier test (Ctrl+V) leaves its modifiers as the keyboard's state,
        // which would end the scroll at its first tick.
        QTest::keyRelease(&Window, Qt::Key_Control);
        ASSERT_EQ(QGuiApplication::queryKeyboardModifiers(), Qt::NoModifier);
    }

    void Scrollable(int32_t horizontal, int32_t vertical)
    {
        Frame->HorzScrollBar().SetRange(horizontal);
        Frame->HorzScrollBar().SetPageSize(100);
        Frame->VertScrollBar().SetRange(vertical);
        Frame->VertScrollBar().SetPageSize(100);
        // The position comes last because it is limited by range and page: with a range of 1000 it
        // stays 50, with 80 it becomes 0.
        Frame->VertScrollBar().SetPosition(50);
    }
};

TEST_F(WheelMasterTest, InstallsTheElevenCursors)
{
    for (int number = 41; number <= 51; ++number) {
        EXPECT_TRUE(HasScreenCursorEntry(number)) << number;
        // A pixmap shows that the entry is a drawn cursor and not one of the standard shapes.
        EXPECT_FALSE(ScreenCursorEntry(number).pixmap().isNull()) << number;
    }
}

TEST_F(WheelMasterTest, AFrameThatFitsDoesNotStart)
{
    // Both ranges are smaller than the page of 100, so neither bar can move. Start must then leave
    // no trace: no mouse grab, no visible marker and no OnScrolled.
    Scrollable(50, 80);
    Master.Start(Frame);
    EXPECT_FALSE(Master.IsActive());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_TRUE(!Master.Marker() || !Master.Marker()->isVisible());
    EXPECT_EQ(Scrolled.count(), 0);
}

TEST_F(WheelMasterTest, ScrollsByTheOffsetEveryTick)
{
    Scrollable(0, 1000);
    SetScreenCursor(crDefault);
    QSignalSpy changes(Frame, &TScrollFrame::OnChange);
    Master.Start(Frame);
    ASSERT_TRUE(Master.IsActive());
    EXPECT_EQ(Master.Timer()->interval(), 100);
    // The usual 100 ms is checked first; the long interval then leaves the ticks to the direct
    // TimerTimer calls, and the positions become exact.
    Master.Timer()->setInterval(kByHand);
    EXPECT_EQ(Frame->VertScrollBar().Position(), 50);  // the probe put it back
    TWheelMasterWindow* marker = Master.Marker();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->isVisible());
    // The marker is a child of the window, not of the scrolled frame, so its place is expressed in
    // window coordinates, with the origin in the centre of its 7 by 7 pixels.
    EXPECT_EQ(marker->parentWidget(), &Window);
    EXPECT_EQ(marker->geometry(), QRect(Window.mapFromGlobal(Origin) - QPoint(3, 3), QSize(7, 7)));
    EXPECT_EQ(QWidget::mouseGrabber(), marker);
    // The horizontal range is 0, so the resting cursor offers only up and down.
    EXPECT_EQ(ScreenCursor(), crWheelNS);

    QCursor::setPos(Origin + QPoint(0, 20));
    Master.TimerTimer();
    EXPECT_EQ(Frame->VertScrollBar().Position(), 59);
    EXPECT_EQ(ScreenCursor(), crWheelS);
    // The offset is measured from the origin, not from the last tick, so a mouse at rest keeps
    // scrolling: 20 pixels give 9 each time, from 50 to 59 to 68.
    Master.TimerTimer();
    EXPECT_EQ(Frame->VertScrollBar().Position(), 68);
    // At 400 pixels the step is limited by the range, and the bar stops at its start.
    QCursor::setPos(Origin + QPoint(0, -400));
    Master.TimerTimer();
    EXPECT_EQ(Frame->VertScrollBar().Position(), 0);
    EXPECT_EQ(ScreenCursor(), crWheelN);
    EXPECT_EQ(Scrolled.count(), 0);  // only when the scroll ends

    // Stopping has to undo all that Start set up: the timer, the marker, the mouse grab and the
    // cursor.
    Master.Stop();
    EXPECT_FALSE(Master.IsActive());
    EXPECT_FALSE(marker->isVisible());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    EXPECT_EQ(ScreenCursor(), crDefault);
    EXPECT_EQ(Scrolled.count(), 1);
}

TEST_F(WheelMasterTest, ClickKeepsItRunningDraggedPressEndsItOnRelease)
{
    Scrollable(1000, 1000);
    Master.Start(Frame);
    TWheelMasterWindow* marker = Master.Marker();
    // Offset (5, 5) is 7.1 pixels from the origin, within the 8 that do not scroll, so the release
    // counts as a plain click and scrolling goes on. Offset (20, 5) is a drag, whose release ends
    // it.
    QTest::mouseRelease(marker, Qt::MiddleButton, {}, marker->mapFromGlobal(Origin + QPoint(5, 5)));
    EXPECT_TRUE(Master.IsActive());
    QTest::mouseRelease(marker, Qt::MiddleButton, {}, marker->mapFromGlobal(Origin + QPoint(20, 5)));
    EXPECT_FALSE(Master.IsActive());
    EXPECT_EQ(Scrolled.count(), 1);

    // The marker holds the mouse: the next press anywhere reaches it, as does a wheel turn.
    Master.Start(Frame);
    EXPECT_EQ(QWidget::mouseGrabber(), marker);
    // The point lies outside the 7 by 7 marker; with the mouse grabbed, such presses still arrive
    // there.
    QTest::mousePress(marker, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_FALSE(Master.IsActive());
    EXPECT_EQ(Scrolled.count(), 2);
    QTest::mouseRelease(marker, Qt::LeftButton, {}, QPoint(40, 40));

    Master.Start(Frame);
    QWheelEvent wheel(QPointF(1, 1), marker->mapToGlobal(QPointF(1, 1)), {}, {0, 120},
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(marker, &wheel);
    EXPECT_FALSE(Master.IsActive());
    EXPECT_EQ(Scrolled.count(), 3);
}

TEST_F(WheelMasterTest, HoldingAModifierStopsAtTheNextStep)
{
    Scrollable(1000, 1000);
    SetScreenCursor(crDefault);
    Master.Start(Frame);
    Master.Timer()->setInterval(kByHand);
    QTest::keyPress(&Window, Qt::Key_Shift, Qt::ShiftModifier);
    ASSERT_TRUE(QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier);
    EXPECT_TRUE(Master.IsActive());
    // The key press itself ends nothing; the tick looks at the keyboard state and stops before
    // scrolling further.
    Master.TimerTimer();
    EXPECT_FALSE(Master.IsActive());
    EXPECT_EQ(ScreenCursor(), crDefault);
    EXPECT_EQ(Scrolled.count(), 1);
    // Releasing the key clears the modifier, which would otherwise stop the scroll in later tests
    // too.
    QTest::keyRelease(&Window, Qt::Key_Shift);
}

}  // namespace
