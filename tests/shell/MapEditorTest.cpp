// The map editor drawing real maps with the default package's tile set: strokes and their
// undo step, the pick, the shape tools, the fill, the selection and the tile clipboard.
#include <set>
#include <utility>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "TOV_RT/MapEditUtils.h"
#include "controls/OpaquePaint.h"
#include "controls/ScrollFrame.h"
#include "platform/Clipboard.h"
#include "platform/EditorLimits.h"
#include "shell/MapEditor.h"
#include "tests/shell/MapFixture.h"
#include "tests/support/TestSupport.h"

namespace {

using TCells = std::set<std::pair<int32_t, int32_t>>;

// Counts the events of one type that reach a widget while it lives.
class TEventCounter : public QObject {
public:
    // Installs itself as an event filter on target and adds to the caller's count by reference.
    // Both must outlive the counter: the destructor dereferences target to remove the filter, and
    // an event arriving late would write through FCount.
    TEventCounter(QObject* target, QEvent::Type type, int& count) : FTarget(target), FType(type), FCount(count)
    {
        target->installEventFilter(this);
    }
    ~TEventCounter() override { FTarget->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == FTarget && event->type() == FType)
            ++FCount;
        // Returning false passes the event on, so the widget still paints or reacts as usual while
        // it is being counted.
        return false;
    }

private:
    QObject* FTarget;
    QEvent::Type FType;
    int& FCount;
};

// Drives a shown editor with synthetic mouse events on its PaintBox and then reads the map's
// layers back. Tests start from a 30 x 20 map with the lower layer filled with 5000 and
// single-tile brushes of 5001 and 10001, values that differ from the background, so drawn cells
// can be told from untouched ones.
class MapEditorTest : public MapFixture {
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        Map.SetWidth(30);
        Map.SetHeight(20);
        FillLayer(*Map.LowerLayer, 5000);
        Editor.MapTree = &Tree;
        Editor.Map = &Map;
        // The whole map of 30 x 20 cells shows.
        Editor.resize(1000, 700);
        Editor.show();
        // Paints happen once the window is exposed; until then every stroke move waits for one.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Editor));
        // LoadMap runs after the map has its size and the editor its Map pointer. Tests that
        // resize the map later call it again before they draw.
        Editor.LoadMap();
        Editor.SetMode(TMapEditMode::LowerLayer);
        Editor.SetTool(TMapTool::Pen);
        SetBrush(0, {5001});
        SetBrush(1, {10001});
    }

    // Fills the brush row by row: with width 2, the third value (i = 2) lands at column 0, row 1.
    // The number of values must be a multiple of width, because the height is an integer division
    // and a leftover value would fall below the last row. BrushChanged comes last, once the brush
    // is complete.
    void SetBrush(uint8_t mode, std::initializer_list<int32_t> values, int32_t width = 1)
    {
        TZynCurrentChip& brush = Editor.Brushes[mode];
        brush.Width = width;
        brush.Height = static_cast<int32_t>(values.size()) / width;
        int32_t i = 0;
        for (int32_t value : values) {
            brush.SetChip(i % width, i / width, value);
            ++i;
        }
        Editor.BrushChanged();
    }

    // Gives the middle of a cell in PaintBox coordinates, so rounding at a cell's border cannot
    // pick its neighbour. With cells of 32 pixels and no scrolling, cell (3, 2) gives (112, 80).
    QPoint Pixel(TPoint cell) const
    {
        return {cell.X * Editor.CellSize + Editor.CellSize / 2 - Editor.ScrollX,
                cell.Y * Editor.CellSize + Editor.CellSize / 2 - Editor.ScrollY};
    }
    void Press(TPoint cell, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {})
    {
        QTest::mousePress(Editor.PaintBox, button, keys, Pixel(cell));
    }
    // A captured move, after the paint of the previous one.
    void Move(TPoint cell, Qt::KeyboardModifiers keys = {})
    {
        Editor.RepaintNow();
        // The event is built by hand to carry the buttons that QApplication reports as held, which
        // lets one helper serve both left strokes and right-button picks. The changed button is
        // NoButton, as for any mouse move.
        QMouseEvent move(QEvent::MouseMove, Pixel(cell), Editor.PaintBox->mapToGlobal(Pixel(cell)), Qt::NoButton,
                         QApplication::mouseButtons(), keys);
        QApplication::sendEvent(Editor.PaintBox, &move);
    }
    void Release(TPoint cell, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseRelease(Editor.PaintBox, button, keys, Pixel(cell));
    }
    // Presses on the first cell, moves through the whole list including that first cell, and
    // releases on the last. The list must not be empty; with one cell, the press, the move and the
    // release share it.
    void Stroke(std::initializer_list<TPoint> cells)
    {
        Press(*cells.begin());
        for (TPoint cell : cells)
            Move(cell);
        Release(*(cells.end() - 1));
    }

    // Collects positions in a set, so a comparison with an expected shape ignores drawing order
    // and also fails on any stray cell outside that shape.
    static TCells CellsHolding(const TZynMapLayer& layer, int32_t value)
    {
        TCells cells;
        for (int32_t y = 0; y < layer.Height(); ++y)
            for (int32_t x = 0; x < layer.Width(); ++x)
                if (layer.GetChip(x, y) == value)
                    cells.insert({x, y});
        return cells;
    }
    // Right and Bottom are exclusive, as in the editor's own rectangles: {2, 2, 4, 7} gives
    // columns 2 to 3 and rows 2 to 6, ten cells.
    static TCells RectCells(const TRect& r)
    {
        TCells cells;
        for (int32_t y = r.Top; y < r.Bottom; ++y)
            for (int32_t x = r.Left; x < r.Right; ++x)
                cells.insert({x, y});
        return cells;
    }

    // Holds pointers to Tree and Map from SetUp on. As a member of the derived fixture it is
    // destroyed before the members of MapFixture.
    TFormMapEditor Editor;
};

