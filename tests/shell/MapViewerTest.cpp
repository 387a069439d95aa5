// The map viewer: where the map lies in its frame, the scroll position kept in the map-tree
// entry, the strips drawn after a scroll and the panorama underlay.
#include <set>
#include <utility>

#include <QApplication>
#include <QCursor>

#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/GR_ChipSet.h"
#include "controls/OpaquePaint.h"
#include "controls/ScrollFrame.h"
#include "shell/MapViewer.h"
#include "tests/shell/MapFixture.h"
#include "tests/support/MessageBoxScript.h"

namespace {

// Records every cell drawn.
class TSpyViewer : public TFormMapViewer {
public:
    void DrawCell(int32_t x, int32_t y) override
    {
        Drawn.insert({x, y});
        TFormMapViewer::DrawCell(x, y);
    }
    using TFormMapViewer::AutoScrollTimerTimer;
    std::set<std::pair<int32_t, int32_t>> Drawn;
};

class MapViewerTest : public MapFixture {
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        Viewer.MapTree = &Tree;
        Viewer.Map = &Map;
        Viewer.show();
        SetFrameClientSize(600, 400);
    }

    // Sizes the viewer so that its frame's drawing area is Width x Height.
    void SetFrameClientSize(int width, int height)
    {
        Viewer.resize(width, height);
        Viewer.resize(2 * width - Viewer.MapFrame->ClientWidth(), 2 * height - Viewer.MapFrame->ClientHeight());
        ASSERT_EQ(Viewer.MapFrame->ClientWidth(), width);
        ASSERT_EQ(Viewer.MapFrame->ClientHeight(), height);
    }

    void SetMapSize(int32_t width, int32_t height)
    {
        Map.SetWidth(width);
        Map.SetHeight(height);
    }

    TSpyViewer Viewer;
};

TEST_F(MapViewerTest, ASmallMapIsCentredInTheFrame)
{
    Viewer.CellSize = 16;
    Viewer.LoadMap();
    EXPECT_EQ(Viewer.PaintBox->geometry(), QRect(140, 80, 320, 240));
    EXPECT_EQ(Viewer.DummyPaintBox->geometry(), QRect(140, 80, 320, 240));
    EXPECT_EQ(Viewer.MapFrame->HorzScrollBar().Range(), 320);
    EXPECT_EQ(Viewer.MapFrame->VertScrollBar().Range(), 240);
    EXPECT_EQ(Viewer.ScrollX, 0);
    EXPECT_EQ(Viewer.ScrollY, 0);
    EXPECT_GE(Viewer.Board->GetWidth(), 320);
    EXPECT_GE(Viewer.Board->GetHeight(), 240);
}

TEST_F(MapViewerTest, ALargeMapFillsTheFrameAndOpensAtItsEntrysPosition)
{
    SetMapSize(100, 80);
    Entry().ScrollX = 640;
    Entry().ScrollY = 320;
    Viewer.LoadMap();
    EXPECT_EQ(Viewer.PaintBox->geometry(), QRect(0, 0, 600, 400));
    EXPECT_EQ(Viewer.ScrollX, 640);
    EXPECT_EQ(Viewer.ScrollY, 320);
    EXPECT_EQ(Viewer.MapFrame->HorzScrollBar().Position(), 640);

    // At another cell size the view keeps its centre point: 16 x (300 + 640) div 32 - 300.
    Viewer.CellSize = 16;
    Viewer.LoadMap();
    EXPECT_EQ(Viewer.ScrollX, 170);
    EXPECT_EQ(Viewer.ScrollY, 60);
}

