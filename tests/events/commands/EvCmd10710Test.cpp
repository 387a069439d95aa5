/*
 * Exercises the dialog that inserts or edits a battle command together with the victory, escape
 * and defeat branches below it. The fixture's tests prepare the script lines, open the dialog
 * through Run with a callback that works its controls and closes it, then check the lines it left.
 * Dump writes a line as "indent:code [parameters] text", so the expected strings pin nesting and
 * order as well as values. The radio groups A, B, C, D and E end up in parameters 0, 2, 3, 4 and
 * 6, counted from 0.
 */
#include "events/commands/EvCmd10710.h"

#include <QCheckBox>
#include <QRadioButton>

#include "controls/DashBox.h"
#include "shell/SelBackdrop.h"
#include "shell/SelVariable.h"
#include "tests/events/commands/CommandDialogTesting.h"
#include "tests/shell/ShellDialogs.h"

namespace {

// Three monster groups, the terrains "Herbe" and "Forêt", ten variables.
class EvCmd10710Test : public CommandDialogTest {
protected:
    EvCmd10710Test()
    {
        // Ids start at 1. Just three groups and two terrains exist, so that ids such as 7 and 9
        // fall past the lists in the tests below.
        DBMonGroup->Reset(3);
        DBMonGroup->FindItem(1)->Name = "Slimes";
        DBGround->Reset(2);
        DBGround->FindItem(1)->Name = "Herbe";
        DBGround->FindItem(2)->Name = "Forêt";
        DBVariable->SetCount(10);
        // Only variable 5 is named: its box shows "0005:Compteur", while the unnamed variable 1
        // shows just "0001".
        DBVariable->FindItem(5)->Name = "Compteur";
    }

    // click() emits the clicked signal as a user's click does, which setChecked() would not, and
    // it does nothing on a disabled button.
    static void Click(TFormEvCmdBase& dialog, const char* radio) { Control<QRadioButton>(dialog, radio)->click(); }
    static QComboBox* Combo(TFormEvCmdBase& dialog, const char* name) { return Control<QComboBox>(dialog, name); }
    static TDashBox* Box(TFormEvCmdBase& dialog, const char* name) { return Control<TDashBox>(dialog, name); }