TEST_F(MapEditorTest, ThePenStampsTheBrushAlongTheLine)
{
    Editor.SetMode(TMapEditMode::UpperLayer);
    Stroke({{0, 0}, {5, 2}});
    // The move jumps five columns at once, so the cells between must be filled in. The row is 2/5
    // of the column, rounded: 0, 0.4, 0.8, 1.2, 1.6 and 2 become 0, 0, 1, 1, 2 and 2.
    EXPECT_EQ(CellsHolding(*Map.UpperLayer, 10001), (TCells{{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}}));
    EXPECT_TRUE(Map.Modified);
    // A stroke is one undo step however many moves it had.
    EXPECT_EQ(Editor.UndoManager.Count, 1);
    EXPECT_FALSE(Editor.Drawing);
}

TEST_F(MapEditorTest, ABrushRepeatsFromWhereTheStrokeBegan)
{
    Editor.SetMode(TMapEditMode::UpperLayer);
    SetBrush(1, {10001, 10002, 10003, 10004}, 2);
    Press({4, 4});
    Move({7, 4});
    Release({7, 4});
    // The 2 x 2 brush laid at every cell from 4 to 7 along row 4 and 5, its pattern fixed at (4, 4).
    for (int32_t x = 4; x <= 8; ++x) {
        // The loop runs to column 8 because the brush laid at 7 is two cells wide. Column 5 shows
        // why the pattern is anchored: a brush restarting at each cell would put 10001 there, but
        // (5 - 4) % 2 = 1 selects the second column, 10002.
        EXPECT_EQ(Map.UpperLayer->GetChip(x, 4), x % 2 == 0 ? 10001 : 10002) << x;
        EXPECT_EQ(Map.UpperLayer->GetChip(x, 5), x % 2 == 0 ? 10003 : 10004) << x;
    }
}

