// The money, item and party dialogs.
#include <gtest/gtest.h>

#include <functional>

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "controls/FakeGroupBox.h"
#include "events/EventCommands.h"
#include "events/commands/EvCmd10310.h"
#include "events/commands/EvCmd10320.h"
#include "events/commands/EvCmd10330.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

// Fixture for the money, item and party dialogs. Its constructor fills the database tables that
// feed the lists and variable names, and Confirm drives one dialog from opening to closing and
// returns the script lines as text. A test puts a line into Lines to edit it, or clears Lines to
// get a new command, then compares the returned strings. The dialogs remember what was last
// confirmed, so within a test the order of the Confirm calls decides what the next new command
// starts from.
class SelectorDialogsTest : public CommandDialogTest {
protected:
    SelectorDialogsTest()
    {
        // Ids count from 1 and list rows from 0, so item 3 is row 2. Three items and two heroes
        // also set the bounds for the tests: item 9 or hero 5 in a line has no row to select.
        DBItem->SetCount(3);
        DBItem->FindItem(1)->Name = "Potion";
        DBItem->FindItem(3)->Name = "Elixir";
        DBPlayer->SetCount(2);
        DBPlayer->FindItem(1)->Name = "Alex";
        DBPlayer->FindItem(2)->Name = "Brian";
        DBVariable->SetCount(20);
        // Variable 12 is the named one, shown as "0012:Stock". Variable 7 gets no name here, so a
        // box holding it shows just "0007".
        DBVariable->FindItem(12)->Name = "Stock";
    }

    // Runs Code, acts on the shown dialog, then confirms (or cancels) and answers the lines.
    std::vector<std::string> Confirm(int32_t code, std::function<void(TFormEvCmdBase&)> act = {}, bool ok = true)
    {
        // The callback runs while the dialog is open and has to close it itself, which is why the
        // OK or Cancel click comes last, after act has made its changes and checks.
        Run(code, [&](TFormEvCmdBase& dialog) {
            // Calling an empty std::function throws, and act is empty by default for tests that
            // only confirm.
            if (act)
                act(dialog);
            ok ? ClickOk(dialog) : ClickCancel(dialog);
        });
        return Dump(Lines);
    }
};

// Each dialog is opened once with no line to edit and nothing confirmed in it before, so the
// output is its built-in start values. For items, [0 0 1 0 1] reads as add, fixed item, item 1,
// fixed count, count 1.
TEST_F(SelectorDialogsTest, ANewCommandOnAFreshStartWritesTheStartValues)
{
    struct TCase {
        int32_t Code;
        std::string Line;
    };
    for (const TCase& c : {TCase{kCmdMoney, "0:10310 [0 0 1]"}, TCase{kCmdItems, "0:10320 [0 0 1 0 1]"},
                           TCase{kCmdParty, "0:10330 [0 0 1]"}}) {
        // Without this the line written for the previous code would still be in Lines when the
        // next dialog runs.
        Lines.Clear();
        EXPECT_EQ(Confirm(c.Code), std::vector<std::string>{c.Line});
    }
}

