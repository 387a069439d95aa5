/*
 * Tests ShowMapSetPlace, the modal picker for a map, a cell and a direction. It starts from a
 * TPlaceChoice and writes the result into the same object when confirmed. WhenModal has to be set
 * up before the call, because the call returns once the dialog has closed. The fixture builds the
 * map tree in memory and turns the editor mode on for the length of a test.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "events/commands/EvCmd10810.h"
#include "shell/MapPosSetter.h"
#include "shell/MapSetPlace.h"
#include "shell/MapTreeView.h"
#include "tests/shell/ShellDialogs.h"

namespace {

// A tree of the root, map 3 "Ville", whose file is missing (it shows as an empty map), and its
// area 4 "Forêt".
class EvCmd10810PlaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetInsideEditor(true);
        Tree.AddItem(0, 0);
        Tree.AddItem(0, 3);
        Tree.TCatalogOf::FindItem(3)->Kind = kMapTreeMap;
        Tree.TCatalogOf::FindItem(3)->Name = "Ville";
        Tree.AddItem(3, 4);
        Tree.TCatalogOf::FindItem(4)->Kind = kMapTreeArea;
        Tree.TCatalogOf::FindItem(4)->Name = "Forêt";
        Tree.CurrentId = 3;
        Choice.Caption = "Téléporter";
        Choice.MapTree = &Tree;
        Choice.MapId = 3;
        Choice.PosX = 4;
        Choice.PosY = 5;
        Choice.Direction = 2;
    }
    // The editor mode is not part of the fixture, so it is put back for the tests that run later
    // in the same process.
    void TearDown() override { SetInsideEditor(false); }

    TZynMapTree Tree;
    TPlaceChoice Choice;
    QWidget Owner;
};

}  // namespace

TEST_F(EvCmd10810PlaceTest, TheMapsPositionPickerChoosesThePlace)
{
    WhenModal<TFormMapSetPlace>([](TFormMapSetPlace* picker) {
        EXPECT_EQ(picker->windowTitle(), "Téléporter");
        EXPECT_EQ(picker->PosSetter->PosX, 4);
        picker->PosSetter->SetPosition(7, 8);
        picker->findChild<QPushButton*>("ButtonOk")->click();
    });
    EXPECT_TRUE(ShowMapSetPlace(&Owner, Choice));
    EXPECT_EQ(Choice.MapId, 3);
    EXPECT_EQ(Choice.PosX, 7);
    EXPECT_EQ(Choice.PosY, 8);
    // The direction was not touched in the picker and must come back as given.
    EXPECT_EQ(Choice.Direction, 2);

    WhenModal<TFormMapSetPlace>([](TFormMapSetPlace* picker) {
        picker->PosSetter->SetPosition(1, 1);
        picker->reject();
    });
    EXPECT_FALSE(ShowMapSetPlace(&Owner, Choice));
    // The picker was moved to 1, 1 and then rejected, so Choice still holds the 7 from the OK
    // before.
    EXPECT_EQ(Choice.PosX, 7);
}

TEST_F(EvCmd10810PlaceTest, TheCallersOptionsReachThePicker)
{
    struct TCase {
        bool AnyEntry, PositionRequired, MapFixed, HasDirection;
        int32_t MapId;
        bool OkEnabled;  // with no cell chosen
    };
    // With no cell chosen, OK depends on whether a position is required. The third case opens on
    // area 4 and also checks that a fixed map disables the tree pane.
    const TCase cases[] = {
        {false, true, false, true, 3, false},
        {false, false, false, false, 3, true},
        {true, false, true, true, 4, true},  // the area itself, its map held
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.MapId);
        Choice.AnyEntry = c.AnyEntry;
        Choice.PositionRequired = c.PositionRequired;
        Choice.MapFixed = c.MapFixed;
        Choice.HasDirection = c.HasDirection;
        // Choice is shared by the cases and the picker writes into it, so the map, the cell and
        // the direction are set anew for each one.
        Choice.Direction = 2;
        Choice.MapId = c.MapId;
        Choice.PosX = -1;
        Choice.PosY = -1;
        WhenModal<TFormMapSetPlace>([&c](TFormMapSetPlace* picker) {
            EXPECT_EQ(picker->MapTreePane->isEnabled(), !c.MapFixed);
            EXPECT_EQ(picker->findChild<QWidget*>("GroupBox1")->isVisible(), c.HasDirection);
            // RadioButton5 stands for direction 4. The second case checks it too, but without
            // HasDirection the 2 given must stay.
            picker->findChild<QRadioButton*>("RadioButton5")->setChecked(true);
            auto* ok = picker->findChild<QPushButton*>("ButtonOk");
            EXPECT_EQ(ok->isEnabled(), c.OkEnabled);
            // The dialog has to be closed on both paths, or ShowMapSetPlace would not return.
            if (ok->isEnabled())
                ok->click();
            else
                picker->reject();
        });
        EXPECT_EQ(ShowMapSetPlace(&Owner, Choice), c.OkEnabled);
        EXPECT_EQ(Choice.MapId, c.MapId);
        EXPECT_EQ(Choice.PosX, -1);
        if (c.OkEnabled) {
            EXPECT_EQ(Choice.Direction, c.HasDirection ? 4 : 2);
        }
        // Opening on area 4 must not change the tree's own current entry.
        EXPECT_EQ(Tree.CurrentId, 3);
    }
}
