// The dialogs that change experience points, a base statistic, or simulate an enemy attack.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "controls/FakeGroupBox.h"
#include "events/EventCommands.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

// These three commands begin with the same two parameters, the kind of target and its id, and
// their dialogs share the control names for it. Tests that loop over this array rely on that and
// can't use anything specific to one dialog.
const int32_t kCodes[] = {kCmdExperience, kCmdBaseValues, kCmdEnemyAttack};

// Numbers count from 1. In each dialog 1 to 3 choose the target: whole party, fixed hero, hero in
// a variable. For experience and base statistics, 4 and 5 are increase and decrease, and 6 and 7
// are fixed amount and amount in a variable.
QRadioButton* EvCmd10410Radio(QWidget& dialog, int number)
{
    return Control<QRadioButton>(dialog, ("RadioButton" + std::to_string(number)).c_str());
}
// Dial 1 is the amount for experience and statistics. The enemy attack has four: power, defence
// effect, intelligence effect and variance, in the order of parameters 2 to 5.
TDialEdit* Dial(QWidget& dialog, int number)
{
    return Control<TDialEdit>(dialog, ("DialEdit" + std::to_string(number)).c_str());
}

using TRowList = std::vector<std::string>;

// Fixture for the three dialogs that aim at the party, one hero or a hero held in a variable. New
// and Edit prepare Lines and hand over to Confirm, which runs the dialog and returns the resulting
// lines as text. A confirmed dialog also leaves its values behind for the next new command of that
// code, so several tests call Edit purely to set up what a later New will show.
class StatisticDialogsTest : public CommandDialogTest {
protected:
    StatisticDialogsTest()
    {
        // Three heroes make hero 3 the last valid one, in row 2, and hero 9 out of range. Variable
        // 7 is the only named one, so its box shows "0007:Dégâts".
        DBPlayer->SetCount(3);
        DBPlayer->FindItem(1)->Name = "Alex";
        DBPlayer->FindItem(2)->Name = "Brian";
        DBPlayer->FindItem(3)->Name = "Chloé";
        DBVariable->SetCount(30);
        DBVariable->FindItem(7)->Name = "Dégâts";
    }

    // Runs Code, acts on the shown dialog, then confirms (or cancels) and answers the lines.
    TRowList Confirm(int32_t code, std::function<void(TFormEvCmdBase&)> act = {}, bool ok = true)
    {
        // Lines is used as it stands, so a caller that skips Edit and New has to set or clear it
        // first. The lambda captures by reference, which is fine as it is used within this call.
        Run(code, [&](TFormEvCmdBase& dialog) {
            if (act)
                act(dialog);
            ok ? ClickOk(dialog) : ClickCancel(dialog);
        });
        return Dump(Lines);
    }
    TRowList Edit(const TZynEventScriptLine& line, std::function<void(TFormEvCmdBase&)> act = {}, bool ok = true)
    {
        // Replaces whatever was in Lines and takes the code from the line itself, so the dialog
        // opened always matches the line being edited.
        SetLines(Lines, {line});
        return Confirm(line.Code, std::move(act), ok);
    }
    TRowList New(int32_t code, std::function<void(TFormEvCmdBase&)> act = {})
    {
        // An empty list makes the dialog start from its remembered values rather than from a line.
        Lines.Clear();
        return Confirm(code, std::move(act));
    }
};

// The three layouts, after target kind and id. Experience: operation, amount kind, amount,
// level-up message. Base statistics: operation, statistic, amount kind, amount. Enemy attack: the
// four numbers, then the flag for storing the damage and the variable that receives it.
TEST_F(StatisticDialogsTest, ANewCommandOnAFreshStartWritesTheStartValues)
{
    EXPECT_EQ(New(kCmdExperience), TRowList{"0:10410 [0 0 0 0 1 0]"});
    EXPECT_EQ(New(kCmdBaseValues), TRowList{"0:10430 [0 0 0 0 0 1]"});
    EXPECT_EQ(New(kCmdEnemyAttack), TRowList{"0:10500 [0 0 1 100 0 5 0 0]"});
}

