/*
 * Checks the dialog shared by the commands 12110 (set a label) and 12120 (go to a label), which
 * differ in code and title. Label runs it, compares the number proposed, types another and ends
 * with OK or Cancel. Both commands share one remembered number, so the runs within a test build on
 * each other.
 */
#include "events/commands/EvCmd12110.h"

#include "controls/DialEdits.h"
#include "events/EventCommands.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

class EvCmd12110Test : public CommandDialogTest {
protected:
    // Shows the dialog of Code, checks the number it proposes, types Typed and confirms.
    bool Label(int32_t code, int32_t proposed, int32_t typed, bool ok = true)
    {
        // Run answers true after OK and false after Cancel, and the tests rely on that result.
        return Run(code, [&](TFormEvCmdBase& dialog) {
            TDialEdit* edit = Control<TDialEdit>(dialog, "DialEdit1");
            EXPECT_EQ(edit->Value(), proposed) << code;
            edit->setText(QString::number(typed));
            ok ? ClickOk(dialog) : ClickCancel(dialog);
        });
    }
};

TEST_F(EvCmd12110Test, BothLabelCommandsProposeTheNumberLastConfirmedInEither)
{
    EXPECT_TRUE(Label(kCmdLabel, 1, 7));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:12110 [7]"}));
    Lines.Clear();
    EXPECT_TRUE(Label(kCmdGoToLabel, 7, 9));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:12120 [9]"}));
    Lines.Clear();
    // The cancelled 3 is not remembered: the next dialog still proposes 9.
    EXPECT_FALSE(Label(kCmdLabel, 9, 3, false));
    EXPECT_EQ(Lines.Count(), 0);
    EXPECT_FALSE(Label(kCmdGoToLabel, 9, 3, false));
}

TEST_F(EvCmd12110Test, AnEditedLineShowsItsOwnNumberWithinTheLimitAndKeepsIt)
{
    SetLines(Lines, {Line(kCmdGoToLabel, {12})});
    EXPECT_FALSE(Label(kCmdGoToLabel, 12, 40, false));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:12120 [12]"}));
    EXPECT_EQ(SharedCommandValues.LastLabel, 1);

    // A number past the editor's limit is shown as the limit and kept unless changed; a new
    // label does not start from it.
    SetLines(Lines, {Line(kCmdLabel, {250})});
    // The edit shows 100 for 250, so writing back what it shows would change a line the user left
    // alone.
    EXPECT_TRUE(Run(kCmdLabel, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->text(), "100");
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:12110 [250]"}));
    EXPECT_EQ(SharedCommandValues.LastLabel, 1);
}

TEST(EvCmd12110, TheTwoWindows)
{
    TFormEvCmd12110 label(nullptr);
    EXPECT_EQ(label.windowTitle(), "Mettre une étiquette");
    EXPECT_EQ(label.size(), QSize(313, 105));
    EXPECT_EQ(label.Code, kCmdLabel);
    // The second window comes from the factory by its code, which also checks that 12120 is
    // registered there.
    const std::unique_ptr<TFormEvCmdBase> goTo = CreateCommandDialog(kCmdGoToLabel, nullptr);
    EXPECT_EQ(goTo->windowTitle(), "Aller à une étiquette");
    EXPECT_EQ(goTo->Code, kCmdGoToLabel);
    EXPECT_EQ(Control<TDialEdit>(*goTo, "DialEdit1")->MaxValue(), 100);
    EXPECT_EQ(Control<TDialEdit>(*goTo, "DialEdit1")->MinValue(), 1);
}

}  // namespace
