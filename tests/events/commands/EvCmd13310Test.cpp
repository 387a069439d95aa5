// The condition dialog of battle events.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QRadioButton>

#include "TOV_RT/ZD_Switch.h"

#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "controls/FakeGroupBox.h"
#include "events/EventCommands.h"
#include "shell/SelSwitch.h"
#include "tests/events/commands/BattleEventDialogs.h"

namespace {

// Radios 1 to 6 choose the kind of condition, which is written as 0 to 5. Radios 7 and 8 belong to
// the variable kind and choose whether it is compared with a constant or with another variable.
QRadioButton* EvCmd13310Radio(QWidget& dialog, int n)
{
    return Control<QRadioButton>(dialog, ("RadioButton" + std::to_string(n)).c_str());
}
QComboBox* EvCmd13310List(QWidget& dialog, const char* name) { return Control<QComboBox>(dialog, name); }
QCheckBox* ElseBox(QWidget& dialog) { return Control<QCheckBox>(dialog, "CheckBox1"); }

// The controls of each kind, in kind order.
const std::vector<std::vector<const char*>> kKindControls = {
    {"DashBoxAA1", "Label1", "ComboBoxAA1"},
    {"DashBoxAB1", "RadioButton7", "RadioButton8", "ComboBoxAB1"},
    {"ComboBoxAC1", "Label2"},
    {"ComboBoxAD1", "Label3"},
    {"ComboBoxAE1", "Label4"},
    {"ComboBoxAF1", "Label5", "ComboBoxAF2"},
};

// Provides ten switches and ten variables, with names for switch 3 and variable 4 alone. A box
// thus shows "0003:Porte" for a named entry and a bare number such as "0001" for the others.
class EvCmd13310Test : public BattleEventDialogsTest {
protected:
    EvCmd13310Test()
    {
        DBSwitch->SetCount(10);
        DBSwitch->FindItem(3)->Name = "Porte";
        DBVariable->SetCount(10);
        DBVariable->FindItem(4)->Name = "Tours";
    }

