/*
 * Drives the map properties dialog and the encounter dialog through their named controls, then
 * checks the fields they keep, the map they write and the encounter rows. SetUp fills the shared
 * database tables first, because the dialogs take their tile sets and monster groups from them. A
 * test sets the dialog's fields or calls LoadFromMap, shows it, works the controls, and, where the
 * map matters, clicks OK and calls SaveToMap. The encounter tests keep one dialog open and compare
 * its data with its rows; some change the data behind the list and must refill it.
 */
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "TOV_RT/Catalog.h"
#include "TOV_RT/EditorMode.h"
#include "TOV_RT/StreamUtils.h"
#include "TOV_RT/ZD_ChipSet.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "TOV_RT/ZD_MonGroup.h"
#include "TOV_RT/ZD_Monster.h"
#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "platform/Clipboard.h"
#include "platform/EditorLimits.h"
#include "shell/ED_Map.h"
#include "shell/ED_Map2.h"
#include "tests/shell/PickerTestSupport.h"
#include "tests/shell/ShellDialogs.h"

namespace {

// A database with two tile sets and the monster groups Slimes, Bats and Orcs.
class MapPropertiesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetInsideEditor(true);
        // Reset makes records with ids from 1, while GetItem counts from 0: Monde has id 1 and
        // Donjon id 2, and the same shift holds for the groups.
        DBChipSet->Reset(2);
        DBChipSet->GetItem(0)->Name = "Monde";
        DBChipSet->GetItem(1)->Name = "Donjon";
        DBMonGroup->Reset(3);
        DBMonGroup->GetItem(0)->Name = "Slimes";
        DBMonGroup->GetItem(1)->Name = "Bats";
        DBMonGroup->GetItem(2)->Name = "Orcs";
    }
    void TearDown() override { SetInsideEditor(false); }

    // The dialog shown, as the tree pane shows it for an existing map.
    void Show(TFormEDMap& dialog)
    {
        // show returns at once, where exec would block the test; processEvents then lets pending
        // events reach the dialog before a control is read.
        dialog.show();
        QApplication::processEvents();
    }
    template <class T>
    T* Get(TFormEDMap& dialog, const char* name)
    {
        return Control<T>(dialog, name);
    }
    static QStringList Rows(QTreeWidget* list)
    {
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0);
        return rows;
    }
    static void SelectRow(QTreeWidget* list, int row) { list->setCurrentItem(list->topLevelItem(row)); }

    TZynDataBase Data;
};

}  // namespace

// A top-level map has no parent to follow, so choice 0 is disabled and the modes left at 0 come
// out as 1; SaveMode, already 2, is kept. The child dialog keeps 0 and offers it.
TEST_F(MapPropertiesTest, ATopLevelMapFollowsNoParentAndAChildShowsItsParentMode)
{
    {
        TFormEDMap dialog(nullptr);
        // Picks the title for an existing map; the second dialog leaves IsNew at its default and
        // gets the title for a new one. The id is padded to four digits, 7 to 0007.
        dialog.IsNew = false;
        dialog.MapId = 7;
        dialog.TopLevel = true;
        dialog.SaveMode = 2;
        Show(dialog);
        EXPECT_EQ(dialog.windowTitle(), "Propriétés de la carte - ID:0007");
        EXPECT_TRUE(Get<QRadioButton>(dialog, "RadioMusic1")->isChecked());
        EXPECT_FALSE(Get<QRadioButton>(dialog, "RadioMusic0")->isEnabled());
        EXPECT_TRUE(Get<QRadioButton>(dialog, "RadioSave2")->isChecked());
        Get<QPushButton>(dialog, "ButtonOk")->click();
        EXPECT_EQ(dialog.MusicMode, 1);
        EXPECT_EQ(dialog.BackdropMode, 1);
        EXPECT_EQ(dialog.TeleportMode, 1);
        EXPECT_EQ(dialog.EscapeMode, 1);
        EXPECT_EQ(dialog.SaveMode, 2);
    }
    TFormEDMap dialog(nullptr);
    dialog.MapId = 8;
    Show(dialog);
    EXPECT_EQ(dialog.windowTitle(), "Créer une nouvelle carte - ID:0008");
    EXPECT_TRUE(Get<QRadioButton>(dialog, "RadioMusic0")->isChecked());
    EXPECT_TRUE(Get<QRadioButton>(dialog, "RadioMusic0")->isEnabled());
    EXPECT_FALSE(Get<TDashBox>(dialog, "DashBoxMusic")->isEnabled());
    Get<QRadioButton>(dialog, "RadioMusic2")->click();
    EXPECT_TRUE(Get<TDashBox>(dialog, "DashBoxMusic")->isEnabled());
    EXPECT_EQ(dialog.MusicMode, 2);
    EXPECT_EQ(dialog.TeleportMode, 0);
}

