/*
 * Checks that the name input dialog falls back to the first hero when the one it remembers is no
 * longer in the database.
 */
#include "events/commands/EvCmd10740.h"

#include <QCheckBox>
#include <QRadioButton>

#include "events/EventCommands.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

using EvCmd10740Test = CommandDialogTest;

TEST_F(EvCmd10740Test, ARememberedHeroPastTheListShowsAndWritesTheFirst)
{
    DBPlayer->Reset(12);
    EXPECT_TRUE(Run(kCmdNameInput, [](TFormEvCmdBase& dialog) {
        Choose(Control<QComboBox>(dialog, "ComboBox1"), 11);
        Control<QRadioButton>(dialog, "RadioButtonA2")->click();
        Control<QCheckBox>(dialog, "CheckBox1")->click();
        ClickOk(dialog);
    }));
    // Row 11 is written as id 12, followed by the two options.
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10740 [12 1 1]"}));
    // With 8 heroes there is no row 11. The hero goes back to row 0, id 1, while both options stay
    // remembered.
    DBPlayer->SetCount(8);
    Lines.Clear();
    EXPECT_TRUE(Run(kCmdNameInput, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->currentIndex(), 0);
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10740 [1 1 1]"}));
}

}  // namespace