TEST_F(MapEditorTest, AnAutotileBrushIsShapedAsItIsDrawn)
{
    // 4049 is offset 49 in the group of 50 values that begins at 4000. It marks the tile as
    // unshaped; drawing replaces the 49 with a shape that depends on the neighbours.
    SetBrush(0, {4049});
    Stroke({{3, 3}, {6, 3}});
    // A line of one autotile: its ends take edges on three sides, the middle on two.
    const int32_t alone = AutoTileShapeOfMask(0xFF);
    EXPECT_NE(Map.LowerLayer->GetChip(3, 3), 4000 + alone);
    for (int32_t x = 3; x <= 6; ++x)
        EXPECT_EQ(Map.LowerLayer->GetChip(x, 3) / 50, 4000 / 50) << x;
    // Cells 4 and 5 both have the same tile to the left and right and a different one above and
    // below, so their shapes must agree.
    EXPECT_EQ(Map.LowerLayer->GetChip(4, 3), Map.LowerLayer->GetChip(5, 3));
    EXPECT_EQ(Map.LowerLayer->GetChip(2, 3), 5000);
    // With Shift the unshaped value is laid as it is, without its 49.
    Editor.SetMode(TMapEditMode::LowerLayer);
    // The cell stands apart from the first line, so shaping would have to give it edges. A plain
    // 4000 therefore shows that Shift skipped the shaping.
    Press({10, 10}, Qt::LeftButton, Qt::ShiftModifier);
    Release({10, 10}, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(Map.LowerLayer->GetChip(10, 10), 4000);
}

TEST_F(MapEditorTest, WithCtrlAnAutotileAlongTheEdgeShowsEdgesTowardsTheOutside)
{
    FillLayer(*Map.LowerLayer, 4000);
    SetBrush(0, {4049});
    Press({0, 5});
    Release({0, 5});
    // Without Ctrl, cells beyond the map count as the same tile, so a cell at the border of a
    // uniform area keeps shape 0 and shows no edge.
    EXPECT_EQ(Map.LowerLayer->GetChip(0, 5), 4000);
    Press({0, 7}, Qt::LeftButton, Qt::ControlModifier);
    Release({0, 7}, Qt::LeftButton, Qt::ControlModifier);
    // With Ctrl, the three neighbours in column -1 count as different. The five inside the map
    // still match, so the mask holds just the left side and its two corners.
    EXPECT_EQ(Map.LowerLayer->GetChip(0, 7),
              4000 + AutoTileShapeOfMask(kNeighbourLeft | kNeighbourTopLeft | kNeighbourBottomLeft));
}

TEST_F(MapEditorTest, ARightClickPicksOneTileNormalisedUnlessShiftIsDown)
{
    constexpr TMapEditMode kLower = TMapEditMode::LowerLayer, kUpper = TMapEditMode::UpperLayer;
    // Normalising replaces the shape of an autotile with 49: 4123 / 50 * 50 = 4100, and 4100 + 49
    // = 4149. Values such as 5007 and 10005 have no shape and come back unchanged with no key
    // held.
    struct TCase {
        TMapEditMode Mode;
        int32_t Value;
        Qt::KeyboardModifiers Keys;
        int32_t Picked;
    } cases[] = {
        {kLower, 1023, {}, 1049},   {kLower, 4123, {}, 4149}, {kLower, 1023, Qt::ShiftModifier, 1023},
        {kLower, 4123, Qt::ShiftModifier, 4123}, {kLower, 5007, {}, 5007}, {kUpper, 10005, {}, 10005},
    };
    for (const TCase& c : cases) {
        Editor.SetMode(c.Mode);
        (c.Mode == kLower ? *Map.LowerLayer : *Map.UpperLayer).SetChip(8, 6, c.Value);
        int picks = 0;
        // The handler is set anew in each case, with a fresh counter, so one pick must report
        // exactly once.
        Editor.OnBrushPick = [&](QObject*) { ++picks; };
        Press({8, 6}, Qt::RightButton, c.Keys);
        Move({9, 6}, c.Keys);  // within the first 150 ms: ignored
        Release({9, 6}, Qt::RightButton, c.Keys);
        const TZynCurrentChip& brush = Editor.CurrentBrush();
        EXPECT_EQ(brush.Width, 1) << c.Value;
        EXPECT_EQ(brush.GetChip(0, 0), c.Picked) << c.Value;
        EXPECT_EQ(picks, 1);
    }
}

// The drag spans columns 5 to 13, nine cells, and rows 4 to 5. The width is cut to 6 while the two
// rows stay, and the offset (5, 1) is the last cell of that 6 x 2 brush, counted from zero.
TEST_F(MapEditorTest, ADraggedPickTakesAtMostSixCellsAndHoldsTheBrushByItsLastCell)
{
    Map.LowerLayer->SetChip(13, 4, 5010);
    Press({5, 4}, Qt::RightButton);
    // Calling the timer's handler directly ends the initial delay without waiting, so the
    // following move widens the pick instead of being ignored.
    Editor.TriggerTimerTimer();
    Move({13, 5});
    Release({13, 5}, Qt::RightButton);
    const TZynCurrentChip& brush = Editor.Brushes[0];
    EXPECT_EQ(brush.Width, 6);
    EXPECT_EQ(brush.Height, 2);
    EXPECT_EQ(Editor.BrushOffset, (TPoint{5, 1}));
    // A pick changes the brush and not the map, so it must leave no undo step.
    EXPECT_EQ(Editor.UndoManager.Count, 0);
}

TEST_F(MapEditorTest, TheRectangleShapesItsBorderAndRestoresWhatItNoLongerCovers)
{
    Editor.SetTool(TMapTool::Rectangle);
    SetBrush(0, {4049});
    Press({2, 2});
    Move({5, 4});
    TZynMapLayer& lower = *Map.LowerLayer;
    // Integer division drops the shape: 4000 to 4049 all give 80. This checks that the 4 x 3 block
    // is filled with the right autotile, whatever edges its cells show.
    for (int32_t y = 2; y <= 4; ++y)
        for (int32_t x = 2; x <= 5; ++x)
            EXPECT_EQ(lower.GetChip(x, y) / 50, 80) << x << "," << y;
    EXPECT_EQ(lower.GetChip(3, 3), 4000);  // inside: no edge
    // The top-left cell has five neighbours outside the rectangle: the three above, the one to the
    // left and the one below that. The other three lie inside it and leave their bits clear.
    EXPECT_EQ(lower.GetChip(2, 2), 4000 + AutoTileShapeOfMask(kNeighbourTopLeft | kNeighbourTop | kNeighbourTopRight |
                                                              kNeighbourLeft | kNeighbourBottomLeft));
    Move({3, 3});
    // Shrinking from 4 x 3 to 2 x 2 gives eight cells back, so 600 - 4 = 596 cells must hold 5000
    // again. A shape tool has to restore the earlier picture on each move, not just draw on top of
    // it.
    EXPECT_EQ(RectCells({0, 0, 30, 20}).size() - 4, CellsHolding(lower, 5000).size());
    for (int32_t y = 2; y <= 3; ++y)
        for (int32_t x = 2; x <= 3; ++x)
            EXPECT_EQ(lower.GetChip(x, y) / 50, 80);
    Release({3, 3});
    // The intermediate rectangles are previews of a single stroke and do not add undo steps of
    // their own.
    EXPECT_EQ(Editor.UndoManager.Count, 1);
}

TEST_F(MapEditorTest, TheEllipseIsRoundOnlyWhenMoreThanTwoCellsEachWay)
{
    Editor.SetMode(TMapEditMode::UpperLayer);
    Editor.SetTool(TMapTool::Ellipse);
    Press({2, 2});
    Move({3, 6});  // 2 x 5: a filled rectangle
    EXPECT_EQ(CellsHolding(*Map.UpperLayer, 10001), RectCells({2, 2, 4, 7}));
    Move({6, 6});  // 5 x 5: the corners are left out
    const TCells drawn = CellsHolding(*Map.UpperLayer, 10001);
    // A 5 x 5 ellipse loses one cell at each corner: 25 - 4 = 21. The middle of the top and left
    // sides, (4, 2) and (2, 4), still touches the bounds.
    EXPECT_EQ(drawn.size(), 21u);
    EXPECT_FALSE(drawn.contains({2, 2}));
    EXPECT_TRUE(drawn.contains({4, 2}));
    EXPECT_TRUE(drawn.contains({2, 4}));
    Release({6, 6});
}

TEST_F(MapEditorTest, TheFillTakesTheFourConnectedRegion)
{
    // Lower layer: every shape of one autotile is one region; a wall of 5001 closes it.
    TZynMapLayer& lower = *Map.LowerLayer;
    for (int32_t y = 0; y < 20; ++y)
        lower.SetChip(10, y, 5001);
    // 4210 and 4223 differ in value but share the group 4200 to 4249, so a fill started on one
    // must take the other. Grouping by 50 holds for autotiles only: 5000 and the wall's 5001 would
    // fall into one group too, yet they must stay separate.
    lower.SetChip(3, 3, 4210);
    lower.SetChip(4, 3, 4223);
    Editor.SetTool(TMapTool::FloodFill);
    SetBrush(0, {5002});
    Press({4, 3});
    Release({4, 3});
    EXPECT_EQ(CellsHolding(lower, 5002), (TCells{{3, 3}, {4, 3}}));

    Press({0, 0});
    Release({0, 0});
    // Columns 0 to 9 make 200 cells: 198 filled now and the two from the first fill, which already
    // hold 5002. A leak through the wall would raise the count.
    EXPECT_EQ(CellsHolding(lower, 5002).size(), 10u * 20);
    EXPECT_EQ(CellsHolding(lower, 5001).size(), 20u);

    // Upper layer: only equal values.
    Editor.SetMode(TMapEditMode::UpperLayer);
    Map.UpperLayer->SetChip(5, 5, 10003);
    Map.UpperLayer->SetChip(6, 6, 10004);
    Press({0, 0});
    Release({0, 0});
    // The two odd cells keep their values, which leaves 598 of 600. They do not cut off any other
    // cell, since a four-connected path leads around them.
    EXPECT_EQ(CellsHolding(*Map.UpperLayer, 10001).size(), 30u * 20 - 2);
    EXPECT_EQ(Editor.UndoManager.Count, 3);
}

TEST_F(MapEditorTest, ASecondButtonCancelsTheStrokeWithNothingLeft)
{
    SetBrush(0, {4049});
    const std::vector<uint16_t> before = Map.LowerLayer->Cells();
    Press({2, 2});
    Move({8, 5});
    EXPECT_NE(Map.LowerLayer->Cells(), before);
    // The left button is still down here. The press of another button drops the stroke and puts
    // the layer back at once, without waiting for a release.
    Press({8, 5}, Qt::RightButton);
    EXPECT_FALSE(Editor.Drawing);
    EXPECT_EQ(Map.LowerLayer->Cells(), before);
    // Both buttons are released after the cancel. Neither release may draw, or record an undo step
    // for a stroke that has already ended.
    Release({8, 5}, Qt::RightButton);
    Release({8, 5});
    EXPECT_EQ(Editor.UndoManager.Count, 0);
    EXPECT_EQ(Map.LowerLayer->Cells(), before);
}

// Moves come faster than paints: each real one counts, the release cell ends the stroke, and a
// still mouse leaves nothing to paint.
TEST_F(MapEditorTest, AStrokeFollowsTheRealMovesAndEndsAtTheReleaseCell)
{
    struct TCase {
        TMapTool Tool;
        std::vector<TPoint> Moves;
        TPoint Release;
        TCells Drawn;
    };
    // The second case releases at a cell no move reached, so the release must extend the shape
    // itself. The ellipse grows to (15, 8) and shrinks to 2 x 3, which needs the larger preview
    // restored and, at two columns wide, gives a plain rectangle.
    const TCase cases[] = {
        {TMapTool::Rectangle, {{13, 7}, {16, 12}}, {16, 12}, RectCells({10, 3, 17, 13})},
        {TMapTool::Rectangle, {{13, 7}}, {16, 12}, RectCells({10, 3, 17, 13})},
        {TMapTool::Ellipse, {{11, 4}, {15, 8}, {11, 5}}, {11, 5}, RectCells({10, 3, 12, 6})},
        {TMapTool::Pen, {{11, 3}, {12, 3}}, {13, 3}, RectCells({10, 3, 14, 4})},
    };
    Editor.SetMode(TMapEditMode::UpperLayer);
    int paints = 0;
    TEventCounter counter(Editor.PaintBox, QEvent::Paint, paints);
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Tool));
        // Clears what the previous case drew. The layer is written behind the editor's back, so
        // RedrawAll has to follow to bring the view up to date.
        FillLayer(*Map.UpperLayer, 10000);
        Editor.RedrawAll();
        Editor.SetTool(c.Tool);
        Press({10, 3});
        for (TPoint cell : c.Moves) {
            // Sent directly rather than through Move, which would repaint before each event. Here
            // the moves have to pile up with no paint between them.
            QMouseEvent move(QEvent::MouseMove, Pixel(cell), Editor.PaintBox->mapToGlobal(Pixel(cell)), Qt::NoButton,
                             Qt::LeftButton, {});
            QApplication::sendEvent(Editor.PaintBox, &move);
        }
        EXPECT_EQ(Editor.StatusCell, c.Moves.back());
        // The first five rounds let the paints caused by the moves run out. The counter is then
        // reset, so what the next five rounds count comes from a mouse that is standing still.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        paints = 0;
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_EQ(paints, 0) << "a held, still button paints nothing";
        Release(c.Release);
        EXPECT_FALSE(Editor.Drawing);
        EXPECT_EQ(CellsHolding(*Map.UpperLayer, 10001), c.Drawn);
    }
}