    // A battle two levels down in a script, with a condition in its victory body.
    void EditedBattle(int32_t escape, int32_t defeat)
    {
        // Each body sits one level below its branch line and ends with an empty command. The block
        // starts at indent 2 and the dialog gives it back at 0, so "Bravo" moves from indent 4 to
        // 2. Escape and defeat are parameters 3 and 4; with 2 and 1 they match the branches listed
        // here.
        SetLines(Lines, {
                            Line(kCmdBattle, {0, 2, 0, escape, defeat, 0, 0, 1, 1}, {}, 2),
                            Line(kCmdBattleVictory, {}, {}, 2),
                            Line(kCmdCondition, {0, 1, 0, 0, 0, 0}, {}, 3),
                            Line(kCmdMessage, {}, "Bravo", 4),
                            Line(kCmdEmpty, {}, {}, 4),
                            Line(kCmdConditionEnd, {}, {}, 3),
                            Line(kCmdEmpty, {}, {}, 3),
                            Line(kCmdBattleEscape, {}, {}, 2),
                            Line(kCmdMessage, {}, "Fuite", 3),
                            Line(kCmdEmpty, {}, {}, 3),
                            Line(kCmdBattleDefeat, {}, {}, 2),
                            Line(kCmdMessage, {}, "Perdu", 3),
                            Line(kCmdEmpty, {}, {}, 3),
                            Line(kCmdBattleEnd, {}, {}, 2),
                        });
    }
};

// The bodies of EditedBattle as they come back, every indent lowered by 2. The nested condition
// must keep its own end line and both empty commands.
const std::vector<std::string> kVictory = {"0:20710 []", "1:12010 [0 1 0 0 0 0]", "2:10110 [] Bravo",
                                           "2:10 []",    "1:22011 []",            "1:10 []"};
const std::vector<std::string> kEscape = {"0:20711 []", "1:10110 [] Fuite", "1:10 []"};
const std::vector<std::string> kDefeat = {"0:20712 []", "1:10110 [] Perdu", "1:10 []"};

std::vector<std::string> Join(std::initializer_list<std::vector<std::string>> parts)
{
    std::vector<std::string> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(EvCmd10710Test, EscapeAndDefeatChooseTheBranches)
{
    struct TCase {
        const char* Escape;
        const char* Defeat;
        std::vector<std::string> Lines;
    };
    // Only the third escape choice (2) and the second defeat choice (1) open a branch. Either one
    // brings the victory branch and the closing 20713 with it; the second escape choice writes 1
    // and stays a single line.
    const TCase cases[] = {
        {"RadioButtonC1", "RadioButtonD1", {"0:10710 [0 1 0 0 0 0 0 1 1]"}},
        {"RadioButtonC2", "RadioButtonD1", {"0:10710 [0 1 0 1 0 0 0 1 1]"}},
        {"RadioButtonC3", "RadioButtonD1",
         {"0:10710 [0 1 0 2 0 0 0 1 1]", "0:20710 []", "1:10 []", "0:20711 []", "1:10 []", "0:20713 []"}},
        {"RadioButtonC1", "RadioButtonD2",
         {"0:10710 [0 1 0 0 1 0 0 1 1]", "0:20710 []", "1:10 []", "0:20712 []", "1:10 []", "0:20713 []"}},
        {"RadioButtonC3", "RadioButtonD2",
         {"0:10710 [0 1 0 2 1 0 0 1 1]", "0:20710 []", "1:10 []", "0:20711 []", "1:10 []", "0:20712 []",
          "1:10 []", "0:20713 []"}},
    };
    for (const TCase& c : cases) {
        // Emptying the list makes each case insert a new command. Both radios are clicked every
        // time, so a case does not depend on the choices the dialog starts with.
        Lines.Clear();
        EXPECT_TRUE(Run(kCmdBattle, [&](TFormEvCmdBase& dialog) {
            Click(dialog, c.Escape);
            Click(dialog, c.Defeat);
            ClickOk(dialog);
        }));
        EXPECT_EQ(Dump(Lines), c.Lines) << c.Escape << " " << c.Defeat;
    }
}

TEST_F(EvCmd10710Test, EditedBodiesStayWithTheirBranchesWhileTheyAreOn)
{
    // Unchanged, the block comes back at indent 0 with its bodies' inner depths.
    EditedBattle(2, 1);
    EXPECT_TRUE(Run(kCmdBattle, ClickOk));
    const std::vector<std::string> head = {"0:10710 [0 2 0 2 1 0 0 1 1]"};
    EXPECT_EQ(Dump(Lines), Join({head, kVictory, kEscape, kDefeat, {"0:20713 []"}}));

    // Escape turned off drops its branch; turned off and on again it keeps its body.
    EditedBattle(2, 1);
    EXPECT_TRUE(Run(kCmdBattle, [](TFormEvCmdBase& dialog) {
        Click(dialog, "RadioButtonC1");
        ClickOk(dialog);
    }));
    // Escape goes from 2 to 0 and only its branch disappears: defeat is still on, which is enough
    // to keep the victory body.
    EXPECT_EQ(Dump(Lines), Join({{"0:10710 [0 2 0 0 1 0 0 1 1]"}, kVictory, kDefeat, {"0:20713 []"}}));
    // The block has to be laid out again, because the confirmation above removed the escape body
    // from the lines.
    EditedBattle(2, 1);
    // After the first two clicks neither choice asks for a branch, so even the victory branch is
    // off for a moment. All three bodies must survive that.
    EXPECT_TRUE(Run(kCmdBattle, [](TFormEvCmdBase& dialog) {
        Click(dialog, "RadioButtonC1");
        Click(dialog, "RadioButtonD1");
        Click(dialog, "RadioButtonC3");
        Click(dialog, "RadioButtonD2");
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), Join({head, kVictory, kEscape, kDefeat, {"0:20713 []"}}));

    // A battle without branches starts with empty bodies.
    SetLines(Lines, {Line(kCmdBattle, {0, 2, 0, 1, 0, 0, 0, 1, 1})});
    EXPECT_TRUE(Run(kCmdBattle, [](TFormEvCmdBase& dialog) {
        Click(dialog, "RadioButtonD2");
        ClickOk(dialog);
    }));
    // Escape stays 1, which has no branch, so only victory and defeat are added, each holding a
    // single empty command.
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10710 [0 2 0 1 1 0 0 1 1]", "0:20710 []", "1:10 []",
                                                     "0:20712 []", "1:10 []", "0:20713 []"}));
}

