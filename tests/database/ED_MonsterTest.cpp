/*
 * Google Test cases that drive the monster database page, its action dialog and its picture picker
 * through their widgets. A fixture fills small tables, a test changes a record or an action, opens
 * the window, finds controls by name and works them. The record, the shown text and the
 * `Modifications` count are then compared with what is expected. Data written to a record behind
 * an open page appears only after `ShowRecord()`. Code that will meet a modal dialog registers its
 * `WhenShown` handler first, because the call that opens the dialog is followed at once by checks
 * of its outcome.
 */
#include "database/ED_Monster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_MapTree.h"
#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "controls/FakeGroupBox.h"
#include "controls/IconListBox.h"
#include "controls/MarkListBox.h"
#include "controls/MenuKeys.h"
#include "controls/SmartListBox.h"
#include "controls/Slider.h"
#include "database/ED_Monster2.h"
#include "database/SelMonster.h"
#include "platform/Clipboard.h"
#include "tests/database/PageFixture.h"
#include "tests/shell/LayoutChecks.h"
#include "tests/shell/ShellDialogs.h"
#include "tests/support/MessageBoxScript.h"

namespace {

// A small database: three items, two states, three attributes, two skills, two switches.
class MonsterDataBase : public DataBaseFixture {
protected:
    // The table sizes matter to the tests: item 4, skill 3 or 9 and monster 9 serve as ids past
    // the end. The names expected later are the prefix followed by the id, as in "Objet2" or
    // "Sort1".
    MonsterDataBase()
    {
        Named(*DBItem, 3, "Objet");
        Named(*DBStatus, 2, "Statut");
        Named(*DBAttrib, 3, "Arme");
        Named(*DBSkill, 2, "Sort");
        Named(*DBSwitch, 2, "Porte");
        Named(*DBMonster, 3, "Monstre");
    }

    // The result of `FindItem` is dereferenced unchecked, so the id must exist: 1 to 3 with the
    // tables filled above.
    TZynMonsterItem& Monster(int32_t id = 1) { return *DBMonster->FindItem(id); }
};

// Joins the filled tables with a hosted page and adds helpers around the action list, whose rows
// count from 0 and end with an empty row that stands for a new action.
class MonsterPageTest : public MonsterDataBase, public TPageHost<TFormEDMonster> {
protected:
    QTreeWidget* Actions() { return Get<QTreeWidget>("ListView1"); }
    void SelectRow(int row) { Actions()->setCurrentItem(Actions()->topLevelItem(row)); }
    // The text of the three columns. A row that does not exist gives an empty list, which differs
    // from the three empty strings of the empty row, so a comparison fails instead of
    // dereferencing null.
    QStringList Row(int row)
    {
        QTreeWidgetItem* item = Actions()->topLevelItem(row);
        return item ? QStringList{item->text(0), item->text(1), item->text(2)} : QStringList();
    }
    // Sends the key to the action list itself, so the selected row is the one it acts on.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(Actions(), static_cast<Qt::Key>(key), modifiers);
    }
    // An action of Kind on Target (a skill or a monster) appended to monster 1, under a
    // precondition of values A and B or of switch 2.
    TZynMonsterActItem& AppendAction(uint8_t kind, int32_t target, uint8_t precondition, int32_t a, int32_t b)
    {
        TZynMonsterActItem& action = *Monster().Actions->Append();
        action.Kind = kind;
        // Both ids get the target whatever the kind; the kind decides which of them the row names,
        // so a case needs a single number.
        action.SkillId = action.MonsterId = target;
        action.Precondition = precondition;
        action.PreconditionSwitch = 2;
        action.PreconditionLow = a;
        action.PreconditionHigh = b;
        return action;
    }
};

TEST_F(MonsterPageTest, ShowsTheRecordAndWritesEachField)
{
    EXPECT_TRUE(HasDataBasePage(TDataBaseTab::Monster));
    // These are set before the page opens, so that the controls have to read them from the record
    // when monster 2 is selected.
    Monster(2).ItemId = 2;
    Monster(2).CriticalHits = 1;
    Monster(2).Experience = 1234567;
    Open();
    Select(2);
    EXPECT_EQ(Get<QLineEdit>("OverEdit1")->text(), "Monstre2");
    EXPECT_EQ(Get<TDialEdit>("DialEdit1")->Value(), 10);
    EXPECT_EQ(Get<TDialEdit>("DialEdit7")->Value(), 1234567);
    EXPECT_EQ(Get<QComboBox>("ComboBox1")->currentText(), "Objet2");
    EXPECT_TRUE(Get<QCheckBox>("CheckBox1")->isChecked());
    // Marks count from A as 0: a state starts here at B (1) and an attribute at C (2). The row
    // index counts from 0, while the ids count from 1.
    EXPECT_EQ(Get<TMarkListBox>("MarkListBox1")->GetMark(0), 1);
    EXPECT_EQ(Get<TMarkListBox>("MarkListBox2")->GetMark(2), 2);
    EXPECT_EQ(Modifications, 0);

    Get<QLineEdit>("OverEdit1")->setText("Gluant");
    EXPECT_EQ(Monster(2).Name, "Gluant");
    // Record 2 is at index 1 of the list, and its label follows the name as it is typed: the id on
    // four digits, a colon, the name.
    EXPECT_EQ(Get<TSmartListBox>("DataList")->item(1)->text(), "0002:Gluant");
    struct TValue {
        const char* Edit;
        int32_t Value;
        // A pointer to member lets one loop compare each edit with the field it must write; a
        // swapped pair of controls would show up under the edit's name.
        int32_t TZynMonsterItem::*Field;
    };
    const TValue values[] = {
        {"DialEdit1", 99999, &TZynMonsterItem::MaxHP},      {"DialEdit2", 0, &TZynMonsterItem::MaxMP},
        {"DialEdit3", 999, &TZynMonsterItem::Attack},       {"DialEdit4", 2, &TZynMonsterItem::Defence},
        {"DialEdit5", 3, &TZynMonsterItem::Intelligence},   {"DialEdit6", 4, &TZynMonsterItem::Agility},
        {"DialEdit7", 9999999, &TZynMonsterItem::Experience}, {"DialEdit8", 999999, &TZynMonsterItem::Money},
        {"DialEdit9", 55, &TZynMonsterItem::ItemChance},    {"DialEdit10", 7, &TZynMonsterItem::CriticalChance},
    };
    for (const TValue& value : values) {
        Get<TDialEdit>(value.Edit)->SetValue(value.Value);
        EXPECT_EQ(Monster(2).*value.Field, value.Value) << value.Edit;
    }
    struct TFlag {
        const char* Box;
        uint8_t TZynMonsterItem::*Field;
    };
    const TFlag flags[] = {{"CheckBox2", &TZynMonsterItem::OftenMisses},
                           {"CheckBox3", &TZynMonsterItem::Transparent},
                           {"CheckBox4", &TZynMonsterItem::Flying}};
    // Each flag starts at 0, so a single click must leave 1 in its field.
    for (const TFlag& flag : flags) {
        Get<QCheckBox>(flag.Box)->click();
        EXPECT_EQ(Monster(2).*flag.Field, 1) << flag.Box;
    }
    // Row 2 of the states list cycles from B to C.
    Get<TMarkListBox>("MarkListBox1")->AdvanceMark(1, true);
    // State 2 now holds mark 2 (C), and the stored conditions reach up to that state.
    EXPECT_EQ(Monster(2).ConditionCount, 2);
    EXPECT_EQ(Monster(2).GetCondition(2), 2);
    // One for the name, ten for the edits, three for the check boxes and one for the mark: 15. An
    // edit that notified twice, or not at all, would break the sum.
    EXPECT_EQ(Modifications, 1 + 10 + 3 + 1);
}

