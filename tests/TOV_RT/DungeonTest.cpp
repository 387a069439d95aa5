/*
 * Generates dungeons on a map and checks the tiles that land in its layers, or calls single
 * carving steps on a bare grid. The fixture owns the map, the map tree and the tiles; a test sets
 * the size, options and events first, then generates, then reads cells back. Random draws come
 * from one source shared by the whole program, which tests either seed or replace with
 * TScriptedRandom. Some tests work out the expected places from the recorded draws, so they depend
 * on the order in which the generator draws.
 */
#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "TOV_RT/DungeonGenerator.h"
#include "TOV_RT/MapEditUtils.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "platform/Numbers.h"

namespace {

// Plain lower tiles, so every value written can be read back as it is.
enum : int32_t { kCeiling = 5000, kWallBottom, kWallTop, kFloorA, kFloorB, kFloorC };

TDungeonChips PlainChips()
{
    TDungeonChips chips;
    chips.Ceiling = kCeiling;
    chips.WallBottom = kWallBottom;
    chips.WallTop = kWallTop;
    chips.FloorA = kFloorA;
    chips.FloorB = kFloorB;
    chips.FloorC = kFloorC;
    // Each obstacle is a 2 x 2 block listed top left, top right, bottom left, bottom right, with
    // 10000 as an empty quarter. The first fills its block, the second is one tile wide and two
    // high, the third is a single tile.
    chips.Obstacles = {{{10001, 10002, 10003, 10004}, {10005, 10000, 10006, 10000}, {10007, 10000, 10000, 10000}}};
    return chips;
}

// A random source that answers Pick(n) and records what it was asked and what it answered.
struct TScriptedRandom {
    explicit TScriptedRandom(std::function<int32_t(int32_t)> pick)
    {
        // The callback keeps a pointer to this object, so the object must stay where it is for as
        // long as the source is installed.
        SetRandomSource([this, pick](int32_t n) {
            Asked.push_back(n);
            Answers.push_back(pick(n));
            return Answers.back();
        });
    }
    // Takes the callback out before the vectors it writes to are gone; a later draw would
    // otherwise use a dead object.
    ~TScriptedRandom() { SetRandomSource(nullptr); }
    std::vector<int32_t> Asked;
    std::vector<int32_t> Answers;
};

class DungeonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Tests that don't call SetSize count on the 20 x 15 cells a reset map has.
        Map.Reset();
        // A new map has every option on; each test turns on what it looks at.
        Map.WallAround = Map.UseWallTop = Map.UseFloorB = Map.UseFloorC = 0;
        Map.UseObstacleB = Map.UseObstacleC = 0;
        Chips = PlainChips();
    }

    void SetSize(int32_t width, int32_t height)
    {
        Map.SetWidth(width);
        Map.SetHeight(height);
    }
    void AddEvent(int32_t x, int32_t y)
    {
        TZynEventItem& event = *Map.Events.Append();
        event.X = x;
        event.Y = y;
    }
    TDungeonGenerator LowerGenerator() { return TDungeonGenerator(*Map.LowerLayer, Map); }
    // The first argument tells the generator which layer it fills, 0 for the lower and 1 for the
    // upper, and has to agree with the layer it was built on. Mode 99 stands for no layout at all,
    // which leaves just the squares about the waypoints.
    void GenerateLower(int32_t mode) { LowerGenerator().GenerateDungeon(0, mode, Chips, Map.Events, Tree); }
    void GenerateUpper(int32_t mode)
    {
        TDungeonGenerator(*Map.UpperLayer, Map).GenerateDungeon(1, mode, Chips, Map.Events, Tree);
    }

    int32_t Lower(int32_t x, int32_t y) const { return Map.LowerLayer->GetChip(x, y); }
    int32_t Upper(int32_t x, int32_t y) const { return Map.UpperLayer->GetChip(x, y); }
    bool IsFloor(int32_t value) const { return value == kFloorA || value == kFloorB || value == kFloorC; }
    // Compares raw cell values, which works for the plain tiles; autotiles change value with their
    // shape and are compared through ChipIdToIndex instead.
    size_t CountLower(int32_t value) const
    {
        const auto& cells = Map.LowerLayer->Cells();
        return static_cast<size_t>(std::count(cells.begin(), cells.end(), value));
    }

    // The lower layer as rows of letters: c ceiling, b wall bottom, t wall top, a b c floors.
    std::vector<std::string> LowerRows() const
    {
        std::vector<std::string> rows;
        for (int32_t y = 0; y < Map.Height; ++y) {
            std::string row;
            for (int32_t x = 0; x < Map.Width; ++x) {
                // The characters in use are # for ceiling, w for wall bottom, t for wall top, a
                // dot for any of the three floors and ? for anything else, so an unexpected tile
                // shows up in a failed comparison.
                const int32_t v = Lower(x, y);
                row += v == kCeiling ? '#' : v == kWallBottom ? 'w' : v == kWallTop ? 't' : IsFloor(v) ? '.' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }

    // Start positions set to map id 1 belong to this map; those with another id are left out of
    // its waypoints.
    TZynMap Map{1};
    TZynMapTree Tree;
    TDungeonChips Chips;
};

}  // namespace

