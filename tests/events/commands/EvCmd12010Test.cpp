/*
 * Drives the condition dialog (command 12010) through its widgets and compares the script lines it
 * writes with expected text rows. The fixture fills a small project and a map; a test then puts
 * lines into Lines or leaves it empty, and Confirm runs the dialog, lets a callback check or work
 * the controls, and ends with OK or Cancel. With Lines empty the dialog makes a new condition,
 * otherwise it edits the one there. A row reads indent, colon, command code, parameters in
 * brackets, then the text. The first parameter of 12010 is the kind, 0 to 10, and the sixth is the
 * else option. What is confirmed for a new condition is the start of the next one, so the order of
 * runs within a test matters.
 */
#include "events/commands/EvCmd12010.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "events/commands/EvCmdIf2.h"
#include "shell/SelSwitch.h"
#include "shell/SelVariable.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

using TRows = std::vector<std::string>;

// The position in this table is the kind number written as the first parameter, so the order must
// stay: RadioButtonAB at index 1 stands for 12010 [1 ...]. CheckedKinds loops to a fixed 11, so a
// further kind needs both a name here and a higher bound there.
const char* const kKindRadios[] = {"RadioButtonAA", "RadioButtonAB", "RadioButtonAC", "RadioButtonAD",
                                   "RadioButtonAE", "RadioButtonAF", "RadioButtonAG", "RadioButtonAH",
                                   "RadioButtonAI", "RadioButtonAJ", "RadioButtonAK"};

// The kinds whose radio buttons are checked.
std::vector<int> CheckedKinds(QWidget& dialog)
{
    // Collects every checked kind instead of stopping at the first, so that a dialog with none
    // checked, or with one checked on each sheet, fails a comparison with a one-element list.
    std::vector<int> checked;
    for (int kind = 0; kind < 11; ++kind)
        if (Control<QRadioButton>(dialog, kKindRadios[kind])->isChecked())
            checked.push_back(kind);
    return checked;
}

// QAbstractButton fits radio buttons, check boxes and push buttons alike. click() toggles the
// button and emits clicked as a user's click does, which setChecked would not, and it does nothing
// on a disabled button.
void EvCmd12010Click(QWidget& dialog, const char* name) { Control<QAbstractButton>(dialog, name)->click(); }
QComboBox* Combo(QWidget& dialog, const char* name) { return Control<QComboBox>(dialog, name); }
TDashBox* EvCmd12010Box(QWidget& dialog, const char* name) { return Control<TDashBox>(dialog, name); }
TDialEdit* EvCmd12010Dial(QWidget& dialog, const char* name) { return Control<TDialEdit>(dialog, name); }

// 20 switches (12 "Porte"), 10 variables (5 "Compteur"), the items "Potion" and "Epée", the
// heroes "Alex" and "Brian", the skill "Soin", the state "Poison"; on the map the events 1
// "Garde" and 4 "Coffre", event 4 being edited under the name "Coffre neuf".
class EvCmd12010Test : public CommandDialogTest {
protected:
    EvCmd12010Test() : Edited(4)
    {
        // The counts set where the ids end: switches run from 1 to 20 but items only from 1 to 2,
        // which lets the cases below use switch 30 or item 3 as missing. SetCount has to come
        // before FindItem, as the entry must exist to be named.
        DBSwitch->SetCount(20);
        DBSwitch->FindItem(12)->Name = "Porte";
        DBVariable->SetCount(10);
        DBVariable->FindItem(5)->Name = "Compteur";
        DBItem->SetCount(2);
        DBItem->FindItem(1)->Name = "Potion";
        DBItem->FindItem(2)->Name = "Epée";
        DBPlayer->SetCount(2);
        DBPlayer->FindItem(1)->Name = "Alex";
        DBPlayer->FindItem(2)->Name = "Brian";
        DBSkill->SetCount(1);
        DBSkill->FindItem(1)->Name = "Soin";
        DBStatus->SetCount(1);
        DBStatus->FindItem(1)->Name = "Poison";
        // Ids 2 and 3 stay unused, so a condition on event 2 has no subject, and an event's row in
        // the subject list differs from its id: event 4 is in row 6.
        Map.Events.GetOrCreate(1)->Name = "Garde";
        Map.Events.GetOrCreate(4)->Name = "Coffre";
        // Only this copy carries the new name, the map still says "Coffre". A list showing "Coffre
        // neuf" therefore proves that the dialog reads the edited event rather than the map's
        // entry.
        Edited.Name = "Coffre neuf";
        EventId = 4;
        // Event points into the fixture itself, so Edited has to stay a member and not become a
        // local of the constructor.
        Event = &Edited;
    }

