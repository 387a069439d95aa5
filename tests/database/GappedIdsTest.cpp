// Databases made by other tools may leave gaps in a table's ids: records are read by the ids
// the file gives. Every page shows such a database, and the references it shows stay those read.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/ZD_Animation.h"
#include "TOV_RT/ZD_Battle.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "TOV_RT/ZD_MonGroup.h"
#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "controls/MarkListBox.h"
#include "controls/OpaquePaint.h"
#include "controls/SmartListBox.h"
#include "controls/TabControl.h"
#include "database/DataBaseBase.h"
#include "database/DataBaseForm.h"
#include "database/ED_Animation2.h"
#include "database/ED_Battle.h"
#include "database/ED_ChipSet.h"
#include "database/ED_ChipSet2.h"
#include "database/ED_MonGroup.h"
#include "database/ED_MonGroup2.h"
#include "database/ED_MonGroup3.h"
#include "database/ED_Monster.h"
#include "database/ED_Monster2.h"
#include "database/ED_Player2.h"
#include "database/ED_Player4.h"
#include "database/ED_Player5.h"
#include "database/LearnedSkills.h"
#include "database/SelBattleCMD.h"
#include "database/SelCBA.h"
#include "database/SelCBASkill.h"
#include "shell/DataMaxChg.h"
#include "shell/DataMultiCopy.h"
#include "shell/SelSwitch.h"
#include "shell/SelVariable.h"
#include "tests/database/BattleCommandSlots.h"
#include "tests/database/DataBaseWalk.h"
#include "tests/shell/ShellDialogs.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowTesting.h"

namespace {

// Records 1 and 3 only, named Prefix and the id.
void Gap(TCatalog& table, const std::string& prefix)
{
    // Clearing first removes what an earlier case left, since a test may call this several times.
    // Row 0 then holds id 1 and row 1 holds id 3, so code that takes row + 1 for the id arrives at
    // 2, which no record has.
    table.Clear();
    for (int32_t id : {1, 3})
        table.GetOrCreate(id)->Name = prefix + std::to_string(id);
}

// Every test starts with ids 1 and 3 in the tables and with references that name id 3. The members
// are destroyed in reverse order, so Host, with any page still parented to it, goes before
// DataBase, whose tables the pages show.
class GappedIdsTest : public ::testing::Test {
protected:
    GappedIdsTest()
    {
        // The destructor sets the flag back to false, so that it does not carry over to other
        // tests run in the same process.
        SetInsideEditor(true);
        Gap(*DBPlayer, "H");
        Gap(*DBSkill, "S");
        Gap(*DBItem, "I");
        Gap(*DBMonster, "M");
        Gap(*DBMonGroup, "G");
        Gap(*DBGround, "T");
        Gap(*DBAttrib, "A");
        Gap(*DBStatus, "E");
        Gap(*DBAnimation, "N");
        Gap(*DBChipSet, "C");
        Gap(*DBCommonEvent, "V");
        Gap(*DBJob, "J");
        Gap(*DBAnimation2, "B");
        Gap(*DBSwitch, "W");
        Gap(*DBVariable, "X");
        Gap(*DBBattle->Commands, "K");
        // Every reference names the record past the gap.
        DBSystem->SetPartyCount(1);
        // Id 3 is greater than the count of two records. A page that compares a reference with the
        // count, instead of looking the id up, would take it for a missing record and replace it.
        DBSystem->SetPartyMember(0, 3);
        TZynPlayerItem& hero = *DBPlayer->FindItem(3);
        hero.UnarmedAnimation = 3;
        hero.Animation2Id = 3;
        hero.JobId = 3;
        DBJob->FindItem(3)->Animation2Id = 3;
        DBSkill->FindItem(3)->AnimationId = 3;
        TZynItemItem& item = *DBItem->FindItem(3);
        item.Kind = 1;
        item.AttackAnimation = 3;
        item.SkillId = 3;
        DBBattle->DeathEventId = 3;
        DBSystem->AnimationTargetEnemy = 3;
        DBMonGroup->FindItem(3)->Members->Append()->MonsterId = 3;
        Host.resize(800, 600);
        Host.show();
    }
    ~GappedIdsTest() override { SetInsideEditor(false); }

    // Shows the tab's page and each of its records, as a click on the row does.
    void ShowEveryRecord(TDataBaseTab tab)
    {
        std::unique_ptr<TFormDataBaseBase> page = CreateDataBasePage(tab, &Host);
        // A failed ASSERT leaves this helper alone, so the caller's loop still goes on to the next
        // tab.
        ASSERT_TRUE(page);
        // With the flag Qt::Widget the page becomes a child inside Host instead of a window of its
        // own. Changing the parent hides a widget, so show has to come after it.
        page->setParent(&Host, Qt::Widget);
        page->resize(Host.size());
        page->show();
        QApplication::processEvents();
        if (auto* list = dynamic_cast<TFormDataListPage*>(page.get()))
            for (int row = list->DataList->count() - 1; row >= 0; --row) {
                // Rows go from the last to the first, so record 3 is shown before record 1.
                // Choosing the row and running the click handler are two steps; the handler is
                // what makes the page show the record.
                list->DataList->SetItemIndex(row);
                list->DataListClick();
                QApplication::processEvents();
            }
    }

    TZynDataBase DataBase;
    TProjectFixture Project;
    QWidget Host;
};

// Each record's bytes by id.
std::map<int32_t, std::string> GappedRecordBytes(const TCatalog& table)
{
    // The bytes are what SaveToStream writes, so a comparison covers the stored fields without
    // naming them. The key is the record's id and not its row: two records with one id would fall
    // into one entry, and the map would be smaller than the table.
    std::map<int32_t, std::string> records;
    for (int32_t i = 0; i < table.Count(); ++i) {
        TMemoryStream bytes;
        table.GetItem(i)->SaveToStream(bytes);
        records[table.GetItem(i)->Id] = bytes.Bytes();
    }
    return records;
}

void SelectGappedRow(TFormDataListPage& page, int row)
{
    // The row is chosen first because the click handler reads which row is current.
    page.DataList->SetItemIndex(row);
    page.DataListClick();
}

TEST_F(GappedIdsTest, EveryTabShowsItsRecordsAndKeepsTheReferencesItRead)
{
    for (int tab = 0; tab < kDataBaseTabCount; ++tab) {
        SCOPED_TRACE(tab);
        ShowEveryRecord(static_cast<TDataBaseTab>(tab));
    }
    // By now all the pages have been opened and closed with nothing chosen by the user. Any
    // reference that is no longer 3 was therefore changed by showing a record.
    EXPECT_EQ(DBSystem->PartyCount, 1);
    EXPECT_EQ(DBSystem->GetPartyMember(0), 3);
    const TZynPlayerItem& hero = *DBPlayer->FindItem(3);
    EXPECT_EQ(hero.UnarmedAnimation, 3);
    EXPECT_EQ(hero.Animation2Id, 3);
    EXPECT_EQ(hero.JobId, 3);
    EXPECT_EQ(DBJob->FindItem(3)->Animation2Id, 3);
    EXPECT_EQ(DBSkill->FindItem(3)->AnimationId, 3);
    EXPECT_EQ(DBItem->FindItem(3)->AttackAnimation, 3);
    EXPECT_EQ(DBItem->FindItem(3)->SkillId, 3);
    EXPECT_EQ(DBBattle->DeathEventId, 3);
    EXPECT_EQ(DBSystem->AnimationTargetEnemy, 3);
}

TEST_F(GappedIdsTest, TheSystemPageOffersTheHeroesThereAre)
{
    std::unique_ptr<TFormDataBaseBase> page = CreateDataBasePage(TDataBaseTab::System, &Host);
    ASSERT_TRUE(page);
    page->show();
    auto* first = Control<QComboBox>(*page, "ComboBoxD1");
    EXPECT_EQ(first->currentText(), "H3");
    auto* second = Control<QComboBox>(*page, "ComboBoxD2");
    // The count is asserted because the rows are used right after. H1 stands on row 1 here, and
    // the party must receive its id from the table.
    ASSERT_EQ(second->count(), 2);
    EXPECT_EQ(second->itemText(1), "H1");
    second->setCurrentIndex(1);
    // Setting the index of a combo box in code does not emit activated, which Qt keeps for a
    // choice of the user. The test emits it by hand so that the page stores the choice.
    emit second->activated(1);
    // Choosing a hero in the second box makes the party one longer: slot 0 keeps hero 3 and slot 1
    // gets hero 1.
    EXPECT_EQ(DBSystem->PartyCount, 2);
    EXPECT_EQ(DBSystem->GetPartyMember(1), 1);
}

// A box lists the records in table order: the row of a reference is found by its id.
TEST_F(GappedIdsTest, ABoxShowsAndStoresTheRecordOfTheIdNotOfTheRow)
{
    struct TCase {
        TDataBaseTab Tab;
        const char* Box;
        QString Shown;
        // A function and not a value, so that each check reads the reference as it is at that
        // moment, after the choice just made.
        std::function<int32_t()> Stored;
    };
    const TCase cases[] = {
        {TDataBaseTab::Skill, "ComboBox4", "N3", [] { return DBSkill->FindItem(3)->AnimationId; }},
        {TDataBaseTab::Animation, "ComboBox1", "M3", [] { return DBSystem->AnimationTargetEnemy; }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Box);
        std::unique_ptr<TFormDataBaseBase> page = CreateDataBasePage(c.Tab, &Host);
        ASSERT_TRUE(page);
        page->show();
        auto& list = dynamic_cast<TFormDataListPage&>(*page);
        // Row 1 is record 3, the one whose reference the fixture set to 3.
        list.DataList->SetItemIndex(1);
        list.DataListClick();
        auto* box = Control<QComboBox>(*page, c.Box);
        EXPECT_EQ(box->currentText(), c.Shown);
        EXPECT_EQ(c.Stored(), 3);
        // Row 0 gives id 1, which row + 1 would give as well. Row 1 below is the telling one: it
        // must store 3, where row + 1 would store 2.
        box->setCurrentIndex(0);
        emit box->activated(0);
        EXPECT_EQ(c.Stored(), 1);
        box->setCurrentIndex(1);
        emit box->activated(1);
        EXPECT_EQ(c.Stored(), 3);
    }
}

// The battle animation page's preview enemy, an id between the monsters' ids, is set to 1 as one
// past the last monster is.
TEST_F(GappedIdsTest, APreviewEnemyThatNoMonsterHasBecomesTheFirst)
{
    // The id 2 is below the highest id and no greater than the count, so a check of the range lets
    // it through. Only a search for the record finds that there is none.
    DBSystem->AnimationTargetEnemy = 2;
    std::unique_ptr<TFormDataBaseBase> page = CreateDataBasePage(TDataBaseTab::Animation, &Host);
    ASSERT_TRUE(page);
    page->show();
    // Opening the page is enough for the change; no row is chosen before the check.
    EXPECT_EQ(DBSystem->AnimationTargetEnemy, 1);
    EXPECT_EQ(Control<QComboBox>(*page, "ComboBox1")->currentText(), "M1");
}

}  // namespace