TEST_F(DungeonTest, WaypointsAreTheEventsAndFiveOrMoreRandomPoints)
{
    struct Case {
        int32_t Width, Height, Events, Waypoints;
    };
    // There are (width + height) / 100 + 5 random points besides the events: 35 / 100 + 5 = 5,
    // then 200 / 100 + 5 = 7 with 3 events making 10, then 1000 / 100 + 5 = 15.
    for (const Case& c : {Case{20, 15, 0, 5}, Case{100, 100, 3, 10}, Case{500, 500, 0, 15}}) {
        SetSize(c.Width, c.Height);
        Map.Events.Clear();
        for (int32_t i = 0; i < c.Events; ++i)
            AddEvent(i + 2, 3);
        TScriptedRandom random([](int32_t) { return 0; });
        GenerateLower(99);
        const size_t randomPoints = static_cast<size_t>(c.Waypoints - c.Events);
        // The draws come as an x and a y for each random point, then one for each waypoint to
        // shuffle them. One more must follow, as the last check reads the draw after the shuffle.
        ASSERT_GT(random.Asked.size(), randomPoints * 2 + c.Waypoints);
        for (size_t i = 0; i < randomPoints; ++i) {
            // A draw below width - 2 plus 1 gives x from 1 to width - 2, and one below height - 3
            // plus 2 gives y from 2 to height - 2, so random points keep off the border.
            EXPECT_EQ(random.Asked[2 * i], c.Width - 2);
            EXPECT_EQ(random.Asked[2 * i + 1], c.Height - 3);
        }
        const std::vector<int32_t> shuffle(random.Asked.begin() + randomPoints * 2,
                                           random.Asked.begin() + randomPoints * 2 + c.Waypoints);
        EXPECT_EQ(shuffle, std::vector<int32_t>(c.Waypoints, c.Waypoints)) << c.Width << "x" << c.Height;
        // A draw with another range marks the end of the shuffle, which shows that it took no more
        // than one draw for each waypoint.
        EXPECT_NE(random.Asked[randomPoints * 2 + c.Waypoints], c.Waypoints);
    }
}

TEST_F(DungeonTest, EventsAndVehiclesOutsideTheBorderAreBroughtInside)
{
    AddEvent(0, 5);
    AddEvent(300, -4);
    Tree.StartPositions->SetMapId(kStartRaft, 1);
    Tree.StartPositions->SetX(kStartRaft, 25);
    Tree.StartPositions->SetY(kStartRaft, 7);
    Tree.StartPositions->SetMapId(kStartBoat, 2);  // another map's
    Tree.StartPositions->SetX(kStartBoat, 10);
    Tree.StartPositions->SetY(kStartBoat, 10);
    Map.WallAround = 1;
    GenerateLower(99);  // no layout: only the waypoints' squares are floor
    // On 20 x 15 cells x is held to 1..18 and y to 1..13, so (0, 5) becomes (1, 5), (300, -4)
    // becomes (18, 1) and the raft at (25, 7) becomes (18, 7).
    EXPECT_EQ(Lower(1, 5), kFloorA);
    EXPECT_EQ(Lower(18, 1), kFloorA);
    EXPECT_EQ(Lower(18, 7), kFloorA);
    // This cell is in the square about (1, 5), so it would be floor if WallAround did not keep the
    // border.
    EXPECT_EQ(Lower(0, 5), kCeiling);  // the border stays ceiling
    EXPECT_EQ(Lower(19, 7), kCeiling);
}