// Each line is shown, then confirmed unchanged; values the lists no longer allow come back
// corrected, numbers the edits cannot show as they were read.
TEST_F(StatisticDialogsTest, AnEditedLineIsWrittenBack)
{
    struct TCase {
        TZynEventScriptLine In;
        std::string Out;
    };
    // What is corrected: hero 9 of 3 becomes hero 1, 5000 points of statistic 4 become 999, and
    // variable 9 becomes 0 when the storing flag is 0. What is kept although the edit can't show
    // it: an experience amount of 0, or 101, -1 and 11 in the attack's effects and variance.
    const TCase cases[] = {
        {Line(kCmdExperience, {1, 3, 1, 0, 9999999, 1}), "0:10410 [1 3 1 0 9999999 1]"},
        {Line(kCmdExperience, {2, 7, 0, 1, 12, 0}), "0:10410 [2 7 0 1 12 0]"},
        {Line(kCmdExperience, {1, 9, 0, 0, 0, 1}), "0:10410 [1 1 0 0 0 1]"},
        {Line(kCmdBaseValues, {1, 2, 1, 5, 0, 999}), "0:10430 [1 2 1 5 0 999]"},
        {Line(kCmdBaseValues, {0, 0, 0, 0, 0, 9999}), "0:10430 [0 0 0 0 0 9999]"},
        {Line(kCmdBaseValues, {0, 0, 0, 3, 1, 25}), "0:10430 [0 0 0 3 1 25]"},
        // Only the HP maximum takes more than 999 points.
        {Line(kCmdBaseValues, {0, 0, 0, 4, 0, 5000}), "0:10430 [0 0 0 4 0 999]"},
        {Line(kCmdEnemyAttack, {1, 2, 999, 0, 100, 10, 1, 7}), "0:10500 [1 2 999 0 100 10 1 7]"},
        {Line(kCmdEnemyAttack, {2, 4, 50, 50, 50, 0, 0, 0}), "0:10500 [2 4 50 50 50 0 0 0]"},
        {Line(kCmdEnemyAttack, {0, 0, 0, 101, -1, 11, 0, 9}), "0:10500 [0 0 0 101 -1 11 0 0]"},
        // A line of an older shape: the missing parameters read as 0.
        {Line(kCmdEnemyAttack, {1, 3}), "0:10500 [1 3 0 0 0 0 0 0]"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Out);
        // Every case is confirmed, so each leaves its values remembered for the next one. The
        // results don't depend on that, because an edited line supplies its own parameters, with 0
        // for those it lacks.
        EXPECT_EQ(Edit(c.In), TRowList{c.Out});
    }
}

// A line naming a hero in a variable shows that variable, the hero list keeping the remembered
// hero for when the kind is switched back; the whole party writes 0 whatever was chosen.
TEST_F(StatisticDialogsTest, EachKindOfTargetKeepsItsOwnValue)
{
    for (const int32_t code : kCodes) {
        SCOPED_TRACE(code);
        // Remembers hero 3.
        Edit(Line(code, {1, 3}));
        Edit(Line(code, {2, 7}), [](TFormEvCmdBase& dialog) {
            auto* list = Control<QComboBox>(dialog, "ComboBox1");
            EXPECT_TRUE(EvCmd10410Radio(dialog, 3)->isChecked());
            EXPECT_FALSE(list->isEnabled());
            EXPECT_EQ(Control<TDashBox>(dialog, "DashBox1")->Text(), "0007:Dégâts");
            EvCmd10410Radio(dialog, 2)->click();
            // Row 2 is hero 3, remembered from the previous dialog, since the edited line holds
            // just variable 7.
            EXPECT_EQ(list->currentIndex(), 2);
            EXPECT_FALSE(Control<TDashBox>(dialog, "DashBox1")->isEnabled());
            EXPECT_FALSE(Control<QLabel>(dialog, "Label1")->isEnabled());
            // Ends on the whole party, so neither the hero nor the variable visited on the way may
            // reach the line: both the kind and the id must be 0.
            EvCmd10410Radio(dialog, 1)->click();
        });
        ASSERT_EQ(Lines.Count(), 1);
        EXPECT_EQ(Lines.GetLine(0)->GetParam(0), 0);
        EXPECT_EQ(Lines.GetLine(0)->GetParam(1), 0);
        // Both stay offered after the whole party was confirmed.
        Lines.Clear();
        Confirm(code, [](TFormEvCmdBase& dialog) {
            // The kind is remembered as well, so the new command opens on the whole party, while
            // hero 3 and variable 7 come back once their buttons are clicked.
            EXPECT_TRUE(EvCmd10410Radio(dialog, 1)->isChecked());
            EvCmd10410Radio(dialog, 3)->click();
            EXPECT_EQ(Control<TDashBox>(dialog, "DashBox1")->Text(), "0007:Dégâts");
            EvCmd10410Radio(dialog, 2)->click();
            EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->currentIndex(), 2);
        });
        EXPECT_EQ(Lines.GetLine(0)->GetParam(0), 1);
        EXPECT_EQ(Lines.GetLine(0)->GetParam(1), 3);
    }
}

