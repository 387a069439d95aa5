#include "events/commands/EvCmd10730.h"

#include <QCheckBox>

#include "controls/DialEdits.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

using EvCmd10730Test = CommandDialogTest;

TEST_F(EvCmd10730Test, TheMessageSetsShowTheGreetingAroundThePrice)
{
    DBVocabulary->GetInn(0)->Texts = {"Une nuit coûte ", " ", ". Restez-vous ?", "Oui", "Non"};
    DBVocabulary->Texts[95] = "Or";
    EXPECT_FALSE(Run(kCmdInn, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->itemText(0), "A: Une nuit coûte xOr . Restez-vous ?");
        EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->itemText(1), "B: xOr");
        EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->MaxValue(), 999999);
        ClickCancel(dialog);
    }));
}

TEST_F(EvCmd10730Test, TheBranchOptionIsRememberedAndWritesBothBranches)
{
    EXPECT_TRUE(Run(kCmdInn, [](TFormEvCmdBase& dialog) {
        Choose(Control<QComboBox>(dialog, "ComboBox1"), 1);
        Control<TDialEdit>(dialog, "DialEdit1")->setText("999999");
        Control<QCheckBox>(dialog, "CheckBox1")->click();
        ClickOk(dialog);
    }));
    const std::vector<std::string> block = {"0:10730 [1 999999 1]", "0:20730 []", "1:10 []",
                                            "0:20731 []", "1:10 []", "0:20732 []"};
    EXPECT_EQ(Dump(Lines), block);
    Lines.Clear();
    EXPECT_TRUE(Run(kCmdInn, [](TFormEvCmdBase& dialog) {
        EXPECT_TRUE(Control<QCheckBox>(dialog, "CheckBox1")->isChecked());
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), block);
}

}  // namespace