    // The head line that the dialog writes after Act on a new command.
    std::string Head(std::function<void(TFormEvCmdBase&)> act)
    {
        // This clears the lines but not the values remembered from the last confirmed dialog, and
        // the tests below build on those.
        Lines.Clear();
        const std::vector<std::string> out = Confirm(kCmdBattleCondition, act);
        // An empty result is turned into an empty string, because front() on an empty vector is
        // undefined.
        return out.empty() ? std::string() : out.front();
    }
};

TEST_F(EvCmd13310Test, ANewConditionHasItsEmptyBody)
{
    EXPECT_EQ(Confirm(kCmdBattleCondition, [](TFormEvCmdBase& dialog) {
                  EXPECT_TRUE(EvCmd13310Radio(dialog, 1)->isChecked());
                  EXPECT_EQ(Control<TDashBox>(dialog, "DashBoxAA1")->Text(), "0001");
                  EXPECT_EQ(EvCmd13310List(dialog, "ComboBoxAA1")->currentText(), "activé");
                  EXPECT_FALSE(ElseBox(dialog)->isChecked());
              }),
              (std::vector<std::string>{"0:13310 [0 1 0 0 0 0]", "1:10 []", "0:23311 []"}));
    Lines.Clear();
    EXPECT_EQ(Confirm(kCmdBattleCondition, [](TFormEvCmdBase& dialog) { ElseBox(dialog)->click(); }),
              (std::vector<std::string>{"0:13310 [0 1 0 0 0 1]", "1:10 []", "0:23310 []", "1:10 []", "0:23311 []"}));
}

// Each case runs on a new command but opens on the values confirmed by the case before, so the
// order of the table matters.
TEST_F(EvCmd13310Test, EachKindEnablesItsControlsAndWritesItsParameters)
{
    struct TCase {
        int Radio;
        std::function<void(TFormEvCmdBase&)> Act;
        std::string Head;
    };
    // The first parameter is the kind. A switch is followed by its id and 0 for on or 1 for off; a
    // variable by its id, 0 for a constant or 1 for a variable, the operand, and the row of the
    // comparison. Heroes and their commands are written counted from 1, monsters by row from 0:
    // row 2 gives 3 in the hero list but 2 in the monster list.
    const TCase cases[] = {
        {1, [](TFormEvCmdBase& d) { Choose(EvCmd13310List(d, "ComboBoxAA1"), 1); }, "0:13310 [0 1 1 0 0 0]"},
        {2,
         [](TFormEvCmdBase& d) {
             EXPECT_TRUE(Control<TDialEdit>(d, "DialEditABA1")->isEnabled());
             EXPECT_FALSE(Control<TDashBox>(d, "DashBoxABB1")->isEnabled());
             Control<TDialEdit>(d, "DialEditABA1")->setText("-250");
             Choose(EvCmd13310List(d, "ComboBoxAB1"), 5);
         },
         "0:13310 [1 1 0 -250 5 0]"},
        {2,
         [](TFormEvCmdBase& d) {
             // The constant's edit is closed, not emptied: the line now carries variable 1 as
             // operand, and the -250 typed in the case before comes back at the end of this test.
             EvCmd13310Radio(d, 8)->click();
             EXPECT_FALSE(Control<TDialEdit>(d, "DialEditABA1")->isEnabled());
             EXPECT_TRUE(Control<TDashBox>(d, "DashBoxABB1")->isEnabled());
             EXPECT_EQ(Control<TDashBox>(d, "DashBoxABB1")->Text(), "0001");
         },
         "0:13310 [1 1 1 1 5 0]"},  // the comparison chosen before
        {3, [](TFormEvCmdBase& d) { Choose(EvCmd13310List(d, "ComboBoxAC1"), 2); }, "0:13310 [2 3 0 0 0 0]"},
        {4, [](TFormEvCmdBase& d) { Choose(EvCmd13310List(d, "ComboBoxAD1"), 2); }, "0:13310 [3 2 0 0 0 0]"},
        {5, [](TFormEvCmdBase& d) { Choose(EvCmd13310List(d, "ComboBoxAE1"), 1); }, "0:13310 [4 1 0 0 0 0]"},
        {6,
         [](TFormEvCmdBase& d) {
             Choose(EvCmd13310List(d, "ComboBoxAF1"), 1);
             Choose(EvCmd13310List(d, "ComboBoxAF2"), 2);
         },
         "0:13310 [5 2 3 0 0 0]"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Head);
        EXPECT_EQ(Head([&](TFormEvCmdBase& dialog) {
                      EvCmd13310Radio(dialog, c.Radio)->click();
                      // The controls of a single kind may be enabled: radio 4 is kind 3, so just
                      // ComboBoxAD1 and Label3. The two operand controls of the variable kind are
                      // not in the table, because radios 7 and 8 govern them as well; the cases
                      // for radio 2 check them.
                      for (size_t kind = 0; kind < kKindControls.size(); ++kind)
                          for (const char* name : kKindControls[kind])
                              EXPECT_EQ(Control<QWidget>(dialog, name)->isEnabled(), int(kind) == c.Radio - 1) << name;
                      c.Act(dialog);
                  }),
                  c.Head);
    }
    // Each kind keeps its values: the last dialog confirmed chose kind 5, the others remain.
    EXPECT_EQ(Head([](TFormEvCmdBase& dialog) { EvCmd13310Radio(dialog, 2)->click(); }), "0:13310 [1 1 1 1 5 0]");
    // The dialog now opens on the variable kind, confirmed just above, so radio 7 alone is enough
    // to return to the constant and its kept -250.
    EXPECT_EQ(Head([](TFormEvCmdBase& dialog) { EvCmd13310Radio(dialog, 7)->click(); }), "0:13310 [1 1 0 -250 5 0]");
}

TEST_F(EvCmd13310Test, EditedLinesAreShownAndWrittenBack)
{
    struct TCase {
        TZynEventScriptLine In;
        const char* Shown;  // the name of the control that shows the value
        QString Text;
        std::string Out;
    };
    // Each head is confirmed as shown. Hero 8 does not exist among three and becomes id 1, while
    // monster row 3 of rows 0 to 2 becomes 0, since heroes count from 1 and monsters from 0. In
    // the last case the hero 2 stays and just the command falls back to 1.
    const TCase cases[] = {
        {Line(kCmdBattleCondition, {0, 3, 1, 0, 0, 0}), "DashBoxAA1", "0003:Porte", "0:13310 [0 3 1 0 0 0]"},
        {Line(kCmdBattleCondition, {1, 4, 0, 999999, 3, 0}), "DialEditABA1", "999999", "0:13310 [1 4 0 999999 3 0]"},
        {Line(kCmdBattleCondition, {1, 2, 1, 4, 2, 0}), "DashBoxABB1", "0004:Tours", "0:13310 [1 2 1 4 2 0]"},
        {Line(kCmdBattleCondition, {2, 3, 0, 0, 0, 0}), "ComboBoxAC1", "Carla", "0:13310 [2 3 0 0 0 0]"},
        {Line(kCmdBattleCondition, {3, 2, 0, 0, 0, 0}), "ComboBoxAD1", "3:Slime", "0:13310 [3 2 0 0 0 0]"},
        {Line(kCmdBattleCondition, {4, 1, 0, 0, 0, 0}), "ComboBoxAE1", "2:Chauve-souris", "0:13310 [4 1 0 0 0 0]"},
        {Line(kCmdBattleCondition, {5, 2, 3, 0, 0, 0}), "ComboBoxAF2", "Magie", "0:13310 [5 2 3 0 0 0]"},
        // Past the lists' ends: the first hero, member or command.
        {Line(kCmdBattleCondition, {2, 8, 0, 0, 0, 0}), "ComboBoxAC1", "Alex", "0:13310 [2 1 0 0 0 0]"},
        {Line(kCmdBattleCondition, {4, 3, 0, 0, 0, 0}), "ComboBoxAE1", "1:Slime", "0:13310 [4 0 0 0 0 0]"},
        {Line(kCmdBattleCondition, {5, 2, 7, 0, 0, 0}), "ComboBoxAF2", "", "0:13310 [5 2 1 0 0 0]"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Out);
        // The head is given with a body and an end line, so that the dialog edits a whole block as
        // it would find it in an event.
        SetLines(Lines, {c.In, Line(kCmdEmpty, {}, {}, 1), Line(kCmdBattleConditionEnd)});
        const std::vector<std::string> out = Confirm(kCmdBattleCondition, [&](TFormEvCmdBase& dialog) {
            QWidget* shown = Control<QWidget>(dialog, c.Shown);
            // The three sorts of control give their text by different methods, so the control's
            // class decides how it is read. A case without a text leaves its list unchecked and
            // relies on the line written.
            if (auto* box = qobject_cast<TDashBox*>(shown)) {
                EXPECT_EQ(box->Text(), c.Text);
            } else if (auto* edit = qobject_cast<TDialEdit*>(shown)) {
                EXPECT_EQ(edit->text(), c.Text);
            } else if (!c.Text.isEmpty()) {
                EXPECT_EQ(qobject_cast<QComboBox*>(shown)->currentText(), c.Text);
            }
        });
        // This has to stop the test at once, because the next line would call front() on an empty
        // vector.
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out.front(), c.Out);
    }
}