// Switching the amount to a variable blanks and disables the number edit, and switching back
// restores the number. The two share one parameter, with the kind in the parameter just before it.
TEST_F(StatisticDialogsTest, TheAmountIsANumberOrAVariable)
{
    // Experience in parameter 4, statistics in parameter 5.
    for (const int32_t code : {kCmdExperience, kCmdBaseValues}) {
        SCOPED_TRACE(code);
        // Statistics have one more parameter ahead of the amount, the statistic itself, so the
        // amount sits at index 5 and its kind at 4, against 4 and 3 for experience.
        const size_t amountAt = code == kCmdExperience ? 4 : 5;
        New(code, [](TFormEvCmdBase& dialog) {
            auto* box = Control<TDashBox>(dialog, "DashBox2");
            EXPECT_TRUE(Dial(dialog, 1)->isEnabled());
            EXPECT_FALSE(box->isEnabled());
            EXPECT_FALSE(Control<QLabel>(dialog, "Label2")->isEnabled());
            // Typed but not what gets written, because the variable is chosen next. The second
            // dialog expects this 40, so a value must be remembered on OK even when its kind is
            // not the selected one.
            Dial(dialog, 1)->setText("40");
            EvCmd10410Radio(dialog, 7)->click();
            EXPECT_FALSE(Dial(dialog, 1)->isEnabled());
            EXPECT_EQ(Dial(dialog, 1)->text(), "");
            EXPECT_TRUE(Control<QLabel>(dialog, "Label2")->isEnabled());
            // Queued ahead of the click, since Click() opens the picker and needs the answer at
            // that moment.
            AnswerVariablePicker(1, 7);
            box->Click();
            EXPECT_EQ(box->Text(), "0007:Dégâts");
        });
        EXPECT_EQ(Lines.GetLine(0)->Params.at(amountAt - 1), 1);
        EXPECT_EQ(Lines.GetLine(0)->Params.at(amountAt), 7);
        // Back to the number: the one typed before.
        New(code, [](TFormEvCmdBase& dialog) {
            EvCmd10410Radio(dialog, 6)->click();
            EXPECT_EQ(Dial(dialog, 1)->Value(), 40);
        });
        EXPECT_EQ(Lines.GetLine(0)->Params.at(amountAt), 40);
    }
}

// The upper bound follows the chosen statistic: 9999 for row 0, 999 for "Attaque" in row 2. While
// the dialog is open a lower bound affects just what is shown, so going back to row 0 brings 5000
// back; OK then applies the bound of the selected statistic to the amount.
TEST_F(StatisticDialogsTest, TheStatisticSetsTheAmountsBound)
{
    // The HP maximum takes 5000; "Attaque" shows 999 but keeps 5000 until OK.
    EXPECT_EQ(New(kCmdBaseValues,
                  [](TFormEvCmdBase& dialog) {
                      EXPECT_EQ(Dial(dialog, 1)->MaxValue(), 9999);
                      Dial(dialog, 1)->setText("5000");
                      Choose(dialog, "ComboBox2", 2);
                      EXPECT_EQ(Dial(dialog, 1)->MaxValue(), 999);
                      EXPECT_EQ(Dial(dialog, 1)->text(), "999");
                      Choose(dialog, "ComboBox2", 0);
                      EXPECT_EQ(Dial(dialog, 1)->text(), "5000");
                      // Leaves "Attaque" selected for OK, so 5000 is cut to 999 both in the line
                      // and in what the next dialog remembers.
                      Choose(dialog, "ComboBox2", 2);
                  }),
              TRowList{"0:10430 [0 0 0 2 0 999]"});
    // The limit went into the remembered amount too.
    EXPECT_EQ(New(kCmdBaseValues,
                  [](TFormEvCmdBase& dialog) {
                      EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox2")->currentText(), "Attaque");
                      // Raising the bound to 9999 again must not revive 5000; the remembered
                      // amount is already 999.
                      Choose(dialog, "ComboBox2", 0);
                      EXPECT_EQ(Dial(dialog, 1)->text(), "999");
                  }),
              TRowList{"0:10430 [0 0 0 0 0 999]"});
    // A variable is no amount: its id is not limited.
    EXPECT_EQ(Edit(Line(kCmdBaseValues, {0, 0, 1, 5, 1, 1500})), TRowList{"0:10430 [0 0 1 5 1 1500]"});
}