// Each line is shown, then confirmed unchanged: fixed values and variables of every kind.
TEST_F(SelectorDialogsTest, AnEditedLineIsShownAndWrittenBackForEveryKind)
{
    struct TCase {
        TZynEventScriptLine In;
        // Cases naming just two buttons leave the third entry null, since aggregate initialization
        // zeroes what is not listed.
        const char* Checked[3];  // the radio buttons that must be checked
        // Null means no dial check, as in the party cases; an empty string means the dial must be
        // blank because a variable supplies the amount.
        const char* Dial;        // the dial edit's text
        const char* Box;         // the variable box's text (or the first of them)
        int Row;                 // the list's selected row, -1 when disabled
        std::string Out;
    };
    // Fixed numbers and list choices are treated differently when out of range. Count 250 is
    // displayed as 99 yet written back as 250, while item 9 of 3 falls to row 0 and is written as
    // item 1. Hero 5 of 2 likewise comes back as hero 1.
    const TCase cases[] = {
        {Line(kCmdMoney, {1, 0, 5000}), {"RadioButton2", "RadioButton3"}, "5000", "", -1, "0:10310 [1 0 5000]"},
        {Line(kCmdMoney, {0, 1, 12}), {"RadioButton1", "RadioButton4"}, "", "0012:Stock", -1, "0:10310 [0 1 12]"},
        // An amount or count past its edit's bounds is shown as the bound and written back as read.
        {Line(kCmdMoney, {0, 0, 0}), {"RadioButton1", "RadioButton3"}, "1", "", -1, "0:10310 [0 0 0]"},
        {Line(kCmdItems, {1, 0, 3, 0, 99}), {"RadioButton2", "RadioButton3", "RadioButton5"}, "99", "", 2,
         "0:10320 [1 0 3 0 99]"},
        {Line(kCmdItems, {0, 1, 12, 1, 7}), {"RadioButton1", "RadioButton4", "RadioButton6"}, "", "0012:Stock", -1,
         "0:10320 [0 1 12 1 7]"},
        {Line(kCmdItems, {0, 0, 9, 0, 250}), {"RadioButton1", "RadioButton3", "RadioButton5"}, "99", "", 0,
         "0:10320 [0 0 1 0 250]"},
        {Line(kCmdParty, {1, 0, 2}), {"RadioButton2", "RadioButton3"}, nullptr, "", 1, "0:10330 [1 0 2]"},
        {Line(kCmdParty, {0, 1, 12}), {"RadioButton1", "RadioButton4"}, nullptr, "0012:Stock", -1, "0:10330 [0 1 12]"},
        {Line(kCmdParty, {0, 0, 5}), {"RadioButton1", "RadioButton3"}, nullptr, "", 0, "0:10330 [0 0 1]"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Out);
        SetLines(Lines, {c.In});
        const std::vector<std::string> written = Confirm(c.In.Code, [&](TFormEvCmdBase& dialog) {
            for (const char* name : c.Checked) {
                if (name) {
                    EXPECT_TRUE(Control<QRadioButton>(dialog, name)->isChecked()) << name;
                }
            }
            if (c.Dial) {
                EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->text(), c.Dial);
            }
            EXPECT_EQ(Control<TDashBox>(dialog, "DashBox1")->Text(), c.Box);
            // The money cases carry -1 as their row merely to fill the field; the list is looked
            // up for items and party alone.
            if (c.In.Code != kCmdMoney) {
                EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->currentIndex(), c.Row);
            }
        });
        EXPECT_EQ(written, std::vector<std::string>{c.Out});
    }
}

// Checks that the fixed value and the variable are held separately, so a control blanked by
// switching kinds gets its own value back. The item part starts from variable 12, picks row 2,
// goes to the variable and returns, and must write item 3 with the count 4 untouched.
TEST_F(SelectorDialogsTest, SwitchingKindsShowsEachKindsOwnValue)
{
    // The item in a variable: the list is disabled and empty until its kind is chosen again,
    // which shows the remembered item.
    SetLines(Lines, {Line(kCmdItems, {0, 1, 12, 0, 4})});
    EXPECT_EQ(Confirm(kCmdItems,
                      [](TFormEvCmdBase& dialog) {
                          auto* list = Control<QComboBox>(dialog, "ComboBox1");
                          EXPECT_FALSE(list->isEnabled());
                          EXPECT_EQ(list->currentIndex(), -1);
                          EXPECT_FALSE(Control<QLabel>(dialog, "Label2")->isEnabled());
                          Control<QRadioButton>(dialog, "RadioButton3")->click();
                          // The edited line names no fixed item, so the list falls back on the
                          // remembered one, still the start value: item 1 in row 0.
                          EXPECT_EQ(list->currentIndex(), 0);
                          EXPECT_EQ(Control<TDashBox>(dialog, "DashBox1")->Text(), "");
                          EXPECT_FALSE(Control<TDashBox>(dialog, "DashBox1")->isEnabled());
                          EXPECT_FALSE(Control<QLabel>(dialog, "Label1")->isEnabled());
                          Choose(dialog, "ComboBox1", 2);
                          Control<QRadioButton>(dialog, "RadioButton4")->click();
                          EXPECT_EQ(Control<TDashBox>(dialog, "DashBox1")->Text(), "0012:Stock");
                          Control<QRadioButton>(dialog, "RadioButton3")->click();
                      }),
              std::vector<std::string>{"0:10320 [0 0 3 0 4]"});

    // Money: a typed amount survives a trip through the variable kind.
    Lines.Clear();
    EXPECT_EQ(Confirm(kCmdMoney,
                      [](TFormEvCmdBase& dialog) {
                          Control<TDialEdit>(dialog, "DialEdit1")->setText("250");
                          Control<QRadioButton>(dialog, "RadioButton4")->click();
                          EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->text(), "");
                          // The edit was blanked one step earlier, so the 250 shown here can't
                          // come from its text; the amount has to be stored when the kind changes.
                          Control<QRadioButton>(dialog, "RadioButton3")->click();
                          EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->text(), "250");
                          Control<QRadioButton>(dialog, "RadioButton2")->click();
                      }),
              std::vector<std::string>{"0:10310 [1 0 250]"});
}