TEST_F(MapEditorTest, LosingTheFocusEndsTheStrokeAsARelease)
{
    Editor.SetMode(TMapEditMode::UpperLayer);
    Press({3, 3});
    Move({5, 3});
    // Called directly in place of a real loss of focus. Unlike a cancel, it keeps the cells drawn
    // so far and records the stroke as one undo step.
    Editor.ReleaseMouse();
    EXPECT_FALSE(Editor.Drawing);
    EXPECT_EQ(Editor.UndoManager.Count, 1);
    EXPECT_EQ(CellsHolding(*Map.UpperLayer, 10001), (TCells{{3, 3}, {4, 3}, {5, 3}}));
    // The button's own release comes later and changes nothing.
    Release({5, 3});
    EXPECT_EQ(Editor.UndoManager.Count, 1);
}

TEST_F(MapEditorTest, TheCellCursorFollowsTheMouseUntilItIsHidden)
{
    SetBrush(0, {5001, 5002, 5003, 5004}, 2);
    QTest::mouseMove(Editor.PaintBox, Pixel({7, 8}));
    // The cursor takes the brush's size with its top-left cell under the mouse: 2 x 2 at (7, 8)
    // reaches the exclusive corner (9, 10). StatusCell stays the single cell pointed at.
    EXPECT_EQ(Editor.CursorRect, (TRect{7, 8, 9, 10}));
    EXPECT_EQ(Editor.StatusCell, (TPoint{7, 8}));
    Editor.HideCursor();
    EXPECT_EQ(Editor.CursorRect, (TRect{-1, -1, -1, -1}));
    EXPECT_EQ(Editor.StatusCell, (TPoint{-1, -1}));
}