// Removing points disables the message box but leaves its tick alone, and the tick is written as
// it stands. So the last parameter can be 1 on a removal, and switching back to adding finds the
// earlier choice.
TEST_F(StatisticDialogsTest, TheLevelUpMessageIsKeptWhilePointsAreRemoved)
{
    EXPECT_EQ(Edit(Line(kCmdExperience, {0, 0, 0, 0, 3, 1}),
                   [](TFormEvCmdBase& dialog) {
                       auto* message = Control<QCheckBox>(dialog, "CheckBox1");
                       EXPECT_TRUE(message->isEnabled());
                       EvCmd10410Radio(dialog, 5)->click();
                       EXPECT_FALSE(message->isEnabled());
                       EXPECT_TRUE(message->isChecked());
                   }),
              TRowList{"0:10410 [0 0 1 0 3 1]"});
    EXPECT_EQ(Edit(Line(kCmdExperience, {0, 0, 1, 0, 3, 1}),
                   [](TFormEvCmdBase& dialog) {
                       EXPECT_FALSE(Control<QCheckBox>(dialog, "CheckBox1")->isEnabled());
                       // Has to come before the click on the check box: Qt ignores click() on a
                       // disabled button, so the tick would stay and the last parameter would
                       // remain 1.
                       EvCmd10410Radio(dialog, 4)->click();
                       Control<QCheckBox>(dialog, "CheckBox1")->click();
                   }),
              TRowList{"0:10410 [0 0 0 0 3 0]"});
}

// Unticking the option blanks the variable box and writes 0 for both flag and variable, yet
// variable 7 stays remembered. The new command that follows opens with the option off, and ticking
// it brings variable 7 back along with the remembered power of 30.
TEST_F(StatisticDialogsTest, TheDamageIsStoredOnlyWhenAsked)
{
    EXPECT_EQ(Edit(Line(kCmdEnemyAttack, {0, 0, 30, 100, 0, 5, 1, 7}),
                   [](TFormEvCmdBase& dialog) {
                       auto* box = Control<TDashBox>(dialog, "DashBox2");
                       EXPECT_EQ(box->Text(), "0007:Dégâts");
                       Control<QCheckBox>(dialog, "CheckBox1")->click();
                       EXPECT_FALSE(box->isEnabled());
                       EXPECT_EQ(box->Text(), "");
                       // The four numbers stay offered whatever the option.
                       for (int i = 1; i <= 4; ++i)
                           EXPECT_TRUE(Dial(dialog, i)->isEnabled());
                   }),
              TRowList{"0:10500 [0 0 30 100 0 5 0 0]"});
    // The variable was remembered though not written.
    EXPECT_EQ(New(kCmdEnemyAttack,
                  [](TFormEvCmdBase& dialog) {
                      auto* box = Control<TDashBox>(dialog, "DashBox2");
                      EXPECT_FALSE(box->isEnabled());
                      Control<QCheckBox>(dialog, "CheckBox1")->click();
                      EXPECT_TRUE(box->isEnabled());
                      EXPECT_EQ(box->Text(), "0007:Dégâts");
                  }),
              TRowList{"0:10500 [0 0 30 100 0 5 1 7]"});
}

// Compares a new command before and after a cancelled edit. The fresh line comes from the start
// values, the confirmed edit moves the memory to variable 7, and the cancelled dialog then tries
// to change target and amount; neither the lines nor the memory may follow.
TEST_F(StatisticDialogsTest, CancelKeepsTheLinesAndTheRememberedValues)
{
    for (const int32_t code : kCodes) {
        SCOPED_TRACE(code);
        const TRowList fresh = New(code);
        Edit(Line(code, {2, 7}), {}, true);
        const TRowList before = New(code);
        SetLines(Lines, {Line(code, {1, 2, 1, 1, 1, 1, 1, 1})});
        // Taken before the dialog runs, so the comparison is with the line exactly as set,
        // including parameters beyond those the command itself writes.
        const TRowList edited = Dump(Lines);
        EXPECT_EQ(Confirm(
                      code,
                      [](TFormEvCmdBase& dialog) {
                          EvCmd10410Radio(dialog, 1)->click();
                          Dial(dialog, 1)->setText("77");
                      },
                      false),
                  edited);
        EXPECT_EQ(New(code), before);
        // Guards the check above. If the confirmed edit had changed nothing, before would equal
        // fresh, and the cancelled dialog could have reset the memory to its start values
        // unnoticed.
        EXPECT_NE(before, fresh);
    }
}