// Follows the remembered values through a chain of dialogs: a confirmed removal of item 3, a
// cancelled change, then a confirmed party line. Each step relies on the ones before it, so moving
// or dropping one changes the expected output of the later ones.
TEST_F(SelectorDialogsTest, ValuesAreRememberedOnOkOnly)
{
    // "Retirer objet(s)", item 3, the count in variable 7.
    EXPECT_EQ(Confirm(kCmdItems,
                      [](TFormEvCmdBase& dialog) {
                          Control<QRadioButton>(dialog, "RadioButton2")->click();
                          Choose(dialog, "ComboBox1", 2);
                          Control<QRadioButton>(dialog, "RadioButton6")->click();
                          // The answer has to be set up before the click, because the picker is
                          // opened and answered inside Click().
                          AnswerVariablePicker(1, 7);
                          Control<TDashBox>(dialog, "DashBox2")->Click();
                      }),
              std::vector<std::string>{"0:10320 [1 0 3 1 7]"});

    // A cancelled dialog changes nothing that the next one starts from.
    Lines.Clear();
    // Selects "add" and cancels. Had that been remembered, the next item dialog would open with
    // RadioButton1 checked and write 0 as its first parameter.
    Confirm(kCmdItems, [](TFormEvCmdBase& dialog) { Control<QRadioButton>(dialog, "RadioButton1")->click(); }, false);
    EXPECT_EQ(Lines.Count(), 0);

    // An edited line confirmed becomes what a new command starts from; other dialogs keep theirs.
    SetLines(Lines, {Line(kCmdParty, {1, 1, 12})});
    Confirm(kCmdParty);
    Lines.Clear();
    EXPECT_EQ(Confirm(kCmdItems, [](TFormEvCmdBase& dialog) {
                  EXPECT_TRUE(Control<QRadioButton>(dialog, "RadioButton2")->isChecked());
                  EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->currentIndex(), 2);
                  EXPECT_EQ(Control<TDashBox>(dialog, "DashBox2")->Text(), "0007");
              }),
              std::vector<std::string>{"0:10320 [1 0 3 1 7]"});
    Lines.Clear();
    EXPECT_EQ(Confirm(kCmdParty), std::vector<std::string>{"0:10330 [1 1 12]"});
    Lines.Clear();
    // Money has not been confirmed in this test, so it still yields its start values despite the
    // item and party dialogs having changed theirs.
    EXPECT_EQ(Confirm(kCmdMoney), std::vector<std::string>{"0:10310 [0 0 1]"});
}

