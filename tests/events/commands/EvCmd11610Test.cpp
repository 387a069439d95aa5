// The key input dialog.
#include "events/commands/EvCmd11610.h"

#include <QCheckBox>

#include "controls/DashBox.h"
#include "events/EventCommands.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

// Ten variables, the fifth "Touche" and the seventh "Durée".
class EvCmd11610Test : public CommandDialogTest {
protected:
    EvCmd11610Test()
    {
        // The count comes first, so that items 5 and 7 exist when they are named.
        DBVariable->SetCount(10);
        DBVariable->FindItem(5)->Name = "Touche";
        DBVariable->FindItem(7)->Name = "Durée";
    }

    static QCheckBox* Box(TFormEvCmdBase& dialog, int n)
    {
        // The temporary string lives until the end of the full expression, so the pointer is valid
        // during the call.
        return Control<QCheckBox>(dialog, ("CheckBox" + std::to_string(n)).c_str());
    }
    static TDashBox* Variable(TFormEvCmdBase& dialog, int n)
    {
        return Control<TDashBox>(dialog, ("DashBox" + std::to_string(n)).c_str());
    }

    // Runs the dialog to OK and returns the lines as they are afterwards. Where the call is an
    // argument of EXPECT_EQ, the checks in act run before the comparison.
    std::vector<std::string> Confirm(std::function<void(TFormEvCmdBase&)> act = {})
    {
        EXPECT_TRUE(Run(kCmdKeyInput, [&](TFormEvCmdBase& dialog) {
            if (act)
                act(dialog);
            ClickOk(dialog);
        }));
        return Dump(Lines);
    }
};

TEST_F(EvCmd11610Test, ANewCommandStartsFromTheLastOneConfirmed)
{
    EXPECT_EQ(Confirm([](TFormEvCmdBase& dialog) {
                  EXPECT_EQ(Variable(dialog, 1)->Text(), "0001");
                  // The time box shows its variable while disabled.
                  EXPECT_TRUE(Box(dialog, 7)->isEnabled());
                  EXPECT_FALSE(Variable(dialog, 2)->isEnabled());
                  EXPECT_EQ(Variable(dialog, 2)->Text(), "0001");
                  for (int n : {1, 2, 3, 4, 8, 9, 10, 11})
                      EXPECT_TRUE(Box(dialog, n)->isChecked()) << n;
                  for (int n : {5, 6, 7})
                      EXPECT_FALSE(Box(dialog, n)->isChecked()) << n;
                  // Counting parameters from 0, box 5 sets number 5, box 8 clears number 11 and
                  // box 7 sets number 8.
                  Box(dialog, 5)->click();
                  Box(dialog, 8)->click();
                  Box(dialog, 7)->click();
                  EXPECT_TRUE(Variable(dialog, 2)->isEnabled());
              }),
              std::vector<std::string>{"0:11610 [1 1 1 1 1 1 0 1 1 1 1 0 1 1]"});
    Lines.Clear();
    EXPECT_EQ(Confirm(), std::vector<std::string>{"0:11610 [1 1 1 1 1 1 0 1 1 1 1 0 1 1]"});
}

TEST_F(EvCmd11610Test, OlderLinesReadTheirParametersByLength)
{
    struct TCase {
        std::vector<int32_t> In;
        std::string Out;
    };
    // Counted from 0, a full line holds the key variable, the wait flag, flags 2 to 4, digits (5),
    // operators (6), the time variable (7), its flag (8), shift (9) and the arrows (10 to 13).
    // With eight parameters the time flag is missing and 0 is written, not the remembered 1; a
    // ninth supplies it. With ten, number 5 is shift and 6 to 9 are the arrows, so 1 0 1 0 1 ends
    // up at 9 to 13, and digits, operators and time come out as the remembered 1 0 7 1.
    const TCase cases[] = {
        // The one arrow flag gives the four arrow keys; no shift key.
        {{5, 1, 0, 1, 0}, "0:11610 [5 1 0 1 0 1 0 7 1 0 0 0 0 0]"},
        {{5, 0, 1, 0, 1}, "0:11610 [5 0 1 0 1 1 0 7 1 0 1 1 1 1]"},
        // Digits, operators and the time; shift and arrows as remembered.
        {{5, 1, 1, 0, 0, 0, 1, 4}, "0:11610 [5 1 1 0 0 0 1 4 0 0 1 0 1 1]"},
        {{5, 1, 1, 0, 0, 0, 1, 4, 1}, "0:11610 [5 1 1 0 0 0 1 4 1 0 1 0 1 1]"},
        // Shift and the four arrows; digits, operators and the time as remembered.
        {{5, 1, 1, 1, 1, 1, 0, 1, 0, 1}, "0:11610 [5 1 1 1 1 1 0 7 1 1 0 1 0 1]"},
        {{5, 1, 1, 1, 1, 0, 1, 3, 1, 1, 0}, "0:11610 [5 1 1 1 1 0 1 3 1 1 0 0 0 0]"},
        {{5, 1, 0, 1, 1, 1, 1, 3, 1, 0, 1, 0, 0, 1}, "0:11610 [5 1 0 1 1 1 1 3 1 0 1 0 0 1]"},
    };
    for (const TCase& c : cases) {
        // Remembered: digits on, time stored in variable 7, shift off, left off.
        SetLines(Lines, {Line(kCmdKeyInput, {1, 1, 1, 1, 1, 1, 0, 7, 1, 0, 1, 0, 1, 1})});
        // Run anew for each case, because confirming the case below replaces the remembered
        // values.
        Confirm();
        SetLines(Lines, {Line(kCmdKeyInput, c.In)});
        EXPECT_EQ(Confirm(), std::vector<std::string>{c.Out}) << c.In.size();
    }
}