TEST_F(EvCmd13310Test, BothBodiesAreKeptRebasedWhateverTheKind)
{
    // A block two levels down, as an editor hands it over.
    const std::vector<TZynEventScriptLine> block = {
        Line(kCmdBattleCondition, {0, 3, 1, 0, 0, 1}, {}, 2),
        Line(kCmdWait, {5, 0}, {}, 3),
        Line(kCmdCondition, {0, 1, 0, 0, 0, 0}, {}, 3),
        Line(kCmdEndBattle, {}, {}, 4),
        Line(kCmdEmpty, {}, {}, 4),
        Line(kCmdConditionEnd, {}, {}, 3),
        Line(kCmdEmpty, {}, {}, 3),
        Line(kCmdBattleConditionElse, {}, {}, 2),
        Line(kCmdForceEscape, {0, 0, 0}, {}, 3),
        Line(kCmdEmpty, {}, {}, 3),
        Line(kCmdBattleConditionEnd, {}, {}, 2),
    };
    // The head stands at indent 2, so 2 is taken off every line: the wait goes from 3 to 1, the
    // nested end of battle from 4 to 2. The 22011 closes the ordinary condition inside the body
    // and must not be taken for the end of the battle condition.
    const std::vector<std::string> body = {"1:11410 [5 0]", "1:12010 [0 1 0 0 0 0]", "2:13410 []", "2:10 []",
                                           "1:22011 []", "1:10 []"};
    std::vector<std::string> expected = {"0:13310 [2 2 0 0 0 1]"};
    expected.insert(expected.end(), body.begin(), body.end());
    expected.insert(expected.end(), {"0:23310 []", "1:1006 [0 0 0]", "1:10 []", "0:23311 []"});
    SetLines(Lines, block);
    EXPECT_EQ(Confirm(kCmdBattleCondition, [](TFormEvCmdBase& dialog) {
                  EXPECT_TRUE(ElseBox(dialog)->isChecked());
                  // The kind changes while both bodies are in place. Row 1 of the hero list is id
                  // 2, so the head becomes [2 2 0 0 0 1], with its else flag untouched.
                  EvCmd13310Radio(dialog, 3)->click();
                  Choose(EvCmd13310List(dialog, "ComboBoxAC1"), 1);
              }),
              expected);

    // Without the else branch its body goes; the condition's stays.
    SetLines(Lines, block);
    expected = {"0:13310 [0 3 1 0 0 0]"};
    expected.insert(expected.end(), body.begin(), body.end());
    expected.push_back("0:23311 []");
    EXPECT_EQ(Confirm(kCmdBattleCondition, [](TFormEvCmdBase& dialog) { ElseBox(dialog)->click(); }), expected);
}