TEST_F(MonsterPageTest, TheItemAndTheCriticalHitsEnableTheirEdits)
{
    Monster().ItemId = 4;  // past the three items
    Open();
    // Opening the page is enough to reset an id with no item behind it to 0, which stands for no
    // item.
    EXPECT_EQ(Monster().ItemId, 0);
    QComboBox* item = Get<QComboBox>("ComboBox1");
    EXPECT_EQ(item->currentText(), "Ne donne pas d'objet");
    // `DialEdit9` and its two labels depend on the item, `DialEdit10` and `Label6` on the critical
    // hits; with neither set, both groups are off.
    for (const char* name : {"DialEdit9", "Label4", "Label5", "DialEdit10", "Label6"})
        EXPECT_FALSE(Get<QWidget>(name)->isEnabled()) << name;
    EXPECT_EQ(Get<TDialEdit>("DialEdit9")->Value(), 100);  // shown, though disabled

    // In Qt, `setCurrentIndex` does not emit `activated`, which is kept for the user's own choice,
    // so the test emits it by hand. Row 0 is "no item", hence row 3 is item 3.
    item->setCurrentIndex(3);
    emit item->activated(3);
    EXPECT_EQ(Monster().ItemId, 3);
    for (const char* name : {"DialEdit9", "Label4", "Label5"})
        EXPECT_TRUE(Get<QWidget>(name)->isEnabled()) << name;
    // Going back to row 0 must switch the chance edit off again, not only leave it off at opening.
    item->setCurrentIndex(0);
    emit item->activated(0);
    EXPECT_FALSE(Get<QWidget>("DialEdit9")->isEnabled());

    Get<QCheckBox>("CheckBox1")->click();
    EXPECT_EQ(Monster().CriticalHits, 1);
    EXPECT_TRUE(Get<QWidget>("DialEdit10")->isEnabled());
    EXPECT_TRUE(Get<QWidget>("Label6")->isEnabled());
}

// Checks the text of the three columns for the basic actions, skills and transformations listed,
// and for preconditions 0 to 7.
TEST_F(MonsterPageTest, ActionRowsTellWhatAndWhen)
{
    Open();
    // A new monster: one attack without precondition, then the empty row.
    EXPECT_EQ(Row(0), (QStringList{"Attaque", "Pas de précondition", "50"}));
    EXPECT_EQ(Row(1), (QStringList{"", "", ""}));
    EXPECT_EQ(Actions()->topLevelItemCount(), 2);

    struct TCase {
        // `Basic` counts only for kind 0; `Target` is a skill for kind 1 and a monster for kind 2.
        uint8_t Kind, Basic;
        int32_t Target;
        uint8_t Precondition;
        // For precondition 2 these are a period and a starting turn: 0 and 5 read "after 5 turns",
        // 3 and 0 "every 3 turns", 3 and 2 "every 3 turns from the 2nd". For 3 to 7 they are the
        // ends of a range, and equal ends are written once, as in [20]. Precondition 1 ignores
        // them and names switch 2.
        int32_t A, B;
        const char* Action;
        const char* Text;
    };
    const TCase cases[] = {
        {0, 7, 0, 1, 0, 0, "Ne fais rien", "Interrupteur [0002:Porte2] activé"},
        {1, 0, 2, 1, 0, 0, "Sort2", "Interrupteur [0002:Porte2] activé"},
        {1, 0, 3, 2, 0, 5, "?", "Au bout de 5 tours"},
        {2, 0, 3, 2, 3, 0, "Se transforme en Monstre3", "Tous les 3 tours"},
        {2, 0, 9, 2, 3, 2, "Se transforme en ?", "Tous les 3 tours à partir du 2ème"},
        {0, 1, 0, 3, 2, 2, "Attaque double", "Nombre de monstres présents [2]"},
        {0, 2, 0, 4, 10, 50, "Se défend", "HP du monstre [10-50]%"},
        {0, 3, 0, 5, 0, 100, "Observe le combat", "MP du monstre [0-100]%"},
        {0, 5, 0, 6, 1, 99, "S'auto-détruit", "Niveau moyen de l'équipe [1-99]"},
        {0, 6, 0, 7, 20, 20, "S'enfuit", "Epuisement de l'équipe [20]%"},
    };
    // Drops the attack a new monster starts with, so that row number and case number agree.
    Monster().Actions->Clear();
    for (const TCase& c : cases) {
        TZynMonsterActItem& action = AppendAction(c.Kind, c.Target, c.Precondition, c.A, c.B);
        action.BasicAction = c.Basic;
        action.Priority = 7;
    }
    // The actions were written straight into the record, so the page has to be told to read it
    // again.
    Page->ShowRecord();
    // Skill 3 and monster 9 do not exist in these tables, and their rows must show "?" in place of
    // a name.
    for (int row = 0; row < static_cast<int>(std::size(cases)); ++row)
        EXPECT_EQ(Row(row), (QStringList{QString::fromUtf8(cases[row].Action), QString::fromUtf8(cases[row].Text), "7"}))
            << row;
    // The extra row is the empty one after the last action.
    EXPECT_EQ(Actions()->topLevelItemCount(), static_cast<int>(std::size(cases)) + 1);
}

