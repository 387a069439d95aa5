/*
 * Tests the chipset page on two levels. The static rules of TFormEDChipSet (tile values, the
 * passability cycle, cell quarters) are checked on plain numbers. The page itself is then opened
 * on a small database, driven through its widgets, and judged by the chipset record, the
 * Modifications count and the pixels of its boards. Timer1 follows the pointer and Timer2 advances
 * the water; the fixture stops both on opening, so most tests call their handlers by hand and get
 * the same ticks on each run. Sheet cells are 32 pixels square, six to a row, so a tile's index is
 * column + row * 6.
 */
#include "database/ED_ChipSet.h"

#include <gtest/gtest.h>

#include <string>

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QEnterEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/DashBox.h"
#include "controls/IconListBox.h"
#include "controls/OpaquePaint.h"
#include "controls/ScrollFrame.h"
#include "controls/SmartListBox.h"
#include "database/ED_ChipSet2.h"
#include "database/PreviewTimer.h"
#include "database/SelChipSet.h"
#include "tests/TOV_RT/ChipSetFixture.h"
#include "tests/database/PageFixture.h"
#include "tests/support/PaintWatch.h"
#include "tests/support/WindowTesting.h"

namespace {

using TQuarter = TFormEDChipSet::TCellQuarter;

// The lower indexes fall into ranges with their own base and step: 3 to 5 climb by 50 from 3000, 6
// to 17 climb by 50 from 4049 (17 gives 4049 + 11 * 50 = 4599), and from 18 on the value is 5000 +
// index - 18, so 161 gives 5143. Upper tiles are simply 10000 + index.
TEST(ChipSetSheetRules, TileValueOfEachSheetIndex)
{
    const std::pair<int32_t, int32_t> lower[] = {{0, 49},     {1, 1049},   {2, 2049},   {3, 3000},   {5, 3100},
                                                 {6, 4049},   {7, 4099},   {17, 4599},  {18, 5000},  {161, 5143}};
    for (const auto& [index, value] : lower)
        EXPECT_EQ(TFormEDChipSet::TileValueOf(index, false), value) << index;
    EXPECT_EQ(TFormEDChipSet::TileValueOf(0, true), 10000);
    EXPECT_EQ(TFormEDChipSet::TileValueOf(143, true), 10143);
}

// A left click goes circle, cross, star, square and back to circle; a right click goes the other
// way. Without walls the square drops out of the ring, but a tile that already holds one must
// still be able to leave it, to circle on the left button and to star on the right.
TEST(ChipSetSheetRules, PassabilityCyclesEachWayWithAndWithoutWalls)
{
    constexpr uint8_t kCircle = 0x0F, kCross = 0x00, kStar = 0x1F, kSquare = 0x30;
    struct Case {
        uint8_t From;
        Qt::MouseButton Button;
        bool Wall;
        uint8_t To;
    };
    const Case cases[] = {
        {kCircle, Qt::LeftButton, true, kCross},   {kCross, Qt::LeftButton, true, kStar},
        {kStar, Qt::LeftButton, true, kSquare},    {kSquare, Qt::LeftButton, true, kCircle},
        {kCircle, Qt::LeftButton, false, kCross},  {kCross, Qt::LeftButton, false, kStar},
        {kStar, Qt::LeftButton, false, kCircle},   {kSquare, Qt::LeftButton, false, kCircle},
        {kCircle, Qt::RightButton, true, kSquare}, {kSquare, Qt::RightButton, true, kStar},
        {kStar, Qt::RightButton, true, kCross},    {kCross, Qt::RightButton, true, kCircle},
        {kCircle, Qt::RightButton, false, kStar},  {kStar, Qt::RightButton, false, kCross},
        {kCross, Qt::RightButton, false, kCircle}, {kSquare, Qt::RightButton, false, kStar},
        // Some directions only: still a circle, or a star that keeps them.
        {0x05, Qt::LeftButton, false, kCross},     {0x05, Qt::RightButton, false, 0x15},
        {0x15, Qt::LeftButton, false, 0x05},       {0x15, Qt::LeftButton, true, kSquare},
        {0x15, Qt::RightButton, true, kCross},
    };
    // The bits from 0x40 up do not belong to passability, so the same step is repeated with them
    // set: 0x4F with a left click must give 0x40, not 0x00.
    for (const Case& c : cases)
        for (const uint8_t high : {0x00, 0x40, 0xC0}) {
            EXPECT_EQ(TFormEDChipSet::CyclePassability(c.From | high, c.Button, c.Wall), c.To | high)
                << int(c.From) << " " << (c.Button == Qt::LeftButton ? "left" : "right") << " wall " << c.Wall
                << " high " << int(high);
        }
}

// Two comparisons decide the quarter: x > y separates Up and Right from Left and Down, and x + y <
// 32 separates Up and Left from Right and Down. The corner cases pin the ties. (0, 0) is not x > y
// and sums to 0, so it is Left; (16, 16) sums to 32, so it is Down; (31, 0) sums to 31, so it is
// Up, while (31, 1) is already Right.
TEST(ChipSetSheetRules, TheQuarterOfACellFollowsItsDiagonals)
{
    const std::tuple<int32_t, int32_t, TQuarter> cases[] = {
        {16, 2, TQuarter::Up},     {31, 0, TQuarter::Up},     {30, 16, TQuarter::Right}, {20, 19, TQuarter::Right},
        {2, 16, TQuarter::Left},   {0, 0, TQuarter::Left},    {1, 31, TQuarter::Down},   {16, 16, TQuarter::Down},
        {16, 30, TQuarter::Down},  {31, 31, TQuarter::Down},  {1, 0, TQuarter::Up},      {31, 1, TQuarter::Right},
    };
    for (const auto& [x, y, quarter] : cases)
        EXPECT_EQ(TFormEDChipSet::QuarterOf(x, y), quarter) << x << "," << y;
    const std::pair<TQuarter, uint8_t> bits[] = {
        {TQuarter::Up, 0x08}, {TQuarter::Right, 0x04}, {TQuarter::Left, 0x02}, {TQuarter::Down, 0x01}};
    // One bit flips and the rest stay: with Up, 0x4F becomes 0x47 and 0x40 becomes 0x48.
    for (const auto& [quarter, bit] : bits) {
        EXPECT_EQ(TFormEDChipSet::ToggleDirection(0x4F, quarter), 0x4F & ~bit);
        EXPECT_EQ(TFormEDChipSet::ToggleDirection(0x40, quarter), 0x40 | bit);
    }
}

class ChipSetPageTest : public PageFixture<TFormEDChipSet> {
protected:
    ChipSetPageTest()
    {
        // The counts are set first because FindItem's result is dereferenced at once. Ids start at
        // 1. Record 2 gets 1 for both water fields, the opposite of what the page shows for record
        // 1, so switching records visibly moves both radio pairs.
        DBGround->SetCount(4);
        for (int32_t id = 1; id <= 4; ++id)
            DBGround->FindItem(id)->Name = "T" + std::to_string(id);
        DBChipSet->SetCount(2);
        DBChipSet->FindItem(1)->Name = "Forêt";
        DBChipSet->FindItem(2)->Name = "Grotte";
        DBChipSet->FindItem(2)->WaterSequence = 1;
        DBChipSet->FindItem(2)->WaterSpeed = 1;
    }