TEST_F(EvCmd13310Test, TheSwitchBoxOpensTheSwitchPicker)
{
    EXPECT_EQ(Head([](TFormEvCmdBase& dialog) {
                  // The handler is set up before the click on the box, since the picker is opened
                  // by that click.
                  WhenShown<TFormSelSwitch>([](TFormSelSwitch& picker) {
                      EXPECT_EQ(picker.SwitchId, 1);
                      // Names counts from 0, so this renames switch 1, while the switch chosen
                      // below is 3. The two results are independent: the box shows the choice, the
                      // database gets the new name.
                      picker.Names[0] = "Lumière";
                      picker.ApplyNames();
                      picker.SwitchId = 3;
                      picker.accept();
                  });
                  Control<TDashBox>(dialog, "DashBoxAA1")->Click();
                  EXPECT_EQ(Control<TDashBox>(dialog, "DashBoxAA1")->Text(), "0003:Porte");
              }),
              "0:13310 [0 3 0 0 0 0]");
    // The renaming is marked as a change of the project's data, apart from the line that the
    // dialog writes.
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(DBSwitch->FindItem(1)->Name, "Lumière");
}

TEST_F(EvCmd13310Test, TheWindow)
{
    Run(kCmdBattleCondition, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Conditions");
        EXPECT_EQ(dialog.size(), QSize(423, 400));
        EXPECT_EQ(Control<TFakeGroupBox>(dialog, "FakeGroupBox1")->Caption(), "SI : ");
        EXPECT_EQ(Control<TFakeGroupBox>(dialog, "FakeGroupBox2")->Caption(), "Option : ");
        EXPECT_EQ(ElseBox(dialog)->text(), "Exécuter d'autres commandes si la condition n'est pas rencontrée");
        // Texts in radio order, so radio n is found at n - 1. Radios 4 and 5 carry the same words,
        // as do 3 and 6, and their numbers alone tell them apart here.
        const char* const radios[] = {"L'interrupteur", "Le nombre contenu dans la variable", "Le héros", "Le monstre",
                                      "Le monstre", "Le héros", "nombre :", "nombre contenu dans"};
        for (int n = 1; n <= 8; ++n)
            EXPECT_EQ(EvCmd13310Radio(dialog, n)->text(), radios[n - 1]);
        EXPECT_EQ(Texts(EvCmd13310List(dialog, "ComboBoxAA1")), (QStringList{"activé", "désactivé"}));
        EXPECT_EQ(Texts(EvCmd13310List(dialog, "ComboBoxAB1")),
                  (QStringList{"est égal au", "est supérieur ou égal au", "est inférieur ou égal au",
                               "est supérieur au", "est inférieur au", "est différent du"}));
        EXPECT_EQ(Texts(EvCmd13310List(dialog, "ComboBoxAD1")), (QStringList{"1:Slime", "2:Chauve-souris", "3:Slime"}));
        // The bound is negative because a variable may be compared with a value below zero, such
        // as the -250 used above.
        EXPECT_EQ(Control<TDialEdit>(dialog, "DialEditABA1")->MinValue(), -999999);
        ClickCancel(dialog);
    });
}

}  // namespace