TEST_F(MapPropertiesTest, TheRoomMaximaFollowTheSizeAtShow)
{
    TZynMap map(1);
    map.Reset();
    map.SetWidth(40);
    map.SetHeight(30);
    // Both are above the maxima the dialog sets: 10 and 7 are a quarter of 40 and of 30, rounded
    // down, so showing the dialog cuts the room from 12 by 9 to 10 by 7.
    map.RoomWidth = 12;
    map.RoomHeight = 9;
    TFormEDMap dialog(nullptr);
    dialog.LoadFromMap(map);
    Show(dialog);
    TDialEdit* width = Get<TDialEdit>(dialog, "DialEdit6");
    TDialEdit* height = Get<TDialEdit>(dialog, "DialEdit7");
    EXPECT_EQ(width->MaxValue(), 10);
    EXPECT_EQ(height->MaxValue(), 7);
    EXPECT_EQ(dialog.RoomWidth, 10);
    EXPECT_EQ(dialog.RoomHeight, 7);
    // Editing the size later leaves the maxima alone.
    Get<TDialEdit>(dialog, "DialEdit1")->SetValue(80);
    EXPECT_EQ(dialog.MapWidth, 80);
    EXPECT_EQ(width->MaxValue(), 10);
}

// The size edits take their bounds from the program's limits block, not from fixed numbers.
TEST_F(MapPropertiesTest, TheSizeIsClampedToTheEditorLimits)
{
    const TEditorLimits& limits = EditorLimits();
    TZynMap map(1);
    map.Reset();
    TFormEDMap dialog(nullptr);
    dialog.LoadFromMap(map);
    Show(dialog);
    const struct {
        const char* Edit;
        int32_t Typed;
        int32_t TFormEDMap::*Field;
        int32_t Kept;
    } rows[] = {
        {"DialEdit1", limits.MaxMapWidth + 1, &TFormEDMap::MapWidth, limits.MaxMapWidth},
        {"DialEdit1", limits.MinMapWidth - 1, &TFormEDMap::MapWidth, limits.MinMapWidth},
        {"DialEdit2", limits.MaxMapHeight + 1, &TFormEDMap::MapHeight, limits.MaxMapHeight},
        {"DialEdit2", limits.MinMapHeight - 1, &TFormEDMap::MapHeight, limits.MinMapHeight},
    };
    for (const auto& row : rows) {
        // The rows share one dialog, and the field is read straight after SetValue, so the
        // clamping has to happen on the change and not at OK.
        Get<TDialEdit>(dialog, row.Edit)->SetValue(row.Typed);
        EXPECT_EQ(dialog.*row.Field, row.Kept) << row.Edit << " " << row.Typed;
    }
}