TEST_F(StatisticDialogsTest, TheWindows)
{
    struct TCase {
        int32_t Code;
        const char* Caption;
        std::vector<const char*> Groups;  // after "Cible : "
        std::vector<const char*> Radios;  // after the target's three
        // Lower and upper bound of DialEdit1, DialEdit2 and so on, in order. The 9999 for base
        // statistics holds because the dialog opens on row 0, the HP maximum; another remembered
        // statistic would give 999.
        std::vector<std::pair<int32_t, int32_t>> Dials;
    };
    const TCase cases[] = {
        {kCmdExperience,
         "Modifier les points d'expérience",
         {"Opération à effectuer : ", "Montant : "},
         {"Augmenter points d'expérience", "Diminuer points d'expérience", "Défini :", "Défini dans la variable"},
         {{1, 9999999}}},
        {kCmdBaseValues,
         "Modifier les caractéristiques de base",
         {"Opération à effectuer : ", "Caractéristique : ", "Nombre de points : "},
         {"Augmenter", "Diminuer", "Défini :", "Défini dans la variable"},
         {{1, 9999}}},
        {kCmdEnemyAttack,
         "Simuler une attaque ennemie",
         {"Puissance d'attaque : ", "Effet de la défense : ", "Effet de l'intelligence : ", "Variance : ",
          "Enregistrer le nombre de dégâts : "},
         {},
         {{1, 999}, {0, 100}, {0, 100}, {0, 10}}},
    };
    const char* target[] = {"Equipe entière", "Personnage spécifique :", "Personnage dont l'ID est dans"};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Caption);
        Run(c.Code, [&](TFormEvCmdBase& dialog) {
            EXPECT_EQ(dialog.windowTitle(), c.Caption);
            EXPECT_EQ(dialog.Code, c.Code);
            EXPECT_EQ(dialog.font().pixelSize(), 10);
            EXPECT_LE(dialog.width(), 800);
            EXPECT_LE(dialog.height(), 600);
            EXPECT_EQ(Control<TFakeGroupBox>(dialog, "FakeGroupBox1")->Caption(), "Cible : ");
            std::vector<std::string> groups;
            // Collects every group box, so an extra or missing one fails the test. The search
            // order of findChildren follows the widget tree, not the layout the player sees, so
            // both lists are sorted and only the set of captions counts.
            for (const auto* group : dialog.findChildren<TFakeGroupBox*>())
                groups.push_back(group->Caption().toStdString());
            std::vector<std::string> wanted{"Cible : "};
            wanted.insert(wanted.end(), c.Groups.begin(), c.Groups.end());
            std::sort(groups.begin(), groups.end());
            std::sort(wanted.begin(), wanted.end());
            EXPECT_EQ(groups, wanted);
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(EvCmd10410Radio(dialog, i + 1)->text(), target[i]);
            // Numbering continues after the three target buttons, hence the 4. The enemy attack
            // lists no further buttons, so the loop does nothing for it.
            for (size_t i = 0; i < c.Radios.size(); ++i)
                EXPECT_EQ(EvCmd10410Radio(dialog, int(i) + 4)->text(), c.Radios[i]);
            for (size_t i = 0; i < c.Dials.size(); ++i) {
                EXPECT_EQ(Dial(dialog, int(i) + 1)->MinValue(), c.Dials[i].first);
                EXPECT_EQ(Dial(dialog, int(i) + 1)->MaxValue(), c.Dials[i].second);
            }
            EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->count(), 3);
            ClickCancel(dialog);
        });
    }
    // The row in this list is the statistic's number in the command, so the order matters as much
    // as the names: row 2, "Attaque", is what the bound test writes as 2. Reordering the entries
    // would change the meaning of existing lines.
    Run(kCmdBaseValues, [](TFormEvCmdBase& dialog) {
        auto* statistics = Control<QComboBox>(dialog, "ComboBox2");
        const char* names[] = {"HP Max", "MP Max", "Attaque", "Défense", "Intelligence", "Agilité"};
        ASSERT_EQ(statistics->count(), 6);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(statistics->itemText(i), names[i]);
        ClickCancel(dialog);
    });
}

}  // namespace