TEST_F(MapEditorTest, ThreeStrokesCanBeUndoneAndNotAFourth)
{
    Editor.SetMode(TMapEditMode::UpperLayer);
    const std::vector<uint16_t> original = Map.UpperLayer->Cells();
    for (int32_t i = 0; i < 4; ++i)
        Stroke({{i, 0}});
    // Rebuilds the picture after the first stroke from a copy of the current layer by setting
    // cells 1 to 3 back to the background 10000. With three undo steps kept, that is as far back
    // as undo can go.
    const std::vector<uint16_t> afterFirst = [&] {
        TZynMapLayer layer;
        layer.CopyFrom(*Map.UpperLayer);
        for (int32_t i = 1; i < 4; ++i)
            layer.SetChip(i, 0, 10000);
        return layer.Cells();
    }();
    for (int32_t i = 0; i < 3; ++i)
        Editor.Undo();
    EXPECT_EQ(Map.UpperLayer->Cells(), afterFirst);
    // With no step left, a further undo must do nothing; the first stroke stays on the map.
    Editor.Undo();
    EXPECT_EQ(Map.UpperLayer->Cells(), afterFirst);
    EXPECT_NE(Map.UpperLayer->Cells(), original);
}

TEST_F(MapEditorTest, StrokesOnAMapOfAnotherSizeAreUndoneOnThatMap)
{
    Stroke({{1, 1}});
    ASSERT_EQ(Editor.UndoManager.Count, 1);
    // One size is larger than the 30 x 20 map and one smaller, so undo data still sized for an
    // earlier map would show up in either direction.
    for (const TPoint size : {TPoint{50, 40}, TPoint{20, 15}}) {
        SCOPED_TRACE(testing::Message() << size.X << " x " << size.Y);
        Map.SetWidth(size.X);
        Map.SetHeight(size.Y);
        Editor.LoadMap();
        // Loading drops the recorded steps, since they describe cells of the map as it was before.
        EXPECT_EQ(Editor.UndoManager.Count, 0);
        const std::vector<uint16_t> loaded = Map.LowerLayer->Cells();
        Stroke({{2, 2}, {3, 2}});
        const std::vector<uint16_t> drawn = Map.LowerLayer->Cells();
        Stroke({{4, 4}});
        ASSERT_EQ(Editor.UndoManager.Count, 2);
        Editor.Undo();
        // Steps come back newest first: the first undo removes the stroke at (4, 4), the second
        // the one at (2, 2). Whole cell vectors are compared, so a change in the layer's size
        // would fail as well.
        EXPECT_EQ(Map.LowerLayer->Cells(), drawn);
        Editor.Undo();
        EXPECT_EQ(Map.LowerLayer->Cells(), loaded);
        EXPECT_EQ(Editor.UndoManager.Count, 0);
    }
}