    TFormEDChipSet& Open()
    {
        // The qualified name is needed because this Open hides the one of the base class. Stopping
        // the timers keeps a real tick from slipping in between two checks; a test that selects
        // another record or shows the host again can see Timer2 start once more.
        return PageFixture::Open([](TFormEDChipSet& page) {
            page.Timer1->stop();
            page.Timer2->stop();
        });
    }
    void ClickMode(const char* button) { Get<QToolButton>(button)->click(); }
    void ShowUpperTab() { Get<QTabWidget>("PageControl1")->setCurrentIndex(1); }
    // A click at (X, Y) of the cell (Column, Row) of the active sheet.
    void Click(int32_t column, int32_t row, Qt::MouseButton button = Qt::LeftButton, int x = 16, int y = 16)
    {
        QWidget* box = Page->UpperTab() ? static_cast<QWidget*>(Page->PaintBox2) : Page->PaintBox1;
        QTest::mouseClick(box, button, {}, QPoint(column * 32 + x, row * 32 + y));
    }
    TZynChipSetItem& ChipSet(int32_t id = 1) { return *DBChipSet->FindItem(id); }
};

TEST_F(ChipSetPageTest, ShowsTheRecordAndItsWaterChoices)
{
    Open();
    EXPECT_EQ(Get<QLineEdit>("OverEdit1")->text(), "Forêt");
    EXPECT_TRUE(Get<QRadioButton>("RadioButtonA1")->isChecked());
    EXPECT_TRUE(Get<QRadioButton>("RadioButtonB1")->isChecked());
    EXPECT_EQ(Get<QListWidget>("ListBox1")->count(), 4);
    EXPECT_EQ(Get<QListWidget>("ListBox1")->item(2)->text(), "0003:T3");
    EXPECT_EQ(Get<QListWidget>("ListBox1")->currentRow(), 0);
    // Loading another record sets the radio buttons and the name edit from code. That must not
    // count as an edit, hence the zero below.
    Select(2);
    EXPECT_TRUE(Get<QRadioButton>("RadioButtonA2")->isChecked());
    EXPECT_TRUE(Get<QRadioButton>("RadioButtonB2")->isChecked());
    EXPECT_EQ(Modifications, 0);

    // Each button writes just its own field: after the sequence goes to 0 the speed is still 1.
    // Two clicks make two modifications.
    Get<QRadioButton>("RadioButtonA1")->click();
    EXPECT_EQ(ChipSet(2).WaterSequence, 0);
    EXPECT_EQ(ChipSet(2).WaterSpeed, 1);
    Get<QRadioButton>("RadioButtonB1")->click();
    EXPECT_EQ(ChipSet(2).WaterSpeed, 0);
    EXPECT_EQ(Modifications, 2);

    // A new name goes straight to the record and also to the record list, where id 2 sits on row
    // 1.
    Get<QLineEdit>("OverEdit1")->setText("Caverne");
    EXPECT_EQ(ChipSet(2).Name, "Caverne");
    EXPECT_EQ(Get<TSmartListBox>("DataList")->item(1)->text(), "0002:Caverne");
}

TEST_F(ChipSetPageTest, EachSheetShowsSixColumnsAndItsWholeScrollBarBesideThem)
{
    Open();
    for (const char* name : {"ScrollFrame1", "ScrollFrame2"}) {
        SCOPED_TRACE(name);
        if (std::string(name) == "ScrollFrame2")
            ShowUpperTab();
        // Pending events are handled first so that the layout and the scroll bar have settled
        // before their geometry is read. The frame on the second tab also needs that tab in front,
        // or its bar would not be visible.
        QApplication::processEvents();
        auto* frame = Get<TScrollFrame>(name);
        // The viewport must be exactly six cells wide, so the bar takes its room beside the sheet
        // and not from the last column. The height of 352 shows 11 rows of 32, and the maximum
        // above zero proves that the sheet is taller than that.
        EXPECT_EQ(frame->viewport()->size(), QSize(TFormEDChipSet::kColumns * TFormEDChipSet::kCellSize, 352));
        QScrollBar* bar = frame->verticalScrollBar();
        EXPECT_TRUE(bar->isVisible());
        EXPECT_TRUE(frame->rect().contains(bar->geometry()));
        EXPECT_GT(bar->maximum(), 0);
        // Nothing of the page lies over the frame.
        const QRect area(frame->mapTo(Page.get(), QPoint()), frame->size());
        for (QWidget* other : frame->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (other != frame && other->isVisible()) {
                EXPECT_FALSE(other->geometry().intersects(frame->geometry())) << other->objectName().toStdString();
            }
        }
        EXPECT_TRUE(Page->rect().contains(area));
    }
}

// A plain tile has no square in its ring, so its fourth click repeats the first result. The
// autotile at column 1, row 2 has index 1 + 2 * 6 = 13 and passes through the square, 0x30. Its
// left run ends on the starting circle, so the right run begins there and yields the same states
// in reverse. Twelve clicks count as twelve modifications.
TEST_F(ChipSetPageTest, PassabilityClicksRunTheRingsOfPlainTilesAndAutotiles)
{
    Open();
    ClickMode("SpeedButton2");
    const int32_t plain = 18 + 3;  // row 3, column 3
    std::vector<int32_t> seen;
    for (int i = 0; i < 4; ++i) {
        Click(3, 3);
        seen.push_back(ChipSet().GetLowerFlags(plain));
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{0x00, 0x1F, 0x0F, 0x00}));
    seen.clear();
    for (int i = 0; i < 4; ++i) {
        Click(1, 2);  // an autotile
        seen.push_back(ChipSet().GetLowerFlags(13));
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{0x00, 0x1F, 0x30, 0x0F}));
    seen.clear();
    for (int i = 0; i < 4; ++i) {
        Click(1, 2, Qt::RightButton);
        seen.push_back(ChipSet().GetLowerFlags(13));
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{0x30, 0x1F, 0x00, 0x0F}));
    EXPECT_EQ(Modifications, 12);
}