    // Runs the dialog on Lines: Act, then OK (or Cancel); answers the lines.
    TRows Confirm(std::function<void(TFormEvCmdBase&)> act = {}, bool ok = true)
    {
        // The callback runs before the button is clicked: its checks see the dialog as it opened,
        // and its changes are in place when OK writes the lines. An empty act must be skipped,
        // because calling an empty std::function throws. After Cancel the answer is simply the
        // dump of the unchanged lines.
        Run(kCmdCondition, [&](TFormEvCmdBase& dialog) {
            if (act)
                act(dialog);
            ok ? ClickOk(dialog) : ClickCancel(dialog);
        });
        return Dump(Lines);
    }

    // The head line written back from an edited condition without bodies.
    std::string Reopened(std::vector<int32_t> params, std::string text = {})
    {
        SetLines(Lines, {Line(kCmdCondition, std::move(params), std::move(text)), Line(kCmdEmpty, {}, {}, 1),
                         Line(kCmdConditionEnd)});
        const TRows rows = Confirm();
        return rows.empty() ? "?" : rows[0];
    }

    TZynEventItem Edited;
};

TEST_F(EvCmd12010Test, ANewConditionWritesTheWholeBlock)
{
    // A new condition starts with the else option on, hence five lines: the head, the empty line
    // of the first body, 22010 for the else, the empty line of its body, and 22011 for the end.
    // The head asks for switch 1 in state 0, "activé".
    EXPECT_EQ(Confirm(), (TRows{"0:12010 [0 1 0 0 0 1]", "1:10 []", "0:22010 []", "1:10 []", "0:22011 []"}));

    // Without the else option; the next new condition starts without it too.
    Lines.Clear();
    // The box starts checked, so one click turns it off: the sixth parameter becomes 0 and the
    // 22010 line disappears together with its body.
    EXPECT_EQ(Confirm([](TFormEvCmdBase& dialog) { EvCmd12010Click(dialog, "CheckBox1"); }),
              (TRows{"0:12010 [0 1 0 0 0 0]", "1:10 []", "0:22011 []"}));
    // Lines is cleared before each further run, since lines left there would be edited and the
    // remembered values would not show.
    Lines.Clear();
    // Picks kind 9 and cancels. The run after it must give kind 0 with else 0 again: the else
    // choice confirmed earlier is still remembered, the kind from the cancelled dialog is not.
    Confirm([](TFormEvCmdBase& dialog) {
        EXPECT_FALSE(Control<QCheckBox>(dialog, "CheckBox1")->isChecked());
        EvCmd12010Click(dialog, "RadioButtonAJ");
    }, false);
    EXPECT_EQ(Lines.Count(), 0);
    // Cancel remembered nothing.
    EXPECT_EQ(Confirm(), (TRows{"0:12010 [0 1 0 0 0 0]", "1:10 []", "0:22011 []"}));
}

