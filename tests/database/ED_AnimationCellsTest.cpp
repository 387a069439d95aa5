/*
 * Drives the battle animation page through its mouse, key and menu handlers and checks the cells,
 * frames and effects stored in the record. A test fills the record through the fixture, calls
 * Open, then acts on the page and reads the result back from the same record. The page, the frame
 * list and the record share the selected frame and cell, so the steps of a test depend on the ones
 * before them. Mouse positions are given as offsets from the preview's origin, the measure in
 * which cells store their place.
 */
#include "database/ED_Animation.h"

#include <gtest/gtest.h>

#include <tuple>

#include <QAction>

#include "controls/ScrollFrame.h"
#include "controls/SmartListBox.h"
#include "database/ED_Animation4.h"
#include "platform/Clipboard.h"
#include "platform/EditorLimits.h"

#include <QMenu>
#include <QTest>
#include "tests/database/AnimationFixture.h"

namespace {

// Halfway values go to the lower step, also below zero: 12 gives 8, 4 gives 0 and -4 gives -8. The
// limit of 320 is applied to the result: 330 would snap to 328 and is held to 320.
TEST(AnimationCellRules, SnappingGoesToTheNearestStepWithinTheLimits)
{
    // Value, step, snapped.
    const std::tuple<int32_t, int32_t, int32_t> cases[] = {
        {13, 8, 16}, {12, 8, 8}, {-4, 8, -8}, {4, 8, 0}, {-5, 8, -8}, {-3, 8, 0}, {316, 8, 312}, {317, 8, 320}, {330, 8, 320},
        {-330, 8, -320}, {13, 1, 13}, {400, 1, 320}, {-321, 1, -320},
    };
    for (const auto& [value, step, snapped] : cases)
        EXPECT_EQ(TFormEDAnimation::Snap(value, step), snapped) << value << " by " << step;
}

class AnimationCellsTest : public AnimationFixture {
protected:
    // Turned on before the page opens, so that drags snap to 8 pixels unless a test switches the
    // grid off.
    AnimationCellsTest() { DBSystem->AnimationGrid = 1; }
    // Rows count from 0, and the number given here is the one that Cells and Layout take for the
    // same frame.
    void SelectFrame(int32_t frame) { Get<TSmartListBox>("ListBox1")->SetItemIndex(frame); }
    // Mouse actions at offsets from the origin.
    void Press(int32_t dx, int32_t dy, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers shift = {})
    {
        // The handler expects preview coordinates, so the origin is added to the offset and read
        // anew at each call.
        Page->AnimationAreaMouseDown(button, shift, Page->Origin().X + dx, Page->Origin().Y + dy);
    }
    void Move(int32_t dx, int32_t dy, Qt::KeyboardModifiers shift = {})
    {
        Page->DummyPaintBoxMouseMove(shift, Page->Origin().X + dx, Page->Origin().Y + dy);
    }
    void Release(int32_t dx, int32_t dy) { Page->DummyPaintBoxMouseUp(Page->Origin().X + dx, Page->Origin().Y + dy); }
    // Reduces a frame to visible, X and Y per cell in order of number. Hidden placeholders are
    // listed too, which lets the tests tell a cell that left a gap from one that is gone.
    static std::vector<std::tuple<bool, int32_t, int32_t>> Layout(int32_t frame)
    {
        std::vector<std::tuple<bool, int32_t, int32_t>> cells;
        for (int32_t i = 0; i < Cells(frame).Count(); ++i) {
            const TZynAnimationCellItem& cell = *Cells(frame).GetItem(i);
            cells.emplace_back(cell.Visible != 0, cell.X, cell.Y);
        }
        return cells;
    }
    using L = std::vector<std::tuple<bool, int32_t, int32_t>>;
};

TEST_F(AnimationCellsTest, APressPlacesACellThatDragsOnTheGrid)
{
    Open();
    // The pattern chosen in the strip is what a newly placed cell takes as its Section, with the
    // same numbering.
    Page->SelectedPattern = 6;
    // A press on empty ground places the cell where the mouse is: (3, -2) is kept although the
    // grid is on. Snapping comes with the drag.
    Press(3, -2);
    ASSERT_EQ(Cells(0).Count(), 1);
    EXPECT_EQ(Page->SelectedCell, 0);
    EXPECT_EQ(Cells(0).GetItem(0)->Section, 6);
    EXPECT_EQ(Layout(0), (L{{true, 3, -2}}));
    EXPECT_TRUE(Page->Dragging());
    Release(3, -2);
    // Dragged by 13 and 12 pixels from an offset on the grid: 16 and 8.
    Cells(0).GetItem(0)->X = 0;
    // Moves the cell onto the grid by hand, as the next check is worked out from a start at (0,
    // 0).
    Cells(0).GetItem(0)->Y = 0;
    Press(0, 0);
    Move(13, 12);
    EXPECT_EQ(Layout(0), (L{{true, 16, 8}}));
    // Far outside the square the drag goes on, but the cell stops at the limit of 320 on each
    // axis.
    Move(2000, -2000);
    EXPECT_EQ(Layout(0), (L{{true, 320, -320}}));
    Release(2000, -2000);
    // Releasing ends the capture; if it stayed, later moves would go on dragging the cell.
    EXPECT_FALSE(Page->Captured());
    EXPECT_TRUE(Modifications > 0 && ModifiedFlagSeen);

    // Without the grid the cell follows the mouse pixel by pixel.
    DBSystem->AnimationGrid = 0;
    // Starts from where the clamped drag left the cell, so the press picks it up instead of
    // placing a second one.
    Press(320, -320);
    EXPECT_EQ(Page->SelectedCell, 0);
    Move(313, -300);
    EXPECT_EQ(Layout(0), (L{{true, 313, -300}}));
    Release(313, -300);
    // Outside the square of the offsets nothing is placed.
    Press(400, 0);
    // A press that places nothing also clears the selection.
    EXPECT_EQ(Page->SelectedCell, -1);
    EXPECT_EQ(Cells(0).Count(), 1);
    EXPECT_FALSE(Page->Captured());
}

TEST_F(AnimationCellsTest, AFullFrameTakesNoCellUntilOneIsFreed)
{
    // Eight cells fill a frame. They lie at X from -300 to 260 along Y -300, well away from the
    // press at (0, 200), which therefore hits none of them.
    for (int32_t i = 0; i < 8; ++i)
        AddCell(0, -300 + 80 * i, -300);
    Open();
    Press(0, 200);
    Release(0, 200);
    EXPECT_EQ(Cells(0).Count(), 8);
    EXPECT_EQ(Page->SelectedCell, -1);
    // A hidden cell counts as free room. The press takes over number 3 in place, so the count
    // stays at 8 and the numbers of the other cells do not change.
    Cells(0).GetItem(3)->Visible = 0;
    Press(0, 200);
    Release(0, 200);
    EXPECT_EQ(Cells(0).Count(), 8);
    EXPECT_EQ(Page->SelectedCell, 3);
    EXPECT_EQ(Layout(0)[3], (std::tuple{true, 0, 200}));
    EXPECT_EQ(Cells(0).GetItem(3)->Zoom, 100);
}

TEST_F(AnimationCellsTest, ARightClickUndoesTheWholeDragAlsoOfCellsMovedTogether)
{
    AddCell(0, 0, 0);
    AddCell(0, 96, 40);
    AddCell(0, -96, 40);
    Open();
    Press(96, 40);
    EXPECT_EQ(Page->SelectedCell, 1);
    // With Shift, the step of the grabbed cell, 16 right and 8 down, is added to the others too:
    // (0, 0) goes to (16, 8) and (-96, 40) to (-80, 48).
    Move(112, 48, Qt::ShiftModifier);
    EXPECT_EQ(Layout(0), (L{{true, 16, 8}, {true, 112, 48}, {true, -80, 48}}));
    // Once Shift is let go the grabbed cell moves alone; the others keep the places that the
    // shared move gave them.
    Move(136, 48);
    EXPECT_EQ(Layout(0), (L{{true, 16, 8}, {true, 136, 48}, {true, -80, 48}}));
    // The right button during a drag cancels it. All three cells return to where they stood at the
    // press, including the two moved only while Shift was down.
    Press(136, 48, Qt::RightButton);
    EXPECT_EQ(Layout(0), (L{{true, 0, 0}, {true, 96, 40}, {true, -96, 40}}));
    EXPECT_FALSE(Page->Captured());
    // The releases that follow change nothing.
    Release(136, 48);
    // The drag ended with the cancel, so a further move has nothing to carry.
    Move(160, 48);
    EXPECT_EQ(Layout(0)[1], (std::tuple{true, 96, 40}));
}

TEST_F(AnimationCellsTest, ControlReachesTheCellBeneath)
{
    AddCell(0, 0, 0);
    AddCell(0, 10, 0);
    AddCell(0, 200, 0);
    Open();
    // At X 5 the cells centred on 0 and 10 overlap, and the one with the higher number is hit
    // first.
    Press(5, 0);
    Release(5, 0);
    EXPECT_EQ(Page->SelectedCell, 1);
    Press(5, 0, Qt::LeftButton, Qt::ControlModifier);
    Release(5, 0);
    EXPECT_EQ(Page->SelectedCell, 0);
    // With nothing beneath, Ctrl keeps the cell hit.
    Press(200, 0, Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(Page->SelectedCell, 2);
}

TEST_F(AnimationCellsTest, DeletingKeepsTheNumbersOfTheCellsAfter)
{
    for (int32_t i = 0; i < 3; ++i)
        AddCell(0, 100 * i - 100, 0);
    Open();
    // Cell 1 has a neighbour after it, so deletion leaves a hidden placeholder at (0, 0) and cell
    // 2 keeps its number. The selection passes to the next visible cell.
    Page->SelectedCell = 1;
    Page->Menu_CellItemDeleteClick();
    EXPECT_EQ(Layout(0), (L{{true, -100, 0}, {false, 0, 0}, {true, 100, 0}}));
    EXPECT_EQ(Page->SelectedCell, 2);
    // Cell 2 is the last. Deleting it also drops the placeholder that would then stand at the end,
    // so three entries become one.
    Page->Menu_CellItemDeleteClick();
    EXPECT_EQ(Layout(0), (L{{true, -100, 0}}));
    EXPECT_EQ(Page->SelectedCell, 0);
    Page->Menu_CellItemDeleteClick();
    EXPECT_EQ(Cells(0).Count(), 0);
    EXPECT_EQ(Page->SelectedCell, -1);
    // With nothing selected the command does nothing, hence three modifications for four clicks.
    Page->Menu_CellItemDeleteClick();
    EXPECT_EQ(Modifications, 3);
}

TEST_F(AnimationCellsTest, PastedCellsStepAsideFromTheirEquals)
{
    AddCell(0, 40, -40).Zoom = 150;
    Open();
    Page->SelectedCell = 0;
    Page->Menu_CellItemCopyClick();
    // A key in the preview: the paste point is the middle of the view.
    QTest::keyClick(Get<QWidget>("AnimationArea"), Qt::Key_A);
    // The paste point is an offset from the origin, so the origin is subtracted from the view's
    // middle, (160, 80).
    EXPECT_EQ(Page->PastePoint(), (TPoint{160 - Page->Origin().X, 80 - Page->Origin().Y}));
    // A right press selects the cell under the mouse, here one at (40, -40) hit slightly off its
    // centre. The menu waits for the release.
    Press(43, -37, Qt::RightButton);
    EXPECT_EQ(Page->SelectedCell, 0);
    Page->DummyPaintBoxMouseUp(-5, -5);  // released outside the preview: no menu
    EXPECT_FALSE(Page->CellPopupMenu->isVisible());
    Press(43, -37, Qt::RightButton);
    Release(43, -37);
    EXPECT_TRUE(Page->CellPopupMenu->isVisible());
    // After the menu has opened by mouse, the paste point is where the button was pressed and no
    // longer the middle of the view.
    EXPECT_EQ(Page->PastePoint(), (TPoint{43, -37}));
    Page->CellPopupMenu->hide();
    // The copied cell already stands at (40, -40), so the first paste steps 8 right and 8 down to
    // (48, -32). The second finds both places taken and goes on to (56, -24).
    Page->Menu_CellItemPasteClick();
    Page->Menu_CellItemPasteClick();
    EXPECT_EQ(Layout(0), (L{{true, 40, -40}, {true, 48, -32}, {true, 56, -24}}));
    EXPECT_EQ(Cells(0).GetItem(2)->Zoom, 150);
    EXPECT_EQ(Page->SelectedCell, 2);
    // A full frame takes none.
    for (int32_t i = 0; i < 5; ++i)
        Page->Menu_CellItemPasteClick();
    // Three cells and five more pastes make exactly eight, which is full; the popup handler then
    // has to disable Paste.
    EXPECT_EQ(Cells(0).Count(), 8);
    Page->CellPopupMenuPopup();
    EXPECT_FALSE(Page->Menu_CellItemPaste->isEnabled());
}

TEST_F(AnimationCellsTest, CellNumbersMoveUpAndDown)
{
    AddCell(0, 1, 0);
    AddCell(0, 2, 0);
    Open();
    Page->SelectedCell = 1;
    Page->Menu_CellItemUpClick();  // the last: a placeholder comes first
    EXPECT_EQ(Layout(0), (L{{true, 1, 0}, {false, 0, 0}, {true, 2, 0}}));
    EXPECT_EQ(Page->SelectedCell, 2);
    Page->Menu_CellItemDownClick();  // back: the placeholder at the end goes
    EXPECT_EQ(Layout(0), (L{{true, 1, 0}, {true, 2, 0}}));
    EXPECT_EQ(Page->SelectedCell, 1);
    // Between two real cells the command swaps their numbers, and the selection follows the cell
    // to its new one.
    Page->Menu_CellItemDownClick();
    EXPECT_EQ(Layout(0), (L{{true, 2, 0}, {true, 1, 0}}));
    EXPECT_EQ(Page->SelectedCell, 0);
    // The popup handler refreshes the menu items. Number 0 cannot go lower, while moving up stays
    // possible.
    Page->CellPopupMenuPopup();
    EXPECT_FALSE(Page->Menu_CellItemDown->isEnabled());
    EXPECT_TRUE(Page->Menu_CellItemUp->isEnabled());
    // Arrows move the selected cell a grid step, Shift every cell.
    Page->Menu_ArrowKeyClick(2);
    Page->Menu_ArrowKeyClick(0);
    // The cell lands on grid lines and does not simply add 8: X 2 ends on 8, not on 10.
    EXPECT_EQ(Layout(0), (L{{true, 8, 8}, {true, 1, 0}}));
    Page->Menu_ShiftArrowKeyClick(3);
    // Direction 3 is up. The second cell snaps on the way, so its X goes from 1 to 0 although the
    // move is vertical.
    EXPECT_EQ(Layout(0), (L{{true, 8, 0}, {true, 0, -8}}));
}

TEST_F(AnimationCellsTest, FramesInsertAndDeleteWithTheirEffects)
{
    Animation().SetFrameCount(10);
    AddCell(4, 44, 0);
    AddCell(5, 55, 0);
    // Effects number frames from 1, while rows and Cells count from 0: frame 5 here is row 4.
    const int32_t frames[] = {4, 5, 7};
    for (int32_t frame : frames)
        Animation().Timings->Append()->Frame = frame;
    Open();
    SelectFrame(4);
    // Inserting duplicates the chosen frame and pushes the later ones back. Effects on the chosen
    // frame or after it move with the push, so 4, 5, 7 become 4, 6, 8.
    Page->Menu_FrameInsertClick();
    ASSERT_EQ(Animation().GetFrameCount(), 11);
    EXPECT_EQ(Layout(4), (L{{true, 44, 0}}));
    EXPECT_EQ(Layout(5), (L{{true, 44, 0}}));
    EXPECT_EQ(Layout(6), (L{{true, 55, 0}}));
    const auto timings = [] {
        std::vector<int32_t> numbers;
        for (int32_t i = 0; i < Animation().Timings->Count(); ++i)
            numbers.push_back(Animation().Timings->GetItem(i)->Frame);
        return numbers;
    };
    EXPECT_EQ(timings(), (std::vector<int32_t>{4, 6, 8}));
    EXPECT_EQ(Get<TSmartListBox>("ListBox1")->count(), 11);
    EXPECT_EQ(Get<TSmartListBox>("ListBox1")->ItemIndex(), 4);
    // Deletes the chosen frame and then its duplicate, as the selection stays on row 4. Effects
    // past the deleted frame move down by one: 4, 6, 8 become 4, 5, 7 and then 4, 5, 6. The effect
    // on a deleted frame number stays at that number and is not lost.
    Page->Menu_FrameDeleteClick();
    Page->Menu_FrameDeleteClick();
    EXPECT_EQ(Animation().GetFrameCount(), 9);
    EXPECT_EQ(Layout(4), (L{{true, 55, 0}}));
    EXPECT_EQ(timings(), (std::vector<int32_t>{4, 5, 6}));
    EXPECT_EQ(Modifications, 3);
}

TEST_F(AnimationCellsTest, FramesCopyPasteAndCloneWithEightCellsAtMost)
{
    Animation().SetFrameCount(3);
    // Ten cells in a frame from the file: the first eight are kept when the record is shown.
    for (int32_t i = 0; i < 10; ++i)
        AddCell(0, i, 0);
    // Cleared so that the flag seen after Open can come only from the trimming to eight cells.
    Animation().Modified = false;
    Open();
    EXPECT_EQ(Cells(0).Count(), 8);
    EXPECT_TRUE(Animation().Modified);
    EXPECT_EQ(Layout(0).back(), (std::tuple{true, 7, 0}));

    // A block of ten cells on the clipboard pastes as eight.
    TZynAnimationPatternItem wide(1);
    for (int32_t i = 0; i < 10; ++i)
        wide.Cells->Append()->X = 100 + i;
    wide.CopyToClipboard(572);
    SelectFrame(1);
    // Paste is enabled according to what the clipboard holds when the menu opens, so the popup
    // handler is called before the check.
    Page->FrameListPopupMenuPopup();
    EXPECT_TRUE(Page->Menu_FramePaste->isEnabled());
    Page->Menu_FramePasteClick();
    EXPECT_EQ(Cells(1).Count(), 8);
    EXPECT_EQ(Cells(1).GetItem(7)->X, 107);
    // Copy and paste, cut, clone.
    SelectFrame(0);
    Page->Menu_FrameCopyClick();
    SelectFrame(2);
    Page->Menu_FramePasteClick();
    EXPECT_EQ(Layout(2), Layout(0));
    // Cutting empties the frame of its cells but keeps the frame itself, so the paste after it
    // still has a target.
    Page->Menu_FrameCutClick();
    EXPECT_EQ(Cells(2).Count(), 0);
    Page->Menu_FramePasteClick();
    EXPECT_EQ(Layout(2), Layout(0));
    // The button copies the cells of the frame before into the selected one: frame 2 ends up equal
    // to frame 1.
    Page->Button1Click();
    EXPECT_EQ(Layout(2), Layout(1));
    SelectFrame(1);
    Page->Menu_FrameClearClick();
    EXPECT_EQ(Cells(1).Count(), 0);

    // One frame cannot be deleted; the editor's frame limit stops insertion.
    Animation().SetFrameCount(1);
    Page->ShowRecord();
    Page->FrameListPopupMenuPopup();
    EXPECT_FALSE(Page->Menu_FrameDelete->isEnabled());
    EXPECT_TRUE(Page->Menu_FrameInsert->isEnabled());
    // The handler is called although its menu item is disabled: it has to refuse by itself, since
    // the state of the item is refreshed only by the popup handler.
    Page->Menu_FrameDeleteClick();
    EXPECT_EQ(Animation().GetFrameCount(), 1);
    Animation().SetFrameCount(EditorLimits().MaxAnimationFrames);
    Page->ShowRecord();
    Page->FrameListPopupMenuPopup();
    EXPECT_FALSE(Page->Menu_FrameInsert->isEnabled());
    Page->Menu_FrameInsertClick();
    EXPECT_EQ(Animation().GetFrameCount(), EditorLimits().MaxAnimationFrames);
}

// Frames and cells read from a file may leave gaps in their ids: each edit acts on the frame
// or the cell chosen.
TEST_F(AnimationCellsTest, WithGapsInTheIdsEditsActOnTheFrameAndTheCellChosen)
{
    // The frames get ids 1, 2 and 5 at positions 0, 1 and 2. Code that took an id for position + 1
    // would go wrong at the third frame.
    TZynAnimationPattern& frames = *Animation().Frames;
    frames.Clear();
    for (const int32_t id : {1, 2, 5})
        frames.GetOrCreate(id);
    for (const int32_t id : {1, 2, 5})
        Cells(2).GetOrCreate(id)->X = id * 10;
    AddCell(0, 7, 0);
    Open();

    SelectFrame(2);
    // The duplicate has to follow the frame with id 5, found by position. Both copies keep the
    // three cells, whose ids have the same gap.
    Page->Menu_FrameInsertClick();
    ASSERT_EQ(frames.Count(), 4);
    const L last{{true, 10, 0}, {true, 20, 0}, {true, 50, 0}};
    EXPECT_EQ(Layout(2), last);
    EXPECT_EQ(Layout(3), last);
    SelectFrame(3);
    Page->Menu_FrameDeleteClick();
    ASSERT_EQ(frames.Count(), 3);
    EXPECT_EQ(Layout(2), last);

    // The last cell deleted goes, whatever its id.
    SelectFrame(2);
    // Position 2 holds the cell with id 5. Being last it is removed outright and leaves no
    // placeholder.
    Page->SelectedCell = 2;
    Page->Menu_CellItemDeleteClick();
    EXPECT_EQ(Layout(2), (L{{true, 10, 0}, {true, 20, 0}}));
    EXPECT_EQ(Page->SelectedCell, 1);

    SelectFrame(0);
    Page->Menu_FrameCopyClick();
    SelectFrame(2);
    Page->Menu_FramePasteClick();
    EXPECT_EQ(Layout(2), (L{{true, 7, 0}}));
    // Clearing the source after the paste shows that the target holds cells of its own.
    SelectFrame(0);
    Page->Menu_FrameClearClick();
    EXPECT_EQ(Cells(0).Count(), 0);
    EXPECT_EQ(Layout(2), (L{{true, 7, 0}}));
    EXPECT_EQ(frames.Count(), 3);
}

class AnimationPreviewTest : public AnimationFixture {};

TEST_F(AnimationPreviewTest, TheStripAndTheFramesShowWhereTheCellsAre)
{
    // The reference is kept past the next AddCell and Open because the bounds of this cell are
    // needed again below.
    TZynAnimationCellItem& previous = AddCell(0, -40, 0);
    previous.Zoom = 50;
    AddCell(1, 40, 0).Zoom = 50;
    Open();
    // The strip picks the cell under the mouse, scrolled by whole cells.
    TScrollFrame* strip = Get<TScrollFrame>("PatternArea");
    // The strip's cells are 96 pixels wide, so 100 falls in the second one, number 1. Scrolled to
    // 960, a press at 5 falls at 965, which is number 10.
    Page->PatternAreaMouseDown(Qt::LeftButton, 100);
    EXPECT_EQ(Page->SelectedPattern, 1);
    strip->HorzScrollBar().SetPosition(960);
    Page->PatternAreaMouseDown(Qt::LeftButton, 5);
    EXPECT_EQ(Page->SelectedPattern, 10);
    strip->HorzScrollBar().SetPosition(2400);
    Page->PatternAreaMouseDown(Qt::LeftButton, 540);
    // A press at the far right gives the last pattern, 24, and no number beyond it.
    EXPECT_EQ(Page->SelectedPattern, 24);

    // The second frame: its own cell framed in red, the first frame's in blue.
    Get<TSmartListBox>("ListBox1")->SetItemIndex(1);
    const TRect own = TFormEDAnimation::CellBounds(Page->Origin(), *Cells(1).GetItem(0), false);
    const TRect before = TFormEDAnimation::CellBounds(Page->Origin(), previous, false);
    // The preview holds 16-bit pixels with five, six and five bits for red, green and blue: 0xF800
    // is pure red and 0x001F pure blue. Right and Bottom lie just outside the cell, hence the - 1.
    const auto pixel = [this](int32_t x, int32_t y) { return Page->PreviewBoard.GetScanLine(y)[x]; };
    EXPECT_EQ(pixel(own.Right - 1, own.Bottom - 1), 0xF800);
    EXPECT_EQ(pixel(before.Right - 1, before.Bottom - 1), 0x001F);
    // A double click opens the cell's properties and swallows the press that comes with it.
    Page->SelectedCell = 0;
    // Registered before the double click, because the dialog blocks until it is closed.
    WhenShown<TFormEDAnimationCell>([](TFormEDAnimationCell& dialog) { dialog.reject(); });
    Page->AnimationAreaDblClick();
    // Stands for the press that comes with a double click. Were it handled as a normal one, it
    // would place a second cell or start a drag.
    Page->AnimationAreaMouseDown(Qt::LeftButton, {}, 5, 5);
    EXPECT_EQ(Page->SelectedCell, 0);
    EXPECT_FALSE(Page->Captured());
    EXPECT_EQ(Cells(1).Count(), 1);
    // The next press places a cell there.
    Page->AnimationAreaMouseDown(Qt::LeftButton, {}, 5, 5);
    EXPECT_EQ(Page->SelectedCell, 1);
    EXPECT_EQ(Cells(1).Count(), 2);
}

}  // namespace