TEST_F(EvCmd10710Test, TheEnabledControlsFollowTheChoices)
{
    EXPECT_TRUE(Run(kCmdBattle, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(Combo(dialog, "ComboBox1")->currentText(), "Slimes");
        EXPECT_FALSE(Box(dialog, "DashBox1")->isEnabled());
        EXPECT_EQ(Box(dialog, "DashBox1")->Text(), "");
        EXPECT_FALSE(Box(dialog, "DashBox2")->isEnabled());
        // The formation and the terrain show their values while disabled.
        EXPECT_FALSE(Combo(dialog, "ComboBox2")->isEnabled());
        EXPECT_EQ(Combo(dialog, "ComboBox2")->currentText(), "Equipiers éloignés");
        EXPECT_FALSE(Combo(dialog, "ComboBox3")->isEnabled());
        EXPECT_EQ(Combo(dialog, "ComboBox3")->currentText(), "Herbe");
        EXPECT_TRUE(Control<QCheckBox>(dialog, "CheckBox1")->isEnabled());

        Click(dialog, "RadioButtonA2");
        EXPECT_FALSE(Combo(dialog, "ComboBox1")->isEnabled());
        // The list that is not in use is cleared rather than left on its old group, just as the
        // variable box was empty before the switch.
        EXPECT_EQ(Combo(dialog, "ComboBox1")->currentIndex(), -1);
        EXPECT_EQ(Box(dialog, "DashBox1")->Text(), "0001");
        // The second backdrop choice enables the name box alone; the third swaps it for the
        // formation and terrain lists.
        Click(dialog, "RadioButtonB2");
        EXPECT_TRUE(Box(dialog, "DashBox2")->isEnabled());
        EXPECT_FALSE(Combo(dialog, "ComboBox2")->isEnabled());
        Click(dialog, "RadioButtonB3");
        EXPECT_FALSE(Box(dialog, "DashBox2")->isEnabled());
        EXPECT_TRUE(Combo(dialog, "ComboBox2")->isEnabled());
        EXPECT_TRUE(Combo(dialog, "ComboBox3")->isEnabled());
        Choose(Combo(dialog, "ComboBox2"), 1);
        Choose(Combo(dialog, "ComboBox3"), 1);
        // A special condition leaves the first strike as it is, only disabled.
        Control<QCheckBox>(dialog, "CheckBox1")->click();
        Click(dialog, "RadioButtonE4");
        EXPECT_FALSE(Control<QCheckBox>(dialog, "CheckBox1")->isEnabled());
        EXPECT_TRUE(Control<QCheckBox>(dialog, "CheckBox1")->isChecked());
        ClickOk(dialog);
    }));
    // Rows count from 0 but are written from 1, so row 1 of both lists gives the final 2 2. The 1
    // before the 3 is the first strike, still written although its box is disabled by the special
    // condition.
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10710 [1 1 2 0 0 1 3 2 2]"}));
}