// The action list's columns share its width by what their rows need, at each font: none cuts
// its rows while another has room to spare, rows that fit together show whole, and the list
// never scrolls across.
TEST_F(MonsterPageTest, NoActionColumnCutsItsRowsWhileAnotherHasRoomToSpare)
{
    struct TAction {
        uint8_t Kind;
        int32_t Target;
        uint8_t Precondition;
        int32_t A, B;
    };
    struct TCase {
        const char* What;
        // The actions shown together: a column has to serve its widest row, so two rows may pull
        // different columns wider.
        std::vector<TAction> Actions;
    };
    const TCase cases[] = {
        {"a new monster's attack", {{0, 0, 0, 0, 0}}},
        {"a transformation every 3 turns from the 12th", {{0, 0, 0, 0, 0}, {2, 1, 2, 3, 12}}},
        {"a skill on the party's exhaustion", {{1, 2, 7, 100, 100}}},
        {"a long name beside a long switch name", {{2, 3, 1, 0, 0}, {2, 3, 2, 3, 12}}},
    };
    // The names lengthen two columns at once: a transformation into monster 3 fills the first, and
    // a precondition on switch 2 fills the second.
    Monster(1).Name = "Gelée";
    DBSkill->FindItem(2)->Name = "Flammes du dragon";
    Monster(3).Name = "Gardien de la crypte";
    DBSwitch->FindItem(2)->Name = "Porte du donjon nord";
    const TProgramFonts fonts;
    for (const char* font : kLayoutFonts) {
        SCOPED_TRACE(font);
        UseLayoutFont(font);
        // The page is opened again after each change of font, so that its columns are laid out
        // under that font.
        Open();
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.What);
            Monster().Actions->Clear();
            for (const TAction& entry : c.Actions)
                AppendAction(entry.Kind, entry.Target, entry.Precondition, entry.A, entry.B);
            Page->ShowRecord();
            // Lets the pending layout and resize events run; widths read before that could be
            // those of the previous case.
            QApplication::processEvents();
            QTreeWidget* view = Actions();
            // `sizeHintForColumn` is protected in `QTreeView` but public in `QAbstractItemView`,
            // so the call goes through a reference to the base class.
            const QAbstractItemView& rows = *view;
            std::vector<int> cut, spare;
            int shownWidth = 0, neededWidth = 0;
            for (int column = 0; column < 3; ++column) {
                const int shown = view->columnWidth(column);
                // A column needs the wider of its contents and its header, so a long title counts
                // even over short rows.
                const int needed = std::max(rows.sizeHintForColumn(column), view->header()->sectionSizeHint(column));
                // A column exactly as wide as it needs goes into neither list.
                if (shown < needed)
                    cut.push_back(column);
                if (shown > needed)
                    spare.push_back(column);
                shownWidth += shown;
                neededWidth += needed;
            }
            // With needs of 100, 140 and 60, widths of 120, 120 and 60 would fail: the second
            // column is cut while the first has 20 to spare. Cut columns are accepted when no
            // other has room, and spare room when none is cut.
            EXPECT_TRUE(cut.empty() || spare.empty())
                << testing::PrintToString(cut) << " cut, " << testing::PrintToString(spare) << " to spare";
            // Only when the needs add up to no more than the view's width can each row be shown
            // whole, so only then is a cut column an error.
            if (neededWidth <= view->viewport()->width()) {
                EXPECT_EQ(cut, std::vector<int>{});
            }
            EXPECT_LE(shownWidth, view->viewport()->width());
        }
    }
}

TEST_F(MonsterPageTest, CopyCutPasteAndDeleteActOnActionRowsOnly)
{
    TZynMonsterAct& list = *Monster().Actions;
    // Priority 60 tells this action from the monster's first one, which has 50; the checks below
    // follow the two by that number.
    list.Append()->Priority = 60;
    Open();
    ASSERT_EQ(Actions()->topLevelItemCount(), 3);

    // The empty row: its keys change nothing, and no block is copied.
    SelectRow(2);
    Key(Qt::Key_C, Qt::ControlModifier);
    Key(Qt::Key_X, Qt::ControlModifier);
    Key(Qt::Key_Delete);
    EXPECT_FALSE(Clipboard().HasFormat(kMonsterActClipboardFormat));
    // The list still holds its two actions, so neither cut nor delete fell back on a neighbouring
    // row.
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(Modifications, 0);

    // The second action pasted while the first row is selected comes first.
    SelectRow(1);
    Key(Qt::Key_C, Qt::ControlModifier);
    SelectRow(0);
    Key(Qt::Key_V, Qt::ControlModifier);
    // The paste inserts before the selected row and replaces nothing: priorities 50, 60 become 60,
    // 50, 60.
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetItem(0)->Priority, 60);
    EXPECT_EQ(list.GetItem(1)->Priority, 50);
    EXPECT_EQ(Row(0)[2], "60");
    EXPECT_EQ(Actions()->currentItem(), Actions()->topLevelItem(0));
    // On the empty row the paste appends.
    SelectRow(3);
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.GetItem(3)->Priority, 60);

    // Cut takes the row away; the one that took its place is selected.
    SelectRow(1);
    Key(Qt::Key_X, Qt::ControlModifier);
    // The list was 60, 50, 60, 60 and loses the 50. The action that moves up to row 1 must carry
    // id 2, so ids stay in step with rows here.
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.GetItem(1)->Id, 2);
    EXPECT_EQ(Actions()->currentItem(), Actions()->topLevelItem(1));
    // Pressed without selecting again: it deletes the row that the cut left selected.
    Key(Qt::Key_Delete);
    EXPECT_EQ(list.Count(), 2);
    // Two pastes, one cut and one delete. The copies and the keys on the empty row add nothing.
    EXPECT_EQ(Modifications, 4);
}

