/*
 * Checks the dialog that edits the trigger conditions of a battle event, and the summary text made
 * from the same record. The record holds a flag word, with a bit for each of ten conditions, and
 * the values of those conditions; a set bit turns a row of controls on. Open hands a trigger and
 * the troop to a new dialog, the tests work its boxes, lists and dials, and the outcome is read
 * from Dialog->Trigger. Switching a row off keeps its values, so flags and values are checked
 * apart. The summary test opens no dialog and passes its records straight to BattleTriggerSummary.
 */
#include "database/ED_MonGroup3.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/ZD_Battle.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Switch.h"
#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "shell/SelSwitch.h"
#include "tests/shell/ShellDialogs.h"
#include "tests/support/MessageBoxScript.h"

namespace {

using T = TZynBattleEventTrigger;

class BattleEventTriggerTest : public ::testing::Test {
protected:
    BattleEventTriggerTest()
    {
        SetInsideEditor(true);
        DBMonster->SetCount(2);
        DBMonster->FindItem(1)->Name = "Slime";
        DBMonster->FindItem(2)->Name = "Bat";
        DBPlayer->SetCount(2);
        DBPlayer->FindItem(1)->Name = "Alex";
        DBPlayer->FindItem(2)->Name = "Brune";
        // Three switches exist and only 2 gets a name here; an id such as 40 lies beyond the table
        // and brings out the "?" of the summary.
        DBSwitch->SetCount(3);
        DBSwitch->FindItem(2)->Name = "Porte";
        DBVariable->SetCount(2);
        DBVariable->FindItem(1)->Name = "Or";
        DBBattle->Commands->SetCount(2);
        DBBattle->Commands->FindItem(1)->Name = "Attaque";
        DBBattle->Commands->FindItem(2)->Name = "Magie";
        // Members: a slime, a missing monster, a bat.
        for (const int32_t monster : {1, 9, 2})
            Troop.Members->Append()->MonsterId = monster;
    }
    ~BattleEventTriggerTest() override { SetInsideEditor(false); }

    // Trigger and Troop are set before show, so they are in place when the dialog appears. Edits
    // are read from Dialog->Trigger, not from the argument. A further call replaces the dialog,
    // which lets a loop try one record after another.
    TFormEDMonGroupBattleEventTrigger& Open(T& trigger)
    {
        Dialog = std::make_unique<TFormEDMonGroupBattleEventTrigger>(&Owner);
        Dialog->Trigger.Assign(trigger);
        Dialog->Troop = &Troop;
        Dialog->show();
        return *Dialog;
    }
    template <class C>
    C* Get(const char* name)
    {
        return Control<C>(*Dialog, name);
    }
    // Returns the whole list, so a comparison covers the number and order of the rows as well as
    // their texts.
    std::vector<QString> Rows(const char* combo)
    {
        std::vector<QString> rows;
        for (int i = 0; i < Get<QComboBox>(combo)->count(); ++i)
            rows.push_back(Get<QComboBox>(combo)->itemText(i));
        return rows;
    }