TEST_F(EvCmd10710Test, TheBackdropNameIsWrittenOnlyForASpecificBackdrop)
{
    // The text is read whatever the backdrop; it shows, disabled, and comes back with "specific".
    SetLines(Lines, {Line(kCmdBattle, {1, 5, 0, 0, 0, 0, 0, 2, 2}, "Grotte")});
    EXPECT_TRUE(Run(kCmdBattle, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(Box(dialog, "DashBox1")->Text(), "0005:Compteur");
        EXPECT_EQ(Box(dialog, "DashBox2")->Text(), "Grotte");
        EXPECT_FALSE(Box(dialog, "DashBox2")->isEnabled());
        EXPECT_EQ(Combo(dialog, "ComboBox2")->currentText(), "Equipiers serrés");
        EXPECT_EQ(Combo(dialog, "ComboBox3")->currentText(), "Forêt");
        ClickOk(dialog);
    }));
    // Confirmed with backdrop 0, the line loses "Grotte", while formation and terrain keep their 2
    // 2 although their lists were disabled.
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10710 [1 5 0 0 0 0 0 2 2]"}));

    SetLines(Lines, {Line(kCmdBattle, {0, 1, 0, 0, 0, 0, 0, 1, 1}, "Grotte")});
    std::string chosen;
    EXPECT_TRUE(Run(kCmdBattle, [&](TFormEvCmdBase& dialog) {
        Click(dialog, "RadioButtonB2");
        // The picker cancelled changes nothing; confirmed, its choice is the name.
        WhenModal<TFormSelBackdrop>([](TFormSelBackdrop* picker) { picker->reject(); });
        Box(dialog, "DashBox2")->Click();
        EXPECT_EQ(Box(dialog, "DashBox2")->Text(), "Grotte");
        WhenModal<TFormSelBackdrop>([&](TFormSelBackdrop* picker) {
            // The picker is accepted as it stands, so its own name is recorded for the comparison
            // instead of a fixed one.
            chosen = picker->Name;
            picker->accept();
        });
        Box(dialog, "DashBox2")->Click();
        ClickOk(dialog);
    }));
    // Without this check the last comparison could also pass if the old name had simply been kept.
    EXPECT_NE(chosen, "Grotte");
    // ASSERT ends the test here if the count is wrong, before GetLine(0) is read.
    ASSERT_EQ(Lines.Count(), 1);
    EXPECT_EQ(Lines.GetLine(0)->Text, chosen);
}

TEST_F(EvCmd10710Test, IdsPastTheirListsBecomeOneOnlyWhileTheListIsEnabled)
{
    // Group 7 of three becomes 1 because its list is enabled. Terrain 9 of two stays 9, as
    // backdrop 0 disables that list; with backdrop 2 below it becomes 1 as well.
    SetLines(Lines, {Line(kCmdBattle, {0, 7, 0, 0, 0, 0, 0, 1, 9})});
    EXPECT_TRUE(Run(kCmdBattle, ClickOk));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10710 [0 1 0 0 0 0 0 1 9]"}));
    SetLines(Lines, {Line(kCmdBattle, {0, 7, 2, 0, 0, 0, 0, 1, 9})});
    EXPECT_TRUE(Run(kCmdBattle, ClickOk));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10710 [0 1 2 0 0 0 0 1 1]"}));
    // A short line reads the missing parameters as 0.
    SetLines(Lines, {Line(kCmdBattle, {0, 2, 0, 0, 0})});
    EXPECT_TRUE(Run(kCmdBattle, ClickOk));
    // Five parameters were read and nine are written. The formation and terrain stay 0, below
    // their first valid value, because their lists are disabled.
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10710 [0 2 0 0 0 0 0 0 0]"}));
}

TEST_F(EvCmd10710Test, ARenameInTheVariablePickerIsReportedAfterACancel)
{
    SetLines(Lines, {Line(kCmdBattle, {1, 5, 0, 0, 0, 0, 0, 1, 1})});
    EXPECT_FALSE(Run(kCmdBattle, [](TFormEvCmdBase& dialog) {
        WhenModal<TFormSelVariable>([](TFormSelVariable* picker) {
            EXPECT_EQ(picker->VariableId, 5);
            // Names counts from 0, so entry 4 belongs to variable 5. The names are applied before
            // the picker is rejected, and the box shows the new one at once.
            picker->Names[4] = "Points";
            picker->ApplyNames();
            picker->reject();
        });
        Box(dialog, "DashBox1")->Click();
        EXPECT_EQ(Box(dialog, "DashBox1")->Text(), "0005:Points");
        ClickCancel(dialog);
    }));
    // Run answers false and the line is untouched, yet the rename has already changed the
    // project's data, so the flag must be set even on this path.
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10710 [1 5 0 0 0 0 0 1 1]"}));
}

TEST(EvCmd10710, TheWindow)
{
    // Built directly, without a parent and without being run: the title, the command code and the
    // two formation rows must be there from construction.
    TFormEvCmd10710 dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Démarrer un combat");
    EXPECT_EQ(dialog.Code, kCmdBattle);
    EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox2")->count(), 2);
}

}  // namespace