TEST_F(EvCmd12010Test, EachKindIsReadAndWrittenWithZeroForWhatItDoesNotUse)
{
    // Unused parameters go in as 9 and must come out as 0, so a value merely passed through is
    // noticed: {0, 12, 1, 9, 9, 1} with the text "x" is written as [0 12 1 0 0 1] without text.
    // Among these cases only kind 5, the hero, keeps its text.
    struct TCase {
        std::vector<int32_t> In;
        const char* Text;
        const char* Out;  // the head line written back
        int Sheet;        // the sheet shown
    };
    // For kind 1 the third parameter says what the variable is compared with, 0 a number and 1
    // another variable, the fourth is that operand and the fifth the comparison. Kinds 0 to 3 and
    // 10 are on sheet 0, kinds 4 to 9 on sheet 1. A missing subject such as event 2 falls back to
    // 10001, the first entry of the list.
    const TCase cases[] = {
        {{0, 12, 1, 9, 9, 1}, "x", "0:12010 [0 12 1 0 0 1]", 0},
        {{1, 5, 0, -250, 3, 0}, "x", "0:12010 [1 5 0 -250 3 0]", 0},
        {{1, 5, 1, 7, 5, 1}, "", "0:12010 [1 5 1 7 5 1]", 0},
        {{2, 125, 1, 9, 9, 1}, "", "0:12010 [2 125 1 0 0 1]", 0},
        {{3, 5000, 1, 9, 9, 0}, "", "0:12010 [3 5000 1 0 0 0]", 0},
        {{4, 2, 1, 9, 9, 1}, "", "0:12010 [4 2 1 0 0 1]", 1},
        // The name is written whatever the hero condition.
        {{5, 2, 2, 40, 9, 1}, "Zoé", "0:12010 [5 2 2 40 0 1] Zoé", 1},
        {{6, 1, 2, 9, 9, 1}, "", "0:12010 [6 1 2 0 0 1]", 1},
        {{6, 10003, 3, 0, 0, 1}, "", "0:12010 [6 10003 3 0 0 1]", 1},
        {{7, 2, 9, 9, 9, 1}, "", "0:12010 [7 2 0 0 0 1]", 1},
        {{8, 9, 9, 9, 9, 1}, "", "0:12010 [8 0 0 0 0 1]", 1},
        {{9, 9, 9, 9, 9, 1}, "", "0:12010 [9 0 0 0 0 1]", 1},
        {{10, 3599, 0, 9, 9, 1}, "", "0:12010 [10 3599 0 0 0 1]", 0},
        // Corrected: an item, a hero or a subject that is not listed.
        {{4, 3, 0, 0, 0, 1}, "", "0:12010 [4 1 0 0 0 1]", 1},
        {{5, 7, 0, 0, 0, 1}, "", "0:12010 [5 1 0 0 0 1]", 1},
        {{6, 2, 0, 0, 0, 1}, "", "0:12010 [6 10001 0 0 0 1]", 1},
        // Not corrected: a switch or a variable that no longer exists.
        {{0, 30, 0, 0, 0, 1}, "", "0:12010 [0 30 0 0 0 1]", 0},
        {{1, 40, 1, 50, 0, 1}, "", "0:12010 [1 40 1 50 0 1]", 0},
        // Nor numbers beyond what their edits show, when the user leaves them alone.
        {{2, 7000, 0, 0, 0, 1}, "", "0:12010 [2 7000 0 0 0 1]", 0},
        {{1, 40, 0, 5000000, 0, 1}, "", "0:12010 [1 40 0 5000000 0 1]", 0},
        {{3, 2000000, 1, 0, 0, 1}, "", "0:12010 [3 2000000 1 0 0 1]", 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Out);
        // Neither -1 nor the empty list can match a case, so the checks below fail if the callback
        // did not run.
        int sheet = -1;
        std::vector<int> checked;
        // The block has no else part even where the sixth parameter is 1. That does not matter
        // here, as only the head row is compared.
        SetLines(Lines, {Line(kCmdCondition, c.In, c.Text), Line(kCmdEmpty, {}, {}, 1), Line(kCmdConditionEnd)});
        const TRows rows = Confirm([&](TFormEvCmdBase& dialog) {
            sheet = Control<QTabWidget>(dialog, "PageControl1")->currentIndex();
            checked = CheckedKinds(dialog);
        });
        // ASSERT leaves the test at once, which keeps rows[0] from being read in an empty vector.
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0], c.Out);
        EXPECT_EQ(sheet, c.Sheet);
        // The braces make a list holding the kind; parentheses would make a vector of that many
        // zeros.
        EXPECT_EQ(checked, std::vector<int>{c.In[0]});
    }
}

