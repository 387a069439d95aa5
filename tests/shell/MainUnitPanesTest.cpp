// The main window's map editor and tile palette: the actions reach both, the palette's
// selection becomes the brush and a pick shows in the palette.
#include <QAction>
#include <QLabel>

#include <gtest/gtest.h>

#include "TOV_RT/MapEditUtils.h"
#include "shell/ChipSelector.h"
#include "shell/MainUnit.h"
#include "shell/MapEditor.h"
#include "platform/MessageBox.h"

namespace {

class MainUnitPanesTest : public ::testing::Test {
protected:
    // The window tests compare captions with this title, so it is set before a window is built.
    void SetUp() override { SetApplicationTitle("Tovrel Studio"); }
};

TEST_F(MainUnitPanesTest, ModeZoomAndToolActionsSetTheEditorAndThePaletteTogether)
{
    TFormZynMain window;
    EXPECT_EQ(window.MapEditor->parentWidget(), window.Image3->parentWidget());
    window.Action_MapModeExecute(window.Action_MapModeLayer2);
    // UpperLayer goes with palette page 1, and Events further down with page 2.
    EXPECT_EQ(window.MapEditor->Mode, TMapEditMode::UpperLayer);
    EXPECT_EQ(window.ChipSelector->Page, 1);
    window.Action_MapScaleExecute(window.Action_MapScale3);
    EXPECT_EQ(window.MapEditor->CellSize, 8);
    window.Action_MapToolExecute(window.Action_MapToolRect);
    EXPECT_EQ(window.MapEditor->Tool, TMapTool::Rectangle);

    // The count is set by hand, so that the 0 below shows that the mode switch emptied the undo
    // ring.
    window.MapEditor->UndoManager.Count = 2;
    window.Action_MapModeExecute(window.Action_MapModeEvent);
    EXPECT_EQ(window.MapEditor->Mode, TMapEditMode::Events);
    EXPECT_EQ(window.ChipSelector->Page, 2);
    EXPECT_EQ(window.MapEditor->UndoManager.Count, 0);

    // The editor's own zoom checks the matching action.
    window.MapEditor->SetCellSize(32);
    // A cell of 8 pixels belongs to Action_MapScale3 and one of 32 to Action_MapScale1, so the
    // check must have moved from one to the other.
    EXPECT_TRUE(window.Action_MapScale1->isChecked());
    EXPECT_FALSE(window.Action_MapScale3->isChecked());
}

TEST_F(MainUnitPanesTest, ThePalettesSelectionBecomesTheBrushAndAPickedTileShowsInThePalette)
{
    TFormZynMain window;
    window.Action_MapModeExecute(window.Action_MapModeLayer1);
    // Right and bottom lie outside the selection: columns 1 and 2 of row 3, which makes a brush 3
    // - 1 = 2 wide and 4 - 3 = 1 high.
    window.ChipSelector->SetSelection({1, 3, 3, 4});
    window.ChipSelectorChange();
    const TZynCurrentChip& brush = window.MapEditor->Brushes[0];
    EXPECT_EQ(brush.Width, 2);
    EXPECT_EQ(brush.Height, 1);
    EXPECT_EQ(brush.GetChip(0, 0), 5001);
    EXPECT_EQ(brush.GetChip(1, 0), 5002);

    // The brush is still two tiles wide from the selection above. A picked tile is a brush of 1 x
    // 1.
    window.MapEditor->Brushes[0].Width = 1;
    window.MapEditor->Brushes[0].SetChip(0, 0, 4149);
    window.MapEditorChipChange();
    EXPECT_EQ(window.ChipSelector->GetSelection(), (TRect{2, 1, 3, 2}));
    // A shaped autotile is not on the palette.
    window.MapEditor->Brushes[0].SetChip(0, 0, 4123);
    window.MapEditorChipChange();
    // The pick before left {2, 1, 3, 2} selected, so the -1 values show that the palette dropped
    // it.
    EXPECT_EQ(window.ChipSelector->GetSelection(), (TRect{-1, -1, -1, -1}));
}

}  // namespace