TEST_F(MapPropertiesTest, TheGeneratorModeEnablesThePassageAndRoomSizes)
{
    struct TRow {
        bool On;
        const char* Mode;
        bool Passage, Room;
    };
    // The first and third rows choose the same mode and differ in the generator box alone: off
    // gives neither size, on gives both. Modes 0 and 2 allow the passage sizes, mode 3 allows
    // none.
    const TRow rows[] = {
        {false, "RadioMode1", false, false},
        {true, "RadioMode0", true, false},
        {true, "RadioMode1", true, true},
        {true, "RadioMode2", true, false},
        {true, "RadioMode3", false, false},
    };
    for (const TRow& row : rows) {
        TFormEDMap dialog(nullptr);
        Show(dialog);
        Get<QCheckBox>(dialog, "CheckBoxGenerator")->setChecked(row.On);
        Get<QRadioButton>(dialog, row.Mode)->click();
        EXPECT_EQ(Get<QWidget>(dialog, "RadioPassage1")->isEnabled(), row.Passage) << row.Mode;
        EXPECT_EQ(Get<QWidget>(dialog, "DialEdit6")->isEnabled(), row.Room) << row.Mode;
        EXPECT_EQ(Get<QWidget>(dialog, "PaintBoxSlot0")->isEnabled(), row.On);
        // A slot with its own box follows the box alone.
        EXPECT_TRUE(Get<QWidget>(dialog, "PaintBoxSlot8")->isEnabled());
    }
    TFormEDMap dialog(nullptr);
    Show(dialog);
    Get<QCheckBox>(dialog, "CheckBoxObstacleC")->setChecked(false);
    EXPECT_FALSE(dialog.UseObstacleC);
    EXPECT_FALSE(Get<QWidget>(dialog, "PaintBoxSlot8")->isEnabled());
}

TEST_F(MapPropertiesTest, SaveToMapStoresTheGeneratorTilesAndClearsAPanoramaTurnedOff)
{
    TZynMap map(1);
    map.Reset();
    map.PanoramaOn = 1;
    map.PanoramaName = "Ciel";
    map.GeneratorReserved3 = 77;
    TFormEDMap dialog(nullptr);
    dialog.LoadFromMap(map);
    dialog.TopLevel = true;
    Show(dialog);
    dialog.GeneratorChipX[0] = 1;
    dialog.GeneratorChipY[0] = 0;
    dialog.GeneratorChipX[6] = 2;
    dialog.GeneratorChipY[6] = 5;
    EXPECT_TRUE(Get<QPushButton>(dialog, "ButtonPanorama")->isEnabled());
    Get<QCheckBox>(dialog, "CheckBoxPanorama")->setChecked(false);
    EXPECT_FALSE(Get<QPushButton>(dialog, "ButtonPanorama")->isEnabled());
    Get<TDialEdit>(dialog, "DialEdit2")->SetValue(18);
    Get<QPushButton>(dialog, "ButtonOk")->click();
    map.Modified = false;
    dialog.SaveToMap(map);

    EXPECT_EQ(map.GetGeneratorChip(0), 1049);  // the second water autotile, unshaped
    EXPECT_EQ(map.GetGeneratorChipX(0), 1);
    // Slot 6 stores a block of two by two tiles. The numbers fit a palette six tiles wide: 10000 +
    // 5 * 6 + 2 is 10032, its right neighbour is 10033, and the row below adds 6 for 10038 and
    // 10039.
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(map.GetGeneratorChip(6 + i), (std::array{10032, 10033, 10038, 10039})[i]);
    EXPECT_EQ(map.GetGeneratorChipY(6), 5);
    EXPECT_EQ(map.PanoramaOn, 0);
    EXPECT_EQ(map.PanoramaName, "");
    EXPECT_EQ(map.Height, 18);
    EXPECT_EQ(map.LowerLayer->Height(), 18);
    EXPECT_EQ(map.TopLevel, 1);
    EXPECT_EQ(map.GeneratorReserved3, 77);
    EXPECT_TRUE(map.Modified);
}

