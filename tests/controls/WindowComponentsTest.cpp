/*
 * Checks the divider's two painted lines, the splitter's size and percentage arithmetic, then the
 * splitter at work inside real box layouts. The arithmetic tests pass plain numbers to two free
 * functions; the window tests expect results of the same kind back as widget heights and widths.
 * The bottom splitter's window leaves 296 pixels for its two panes, the figure used in the
 * arithmetic cases, so both groups can be compared directly.
 */
#include <gtest/gtest.h>

#include <QBoxLayout>
#include <QSignalSpy>
#include <QTest>

#include "controls/SmartSplitter.h"
#include "controls/SpeedDivider.h"
#include "platform/Numbers.h"

TEST(SpeedDivider, DrawsAShadowAndAHighlightLineInTheMiddle)
{
    TSpeedDivider divider;
    EXPECT_EQ(divider.size(), QSize(8, 50));
    const QImage shot = divider.grab().toImage();
    // Rows 0, 25 and 49 are the top, middle and last of the 50, so the lines must run the full
    // height; columns 3 and 4 are the middle pair of the 8.
    for (int y : {0, 25, 49}) {
        EXPECT_EQ(shot.pixel(3, y), divider.palette().color(QPalette::Dark).rgb());
        EXPECT_EQ(shot.pixel(4, y), divider.palette().color(QPalette::Light).rgb());
    }
}

TEST(SmartSplitter, PaneSizeIsTheRoundedShareWithinItsBounds)
{
    struct Case {
        int32_t Available;
        double Percentage;
        int32_t MinSize, Size;
    };
    const Case cases[] = {
        {296, 50, 52, 148},
        {201, 50, 30, 100},   // 100.5 rounds to even
        {203, 50, 30, 102},   // 101.5 rounds to even
        {300, 90, 52, 248},   // at most the available size less MinSize
        {300, 5, 52, 52},     // at least MinSize
        {80, 50, 52, 52},     // no room for both bounds: MinSize wins
        {0, 50, 30, 30},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitterPaneSize(c.Available, c.Percentage, c.MinSize), c.Size)
            << c.Available << " " << c.Percentage << " " << c.MinSize;
}

TEST(SmartSplitter, MovedPercentageStaysInsideTheRoomAndNeedsRoom)
{
    // The move is added to the starting size: 148 + 20 = 168 of 296. A move of 500 stops at 296 -
    // 52 = 244 and one of -500 at 52, so each pane keeps MinSize.
    EXPECT_DOUBLE_EQ(SplitterMovedPercentage(148, 20, 296, 52, 50), 168.0 / 296 * 100);
    EXPECT_DOUBLE_EQ(SplitterMovedPercentage(148, 500, 296, 52, 50), 244.0 / 296 * 100);
    EXPECT_DOUBLE_EQ(SplitterMovedPercentage(148, -500, 296, 52, 50), 52.0 / 296 * 100);
    // No room beyond MinSize (a zero size among them): the percentage is kept.
    EXPECT_DOUBLE_EQ(SplitterMovedPercentage(30, 5, 30, 30, 42), 42);
    EXPECT_DOUBLE_EQ(SplitterMovedPercentage(0, 5, 0, 30, 42), 42);
    EXPECT_DOUBLE_EQ(SplitterMovedPercentage(0, 5, 0, 0, 42), 42);
}

namespace {

// A window of a client pane above a splitter aligned to the bottom and the pane below it.
class BottomSplitter : public ::testing::Test {
protected:
    BottomSplitter()
    {
        Window.resize(400, 300);
        auto* layout = new QVBoxLayout(&Window);
        // Margins or spacing would take pixels from the 300, and the expected heights count just
        // the two panes and the splitter.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        Client = new QWidget;
        Splitter = new TSmartSplitter;
        Below = new QWidget;
        Below->setFixedHeight(100);
        layout->addWidget(Client, 1);
        layout->addWidget(Splitter);
        layout->addWidget(Below);
        Splitter->SetAlign(alBottom);
        Splitter->SetMinSize(52);
        // Shown last, with alignment and minimum size already set, because showing applies the
        // percentage and replaces the 100 pixels of the lower pane.
        Window.show();
    }