// Tile 26 is column 2, row 4, and starts with all four directions, 0x0F. Pressing near the top
// clears 0x08 and leaves 0x07, and near the right edge clears 0x04 and leaves 0x03; bottom and
// left then clear the last two bits. Both mouse buttons toggle, so the right one does not reverse
// anything.
TEST_F(ChipSetPageTest, DirectionClicksToggleTheArrowOfTheQuarterPressed)
{
    Open();
    ClickMode("SpeedButton3");
    Click(2, 4, Qt::LeftButton, 16, 3);
    EXPECT_EQ(ChipSet().GetLowerFlags(26), 0x07);
    Click(2, 4, Qt::RightButton, 29, 16);
    EXPECT_EQ(ChipSet().GetLowerFlags(26), 0x03);
    Click(2, 4, Qt::LeftButton, 16, 29);
    Click(2, 4, Qt::LeftButton, 3, 16);
    EXPECT_EQ(ChipSet().GetLowerFlags(26), 0x00);
}

TEST_F(ChipSetPageTest, UpperTileZeroIsNeverEditedAndTheCounterBitSurvives)
{
    Open();
    ShowUpperTab();
    ClickMode("SpeedButton6");
    // The click on tile 0 leaves its flags at 31 and is not counted as a modification. The one on
    // tile 2 adds 0x40 to 0x0F, and this bit has to outlive the passability and direction clicks
    // that follow.
    Click(0, 0);
    Click(2, 0);
    EXPECT_EQ(ChipSet().GetUpperFlags(0), 31);
    EXPECT_EQ(ChipSet().GetUpperFlags(2), 0x4F);
    EXPECT_EQ(Modifications, 1);

    ClickMode("SpeedButton4");
    Click(0, 0);
    // From 0x4F the first click gives the cross, 0x40, and the second the star, 0x5F.
    Click(2, 0);
    Click(2, 0);
    EXPECT_EQ(ChipSet().GetUpperFlags(2), 0x5F);
    Click(2, 0);
    EXPECT_EQ(ChipSet().GetUpperFlags(2), 0x4F);  // no wall on the upper layer
    ClickMode("SpeedButton5");
    Click(2, 0, Qt::LeftButton, 16, 3);
    EXPECT_EQ(ChipSet().GetUpperFlags(2), 0x47);
    EXPECT_EQ(ChipSet().GetUpperFlags(0), 31);

    // The point (10, 20) lies in the cell of tile 0, so it is stored as (-1, -1), the same as no
    // cell at all. The point (40, 20) is in column 1 and is kept as it is.
    Page->TrackPointer({10, 20});
    EXPECT_EQ(Page->Pointer, (TPoint{-1, -1}));
    Page->TrackPointer({40, 20});
    EXPECT_EQ(Page->Pointer, (TPoint{40, 20}));
}