TEST_F(MapEditorTest, TheZoomToolKeepsTheClickedPointUnderTheMouse)
{
    // At 16 pixels a cell, 100 cells are 1600 pixels wide, more than the 1000 pixel window, so
    // there is room to scroll.
    Map.SetWidth(100);
    Map.SetHeight(100);
    Editor.LoadMap();
    Editor.SetTool(TMapTool::Zoom);
    Editor.SetCellSize(16);
    Editor.MapFrame->HorzScrollBar().SetPosition(160);
    const QPoint at(100, 50);
    // The clicked point in map pixels after the zoom. With ScrollX at 160 it is (100 + 160) * 32 /
    // 16 = 520, so the zoomed view must scroll to 420 to keep that point at x = 100.
    const int32_t mapX = (at.x() + Editor.ScrollX) * 32 / 16;
    QTest::mouseClick(Editor.PaintBox, Qt::LeftButton, {}, at);
    EXPECT_EQ(Editor.CellSize, 32);
    EXPECT_EQ(Editor.ScrollX + at.x(), mapX);
    QTest::mouseClick(Editor.PaintBox, Qt::RightButton, {}, at);
    EXPECT_EQ(Editor.CellSize, 16);
}

// ---------------------------------------------------------------------------------------------
// Selection and clipboard