// Rows 0001 and 0003: a paste lands on the record chosen and the ids after it, a clear on the
// record chosen, and no other record changes.
TEST_F(GappedIdsTest, PasteMultiCopyAndClearActOnTheRowsChosenAndNoOther)
{
    for (int tab = 0; tab < kDataBaseTabCount; ++tab) {
        SCOPED_TRACE(tab);
        std::unique_ptr<TFormDataBaseBase> made = CreateDataBasePage(static_cast<TDataBaseTab>(tab), &Host);
        // Pages without a record list give null here and are passed over, as they have no rows to
        // copy, paste or clear.
        auto* page = dynamic_cast<TFormDataListPage*>(made.get());
        if (!page)
            continue;
        page->show();
        TCatalog& table = page->Catalog;
        std::map<int32_t, std::string> before = GappedRecordBytes(table);
        // Both records must be there before their bytes serve as the expected values: operator[]
        // on a missing id would quietly add an empty entry to the map.
        ASSERT_EQ(before.size(), 2u);

        // Both rows in one block, onto the second: records 3 and 4.
        SelectGappedRow(*page, 0);
        // The action is registered before the call that opens the dialog, because the dialog has
        // to be answered before that call returns. The dialog is confirmed as it opens, and its
        // default range takes in both rows.
        WhenShown<TFormDataMultiCopy>([](TFormDataMultiCopy& dialog) {
            Control<QPushButton>(dialog, "ButtonOk")->click();
        });
        page->Menu_DataMultiCopyClick();
        SelectGappedRow(*page, 1);
        page->Menu_DataPasteClick();
        // The block holds records 1 and 3, and the paste starts at id 3. Id 3 gets the bytes of
        // record 1, and id 4, which is created for it, gets those of the old record 3. The sources
        // were two ids apart, but the targets follow one another.
        EXPECT_EQ(GappedRecordBytes(table), (std::map<int32_t, std::string>{{1, before[1]}, {3, before[1]}, {4, before[3]}}));
        EXPECT_EQ(page->DataList->count(), 3);
        EXPECT_EQ(page->DataList->item(2)->text().toStdString(), "0004:" + table.FindItem(4)->Name);
        // The page must hold the record now in the table under id 3, as later edits go through
        // CurrentRecord.
        EXPECT_EQ(page->CurrentRecord, table.FindItem(3));

        // One record, onto the last.
        SelectGappedRow(*page, 0);
        page->Menu_DataCopyClick();
        // Row 2 is id 4 now. Record 3 already has the bytes of record 1, so a paste that took row
        // + 1, which is 3, would change nothing and leave record 4 with its old bytes.
        SelectGappedRow(*page, 2);
        page->Menu_DataPasteClick();
        EXPECT_EQ(GappedRecordBytes(table), (std::map<int32_t, std::string>{{1, before[1]}, {3, before[1]}, {4, before[1]}}));

        // The record after the gap goes back to its defaults; its neighbours stay.
        SelectGappedRow(*page, 1);
        // Clearing keeps the record in the table: three remain, and id 3 still has its row, now
        // with no name after the colon.
        page->Menu_DataClearClick();
        const std::map<int32_t, std::string> cleared = GappedRecordBytes(table);
        EXPECT_EQ(cleared.size(), 3u);
        EXPECT_EQ(cleared.at(1), before[1]);
        EXPECT_EQ(cleared.at(4), before[1]);
        EXPECT_EQ(table.FindItem(3)->Name, "");
        EXPECT_EQ(page->DataList->item(1)->text(), "0003:");
    }
}

