/*
 * Triggers the commands of the map tree pane's menus and checks what their dialogs do to the tree,
 * the shown map and the start positions. The fixture writes a project to disk and has the pane
 * load it. The commands run modal dialogs, so a test registers its WhenModal callback first and
 * then triggers the action, which returns once the callback has closed the dialog. The results are
 * then read from Tree, Map and Pane, which all tests of the fixture share by name but get fresh
 * for each test.
 */
#include <deque>
#include <filesystem>

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QRadioButton>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "controls/DialEdits.h"
#include "controls/SmartTree.h"
#include "platform/EditorLimits.h"
#include "shell/ED_Area.h"
#include "shell/ED_Map.h"
#include "shell/MapShift.h"
#include "shell/MapTreeView.h"
#include "tests/shell/PickerTestSupport.h"
#include "tests/shell/ShellDialogs.h"
#include "tests/support/MessageBoxScript.h"

namespace fs = std::filesystem;

namespace {

// A project whose tree holds maps 1, 2 (below 1) and 4, each 20 x 15; map 1 is shown.
class MapTreeDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetInsideEditor(true);
        fs::create_directories(MapWorkFolder());
        WriteGameTitle(ProjectFolder, "Jeu");
        // This local tree serves only to write the project; the pane then loads the saved file
        // into the member Tree.
        TZynMapTree tree;
        tree.AddItem(0, 0);
        tree.AddItem(0, 1);
        tree.AddItem(1, 2);
        // Id 3 is left out on purpose of the sequence, so that the first free id is a gap and not
        // the number after the last.
        tree.AddItem(0, 4);
        for (int32_t id : {1, 2, 4}) {
            tree.TCatalogOf::FindItem(id)->Kind = kMapTreeMap;
            tree.TCatalogOf::FindItem(id)->Name = Format("Carte%d", id);
            TZynMap map(0);
            map.Reset();
            map.SaveToProject(id);
        }
        tree.CurrentId = 1;
        tree.SaveToProject();
        // The pane works on the fixture's own objects, and both pointers must be set before
        // LoadTree uses them.
        Pane.MapTree = &Tree;
        Pane.Map = &Map;
        Pane.LoadTree();
    }
    void TearDown() override { SetInsideEditor(false); }

    // Makes the node with this id current, and the pane follows by making that entry the one its
    // menu commands act on. An id without a node leaves the selection as it was.
    void Select(int32_t id)
    {
        QTreeWidgetItemIterator it(Pane.TreeView1);
        for (; *it; ++it)
            if ((*it)->data(0, kMapTreeIdRole).toInt() == id)
                Pane.TreeView1->setCurrentItem(*it);
    }
    TZynMapTreeItem& Entry(int32_t id) { return *Tree.TCatalogOf::FindItem(id); }

    TProjectFixture Project;
    TZynDataBase Data;
    TZynMapTree Tree;
    TZynMap Map{0};
    // Declared last, so it is destroyed first, while the tree and the map it points to still
    // exist.
    TFormMapTree Pane;
};

}  // namespace

TEST_F(MapTreeDialogsTest, ANewMapTakesTheFirstFreeIdAndTheDialogsValues)
{
    // The selected map becomes the parent of the new one, which is why the dialog does not see it
    // as top level.
    Select(1);
    WhenModal<TFormEDMap>([](TFormEDMap* dialog) {
        // Ids 1, 2 and 4 are taken, so 3 is the first free one, and the proposed name is built
        // from it.
        EXPECT_EQ(dialog->MapId, 3);
        EXPECT_EQ(dialog->Name, "Carte3");
        EXPECT_TRUE(dialog->IsNew);
        EXPECT_FALSE(dialog->TopLevel);
        Control<QRadioButton>(*dialog, "RadioMusic1")->click();
        Control<TDialEdit>(*dialog, "DialEdit1")->SetValue(33);
        Control<QPushButton>(*dialog, "ButtonOk")->click();
    });
    Pane.findChild<QAction*>("MenuMapNewMap")->trigger();
    // The new map is selected at once, and Map now holds it with the width entered in the dialog.
    EXPECT_EQ(Tree.CurrentId, 3);
    EXPECT_EQ(Entry(3).ParentId, 1);
    EXPECT_EQ(Entry(3).Kind, kMapTreeMap);
    EXPECT_EQ(Entry(3).Name, "Carte3");
    EXPECT_EQ(Entry(3).MusicMode, 1);
    EXPECT_EQ(Map.Width, 33);
    EXPECT_TRUE(Map.Modified);

    // Cancelled, nothing is added.
    WhenModal<TFormEDMap>([](TFormEDMap* dialog) { dialog->reject(); });
    Pane.findChild<QAction*>("MenuMapNewMap")->trigger();
    // With 3 now in use, 5 is the next free id, the one a map would have received had the cancel
    // not worked.
    EXPECT_EQ(Tree.TCatalogOf::FindItem(5), nullptr);
}