TEST_F(EvCmd12010Test, WhatTheUserSetsIsWritten)
{
    struct TCase {
        const char* Name;
        std::function<void(TFormEvCmdBase&)> Act;
        const char* Out;
    };
    const TCase cases[] = {
        {"switch off", [](TFormEvCmdBase& d) { Choose(Combo(d, "ComboBoxAA1"), 1); }, "0:12010 [0 1 1 0 0 1]"},
        {"variable against a number",
         [](TFormEvCmdBase& d) {
             // Variable 1 is left as proposed, so the head shows the default id next to the typed
             // -42 and comparison 5.
             EvCmd12010Click(d, "RadioButtonAB");
             EvCmd12010Dial(d, "DialEditABA1")->setText("-42");
             Choose(Combo(d, "ComboBoxAB1"), 5);
         },
         "0:12010 [1 1 0 -42 5 1]"},
        {"variable against a variable",
         [](TFormEvCmdBase& d) {
             // The operand becomes variable 1 and not the -42 confirmed in the case before: the
             // number and the variable to compare with are separate values. The comparison is set
             // back to 0 because the 5 from that case would otherwise be proposed.
             EvCmd12010Click(d, "RadioButtonAB");
             EvCmd12010Click(d, "RadioButtonABB");
             Choose(Combo(d, "ComboBoxAB1"), 0);
         },
         "0:12010 [1 1 1 1 0 1]"},
        {"timer 1",
         [](TFormEvCmdBase& d) {
             EvCmd12010Click(d, "RadioButtonAC");
             // The seconds edit limits 75 to 59, so the time written is 2 * 60 + 59 = 179 and not
             // 195.
             EvCmd12010Dial(d, "DialEditAC1")->setText("2");
             EvCmd12010Dial(d, "DialEditAC2")->setText("75");
             Choose(Combo(d, "ComboBoxAC1"), 1);
         },
         "0:12010 [2 179 1 0 0 1]"},
        {"money",
         [](TFormEvCmdBase& d) {
             EvCmd12010Click(d, "RadioButtonAD");
             EvCmd12010Dial(d, "DialEditAD1")->setText("1500");
             Choose(Combo(d, "ComboBoxAD1"), 1);
         },
         "0:12010 [3 1500 1 0 0 1]"},
        {"item",
         [](TFormEvCmdBase& d) {
             // Row 1 of the item list is written as item 2, because ids start at 1, while row 1 of
             // the second box is written as 1. The hero list below counts like the item list.
             EvCmd12010Click(d, "RadioButtonAE");
             Choose(Combo(d, "ComboBoxAE1"), 1);
             Choose(Combo(d, "ComboBoxAE2"), 1);
         },
         "0:12010 [4 2 1 0 0 1]"},
        {"hero", [](TFormEvCmdBase& d) {
             EvCmd12010Click(d, "RadioButtonAF");
             Choose(Combo(d, "ComboBoxAF1"), 1);
         },
         "0:12010 [5 2 0 0 0 1]"},
        {"direction of the edited event",
         [](TFormEvCmdBase& d) {
             // Rows 0 to 3 are the hero and the vehicles, row 4 is "Cet évènement", and the map
             // events follow. Row 6 is thus event 4 and is written with its map id, although it is
             // the event being edited. The direction is written as its row.
             EvCmd12010Click(d, "RadioButtonAG");
             Choose(Combo(d, "ComboBoxAG1"), 6);
             Choose(Combo(d, "ComboBoxAG2"), 3);
         },
         "0:12010 [6 4 3 0 0 1]"},
        {"vehicle",
         [](TFormEvCmdBase& d) {
             // Unlike items and heroes, vehicles are written as the row itself, counted from 0.
             EvCmd12010Click(d, "RadioButtonAH");
             Choose(Combo(d, "ComboBoxAH1"), 2);
         },
         "0:12010 [7 2 0 0 0 1]"},
        {"action key", [](TFormEvCmdBase& d) { EvCmd12010Click(d, "RadioButtonAI"); }, "0:12010 [8 0 0 0 0 1]"},
        {"timer 2",
         [](TFormEvCmdBase& d) {
             // 1 min 5 s is written as 65.
             EvCmd12010Click(d, "RadioButtonAK");
             EvCmd12010Dial(d, "DialEditAK1")->setText("1");
             EvCmd12010Dial(d, "DialEditAK2")->setText("5");
         },
         "0:12010 [10 65 0 0 0 1]"},
    };
    // Each case sets all of its kind's operands, as the cases share the remembered values.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // With a line still in place the dialog would edit the result of the previous case instead
        // of starting a new condition.
        Lines.Clear();
        const TRows rows = Confirm(c.Act);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0], c.Out);
    }
}

