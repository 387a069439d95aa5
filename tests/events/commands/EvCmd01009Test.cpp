/*
 * Tests the dialog that adds a battle command to a hero or removes one, by running it on a
 * script's lines and comparing what it writes. The fixture fills the hero and battle command
 * tables first, since the lists are built from them. The rule that ties the controls together is
 * that all commands at once can be removed but not added, and the tests check it for clicks as
 * well as for stored lines.
 */
#include "events/commands/EvCmd01009.h"

#include <QRadioButton>

#include "events/EventCommands.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

// Two heroes and the battle commands "Attaque" and "Magie".
class EvCmd01009Test : public CommandDialogTest {
protected:
    EvCmd01009Test()
    {
        DBPlayer->Reset(2);
        // With two commands the valid ids are 1 and 2; the list puts "(Tous)" before them on row
        // 0, so a command's row equals its id.
        DBBattle->Commands->Reset(2);
        DBBattle->Commands->FindItem(1)->Name = "Attaque";
        DBBattle->Commands->FindItem(2)->Name = "Magie";
    }

    static QComboBox* Commands(TFormEvCmdBase& dialog) { return Control<QComboBox>(dialog, "ComboBox2"); }
    static QRadioButton* Remove(TFormEvCmdBase& dialog) { return Control<QRadioButton>(dialog, "RadioButtonA1"); }
    static QRadioButton* Add(TFormEvCmdBase& dialog) { return Control<QRadioButton>(dialog, "RadioButtonA2"); }
};

TEST_F(EvCmd01009Test, AllCommandsCanOnlyBeRemoved)
{
    EXPECT_TRUE(Run(kCmdBattleCommands, [](TFormEvCmdBase& dialog) {
        // A new command opens on row 0, which is why the Add button starts out disabled.
        EXPECT_EQ(Commands(dialog)->currentText(), "(Tous)");
        EXPECT_TRUE(Remove(dialog)->isChecked());
        EXPECT_FALSE(Add(dialog)->isEnabled());
        // A command may be added; going back to all of them removes again.
        Choose(Commands(dialog), 2);
        EXPECT_TRUE(Add(dialog)->isEnabled());
        // Add is checked on purpose before going back to row 0: disabling the button alone would
        // leave it checked, and the line would end in 1 instead of 0.
        Add(dialog)->click();
        Choose(Commands(dialog), 0);
        EXPECT_TRUE(Remove(dialog)->isChecked());
        EXPECT_FALSE(Add(dialog)->isEnabled());
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:1009 [1 1 0 0]"}));
}

TEST_F(EvCmd01009Test, TheChoicesAreWrittenAndProposedNextTime)
{
    EXPECT_TRUE(Run(kCmdBattleCommands, [](TFormEvCmdBase& dialog) {
        // Hero row 1 is written as id 2, command row 1 as id 1, and Add as 1, which gives [1 2 1
        // 1].
        Choose(Control<QComboBox>(dialog, "ComboBox1"), 1);
        Choose(Commands(dialog), 1);
        Add(dialog)->click();
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:1009 [1 2 1 1]"}));
    Lines.Clear();
    // The lines were cleared, so the command and the checked Add button come from the last
    // confirm; Add must be enabled as well as checked for a single command.
    EXPECT_TRUE(Run(kCmdBattleCommands, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(Commands(dialog)->currentText(), "Attaque");
        EXPECT_TRUE(Add(dialog)->isChecked());
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:1009 [1 2 1 1]"}));
}

TEST_F(EvCmd01009Test, IdsPastTheListsFallBack)
{
    // A deleted command shows and writes all of them, removed; a hero past the list becomes 1.
    SetLines(Lines, {Line(kCmdBattleCommands, {1, 3, 3, 1})});
    // Hero 3 and command 3 are both past two entries. The stored 1 for adding cannot stand once
    // the command becomes 0, so it is written as 0 too.
    EXPECT_TRUE(Run(kCmdBattleCommands, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(Commands(dialog)->currentText(), "(Tous)");
        EXPECT_FALSE(Add(dialog)->isEnabled());
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:1009 [1 1 0 0]"}));
    // A damaged line's negative command is all of them too.
    SetLines(Lines, {Line(kCmdBattleCommands, {1, 2, -4, 1})});
    // Hero 2 is the last one and stays, which shows that the two fallbacks do not depend on each
    // other.
    EXPECT_TRUE(Run(kCmdBattleCommands, ClickOk));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:1009 [1 2 0 0]"}));
}

TEST(EvCmd01009, TheWindow)
{
    // Needs no tables, as it reads just the title and the command code.
    TFormEvCmd01009 dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Changer les commandes de combat");
    EXPECT_EQ(dialog.Code, kCmdBattleCommands);
}

}  // namespace