TEST_F(ChipSetPageTest, TerrainStrokesPaintTheListsChoiceWithinTheSheet)
{
    Open();
    // Row 2 of the list is terrain 3, since ids start at 1.
    Get<QListWidget>("ListBox1")->setCurrentRow(2);
    QTest::mousePress(Page->PaintBox1, Qt::LeftButton, {}, QPoint(5 * 32 + 4, 4 * 32 + 4));
    EXPECT_EQ(ChipSet().GetTerrain(5 + 4 * 6), 3);
    EXPECT_TRUE(Page->Painting);
    // The stroke goes on to tile 28 and then leaves the sheet on both sides. Taken without a
    // bounds check, x = 200 would be column 6 and land on tile 30 in the next row, and x = -3
    // divided by 32 rounds to column 0, tile 24. The loop below would catch either.
    Page->SheetMouseMove(4 * 32 + 4, 4 * 32 + 4);
    Page->SheetMouseMove(200, 4 * 32 + 4);  // past the right edge
    Page->SheetMouseMove(-3, 4 * 32 + 4);
    QTest::mouseRelease(Page->PaintBox1, Qt::LeftButton, {}, QPoint(5 * 32 + 4, 4 * 32 + 4));
    EXPECT_FALSE(Page->Painting);
    // The button is up again, so this move over tile 27 must paint nothing.
    Page->SheetMouseMove(3 * 32 + 4, 4 * 32 + 4);
    for (int32_t index = 0; index < TZynChipSetItem::kLowerTiles; ++index)
        EXPECT_EQ(ChipSet().GetTerrain(index), index == 28 || index == 29 ? 3 : 1) << index;

    // A right click picks instead of painting: it selects the tile's terrain 4, row 3, in the list
    // and leaves the tile unchanged.
    ChipSet().SetTerrain(7, 4);
    Click(1, 1, Qt::RightButton);
    EXPECT_EQ(Get<QListWidget>("ListBox1")->currentRow(), 3);
    EXPECT_EQ(ChipSet().GetTerrain(7), 4);
}