TEST_F(EvCmd11610Test, TheTimeControlsFollowTheWaitAndTimeFlags)
{
    SetLines(Lines, {Line(kCmdKeyInput, {5, 1, 1, 1, 1, 0, 0, 7, 1, 1, 1, 1, 1, 1})});
    EXPECT_EQ(Confirm([](TFormEvCmdBase& dialog) {
                  EXPECT_EQ(Variable(dialog, 1)->Text(), "0005:Touche");
                  EXPECT_TRUE(Variable(dialog, 2)->isEnabled());
                  EXPECT_EQ(Variable(dialog, 2)->Text(), "0007:Durée");
                  // Switching the wait off disables the time box without unchecking it, so
                  // switching it on again enables the time variable too.
                  Box(dialog, 1)->click();
                  EXPECT_FALSE(Box(dialog, 7)->isEnabled());
                  EXPECT_TRUE(Box(dialog, 7)->isChecked());
                  EXPECT_FALSE(Variable(dialog, 2)->isEnabled());
                  EXPECT_EQ(Variable(dialog, 2)->Text(), "0007:Durée");
                  Box(dialog, 1)->click();
                  EXPECT_TRUE(Variable(dialog, 2)->isEnabled());
                  Box(dialog, 7)->click();
                  EXPECT_FALSE(Variable(dialog, 2)->isEnabled());
                  // Ends with wait and time both off; the time variable 7 is still written, with 0
                  // as its flag.
                  Box(dialog, 1)->click();
              }),
              std::vector<std::string>{"0:11610 [5 0 1 1 1 0 0 7 0 1 1 1 1 1]"});
}

TEST_F(EvCmd11610Test, EachVariableBoxChangesItsOwnVariable)
{
    SetLines(Lines, {Line(kCmdKeyInput, {5, 1, 1, 1, 1, 0, 0, 7, 1, 1, 1, 1, 1, 1})});
    EXPECT_EQ(Confirm([](TFormEvCmdBase& dialog) {
                  // Each answer gives the variable the picker should open on, then the choice: 7
                  // becomes 2 for the time, and 5 becomes 9 for the key. After each change the
                  // other box is checked.
                  AnswerVariablePicker(7, 2);
                  Variable(dialog, 2)->Click();
                  EXPECT_EQ(Variable(dialog, 1)->Text(), "0005:Touche");
                  AnswerVariablePicker(5, 9);
                  Variable(dialog, 1)->Click();
                  EXPECT_EQ(Variable(dialog, 2)->Text(), "0002");
              }),
              std::vector<std::string>{"0:11610 [9 1 1 1 1 0 0 2 1 1 1 1 1 1]"});
    // Choosing other variables changes the line, but DataChanged stays false as no variable was
    // renamed.
    EXPECT_FALSE(DataChanged);
}

TEST_F(EvCmd11610Test, CancelKeepsTheLinesAndTheRememberedValuesButReportsARename)
{
    const std::vector<std::string> edited = {"0:11610 [5 1 1 1 1 0 0 7 1 1 1 1 1 1]"};
    SetLines(Lines, {Line(kCmdKeyInput, {5, 1, 1, 1, 1, 0, 0, 7, 1, 1, 1, 1, 1, 1})});
    EXPECT_FALSE(Run(kCmdKeyInput, [](TFormEvCmdBase& dialog) {
        Box(dialog, 3)->click();
        // No variable is chosen here, only a new name given to variable 5. The box keeps its old
        // text, and DataChanged is set even though the dialog is cancelled too.
        AnswerVariablePicker(5, std::nullopt, "Code");
        Variable(dialog, 1)->Click();
        EXPECT_EQ(Variable(dialog, 1)->Text(), "0005:Touche");
        ClickCancel(dialog);
    }));
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(Dump(Lines), edited);
    Lines.Clear();
    // The defaults come back: neither the click on box 3 nor the values read from the cancelled
    // line, such as variables 5 and 7, were remembered.
    EXPECT_EQ(Confirm(), std::vector<std::string>{"0:11610 [1 1 1 1 1 0 0 1 0 1 1 1 1 1]"});
}

TEST(EvCmd11610, TheWindow)
{
    TFormEvCmd11610 dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Demander l'appui d'une touche");
    EXPECT_EQ(dialog.Code, kCmdKeyInput);
}

}  // namespace