TEST_F(MapTreeDialogsTest, ShrinkingAMapDropsWhatLiesBeyondItsEdge)
{
    Select(1);
    // Widens the map from 20 to 25 columns, so that columns 20 to 24 can hold things which the
    // dialog then cuts off.
    Map.SetWidth(25);
    // Only event 2, at column 22, lies beyond the new edge. Event 3 sits at row 12 of 15 and must
    // stay.
    for (const auto& [id, x, y] : {std::tuple{1, 3, 3}, {2, 22, 3}, {3, 3, 12}}) {
        TZynEventItem& event = *Map.Events.GetOrCreate(id);
        event.X = x;
        event.Y = y;
    }
    Tree.StartPositions->SetMapId(kStartParty, 1);
    // Column 21 is cut off, so the party loses its start; the boat at column 4 keeps its own.
    Tree.StartPositions->SetX(kStartParty, 21);
    Tree.StartPositions->SetMapId(kStartBoat, 1);
    Tree.StartPositions->SetX(kStartBoat, 4);
    WhenModal<TFormEDMap>([](TFormEDMap* dialog) {
        EXPECT_FALSE(dialog->IsNew);
        EXPECT_TRUE(dialog->TopLevel);
        EXPECT_EQ(dialog->Name, "Carte1");
        Control<QLineEdit>(*dialog, "Edit1")->setText("Ville");
        Control<TDialEdit>(*dialog, "DialEdit1")->SetValue(20);
        Control<QPushButton>(*dialog, "ButtonOk")->click();
    });
    Pane.findChild<QAction*>("MenuMapProperties")->trigger();
    EXPECT_EQ(Map.Width, 20);
    EXPECT_EQ(Map.Events.Count(), 2);
    EXPECT_EQ(Map.Events.TCatalogOf::FindItem(2), nullptr);
    // A start position that is cut off is cleared to map 0 and column 0, not moved to the nearest
    // cell left.
    EXPECT_EQ(Tree.StartPositions->GetMapId(kStartParty), 0);
    EXPECT_EQ(Tree.StartPositions->GetX(kStartParty), 0);
    EXPECT_EQ(Tree.StartPositions->GetMapId(kStartBoat), 1);
    EXPECT_EQ(Entry(1).Name, "Ville");
    EXPECT_EQ(Pane.TreeView1->currentItem()->text(0), "Ville");
    // A top-level map follows no parent.
    EXPECT_EQ(Entry(1).TeleportMode, 1);
}