    QWidget Window;
    QWidget* Client;
    TSmartSplitter* Splitter;
    QWidget* Below;
};

}  // namespace

TEST_F(BottomSplitter, ShowingTheWindowAppliesThePercentage)
{
    EXPECT_EQ(Splitter->Neighbour(), Below);
    EXPECT_EQ(Splitter->AvailableSize(), 296);
    EXPECT_EQ(Below->height(), 148);
    EXPECT_EQ(Client->height(), 148);
}

TEST_F(BottomSplitter, DraggingUpEnlargesThePaneBelowAndResizingKeepsItsShare)
{
    QSignalSpy moved(Splitter, &TSmartSplitter::OnMoved);
    // From y 2 to y -18 is 20 pixels up, which enlarges a pane below the splitter: 148 becomes
    // 168.
    QTest::mousePress(Splitter, Qt::LeftButton, {}, QPoint(10, 2));
    QTest::mouseMove(Splitter, QPoint(10, -18));
    QTest::mouseRelease(Splitter, Qt::LeftButton, {}, QPoint(10, -18));
    EXPECT_EQ(moved.count(), 1);
    EXPECT_EQ(Below->height(), 168);
    EXPECT_GT(Splitter->Percentage(), 50);

    Window.resize(400, 504);
    // The room is now 500, and 168 / 296 of it is 283.78, rounded to 284.
    EXPECT_EQ(Below->height(), Round(500 * (168.0 / 296)));
    EXPECT_EQ(Below->y() + Below->height(), 504);
}

TEST_F(BottomSplitter, MinSizeBoundsThePaneBothWays)
{
    Splitter->MoveBy(0, -1000);
    EXPECT_EQ(Below->height(), 296 - 52);
    Splitter->MoveBy(0, 1000);
    EXPECT_EQ(Below->height(), 52);
    // A height of 60 cannot hold two panes of 52, so the pane below keeps its minimum.
    Window.resize(400, 60);
    EXPECT_GE(Below->height(), 52);
}

TEST_F(BottomSplitter, WithoutAutoResizeThePaneKeepsItsSize)
{
    Splitter->SetAutoResize(false);
    Splitter->MoveBy(0, -20);
    Window.resize(400, 504);
    EXPECT_EQ(Below->height(), 168);
    // The pane stays at 168 while the room grows to 500, so the percentage follows the size and
    // becomes 33.6.
    EXPECT_DOUBLE_EQ(Splitter->Percentage(), 168.0 / 500 * 100);
}

TEST(SmartSplitter, LeftSplitterSizesThePaneOnItsLeft)
{
    QWidget window;
    window.resize(500, 200);
    auto* layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* left = new QWidget;
    left->setFixedWidth(214);
    // No SetAlign call: as constructed, the splitter sizes the pane on its left.
    auto* splitter = new TSmartSplitter;
    splitter->setFixedWidth(2);
    splitter->SetMinSize(38);
    splitter->SetPercentage(20);
    layout->addWidget(left);
    layout->addWidget(splitter);
    layout->addWidget(new QWidget, 1);
    window.show();
    EXPECT_EQ(splitter->Neighbour(), left);
    // 500 less the splitter's 2 leaves 498; a fifth is 99.6, rounded to 100 in place of the
    // starting 214.
    EXPECT_EQ(left->width(), Round(498 * 0.2));
    splitter->MoveBy(10, 0);
    EXPECT_EQ(left->width(), Round(498 * 0.2) + 10);
}

TEST(SmartSplitter, WithoutANeighbourNothingHappens)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* splitter = new TSmartSplitter;
    // Aligned to the top with no widget above it, the splitter has no pane to size, so a move must
    // leave the percentage at 50.
    splitter->SetAlign(alTop);
    layout->addWidget(splitter);
    window.show();
    EXPECT_EQ(splitter->Neighbour(), nullptr);
    EXPECT_EQ(splitter->AvailableSize(), 0);
    splitter->MoveBy(0, 10);
    EXPECT_DOUBLE_EQ(splitter->Percentage(), 50);
}
