/*
 * Opens the dialog that picks a map, a cell and a direction, works it through its own widgets, and
 * reads the choice back. The fixture writes a small project to disk and keeps the tree and the
 * live map that each dialog points to. A test sets the options first, then calls Open, which shows
 * the dialog without blocking, and then selects, clicks or types. The tree is shared state: its
 * CurrentId follows the selection while the dialog is open and returns to its former value once
 * the dialog is hidden.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "controls/MenuButton.h"
#include "controls/OpaquePaint.h"
#include "controls/ScrollFrame.h"
#include "controls/SmartTree.h"
#include "shell/MapPosSetter.h"
#include "shell/MapSetPlace.h"
#include "shell/MapTreeView.h"
#include "tests/shell/PickerTestSupport.h"
#include "tests/shell/ShellDialogs.h"

namespace fs = std::filesystem;

namespace {

// A project whose tree holds map 1 "Ville" with area 3 "Forêt", map 5 "Tour" of 30 x 20 and
// map 6 "Cave"; map 1 is current.
class MapSetPlaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetInsideEditor(true);
        fs::create_directories(MapWorkFolder());
        WriteGameTitle(ProjectFolder, "Jeu");
        // The first argument is the parent and the second the new id, so entry 0 is the root and
        // area 3 goes below map 1.
        Tree.AddItem(0, 0);
        Tree.AddItem(0, 1);
        Tree.AddItem(1, 3);
        Tree.AddItem(0, 5);
        Tree.AddItem(0, 6);
        // Only the first row spells out std::tuple. It fixes the element type of the list, and the
        // braced rows after it are converted to that type.
        for (const auto& [id, kind, name] : {std::tuple{1, kMapTreeMap, "Ville"}, {3, kMapTreeArea, "Forêt"},
                                             {5, kMapTreeMap, "Tour"}, {6, kMapTreeMap, "Cave"}}) {
            TZynMapTreeItem& entry = *Tree.TCatalogOf::FindItem(id);
            entry.Kind = kind;
            entry.Name = name;
        }
        Tree.CurrentId = 1;
        for (int32_t id : {1, 5, 6}) {
            TZynMap map(0);
            map.Reset();
            // Only map 5 gets a size of its own, so a width of 30 in the picker tells that map 5
            // was loaded.
            if (id == 5) {
                map.SetWidth(30);
                map.SetHeight(20);
            }
            // The map is built with id 0; the id passed here decides which map of the project it
            // is saved as.
            map.SaveToProject(id);
        }
        Shown.Reset();
    }
    // The flag is set through a free function and so outlives the fixture; it is put back for the
    // tests that follow.
    void TearDown() override { SetInsideEditor(false); }

    // Fills the dialog's inputs before showing it, because the tests expect the map, cell and
    // label to be in place as soon as this returns. A mapId of 0 means no map is given, and -1, -1
    // means no cell.
    void Open(TFormMapSetPlace& dialog, int32_t mapId, int32_t x, int32_t y)
    {
        dialog.MapTree = &Tree;
        dialog.LiveMap = &Shown;
        dialog.MapId = mapId;
        dialog.PosX = x;
        dialog.PosY = y;
        dialog.show();
    }
    // Looks for the node that carries the id and makes it current, which the dialog notices as it
    // would a user's choice. When no node has the id nothing changes, and the test of the areas
    // relies on that.
    void Select(TFormMapSetPlace& dialog, int32_t id)
    {
        QTreeWidgetItemIterator it(dialog.MapTreePane->TreeView1);
        for (; *it; ++it)
            if ((*it)->data(0, kMapTreeIdRole).toInt() == id)
                dialog.MapTreePane->TreeView1->setCurrentItem(*it);
    }
    static QString LabelText(TFormMapSetPlace& dialog) { return Control<QLabel>(dialog, "Label1")->text(); }
    static bool OkEnabled(TFormMapSetPlace& dialog) { return Control<QPushButton>(dialog, "ButtonOk")->isEnabled(); }

    // Declared before the tree and the map, so it is constructed before them and destroyed after
    // them.
    TProjectFixture Project;
    TZynMapTree Tree;
    // The map the editor shows: map 1 with a change not saved yet.
    TZynMap Shown{1};
};

}  // namespace

TEST_F(MapSetPlaceTest, OpeningOnACellSelectsItsMapAndFramesTheCell)
{
    TFormMapSetPlace dialog(nullptr);
    // Direction counts from 0 and the buttons from 1: 3 checks RadioButton4, and RadioButton5
    // gives back 4 below.
    dialog.Direction = 3;
    Open(dialog, 5, 12, 8);
    // Showing the dialog is enough to move the tree from map 1 to map 5.
    EXPECT_EQ(Tree.CurrentId, 5);
    EXPECT_EQ(NodeEntry(Tree, dialog.MapTreePane->TreeView1->currentItem())->Id, 5);
    EXPECT_EQ(dialog.PosSetter->Map->Width, 30);
    EXPECT_EQ(dialog.PosSetter->PosX, 12);
    EXPECT_EQ(dialog.PosSetter->PosY, 8);
    EXPECT_EQ(dialog.PosSetter->CellSize, 16);
    EXPECT_EQ(LabelText(dialog), "0005:Tour (012,008)");
    EXPECT_TRUE(OkEnabled(dialog));
    EXPECT_TRUE(Control<QRadioButton>(dialog, "RadioButton4")->isChecked());
    // The cell is brought near the centre through the entry's view position.
    EXPECT_EQ(Tree.TCatalogOf::FindItem(5)->ScrollX, 12 * 32 - 160);
    // Both view positions count 32 per cell although the picker draws cells of 16: x gives 384 -
    // 160 = 224 and y gives 256 - 120 = 136.
    EXPECT_EQ(Tree.TCatalogOf::FindItem(5)->ScrollY, 8 * 32 - 120);

    // Moves the picker off the opening cell, so that OK has to bring back 3, 4 and not the 12, 8
    // that Open passed in.
    dialog.PosSetter->SetPosition(3, 4);
    Control<QRadioButton>(dialog, "RadioButton5")->click();
    Control<QPushButton>(dialog, "ButtonOk")->click();
    EXPECT_EQ(dialog.MapId, 5);
    EXPECT_EQ(dialog.PosX, 3);
    EXPECT_EQ(dialog.PosY, 4);
    EXPECT_EQ(dialog.Direction, 4);
    // Hidden, the tree's current map is the one before.
    EXPECT_EQ(Tree.CurrentId, 1);
}

TEST_F(MapSetPlaceTest, AnotherMapClearsThePositionAndOkNeedsOneWhenRequired)
{
    // Each pass has its own dialog, and the cancel at its end puts map 1 back, so both passes
    // start from the same tree.
    for (bool required : {true, false}) {
        TFormMapSetPlace dialog(nullptr);
        dialog.PositionRequired = required;
        Open(dialog, 5, 2, 2);
        Select(dialog, 6);
        EXPECT_EQ(dialog.MapId, 6);
        // Cell 2, 2 belonged to map 5. It is not carried over to map 6, and the label loses its
        // brackets along with it.
        EXPECT_FALSE(dialog.PosSetter->HasPosition());
        EXPECT_EQ(LabelText(dialog), "0006:Cave");
        // A map without a cell is a full answer only when no position is required. The root below
        // is refused in both cases.
        EXPECT_EQ(OkEnabled(dialog), !required);
        // The root is no map.
        Select(dialog, 0);
        EXPECT_EQ(dialog.MapId, 0);
        EXPECT_EQ(LabelText(dialog), "");
        EXPECT_FALSE(OkEnabled(dialog));
        dialog.reject();
        EXPECT_EQ(Tree.CurrentId, 1);
    }
}

TEST_F(MapSetPlaceTest, AreasAreListedAndChosenOnlyWithAnyEntry)
{
    for (bool anyEntry : {false, true}) {
        // An area is current beforehand, and the cancel at the end must bring back this 3, not map
        // 1 on which the dialog opens.
        Tree.CurrentId = 3;
        TFormMapSetPlace dialog(nullptr);
        dialog.AnyEntry = anyEntry;
        // No map given: an area current in the tree opens on its map.
        Open(dialog, 0, -1, -1);
        EXPECT_EQ(Tree.CurrentId, 1);
        EXPECT_EQ(dialog.MapId, 1);
        // Without AnyEntry no node carries id 3, so this call changes nothing and map 1 stays
        // current.
        Select(dialog, 3);
        if (anyEntry) {
            EXPECT_EQ(Tree.CurrentId, 3);
            EXPECT_EQ(dialog.MapId, 3);
            EXPECT_EQ(LabelText(dialog), "0003:Forêt");
        } else {
            EXPECT_EQ(Tree.CurrentId, 1);  // areas have no node
        }
        dialog.reject();
        EXPECT_EQ(Tree.CurrentId, 3);
    }
}

TEST_F(MapSetPlaceTest, TheShownMapIsSeenButNeverLoadedInto)
{
    Shown.Reset();
    // The width 44 exists only in memory, as map 1 was saved without it. Finding 44 in the picker
    // shows that it took the live map and not the saved one.
    Shown.SetWidth(44);
    Shown.Modified = true;
    TFormMapSetPlace dialog(nullptr);
    Open(dialog, 1, 0, 0);
    EXPECT_EQ(dialog.PosSetter->Map->Width, 44);
    // The picker has a map object of its own. Were it the live map, selecting map 5 would load
    // over the unsaved change.
    EXPECT_NE(dialog.PosSetter->Map, &Shown);
    Select(dialog, 5);
    EXPECT_EQ(dialog.PosSetter->Map->Width, 30);
    EXPECT_EQ(Shown.Width, 44);
    EXPECT_EQ(Shown.Id, 1);
    // Leaving the shown map wrote no work copy of it.
    EXPECT_FALSE(fs::exists(MapWorkFolder() + MapFileName(1)));
    EXPECT_FALSE(Tree.TCatalogOf::FindItem(1)->Modified);
}

TEST_F(MapSetPlaceTest, AFixedMapIsShownAndACellOfItIsPicked)
{
    TFormMapSetPlace dialog(nullptr);
    dialog.SetMapFixed(true);
    Open(dialog, 5, 1, 1);
    // Only the choice of map is locked; the given map is still loaded and its cells can be picked.
    EXPECT_FALSE(dialog.MapTreePane->isEnabled());
    EXPECT_EQ(dialog.MapId, 5);
    EXPECT_EQ(dialog.PosSetter->Map->Width, 30);
    EXPECT_EQ(dialog.PosSetter->Map->Height, 20);
    EXPECT_TRUE(OkEnabled(dialog));

    // A click on the map takes the cell under it.
    QWidget* paintBox = dialog.PosSetter->PaintBox;
    const QPoint point(paintBox->width() / 2, paintBox->height() / 2);
    // The cell under the middle of the box depends on how the picker is scrolled, so it is asked
    // for here and not written as a fixed number.
    const TPoint cell = dialog.PosSetter->CellAtPoint(point.x(), point.y());
    ASSERT_GE(cell.X, 0);
    ASSERT_LT(cell.X, 30);
    // 101 stands for the opening cell 1, 1 (1 * 100 + 1). If the click landed there, the checks
    // after it would pass even if the click did nothing.
    ASSERT_NE(cell.X * 100 + cell.Y, 101);
    QTest::mouseClick(paintBox, Qt::LeftButton, {}, point);
    EXPECT_EQ(dialog.PosSetter->PosX, cell.X);
    // The format pads each coordinate to three digits, so 12 appears as 012.
    EXPECT_EQ(LabelText(dialog), QString::asprintf("0005:Tour (%.3d,%.3d)", cell.X, cell.Y));
    Control<QPushButton>(dialog, "ButtonOk")->click();
    EXPECT_EQ(dialog.MapId, 5);
    EXPECT_EQ(dialog.PosX, cell.X);
    EXPECT_EQ(dialog.PosY, cell.Y);
}

TEST_F(MapSetPlaceTest, TheDirectionGroupShowsOnlyForCallersThatTakeADirection)
{
    for (bool shown : {true, false}) {
        TFormMapSetPlace dialog(nullptr);
        dialog.DirectionShown = shown;
        Open(dialog, 5, 1, 1);
        // isVisible also needs the dialog itself to be visible, so it can be asked only after
        // Open.
        EXPECT_EQ(Control<QWidget>(dialog, "GroupBox1")->isVisible(), shown);
    }
}

TEST_F(MapSetPlaceTest, TheZoomButtonsSetTheCellSize)
{
    TFormMapSetPlace dialog(nullptr);
    Open(dialog, 5, 1, 1);
    auto* large = Control<TMenuButton>(dialog, "MenuButton1");
    // The dialog starts with cells of 16, for which the second button is down. The first stands
    // for 32 and the third for 8, and choosing one releases the one before.
    EXPECT_TRUE(Control<TMenuButton>(dialog, "MenuButton2")->Down());
    dialog.MenuButtonClick(large);
    EXPECT_EQ(dialog.PosSetter->CellSize, 32);
    EXPECT_TRUE(large->Down());
    EXPECT_FALSE(Control<TMenuButton>(dialog, "MenuButton2")->Down());
    dialog.MenuButtonClick(Control<TMenuButton>(dialog, "MenuButton3"));
    EXPECT_EQ(dialog.PosSetter->CellSize, 8);
}

TEST_F(MapSetPlaceTest, TheCallersViewPositionComesBackAfterOkCancelAndAnError)
{
    TZynMapTreeItem& current = *Tree.TCatalogOf::FindItem(1);
    for (int outcome = 0; outcome < 3; ++outcome) {
        current.ScrollX = 64;
        current.ScrollY = 96;
        try {
            // Built before the dialog, so it is destroyed after it, whether the block ends
            // normally or by the exception. The view position therefore comes back after the
            // dialog's last change to it.
            TCurrentScrollKeeper keeper(&Tree);
            TFormMapSetPlace dialog(nullptr);
            Open(dialog, 1, 19, 14);
            // Opening on a cell of the current map overwrites that entry's view position. Without
            // this check the test could pass with nothing to restore.
            EXPECT_NE(current.ScrollX, 64);
            if (outcome == 0)
                Control<QPushButton>(dialog, "ButtonOk")->click();
            else if (outcome == 1)
                dialog.reject();
            else
                throw Exception("échec");
        } catch (const Exception&) {
        }
        EXPECT_EQ(current.ScrollX, 64) << outcome;
        EXPECT_EQ(current.ScrollY, 96) << outcome;
    }
}

TEST_F(MapSetPlaceTest, EscapeAndEnterInTheMapOrTheTreeAreTheDialogsCancelAndOk)
{
    // Return and Enter are two different keys in Qt, so the rows use one in the map and the other
    // in the tree.
    const struct {
        bool InTree;
        Qt::Key Key;
        QDialog::DialogCode Result;
    } cases[] = {
        {false, Qt::Key_Escape, QDialog::Rejected},
        {true, Qt::Key_Escape, QDialog::Rejected},
        {false, Qt::Key_Return, QDialog::Accepted},
        {true, Qt::Key_Enter, QDialog::Accepted},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.InTree ? "tree " : "map ") << c.Key);
        TFormMapSetPlace dialog(nullptr);
        Open(dialog, 5, 12, 8);
        // The cast gives both branches of the conditional one pointer type, as the tree and the
        // map frame are of different classes.
        QWidget* control = c.InTree ? static_cast<QWidget*>(dialog.MapTreePane->TreeView1) : dialog.PosSetter->MapFrame;
        QTest::keyClick(control, c.Key);
        // isHidden is true only for a widget that was hidden itself, not for one whose parent was.
        // These two checks thus tell a key that closed the dialog from one that closed just the
        // pane inside it.
        EXPECT_FALSE(dialog.PosSetter->isHidden());
        EXPECT_FALSE(dialog.MapTreePane->isHidden());
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), c.Result);
        EXPECT_EQ(dialog.PosX, 12);
        EXPECT_EQ(Tree.CurrentId, 1);
    }

    // Without a cell "OK" is disabled: Enter leaves the dialog open on its map, where a cell
    // can still be picked.
    TFormMapSetPlace dialog(nullptr);
    dialog.SetMapFixed(true);
    // With -1, -1 there is no cell, so OK starts disabled until the click below picks one.
    Open(dialog, 5, -1, -1);
    QWidget* map = dialog.PosSetter->MapFrame;
    QTest::keyClick(map, Qt::Key_Return);
    EXPECT_TRUE(dialog.PosSetter->isVisible());
    QTest::mouseClick(dialog.PosSetter->PaintBox, Qt::LeftButton, {}, QPoint(1, 1));
    ASSERT_TRUE(OkEnabled(dialog));
    QTest::keyClick(map, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.MapId, 5);
    // Which cell lies under the click does not matter here; a negative value would mean that none
    // was taken.
    EXPECT_TRUE(dialog.PosX >= 0 && dialog.PosY >= 0);
}