// Actions read from a file may leave gaps in their ids: a paste and an edit keep to the row
// chosen.
TEST_F(MonsterPageTest, WithGapsInTheIdsAPasteAndAnEditStayOnTheRowChosen)
{
    TZynMonsterAct& list = *Monster().Actions;
    list.Clear();
    // Rows 0, 1 and 2 get ids 3, 4 and 6, with priorities 30, 40 and 60. Taking row number plus
    // one for the id would go wrong: row 2 would give 3, the id of row 0.
    for (const int32_t id : {3, 4, 6})
        list.GetOrCreate(id)->Priority = id * 10;
    Open();
    SelectRow(0);
    Key(Qt::Key_C, Qt::ControlModifier);
    SelectRow(2);
    Key(Qt::Key_V, Qt::ControlModifier);
    std::vector<int32_t> priorities;
    // Read by position, not by id, since the order of the rows is what is being checked.
    for (int32_t i = 0; i < list.Count(); ++i)
        priorities.push_back(list.GetItem(i)->Priority);
    // The copy of row 0 (30) lands before the action of row 2 (60), which moves down to row 3.
    EXPECT_EQ(priorities, (std::vector<int32_t>{30, 40, 30, 60}));
    EXPECT_EQ(Row(2)[2], "30");
    EXPECT_EQ(Actions()->currentItem(), Actions()->topLevelItem(2));

    SelectRow(0);
    WhenShown<TFormEDMonsterAct>([](TFormEDMonsterAct& dialog) {
        Control<TDialEdit>(dialog, "DialEdit3")->SetValue(80);
        Control<QPushButton>(dialog, "ButtonOk")->click();
    });
    // The edit must reach the first action, although the paste has just changed the list and the
    // selection has moved back.
    Page->Menu_ActItemEditClick();
    EXPECT_EQ(list.GetItem(0)->Priority, 80);
    EXPECT_EQ(Row(0)[2], "80");
    EXPECT_EQ(Actions()->currentItem(), Actions()->topLevelItem(0));
}

TEST_F(MonsterPageTest, AnEncounterOnTheSharedNumberIsNotPastedAsAnAction)
{
    Open();
    // The same clipboard format can carry an encounter, so the format alone does not prove that
    // the block is an action. Several group numbers are tried, as the refusal must not hang on one
    // value.
    for (int32_t group : {1, 2, 7}) {
        TZynEncountItem encounter(1);
        encounter.MonGroupId = group;
        encounter.CopyToClipboard(kMonsterActClipboardFormat);
        TZynMonsterActItem action(0);
        // Checked twice: by the function directly, then by the key on the page, where the monster
        // must keep its single action.
        EXPECT_FALSE(PasteMonsterAction(action)) << group;
        SelectRow(0);
        Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Monster().Actions->Count(), 1) << group;
    }
    // And an action with its defaults only is one.
    TZynMonsterActItem plain(1);
    plain.CopyToClipboard(kMonsterActClipboardFormat);
    TZynMonsterActItem pasted(0);
    // Set away from the default first, so that the 50 read below can come only from the pasted
    // block.
    pasted.Priority = 3;
    EXPECT_TRUE(PasteMonsterAction(pasted));
    EXPECT_EQ(pasted.Priority, 50);
    // Pastes that are refused leave the record unmodified, and the successful one went into a
    // loose item that belongs to no monster.
    EXPECT_EQ(Modifications, 0);
}

TEST_F(MonsterPageTest, FiveHundredActionsAreTheMost)
{
    TZynMonsterAct& list = *Monster().Actions;
    // The monster already has an action, so the loop appends one fewer than the limit.
    while (list.Count() < TFormEDMonster::kMaxActions)
        list.Append();
    Open();
    // Puts a valid action on the clipboard, so that only the full list can account for the paste
    // being disabled.
    TZynMonsterActItem(1).CopyToClipboard(kMonsterActClipboardFormat);
    SelectRow(TFormEDMonster::kMaxActions);  // the empty row
    // The menu items are checked after this call, which stands for the menu opening on the row
    // selected just before.
    Page->PopupMenu1Popup();
    EXPECT_FALSE(Page->Menu_ActItemPaste->isEnabled());
    EXPECT_FALSE(Page->Menu_ActItemEdit->isEnabled());
    // The keys are tried as well as the menu, since a disabled menu item alone would not prove
    // that the list ignores them.
    Key(Qt::Key_V, Qt::ControlModifier);
    Key(Qt::Key_Return);  // would fail the test by opening the dialog
    EXPECT_EQ(list.Count(), TFormEDMonster::kMaxActions);
    // At the limit an existing action can still be edited and copied, but a paste would add one
    // and stays disabled.
    SelectRow(0);
    Page->PopupMenu1Popup();
    EXPECT_TRUE(Page->Menu_ActItemEdit->isEnabled());
    EXPECT_EQ(Page->Menu_ActItemEdit->shortcut(), EnterKeys().first());  // named "Entrée"
    EXPECT_FALSE(Page->Menu_ActItemPaste->isEnabled());
    EXPECT_TRUE(Page->Menu_ActItemCopy->isEnabled());
}