TEST_F(ChipSetPageTest, TheTerrainListIsOffOutsideTheTerrainModeAndKeepsItsChoice)
{
    Open();
    auto* list = Get<QListWidget>("ListBox1");
    // The choice has to survive two other modes in a row. If the second switch saved the list's
    // current row again, it would store -1 and row 2 would be lost on the way back to the terrain
    // mode.
    list->setCurrentRow(2);
    ClickMode("SpeedButton2");
    EXPECT_FALSE(list->isEnabled());
    EXPECT_FALSE(Get<QPushButton>("Button1")->isEnabled());
    EXPECT_EQ(list->currentRow(), -1);
    ClickMode("SpeedButton3");
    EXPECT_EQ(list->currentRow(), -1);
    ClickMode("SpeedButton1");
    EXPECT_TRUE(list->isEnabled());
    EXPECT_TRUE(Get<QPushButton>("Button1")->isEnabled());
    EXPECT_EQ(list->currentRow(), 2);
}

// The columns of the cell that its marks' white covers (the tiles of a missing picture draw
// black, as do the outlines).
std::pair<int32_t, int32_t> MarkedColumns(const TCorviaBoard& board, int32_t column, int32_t row)
{
    int32_t first = 32, last = -1;
    for (int32_t y = row * 32; y < row * 32 + 31; ++y)
        for (int32_t x = 0; x < 32; ++x)
            if (board.GetScanLine(y)[column * 32 + x] != 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return {first, last};
}

TEST_F(ChipSetPageTest, TerrainNumbersAreCentredByTheirDigitCount)
{
    // The expected bounds add up to 31, which is what centring in columns 0 to 31 means. Each
    // further digit widens the mark by 8 pixels, 4 on either side: 13 to 18 for one digit, 9 to 22
    // for two. The numbers need not exist as terrains, since the database here has just four.
    const std::pair<int32_t, std::pair<int32_t, int32_t>> cases[] = {
        {8, {13, 18}}, {88, {9, 22}}, {888, {5, 26}}, {8888, {1, 30}}};
    for (int32_t i = 0; i < 4; ++i)
        ChipSet().SetTerrain(18 + i, cases[i].first);
    // Terrain 0 draws no number, so the cell is expected to stay black.
    ChipSet().SetTerrain(22, 0);
    Open();
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(MarkedColumns(Page->Board, i, 3), cases[i].second) << cases[i].first;
    EXPECT_EQ(MarkedColumns(Page->Board, 4, 3), (std::pair<int32_t, int32_t>{32, -1}));
    EXPECT_EQ(MarkedColumns(Page->Board, 5, 3), (std::pair<int32_t, int32_t>{13, 18}));  // terrain 1
}

TEST_F(ChipSetPageTest, TheCellUnderThePointerShowsItsMarksHighlighted)
{
    Open();
    ClickMode("SpeedButton2");
    // Full red and green without blue in a 16-bit 5-6-5 pixel.
    constexpr uint16_t kYellow = 0xFFE0;
    const auto yellow = [this](int32_t column, int32_t row) {
        int count = 0;
        for (int32_t y = row * 32; y < row * 32 + 32; ++y)
            for (int32_t x = column * 32; x < column * 32 + 32; ++x)
                count += Page->Board.GetScanLine(y)[x] == kYellow;
        return count;
    };
    EXPECT_EQ(yellow(2, 5), 0);
    Page->TrackPointer({2 * 32 + 5, 5 * 32 + 5});
    EXPECT_GT(yellow(2, 5), 20);
    // Moving on must restore the cell that was left as well as light the new one.
    Page->TrackPointer({3 * 32 + 5, 5 * 32 + 5});
    EXPECT_EQ(yellow(2, 5), 0);
    EXPECT_GT(yellow(3, 5), 20);

    // In the Directions mode only the mark of the quarter pointed at.
    ClickMode("SpeedButton3");
    Page->TrackPointer({3 * 32 + 16, 5 * 32 + 2});
    const int up = yellow(3, 5);
    Page->TrackPointer({3 * 32 + 2, 5 * 32 + 16});
    EXPECT_GT(up, 10);
    EXPECT_EQ(yellow(3, 5), up);  // the left arrow, as large as the up arrow
    // Equal counts alone would also fit an up arrow that stayed lit. The strip at the middle of
    // the top edge, where that arrow is drawn, must therefore hold no yellow.
    for (int32_t y = 5 * 32; y < 5 * 32 + 8; ++y)
        for (int32_t x = 3 * 32 + 8; x < 3 * 32 + 24; ++x)
            EXPECT_NE(Page->Board.GetScanLine(y)[x], kYellow) << x << "," << y;
}

TEST_F(ChipSetPageTest, ThePointerRepaintsTheSheetsOnlyWhenItMoves)
{
    Open();
    // Take gives one digit for each watched box, lower sheet first, and starts afresh: "10" means
    // that only the lower sheet was repainted since the last call.
    TPaintWatch watch({Page->PaintBox1, Page->PaintBox2});
    const auto pointAt = [this, &watch](QWidget* box, int x, int y) {
        // Timer1Timer reads the real cursor position, so the cursor is moved first and the handler
        // is then called in place of a tick.
        QCursor::setPos(box->mapToGlobal(QPoint(x, y)));
        Page->Timer1Timer();
        return watch.Take();
    };
    EXPECT_EQ(pointAt(Page->PaintBox1, 2 * 32 + 5, 5 * 32 + 5), "10");
    Page->Timer1Timer();
    EXPECT_EQ(watch.Take(), "00");
    EXPECT_EQ(pointAt(Page->PaintBox1, 2 * 32 + 6, 5 * 32 + 5), "10");  // the quarter may change
    // Upper tile 0 never lights up: the pointer resting on it repaints nothing either.
    ShowUpperTab();
    // Drops the repaints caused by changing the tab, so that they are not counted for the pointer
    // move below.
    watch.Take();
    EXPECT_EQ(pointAt(Page->PaintBox2, 2 * 32 + 5, 5 * 32 + 5), "01");
    EXPECT_EQ(pointAt(Page->PaintBox2, 5, 5), "01");  // the cell left goes dark
    Page->Timer1Timer();
    EXPECT_EQ(watch.Take(), "00");
}

// Entering a sheet starts Timer1 and leaving it stops the timer. No tick comes after that, so the
// leave handler must take one last reading itself; otherwise Pointer would stay on the old cell
// and leave it lit. The stored (-40, 3) shows that this reading was taken.
TEST_F(ChipSetPageTest, ThePointerIsFollowedOnlyWhileItIsOverASheet)
{
    Open();
    EXPECT_FALSE(Page->Timer1->isActive());
    for (TOpaquePaintBox* box : {Page->PaintBox1, Page->PaintBox2}) {
        SCOPED_TRACE(box == Page->PaintBox1 ? "lower" : "upper");
        Get<QTabWidget>("PageControl1")->setCurrentIndex(box == Page->PaintBox1 ? 0 : 1);
        const QPoint over(2 * 32 + 5, 5 * 32 + 5);
        QCursor::setPos(box->mapToGlobal(over));
        QEnterEvent enter(over, box->mapTo(box->window(), over), box->mapToGlobal(over));
        // Sent directly, the event is handled before the call returns, so the timer can be checked
        // at once without running the event loop.
        QApplication::sendEvent(box, &enter);
        EXPECT_TRUE(Page->Timer1->isActive());
        Page->Timer1Timer();
        EXPECT_EQ(Page->Pointer, (TPoint{over.x(), over.y()}));
        // Leaving, the lit cell goes dark at once.
        QCursor::setPos(box->mapToGlobal(QPoint(-40, 3)));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(box, &leave);
        EXPECT_FALSE(Page->Timer1->isActive());
        EXPECT_EQ(Page->Pointer, (TPoint{-40, 3}));
    }
}

// Timer2 needs both a picture that exists and a page that is on screen. Record 2 names a picture
// that was never installed, so selecting it stops the timer, and returning to record 1 starts it
// again. Hiding and showing the host must do the same without a new selection.
TEST_F(ChipSetPageTest, TheWaterPlaysOnlyWhileThePicturesWaterShowsOnTheScreen)
{
    InstallChipSetPicture(SyntheticChipSetPicture(), "Eau");
    ChipSet(1).PictureName = "Eau";
    ChipSet(2).PictureName = "Absente";
    Open();
    const auto playing = [this](int32_t id) {
        Select(id);
        return Page->Timer2->isActive();
    };
    EXPECT_TRUE(playing(1));
    EXPECT_FALSE(playing(2));
    EXPECT_TRUE(playing(1));
    Host.hide();
    EXPECT_FALSE(Page->Timer2->isActive());
    Host.show();
    EXPECT_TRUE(Page->Timer2->isActive());
}

TEST_F(ChipSetPageTest, TheWaterPreviewFollowsSequenceAndSpeed)
{
    InstallChipSetPicture(SyntheticChipSetPicture(), "Eau");
    ChipSet().PictureName = "Eau";
    Open();
    // Grabbing the box forces it to paint, which brings WaterBoard up to date before the pixel is
    // read.
    const auto frame = [this] {
        Get<TOpaquePaintBox>("PaintBox3")->grab();
        return BoardIndex(Page->WaterBoard, 0, 0) - 1;  // the quarter column, 2 a frame
    };
    // Entry i is the frame after i ticks, relative to the frame at the start of the run. A run
    // that began in the middle of the sequence would therefore show negative numbers.
    const auto run = [&](int ticks) {
        std::vector<int32_t> frames;
        const int32_t first = frame();
        for (int i = 0; i < ticks; ++i) {
            frames.push_back((frame() - first) / 2);
            Page->Timer2Timer();
        }
        return frames;
    };
    // With the first speed a frame lasts two ticks, and the first sequence swings 0, 1, 2, 1.
    EXPECT_EQ(run(8), (std::vector<int32_t>{0, 0, 1, 1, 2, 2, 1, 1}));
    // The second speed changes the frame at every tick, and choosing it restarts the count. The
    // second sequence then wraps from 2 straight to 0 instead of going back through 1.
    Get<QRadioButton>("RadioButtonB2")->click();
    EXPECT_EQ(Page->WaterTicks, 0);
    EXPECT_EQ(run(5), (std::vector<int32_t>{0, 1, 2, 1, 0}));
    Get<QRadioButton>("RadioButtonA2")->click();
    EXPECT_EQ(run(5), (std::vector<int32_t>{0, 1, 2, 0, 1}));
}

TEST_F(ChipSetPageTest, ModifyAllSetsEveryLowerTileToTheChosenTerrain)
{
    Open();
    Get<QListWidget>("ListBox1")->setCurrentRow(1);
    // The handler is registered before the click that opens the dialog, because the checks after
    // the click expect the dialog to have been answered already.
    WhenShown<TFormEDChipSetGroundAll>([](TFormEDChipSetGroundAll& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Rendre un terrain uniforme");
        auto* box = Control<QComboBox>(dialog, "ComboBox1");
        EXPECT_EQ(box->count(), 4);
        // The dialog starts from the terrain selected in the page's list. Index 3 then stands for
        // terrain 4, and filling the whole layer counts as a single modification.
        EXPECT_EQ(box->currentIndex(), 1);
        box->setCurrentIndex(3);
        Control<QPushButton>(dialog, "ButtonOk")->click();
    });
    Get<QPushButton>("Button1")->click();
    for (int32_t index = 0; index < TZynChipSetItem::kLowerTiles; ++index)
        EXPECT_EQ(ChipSet().GetTerrain(index), 4) << index;
    EXPECT_EQ(Modifications, 1);

    // Cancelling with another terrain chosen must change neither the tiles nor the count.
    WhenShown<TFormEDChipSetGroundAll>([](TFormEDChipSetGroundAll& dialog) {
        Control<QComboBox>(dialog, "ComboBox1")->setCurrentIndex(0);
        Control<QPushButton>(dialog, "ButtonCancel")->click();
    });
    Get<QPushButton>("Button1")->click();
    EXPECT_EQ(ChipSet().GetTerrain(0), 4);
    EXPECT_EQ(Modifications, 1);
}

TEST_F(ChipSetPageTest, ThePicturePickerSetsThePictureAndTheSheet)
{
    InstallChipSetPicture(SyntheticChipSetPicture(), "Village");
    Open();
    // Without a picture the tile is black; this is the state that the last checks compare with.
    EXPECT_EQ(Page->Board.GetScanLine(3 * 32)[0], 0);
    WhenShown<TFormSelChipSet>([](TFormSelChipSet& picker) {
        EXPECT_EQ(picker.Name, "Village");  // the first row for an empty name
        Control<QPushButton>(picker, "ButtonOk")->click();
    });
    Get<TDashBox>("DashBox1")->Click();
    EXPECT_EQ(ChipSet().PictureName, "Village");
    EXPECT_EQ(Get<TDashBox>("DashBox1")->Text(), "Village");
    EXPECT_EQ(Modifications, 1);
    // Lower tile 5000, the first plain tile, at twice its size.
    EXPECT_EQ(BoardIndex(Page->Board, 0, 3 * 32), 1 + 192 / 8);
    EXPECT_EQ(BoardIndex(Page->Board, 2, 3 * 32), 100);
}

TEST_F(ChipSetPageTest, TheTabAndTheListPositionAreKeptForTheRun)
{
    Open();
    Select(2);
    ShowUpperTab();
    // The page is destroyed before the second Open, so the tab and the selected record can only
    // come from state that outlives the page object.
    Page.reset();
    Open();
    EXPECT_TRUE(Page->UpperTab());
    EXPECT_EQ(Get<QLineEdit>("OverEdit1")->text(), "Grotte");
}

}  // namespace