// A stored time of 7000 s shows 99 min 40 s: once either edit changes, the time written is the
// one both edits show.
TEST_F(EvCmd12010Test, AnEditedTimerIsWrittenAsItsEditsShowIt)
{
    // 7000 s are 116 min 40 s, but the minutes edit stops at 99. Typing 41 seconds gives 99 * 60 +
    // 41 = 5981, not 7001, and typing 50 minutes gives 50 * 60 + 40 = 3040. Without a change the
    // stored 7000 stays, as the case {2, 7000, ...} of the earlier test shows.
    const struct {
        int32_t Kind;
        const char* Minutes;
        const char* Seconds;
        const char* Edit;
        const char* Typed;
        const char* Out;
    } cases[] = {
        {2, "DialEditAC1", "DialEditAC2", "DialEditAC2", "41", "0:12010 [2 5981 0 0 0 1]"},
        {2, "DialEditAC1", "DialEditAC2", "DialEditAC1", "50", "0:12010 [2 3040 0 0 0 1]"},
        {10, "DialEditAK1", "DialEditAK2", "DialEditAK2", "41", "0:12010 [10 5981 0 0 0 1]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Out);
        SetLines(Lines, {Line(kCmdCondition, {c.Kind, 7000, 0, 0, 0, 1}), Line(kCmdEmpty, {}, {}, 1),
                         Line(kCmdConditionEnd)});
        const TRows rows = Confirm([&c](TFormEvCmdBase& d) {
            EXPECT_EQ(EvCmd12010Dial(d, c.Minutes)->text(), "99");
            EXPECT_EQ(EvCmd12010Dial(d, c.Seconds)->text(), "40");
            EvCmd12010Dial(d, c.Edit)->setText(c.Typed);
        });
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows[0], c.Out);
    }
}