TEST_F(MonsterPageTest, TheDialogEditsARowAndTheEmptyRowAddsOne)
{
    Open();
    // Row 1 is the empty row, as the monster has one action; confirming the dialog there appends a
    // second.
    SelectRow(1);
    WhenShown<TFormEDMonsterAct>([](TFormEDMonsterAct& dialog) {
        Control<QRadioButton>(dialog, "RadioButton2")->click();
        Control<TDialEdit>(dialog, "DialEdit3")->SetValue(80);
        Control<QPushButton>(dialog, "ButtonOk")->click();
    });
    Page->Menu_ActItemEditClick();
    // The second radio button stands for kind 1, and the new action names the first skill without
    // one being chosen.
    TZynMonsterAct& list = *Monster().Actions;
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetItem(1)->Kind, 1);
    EXPECT_EQ(list.GetItem(1)->Priority, 80);
    EXPECT_EQ(Row(1), (QStringList{"Sort1", "Pas de précondition", "80"}));
    EXPECT_EQ(Actions()->currentItem(), Actions()->topLevelItem(1));
    EXPECT_EQ(Modifications, 1);

    // Cancelled on the first action: nothing changes, yet the next new action starts from it.
    SelectRow(0);
    WhenShown<TFormEDMonsterAct>([](TFormEDMonsterAct& dialog) {
        Control<TDialEdit>(dialog, "DialEdit3")->SetValue(12);
        dialog.reject();
    });
    Page->Menu_ActItemEditClick();
    // The dialog works on an action of its own, so the 12 typed there never reaches the record.
    EXPECT_EQ(list.GetItem(0)->Priority, 50);
    EXPECT_EQ(Modifications, 1);
    SelectRow(2);
    WhenShown<TFormEDMonsterAct>([](TFormEDMonsterAct& dialog) {
        // The 12 comes from the cancelled dialog, not from the last confirmed one, which had 80;
        // the first radio button likewise shows the kind of the first action.
        EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit3")->Value(), 12);
        EXPECT_TRUE(Control<QRadioButton>(dialog, "RadioButton1")->isChecked());
        dialog.accept();
    });
    Page->Menu_ActItemEditClick();
    ASSERT_EQ(list.Count(), 3);
    // The dialog was accepted untouched, so the new action takes the 12 it started from.
    EXPECT_EQ(list.GetItem(2)->Priority, 12);
}

// ---------------------------------------------------------------------------------------------

class MonsterActDialogTest : public MonsterDataBase {
protected:
    // Opens the dialog without a page. A given action is assigned before `show()`, so that the
    // controls have it to display; without one, the dialog keeps the action it starts from. The
    // cast is needed because `Assign` takes a non-const reference, which a pointer to const does
    // not bind to.
    TFormEDMonsterAct& Open(const TZynMonsterActItem* action = nullptr)
    {
        Dialog = std::make_unique<TFormEDMonsterAct>(nullptr);
        if (action)
            Dialog->Action->Assign(const_cast<TZynMonsterActItem&>(*action));
        Dialog->show();
        return *Dialog;
    }
    // Dereferences `Dialog`, so `Open` must come first, and again after each `reset()`.
    template <class T>
    T* Get(const char* name)
    {
        return Control<T>(*Dialog, name);
    }
    // Chooses a row as the user would: the index is set, then `activated` is emitted by hand,
    // because Qt does not send it for a change made in code. The row number is also the
    // precondition kind.
    void ChoosePrecondition(int kind)
    {
        QComboBox* box = Get<QComboBox>("ComboBox4");
        box->setCurrentIndex(kind);
        emit box->activated(kind);
    }
    // These read the dialog's own action rather than the edits, so they show what OK would hand
    // back even where an edit displays something else.
    int32_t A() { return Dialog->Action->PreconditionLow; }
    int32_t B() { return Dialog->Action->PreconditionHigh; }

    std::unique_ptr<TFormEDMonsterAct> Dialog;
};

TEST_F(MonsterActDialogTest, EachPreconditionKindStartsItsValuesAndLabels)
{
    Open();
    struct TCase {
        int Kind;
        int32_t A, B;
        const char* Label1;
        const char* Label2;
    };
    // Kinds 0 and 1 keep the range the edits had last: the form's, then that of kind 7.
    const TCase cases[] = {
        {3, 1, 8, "à", " "},         {2, 0, 0, "x   +", " "},  {4, 0, 100, "%  et", "%"},
        {6, 1, 99, "-", " "},        {0, 1, 99, "-", " "},      {5, 0, 100, "%  et", "%"},
        {1, 0, 100, "", " activé"},  {7, 0, 100, "%  et", "%"},
    };
    // The order of the cases matters. Kinds 0 and 1 set no values of their own: 0 follows 6 and
    // expects its 1 and 99, 1 follows 5 and expects its 0 and 100.
    for (const TCase& c : cases) {
        ChoosePrecondition(c.Kind);
        EXPECT_EQ(Dialog->Action->Precondition, c.Kind);
        EXPECT_EQ(A(), c.A) << c.Kind;
        EXPECT_EQ(B(), c.B) << c.Kind;
        // Kinds 0 and 1 hide the value edits, so the first label is compared only from kind 2 on;
        // the second is compared from kind 1, where it ends the sentence about the switch.
        if (c.Kind >= 2) {
            EXPECT_EQ(Get<QLabel>("Label1")->text(), QString::fromUtf8(c.Label1)) << c.Kind;
        }
        if (c.Kind >= 1) {
            EXPECT_EQ(Get<QLabel>("Label2")->text(), QString::fromUtf8(c.Label2)) << c.Kind;
        }
        EXPECT_EQ(Get<TDialEdit>("DialEdit1")->isVisible(), c.Kind >= 2) << c.Kind;
        EXPECT_EQ(Get<QLabel>("Label2")->isVisible(), c.Kind >= 1) << c.Kind;
        EXPECT_EQ(Get<TDashBox>("DashBox3")->isVisible(), c.Kind == 1) << c.Kind;
    }
    // The same kind again keeps the values typed.
    ChoosePrecondition(4);
    // Choosing kind 4 has just set 0 and 100; had the second choice started the kind anew, these
    // two would be lost.
    Get<TDialEdit>("DialEdit1")->SetValue(30);
    Get<TDialEdit>("DialEdit2")->SetValue(40);
    ChoosePrecondition(4);
    EXPECT_EQ(A(), 30);
    EXPECT_EQ(B(), 40);
}