class MapEditorSelectionTest : public MapEditorTest {
protected:
    void SetUp() override
    {
        MapEditorTest::SetUp();
        // Set after the base SetUp, which chooses the pen.
        Editor.SetTool(TMapTool::Select);
    }
    // A drag between two grid corners.
    void SelectCorners(TPoint from, TPoint to)
    {
        // Aims at grid intersections rather than cell centres, because a selection runs from
        // corner to corner. The 32 is the cell size these tests rely on; another zoom would need
        // another factor.
        auto corner = [this](TPoint p) { return QPoint(p.X * 32 - Editor.ScrollX, p.Y * 32 - Editor.ScrollY); };
        QTest::mousePress(Editor.PaintBox, Qt::LeftButton, {}, corner(from));
        Editor.RepaintNow();
        QMouseEvent move(QEvent::MouseMove, corner(to), Editor.PaintBox->mapToGlobal(corner(to)), Qt::NoButton,
                         Qt::LeftButton, {});
        QApplication::sendEvent(Editor.PaintBox, &move);
        QTest::mouseRelease(Editor.PaintBox, Qt::LeftButton, {}, corner(to));
    }
    // Presses the floating block at its top-left cell and drags it by whole cells.
    void MoveBlock(int32_t dx, int32_t dy, Qt::MouseButton cancel = Qt::NoButton)
    {
        // The middle of the block's first cell, in SelectArea's own coordinates. Starting from a
        // centre makes a drag of dx * 32 pixels a move of exactly dx cells.
        const QPoint at(16, 16);
        QTest::mousePress(Editor.SelectArea, Qt::LeftButton, {}, at);
        Editor.RepaintNow();
        const QPoint to = at + QPoint(dx * 32, dy * 32);
        QMouseEvent move(QEvent::MouseMove, to, Editor.SelectArea->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(Editor.SelectArea, &move);
        // The cancelling button goes down and up while the left one is still held, so the final
        // left release arrives after the move has already been taken back.
        if (cancel != Qt::NoButton) {
            QTest::mousePress(Editor.SelectArea, cancel, {}, at);
            QTest::mouseRelease(Editor.SelectArea, cancel, {}, at);
        }
        QTest::mouseRelease(Editor.SelectArea, Qt::LeftButton, {}, at);
    }
    // Ctrl is the default because most callers send clipboard shortcuts; plain keys such as Delete
    // and the arrows need an explicit {}.
    void Key(int key, Qt::KeyboardModifiers keys = Qt::ControlModifier)
    {
        QTest::keyClick(Editor.MapFrame, static_cast<Qt::Key>(key), keys);
    }
};

TEST_F(MapEditorSelectionTest, ADragBetweenGridCornersSelectsTheCellsBetween)
{
    // Both corners lie on the same grid line, so the rectangle has no height and nothing is
    // selected.
    SelectCorners({2, 3}, {5, 3});
    EXPECT_FALSE(Editor.HasSelection());
    SelectCorners({2, 3}, {5, 4});
    EXPECT_EQ(Editor.Selection, (TRect{2, 3, 5, 4}));
    EXPECT_TRUE(Editor.SelectionLifted);
    EXPECT_TRUE(Editor.SelectArea->isVisible());
    // Lifting a block changes no cell yet, so there is nothing to undo.
    EXPECT_EQ(Editor.UndoManager.Count, 0);
    SelectCorners({28, 18}, {40, 30});  // clamped to the map
    EXPECT_EQ(Editor.Selection, (TRect{28, 18, 30, 20}));
}

TEST_F(MapEditorSelectionTest, TheSelectionAnimatesOnlyWhileOneShows)
{
    // An idle editor with nothing selected has no timer waking it.
    EXPECT_FALSE(Editor.AnimateSelectionTimer->isActive());
    SelectCorners({2, 3}, {5, 4});
    EXPECT_TRUE(Editor.AnimateSelectionTimer->isActive());
    Key(Qt::Key_X);
    EXPECT_FALSE(Editor.HasSelection());
    EXPECT_FALSE(Editor.AnimateSelectionTimer->isActive());
    Key(Qt::Key_A);
    EXPECT_TRUE(Editor.AnimateSelectionTimer->isActive());
    // Leaving the selection tool must stop the timer too, not just a cut.
    Editor.SetTool(TMapTool::Pen);
    EXPECT_FALSE(Editor.AnimateSelectionTimer->isActive());
}

TEST_F(MapEditorSelectionTest, ACopiedBlockIsStoredColumnByColumn)
{
    for (int32_t x = 0; x < 3; ++x)
        for (int32_t y = 0; y < 2; ++y) {
            // The value encodes the position, column in tens and row in units, so swapped axes or
            // layers would change the bytes.
            Map.LowerLayer->SetChip(4 + x, 5 + y, 5000 + 10 * x + y);
            Map.UpperLayer->SetChip(4 + x, 5 + y, 10000 + 10 * x + y);
        }
    SelectCorners({4, 5}, {7, 7});
    Key(Qt::Key_C);
    EXPECT_FALSE(Editor.HasSelection());
    const std::optional<std::string> bytes = Clipboard().GetData(kClipboardMapTiles, kAnyClipboardSize);
    ASSERT_TRUE(bytes);
    // Little-endian 16-bit numbers: width 3, height 2, then a lower and an upper value for each
    // cell. 5000 is 0x1388, hence 88 13. The second cell holds 5001, one row down, which shows
    // that rows advance before columns.
    EXPECT_EQ(HexBytes(*bytes), "03 00 02 00 "
                                "88 13 10 27 89 13 11 27 "
                                "92 13 1A 27 93 13 1B 27 "
                                "9C 13 24 27 9D 13 25 27");
}

TEST_F(MapEditorSelectionTest, APasteIsCentredInTheViewAndClearedBackToWhatWasThere)
{
    Map.SetWidth(100);
    Map.SetHeight(100);
    Editor.LoadMap();
    // The cell at the view's centre is (30, 20).
    Editor.MapFrame->HorzScrollBar().SetPosition(30 * 32 + 16 - Editor.VisibleWidth() / 2);
    Editor.MapFrame->VertScrollBar().SetPosition(20 * 32 + 16 - Editor.VisibleHeight() / 2);
    // The explicit length is needed because the header contains zero bytes; a plain C string would
    // end at the first one.
    std::string block("\x03\x00\x02\x00", 4);
    for (int32_t i = 0; i < 6; ++i)
        block += std::string("\x89\x13\x11\x27", 4);  // 5001 and 10001
    Clipboard().SetData(kClipboardMapTiles, block);
    const std::vector<uint16_t> before = Map.LowerLayer->Cells();
    Key(Qt::Key_V);
    // The 3 x 2 block is centred on cell (30, 20) with integer halves: left is 30 - 3 / 2 = 29 and
    // top is 20 - 2 / 2 = 19.
    EXPECT_EQ(Editor.Selection, (TRect{29, 19, 32, 21}));
    EXPECT_EQ(CellsHolding(*Map.LowerLayer, 5001), RectCells({29, 19, 32, 21}));
    EXPECT_EQ(CellsHolding(*Map.UpperLayer, 10001), RectCells({29, 19, 32, 21}));
    EXPECT_EQ(Editor.UndoManager.Count, 1);
    Key(Qt::Key_Delete, {});
    EXPECT_EQ(Map.LowerLayer->Cells(), before);
    EXPECT_FALSE(Editor.HasSelection());
}

TEST_F(MapEditorSelectionTest, ABlockThatDoesNotFitOrHoldsForeignValuesIsIgnored)
{
    const std::vector<uint16_t> before = Map.LowerLayer->Cells();
    // A 3 x 2 block needs 24 bytes after its header and gets 23. The wide block below carries all
    // the data its header promises, so it must be refused for its size alone.
    const std::string tooShort = std::string("\x03\x00\x02\x00", 4) + std::string(23, '\0');
    const std::string tooWide = std::string("\xff\xff\x01\x00", 4) + std::string(4 * 0xFFFF, '\0');
    // No layer holds 3500 below, nor 0 above.
    const std::string foreignLower = std::string("\x01\x00\x01\x00", 4) + std::string("\xAC\x0D\x10\x27", 4);
    const std::string foreignUpper = std::string("\x01\x00\x01\x00", 4) + std::string(4, '\0');
    for (const std::string& block : {tooShort, tooWide, foreignLower, foreignUpper}) {
        Clipboard().SetData(kClipboardMapTiles, block);
        Editor.PasteTiles();
        EXPECT_FALSE(Editor.HasSelection());
        EXPECT_EQ(Editor.UndoManager.Count, 0);
        EXPECT_EQ(Map.LowerLayer->Cells(), before);
    }
}

// A map made by an editor whose limits were raised takes its own whole block back.
TEST_F(MapEditorSelectionTest, AWholeMapPastTheLimitsIsCopiedAndPastedBack)
{
    const int32_t width = EditorLimits().MaxMapWidth + 10;
    Map.SetWidth(width);
    Editor.LoadMap();
    Key(Qt::Key_A);
    Key(Qt::Key_C);
    // Taken just before the paste, so the last check measures the paste's own step and does not
    // depend on what selecting and copying recorded.
    const int32_t steps = Editor.UndoManager.Count;
    Key(Qt::Key_V);
    ASSERT_TRUE(Editor.HasSelection());
    EXPECT_EQ(Editor.Selection.Right - Editor.Selection.Left, width);
    EXPECT_EQ(Editor.UndoManager.Count, steps + 1);
}

TEST_F(MapEditorSelectionTest, MovingALiftedBlockLeavesTheBrushsBaseAndIsOneUndoStep)
{
    // The brush decides what a moved block leaves behind: 4123 belongs to the group at 4100, so
    // vacated lower cells become 4100, while upper ones become the empty 10000.
    SetBrush(0, {4123});
    Map.LowerLayer->SetChip(3, 3, 5005);
    Map.UpperLayer->SetChip(3, 3, 10005);
    const std::vector<uint16_t> lower = Map.LowerLayer->Cells();
    const std::vector<uint16_t> upper = Map.UpperLayer->Cells();
    SelectCorners({3, 3}, {5, 5});
    MoveBlock(1, 0);
    EXPECT_EQ(Editor.Selection, (TRect{4, 3, 6, 5}));
    EXPECT_EQ(Map.LowerLayer->GetChip(4, 3), 5005);
    EXPECT_EQ(Map.UpperLayer->GetChip(4, 3), 10005);
    EXPECT_EQ(Map.LowerLayer->GetChip(3, 3), 4100);
    EXPECT_EQ(Map.UpperLayer->GetChip(3, 3), 10000);
    // The block is 2 x 2, so a move by one column vacates all of column 3, row 4 included. Column
    // 4 is covered again by the block itself.
    EXPECT_EQ(Map.LowerLayer->GetChip(3, 4), 4100);
    EXPECT_EQ(Editor.UndoManager.Count, 1);
    MoveBlock(0, 2);
    MoveBlock(-1, 0);
    // Further moves of the same floating block join the first step, so a single undo returns both
    // layers to their state before the lift and drops the selection.
    EXPECT_EQ(Editor.UndoManager.Count, 1);
    Editor.Undo();
    EXPECT_EQ(Map.LowerLayer->Cells(), lower);
    EXPECT_EQ(Map.UpperLayer->Cells(), upper);
    EXPECT_FALSE(Editor.HasSelection());
}

TEST_F(MapEditorSelectionTest, ARightPressDuringAMoveTakesTheBlockBack)
{
    const std::vector<uint16_t> lower = Map.LowerLayer->Cells();
    Map.LowerLayer->SetChip(3, 3, 5005);
    const std::vector<uint16_t> placed = Map.LowerLayer->Cells();
    SelectCorners({3, 3}, {4, 4});
    MoveBlock(2, 0, Qt::RightButton);
    EXPECT_EQ(Map.LowerLayer->Cells(), placed);
    EXPECT_FALSE(Editor.MovingSelection);
    // The cells are back in place, but the step recorded for lifting the block remains.
    EXPECT_EQ(Editor.UndoManager.Count, 1);
}

TEST_F(MapEditorSelectionTest, SelectAllLiftsTheWholeMap)
{
    Key(Qt::Key_A);
    EXPECT_EQ(Editor.Selection, (TRect{0, 0, 30, 20}));
    EXPECT_TRUE(Editor.SelectionLifted);
    Key(Qt::Key_X);
    EXPECT_FALSE(Editor.HasSelection());
    // Cut leaves the base of the lower brush's first tile.
    EXPECT_EQ(CellsHolding(*Map.LowerLayer, 5001).size(), 30u * 20);
    // Four header bytes and four for each of the 600 cells, two per layer: 2404 in all.
    EXPECT_EQ(Clipboard().GetData(kClipboardMapTiles, kAnyClipboardSize)->size(), 4u + 4 * 30 * 20);
}

TEST_F(MapEditorSelectionTest, TheArrowKeysMoveTheEventCursorWithinTheMap)
{
    Editor.SetMode(TMapEditMode::Events);
    // Column 29 is the last one, so the following Right key has nowhere to go and must leave the
    // cursor where it is.
    Press({29, 4});
    EXPECT_EQ(Editor.CursorRect, (TRect{29, 4, 30, 5}));
    Key(Qt::Key_Right, {});
    EXPECT_EQ(Editor.CursorRect, (TRect{29, 4, 30, 5}));
    Key(Qt::Key_Down, {});
    EXPECT_EQ(Editor.CursorRect, (TRect{29, 5, 30, 6}));
    EXPECT_EQ(Editor.StatusCell, (TPoint{29, 5}));
    Key(Qt::Key_Left, {});
    EXPECT_EQ(Editor.CursorRect, (TRect{28, 5, 29, 6}));
}

}  // namespace