TEST_F(MapViewerTest, SetCellSizeKeepsTheCentreAndClampsToTheMap)
{
    SetFrameClientSize(400, 300);
    SetMapSize(60, 40);
    Entry().ScrollX = 640;
    Viewer.LoadMap();
    int changes = 0;
    Viewer.OnCellSizeChange = [&](QObject*) { ++changes; };
    Viewer.SetCellSize(16);
    EXPECT_EQ(Viewer.CellSize, 16);
    EXPECT_EQ(Viewer.ScrollX, 220);  // 16 x (200 + 640) div 32 - 200, within 960 - 400
    EXPECT_EQ(Viewer.ScrollY, 0);    // 16 x 150 div 32 - 150 is clamped
    EXPECT_EQ(changes, 1);
    Viewer.SetCellSize(16);
    EXPECT_EQ(changes, 1);
    Viewer.SetCellSize(4);  // the whole map fits: 240 x 160, centred
    EXPECT_EQ(Viewer.ScrollX, 0);
    EXPECT_EQ(Viewer.PaintBox->geometry(), QRect(80, 70, 240, 160));
}

TEST_F(MapViewerTest, ScrollingKeepsTheEntrysPositionAtTheScaleOf32)
{
    SetMapSize(100, 80);
    Viewer.LoadMap();
    Viewer.MapFrame->HorzScrollBar().SetPosition(96);
    EXPECT_EQ(Viewer.ScrollX, 96);
    EXPECT_EQ(Entry().ScrollX, 96);
    Viewer.SetCellSize(16);
    const int32_t before = Entry().ScrollX;
    Viewer.MapFrame->HorzScrollBar().SetPosition(Viewer.ScrollX + 40);
    EXPECT_EQ(Entry().ScrollX, before + 80);
}

TEST_F(MapViewerTest, KeepScrollReloadsAtTheBarsPositionsClampedToTheMap)
{
    SetMapSize(100, 80);
    Viewer.LoadMap();
    Viewer.MapFrame->HorzScrollBar().SetPosition(1000);
    Viewer.MapFrame->VertScrollBar().SetPosition(500);
    Viewer.KeepScroll = true;
    SetMapSize(40, 80);
    Viewer.LoadMap();
    EXPECT_EQ(Viewer.ScrollX, 40 * 32 - 600);
    EXPECT_EQ(Viewer.ScrollY, 500);
}

TEST_F(MapViewerTest, CellAndGridPointAtAPixel)
{
    SetMapSize(100, 80);
    Viewer.LoadMap();
    Viewer.MapFrame->HorzScrollBar().SetPosition(40);
    EXPECT_EQ(Viewer.CellAtPoint(0, 0), (TPoint{1, 0}));
    EXPECT_EQ(Viewer.CellAtPoint(23, 31), (TPoint{1, 0}));
    EXPECT_EQ(Viewer.CellAtPoint(24, 32), (TPoint{2, 1}));
    // Up to one cell left of or above the map the cell rounds down, to -1.
    Viewer.MapFrame->HorzScrollBar().SetPosition(0);
    EXPECT_EQ(Viewer.CellAtPoint(-1, -32), (TPoint{-1, -1}));
    EXPECT_EQ(Viewer.CellAtPoint(-32, 32), (TPoint{-1, 1}));
    EXPECT_EQ(Viewer.GridPointAtPoint(15, 16), (TPoint{0, 1}));
    EXPECT_EQ(Viewer.GridPointAtPoint(47, 48), (TPoint{1, 2}));
}

TEST_F(MapViewerTest, AOneCellScrollDrawsOnlyTheNewColumn)
{
    SetFrameClientSize(608, 400);  // 38 columns of 16 pixels
    SetMapSize(100, 80);
    Viewer.CellSize = 16;
    Viewer.LoadMap();
    Viewer.Drawn.clear();
    Viewer.MapFrame->HorzScrollBar().SetPosition(16);
    Viewer.ScrollView();
    std::set<std::pair<int32_t, int32_t>> column;
    for (int32_t y = 0; y < 25; ++y)
        column.insert({38, y});
    EXPECT_EQ(Viewer.Drawn, column);
    // The moved picture is the one a full redraw gives.
    TCorviaBoard scrolled;
    scrolled.SetSize(608, 400);
    scrolled.DrawBoard(0, 0, *Viewer.Board, {0, 0, 608, 400});
    Viewer.RedrawAll();
    for (int32_t y = 0; y < 400; y += 7)
        for (int32_t x = 0; x < 608; x += 5)
            ASSERT_EQ(scrolled.GetScanLine(y)[x], Viewer.Board->GetScanLine(y)[x]) << x << "," << y;
}

