// The battle-event dialogs of the common event call, the forced escape and the combo, and the
// end of battle.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "controls/DialEdits.h"
#include "controls/FakeGroupBox.h"
#include "events/EventCommands.h"
#include "tests/events/commands/BattleEventDialogs.h"

namespace {

// Looks the list up by its object name; the default is the first list, so a case passes a name
// just for the combo's second one.
QComboBox* List(QWidget& dialog, const char* name = "ComboBox1") { return Control<QComboBox>(dialog, name); }
QRadioButton* Radio(QWidget& dialog, int n)
{
    // The joined string is a temporary that lives until the end of the full expression, so the
    // pointer from c_str() is still valid while Control searches; n = 3 looks up "RadioButton3".
    return Control<QRadioButton>(dialog, ("RadioButton" + std::to_string(n)).c_str());
}

using EvCmd01006Test = BattleEventDialogsTest;

TEST_F(EvCmd01006Test, ANewCommandOnAFreshStartWritesTheStartValues)
{
    struct TCase {
        int32_t Code;
        std::string Line;
    };
    for (const TCase& c : {TCase{kCmdCallCommonEvent, "0:1005 [1]"}, TCase{kCmdForceEscape, "0:1006 [0 0 0]"},
                           TCase{kCmdCombo, "0:1007 [1 1 2]"}}) {
        // Without the clear, the line written for the previous code would still be there, and the
        // next code would not start from an empty list.
        Lines.Clear();
        EXPECT_EQ(Confirm(c.Code), std::vector<std::string>{c.Line});
    }
}

TEST_F(EvCmd01006Test, EditedLinesAreShownAndWrittenBack)
{
    struct TCase {
        TZynEventScriptLine In;
        const char* List;  // the list that must show Row
        // The row is zero-based, and -1 means that the list shows no selection, as it does while
        // the escape is not for a single monster.
        int Row;
        std::string Out;
    };
    // Common events, heroes and battle commands are stored from one, so command 3 shows on row 2;
    // the monster of the escape is stored from zero, so member 2 shows on row 2 as well. In the
    // last case hero 4 and command 9 both lie past three entries and come back as 1 and 1, while
    // the count 12 stays.
    const TCase cases[] = {
        {Line(kCmdCallCommonEvent, {2}), "ComboBox1", 1, "0:1005 [2]"},
        // Ids past the lists' ends open on the first row.
        {Line(kCmdCallCommonEvent, {9}), "ComboBox1", 0, "0:1005 [1]"},
        {Line(kCmdForceEscape, {2, 2, 1}), "ComboBox1", 2, "0:1006 [2 2 1]"},
        {Line(kCmdForceEscape, {2, 3, 0}), "ComboBox1", 0, "0:1006 [2 0 0]"},
        {Line(kCmdForceEscape, {1, 0, 1}), "ComboBox1", -1, "0:1006 [1 0 1]"},
        // The member falls back also while the list is disabled.
        {Line(kCmdForceEscape, {0, 5, 0}), "ComboBox1", -1, "0:1006 [0 0 0]"},
        {Line(kCmdCombo, {3, 3, 8}), "ComboBox2", 2, "0:1007 [3 3 8]"},
        // A count the edit cannot show is written back as it was read.
        {Line(kCmdCombo, {4, 9, 12}), "ComboBox2", 0, "0:1007 [1 1 12]"},
    };
    // The row is checked while the dialog is open and the line after it closes, so a fallback that
    // is shown but not written, or the reverse, fails here.
    for (const TCase& c : cases)
        EXPECT_EQ(Reopened(c.In, [&](TFormEvCmdBase& dialog) { EXPECT_EQ(List(dialog, c.List)->currentIndex(), c.Row); }),
                  c.Out);
}

TEST_F(EvCmd01006Test, OnlyTheMonsterThatFleesTakesAMember)
{
    EXPECT_EQ(Confirm(kCmdForceEscape, [](TFormEvCmdBase& dialog) {
                  EXPECT_EQ(Texts(List(dialog)), (QStringList{"1:Slime", "2:Chauve-souris", "3:Slime"}));
                  EXPECT_FALSE(List(dialog)->isEnabled());
                  // The third target is the one that enables the list, and enabling it selects row
                  // 0; the second target must disable it again.
                  Radio(dialog, 3)->click();
                  EXPECT_TRUE(List(dialog)->isEnabled());
                  EXPECT_EQ(List(dialog)->currentIndex(), 0);
                  Radio(dialog, 2)->click();
                  EXPECT_FALSE(List(dialog)->isEnabled());
                  Radio(dialog, 3)->click();
                  // Row 1, the third target and the checked box give the line [2 1 1]: target,
                  // member, flag.
                  Choose(List(dialog), 1);
                  Control<QCheckBox>(dialog, "CheckBox1")->click();
              }),
              std::vector<std::string>{"0:1006 [2 1 1]"});
    // The member is the battle's that the monster dialogs share.
    EXPECT_EQ(SharedCommandValues.LastMonster, 1);
    // Set from outside, as another dialog sharing the value would; the next escape must open on
    // row 2, while target 2 and flag 1 still come from the last confirm.
    SharedCommandValues.LastMonster = 2;
    Lines.Clear();
    EXPECT_EQ(Confirm(kCmdForceEscape, [](TFormEvCmdBase& dialog) { EXPECT_EQ(List(dialog)->currentIndex(), 2); }),
              std::vector<std::string>{"0:1006 [2 2 1]"});
    // A line of two parameters keeps the remembered flag; a cancel changes nothing.
    EXPECT_EQ(Reopened(Line(kCmdForceEscape, {0, 0})), "0:1006 [0 0 1]");
    // The confirm above left member 0 behind, so a cancelled line with member 1 shows whether the
    // cancel stored anything: the value must still be 0.
    SetLines(Lines, {Line(kCmdForceEscape, {1, 1, 0})});
    Confirm(kCmdForceEscape, {}, false);
    EXPECT_EQ(SharedCommandValues.LastMonster, 0);
}

TEST_F(EvCmd01006Test, TheComboListsHeroesAndBattleCommands)
{
    EXPECT_EQ(Confirm(kCmdCombo, [](TFormEvCmdBase& dialog) {
                  EXPECT_EQ(Texts(List(dialog)), (QStringList{"Alex", "Brian", "Carla"}));
                  EXPECT_EQ(List(dialog, "ComboBox2")->count(), 3);
                  EXPECT_EQ(List(dialog, "ComboBox2")->itemText(2), "Magie");
                  // Rows 1 and 2 are written one higher, as the ids 2 and 3.
                  Choose(List(dialog), 1);
                  Choose(List(dialog, "ComboBox2"), 2);
                  Control<TDialEdit>(dialog, "DialEdit1")->setText("9");  // clamped to 8
              }),
              std::vector<std::string>{"0:1007 [2 3 8]"});
    // With the lines gone, the values 2, 3 and 8 can come just from what the last confirm
    // remembered.
    Lines.Clear();
    EXPECT_EQ(Confirm(kCmdCombo), std::vector<std::string>{"0:1007 [2 3 8]"});
}

TEST_F(EvCmd01006Test, TheEndOfBattleWritesItsLineWithoutAWindow)
{
    // The list starts with a second line so that the result shows it replaced as a whole: one line
    // without parameters remains.
    SetLines(Lines, {Line(kCmdEndBattle), Line(kCmdWait, {5, 0})});
    // No callback is passed, since this command must finish without opening a dialog to answer.
    EXPECT_TRUE(Run(kCmdEndBattle));
    EXPECT_EQ(Dump(Lines), std::vector<std::string>{"0:13410 []"});
}

TEST_F(EvCmd01006Test, TheWindows)
{
    struct TCase {
        int32_t Code;
        const char* Title;
        QSize Size;
        std::vector<std::pair<const char*, const char*>> Groups;
        std::vector<std::pair<const char*, const char*>> Texts;
    };
    const TCase cases[] = {
        {kCmdCallCommonEvent, "Appeler un évènement commun", {296, 121}, {{"FakeGroupBox1", "Evènement à appeler : "}}, {}},
        {kCmdForceEscape,
         "Fuite forcée",
         {377, 201},
         {{"FakeGroupBox1", "Cible : "}, {"FakeGroupBox2", "Option : "}},
         {{"RadioButton1", "L'équipe fuit"},
          {"RadioButton2", "Tous les monstres fuient"},
          {"RadioButton3", "Seul ce monstre fuit :"},
          {"CheckBox1", "Ignorer si la cible est cernée"}}},
        {kCmdCombo,
         "Activer Combo",
         {304, 181},
         {{"FakeGroupBox1", "Paramètres : "}},
         {{"Label1", "Le héros"}, {"Label2", "peut utiliser la commande"}, {"Label3", "fois d'affilée"}}},
    };
    for (const TCase& c : cases) {
        Lines.Clear();
        Run(c.Code, [&](TFormEvCmdBase& dialog) {
            // Qt decodes the plain string as UTF-8 when it compares it with a QString, so the
            // accented titles match in a source saved as UTF-8.
            EXPECT_EQ(dialog.windowTitle(), c.Title);
            EXPECT_EQ(dialog.size(), c.Size);
            for (const auto& [name, caption] : c.Groups)
                EXPECT_EQ(Control<TFakeGroupBox>(dialog, name)->Caption(), caption);
            for (const auto& [name, text] : c.Texts) {
                // Labels, radio buttons and check boxes have no common text() in QWidget, but each
                // has a Qt property of that name, so one loop serves them; a control without it
                // would give an empty string and fail.
                QWidget* control = Control<QWidget>(dialog, name);
                const QString shown = control->property("text").toString();
                EXPECT_EQ(shown, text) << name;
            }
            // The dialog has to be closed for Run to come back; cancelling does so without
            // confirming any values.
            ClickCancel(dialog);
        });
    }
}

}  // namespace