// Kind 4 starts at 0 and 100 when the user chooses it, but opening an action that already has this
// kind must not bring those values in over the stored 25 and 75.
TEST_F(MonsterActDialogTest, AStoredRangeIsShownAndKeptAsItIs)
{
    TZynMonsterActItem action(1);
    action.Precondition = 4;
    action.PreconditionLow = 25;
    action.PreconditionHigh = 75;
    Open(&action);
    EXPECT_EQ(Get<TDialEdit>("DialEdit1")->Value(), 25);
    EXPECT_EQ(Get<TDialEdit>("DialEdit2")->Value(), 75);
    EXPECT_EQ(A(), 25);
    EXPECT_EQ(B(), 75);
    EXPECT_EQ(Get<QComboBox>("ComboBox4")->currentText(), "HP du monstre");
}

// An action made by hand or by another editor: an edit the user changes stores its own value
// only, and the others keep what their range cannot show.
TEST_F(MonsterActDialogTest, AChangedEditStoresItsOwnValueOnly)
{
    TZynMonsterActItem action(1);
    action.Precondition = 4;
    action.PreconditionLow = -20;
    action.PreconditionHigh = 150;
    action.Priority = 200;
    Open(&action);
    // The edit stops at 100 while the action still holds 200; showing a value must not write it
    // back.
    EXPECT_EQ(Get<TDialEdit>("DialEdit3")->Value(), 100);
    Get<TDialEdit>("DialEdit1")->SetValue(10);
    // Only the low value moves, from -20 to 10; 150 and 200 are outside what the edits show and
    // stay as read.
    EXPECT_EQ((std::vector<int32_t>{A(), B(), Dialog->Action->Priority}), (std::vector<int32_t>{10, 150, 200}));
    Get<TDialEdit>("DialEdit3")->SetValue(60);
    EXPECT_EQ((std::vector<int32_t>{A(), B(), Dialog->Action->Priority}), (std::vector<int32_t>{10, 150, 60}));
}

// For kind 2 the pair 6 and 2 means every 6 turns from the 2nd, so the first may exceed the
// second. For kinds 3 to 7 it is a range from 6 down to 2, and OK must refuse it.
TEST_F(MonsterActDialogTest, AFallingRangeIsRefusedButForTurns)
{
    TMessageBoxScript boxes;
    for (int kind = 2; kind <= 7; ++kind) {
        TZynMonsterActItem action(1);
        action.Precondition = static_cast<uint8_t>(kind);
        action.PreconditionLow = 6;
        action.PreconditionHigh = 2;
        Open(&action);
        // Cleared for each kind, so that a message from the one before is not counted again.
        boxes.Shown.clear();
        Get<QPushButton>("ButtonOk")->click();
        if (kind == 2) {
            EXPECT_EQ(Dialog->result(), QDialog::Accepted);
            EXPECT_TRUE(boxes.Shown.empty());
        } else {
            // A refusal leaves the dialog open with its values, for the user to correct.
            EXPECT_TRUE(Dialog->isVisible()) << kind;
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"L'éventail des valeurs entrées est invalide."}) << kind;
        }
        Dialog.reset();
    }
}

// Switch bytes other than 0 and 1 (a file made elsewhere): a click stores its own box's byte only.
TEST_F(MonsterActDialogTest, ASwitchBoxStoresItsOwnByteAndLeavesTheOtherAsRead)
{
    TZynMonsterActItem action(1);
    // Neither byte is 0 or 1, yet both boxes show as checked, so one click must bring the byte to
    // 0.
    action.SwitchesOn = 2;
    action.SwitchesOff = 255;
    const std::pair<const char*, uint8_t TZynMonsterActItem::*> boxes[] = {
        {"CheckBox1", &TZynMonsterActItem::SwitchesOn},
        {"CheckBox2", &TZynMonsterActItem::SwitchesOff},
    };
    for (const auto& [box, field] : boxes) {
        SCOPED_TRACE(box);
        // The same action is loaded afresh for each box, so the second round does not start from
        // the first one's result.
        Open(&action);
        Get<QCheckBox>(box)->click();
        // Clicking the first box must give 0 and 255, clicking the second 2 and 0.
        for (const auto& [other, otherField] : boxes)
            EXPECT_EQ((*Dialog->Action).*otherField, otherField == field ? 0 : action.*otherField) << other;
    }
}

TEST_F(MonsterActDialogTest, ActionCombosRepairTheirIdsAndFollowTheKind)
{
    TZynMonsterActItem action(1);
    action.Kind = 1;
    // There are only two skills; opening the dialog replaces an id without a record by 1.
    action.SkillId = 9;
    action.SwitchesOn = 1;
    action.SwitchOnId = 1;
    action.SwitchOffId = 2;
    action.Precondition = 1;
    action.PreconditionSwitch = 2;
    Open(&action);
    EXPECT_EQ(Dialog->Action->SkillId, 1);
    EXPECT_EQ(Get<QComboBox>("ComboBox2")->currentText(), "Sort1");
    // With kind 1 only the skill list is in use; the basic action list is disabled and shows no
    // row.
    EXPECT_FALSE(Get<QComboBox>("ComboBox1")->isEnabled());
    EXPECT_EQ(Get<QComboBox>("ComboBox1")->currentIndex(), -1);
    EXPECT_EQ(Get<TDashBox>("DashBox3")->Text(), "0002:Porte2");
    EXPECT_EQ(Get<TDashBox>("DashBox1")->Text(), "0001:Porte1");
    // Switch 2 is stored, but its box stays blank and disabled as long as the flag beside it is
    // off.
    EXPECT_FALSE(Get<TDashBox>("DashBox2")->isEnabled());
    EXPECT_EQ(Get<TDashBox>("DashBox2")->Text(), "");

    // Turning the flag on shows the stored switch 2 again: the blank box had not erased the id.
    Get<QCheckBox>("CheckBox2")->click();
    EXPECT_EQ(Dialog->Action->SwitchesOff, 1);
    EXPECT_EQ(Get<TDashBox>("DashBox2")->Text(), "0002:Porte2");
    Get<QRadioButton>("RadioButton3")->click();
    EXPECT_EQ(Dialog->Action->Kind, 2);
    EXPECT_TRUE(Get<QComboBox>("ComboBox3")->isEnabled());
    EXPECT_FALSE(Get<QComboBox>("ComboBox2")->isEnabled());
    // This list has no "none" row, so row 2 is monster 3.
    QComboBox* monsters = Get<QComboBox>("ComboBox3");
    monsters->setCurrentIndex(2);
    emit monsters->activated(2);
    EXPECT_EQ(Dialog->Action->MonsterId, 3);
}