TEST_F(MapPropertiesTest, AMissingTileSetFallsBackToTheFirst)
{
    {
        // A database without tile sets shows empty slots.
        DBChipSet->Clear();
        TFormEDMap dialog(nullptr);
        Show(dialog);
        EXPECT_EQ(dialog.ChipSet, nullptr);
        DBChipSet->Reset(2);
        DBChipSet->GetItem(0)->Name = "Monde";
    }
    TFormEDMap dialog(nullptr);
    // The table holds ids 1 and 2, so 9 finds nothing; showing the dialog replaces both the id and
    // the ChipSet pointer with the first record's.
    dialog.ChipSetId = 9;
    Show(dialog);
    EXPECT_EQ(dialog.ChipSetId, 1);
    EXPECT_EQ(Get<QComboBox>(dialog, "ComboBox1")->currentText(), "Monde");
    EXPECT_EQ(dialog.ChipSet, DBChipSet->GetItem(0));
}

// A database made elsewhere may leave gaps in its ids: each row stands for its record's id.
TEST_F(MapPropertiesTest, TheTileSetAndTheGroupAreChosenByIdWhenTheIdsLeaveGaps)
{
    // Gives both tables ids 2 and 5, named R2 and R5, so row 0 means id 2 and row 1 means id 5.
    // Code that took row plus one as the id would store 1 or 2 instead. The casts give the list
    // one element type.
    for (TCatalog* table : {static_cast<TCatalog*>(DBChipSet), static_cast<TCatalog*>(DBMonGroup)}) {
        table->Clear();
        for (int32_t id : {2, 5})
            table->GetOrCreate(id)->Name = "R" + std::to_string(id);
    }
    {
        TFormEDMap dialog(nullptr);
        dialog.ChipSetId = 5;
        Show(dialog);
        auto* tileSets = Get<QComboBox>(dialog, "ComboBox1");
        EXPECT_EQ(tileSets->currentText(), "R5");
        EXPECT_EQ(dialog.ChipSet, DBChipSet->FindItem(5));
        tileSets->setCurrentIndex(0);
        // Qt sends activated for a user's choice but not for setCurrentIndex, so the test sends it
        // itself.
        emit tileSets->activated(0);
        EXPECT_EQ(dialog.ChipSetId, 2);
        EXPECT_EQ(dialog.ChipSet, DBChipSet->FindItem(2));
    }
    // An id no record has takes the first record, as a row shows it; no row stands for 0, which
    // stays.
    for (const auto& [given, shown, stored] : std::vector<std::tuple<int32_t, const char*, int32_t>>{{1, "R2", 2}, {0, "", 0}}) {
        SCOPED_TRACE(given);
        TFormEDMap dialog(nullptr);
        dialog.ChipSetId = given;
        Show(dialog);
        EXPECT_EQ(dialog.ChipSetId, stored);
        EXPECT_EQ(Get<QComboBox>(dialog, "ComboBox1")->currentText(), shown);
        EXPECT_EQ(dialog.ChipSet, DBChipSet->FindItem(stored));
    }
    // Row -1: the dialog confirmed untouched.
    for (const auto& [given, shown, chosenRow, stored] : std::vector<std::tuple<int32_t, const char*, int, int32_t>>{
             {5, "R5", 0, 2}, {2, "R2", 1, 5}, {1, "R2", 1, 5}, {5, "R5", -1, 5}, {0, "", -1, 0}}) {
        // In {1, "R2", 1, 5} the unknown id 1 opens on R2, row 1 is then chosen, and OK stores 5.
        // In {0, "", -1, 0} nothing is shown or chosen and 0 is kept.
        SCOPED_TRACE(given);
        TFormEDMapEncount dialog(nullptr);
        dialog.MonsterGroupId = given;
        dialog.show();
        auto* groups = Control<QComboBox>(dialog, "ComboBox1");
        EXPECT_EQ(groups->currentText(), shown);
        // Row -1 must skip the call, because setCurrentIndex(-1) would clear the choice the dialog
        // opened with.
        if (chosenRow >= 0)
            groups->setCurrentIndex(chosenRow);
        Control<QPushButton>(dialog, "ButtonOk")->click();
        EXPECT_EQ(dialog.MonsterGroupId, stored);
    }
}

// ---------------------------------------------------------------------------------------------

