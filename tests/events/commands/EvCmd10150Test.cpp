/*
 * Checks what the number input dialog shows, what it writes into the event line and what it
 * remembers from one opening to the next. A test fills or clears Lines, then calls Answer, which
 * compares the two controls on opening, runs a callback on the dialog and closes it with OK or
 * Cancel. Inside that callback Pick drives the variable picker opened from the box. Remembered
 * values carry over between calls, so the steps of a test depend on their order.
 */
#include "events/commands/EvCmd10150.h"

#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "events/EventCommands.h"
#include "shell/SelVariable.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

// A database of 10 variables, variable 7 named "Or".
class EvCmd10150Test : public CommandDialogTest {
protected:
    EvCmd10150Test()
    {
        DBVariable->SetCount(10);
        DBVariable->FindItem(7)->Name = "Or";
    }

    // Opens the dialog, checks the digits and the variable shown, then Act, then OK or Cancel.
    bool Answer(const QString& digits, const QString& variable, std::function<void(TFormEvCmdBase&)> act = {},
                bool ok = true)
    {
        return Run(kCmdNumberInput, [&](TFormEvCmdBase& dialog) {
            EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->text(), digits);
            EXPECT_EQ(Control<TDashBox>(dialog, "DashBox1")->Text(), variable);
            if (act)
                act(dialog);
            ok ? ClickOk(dialog) : ClickCancel(dialog);
        });
    }

    // Clicks the variable box; the picker, given Given, renames variable 2 when asked and
    // closes with Chosen on OK, or cancels.
    static void Pick(TFormEvCmdBase& dialog, int32_t given, int32_t chosen, bool ok, const char* rename = nullptr)
    {
        // The handler has to be registered before the Click below, since the click opens the
        // picker and the box is read right after it.
        WhenShown<TFormSelVariable>([=, &dialog](TFormSelVariable& picker) {
            EXPECT_EQ(picker.VariableId, given);
            EXPECT_EQ(picker.parentWidget(), &dialog);
            if (rename) {
                // Names counts from 0 while variable ids count from 1, so index 1 is variable 2.
                picker.Names[1] = rename;
                picker.ApplyNames();
            }
            picker.VariableId = chosen;
            ok ? picker.accept() : picker.reject();
        });
        Control<TDashBox>(dialog, "DashBox1")->Click();
    }
};

TEST_F(EvCmd10150Test, ANewInputStartsFromTheLastConfirmedOne)
{
    EXPECT_TRUE(Answer("1", "0001"));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10150 [1 1]"}));

    Lines.Clear();
    EXPECT_TRUE(Answer("1", "0001", [](TFormEvCmdBase& dialog) {
        Control<TDialEdit>(dialog, "DialEdit1")->setText("4");
        Pick(dialog, 1, 7, true);
        EXPECT_EQ(Control<TDashBox>(dialog, "DashBox1")->Text(), "0007:Or");
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10150 [4 7]"}));

    Lines.Clear();
    // The dialog opens on the 4 and 7 confirmed above; choosing variable 3 and then cancelling
    // must leave both as the next starting values.
    EXPECT_FALSE(Answer("4", "0007:Or", [](TFormEvCmdBase& dialog) { Pick(dialog, 7, 3, true); }, false));
    EXPECT_EQ(Lines.Count(), 0);
    EXPECT_TRUE(Answer("4", "0007:Or"));  // the cancelled choice was not remembered
}

TEST_F(EvCmd10150Test, AnEditedLineShowsItsValuesAndAMissingVariableShowsNothing)
{
    SetLines(Lines, {Line(kCmdNumberInput, {9, 7}, {}, 2)});
    EXPECT_TRUE(Answer("6", "0007:Or"));  // shown within the editor's limit, kept unless changed
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10150 [9 7]"}));

    // Variable 40 lies past the 10 in the database, so the box has no text to show, yet the number
    // survives an unchanged OK.
    SetLines(Lines, {Line(kCmdNumberInput, {3, 40})});
    EXPECT_TRUE(Answer("3", ""));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10150 [3 40]"}));
}

TEST_F(EvCmd10150Test, ARenameInThePickerIsReportedEvenWhenEverythingIsCancelled)
{
    // The picker's choice of 5 is rejected, so the box stays on variable 2, but its caption picks
    // up the new name. ApplyNames has by then changed the data, which is why DataChanged stays set
    // after both cancels.
    SetLines(Lines, {Line(kCmdNumberInput, {2, 2})});
    EXPECT_FALSE(Answer("2", "0002", [](TFormEvCmdBase& dialog) {
        Pick(dialog, 2, 5, false, "Score");
        EXPECT_EQ(Control<TDashBox>(dialog, "DashBox1")->Text(), "0002:Score");
    }, false));
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10150 [2 2]"}));
}

TEST(EvCmd10150, TheWindow)
{
    TFormEvCmd10150 dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Entrer un nombre");
    EXPECT_EQ(dialog.size(), QSize(321, 105));
    EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->MinValue(), 1);
    EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->MaxValue(), 6);
}

}  // namespace