// An action made by hand or by another editor holds a kind, a basic action or a precondition
// that no button or row stands for: it shows none, an untouched OK gives it back as read, the
// user's choice replaces it, and the next new action never starts from it.
TEST_F(MonsterActDialogTest, AValueNoControlStandsForIsKeptUntilChosenAndNotRemembered)
{
    // The action that later ones fall back on. Its values differ from those of the odd actions
    // where the fallback is checked, so the source of each field can be told.
    TZynMonsterActItem plain(1);
    plain.Kind = 1;
    plain.BasicAction = 2;
    plain.Precondition = 4;
    plain.PreconditionLow = 10;
    plain.PreconditionHigh = 20;
    plain.Priority = 30;
    plain.SwitchesOn = 1;
    struct TCase {
        const char* Name;
        uint8_t Kind, BasicAction, Precondition;
        int32_t Priority;
        uint8_t SwitchesOn;
        const char* Checked;  // the kind's radio button, or none
    };
    const TCase cases[] = {
        {"kind 9", 9, 9, 0, 50, 0, nullptr},
        {"basic action 9", 0, 9, 0, 50, 0, "RadioButton1"},
        {"precondition 9", 2, 0, 9, 50, 0, "RadioButton3"},
        {"priority and switch flag past their controls", 1, 0, 0, 200, 2, "RadioButton2"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Opening and closing the dialog on the plain action makes it the remembered one, even
        // without OK. It is repeated for each case, as the case before left its own values behind.
        Open(&plain);
        Dialog.reset();
        TZynMonsterActItem odd(1);
        odd.Kind = c.Kind;
        odd.BasicAction = c.BasicAction;
        odd.Precondition = c.Precondition;
        // A range from 500 down to -3 would be refused for kinds 3 to 7; under precondition 9 an
        // untouched OK must let it through.
        odd.PreconditionLow = c.Precondition == 9 ? 500 : 0;
        odd.PreconditionHigh = c.Precondition == 9 ? -3 : 0;
        odd.Priority = c.Priority;
        odd.SwitchesOn = c.SwitchesOn;
        Open(&odd);
        // The null test comes first, because building a `std::string` from a null pointer is
        // undefined.
        for (const char* radio : {"RadioButton1", "RadioButton2", "RadioButton3"})
            EXPECT_EQ(Get<QRadioButton>(radio)->isChecked(), c.Checked && std::string(c.Checked) == radio) << radio;
        if (c.Kind == 0) {
            EXPECT_TRUE(Get<QComboBox>("ComboBox1")->isEnabled());
        }
        // Blank in each case, for one of two reasons: basic action 9 has no row, or the kind is
        // not 0 and the list is off.
        EXPECT_EQ(Get<QComboBox>("ComboBox1")->currentIndex(), -1);
        if (c.Precondition == 9) {
            EXPECT_EQ(Get<QComboBox>("ComboBox4")->currentIndex(), -1);
            EXPECT_EQ(Get<TFakeGroupBox>("GroupBox4")->Caption(), "");
            EXPECT_FALSE(Get<TDialEdit>("DialEdit1")->isVisible());
        }
        Get<QPushButton>("ButtonOk")->click();
        ASSERT_EQ(Dialog->result(), QDialog::Accepted);
        const TZynMonsterActItem& written = *Dialog->Action;
        EXPECT_EQ((std::vector<int32_t>{written.Kind, written.BasicAction, written.Precondition, written.PreconditionLow,
                                        written.PreconditionHigh, written.Priority, written.SwitchesOn}),
                  (std::vector<int32_t>{odd.Kind, odd.BasicAction, odd.Precondition, odd.PreconditionLow,
                                        odd.PreconditionHigh, odd.Priority, odd.SwitchesOn}));
        Dialog.reset();

        // A new action: what the controls stood for comes from the odd action, the rest from
        // the plain one before it.
        const TZynMonsterActItem& next = *Open().Action;
        // Takes the odd action's value if a control could show it, otherwise the plain one's. In
        // the last case priority 200 and flag 2 give way to 30 and 1, while kind 1 stays.
        const auto either = [](bool shown, int32_t odd, int32_t plain) { return shown ? odd : plain; };
        // The two values follow their precondition as a group: after precondition 9 the next
        // action gets 4 with 10 and 20, never 4 with 500 and -3.
        const bool precondition = c.Precondition < 8;
        EXPECT_EQ((std::vector<int32_t>{next.Kind, next.BasicAction, next.Precondition, next.PreconditionLow,
                                        next.PreconditionHigh, next.Priority, next.SwitchesOn}),
                  (std::vector<int32_t>{either(c.Kind <= 2, c.Kind, plain.Kind),
                                        either(c.BasicAction < 8, c.BasicAction, plain.BasicAction),
                                        either(precondition, c.Precondition, plain.Precondition),
                                        either(precondition, odd.PreconditionLow, plain.PreconditionLow),
                                        either(precondition, odd.PreconditionHigh, plain.PreconditionHigh),
                                        either(c.Priority <= 100, c.Priority, plain.Priority),
                                        either(c.SwitchesOn <= 1, c.SwitchesOn, plain.SwitchesOn)}));
        Dialog.reset();
    }

    // The user's choices replace the kept values.
    TZynMonsterActItem odd(1);
    odd.Kind = 9;
    odd.BasicAction = 9;
    odd.Precondition = 9;
    Open(&odd);
    Get<QRadioButton>("RadioButton1")->click();
    EXPECT_EQ(Dialog->Action->Kind, 0);
    // Choosing the kind replaces the kind alone; basic action 9 is kept, and its list stays blank
    // until a row is picked.
    EXPECT_EQ(Dialog->Action->BasicAction, 9);
    EXPECT_EQ(Get<QComboBox>("ComboBox1")->currentIndex(), -1);
    QComboBox* basic = Get<QComboBox>("ComboBox1");
    basic->setCurrentIndex(3);
    emit basic->activated(3);
    EXPECT_EQ(Dialog->Action->BasicAction, 3);
    ChoosePrecondition(3);
    // Choosing a precondition also starts its values, 1 and 8 for kind 3, in place of those that
    // came with 9.
    EXPECT_EQ((std::vector<int32_t>{Dialog->Action->Precondition, A(), B()}), (std::vector<int32_t>{3, 1, 8}));
}

// ---------------------------------------------------------------------------------------------

class MonsterPickerTest : public MonsterDataBase {
protected:
    MonsterPickerTest()
    {
        // One picture in the project and one in the package, with different widths, so that the
        // width of the loaded sheet tells which one is open.
        WritePicture(Project.Project / "Monster" / "Gluant.png", IndexedPicture(40, 30));
        WritePicture(Project.Package / "Monster" / "Chauve.png", IndexedPicture(20, 20));
    }
    // Name and hue are set before `show()`, so that the picker opens on them.
    TFormSelMonster& Open(const std::string& name, int32_t hue)
    {
        Picker = std::make_unique<TFormSelMonster>(nullptr);
        Picker->Name = name;
        Picker->Hue = hue;
        Picker->show();
        return *Picker;
    }
    TSlider* Slider() { return Control<TSlider>(*Picker, "Slider1"); }

    std::unique_ptr<TFormSelMonster> Picker;
};

// The slider has 36 steps of 10 degrees with hue 0 at position 18. Hue to position is 18 plus the
// tenths, wrapped at 36: 180 gives 36, hence 0, and -90 gives 9. Back again it is ten times the
// distance from 18, wrapped at 360: 17 gives -10, hence 350. The units are lost, as 45 goes to 22
// and 22 to 40.
TEST_F(MonsterPickerTest, HuesGoInStepsOfTenAroundTheMiddle)
{
    const std::pair<int32_t, int32_t> positions[] = {{0, 18}, {45, 22}, {5, 18}, {180, 0}, {170, 35}, {-90, 9}};
    for (const auto& [hue, position] : positions)
        EXPECT_EQ(TFormSelMonster::HueToPosition(hue), position) << hue;
    const std::pair<int32_t, int32_t> hues[] = {{0, 180}, {36, 180}, {18, 0}, {22, 40}, {17, 350}};
    for (const auto& [position, hue] : hues)
        EXPECT_EQ(TFormSelMonster::PositionToHue(position), hue) << position;
}

TEST_F(MonsterPickerTest, OpensOnTheGivenPictureAndHue)
{
    // A hue the slider cannot show stays as it is until the slider moves, whether the slider
    // moves to show its step or stands already there.
    Open("Gluant", 45);
    EXPECT_EQ(Slider()->Position(), 22);
    EXPECT_EQ(Picker->Name, "Gluant");
    EXPECT_EQ(Picker->Hue, 45);
    EXPECT_EQ(Picker->Sheet.Width(), 40);
    // `SavedPalette` holds the colours at hue 0, so at hue 45 the sheet's palette must differ from
    // it.
    EXPECT_NE(Picker->Sheet.Palette, Picker->SavedPalette);
    // Accepting without moving the slider must return 45, not the 40 that position 22 stands for.
    Picker->accept();
    EXPECT_EQ(Picker->Hue, 45);

    Open("Chauve", 5);
    EXPECT_EQ(Picker->Name, "Chauve");
    EXPECT_EQ(Slider()->Position(), 18);
    EXPECT_EQ(Picker->Hue, 5);
    // Once the slider moves, its step replaces the kept 5: position 19 is one step past the
    // middle, hue 10.
    Slider()->SetPosition(19);
    EXPECT_EQ(Picker->Hue, 10);
}

TEST_F(MonsterPickerTest, AnotherPictureStartsUnturned)
{
    Open("Gluant", 5);
    auto* list = Control<TIconListBox>(*Picker, "IconListBox1");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->ItemIndex(), 0);
    list->SetItemIndex(1);  // the package's picture, after the project's
    // The signal of a click is sent by hand after the index is set, so the picker handles the
    // change as the user's choice.
    emit list->OnClick();
    EXPECT_EQ(Picker->Name, "Chauve");
    EXPECT_EQ(Picker->Hue, 0);
    EXPECT_EQ(Picker->Sheet.Palette, Picker->SavedPalette);

    Slider()->SetPosition(27);
    // Position 27 is nine steps past the middle, hence 90 degrees.
    EXPECT_EQ(Picker->Hue, 90);
    EXPECT_NE(Picker->Sheet.Palette[1], Picker->SavedPalette[1]);
    list->SetItemIndex(0);
    emit list->OnClick();
    // Going back to the first picture also resets the hue; neither the 90 just set nor the 5 it
    // was opened with returns.
    EXPECT_EQ(Slider()->Position(), 18);
    EXPECT_EQ(Picker->Hue, 0);
}

TEST_F(MonsterPageTest, ThePickerSetsThePictureAndItsHue)
{
    // Written before the page opens; it is the only picture this test adds, so the picker can
    // return its name without a choice in the list.
    WritePicture(Project.Project / "Monster" / "Gluant.png", IndexedPicture(40, 30));
    Open();
    WhenShown<TFormSelMonster>([](TFormSelMonster& picker) {
        Control<TSlider>(picker, "Slider1")->SetPosition(21);
        Control<QPushButton>(picker, "ButtonOk")->click();
    });
    Get<QPushButton>("BitBtn1")->click();
    EXPECT_EQ(Monster().PictureName, "Gluant");
    // Position 21 is three steps past the middle: 30 degrees.
    EXPECT_EQ(Monster().Hue, 30);
    EXPECT_EQ(Page->Picture.Width(), 40);
    // Picture and hue are stored together and count as a single modification.
    EXPECT_EQ(Modifications, 1);
}

}  // namespace