TEST_F(MapViewerTest, InvalidateCellsReachesAcrossAWrappingEdge)
{
    SetMapSize(20, 15);
    Map.SetRepeatType(2);
    Viewer.LoadMap();
    Viewer.PaintBox->show();
    QApplication::processEvents();
    EXPECT_FALSE(Viewer.PaintPending());
    Viewer.InvalidateCells({-1, 0, 1, 1});
    EXPECT_TRUE(Viewer.PaintPending());
}

// The panorama shows under the lower layer only when it is exactly the map's size at 16
// pixels a cell and does not scroll.
TEST_F(MapViewerTest, ThePanoramaShowsOnlyWhenItFitsTheMap)
{
    struct TCase {
        int32_t Width, Height;
        uint8_t On, HScroll, VScroll;
        bool Shows;
    } cases[] = {
        {20, 15, 1, 0, 0, true},  {21, 15, 1, 0, 0, false}, {20, 16, 1, 0, 0, false},
        {20, 15, 1, 1, 0, false}, {20, 15, 1, 0, 1, false}, {20, 15, 0, 0, 0, false},
    };
    for (const TCase& c : cases) {
        SetMapSize(c.Width, c.Height);
        Map.PanoramaOn = c.On;
        Map.PanoramaName = "Ciel";
        Map.PanoramaHScroll = c.HScroll;
        Map.PanoramaVScroll = c.VScroll;
        // A lower tile that is transparent everywhere: the upper tile 10000 is.
        FillLayer(*Map.LowerLayer, 10000);
        FillLayer(*Map.UpperLayer, 10000);
        Viewer.LoadMap();
        ASSERT_EQ(Viewer.PanoramaSheet.Width(), 320);
        ASSERT_EQ(Viewer.PanoramaSheet.Height(), 240);
        TCorviaBoard expected;
        expected.SetSize(32, 32);
        expected.StretchDrawSheet({0, 0, 32, 32}, Viewer.PanoramaSheet, {0, 0, 16, 16});
        bool same = true;
        for (int32_t y = 0; y < 32; ++y)
            for (int32_t x = 0; x < 32; ++x)
                same = same && expected.GetScanLine(y)[x] == Viewer.Board->GetScanLine(y)[x];
        EXPECT_EQ(same, c.Shows) << c.Width << "x" << c.Height << " on " << int(c.On) << " scroll "
                                 << int(c.HScroll) << "," << int(c.VScroll);
    }
}

// Drags near the edge scroll the view by twice the step, up to 40 pixels a tick.
TEST_F(MapViewerTest, TheAutoScrollFollowsTheCursorBeyondTheEdge)
{
    SetMapSize(100, 80);
    Viewer.LoadMap();
    Viewer.MapFrame->HorzScrollBar().SetPosition(200);
    Viewer.MapFrame->VertScrollBar().SetPosition(200);
    QCursor::setPos(Viewer.PaintBox->mapToGlobal(QPoint(-10, 100)));
    Viewer.AutoScrollTimerTimer();
    EXPECT_EQ(Viewer.ScrollX, 200 - 2 * 13);
    EXPECT_EQ(Viewer.ScrollY, 200);
    QCursor::setPos(Viewer.PaintBox->mapToGlobal(QPoint(300, 400 + 100)));
    Viewer.AutoScrollTimerTimer();
    EXPECT_EQ(Viewer.ScrollX, 174);
    EXPECT_EQ(Viewer.ScrollY, 240);
}

TEST_F(MapViewerTest, EventsTheGridCannotHoldAreNamedOnceWhenTheMapIsShown)
{
    for (const int32_t id : {70000, -2, 4})
        Map.Events.GetOrCreate(id);
    TMessageBoxScript boxes;
    Viewer.LoadMap();
    Viewer.repaint();
    ASSERT_EQ(boxes.Texts().size(), 1u);
    for (const char* id : {"70000", "-2"})
        EXPECT_NE(boxes.Texts()[0].find(id), std::string::npos) << boxes.Texts()[0];
    EXPECT_EQ(boxes.Shown[0].Flags, MB_OK | MB_ICONWARNING);
}

}  // namespace