namespace {

// The encounter list of a shown map dialog holding the groups of Ids.
class EncounterListTest : public MapPropertiesTest {
protected:
    // The entries are added before the dialog is shown, so the first fill of the rows finds them.
    // Open({}) adds nothing and serves tests that fill the data themselves. List is null until
    // this has run.
    void Open(std::initializer_list<int32_t> ids)
    {
        for (int32_t id : ids)
            Dialog.Encounters->Append()->MonGroupId = id;
        Show(Dialog);
        List = Get<QTreeWidget>(Dialog, "ListView1");
    }
    std::vector<int32_t> Groups() const
    {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < Dialog.Encounters->Count(); ++i)
            ids.push_back(Dialog.Encounters->GetItem(i)->MonGroupId);
        return ids;
    }
    // Returns the object that runs the list and its menu; the data it shows is Dialog.Encounters,
    // without the call.
    TEncounterList& Encounters() { return *Dialog.EncounterList; }

    TFormEDMap Dialog{nullptr};
    QTreeWidget* List = nullptr;
};

}  // namespace

TEST_F(EncounterListTest, RowsShowTheGroupsAndAnEmptyRowForAdding)
{
    // No group has id 9, so its row has no text but still counts as an entry; the last empty row
    // is the one for adding.
    Open({2, 9, 1});
    EXPECT_EQ(Rows(List), (QStringList{"Bats", "", "Slimes", ""}));
    EXPECT_EQ(List->indexOfTopLevelItem(List->currentItem()), 0);
    SelectRow(List, 3);
    EXPECT_TRUE(Encounters().MenuEdit->isEnabled());
    EXPECT_FALSE(Encounters().MenuCopy->isEnabled());
    EXPECT_FALSE(Encounters().MenuDelete->isEnabled());
    SelectRow(List, 1);
    EXPECT_TRUE(Encounters().MenuDelete->isEnabled());
    Encounters().MenuDelete->trigger();
    EXPECT_EQ(Groups(), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(Dialog.Encounters->GetItem(1)->Id, 2);
    EXPECT_EQ(Rows(List), (QStringList{"Bats", "Slimes", ""}));
    EXPECT_EQ(List->indexOfTopLevelItem(List->currentItem()), 1);
}

TEST_F(EncounterListTest, PasteInsertsAtTheSelectedRowAndCutMovesAnEntry)
{
    Open({1, 2, 3});
    SelectRow(List, 2);
    Encounters().MenuCut->trigger();
    EXPECT_EQ(Groups(), (std::vector<int32_t>{1, 2}));
    SelectRow(List, 1);
    EXPECT_TRUE(Encounters().MenuPaste->isEnabled());
    // The pasted entry goes in front of the selected row: group 3 lands at index 1 and group 2
    // moves on to index 2.
    Encounters().MenuPaste->trigger();
    EXPECT_EQ(Groups(), (std::vector<int32_t>{1, 3, 2}));
    EXPECT_EQ(Rows(List), (QStringList{"Slimes", "Orcs", "Bats", ""}));
    EXPECT_EQ(List->indexOfTopLevelItem(List->currentItem()), 1);
    // On the empty row the entry is appended.
    SelectRow(List, 3);
    Encounters().MenuPaste->trigger();
    EXPECT_EQ(Groups(), (std::vector<int32_t>{1, 3, 2, 3}));
}

// Rows read from a file may leave gaps in their ids: a paste lands on the row chosen, and a
// group no picker offers, 0, stays what it is.
TEST_F(EncounterListTest, APasteLandsOnTheRowChosenAndKeepsItsGroup)
{
    for (const auto& [id, group] : {std::pair{3, 1}, {4, 2}, {6, 3}})
        Dialog.Encounters->GetOrCreate(id)->MonGroupId = group;
    Open({});
    // Rows 0, 1 and 2 stand for ids 3, 4 and 6. The copy of group 1 must land at row 2, in front
    // of group 3, whatever the ids are.
    SelectRow(List, 0);
    Encounters().MenuCopy->trigger();
    SelectRow(List, 2);
    Encounters().MenuPaste->trigger();
    EXPECT_EQ(Groups(), (std::vector<int32_t>{1, 2, 1, 3}));
    EXPECT_EQ(Rows(List), (QStringList{"Slimes", "Bats", "Slimes", "Orcs", ""}));
    EXPECT_EQ(List->indexOfTopLevelItem(List->currentItem()), 2);

    // The length of 12 is given because the text holds zero bytes, and a string built from the
    // pointer alone would end at the first one.
    Clipboard().SetData(kEncounterClipboardFormat, std::string("\x04\0\0\0\x01\0\0\0\x01\x01\x00\x00", 12));
    SelectRow(List, 4);
    Encounters().MenuPaste->trigger();
    EXPECT_EQ(Groups(), (std::vector<int32_t>{1, 2, 1, 3, 0}));
    EXPECT_EQ(Rows(List), (QStringList{"Slimes", "Bats", "Slimes", "Orcs", "", ""}));
    EXPECT_EQ(List->indexOfTopLevelItem(List->currentItem()), 4);
}

TEST_F(EncounterListTest, FiveHundredEntriesTakeNoMore)
{
    Open({});
    for (int32_t i = 0; i < kMaxEncounters; ++i)
        Dialog.Encounters->Append()->MonGroupId = 1;
    // The entries were added behind the shown list, so the rows are filled again before one is
    // copied.
    Encounters().Fill(0);
    Encounters().MenuCopy->trigger();
    SelectRow(List, kMaxEncounters);
    EXPECT_FALSE(Encounters().MenuEdit->isEnabled());
    EXPECT_FALSE(Encounters().MenuPaste->isEnabled());
    // The handlers are called directly, past the disabled menu entries, to show that they hold the
    // limit themselves.
    Encounters().PasteClick();
    Encounters().EditClick();
    EXPECT_EQ(Dialog.Encounters->Count(), kMaxEncounters);
    // An entry itself can still be edited.
    SelectRow(List, 0);
    EXPECT_TRUE(Encounters().MenuEdit->isEnabled());
}

TEST_F(EncounterListTest, OnlyABlockOfOneEncounterIsPasted)
{
    Open({1});
    // Builds a clipboard block: the record's size, the count, then the record, both numbers as
    // four bytes with the lowest first. A record of 4 bytes with count 1 starts 04 00 00 00 01 00
    // 00 00 and makes a block of 12 bytes.
    const auto blockOf = [](const std::string& record, int32_t count) {
        std::string bytes;
        for (int32_t value : {static_cast<int32_t>(record.size()), count})
            for (int shift = 0; shift < 32; shift += 8)
                bytes += static_cast<char>(value >> shift);
        return bytes + record;
    };
    struct TRow {
        const char* Case;
        std::string Bytes;
        bool Pasted;
    };
    // A record of another kind, written by its own SaveToStream, so the block is well formed and
    // must be refused for what it contains.
    TZynMonsterActItem action(1);
    action.Kind = 1;
    action.Priority = 20;
    TMemoryStream actionBytes;
    action.SaveToStream(actionBytes);
    // The size case cuts the 12 byte block to 9: eight bytes of header and one byte of a record
    // announced as four.
    const TRow rows[] = {
        {"an encounter of group 3", blockOf(std::string("\x01\x01\x03\x00", 4), 1), true},
        {"a monster action", blockOf(actionBytes.Bytes(), 1), false},
        {"two records", blockOf(std::string("\x01\x01\x03\x00\x01\x01\x02\x00", 8), 2), false},
        {"a size beyond the payload", blockOf(std::string("\x01\x01\x03\x00", 4), 1).substr(0, 9), false},
        {"a chunk running past the end", blockOf(std::string("\x01\x05\x03\x00", 4), 1), false},
        {"bytes after the record", blockOf(std::string("\x01\x01\x03\x00\x07", 5), 1), false},
    };
    for (const TRow& row : rows) {
        Clipboard().SetData(kEncounterClipboardFormat, row.Bytes);
        TZynEncountItem item(0);
        EXPECT_EQ(PasteEncounter(item), row.Pasted) << row.Case;
        EXPECT_EQ(item.MonGroupId, row.Pasted ? 3 : 1) << row.Case;
        SelectRow(List, 0);
        Encounters().PasteClick();
        EXPECT_EQ(Dialog.Encounters->Count(), row.Pasted ? 2 : 1) << row.Case;
        // After a successful paste the list holds two entries; dropping one gives the next case a
        // single entry again. This goes around the list, so Fill has to bring the rows back in
        // step.
        while (Dialog.Encounters->Count() > 1)
            Dialog.Encounters->RemoveAt(1);
        Encounters().Fill(0);
    }
}

TEST_F(EncounterListTest, EditingTheEmptyRowAddsTheChosenGroup)
{
    Open({1});
    SelectRow(List, 1);
    // Registered before the trigger, because the menu command opens a modal dialog and does not
    // return until it is closed.
    WhenModal<TFormEDMapEncount>([](TFormEDMapEncount* encounter) {
        auto* groups = Control<QComboBox>(*encounter, "ComboBox1");
        EXPECT_EQ(groups->count(), 3);
        EXPECT_EQ(groups->currentIndex(), 0);
        groups->setCurrentIndex(2);
        Control<QPushButton>(*encounter, "ButtonOk")->click();
    });
    Encounters().MenuEdit->trigger();
    EXPECT_EQ(Groups(), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(List->indexOfTopLevelItem(List->currentItem()), 1);
}

TEST_F(MapPropertiesTest, TheEncounterDialogKeepsTheGroupChosenBeforeCancel)
{
    {
        TFormEDMapEncount dialog(nullptr);
        dialog.show();
        Control<QComboBox>(dialog, "ComboBox1")->setCurrentIndex(1);
        // Cancel does not drop the choice: row 1 leaves id 2 in the field, and the next dialog
        // made starts from it.
        Control<QPushButton>(dialog, "ButtonCancel")->click();
        EXPECT_EQ(dialog.MonsterGroupId, 2);
    }
    TFormEDMapEncount dialog(nullptr);
    EXPECT_EQ(dialog.MonsterGroupId, 2);
    dialog.show();
    EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->currentIndex(), 1);
    dialog.reject();
    // A group beyond the list falls back to the first.
    TFormEDMapEncount beyond(nullptr);
    beyond.MonsterGroupId = 8;
    beyond.show();
    EXPECT_EQ(Control<QComboBox>(beyond, "ComboBox1")->currentIndex(), 0);
}

TEST_F(EncounterListTest, TheMenuOpensAtARightPressOnARowOrByItsKey)
{
    Open({1, 2});
    // The view takes mouse events on its viewport, and visualItemRect gives positions in the same
    // coordinates; the menu key further down goes to the view itself.
    QWidget* rows = List->viewport();
    const QPoint second = List->visualItemRect(List->topLevelItem(1)).center();
    const auto rightPress = [&] {
        QMouseEvent press(QEvent::MouseButtonPress, second, rows->mapToGlobal(second), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        QCoreApplication::sendEvent(rows, &press);
    };
    List->setFocus();
    // Starting on row 0 shows that the right press itself moves the selection to row 1.
    SelectRow(List, 0);
    rightPress();
    EXPECT_EQ(List->indexOfTopLevelItem(List->currentItem()), 1);
    EXPECT_TRUE(Encounters().PopupMenu1->isVisible());
    EXPECT_TRUE(Encounters().MenuCopy->isEnabled());
    Encounters().PopupMenu1->hide();

    QKeyEvent menuKey(QEvent::KeyPress, Qt::Key_Menu, Qt::NoModifier);
    QCoreApplication::sendEvent(List, &menuKey);
    EXPECT_TRUE(Encounters().PopupMenu1->isVisible());
    Encounters().PopupMenu1->hide();
}
