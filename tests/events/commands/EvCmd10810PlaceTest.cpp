#include <gtest/gtest.h>

#include <QPushButton>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "events/commands/EvCmd10810.h"
#include "shell/MapPosSetter.h"
#include "shell/MapSetPlace.h"
#include "tests/shell/ShellDialogs.h"

namespace {

// A tree of the root and map 3 "Ville", whose file is missing: it shows as an empty map.
class EvCmd10810PlaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetInsideEditor(true);
        Tree.AddItem(0, 0);
        Tree.AddItem(0, 3);
        Tree.TCatalogOf::FindItem(3)->Kind = kMapTreeMap;
        Tree.TCatalogOf::FindItem(3)->Name = "Ville";
        Tree.CurrentId = 3;
        Choice.Caption = "Téléporter";
        Choice.MapTree = &Tree;
        Choice.MapId = 3;
        Choice.PosX = 4;
        Choice.PosY = 5;
        Choice.Direction = 2;
    }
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
    EXPECT_EQ(Choice.Direction, 2);

    WhenModal<TFormMapSetPlace>([](TFormMapSetPlace* picker) {
        picker->PosSetter->SetPosition(1, 1);
        picker->reject();
    });
    EXPECT_FALSE(ShowMapSetPlace(&Owner, Choice));
    EXPECT_EQ(Choice.PosX, 7);
}