// Separates two kinds of change. The variable chosen in the dialog is dropped on Cancel, so the
// line keeps variable 1, but a name typed in the picker goes straight into DBVariable and sets
// DataChanged, and cancelling the command does not undo it.
TEST_F(SelectorDialogsTest, CancelKeepsTheLinesAndARenameStillMarksTheDatabase)
{
    SetLines(Lines, {Line(kCmdMoney, {0, 1, 1})});
    EXPECT_EQ(Confirm(kCmdMoney,
                      [](TFormEvCmdBase& dialog) {
                          // With no id chosen, the box stays on variable 1 and just picks up its
                          // new name.
                          AnswerVariablePicker(1, std::nullopt, "Or");
                          Control<TDashBox>(dialog, "DashBox1")->Click();
                          EXPECT_EQ(Control<TDashBox>(dialog, "DashBox1")->Text(), "0001:Or");
                          AnswerVariablePicker(1, 12);
                          Control<TDashBox>(dialog, "DashBox1")->Click();
                          EXPECT_EQ(Control<TDashBox>(dialog, "DashBox1")->Text(), "0012:Stock");
                      },
                      false),
              std::vector<std::string>{"0:10310 [0 1 1]"});
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(DBVariable->FindItem(1)->Name, "Or");
}

TEST_F(SelectorDialogsTest, TheWindows)
{
    struct TCase {
        int32_t Code;
        const char* Caption;
        QSize Size;
        std::vector<const char*> Groups;
        std::vector<const char*> Radios;
        // 0 stands for a dialog without a number edit to check, and -1 in ListRows for one without
        // a list.
        int32_t DialMax;
        int ListRows;
    };
    const TCase cases[] = {
        {kCmdMoney,
         "Ajouter/Retirer monnaie",
         {351, 181},
         {"Opération à effectuer : ", "Montant : "},
         {"Ajouter de la monnaie", "Retirer de la monnaie", "Défini :", "Défini dans la variable"},
         999999,
         -1},
        {kCmdItems,
         "Ajouter/Retirer objet(s)",
         {377, 257},
         {"Opération à effectuer : ", "Sélectionner l'objet : ", "Nombre : "},
         {"Ajouter objet(s)", "Retirer objet(s)", "Objet spécifique :", "Objet dont l'ID est dans", "Défini :",
          "Défini dans la variable"},
         99,
         3},
        {kCmdParty,
         "Modifier l'équipe",
         {387, 181},
         {"Opération à effectuer : ", "Cible : "},
         {"Ajouter un membre", "Retirer un membre", "Personnage spécifique :", "Personnage dont l'ID est dans"},
         0,
         2},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Caption);
        Run(c.Code, [&](TFormEvCmdBase& dialog) {
            EXPECT_EQ(dialog.windowTitle(), c.Caption);
            EXPECT_EQ(dialog.size(), c.Size);
            EXPECT_EQ(dialog.Code, c.Code);
            // Control names count from 1, hence i + 1. The temporary string lives until the end of
            // the full expression, so the pointer from c_str() is valid throughout the Control
            // call.
            for (size_t i = 0; i < c.Groups.size(); ++i)
                EXPECT_EQ(Control<TFakeGroupBox>(dialog, ("FakeGroupBox" + std::to_string(i + 1)).c_str())->Caption(),
                          c.Groups[i]);
            for (size_t i = 0; i < c.Radios.size(); ++i) {
                auto* radio = Control<QRadioButton>(dialog, ("RadioButton" + std::to_string(i + 1)).c_str());
                EXPECT_EQ(radio->text(), c.Radios[i]);
                // The buttons come in pairs, and Tag is the parameter value the button stands for:
                // RadioButton3 (i = 2) gives 0 for a fixed value, RadioButton4 (i = 3) gives 1 for
                // a variable. Inserting a single button would shift every later pair.
                EXPECT_EQ(radio->property("Tag").toInt(), int(i % 2));
            }
            if (c.DialMax != 0) {
                EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->MinValue(), 1);
                EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->MaxValue(), c.DialMax);
            }
            if (c.ListRows >= 0) {
                // The expected counts equal the table sizes set in the fixture, 3 items and 2
                // heroes, so an unnamed item such as number 2 still takes a row.
                EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->count(), c.ListRows);
            }
            EXPECT_EQ(Control<QAbstractButton>(dialog, "ButtonHelp")->text(), "Aide");
            ClickCancel(dialog);
        });
    }
}

}  // namespace