    TZynDataBase DataBase;
    TProjectFixture Project;
    TZynMonGroupItem Troop{1};
    QWidget Owner;
    // Must stay declared after Owner, its parent widget. Members are destroyed in reverse order,
    // so the dialog goes first and leaves its parent; the other way round Owner would delete its
    // child and this pointer would delete it again.
    std::unique_ptr<TFormEDMonGroupBattleEventTrigger> Dialog;
};

// Each row's check box, its flag and one control it enables.
struct TRowCase {
    const char* Box;
    uint16_t Flag;
    const char* Control;
};
// Rows A to J; their flags together fill the ten low bits, 0x03FF.
constexpr TRowCase kRows[] = {
    {"CheckBoxA", T::kSwitch1, "DashBoxA"},     {"CheckBoxB", T::kSwitch2, "DashBoxB"},
    {"CheckBoxC", T::kVariable, "DialEditC"},   {"CheckBoxD", T::kTurns, "DialEditD2"},
    {"CheckBoxE", T::kExhaustion, "DialEditE1"}, {"CheckBoxF", T::kMonsterHP, "ComboBoxF"},
    {"CheckBoxG", T::kPlayerHP, "ComboBoxG"},   {"CheckBoxH", T::kMonsterTurns, "ComboBoxH"},
    {"CheckBoxI", T::kPlayerTurns, "ComboBoxI"}, {"CheckBoxJ", T::kCommand, "ComboBoxJ1"},
};

TEST_F(BattleEventTriggerTest, TheFlagWordAndTheCheckBoxesFollowEachOther)
{
    for (const TRowCase& row : kRows) {
        T trigger;
        trigger.SetFlags(row.Flag);
        Open(trigger);
        EXPECT_EQ(Dialog->windowTitle(), "Conditions de déclenchement");
        for (const TRowCase& other : kRows) {
            // The names are compared as pointers. That is enough here, because both rows come from
            // kRows and its names are all different.
            EXPECT_EQ(Get<QCheckBox>(other.Box)->isChecked(), other.Box == row.Box) << row.Box << other.Box;
            EXPECT_EQ(Get<QWidget>(other.Control)->isEnabled(), other.Box == row.Box) << row.Box << other.Box;
        }
        // The row's bit was the only one set, so one click brings the whole word to 0.
        Get<QCheckBox>(row.Box)->click();
        EXPECT_EQ(Dialog->Trigger.GetFlags(), 0) << row.Box;
        EXPECT_FALSE(Get<QWidget>(row.Control)->isEnabled()) << row.Box;
    }
    T none;
    Open(none);
    for (const TRowCase& row : kRows)
        Get<QCheckBox>(row.Box)->click();
    EXPECT_EQ(Dialog->Trigger.GetFlags(), 0x03FF);
    // The low byte is kept first: 0x03FF is stored as 0xFF, 0x03.
    EXPECT_EQ(Dialog->Trigger.Flags, (std::array<uint8_t, 2>{0xFF, 0x03}));
}

// The flag word of a file made elsewhere may hold bits that no box stands for: a click changes
// its own row's bit only.
TEST_F(BattleEventTriggerTest, AClickKeepsTheBitsNoBoxStandsFor)
{
    // The six bits above those of the ten rows.
    constexpr uint16_t kOtherBits = 0xFC00;
    for (const TRowCase& row : kRows) {
        SCOPED_TRACE(row.Box);
        T trigger;
        trigger.SetFlags(kOtherBits | T::kSwitch1);
        Open(trigger);
        Get<QCheckBox>(row.Box)->click();
        // Switch 1 starts on, so the click in row A clears a bit while the others set one; the
        // exclusive or covers both. Row A ends at 0xFC00, and row B at 0xFC00 with the bits of
        // both switches.
        EXPECT_EQ(Dialog->Trigger.GetFlags(), (kOtherBits | T::kSwitch1) ^ row.Flag);
    }
}

TEST_F(BattleEventTriggerTest, AnInvertedRangeIsRefusedOnlyWhenItsRowIsOn)
{
    // A condition with a low and a high bound, given as pointers to members so that one loop
    // serves all three.
    struct TRange {
        uint16_t Flag;
        int32_t T::*Low;
        int32_t T::*High;
    };
    const TRange ranges[] = {
        {T::kExhaustion, &T::ExhaustionLow, &T::ExhaustionHigh},
        {T::kMonsterHP, &T::MonsterHPLow, &T::MonsterHPHigh},
        {T::kPlayerHP, &T::PlayerHPLow, &T::PlayerHPHigh},
    };
    TMessageBoxScript boxes;
    for (const TRange& range : ranges)
        for (const bool on : {true, false}) {
            T trigger;
            trigger.*range.Low = 80;
            trigger.*range.High = 20;
            // In the second run the range's own row is off and a row without such bounds is on;
            // the same 80 to 20 must then pass.
            trigger.SetFlags(on ? range.Flag : static_cast<uint16_t>(T::kTurns));
            Open(trigger);
            // The recorder lives through all six runs, so a message from an earlier one is cleared
            // first.
            boxes.Shown.clear();
            Get<QPushButton>("ButtonOk")->click();
            if (on) {
                // A refusal leaves the dialog open, with the message shown.
                EXPECT_TRUE(Dialog->isVisible()) << range.Flag;
                EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Une valeur incohérente a été entrée"});
            } else {
                EXPECT_EQ(Dialog->result(), QDialog::Accepted) << range.Flag;
                EXPECT_TRUE(boxes.Shown.empty()) << range.Flag;
            }
        }
}

TEST_F(BattleEventTriggerTest, ListsAndValuesShowTheRecordAndOutOfRangeChoicesFallBack)
{
    T trigger;
    trigger.SetFlags(T::kSwitch1 | T::kVariable | T::kMonsterHP | T::kPlayerTurns | T::kCommand);
    trigger.Switch1Id = 2;
    trigger.VariableId = 1;
    trigger.VariableValue = -42;
    // Members are counted from 0, so 0 to 2 are valid here, whereas hero, switch and command ids
    // count from 1.
    trigger.MonsterIndex = 5;  // of three members
    trigger.MonsterHPLow = 10;
    trigger.MonsterHPHigh = 60;
    trigger.PlayerTurnsId = 9;  // of two heroes
    trigger.PlayerTurnsEvery = 3;
    trigger.CommandPlayerId = 2;
    trigger.CommandId = 2;
    Open(trigger);
    // The number is the member's place counted from 1, not the monster's id: place 3 holds monster
    // 2, the bat. The missing monster still gets a row, which keeps row and MonsterIndex equal.
    EXPECT_EQ(Rows("ComboBoxF"), (std::vector<QString>{"1:Slime", "2:", "3:Bat"}));
    EXPECT_EQ(Rows("ComboBoxG"), (std::vector<QString>{"Alex", "Brune"}));
    EXPECT_EQ(Rows("ComboBoxJ1"), (std::vector<QString>{"Attaque", "Magie"}));
    EXPECT_EQ(Get<TDashBox>("DashBoxA")->Text(), "0002:Porte");
    EXPECT_EQ(Get<TDashBox>("DashBoxC")->Text(), "0001:Or");
    EXPECT_EQ(Get<TDialEdit>("DialEditC")->Value(), -42);
    // Index 5 has no row, so the first one is shown; hero 9 below is treated the same way.
    EXPECT_EQ(Get<QComboBox>("ComboBoxF")->currentIndex(), 0);
    EXPECT_EQ(Get<TDialEdit>("DialEditF2")->Value(), 60);
    EXPECT_EQ(Get<QComboBox>("ComboBoxI")->currentIndex(), 0);
    // Ids count from 1 and rows from 0: hero 2 and command 2 are both row 1.
    EXPECT_EQ(Get<QComboBox>("ComboBoxJ")->currentIndex(), 1);
    EXPECT_EQ(Get<QComboBox>("ComboBoxJ1")->currentIndex(), 1);
    EXPECT_FALSE(Get<QWidget>("LabelC2")->isVisible());
    Get<QPushButton>("ButtonOk")->click();
    ASSERT_EQ(Dialog->result(), QDialog::Accepted);
    // After OK the record holds what the lists showed: index 5 has become 0 and hero 9 has become
    // 1, while the valid hero 2 stays.
    EXPECT_EQ(Dialog->Trigger.MonsterIndex, 0);
    EXPECT_EQ(Dialog->Trigger.PlayerTurnsId, 1);
    EXPECT_EQ(Dialog->Trigger.CommandPlayerId, 2);
}

// A database made elsewhere may leave gaps in the heroes' ids: each row stands for its hero.
TEST_F(BattleEventTriggerTest, HeroListsShowAndStoreTheIdOfTheirRowWhateverGapsTheIdsLeave)
{
    // Heroes 1 and 3 remain, in rows 0 and 1. Reckoning the id as row plus one would give 2 for
    // Cyril, an id that no longer exists.
    DBPlayer->Delete(2);
    DBPlayer->GetOrCreate(3)->Name = "Cyril";
    struct TCase {
        const char* Combo;
        int32_t T::*Field;
    };
    for (const TCase& c : {TCase{"ComboBoxG", &T::PlayerId}, TCase{"ComboBoxI", &T::PlayerTurnsId},
                           TCase{"ComboBoxJ", &T::CommandPlayerId}}) {
        SCOPED_TRACE(c.Combo);
        T trigger;
        trigger.SetFlags(T::kPlayerHP | T::kPlayerTurns | T::kCommand);
        trigger.*c.Field = 3;
        Open(trigger);
        EXPECT_EQ(Rows(c.Combo), (std::vector<QString>{"Alex", "Cyril"}));
        EXPECT_EQ(Get<QComboBox>(c.Combo)->currentText(), "Cyril");
        // Changing the row in code does not emit activated, so the signal that a user's choice
        // would send follows by hand.
        Get<QComboBox>(c.Combo)->setCurrentIndex(0);
        emit Get<QComboBox>(c.Combo)->activated(0);
        EXPECT_EQ(Dialog->Trigger.*c.Field, 1);
        Get<QComboBox>(c.Combo)->setCurrentIndex(1);
        emit Get<QComboBox>(c.Combo)->activated(1);
        EXPECT_EQ(Dialog->Trigger.*c.Field, 3);

        // An id no hero has falls back to the first hero.
        trigger.*c.Field = 2;
        Open(trigger);
        EXPECT_EQ(Get<QComboBox>(c.Combo)->currentText(), "Alex");
        // OK leaves 1 in the record, the id of the hero shown, in place of the 2.
        Get<QPushButton>("ButtonOk")->click();
        EXPECT_EQ(Dialog->Trigger.*c.Field, 1);
    }
}

TEST_F(BattleEventTriggerTest, EditsStoreTheirValuesAndAnUncheckedRowKeepsThem)
{
    T trigger;
    trigger.SetFlags(T::kTurns | T::kMonsterTurns | T::kPlayerHP);
    // Start values other than 0, so that the zeros entered below can be seen to arrive.
    trigger.TurnsEvery = 4;
    trigger.TurnsFrom = 2;
    Open(trigger);
    // Zero is a value of its own in both dials: the summary reads it as no repetition in
    // TurnsEvery and as no starting turn in TurnsFrom.
    Get<TDialEdit>("DialEditD1")->SetValue(0);
    Get<TDialEdit>("DialEditD2")->SetValue(0);
    EXPECT_EQ(Dialog->Trigger.TurnsEvery, 0);
    EXPECT_EQ(Dialog->Trigger.TurnsFrom, 0);
    Get<TDialEdit>("DialEditD2")->SetValue(7);
    // The signal is sent without moving the list, so the handler has to take the row from its
    // argument. Row 2 is stored as index 2 for a monster, but row 1 as id 2 for a hero.
    emit Get<QComboBox>("ComboBoxH")->activated(2);
    emit Get<QComboBox>("ComboBoxG")->activated(1);
    EXPECT_EQ(Dialog->Trigger.MonsterTurnsIndex, 2);
    EXPECT_EQ(Dialog->Trigger.PlayerId, 2);

    // Off, the row is emptied on the screen only; on again, it shows the record.
    Get<QCheckBox>("CheckBoxD")->click();
    EXPECT_EQ(Get<TDialEdit>("DialEditD2")->text(), "");
    // Emptying the dial must not be taken for an edit, or the 7 would be lost with the click.
    EXPECT_EQ(Dialog->Trigger.TurnsFrom, 7);
    Get<QCheckBox>("CheckBoxD")->click();
    EXPECT_EQ(Get<TDialEdit>("DialEditD2")->Value(), 7);
    EXPECT_EQ(Dialog->Trigger.GetFlags(), T::kTurns | T::kMonsterTurns | T::kPlayerHP);
}

TEST_F(BattleEventTriggerTest, APickerThatRenamesMarksTheDatabaseChangedEvenWhenCancelled)
{
    T trigger;
    trigger.SetFlags(T::kSwitch2);
    trigger.Switch2Id = 1;
    Open(trigger);
    WhenShown<TFormSelSwitch>([](TFormSelSwitch& picker) {
        // DataChanged says that the picker altered the tables. Rejecting drops the id 3 chosen
        // here, but the dialog still has to take the flag over, or its caller would not learn of
        // the change.
        picker.DataChanged = true;
        picker.ItemId = 3;
        picker.reject();
    });
    Get<TDashBox>("DashBoxB")->Click();
    EXPECT_EQ(Dialog->Trigger.Switch2Id, 1);
    EXPECT_TRUE(Dialog->DataChanged);
    // Accepted this time, so the id is stored and the box shows the new switch's number and name.
    WhenShown<TFormSelSwitch>([](TFormSelSwitch& picker) {
        picker.ItemId = 2;
        picker.accept();
    });
    Get<TDashBox>("DashBoxB")->Click();
    EXPECT_EQ(Dialog->Trigger.Switch2Id, 2);
    EXPECT_EQ(Get<TDashBox>("DashBoxB")->Text(), "0002:Porte");
}

TEST_F(BattleEventTriggerTest, TheSummaryNamesEachConditionInOrder)
{
    // Set writes just the values a case is about; the others keep the record's defaults, which is
    // where a range of 0-100 or the first member comes from.
    struct TCase {
        uint16_t Flags;
        std::function<void(T&)> Set;
        std::string Text;
    };
    // Conditions are joined by "; " in a fixed order, turns before the command in the last case. A
    // repeat of 0 gives a single turn ("Au 3ème tour"), and a start of 0 drops the "à partir"
    // part. Equal bounds shrink to one number, 20 and 20 to "[20]". A member is named by index
    // plus one: index 1 has a missing monster and index 7 no member at all, yet both keep their
    // number, 2 and 8, before the "?". An unknown switch becomes a bare "?".
    const TCase cases[] = {
        {0, [](T&) {}, "(Aucun)"},
        {T::kSwitch1 | T::kSwitch2, [](T& t) { t.Switch1Id = 2; t.Switch2Id = 40; },
         "L'interrupteur [0002:Porte] est activé; ?"},
        {T::kVariable, [](T& t) { t.VariableId = 1; t.VariableValue = 5; }, "La variable [0001:Or] est supérieure à 5."},
        {T::kTurns, [](T& t) { t.TurnsEvery = 0; t.TurnsFrom = 3; }, "Au 3ème tour"},
        {T::kTurns, [](T& t) { t.TurnsEvery = 2; t.TurnsFrom = 3; }, "Tous les 2 tours à partir du 3ème"},
        {T::kTurns, [](T& t) { t.TurnsEvery = 2; t.TurnsFrom = 0; }, "Tous les 2 tours"},
        {T::kExhaustion, [](T& t) { t.ExhaustionLow = 20; t.ExhaustionHigh = 20; }, "Epuisement de l'équipe entre [20]%"},
        {T::kMonsterHP, [](T& t) { t.MonsterIndex = 2; t.MonsterHPLow = 0; t.MonsterHPHigh = 50; },
         "Le monstre [3:Bat] a ses HP entre [0-50]%"},
        {T::kMonsterHP, [](T& t) { t.MonsterIndex = 1; }, "Le monstre [2:?] a ses HP entre [0-100]%"},
        {T::kMonsterHP, [](T& t) { t.MonsterIndex = 7; }, "Le monstre [8:?] a ses HP entre [0-100]%"},
        {T::kPlayerHP, [](T& t) { t.PlayerId = 2; }, "Le héros [Brune] a ses HP entre [0-100]%"},
        {T::kMonsterTurns, [](T& t) { t.MonsterTurnsEvery = 0; t.MonsterTurnsFrom = 4; },
         "Monstre [1:Slime] : A son 4ème tour"},
        {T::kMonsterTurns, [](T& t) { t.MonsterTurnsEvery = 2; t.MonsterTurnsFrom = 4; },
         "Monstre [1:Slime] : Tous les 2 tours à partir de son 4ème"},
        {T::kPlayerTurns, [](T& t) { t.PlayerTurnsId = 5; t.PlayerTurnsEvery = 3; t.PlayerTurnsFrom = 0; },
         "[?] : Tous ses 3 tours"},
        {T::kCommand | T::kTurns, [](T& t) { t.CommandPlayerId = 1; t.CommandId = 2; t.TurnsFrom = 1; },
         "Au 1ème tour; [Alex] utilise la commande [Magie]"},
    };
    for (const TCase& c : cases) {
        T trigger;
        c.Set(trigger);
        trigger.SetFlags(c.Flags);
        // The troop is needed to turn a member's index into a monster's name.
        EXPECT_EQ(BattleTriggerSummary(trigger, &Troop), c.Text);
    }
}

}  // namespace
