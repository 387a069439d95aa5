// Databases made by other tools may leave gaps in a table's ids: records are read by the ids
// the file gives. Every page shows such a database, and the references it shows stay those read.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/ZD_Battle.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_MonGroup.h"
#include "controls/DialEdits.h"
#include "controls/MarkListBox.h"
#include "controls/SmartListBox.h"
#include "database/DataBaseBase.h"
#include "database/SelBattleCMD.h"
#include "shell/DataMaxChg.h"
#include "shell/DataMultiCopy.h"
#include "shell/SelSwitch.h"
#include "shell/SelVariable.h"
#include "tests/shell/ShellDialogs.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/WindowTesting.h"

namespace {

// Records 1 and 3 only, named Prefix and the id.
void Gap(TCatalog& table, const std::string& prefix)
{
    table.Clear();
    for (int32_t id : {1, 3})
        table.GetOrCreate(id)->Name = prefix + std::to_string(id);
}

class GappedIdsTest : public ::testing::Test {
protected:
    GappedIdsTest()
    {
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
        ASSERT_TRUE(page);
        page->setParent(&Host, Qt::Widget);
        page->resize(Host.size());
        page->show();
        QApplication::processEvents();
        if (auto* list = dynamic_cast<TFormDataListPage*>(page.get()))
            for (int row = list->DataList->count() - 1; row >= 0; --row) {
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
    page.DataList->SetItemIndex(row);
    page.DataListClick();
}

TEST_F(GappedIdsTest, EveryTabShowsItsRecordsAndKeepsTheReferencesItRead)
{
    for (int tab = 0; tab < kDataBaseTabCount; ++tab) {
        SCOPED_TRACE(tab);
        ShowEveryRecord(static_cast<TDataBaseTab>(tab));
    }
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
    ASSERT_EQ(second->count(), 2);
    EXPECT_EQ(second->itemText(1), "H1");
    second->setCurrentIndex(1);
    emit second->activated(1);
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
        list.DataList->SetItemIndex(1);
        list.DataListClick();
        auto* box = Control<QComboBox>(*page, c.Box);
        EXPECT_EQ(box->currentText(), c.Shown);
        EXPECT_EQ(c.Stored(), 3);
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
    DBSystem->AnimationTargetEnemy = 2;
    std::unique_ptr<TFormDataBaseBase> page = CreateDataBasePage(TDataBaseTab::Animation, &Host);
    ASSERT_TRUE(page);
    page->show();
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
        auto* page = dynamic_cast<TFormDataListPage*>(made.get());
        if (!page)
            continue;
        page->show();
        TCatalog& table = page->Catalog;
        std::map<int32_t, std::string> before = GappedRecordBytes(table);
        ASSERT_EQ(before.size(), 2u);

        // Both rows in one block, onto the second: records 3 and 4.
        SelectGappedRow(*page, 0);
        WhenShown<TFormDataMultiCopy>([](TFormDataMultiCopy& dialog) {
            Control<QPushButton>(dialog, "ButtonOk")->click();
        });
        page->Menu_DataMultiCopyClick();
        SelectGappedRow(*page, 1);
        page->Menu_DataPasteClick();
        EXPECT_EQ(GappedRecordBytes(table), (std::map<int32_t, std::string>{{1, before[1]}, {3, before[1]}, {4, before[3]}}));
        EXPECT_EQ(page->DataList->count(), 3);
        EXPECT_EQ(page->DataList->item(2)->text().toStdString(), "0004:" + table.FindItem(4)->Name);
        EXPECT_EQ(page->CurrentRecord, table.FindItem(3));

        // One record, onto the last.
        SelectGappedRow(*page, 0);
        page->Menu_DataCopyClick();
        SelectGappedRow(*page, 2);
        page->Menu_DataPasteClick();
        EXPECT_EQ(GappedRecordBytes(table), (std::map<int32_t, std::string>{{1, before[1]}, {3, before[1]}, {4, before[1]}}));

        // The record after the gap goes back to its defaults; its neighbours stay.
        SelectGappedRow(*page, 1);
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
    const auto multiCopyOntoFirst = [](TFormSelBattleCMD& dialog) {
        SelectGappedRow(dialog, 0);
        WhenShown<TFormDataMultiCopy>([](TFormDataMultiCopy& copy) {
            Control<QPushButton>(copy, "ButtonOk")->click();
        });
        dialog.Menu_DataMultiCopyClick();
        dialog.Menu_DataPasteClick();
    };
    const auto count = [](int32_t value) {
        return [value](TFormSelBattleCMD& dialog) {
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
        Gap(*DBBattle->Commands, "K");
        TFormSelBattleCMD dialog(&Host);
        dialog.show();
        for (const TAct& act : row.Acts)
            act(dialog);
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
    const auto select = [](TFormSelNamedItem& picker, int row) {
        Control<TSmartListBox>(picker, "DataList")->SetItemIndex(row);
        picker.DataListClick();
    };
    const auto rename = [select](int row, const char* name) {
        return [select, row, name](TFormSelNamedItem& picker) {
            select(picker, row);
            Control<QLineEdit>(picker, "OverEdit1")->setText(QString::fromUtf8(name));
        };
    };
    const auto count = [](int32_t value) {
        return [value](TFormSelNamedItem& picker) {
            TMessageBoxScript boxes({IDYES});
            WhenShown<TFormDataMaxChange>([value](TFormDataMaxChange& change) {
                Control<TDialEdit>(change, "DialEdit1")->SetValue(value);
                Control<QPushButton>(change, "ButtonOk")->click();
            });
            Control<QPushButton>(picker, "ButtonMax")->click();
        };
    };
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
            ASSERT_EQ(list->count(), 3);
            EXPECT_EQ(list->item(1)->text().toStdString(), "0002:");
            EXPECT_EQ(list->item(2)->text().toStdString(), "0003:" + prefix + "3");
            row.Act(*picker);
            Control<QPushButton>(*picker, "ButtonOk")->click();
            EXPECT_EQ(picker->ItemId, row.Chosen);
            std::map<int32_t, std::string> expected;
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
    struct TBlock {
        std::string& Bytes;
        int32_t& Count;
    };
    using TAct = std::function<void(TFormDataBaseBase&, TMarkListBox&)>;
    const TAct advance = [](TFormDataBaseBase&, TMarkListBox& list) { list.AdvanceMark(list.currentRow(), true); };
    const TAct apply = [](TFormDataBaseBase& page, TMarkListBox&) { Control<QPushButton>(page, "Button4")->click(); };
    // The array Bytes, with its count, of the table's record of id 3.
    const auto third = [](auto*& table, auto bytes, auto count) {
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
        std::string Before;
        int Row;
        const char* RowName;
        std::vector<int32_t> Shown;
        std::string After;
        TAct Act;
        std::function<void()> Prepare = [] {};
    } cases[] = {
        {"hero states", TDataBaseTab::Player, "MarkListBox1", heroStates, "\1\4\3"s, 1, "E3", {1, 3}, "\1\4\4"s, advance},
        {"hero attributes", TDataBaseTab::Player, "MarkListBox2",
         third(DBPlayer, &TZynPlayerItem::Attributes, &TZynPlayerItem::AttributeCount),
         "\1\4\3"s, 1, "A3", {1, 3}, "\1\4\4"s, advance},
        {"grades of the class applied", TDataBaseTab::Player, "MarkListBox1", heroStates, "\0\0\0"s, 1, "E3", {0, 0},
         "\1\0\3"s, apply, [] {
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
        DBSystem->ItemsUsableByClass = 0;
        c.Prepare();
        const TBlock block = c.Block();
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
        EXPECT_EQ(shown, c.Shown);
        ASSERT_EQ(list.item(c.Row)->text().toStdString(), c.RowName);
        list.SetItemIndex(c.Row);
        c.Act(*page, list);
        EXPECT_EQ(c.Block().Bytes, c.After);
    }
}