// "Commandes des combats" edits a copy of the commands 1 and 3: OK gives the table the very
// records and ids the copy shows, whatever the dialog did to them.
TEST_F(GappedIdsTest, TheBattleCommandDialogWritesBackTheIdsItShows)
{
    using TAct = std::function<void(TFormSelBattleCMD&)>;
    // Both commands are copied and pasted from row 0 on, which is ids 1 and 2. Id 2 is created
    // with the name K3 and the record of id 3 is not touched, hence K1, K3, K3.
    const auto multiCopyOntoFirst = [](TFormSelBattleCMD& dialog) {
        SelectGappedRow(dialog, 0);
        WhenShown<TFormDataMultiCopy>([](TFormDataMultiCopy& copy) {
            Control<QPushButton>(copy, "ButtonOk")->click();
        });
        dialog.Menu_DataMultiCopyClick();
        dialog.Menu_DataPasteClick();
    };
    // Gives an act that sets the number of commands through the "Nb max" dialog. The value is
    // captured by copy, since the act runs later, from the table of cases.
    const auto count = [](int32_t value) {
        return [value](TFormSelBattleCMD& dialog) {
            // The scripted answer is a local of the act, so it is in force while the click below
            // runs, and the next act starts with a script of its own.
            TMessageBoxScript boxes({IDYES});
            WhenShown<TFormDataMaxChange>([value](TFormDataMaxChange& change) {
                Control<TDialEdit>(change, "DialEdit1")->SetValue(value);
                Control<QPushButton>(change, "ButtonOk")->click();
            });
            Control<QPushButton>(dialog, "ButtonMax")->click();
        };
    };
    const struct {
        const char* Name;
        std::vector<TAct> Acts;
        // Serves for two checks: what the dialog shows before OK and what the table holds after
        // it. Cutting to one drops id 3. Growing to three then adds ids 2 and 3 with empty names,
        // so the old K3 does not come back.
        std::map<int32_t, std::string> Names;
    } rows[] = {
        {"untouched", {}, {{1, "K1"}, {3, "K3"}}},
        {"both pasted onto the first", {multiCopyOntoFirst}, {{1, "K1"}, {2, "K3"}, {3, "K3"}}},
        {"cut to one, then grown to three", {count(1), count(3)}, {{1, "K1"}, {2, ""}, {3, ""}}},
        {"the second cleared", {[](TFormSelBattleCMD& dialog) {
             SelectGappedRow(dialog, 1);
             dialog.Menu_DataClearClick();
         }},
         {{1, "K1"}, {3, ""}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        // The OK of the case before has written to this table, so each case starts from K1 and K3
        // again.
        Gap(*DBBattle->Commands, "K");
        TFormSelBattleCMD dialog(&Host);
        dialog.show();
        for (const TAct& act : row.Acts)
            act(dialog);
        // Read from the dialog's own catalog before OK. If this check holds and the later one
        // fails, the fault lies in writing back and not in the edit.
        std::map<int32_t, std::string> shown;
        for (int i = 0; i < dialog.DataList->count(); ++i)
            shown[dialog.Catalog.IdAt(i)] = dialog.Catalog.NameAt(i);
        EXPECT_EQ(shown, row.Names);
        Control<QPushButton>(dialog, "ButtonOk")->click();
        std::map<int32_t, std::string> stored;
        for (int32_t i = 0; i < DBBattle->Commands->Count(); ++i)
            stored[DBBattle->Commands->IdAt(i)] = DBBattle->Commands->NameAt(i);
        EXPECT_EQ(stored, row.Names);
    }
}

// The switch and variable pickers show ids 1 and 3 on the rows of ids 1 to 3, the gap "0002:":
// a row stands for its id, whose name it renames, and the count is that of the ids shown.
TEST_F(GappedIdsTest, TheNamePickersShowEachIdOnItsOwnRowAndWriteOnlyWhatTheUserChanged)
{
    using TAct = std::function<void(TFormSelNamedItem&)>;
    // The list is found by name because the helper serves the switch picker and the variable
    // picker alike, through their common base.
    const auto select = [](TFormSelNamedItem& picker, int row) {
        Control<TSmartListBox>(picker, "DataList")->SetItemIndex(row);
        picker.DataListClick();
    };
    // The acts are kept in the table of cases and run later, so row, name and the select helper
    // are captured by value. Setting the text of the edit renames the row chosen just before.
    const auto rename = [select](int row, const char* name) {
        return [select, row, name](TFormSelNamedItem& picker) {
            select(picker, row);
            Control<QLineEdit>(picker, "OverEdit1")->setText(QString::fromUtf8(name));
        };
    };
    const auto count = [](int32_t value) {
        // The same steps as in the battle command dialog: the answer and the action for the inner
        // dialog are ready before "ButtonMax" is clicked.
        return [value](TFormSelNamedItem& picker) {
            TMessageBoxScript boxes({IDYES});
            WhenShown<TFormDataMaxChange>([value](TFormDataMaxChange& change) {
                Control<TDialEdit>(change, "DialEdit1")->SetValue(value);
                Control<QPushButton>(change, "ButtonOk")->click();
            });
            Control<QPushButton>(picker, "ButtonMax")->click();
        };
    };
    // Row r stands for id r + 1, so renaming row 1 creates record 2 and renaming row 2 changes
    // record 3. A gap that was merely shown is not written: growing to five adds 4 and 5 and
    // leaves 2 missing.
    const struct {
        const char* Name;
        TAct Act;
        int32_t Chosen;
        std::map<int32_t, std::string> Names;  // "#" stands for the table's prefix
    } rows[] = {
        {"untouched", [](TFormSelNamedItem&) {}, 1, {{1, "#1"}, {3, "#3"}}},
        {"the last renamed", rename(2, "Porte"), 3, {{1, "#1"}, {3, "Porte"}}},
        {"the gap named", rename(1, "Neuf"), 2, {{1, "#1"}, {2, "Neuf"}, {3, "#3"}}},
        {"grown to five", count(5), 1, {{1, "#1"}, {3, "#3"}, {4, ""}, {5, ""}}},
        {"cut to one", count(1), 1, {{1, "#1"}}},
    };
    for (const bool switches : {true, false}) {
        // The cast gives both sides of the conditional the common base TCatalog, so one reference
        // can stand for either table.
        TCatalog& table = switches ? static_cast<TCatalog&>(*DBSwitch) : *DBVariable;
        const std::string prefix = switches ? "W" : "X";
        for (const auto& row : rows) {
            SCOPED_TRACE(prefix + ": " + row.Name);
            Gap(table, prefix);
            std::unique_ptr<TFormSelNamedItem> picker;
            if (switches)
                picker = std::make_unique<TFormSelSwitch>(&Host);
            else
                picker = std::make_unique<TFormSelVariable>(&Host);
            picker->show();
            auto* list = Control<TSmartListBox>(*picker, "DataList");
            // Three rows for two records. The count is asserted because the items of rows 1 and 2
            // are dereferenced next.
            ASSERT_EQ(list->count(), 3);
            EXPECT_EQ(list->item(1)->text().toStdString(), "0002:");
            EXPECT_EQ(list->item(2)->text().toStdString(), "0003:" + prefix + "3");
            row.Act(*picker);
            Control<QPushButton>(*picker, "ButtonOk")->click();
            // The id handed back is that of the current row: 1 when no row was chosen, and 2 for
            // the gap once it has been named.
            EXPECT_EQ(picker->ItemId, row.Chosen);
            std::map<int32_t, std::string> expected;
            // "#3" becomes "W3" for the switches and "X3" for the variables; a name without the
            // mark is what the user typed.
            for (const auto& [id, name] : row.Names)
                expected[id] = name.starts_with('#') ? prefix + name.substr(1) : name;
            std::map<int32_t, std::string> stored;
            for (int32_t i = 0; i < table.Count(); ++i)
                stored[table.IdAt(i)] = table.NameAt(i);
            EXPECT_EQ(stored, expected);
        }
    }
}

// The lists of states, attributes, terrains, heroes and classes show each record of ids 1 and 3
// on its own row: the row of id 3 shows and changes the entry of id 3, and the gap's entry and
// the others stay as they were.
TEST_F(GappedIdsTest, AMarkListReadsAndWritesTheEntryOfTheIdItsRowShows)
{
    using namespace std::string_literals;
    // Refers into the record itself, so assigning to Bytes or Count changes the record and not a
    // copy.
    struct TBlock {
        std::string& Bytes;
        int32_t& Count;
    };
    using TAct = std::function<void(TFormDataBaseBase&, TMarkListBox&)>;
    // One step forward on the current row: a grade of 3 becomes 4, and a mark of 1 goes back to 0.
    const TAct advance = [](TFormDataBaseBase&, TMarkListBox& list) { list.AdvanceMark(list.currentRow(), true); };
    const TAct apply = [](TFormDataBaseBase& page, TMarkListBox&) { Control<QPushButton>(page, "Button4")->click(); };
    // The array Bytes, with its count, of the table's record of id 3.
    const auto third = [](auto*& table, auto bytes, auto count) {
        // The table pointer is captured by reference and the record looked up at each call, so the
        // block is the one in the table at that moment. The arguments bytes and count are pointers
        // to members, which lets one helper serve heroes, classes, items and the other record
        // types.
        return std::function<TBlock()>([&table, bytes, count] {
            auto& record = *table->FindItem(3);
            return TBlock{record.*bytes, record.*count};
        });
    };
    const auto heroStates = third(DBPlayer, &TZynPlayerItem::Conditions, &TZynPlayerItem::ConditionCount);
    const struct {
        const char* Name;
        TDataBaseTab Tab;
        const char* List;
        std::function<TBlock()> Block;  // of the record of id 3
        // Byte i - 1 is the entry of id i. With 1, 4, 3 the row of E1 shows 1 and the row of E3
        // shows 3; the 4 belongs to the gap and must not appear. Indexing by row would show 1 and
        // 4. The s suffix keeps the zero bytes, where a plain literal would end at the first one.
        std::string Before;
        int Row;
        const char* RowName;
        std::vector<int32_t> Shown;
        std::string After;
        TAct Act;
        // Empty by default, so that a case needing no further setup can leave it out.
        std::function<void()> Prepare = [] {};
    } cases[] = {
        {"hero states", TDataBaseTab::Player, "MarkListBox1", heroStates, "\1\4\3"s, 1, "E3", {1, 3}, "\1\4\4"s, advance},
        {"hero attributes", TDataBaseTab::Player, "MarkListBox2",
         third(DBPlayer, &TZynPlayerItem::Attributes, &TZynPlayerItem::AttributeCount),
         "\1\4\3"s, 1, "A3", {1, 3}, "\1\4\4"s, advance},
        {"grades of the class applied", TDataBaseTab::Player, "MarkListBox1", heroStates, "\0\0\0"s, 1, "E3", {0, 0},
         "\1\0\3"s, apply, [] {
             // The class has 1, 4, 3 and the hero starts with three zeros. Applying the class
             // gives the hero 1, 0, 3: the entries of states 1 and 3 are copied, and the gap's
             // entry keeps the hero's 0 instead of taking the 4.
             DBJob->FindItem(3)->Conditions = "\1\4\3"s;
             DBJob->FindItem(3)->ConditionCount = 3;
         }},
        {"class states", TDataBaseTab::Job, "MarkListBox1",
         third(DBJob, &TZynJobItem::Conditions, &TZynJobItem::ConditionCount),
         "\1\4\3"s, 1, "E3", {1, 3}, "\1\4\4"s, advance},
        {"class attributes", TDataBaseTab::Job, "MarkListBox2",
         third(DBJob, &TZynJobItem::Attributes, &TZynJobItem::AttributeCount),
         "\1\4\3"s, 1, "A3", {1, 3}, "\1\4\4"s, advance},
        {"monster states", TDataBaseTab::Monster, "MarkListBox1",
         third(DBMonster, &TZynMonsterItem::Conditions, &TZynMonsterItem::ConditionCount),
         "\1\4\3"s, 1, "E3", {1, 3}, "\1\4\4"s, advance},
        {"monster attributes", TDataBaseTab::Monster, "MarkListBox2",
         third(DBMonster, &TZynMonsterItem::Attributes, &TZynMonsterItem::AttributeCount),
         "\1\4\3"s, 1, "A3", {1, 3}, "\1\4\4"s, advance},
        {"item attributes", TDataBaseTab::Item, "MarkListBox2",
         third(DBItem, &TZynItemItem::Attributes, &TZynItemItem::AttributeCount),
         "\0\1\1"s, 1, "A3", {0, 1}, "\0\1\0"s, advance},
        {"item states", TDataBaseTab::Item, "MarkListBox3",
         third(DBItem, &TZynItemItem::Conditions, &TZynItemItem::ConditionCount),
         "\0\1\1"s, 1, "E3", {0, 1}, "\0\1\0"s, advance},
        {"item states cured", TDataBaseTab::Item, "MarkListBox4",
         third(DBItem, &TZynItemItem::Conditions, &TZynItemItem::ConditionCount),
         "\0\1\1"s, 1, "E3", {0, 1}, "\0\1\0"s, advance},
        {"item heroes", TDataBaseTab::Item, "MarkListBox1",
         third(DBItem, &TZynItemItem::PlayerUsable, &TZynItemItem::PlayerUsableCount),
         "\0\1\1"s, 1, "H3", {0, 1}, "\0\1\0"s, advance},
        // Entry 1 is for no class, entry c + 1 for class c.
        {"item classes", TDataBaseTab::Item, "MarkListBox1",
         third(DBItem, &TZynItemItem::ClassUsable, &TZynItemItem::ClassUsableCount),
         "\0\0\1\1"s, 2, "J3", {0, 0, 1}, "\0\0\1\0"s, advance, [] { DBSystem->ItemsUsableByClass = 1; }},
        {"skill states", TDataBaseTab::Skill, "MarkListBox1",
         third(DBSkill, &TZynSkillItem::Conditions, &TZynSkillItem::ConditionCount),
         "\0\1\1"s, 1, "E3", {0, 1}, "\0\1\0"s, advance},
        {"skill attributes", TDataBaseTab::Skill, "MarkListBox2",
         third(DBSkill, &TZynSkillItem::Attributes, &TZynSkillItem::AttributeCount),
         "\0\1\1"s, 1, "A3", {0, 1}, "\0\1\0"s, advance},
        {"group terrains", TDataBaseTab::MonGroup, "MarkListBox1",
         third(DBMonGroup, &TZynMonGroupItem::Terrains, &TZynMonGroupItem::TerrainCount),
         "\0\1\1"s, 1, "T3", {0, 1}, "\0\1\0"s, advance},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Reset before Prepare runs, as the case of the item classes turns it on and the cases
        // after it, like the item heroes, need it off.
        DBSystem->ItemsUsableByClass = 0;
        c.Prepare();
        const TBlock block = c.Block();
        // Bytes and count are set together, so that the count is again the length of the array,
        // and both before the page is made, since the page reads them when it shows the record.
        block.Bytes = c.Before;
        block.Count = static_cast<int32_t>(c.Before.size());
        std::unique_ptr<TFormDataBaseBase> page = CreateDataBasePage(c.Tab, &Host);
        ASSERT_TRUE(page);
        page->show();
        SelectGappedRow(dynamic_cast<TFormDataListPage&>(*page), 1);
        auto& list = *Control<TMarkListBox>(*page, c.List);
        std::vector<int32_t> shown;
        for (int row = 0; row < list.count(); ++row)
            shown.push_back(list.GetMark(row));
        // For the item classes the bytes 0, 0, 1, 1 stand for no class, class 1, the gap and class
        // 3. The rows skip the gap and show 0, 0, 1. Advancing row 2 then clears the fourth byte
        // and leaves the gap's 1.
        EXPECT_EQ(shown, c.Shown);
        // Asserted before the act: on a row with another name the bytes compared below would say
        // nothing about id 3.
        ASSERT_EQ(list.item(c.Row)->text().toStdString(), c.RowName);
        list.SetItemIndex(c.Row);
        c.Act(*page, list);
        // The block is looked up again after the act instead of using the references taken before
        // it.
        EXPECT_EQ(c.Block().Bytes, c.After);
    }
}

namespace {

QStringList GappedBoxTexts(const QComboBox& box)
{
    QStringList texts;
    for (int row = 0; row < box.count(); ++row)
        texts << box.itemText(row);
    return texts;
}

void ChooseGappedText(QComboBox& box, const QString& text)
{
    const int row = box.findText(text);
    // A text that is not offered ends this helper before row -1 is chosen, which would deselect
    // the box and report an activation. The caller goes on, and its own checks fail next.
    ASSERT_GE(row, 0) << text.toStdString();
    box.setCurrentIndex(row);
    emit box.activated(row);
}

// Shows the page's record at Row, the second one of ids 1 and 3: the battle options page lists
// the heroes.
void ShowGappedRecord(TFormDataBaseBase& page, int row)
{
    if (auto* list = dynamic_cast<TFormDataListPage*>(&page)) {
        SelectGappedRow(*list, row);
        return;
    }
    // A page that is neither a list page nor the battle options makes this cast to a reference
    // throw, so the test fails instead of passing with nothing shown.
    auto& battle = dynamic_cast<TFormEDBattle&>(page);
    Control<TSmartListBox>(page, "DataList")->SetItemIndex(row);
    battle.DataListClick();
}

}  // namespace

// Battle commands 1, 2, 4 and 6: the slots of hero 3 and of class 3 keep every command that
// exists, and each box offers and stores the commands by their own ids.
TEST_F(GappedIdsTest, TheBattleCommandSlotsKeepOfferAndStoreTheCommandsThatExist)
{
    // Builds the table anew for each case, since the cut below removes a command from it.
    const auto commands = [] {
        DBBattle->Commands->Clear();
        for (int32_t id : {1, 2, 4, 6})
            DBBattle->Commands->GetOrCreate(id)->Name = "K" + std::to_string(id);
    };
    const struct {
        TDataBaseTab Tab;
        TZynBattlerItem* Record;
    } pages[] = {{TDataBaseTab::Battle, DBPlayer->FindItem(3)}, {TDataBaseTab::Job, DBJob->FindItem(3)}};
    for (const auto& shown : pages) {
        SCOPED_TRACE(static_cast<int>(shown.Tab));
        commands();
        // Command 6 is above the count of four commands and yet exists, so showing the record has
        // to leave it alone. The 0 is the slot still open, which "ComboBox3" shows, and the -1
        // entries come after it.
        SetSlots(*shown.Record, {6, 1, 0, -1, -1, -1});
        std::unique_ptr<TFormDataBaseBase> page = CreateDataBasePage(shown.Tab, &Host);
        ASSERT_TRUE(page);
        page->show();
        ShowGappedRecord(*page, 1);
        EXPECT_EQ(SlotsOf(*shown.Record), (TSlots{6, 1, 0, -1, -1, -1}));
        auto& first = *Control<QComboBox>(*page, "ComboBox1");
        auto& open = *Control<QComboBox>(*page, "ComboBox3");
        // K1 is left out because the second slot holds it, while K6 stays on offer because it is
        // this slot's own command. The open slot below offers neither of the two.
        EXPECT_EQ(GappedBoxTexts(first), (QStringList{"(Aucune commande)", "K2", "K4", "K6"}));
        EXPECT_EQ(first.currentText(), "K6");
        EXPECT_EQ(GappedBoxTexts(open), (QStringList{"(Aucune commande)", "K2", "K4"}));
        ChooseGappedText(open, "K4");
        // Filling the open slot turns the next -1 into 0, so there is again one slot to fill.
        EXPECT_EQ(SlotsOf(*shown.Record), (TSlots{6, 1, 4, 0, -1, -1}));
        ChooseGappedText(first, "K2");
        // Changing a filled slot touches that slot alone: K2 replaces K6, and the others keep
        // their commands and places.
        EXPECT_EQ(SlotsOf(*shown.Record), (TSlots{2, 1, 4, 0, -1, -1}));
    }

    // "Nb max" from 4 to 3 removes command 6 alone: the slots holding the others keep them, in
    // their order.
    const struct {
        // In the second row 6 stands between others: 1, 6, 4, 2 becomes 1, 4, 2. The slots after
        // it move up by one, and the place freed at the end becomes the open slot, 0.
        TSlots Before, After;
    } cuts[] = {{{1, 2, 4, 6, -1, -1}, {1, 2, 4, 0, -1, -1}}, {{1, 6, 4, 2, -1, -1}, {1, 4, 2, 0, -1, -1}}};
    for (const auto& cut : cuts) {
        commands();
        TZynPlayerItem& hero = *DBPlayer->FindItem(3);
        SetSlots(hero, cut.Before);
        std::unique_ptr<TFormDataBaseBase> page = CreateDataBasePage(TDataBaseTab::Battle, &Host);
        page->show();
        ShowGappedRecord(*page, 1);
        TSlots shown = cut.Before;
        // Showing a hero with four filled slots opens the fifth, from -1 to 0, before any command
        // is removed.
        shown[4] = 0;
        EXPECT_EQ(SlotsOf(hero), shown);
        // The actions are nested as the dialogs are: the outer one runs in the command dialog and
        // registers the one for the "Nb max" dialog before clicking the button that opens it. The
        // slots are compared after both have been confirmed.
        WhenShown<TFormSelBattleCMD>([](TFormSelBattleCMD& dialog) {
            TMessageBoxScript boxes({IDYES});
            WhenShown<TFormDataMaxChange>([](TFormDataMaxChange& change) {
                Control<TDialEdit>(change, "DialEdit1")->SetValue(3);
                Control<QPushButton>(change, "ButtonOk")->click();
            });
            Control<QPushButton>(dialog, "ButtonMax")->click();
            Control<QPushButton>(dialog, "ButtonOk")->click();
        });
        Control<QPushButton>(*page, "Button1")->click();
        // The number counts records, not ids: commands 1, 2 and 4 remain, although the highest id
        // is 4.
        EXPECT_EQ(DBBattle->Commands->Count(), 3);
        EXPECT_EQ(SlotsOf(hero), cut.After);
    }
}

// Items 1 and 3: monster 3 gives item 3, shown by its name; a given item that no longer exists
// becomes "Ne donne pas d'objet", as the page repairs it.
TEST_F(GappedIdsTest, AMonsterGivesTheItemOfItsId)
{
    const struct {
        int32_t Stored;
        const char* Shown;
        // What the record holds after it has been shown, with nothing chosen in the box. Id 2 lies
        // between the two items and no greater than their count, so it turns into 0 only if the
        // page searches for the item.
        int32_t Kept;
    } cases[] = {{3, "I3", 3}, {1, "I1", 1}, {0, "Ne donne pas d'objet", 0}, {2, "Ne donne pas d'objet", 0}};
    TZynMonsterItem& monster = *DBMonster->FindItem(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        monster.ItemId = c.Stored;
        std::unique_ptr<TFormDataBaseBase> page = CreateDataBasePage(TDataBaseTab::Monster, &Host);
        page->show();
        ShowGappedRecord(*page, 1);
        auto& box = *Control<QComboBox>(*page, "ComboBox1");
        // Row 0 is the choice of no item, so I3 stands on row 2. Neither the row nor the row + 1
        // rule can serve both items: row 1 is id 1, but row 2 is id 3.
        EXPECT_EQ(GappedBoxTexts(box), (QStringList{"Ne donne pas d'objet", "I1", "I3"}));
        EXPECT_EQ(box.currentText(), c.Shown);
        EXPECT_EQ(monster.ItemId, c.Kept);
    }
    std::unique_ptr<TFormDataBaseBase> page = CreateDataBasePage(TDataBaseTab::Monster, &Host);
    page->show();
    ShowGappedRecord(*page, 1);
    auto& box = *Control<QComboBox>(*page, "ComboBox1");
    // The record starts at 0, left by the last case, and each choice differs from the one before
    // it. An id that was not written would therefore show.
    for (const auto& [text, id] : {std::pair{"I3", 3}, std::pair{"Ne donne pas d'objet", 0}, std::pair{"I1", 1}}) {
        ChooseGappedText(box, text);
        EXPECT_EQ(monster.ItemId, id) << text;
    }
}

// Commands 1 and 3: the condition "Commande" shows and stores the command of its id; an id no
// command has selects nothing and stays as stored.
TEST_F(GappedIdsTest, TheCommandConditionShowsAndStoresTheCommandOfItsId)
{
    using T = TZynBattleEventTrigger;
    // A null Chosen leaves the box alone and confirms what was stored. With the stored id 2 no row
    // is selected, and OK must keep the 2 rather than write something derived from the empty
    // selection.
    const struct {
        int32_t Stored;
        const char* Shown;
        const char* Chosen;
        int32_t Written;
    } cases[] = {{3, "K3", nullptr, 3}, {2, "", nullptr, 2}, {3, "K3", "K1", 1}, {1, "K1", "K3", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Stored);
        TFormEDMonGroupBattleEventTrigger dialog(&Host);
        // Flags, ids and troop are all set before show, since the dialog fills its boxes from
        // them.
        dialog.Trigger.SetFlags(T::kCommand);
        dialog.Trigger.CommandPlayerId = 3;
        dialog.Trigger.CommandId = c.Stored;
        dialog.Troop = DBMonGroup->FindItem(3);
        dialog.show();
        auto& box = *Control<QComboBox>(dialog, "ComboBoxJ1");
        EXPECT_EQ(GappedBoxTexts(box), (QStringList{"K1", "K3"}));
        EXPECT_EQ(box.currentText(), c.Shown);
        if (c.Chosen)
            ChooseGappedText(box, c.Chosen);
        Control<QPushButton>(dialog, "ButtonOk")->click();
        // If OK did not accept the dialog, the trigger would merely hold the values set above, and
        // the comparisons that follow would prove nothing.
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        EXPECT_EQ(dialog.Trigger.CommandId, c.Written);
        EXPECT_EQ(dialog.Trigger.CommandPlayerId, 3);
    }
}

// Terrains 1 and 3: the chip set page paints the terrain of the row chosen, a right click
// chooses the row of the tile's terrain, and "Modifier tous..." shows and writes its id.
TEST_F(GappedIdsTest, TheChipSetPagePaintsTheTerrainOfTheRowChosen)
{
    std::unique_ptr<TFormDataBaseBase> made = CreateDataBasePage(TDataBaseTab::ChipSet, &Host);
    auto& page = dynamic_cast<TFormEDChipSet&>(*made);
    page.show();
    ShowGappedRecord(page, 1);
    TZynChipSetItem& chipSet = *DBChipSet->FindItem(3);
    auto& list = *Control<QListWidget>(page, "ListBox1");
    // Two terrains make two rows, so terrain 3 is on row 1; the row after it, where id - 1 would
    // point, does not exist.
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(1)->text(), "0003:T3");
    list.setCurrentRow(1);
    // The point (4, 4) lies on the first tile. Press and release are both sent so that the stroke
    // is finished before the terrain is read.
    QTest::mousePress(page.PaintBox1, Qt::LeftButton, {}, QPoint(4, 4));
    QTest::mouseRelease(page.PaintBox1, Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(chipSet.GetTerrain(0), 3);
    // The neighbouring tile keeps its terrain 1, so the click painted one tile.
    EXPECT_EQ(chipSet.GetTerrain(1), 1);

    // Row 0 is chosen first, so that the right click has to move the selection: the tile has
    // terrain 3, and that is on row 1.
    list.setCurrentRow(0);
    QTest::mousePress(page.PaintBox1, Qt::RightButton, {}, QPoint(4, 4));
    QTest::mouseRelease(page.PaintBox1, Qt::RightButton, {}, QPoint(4, 4));
    EXPECT_EQ(list.currentRow(), 1);

    WhenShown<TFormEDChipSetGroundAll>([](TFormEDChipSetGroundAll& dialog) {
        auto& box = *Control<QComboBox>(dialog, "ComboBox1");
        EXPECT_EQ(GappedBoxTexts(box), (QStringList{"0001:T1", "0003:T3"}));
        // The dialog opens on the terrain of the row current in the page's list, which the right
        // click has just set.
        EXPECT_EQ(box.currentText(), "0003:T3");
        Control<QPushButton>(dialog, "ButtonOk")->click();
    });
    Control<QPushButton>(page, "Button1")->click();
    // The second tile still had terrain 1 before OK, so the loop shows that the dialog wrote to
    // all the lower tiles and not just the painted one.
    for (int32_t index = 0; index < TZynChipSetItem::kLowerTiles; ++index)
        ASSERT_EQ(chipSet.GetTerrain(index), 3) << index;
}

// Hero battle animations 1 and 3: hero 3's set 3 exists, so showing the hero in the weapon and
// skill animation dialogs, from the items and skills pages, keeps it.
TEST_F(GappedIdsTest, TheAnimationDialogsKeepAHerosSetThatExists)
{
    TZynPlayerItem& hero = *DBPlayer->FindItem(3);
    TZynItemItem& weapon = *DBItem->FindItem(3);
    TZynSkillItem& skill = *DBSkill->FindItem(3);
    // Two ways in: the first two open the dialogs directly and choose the hero's row, the last two
    // go through the button of the items or skills page. The lambdas capture by reference and run
    // in the loop below.
    const std::function<void()> opens[] = {
        [&] {
            TFormSelCBA dialog(&Host);
            dialog.Prepare(weapon);
            dialog.show();
            Control<TSmartListBox>(dialog, "DataList")->SetItemIndex(1);
            dialog.ShowHero();
            // Confirms that hero 3 was really the one shown; with another hero the unchanged set
            // would prove nothing.
            EXPECT_EQ(dialog.Hero, &hero);
        },
        [&] {
            TFormSelCBASkill dialog(&Host);
            dialog.Prepare(skill);
            dialog.show();
            Control<TSmartListBox>(dialog, "DataList")->SetItemIndex(1);
            dialog.DataListClick();
            EXPECT_EQ(dialog.Hero, &hero);
        },
        [&] {
            weapon.ShownHero = 1;
            std::unique_ptr<TFormDataBaseBase> page = CreateDataBasePage(TDataBaseTab::Item, &Host);
            page->show();
            ShowGappedRecord(*page, 1);
            // Registered before the click that opens the dialog. It is confirmed with OK, so
            // whatever the dialog did to the hero would have been kept.
            WhenShown<TFormSelCBA>([](TFormSelCBA& dialog) { Control<QPushButton>(dialog, "ButtonOk")->click(); });
            Control<QPushButton>(*page, "Button2")->click();
        },
        [&] {
            skill.ShownHero = 1;
            std::unique_ptr<TFormDataBaseBase> page = CreateDataBasePage(TDataBaseTab::Skill, &Host);
            page->show();
            ShowGappedRecord(*page, 1);
            WhenShown<TFormSelCBASkill>([](TFormSelCBASkill& dialog) { Control<QPushButton>(dialog, "ButtonOk")->click(); });
            Control<QPushButton>(*page, "Button4")->click();
        },
    };
    for (size_t open = 0; open < std::size(opens); ++open) {
        SCOPED_TRACE(open);
        // Set again before each opening, so that one that changes the set does not make the
        // following ones fail too.
        hero.Animation2Id = 3;
        opens[open]();
        EXPECT_EQ(hero.Animation2Id, 3);
    }
}

// Heroes 1 and 3: the weapon animation dialog lists the heroes whose own entry of the item's
// permissions allows them, as the items page shows and stores those entries.
TEST_F(GappedIdsTest, TheWeaponAnimationDialogListsTheHeroesTheirOwnPermissionAllows)
{
    using namespace std::string_literals;
    TZynItemItem& weapon = *DBItem->FindItem(3);
    // Byte i - 1 permits hero i. In the second case the gap's byte is 1 and that of hero 3 is 0:
    // reading by row would list H1 and H3, reading by id lists H1 alone.
    const struct {
        std::string Usable;  // entries of ids 1 to 3
        std::vector<std::string> Listed;
    } cases[] = {{"\0\0\1"s, {"H3"}}, {"\1\1\0"s, {"H1"}}, {"\1\0\1"s, {"H1", "H3"}}};
    for (const auto& c : cases) {
        weapon.PlayerUsable = c.Usable;
        weapon.PlayerUsableCount = static_cast<int32_t>(c.Usable.size());
        TFormSelCBA dialog(&Host);
        // Prepare fills Players from the permissions, so it comes after they are set; the dialog
        // need not be shown for this.
        dialog.Prepare(weapon);
        std::vector<std::string> listed;
        for (int32_t row = 0; row < dialog.Players.Count(); ++row)
            listed.push_back(dialog.Players.GetItem(row)->Name);
        // Adding 0 turns each char into an int, so that a failure prints 0 or 1 and not a control
        // character.
        EXPECT_EQ(listed, c.Listed) << c.Usable[0] + 0 << c.Usable[1] + 0 << c.Usable[2] + 0;
    }
}

// Skills 1 and 3: "Ajouter compétence" leaves out the skills the list's other entries learn, by
// their ids.
TEST_F(GappedIdsTest, TheLearnedSkillDialogLeavesOutTheSkillsOfTheirIds)
{
    // Excluding id 2, which no skill has, leaves both on offer, where excluding by row would drop
    // S3. With 1 and 3 excluded the box is empty, and OK leaves 0 as the skill.
    const struct {
        std::vector<int32_t> Excluded;
        QStringList Offered;
    } cases[] = {{{3}, {"S1"}}, {{1}, {"S3"}}, {{2}, {"S1", "S3"}}, {{1, 3}, {}}};
    for (const auto& c : cases) {
        TFormEDPlayerLearning dialog(&Host);
        // The dialog starts from skill 1. When that one is excluded, the box falls on S3 and OK
        // hands back 3.
        dialog.SkillId = 1;
        for (int32_t id : c.Excluded)
            dialog.ExcludeSkill(id);
        dialog.show();
        auto& box = *Control<QComboBox>(dialog, "ComboBox1");
        EXPECT_EQ(GappedBoxTexts(box), c.Offered);
        Control<QPushButton>(dialog, "ButtonOk")->click();
        EXPECT_EQ(dialog.SkillId, c.Offered.isEmpty() ? 0 : c.Offered.front() == "S1" ? 1 : 3);
    }
}

// A group's battle event pages of ids 1 and 3: each shows on its own tab, and the page buttons
// act on the page of the tab chosen. Showing keeps the ids; a page inserted or removed gives
// every page its tab's number.
TEST_F(GappedIdsTest, EachBattleEventPageHasItsTab)
{
    using T = TZynBattleEventTrigger;
    TZynMonGroupItem& group = *DBMonGroup->FindItem(3);
    group.Pages->Clear();
    for (int32_t id : {1, 3}) {
        // The first turn is set to the page's id at the start. Later the ids are renumbered while
        // the turns stay with their pages, which tells a moved page from a rewritten one.
        TZynBattleEventTrigger& trigger = group.Pages->GetOrCreate(id)->Trigger;
        trigger.SetFlags(T::kTurns);
        trigger.TurnsFrom = id;
    }
    const auto turns = [&group] {
        std::vector<std::pair<int32_t, int32_t>> pages;  // id and first turn
        for (int32_t row = 0; row < group.Pages->Count(); ++row)
            pages.emplace_back(group.Pages->GetItem(row)->Id, group.Pages->GetItem(row)->Trigger.TurnsFrom);
        return pages;
    };
    std::unique_ptr<TFormDataBaseBase> page = CreateDataBasePage(TDataBaseTab::MonGroup, &Host);
    page->show();
    ShowGappedRecord(*page, 1);
    auto& tabs = *Control<QTabBar>(*page, "TabControl1");
    auto& summary = *Control<TDashBox>(*page, "DashBox1");
    ASSERT_EQ(tabs.count(), 2);
    // The tab is numbered by position: page 3 is on the second tab and reads "2".
    EXPECT_EQ(tabs.tabText(1), "2");
    EXPECT_EQ(summary.Text(), "Au 1ème tour");
    tabs.setCurrentIndex(1);
    EXPECT_EQ(summary.Text(), "Au 3ème tour");
    using TPages = std::vector<std::pair<int32_t, int32_t>>;
    // Changing tabs has renumbered nothing; only inserting or removing a page does.
    EXPECT_EQ(turns(), (TPages{{1, 1}, {3, 3}}));

    // A new page goes after the page shown.
    tabs.setCurrentIndex(0);
    Control<QPushButton>(*page, "ButtonPageNew")->click();
    // The new page comes second with a first turn of 0. The page that had id 3 keeps it, as it is
    // now third in the list.
    EXPECT_EQ(turns(), (TPages{{1, 1}, {2, 0}, {3, 3}}));
    EXPECT_EQ(tabs.count(), 3);
    EXPECT_EQ(tabs.currentIndex(), 1);

    // Deleting removes the page shown, whatever its id.
    tabs.setCurrentIndex(2);
    Control<QPushButton>(*page, "ButtonPageDelete")->click();
    // The third tab was shown, so the page with turn 3 goes and the two before it keep their
    // numbers.
    EXPECT_EQ(turns(), (TPages{{1, 1}, {2, 0}}));
    tabs.setCurrentIndex(0);
    Control<QPushButton>(*page, "ButtonPageDelete")->click();
    // Removing the first page leaves the new one, which moves from id 2 to id 1. It has no
    // condition, so the summary reads "(Aucun)".
    EXPECT_EQ(turns(), (TPages{{1, 0}}));
    EXPECT_EQ(tabs.count(), 1);
    EXPECT_EQ(summary.Text(), "(Aucun)");

    // Each button from pages 1 and 3 alike; a paste copies the page shown first.
    const struct {
        // The turns after each button tell the pages apart. A paste from tab 0 puts a second page
        // with turn 1 behind the first and moves the page with turn 3 on to id 3; a paste from tab
        // 1 doubles the page with turn 3.
        const char* Button;
        int Tab;
        TPages After;
    } cases[] = {
        {"ButtonPageDelete", 0, {{1, 3}}},
        {"ButtonPageDelete", 1, {{1, 1}}},
        {"ButtonPageNew", 1, {{1, 1}, {2, 3}, {3, 0}}},
        {"ButtonPagePaste", 0, {{1, 1}, {2, 1}, {3, 3}}},
        {"ButtonPagePaste", 1, {{1, 1}, {2, 3}, {3, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Button << " on tab " << c.Tab);
        group.Pages->Clear();
        for (int32_t id : {1, 3}) {
            TZynBattleEventTrigger& trigger = group.Pages->GetOrCreate(id)->Trigger;
            trigger.SetFlags(T::kTurns);
            trigger.TurnsFrom = id;
        }
        // The pages were replaced behind the page's back. Going to record 1 and back makes it load
        // the pages of record 3 again.
        ShowGappedRecord(*page, 0);
        ShowGappedRecord(*page, 1);
        tabs.setCurrentIndex(c.Tab);
        // Copy is pressed in every case, although only the paste needs it; in the others the
        // result shows that copying alone changes no page.
        Control<QPushButton>(*page, "ButtonPageCopy")->click();
        Control<QPushButton>(*page, c.Button)->click();
        EXPECT_EQ(turns(), c.After);
        EXPECT_EQ(tabs.count(), static_cast<int>(c.After.size()));
    }
}

// The members of a group stay in list order with the ids 1 to n once one is added or removed.
TEST_F(GappedIdsTest, AMemberAddedOrRemovedGivesEveryMemberItsPosition)
{
    TZynMonGroupItem& group = *DBMonGroup->FindItem(3);
    // Id and monster together, so that a member that was renumbered can be told from one that was
    // exchanged.
    const auto members = [&group] {
        std::vector<std::pair<int32_t, int32_t>> shown;  // id and monster
        for (int32_t row = 0; row < group.Members->Count(); ++row)
            shown.emplace_back(group.Members->GetItem(row)->Id, group.Members->GetItem(row)->MonsterId);
        return shown;
    };
    using TMembers = std::vector<std::pair<int32_t, int32_t>>;
    std::unique_ptr<TFormDataBaseBase> made = CreateDataBasePage(TDataBaseTab::MonGroup, &Host);
    auto& page = dynamic_cast<TFormEDMonGroup&>(*made);
    page.show();
    for (bool adding : {true, false}) {
        SCOPED_TRACE(adding ? "added" : "removed");
        group.Members->Clear();
        group.Members->GetOrCreate(1)->MonsterId = 1;
        group.Members->GetOrCreate(3)->MonsterId = 3;
        ShowGappedRecord(page, 1);
        // Showing the group leaves the ids 1 and 3 as they are; the numbering below comes from the
        // button alone.
        EXPECT_EQ(members(), (TMembers{{1, 1}, {3, 3}}));
        if (adding) {
            page.ButtonAddClick();
            const TMembers shown = members();
            // Asserted because the next line takes the first two elements and the one after reads
            // the third.
            ASSERT_EQ(shown.size(), 3u);
            // The monster 3 stays second in the list and its member's id goes from 3 to 2. Of the
            // new member only the id is checked, not which monster it starts with.
            EXPECT_EQ(TMembers(shown.begin(), shown.begin() + 2), (TMembers{{1, 1}, {2, 3}}));
            EXPECT_EQ(shown[2].first, 3);
        } else {
            // The position of the first member, not its id. Once it is removed, the member with
            // monster 3 is first and gets id 1.
            page.SelectedMember = 0;
            page.ButtonDeleteClick();
            EXPECT_EQ(members(), (TMembers{{1, 3}}));
        }
    }
}

namespace {

// The records' own lists leave gaps too (ids 1 and 3), and every reference names a record that
// exists, so that showing and confirming writes nothing.
void GapEverySubList()
{
    // Takes the base type so that the lists of heroes and classes can both be passed. The cast
    // below relies on the caller giving a list of learned skills.
    const auto learn = [](TCatalog& learning) {
        learning.Clear();
        const std::pair<int32_t, int32_t> entries[] = {{1, 1}, {3, 3}};  // id, then level and skill
        for (const auto& [id, value] : entries) {
            auto& entry = static_cast<TZynPlayerLearningItem&>(*learning.GetOrCreate(id));
            entry.Level = value;
            entry.SkillId = value;
        }
    };
    const auto animate = [](TCatalog& entries) {
        entries.Clear();
        entries.GetOrCreate(1);
        entries.GetOrCreate(3);
    };
    for (int32_t id : {1, 3}) {
        TZynPlayerItem& hero = *DBPlayer->FindItem(id);
        learn(*hero.Learning);
        // Two commands followed by one open slot is the form the page itself leaves. Without the
        // 0, showing the record would open a slot and so change its bytes.
        SetSlots(hero, {3, 1, 0, -1, -1, -1});
        TZynJobItem& job = *DBJob->FindItem(id);
        learn(*job.Learning);
        SetSlots(job, {3, 1, 0, -1, -1, -1});
        TZynSkillItem& skill = *DBSkill->FindItem(id);
        animate(*skill.Animations);
        skill.ShownHero = 1;
        TZynMonsterItem& monster = *DBMonster->FindItem(id);
        monster.ItemId = 3;
        monster.Actions->Clear();
        // Written by another editor: a kind, a basic action and a precondition past the lists.
        TZynMonsterActItem& odd = *monster.Actions->GetOrCreate(1);
        // A box that has no row for these values shows nothing selected, and OK in the dialog must
        // still write back the 9.
        odd.Kind = 9;
        odd.BasicAction = 9;
        odd.Precondition = 9;
        TZynMonsterActItem& skillAction = *monster.Actions->GetOrCreate(3);
        skillAction.Kind = 1;
        skillAction.SkillId = 3;
        TZynMonGroupItem& group = *DBMonGroup->FindItem(id);
        group.Members->Clear();
        // The monsters run against the order of the ids, so a member's id, its row and its monster
        // cannot be mixed up unnoticed.
        group.Members->GetOrCreate(1)->MonsterId = 3;
        group.Members->GetOrCreate(3)->MonsterId = 1;
        group.Pages->Clear();
        group.Pages->GetOrCreate(1);
        TZynBattleEventTrigger& trigger = group.Pages->GetOrCreate(3)->Trigger;
        trigger.SetFlags(TZynBattleEventTrigger::kCommand | TZynBattleEventTrigger::kMonsterHP);
        trigger.CommandPlayerId = 3;
        trigger.CommandId = 3;
        trigger.MonsterIndex = 1;
        TZynAnimationItem& animation = *DBAnimation->FindItem(id);
        animation.Frames->Clear();
        animation.Timings->Clear();
        for (int32_t entry : {1, 3}) {
            TInPlace<TZynAnimationCell>& cells = animation.Frames->GetOrCreate(entry)->Cells;
            cells->Clear();
            cells->GetOrCreate(1);
            cells->GetOrCreate(3)->X = 10;
            // The timings have the ids 1 and 3, but they name frames 1 and 2, which stay within
            // the two frames of the animation.
            animation.Timings->GetOrCreate(entry)->Frame = entry == 1 ? 1 : 2;
        }
        animation.Modified = true;
        TZynCommonEventItem& event = *DBCommonEvent->FindItem(id);
        event.Start = 3;
        event.NeedsSwitch = 1;
        event.SwitchId = 3;
    }
    TZynItemItem& weapon = *DBItem->FindItem(3);
    animate(*weapon.Animations);
    weapon.ShownHero = 1;
    // The fallen hero's state always shows pose 5.
    DBStatus->FindItem(1)->BattlePose = 4;
    DBSystem->TestTerrainId = 3;
    DBSystem->TestParty.Clear();
    for (int32_t heroId : {3, 1})
        DBSystem->TestParty.Append()->HeroId = heroId;
}

// Each record's bytes by id, of every table of the database.
std::map<std::string, std::map<int32_t, std::string>> EveryTablesBytes()
{
    // The names are the keys of the result and tell in a failure which table differs. The battle
    // commands are a table inside DBBattle, so they are listed apart from the global ones.
    const std::pair<const char*, const TCatalog*> tables[] = {
        {"heroes", DBPlayer},       {"skills", DBSkill},        {"items", DBItem},
        {"monsters", DBMonster},    {"groups", DBMonGroup},     {"terrains", DBGround},
        {"attributes", DBAttrib},   {"states", DBStatus},       {"animations", DBAnimation},
        {"chip sets", DBChipSet},   {"common events", DBCommonEvent}, {"classes", DBJob},
        {"hero animations", DBAnimation2}, {"switches", DBSwitch}, {"variables", DBVariable},
        {"commands", DBBattle->Commands.get()},
    };
    std::map<std::string, std::map<int32_t, std::string>> bytes;
    for (const auto& [name, table] : tables)
        bytes[name] = GappedRecordBytes(*table);
    return bytes;
}

}  // namespace

// Every tab of the database window, each record, each tab of a page and each dialog that
// chooses records, confirmed untouched: the file keeps every byte. Only the learned skills are
// renumbered, as their dialog's OK sorts them.
TEST_F(GappedIdsTest, ConfirmingEveryPageAndDialogUntouchedKeepsEveryByte)
{
    GapEverySubList();
    DBSystem->FormatVersion = 2003;
    const std::filesystem::path file = Project.Project / "TOV_RT.zyd";
    // Taken before the first save, which raises the counter. Putting it back before the second
    // save makes both files carry the same number.
    const int32_t savesBefore = DBSystem->SaveCount;
    ASSERT_TRUE(DataBase.SaveToProject());
    const std::string saved = ReadFileBytes(file);
    // Loaded again, so that the comparison starts from records as they are read from a file and
    // not as the test built them.
    DataBase.LoadFromProject();
    ASSERT_FALSE(DataBase.LoadFailed);
    const auto before = EveryTablesBytes();

    using TOpen = std::function<void(TFormDataBaseBase&)>;
    // Confirms the dialog of class T that Open shows.
    const auto confirm = []<class T>(std::type_identity<T>, TOpen open) {
        // The dialog's type is passed as an empty type_identity value, from which T is deduced,
        // since a template argument cannot be written plainly in a call of a lambda. The result is
        // itself an opener, which registers the OK afresh on every call.
        return TOpen([open](TFormDataBaseBase& page) {
            WhenShown<T>([](T& dialog) { Control<QPushButton>(dialog, "ButtonOk")->click(); });
            open(page);
        });
    };
    const auto click = [](const char* name) {
        return [name](TFormDataBaseBase& page) { Control<QPushButton>(page, name)->click(); };
    };
    const auto doubleClick = [](const char* name) {
        return [name](TFormDataBaseBase& page) { QTest::mouseDClick(Control<QWidget>(page, name), Qt::LeftButton); };
    };
    const TOpen learning = confirm(std::type_identity<TFormEDPlayerLearning>(), [](TFormDataBaseBase& page) {
        // Row 1 is the entry of id 3. Editing it and pressing OK sorts the list, which is what
        // renumbers it to 1 and 2.
        auto* view = Control<QTreeWidget>(page, "ListView1");
        view->setCurrentItem(view->topLevelItem(1));
        page.findChild<TLearnedSkillList*>()->EditClick();
    });
    const TOpen curves = confirm(std::type_identity<TFormEDPlayerParameter>(), doubleClick("Parameter1"));
    const TOpen commands = confirm(std::type_identity<TFormSelBattleCMD>(), click("Button1"));
    // For each tab, the openers that the loop below runs on every record. The records must all
    // have what an opener touches, such as the second learned skill.
    const std::map<TDataBaseTab, std::vector<TOpen>> dialogs = {
        {TDataBaseTab::Player,
         {learning, curves, confirm(std::type_identity<TFormEDPlayerExp>(), click("Button3"))}},
        {TDataBaseTab::Job,
         {learning, curves, confirm(std::type_identity<TFormEDPlayerExp>(), doubleClick("ExpGraph")), commands}},
        {TDataBaseTab::Skill, {confirm(std::type_identity<TFormSelCBASkill>(), click("Button4"))}},
        {TDataBaseTab::Item,
         {[confirm, click](TFormDataBaseBase& page) {
             // The button is not visible for every item. Where it is hidden no dialog would come,
             // and the OK registered for it would be left waiting.
             if (Control<QPushButton>(page, "Button2")->isVisible())
                 confirm(std::type_identity<TFormSelCBA>(), click("Button2"))(page);
         }}},
        {TDataBaseTab::Monster,
         {[confirm](TFormDataBaseBase& page) {
             auto* view = Control<QTreeWidget>(page, "ListView1");
             // Both actions are confirmed: the one with values past the lists and the one that
             // uses skill 3.
             for (int row = 0; row < 2; ++row) {
                 view->setCurrentItem(view->topLevelItem(row));
                 confirm(std::type_identity<TFormEDMonsterAct>(), [](TFormDataBaseBase& shown) {
                     dynamic_cast<TFormEDMonster&>(shown).Menu_ActItemEditClick();
                 })(page);
             }
         }}},
        {TDataBaseTab::MonGroup,
         {[confirm](TFormDataBaseBase& page) {
              auto* tabs = Control<QTabBar>(page, "TabControl1");
              // The page of id 3 is on the second tab, so going through the tabs confirms the
              // empty trigger and the one with the command and monster conditions.
              for (int tab = 0; tab < tabs->count(); ++tab) {
                  tabs->setCurrentIndex(tab);
                  confirm(std::type_identity<TFormEDMonGroupBattleEventTrigger>(),
                          [](TFormDataBaseBase& shown) { Control<TDashBox>(shown, "DashBox1")->Click(); })(page);
              }
          },
          confirm(std::type_identity<TFormEDMonGroupBattleTest>(), click("ButtonBattleTest"))}},
        {TDataBaseTab::Animation,
         {confirm(std::type_identity<TFormEDAnimationFrameMax>(),
                  [](TFormDataBaseBase& page) { Control<TDashBox>(page, "DashBox2")->Click(); })}},
        {TDataBaseTab::Battle, {commands}},
        {TDataBaseTab::CommonEvent,
         {confirm(std::type_identity<TFormSelSwitch>(),
                  [](TFormDataBaseBase& page) { Control<TDashBox>(page, "DashBox1")->Click(); })}},
    };

    // The window keeps pointers to the tree and the map, so both are declared before it and
    // outlive it.
    TZynMapTree tree;
    TZynMap map(1);
    TFormDataBase window(&Host);
    window.MapTree = &tree;
    window.Map = &map;
    window.show();
    ForEachDataBaseTab(window, [&](TDataBaseTab tab, const std::string&) {
        // Fetched inside the callback, as the window has a different page for each tab.
        TFormDataBaseBase& page = *window.Page();
        const auto found = dialogs.find(tab);
        for (int row = 1; row >= 0; --row) {
            // A page with neither a record list nor the heroes of the battle options has no rows,
            // so the loop ends at once and only its own tabs are gone through below.
            if (!dynamic_cast<TFormDataListPage*>(&page) && !dynamic_cast<TFormEDBattle*>(&page))
                break;
            ShowGappedRecord(page, row);
            QApplication::processEvents();
            if (found != dialogs.end())
                for (const TOpen& open : found->second)
                    open(page);
        }
        ForEachPageTab(window, [] { QApplication::processEvents(); });
    });
    // Up to here the dialogs have been confirmed one by one; this OK closes the window as
    // accepted, so its changes are meant to stay.
    Control<QPushButton>(window, "ButtonOk")->click();
    ASSERT_EQ(window.result(), QDialog::Accepted);

    // The learned skills keep their levels and skills in their order, renumbered from 1.
    for (TCatalog* learning : {static_cast<TCatalog*>(DBPlayer->FindItem(1)->Learning.get()),
                               static_cast<TCatalog*>(DBPlayer->FindItem(3)->Learning.get()),
                               static_cast<TCatalog*>(DBJob->FindItem(1)->Learning.get()),
                               static_cast<TCatalog*>(DBJob->FindItem(3)->Learning.get())}) {
        // Both entries must still be there, since the lines below read the second one and delete
        // it.
        ASSERT_EQ(learning->Count(), 2);
        EXPECT_EQ(learning->IdAt(0), 1);
        EXPECT_EQ(learning->IdAt(1), 2);
        // Back to ids 1 and 3, as stored.
        auto& last = static_cast<TZynPlayerLearningItem&>(*learning->GetItem(1));
        // Copied before Delete, because last refers to the record that Delete removes. The entry
        // is then made anew as id 3 with the same level and skill, so the bytes can be compared
        // with those read at the start.
        const int32_t level = last.Level, skill = last.SkillId;
        learning->Delete(2);
        auto& restored = static_cast<TZynPlayerLearningItem&>(*learning->GetOrCreate(3));
        restored.Level = level;
        restored.SkillId = skill;
    }
    const auto after = EveryTablesBytes();
    for (const auto& [name, records] : before) {
        SCOPED_TRACE(name);
        // Goes through the records there were before; at() throws if one of them, or its table, is
        // gone. A record added meanwhile would show in the comparison of the files at the end.
        for (const auto& [id, bytes] : records)
            EXPECT_EQ(after.at(name).at(id), bytes) << "record " << id;
    }
    // The settings, the battle options and the vocabulary too; the save counter counts saves.
    DBSystem->SaveCount = savesBefore;
    ASSERT_TRUE(DataBase.SaveToProject());
    // Compared inside EXPECT_TRUE, so a difference is reported without printing the bytes of both
    // files.
    EXPECT_TRUE(ReadFileBytes(file) == saved);
}