// A map made by an editor whose limits were raised: its size edits show the limits.
TEST_F(MapTreeDialogsTest, AMapPastTheLimitsKeepsItsSizeAndWhatLiesOnItThroughAnUntouchedDialog)
{
    // The sizes are derived from the limits in force, so the map exceeds them whatever their
    // values are.
    const TEditorLimits& limits = EditorLimits();
    const int32_t width = limits.MaxMapWidth + 100;
    const int32_t height = limits.MaxMapHeight + 50;
    Select(1);
    Map.SetWidth(width);
    Map.SetHeight(height);
    // The chip, the event and the start position all go on the last cell, which losing a single
    // row or column would remove.
    Map.LowerLayer->SetChip(width - 1, height - 1, 5001);
    TZynEventItem& event = *Map.Events.GetOrCreate(1);
    event.X = width - 1;
    event.Y = height - 1;
    Tree.StartPositions->SetMapId(kStartParty, 1);
    Tree.StartPositions->SetX(kStartParty, width - 1);
    Tree.StartPositions->SetY(kStartParty, height - 1);
    // No answers are given, since no question is expected.
    TMessageBoxScript boxes;
    WhenModal<TFormEDMap>([&limits](TFormEDMap* dialog) {
        // The edits can show no more than the limits, so their text is smaller than the map.
        // Pressing OK must not take that text for a new size.
        EXPECT_EQ(Control<TDialEdit>(*dialog, "DialEdit1")->text(), QString::number(limits.MaxMapWidth));
        EXPECT_EQ(Control<TDialEdit>(*dialog, "DialEdit2")->text(), QString::number(limits.MaxMapHeight));
        Control<QPushButton>(*dialog, "ButtonOk")->click();
    });
    Pane.findChild<QAction*>("MenuMapProperties")->trigger();
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_EQ(Map.Width, width);
    EXPECT_EQ(Map.Height, height);
    EXPECT_EQ(Map.LowerLayer->GetChip(width - 1, height - 1), 5001);
    EXPECT_EQ(Map.Events.Count(), 1);
    EXPECT_EQ(Tree.StartPositions->GetMapId(kStartParty), 1);
    EXPECT_EQ(Tree.StartPositions->GetX(kStartParty), width - 1);
}

// The user who changes a size the edit could not show cuts more than it showed: asked first.
TEST_F(MapTreeDialogsTest, ACutPastWhatTheSizeEditsShowIsAskedFirst)
{
    const TEditorLimits& limits = EditorLimits();
    const int32_t wide = limits.MaxMapWidth + 100;
    const int32_t tall = limits.MaxMapHeight + 50;
    // Answers are given to the questions in turn, and Asked is how many must appear. In the first
    // row IDNO keeps the dialog open and IDYES accepts the second OK; only the height becomes 400,
    // the width keeps its value past the limit.
    const struct {
        const char* Name;
        int32_t Width, Height;
        const char* Edit;
        int32_t Chosen;
        std::deque<int> Answers;
        size_t Asked;
        int32_t WidthAfter, HeightAfter;
    } rows[] = {
        {"the height refused, then accepted", wide, tall, "DialEdit2", 400, {IDNO, IDYES}, 2, wide, 400},
        {"the width accepted", wide, tall, "DialEdit1", 480, {IDYES}, 1, 480, tall},
        {"a map within the limits", 100, 80, "DialEdit1", 50, {}, 0, 50, 80},
        {"a map below the smallest size keeps the side left alone", 10, 8, "DialEdit1", 50, {}, 0, 50, 8},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        Select(1);
        // The rows share one map, so each sets both sides again before its dialog opens.
        Map.SetWidth(row.Width);
        Map.SetHeight(row.Height);
        TMessageBoxScript boxes(row.Answers);
        bool keptOpen = false;
        WhenModal<TFormEDMap>([&row, &keptOpen](TFormEDMap* dialog) {
            Control<TDialEdit>(*dialog, row.Edit)->SetValue(row.Chosen);
            QPushButton* ok = Control<QPushButton>(*dialog, "ButtonOk");
            ok->click();
            // A refused question leaves the dialog open. Reading it here is still possible because
            // the modal call has not returned yet; the result is kept for the checks after it.
            keptOpen = dialog->isVisible();
            if (keptOpen)
                ok->click();
        });
        Pane.findChild<QAction*>("MenuMapProperties")->trigger();
        ASSERT_EQ(boxes.Shown.size(), row.Asked);
        for (const std::string& text : boxes.Texts())
            EXPECT_EQ(text, "Des éléments seront perdus à la suite de cette opération, "
                            "êtes-vous sûr(e) de vouloir procéder?");
        // Two questions mean the first was refused, so that is the only case in which the dialog
        // stays open after the first OK.
        EXPECT_EQ(keptOpen, row.Asked == 2);
        EXPECT_EQ(Map.Width, row.WidthAfter);
        EXPECT_EQ(Map.Height, row.HeightAfter);
    }
}