TEST_F(EvCmd12010Test, EditingKeepsTheBodiesAndTheElseOptionChoosesTheElseBody)
{
    // A condition two levels down, with a nested condition in its first body.
    const auto edited = [this](int32_t elseFlag) {
        // The block starts at indent 2, while the expected rows start at 0 and keep the relative
        // depth. The nested condition has its own end line, so the dialog must match ends by
        // nesting: taking the first 22011 would cut the outer body short.
        std::vector<TZynEventScriptLine> block = {
            Line(kCmdCondition, {0, 12, 0, 0, 0, elseFlag}, {}, 2),
            Line(kCmdCondition, {8, 0, 0, 0, 0, 0}, {}, 3),
            Line(kCmdMessage, {}, "Oui", 4),
            Line(kCmdEmpty, {}, {}, 4),
            Line(kCmdConditionEnd, {}, {}, 3),
            Line(kCmdEmpty, {}, {}, 3),
        };
        // The flag in the head and the else lines are set together, so the block handed to the
        // dialog is consistent.
        if (elseFlag) {
            block.push_back(Line(kCmdConditionElse, {}, {}, 2));
            block.push_back(Line(kCmdMessage, {}, "Non", 3));
            block.push_back(Line(kCmdEmpty, {}, {}, 3));
        }
        block.push_back(Line(kCmdConditionEnd, {}, {}, 2));
        SetLines(Lines, block);
    };
    const TRows body = {"1:12010 [8 0 0 0 0 0]", "2:10110 [] Oui", "2:10 []", "1:22011 []", "1:10 []"};
    const TRows elseBody = {"0:22010 []", "1:10110 [] Non", "1:10 []"};
    // Puts an expected block together from its head, the bodies in order and the closing line, so
    // that each check names only what differs.
    const auto block = [&](const char* head, std::initializer_list<TRows> parts) {
        TRows rows = {head};
        for (const TRows& part : parts)
            rows.insert(rows.end(), part.begin(), part.end());
        rows.push_back("0:22011 []");
        return rows;
    };

    // Each run rewrites Lines, so the block is built anew before every Confirm.
    edited(1);
    EXPECT_EQ(Confirm(), block("0:12010 [0 12 0 0 0 1]", {body, elseBody}));

    // A new kind keeps the bodies.
    edited(1);
    EXPECT_EQ(Confirm([](TFormEvCmdBase& d) { EvCmd12010Click(d, "RadioButtonAI"); }),
              block("0:12010 [8 0 0 0 0 1]", {body, elseBody}));

    // Off drops the else body; off and on again in one use keeps it.
    edited(1);
    EXPECT_EQ(Confirm([](TFormEvCmdBase& d) { EvCmd12010Click(d, "CheckBox1"); }), block("0:12010 [0 12 0 0 0 0]", {body}));
    edited(1);
    // Unchecking alone must not discard anything: the else body is dropped when OK is clicked with
    // the option off, so "Non" survives two clicks.
    EXPECT_EQ(Confirm([](TFormEvCmdBase& d) {
                  EvCmd12010Click(d, "CheckBox1");
                  EvCmd12010Click(d, "CheckBox1");
              }),
              block("0:12010 [0 12 0 0 0 1]", {body, elseBody}));

    // On for a block without an else body gives it an empty one.
    edited(0);
    EXPECT_EQ(Confirm([](TFormEvCmdBase& d) { EvCmd12010Click(d, "CheckBox1"); }),
              block("0:12010 [0 12 0 0 0 1]", {body, {"0:22010 []", "1:10 []"}}));
}