TEST_F(DungeonTest, EveryModeLeavesEveryWaypointOnFloorA)
{
    SetSize(40, 30);
    const std::vector<TPoint> events = {{3, 4}, {36, 25}, {20, 2}, {1, 28}, {38, 15}, {0, 29}, {39, 0}};
    for (const TPoint& p : events)
        AddEvent(p.X, p.Y);
    Tree.StartPositions->SetMapId(kStartRaft, 1);
    Tree.StartPositions->SetX(kStartRaft, 45);
    Tree.StartPositions->SetY(kStartRaft, 12);
    const int32_t eventCount = static_cast<int32_t>(events.size());
    // Integer division: 70 / 100 + 5 = 5 random points.
    const int32_t randomCount = (40 + 30) / 100 + 5;
    for (int32_t mode = 0; mode <= 3; ++mode) {
        for (uint32_t seed = 1; seed <= 40; ++seed) {
            // The draws go through TScriptedRandom and not SeedRandom because its recorded answers
            // tell where the random waypoints are. The lambda holds the generator by reference, so
            // the generator is declared first and outlives the source.
            std::mt19937 generator(seed);
            TScriptedRandom random([&](int32_t n) { return std::uniform_int_distribution<int32_t>(0, n - 1)(generator); });
            // The options repeat with different periods, so the 40 seeds mix narrow and wide
            // passages with walls and floor variants in many ways.
            Map.CorridorWidth = seed % 2;
            Map.UseWallTop = seed % 3 == 0;
            Map.WallAround = seed % 5 < 2;
            Map.UseFloorB = Map.UseFloorC = seed % 4 == 0;
            Map.RoomWidth = 4;
            Map.RoomHeight = 2;
            GenerateLower(mode);

            // The events and the raft brought inside the border, and the random points drawn
            // first, two draws each; the raft takes the place of the second random point.
            std::vector<TPoint> waypoints;
            for (const TPoint& p : events)
                waypoints.push_back({std::clamp(p.X, 1, 38), std::clamp(p.Y, 1, 28)});
            waypoints.push_back({38, 12});
            for (int32_t i = 0; i < randomCount; ++i)
                if (i != kStartRaft)
                    waypoints.push_back({random.Answers[2 * i] + 1, random.Answers[2 * i + 1] + 2});
            // Seven events, the raft and the four random points left make 12, the same as 7 + 5,
            // since the raft replaces a point and doesn't add one.
            ASSERT_EQ(static_cast<int32_t>(waypoints.size()), eventCount + randomCount);
            // With the variants on, a waypoint's floor may have been changed to B or C, so any
            // floor will do; with them off it must be floor A.
            auto onFloor = [&](int32_t x, int32_t y) {
                return Map.UseFloorB ? IsFloor(Lower(x, y)) : Lower(x, y) == kFloorA;
            };
            for (const TPoint& p : waypoints) {
                ASSERT_TRUE(onFloor(p.X, p.Y)) << "mode " << mode << " seed " << seed << " at " << p.X << "," << p.Y;
                // So is the square about it, but for the border when the wall goes around.
                for (int32_t y = std::max(p.Y - 1, 1); y <= std::min(p.Y + 1, 28); ++y)
                    for (int32_t x = std::max(p.X - 1, 1); x <= std::min(p.X + 1, 38); ++x)
                        ASSERT_TRUE(onFloor(x, y)) << "mode " << mode << " seed " << seed << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(DungeonTest, FloorVariantsAppearOnlyWhenTheirUseIsOn)
{
    SetSize(40, 30);
    for (bool useB : {false, true}) {
        Map.UseFloorB = useB;
        Map.UseFloorC = 1;
        // Summed over 4 modes and 10 seeds, since a single dungeon need not hold every variant.
        // Floor C stays on in both rounds, so turning B off must not take C away.
        size_t floorB = 0, floorC = 0;
        for (int32_t mode = 0; mode <= 3; ++mode) {
            for (uint32_t seed = 1; seed <= 10; ++seed) {
                SeedRandom(seed);
                GenerateLower(mode);
                floorB += CountLower(kFloorB);
                floorC += CountLower(kFloorC);
            }
        }
        EXPECT_EQ(floorB > 0, useB);
        EXPECT_GT(floorC, 0u);
    }
}

TEST_F(DungeonTest, OneRoomFillsTheMapBelowItsWalls)
{
    Map.WallAround = 1;
    const std::string wall = "#" + std::string(18, 'w') + "#";
    const std::string floor = "#" + std::string(18, '.') + "#";
    const std::string ceiling(20, '#');
    // The random waypoints differ from seed to seed, but their squares fall inside the room, so
    // the whole map must come out the same each time.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SeedRandom(seed);
        GenerateLower(3);
        std::vector<std::string> expected(15, floor);
        expected.front() = wall;
        expected.back() = ceiling;
        ASSERT_EQ(LowerRows(), expected) << "seed " << seed;
    }

    // With wall tops the floor starts a row lower. The waypoints are kept off the top rows, whose
    // squares would reach row 1.
    Map.UseWallTop = 1;
    // The highest answers put every random waypoint at x = 17 + 1 = 18 and y = 11 + 2 = 13. Its
    // square starts at row 12, whereas a waypoint at y = 2 would turn row 1 from wall to floor.
    TScriptedRandom random([](int32_t n) { return n - 1; });
    GenerateLower(3);
    std::vector<std::string> expected(15, floor);
    expected[0] = "#" + std::string(18, 't') + "#";
    expected[1] = wall;
    expected.back() = ceiling;
    EXPECT_EQ(LowerRows(), expected);
}

TEST_F(DungeonTest, ObstaclesStayInsideTheRoomAndOffTheWaypoints)
{
    SetSize(60, 40);
    // (5, 5) and (6, 6) touch at a corner, which leaves little room for a 2 x 2 block between
    // waypoints.
    const std::vector<TPoint> events = {{5, 5}, {30, 20}, {58, 38}, {6, 6}};
    for (const TPoint& p : events)
        AddEvent(p.X, p.Y);
    for (bool useOthers : {false, true}) {
        Map.UseObstacleB = useOthers;
        Map.UseObstacleC = useOthers;
        std::set<int32_t> seen;
        for (uint32_t seed = 1; seed <= 30; ++seed) {
            SeedRandom(seed);
            Map.UseWallTop = seed % 2;
            // Wall tops take a second row above the room, so the first row an obstacle may use
            // moves from 1 to 2.
            const int32_t wallRows = Map.UseWallTop ? 2 : 1;
            GenerateUpper(3);
            for (int32_t y = 0; y < 40; ++y) {
                for (int32_t x = 0; x < 60; ++x) {
                    const int32_t v = Upper(x, y);
                    if (v == 10000)
                        continue;
                    seen.insert(v);
                    // The bounds hold for each part of an obstacle, not just its top left corner,
                    // so a block at the right or bottom edge may not stick out.
                    ASSERT_TRUE(y >= wallRows && y <= 38 && x >= 1 && x <= 58) << v << " at " << x << "," << y;
                    // Blocks are whole: no later obstacle's empty quarter erased a part.
                    if (v == 10001) {
                        ASSERT_EQ(Upper(x + 1, y), 10002);
                        ASSERT_EQ(Upper(x, y + 1), 10003);
                        ASSERT_EQ(Upper(x + 1, y + 1), 10004);
                    }
                    if (v == 10005) {
                        ASSERT_EQ(Upper(x, y + 1), 10006) << "seed " << seed << " at " << x << "," << y;
                    }
                }
            }
            for (const TPoint& p : events)
                ASSERT_EQ(Upper(std::min(p.X, 58), std::min(p.Y, 38)), 10000);
        }
        // The first obstacle has no option and must turn up in both rounds, while the others must
        // appear exactly when theirs are on. A set's count is 0 or 1 however often the tile was
        // placed.
        EXPECT_EQ(seen.count(10001), 1u);
        EXPECT_EQ(seen.count(10005), useOthers ? 1u : 0u);
        EXPECT_EQ(seen.count(10007), useOthers ? 1u : 0u);
    }
}

TEST_F(DungeonTest, UpperLayerOfOtherModesIsEmpty)
{
    // A leftover tile shows that generating clears the layer. Only the first round, mode 0, starts
    // with it; the later rounds find the layer already empty.
    Map.UpperLayer->SetChip(3, 3, 10009);
    for (int32_t mode : {0, 1, 2, 7}) {
        GenerateUpper(mode);
        const auto& cells = Map.UpperLayer->Cells();
        EXPECT_TRUE(std::all_of(cells.begin(), cells.end(), [](uint16_t v) { return v == 10000; })) << mode;
    }
}

TEST_F(DungeonTest, RoomsMeasureTheRoomSizeAndUpToTwoCellsMore)
{
    SetSize(60, 40);
    Map.RoomWidth = 4;
    Map.RoomHeight = 2;
    std::set<std::pair<int32_t, int32_t>> sizes;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        SeedRandom(seed);
        // The grid is one row after another, so cell (x, y) is at y * 60 + x. It starts empty, so
        // whatever differs afterwards was carved by this one call.
        TDungeonGrid grid(60 * 40, kDungeonEmpty);
        LowerGenerator().CarveRoom(grid, 30, 20, 7);
        int32_t left = 60, top = 40, right = -1, bottom = -1, cells = 0;
        for (int32_t y = 0; y < 40; ++y) {
            for (int32_t x = 0; x < 60; ++x) {
                if (grid[y * 60 + x] == kDungeonEmpty)
                    continue;
                ASSERT_EQ(grid[y * 60 + x], 7);
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
                ++cells;
            }
        }
        const int32_t width = right - left + 1, height = bottom - top + 1;
        // The count equals the area of the bounding box only if the room is a full rectangle
        // without holes.
        ASSERT_EQ(cells, width * height);
        // Half the room size is taken from the centre, 30 - 4 / 2 = 28 and 20 - 2 / 2 = 19, and a
        // draw may move each edge one cell further out.
        ASSERT_TRUE(left == 28 || left == 27);
        ASSERT_TRUE(top == 19 || top == 18);
        sizes.insert({width, height});
    }
    for (const auto& [width, height] : sizes) {
        EXPECT_GE(width, 5);
        EXPECT_LE(width, 7);
        EXPECT_GE(height, 3);
        EXPECT_LE(height, 5);
    }
    // Widths 5 to 7 with heights 3 to 5 make 3 x 3 = 9 sizes, and 60 seeds must reach them all.
    EXPECT_EQ(sizes.size(), 9u);

    // At the corner the room is cut by the layer.
    TDungeonGrid grid(60 * 40, kDungeonEmpty);
    LowerGenerator().CarveRoom(grid, 0, 39, 7);
    EXPECT_EQ(grid[39 * 60], 7);
    EXPECT_EQ(grid[39 * 60 + 2], 7);
    // The room starts at column -2 or -3 and is at most 7 wide, so it can't reach column 5.
    EXPECT_EQ(grid[39 * 60 + 5], kDungeonEmpty);
}

TEST_F(DungeonTest, PassagesTurnAtTheirCornerAndBranchWhereTheDrawSays)
{
    struct Case {
        bool Mirrored;
        int32_t Pick;  // every Random answer
        TPoint Branch;
    };
    const TPoint a{8, 7}, b{2, 3};  // b is the left end
    // The plain passage turns at (8, 3) and the mirrored one at (2, 7). Answers of 0 leave the
    // branch at the left end and answers of 15 move it to the corner; the mirrored passage ignores
    // the draws and keeps the left end.
    for (const Case& c : {Case{false, 0, b}, Case{false, 15, {8, 3}}, Case{true, 15, b}}) {
        TScriptedRandom random([&](int32_t) { return c.Pick; });
        TDungeonGrid grid(20 * 15, kDungeonEmpty);
        TPoint branch{};
        if (c.Mirrored)
            LowerGenerator().DrawPassageMirrored(grid, a, b, 1, branch);
        else
            LowerGenerator().DrawPassage(grid, a, b, 1, branch);
        EXPECT_EQ(branch, c.Branch);
        for (int32_t y = 0; y < 15; ++y) {
            for (int32_t x = 0; x < 20; ++x) {
                // The row of the left end then the right end's column, or mirrored the right
                // end's row and the left end's column.
                const bool onRow = y == (c.Mirrored ? 7 : 3) && x >= 2 && x <= 8;
                const bool onColumn = x == (c.Mirrored ? 2 : 8) && y >= 3 && y <= 7;
                // Comparing both ways also catches cells carved off the path, not just gaps in it.
                ASSERT_EQ(grid[y * 20 + x] == 1, onRow || onColumn) << c.Mirrored << " " << x << "," << y;
            }
        }
        // Seven is the number of cells in the row from x = 2 to 8.
        EXPECT_EQ(random.Asked.size(), c.Mirrored ? 0u : 7u);
    }
}

TEST_F(DungeonTest, FillsStopAtTakenCellsAndTheLayerEdge)
{
    TDungeonGrid grid(20 * 15, kDungeonEmpty);
    const TDungeonGenerator generator = LowerGenerator();
    generator.SetGridCell(grid, 6, 4, 9);
    // The fill writes cells 3, 4 and 5, meets the 9 at column 6 and returns false, leaving the
    // taken cell and everything behind it alone.
    EXPECT_FALSE(generator.FillRowUntilBlocked(grid, 3, 8, 4, 0));
    EXPECT_EQ(grid[4 * 20 + 5], 0);
    EXPECT_EQ(grid[4 * 20 + 6], 9);
    EXPECT_EQ(grid[4 * 20 + 7], kDungeonEmpty);
    // The end is not filled: going from row 5 towards 1 stops after row 2 and, with nothing in the
    // way, returns true.
    EXPECT_TRUE(generator.FillColumnUntilBlocked(grid, 2, 5, 1, 0));  // 5, 4, 3, 2
    EXPECT_EQ(grid[1 * 20 + 2], kDungeonEmpty);
    EXPECT_EQ(grid[2 * 20 + 2], 0);
    // Running off the layer counts as blocked too, but the cells up to the edge, here rows 2 to 0,
    // are filled first.
    EXPECT_FALSE(generator.FillColumnUntilBlocked(grid, 10, 2, -3, 0));
    EXPECT_EQ(grid[10], 0);
    EXPECT_FALSE(generator.FillRowUntilBlocked(grid, 17, 22, 0, 0));
    generator.SetGridCell(grid, 20, 0, 5);  // outside: ignored
    // Without a bounds check, column 20 of row 0 would land at index 20, which is column 0 of row
    // 1.
    EXPECT_EQ(grid[1 * 20], kDungeonEmpty);
}

TEST_F(DungeonTest, MazeWithFloorOfValueZeroEnds)
{
    // A new map's generator tiles are zeros: floor A 0 must still count as carved.
    Chips.FloorA = 0;
    for (auto [width, height] : {std::pair{20, 15}, {97, 61}}) {
        SetSize(width, height);
        for (uint32_t seed = 1; seed <= 5; ++seed) {
            SeedRandom(seed);
            GenerateLower(2);
            // Value 0 is the first water autotile: placed, it takes its shape.
            const auto& cells = Map.LowerLayer->Cells();
            EXPECT_GT(std::count_if(cells.begin(), cells.end(), [](uint16_t v) { return ChipIdToIndex(v) == 0; }), 0);
            EXPECT_GT(CountLower(kCeiling), 0u);
        }
    }
    TDungeonGrid grid(97 * 61, kDungeonEmpty);
    // There is no check after it: the walk passes by coming to an end, even though it carves with
    // 0.
    LowerGenerator().RandomWalk(grid, 1, 1, 1, 6, 4, 0);
}

TEST_F(DungeonTest, GapsOfOneOrTwoRowsBetweenFloorsClose)
{
    // Every Random answer 0: the random waypoints are all at (1, 2), far from the events.
    TScriptedRandom random([](int32_t) { return 0; });
    AddEvent(10, 3);   // floor rows 2 to 4
    AddEvent(10, 7);   // rows 6 to 8: one row between
    AddEvent(15, 3);   // rows 2 to 4
    AddEvent(15, 8);   // rows 7 to 9: two rows between
    // Without wall tops the wall needs one row, so a one-row gap would have no ceiling left and
    // becomes floor, while a two-row gap keeps ceiling over wall.
    GenerateLower(99);
    EXPECT_EQ(Lower(10, 1), kWallBottom);
    EXPECT_EQ(Lower(10, 5), kFloorA);
    EXPECT_EQ(Lower(15, 6), kWallBottom);  // without wall tops a two-row gap keeps its wall
    EXPECT_EQ(Lower(15, 5), kCeiling);

    // The wall now needs two rows, so the two-row gap at x = 15 closes as well. The two rows above
    // the topmost floor are not between floors and keep their wall top and bottom.
    Map.UseWallTop = 1;
    GenerateLower(99);
    EXPECT_EQ(Lower(10, 1), kWallBottom);
    EXPECT_EQ(Lower(10, 0), kWallTop);
    EXPECT_EQ(Lower(10, 5), kFloorA);
    EXPECT_EQ(Lower(15, 5), kFloorA);
    EXPECT_EQ(Lower(15, 6), kFloorA);
    // Column 13 lies between the squares of columns 9 to 11 and 14 to 16, so closing a gap must
    // not spread sideways.
    EXPECT_EQ(Lower(13, 5), kCeiling);
}

TEST_F(DungeonTest, TwoTilePassagesGrowEveryFloorLeftAndUp)
{
    SetSize(50, 40);
    for (uint32_t seed = 1; seed <= 10; ++seed) {
        std::vector<std::vector<bool>> floors;
        for (int32_t width : {0, 1}) {
            Map.CorridorWidth = width;
            // Seeding again before each width gives both runs the same draws, so the two layouts
            // differ only by the widening.
            SeedRandom(seed);
            GenerateLower(0);
            std::vector<bool> floor;
            for (int32_t y = 0; y < 40; ++y)
                for (int32_t x = 0; x < 50; ++x)
                    floor.push_back(IsFloor(Lower(x, y)));
            floors.push_back(floor);
        }
        const std::vector<bool>& narrow = floors[0];
        const std::vector<bool>& wide = floors[1];
        // Cells were pushed row by row, 50 to a row, and the index here must follow the same
        // order.
        auto at = [](const std::vector<bool>& f, int32_t x, int32_t y) {
            return x >= 0 && x < 50 && y >= 0 && y < 40 && f[y * 50 + x];
        };
        size_t grown = 0;
        for (int32_t y = 1; y < 39; ++y) {
            for (int32_t x = 1; x < 49; ++x) {
                if (at(narrow, x, y)) {
                    // Widening may only add: a floor cell of the narrow dungeon must still be
                    // floor in the wide one, and grown makes sure that something was added.
                    ASSERT_TRUE(at(wide, x, y)) << "seed " << seed << " at " << x << "," << y;
                }
                grown += at(wide, x, y) && !at(narrow, x, y);
            }
        }
        EXPECT_GT(grown, 0u);
    }
}

TEST_F(DungeonTest, EveryModeEndsOnTheSmallestAndLargestMaps)
{
    // Shaped autotiles for the ceiling and the floors, as real tile sets give them.
    Chips.Ceiling = 4049;
    Chips.FloorA = 4149;
    Chips.FloorB = 4199;
    Map.UseFloorB = 1;
    Map.CorridorWidth = 1;
    Map.RoomWidth = 6;
    Map.RoomHeight = 4;
    for (auto [width, height] : {std::pair{20, 15}, {500, 500}}) {
        SetSize(width, height);
        for (int32_t mode = 0; mode <= 3; ++mode) {
            SeedRandom(static_cast<uint32_t>(mode + 1));
            GenerateUpper(mode);
            GenerateLower(mode);
            const auto& cells = Map.LowerLayer->Cells();
            // Placed autotiles take a shape that changes their value, so the floors are found by
            // index and not by the value set above.
            const size_t floors = std::count_if(cells.begin(), cells.end(), [](uint16_t v) {
                return ChipIdToIndex(v) == ChipIdToIndex(4149) || ChipIdToIndex(v) == ChipIdToIndex(4199);
            });
            // At least a fiftieth of the map must be passed: more than 6 of 300 cells on the
            // smallest and more than 5000 of 250000 on the largest, so an almost empty layout
            // fails.
            EXPECT_GT(floors, cells.size() / 50) << width << "x" << height << " mode " << mode;
        }
    }
}