TEST_F(MapTreeDialogsTest, ShiftingMovesTheStartPositionsWithTheMap)
{
    Select(1);
    Tree.StartPositions->SetMapId(kStartParty, 1);
    // 19 is the last of 20 columns, so one step to the right wraps round to column 0, while row 7
    // is unaffected.
    Tree.StartPositions->SetX(kStartParty, 19);
    Tree.StartPositions->SetY(kStartParty, 7);
    WhenModal<TFormMapShift>([](TFormMapShift* dialog) {
        EXPECT_EQ(dialog->MapWidth, 20);
        Control<QRadioButton>(*dialog, "RadioButton3")->click();  // Droite
        Control<TDialEdit>(*dialog, "DialEdit1")->SetValue(1);
        Control<QPushButton>(*dialog, "ButtonOk")->click();
    });
    Pane.findChild<QAction*>("MenuMapShift")->trigger();
    EXPECT_EQ(Tree.StartPositions->GetX(kStartParty), 0);
    EXPECT_EQ(Tree.StartPositions->GetY(kStartParty), 7);
    // The change is now recorded on the tree entry and no longer on the map object.
    EXPECT_TRUE(Entry(1).Modified);
    EXPECT_FALSE(Map.Modified);  // written to the work folder
}

TEST_F(MapTreeDialogsTest, ANewAreaCoversTheWholeMapAndItsPropertiesComeBack)
{
    Select(2);
    WhenModal<TFormEDArea>([](TFormEDArea* dialog) {
        // Areas take their ids from the same sequence as maps, so the gap at 3 is used here as
        // well.
        EXPECT_EQ(dialog->AreaId, 3);
        EXPECT_EQ(dialog->Name, "Zone0003");
        // The proposed rectangle is the full size of map 2, the selected parent.
        EXPECT_EQ(dialog->AreaRect, (TRect{0, 0, 20, 15}));
        dialog->Encounters->Append()->MonGroupId = 1;
        Control<QPushButton>(*dialog, "ButtonOk")->click();
    });
    Pane.findChild<QAction*>("MenuMapNewArea")->trigger();
    EXPECT_EQ(Entry(3).Kind, kMapTreeArea);
    EXPECT_EQ(Entry(3).ParentId, 2);
    EXPECT_EQ(Entry(3).Encounters.Count(), 1);

    Select(3);
    WhenModal<TFormEDArea>([](TFormEDArea* dialog) {
        EXPECT_FALSE(dialog->IsNew);
        // The encounter added in the first dialog went into the entry on OK and is handed to this
        // second dialog.
        EXPECT_EQ(dialog->Encounters->Count(), 1);
        Control<QLineEdit>(*dialog, "Edit1")->setText("Lac");
        // Four different numbers, so that a swapped side would show in the final comparison.
        dialog->AreaRect = {1, 2, 3, 4};
        Control<QPushButton>(*dialog, "ButtonOk")->click();
    });
    Pane.findChild<QAction*>("MenuAreaProperties")->trigger();
    EXPECT_EQ(Entry(3).Name, "Lac");
    EXPECT_EQ(Entry(3).GetAreaRect(), (TRect{1, 2, 3, 4}));
}

TEST_F(MapTreeDialogsTest, GeneratingNeedsTheGeneratorAndFillsTheMap)
{
    Select(1);
    QAction* generate = Pane.findChild<QAction*>("MenuMapGenerate");
    // Emitting the signal by hand updates the actions as opening the menu would, without showing a
    // menu that waits for the user.
    Pane.PopupMenu2->aboutToShow();
    EXPECT_FALSE(generate->isEnabled());
    Map.GeneratorOn = 1;
    Map.GeneratorMode = 3;
    for (int32_t slot = 0; slot < 4; ++slot)
        Map.SetGeneratorChip(slot, 5001 + slot);
    // The enabled state is worked out when the menu is about to show, so the signal is needed
    // again after the generator is switched on. A disabled action would ignore trigger.
    Pane.PopupMenu2->aboutToShow();
    EXPECT_TRUE(generate->isEnabled());
    // A copy, not a reference, so that the cells can be compared with their state before
    // generating.
    const std::vector<uint16_t> before = Map.LowerLayer->Cells();
    generate->trigger();
    EXPECT_NE(Map.LowerLayer->Cells(), before);
    EXPECT_TRUE(Map.Modified);
}