TEST_F(EvCmd12010Test, OnlyTheChosenKindsControlsAreEnabledAndFilled)
{
    // Variable 5 against the number 17 with comparison 2. The controls of the other operand and of
    // the other kinds must be disabled and also empty, a combo box being empty at index -1.
    SetLines(Lines, {Line(kCmdCondition, {1, 5, 0, 17, 2, 1}), Line(kCmdEmpty, {}, {}, 1), Line(kCmdConditionEnd)});
    Confirm([](TFormEvCmdBase& d) {
        EXPECT_EQ(EvCmd12010Box(d, "DashBoxAB1")->Text(), "0005:Compteur");
        EXPECT_EQ(EvCmd12010Dial(d, "DialEditABA1")->text(), "17");
        EXPECT_FALSE(EvCmd12010Box(d, "DashBoxABB1")->isEnabled());
        EXPECT_EQ(EvCmd12010Box(d, "DashBoxABB1")->Text(), "");
        EXPECT_TRUE(Control<QRadioButton>(d, "RadioButtonABA")->isChecked());
        EXPECT_EQ(Combo(d, "ComboBoxAB1")->currentText(), "est inférieur ou égal au");
        EXPECT_FALSE(EvCmd12010Box(d, "DashBoxAA1")->isEnabled());
        EXPECT_EQ(EvCmd12010Box(d, "DashBoxAA1")->Text(), "");
        EXPECT_FALSE(Control<QLabel>(d, "LabelAA1")->isEnabled());
        EXPECT_FALSE(Combo(d, "ComboBoxAE1")->isEnabled());
        EXPECT_EQ(Combo(d, "ComboBoxAE1")->currentIndex(), -1);

        // Changing the operand empties the number and fills in variable 1, which has no name and
        // so shows as the bare "0001".
        EvCmd12010Click(d, "RadioButtonABB");
        EXPECT_EQ(EvCmd12010Dial(d, "DialEditABA1")->text(), "");
        EXPECT_EQ(EvCmd12010Box(d, "DashBoxABB1")->Text(), "0001");

        // A kind on the other sheet is the only one checked; the variable's controls empty.
        EvCmd12010Click(d, "RadioButtonAG");
        EXPECT_EQ(CheckedKinds(d), std::vector<int>{6});
        EXPECT_EQ(EvCmd12010Box(d, "DashBoxAB1")->Text(), "");
        EXPECT_FALSE(Control<QRadioButton>(d, "RadioButtonABB")->isEnabled());
        EXPECT_TRUE(Control<QLabel>(d, "LabelAG1")->isEnabled());
        QStringList subjects;
        for (int i = 0; i < Combo(d, "ComboBoxAG1")->count(); ++i)
            subjects << Combo(d, "ComboBoxAG1")->itemText(i);
        EXPECT_EQ(subjects, (QStringList{"Le héros", "Le radeau", "Le bateau", "Le vaisseau", "Cet évènement",
                                         "Garde", "Coffre neuf"}));
        EXPECT_EQ(Combo(d, "ComboBoxAG1")->currentText(), "Le héros");
        EXPECT_EQ(Combo(d, "ComboBoxAG2")->currentText(), "le haut");

        EvCmd12010Click(d, "RadioButtonAA");
        EXPECT_EQ(EvCmd12010Box(d, "DashBoxAA1")->Text(), "0001");
        EXPECT_EQ(Combo(d, "ComboBoxAA1")->currentText(), "activé");
        EXPECT_FALSE(Combo(d, "ComboBoxAG1")->isEnabled());
        EXPECT_EQ(Combo(d, "ComboBoxAG1")->currentIndex(), -1);
    });
}

TEST_F(EvCmd12010Test, TheBoxesOpenTheirPickers)
{
    SetLines(Lines, {Line(kCmdCondition, {0, 12, 0, 0, 0, 1})});
    int32_t given = 0;
    EXPECT_EQ(Confirm([&](TFormEvCmdBase& d) {
                  EXPECT_EQ(EvCmd12010Box(d, "DashBoxAA1")->Text(), "0012:Porte");
                  // The callback is set up before Click, as the picker opens during Click and the
                  // new text of the box is checked right after it returns.
                  WhenShown<TFormSelSwitch>([&](TFormSelSwitch& picker) {
                      given = picker.SwitchId;
                      // Names is counted from 0, so index 2 is switch 3, the one chosen next. The
                      // box then shows the new name, which means it reads the name after the
                      // picker has stored it.
                      picker.Names[2] = "Coffre ouvert";
                      picker.ApplyNames();
                      picker.SwitchId = 3;
                      picker.accept();
                  });
                  EvCmd12010Box(d, "DashBoxAA1")->Click();
                  EXPECT_EQ(EvCmd12010Box(d, "DashBoxAA1")->Text(), "0003:Coffre ouvert");
                  EvCmd12010Click(d, "RadioButtonAB");
                  EvCmd12010Click(d, "RadioButtonABB");
                  WhenShown<TFormSelVariable>([](TFormSelVariable& picker) {
                      picker.VariableId = 5;
                      picker.accept();
                  });
                  EvCmd12010Box(d, "DashBoxABB1")->Click();
                  EXPECT_EQ(EvCmd12010Box(d, "DashBoxABB1")->Text(), "0005:Compteur");
              })[0],
              "0:12010 [1 1 1 5 0 1]");
    // The picker started from the switch in the box, 12, and not from a default.
    EXPECT_EQ(given, 12);
    EXPECT_TRUE(DataChanged);
}

TEST_F(EvCmd12010Test, TheHeroConditionBoxShowsAndEditsTheCondition)
{
    struct TCase {
        int32_t Condition, Value;
        const char* Name;
        QString Shown;
    };
    // The third parameter selects the wording and the fourth fills it, as a number for level and
    // HP or as an id whose name is looked up. State 9 is past the single state of the project and
    // shows as "?".
    const TCase cases[] = {
        {0, 0, "", "est dans l'équipe"},          {1, 0, "Zoé", "a pour nom Zoé"},
        {2, 12, "", "Niveau >= à 12"},            {3, 250, "", "HP >= à 250"},
        {4, 1, "", "Soin: Compétence connue"},    {5, 2, "", "Epée équipé(e)"},
        {6, 1, "", "Poison infligé(e)"},          {6, 9, "", "? infligé(e)"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Condition);
        SetLines(Lines, {Line(kCmdCondition, {5, 1, c.Condition, c.Value, 0, 0}, c.Name)});
        // Cancelling is enough, since only the text on opening is checked.
        Confirm([&](TFormEvCmdBase& d) { EXPECT_EQ(EvCmd12010Box(d, "DashBoxAF1")->Text(), c.Shown); }, false);
    }

    // The dialog gets the condition and, on OK only, gives back the chosen one.
    SetLines(Lines, {Line(kCmdCondition, {5, 2, 2, 12, 0, 0}, "Zoé")});
    std::tuple<int32_t, int32_t, std::string> given;
    EXPECT_EQ(Confirm([&](TFormEvCmdBase& d) {
                  WhenShown<TFormEvCmdIf2>([&](TFormEvCmdIf2& hero) {
                      given = {hero.Kind, hero.Value, hero.Name};
                      EXPECT_EQ(hero.parentWidget(), &d);
                      // The choice made here is cancelled, so the box must still show the level
                      // condition afterwards.
                      EvCmd12010Click(hero, "RadioButtonBD");
                      EvCmd12010Click(hero, "ButtonCancel");
                  });
                  EvCmd12010Box(d, "DashBoxAF1")->Click();
                  EXPECT_EQ(EvCmd12010Box(d, "DashBoxAF1")->Text(), "Niveau >= à 12");
                  WhenShown<TFormEvCmdIf2>([](TFormEvCmdIf2& hero) {
                      // The same choice, now confirmed, changes the condition to 3 with the value
                      // 300. The text "Zoé" is no longer in the head written, whereas an untouched
                      // condition keeps it.
                      EvCmd12010Click(hero, "RadioButtonBD");
                      EvCmd12010Dial(hero, "DialEditBD")->setText("300");
                      EvCmd12010Click(hero, "ButtonOk");
                  });
                  EvCmd12010Box(d, "DashBoxAF1")->Click();
                  EXPECT_EQ(EvCmd12010Box(d, "DashBoxAF1")->Text(), "HP >= à 300");
              })[0],
              "0:12010 [5 2 3 300 0 0]");
    // The name is handed over even though condition 2 does not show it.
    EXPECT_EQ(given, std::make_tuple(2, 12, std::string("Zoé")));
}

TEST(EvCmd12010, TheWindow)
{
    TFormEvCmd12010 dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Conditions");
    EXPECT_EQ(dialog.Code, 12010);
    // Takes the larger of the preferred and the actual size, so the dialog has to fit 800 by 600
    // by both measures.
    const QSize size = dialog.sizeHint().expandedTo(dialog.size());
    EXPECT_LE(size.width(), 800);
    EXPECT_LE(size.height(), 600);
    auto* sheets = Control<QTabWidget>(dialog, "PageControl1");
    EXPECT_EQ(sheets->tabText(0), "Page 1");
    EXPECT_EQ(sheets->tabText(1), "Page 2");
}

}  // namespace
