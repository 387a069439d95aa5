/*
 * Checks the switch dialog by comparing a snapshot of its controls with the expected one and then
 * the event line it writes. Answer opens the dialog, takes the snapshot, runs a callback that
 * clicks or types, and closes with OK or Cancel. The written parameters are the mode, two values
 * whose meaning depends on the mode, and the operation. Confirmed values are remembered for later
 * openings, so consecutive Answer calls in a test build on one another.
 */
#include "events/commands/EvCmd10210.h"

#include <QLabel>
#include <QRadioButton>

#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "events/EventCommands.h"
#include "shell/SelSwitch.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

// What the dialog shows: the checked mode and operation, then the texts of the two dash boxes
// and the two dial edits (empty while disabled).
struct TShown {
    // Both are positions counted from 0 in their group of three radio buttons, or -1 when none is
    // checked. They match the first and last parameters of the written line.
    int Mode, Operation;
    QString Switch, First, Last, Variable;
    friend bool operator==(const TShown&, const TShown&) = default;
    // GoogleTest prints a mismatch through this operator; the brackets keep an empty text visible
    // in the message.
    friend std::ostream& operator<<(std::ostream& out, const TShown& s)
    {
        return out << s.Mode << " " << s.Operation << " [" << s.Switch.toStdString() << "] [" << s.First.toStdString()
                   << "] [" << s.Last.toStdString() << "] [" << s.Variable.toStdString() << "]";
    }
};

// Answers the position of the first checked button in names, so the order of the list decides the
// number: with only the third one checked the result is 2.
int CheckedTag(QWidget& dialog, std::initializer_list<const char*> names)
{
    int tag = 0;
    for (const char* name : names) {
        if (Control<QRadioButton>(dialog, name)->isChecked())
            return tag;
        ++tag;
    }
    return -1;
}

TShown EvCmd10210Shown(QWidget& dialog)
{
    // The values fill TShown by position, so they must follow the order of its fields. Four of
    // them are strings, and swapping two would still compile.
    return {CheckedTag(dialog, {"RadioButton1", "RadioButton2", "RadioButton3"}),
            CheckedTag(dialog, {"RadioButton4", "RadioButton5", "RadioButton6"}),
            Control<TDashBox>(dialog, "DashBox1")->Text(),
            Control<TDialEdit>(dialog, "DialEdit1")->text(),
            Control<TDialEdit>(dialog, "DialEdit2")->text(),
            Control<TDashBox>(dialog, "DashBox2")->Text()};
}

// A database of 50 switches, switch 12 named "Porte", and 10 variables.
class EvCmd10210Test : public CommandDialogTest {
protected:
    EvCmd10210Test()
    {
        DBSwitch->SetCount(50);
        DBSwitch->FindItem(12)->Name = "Porte";
        DBVariable->SetCount(10);
    }

    // Opens the dialog, checks what it shows, then Act and OK or Cancel.
    bool Answer(const TShown& shown, std::function<void(TFormEvCmdBase&)> act = {}, bool ok = true)
    {
        return Run(kCmdSwitches, [&](TFormEvCmdBase& dialog) {
            EXPECT_EQ(EvCmd10210Shown(dialog), shown);
            if (act)
                act(dialog);
            ok ? ClickOk(dialog) : ClickCancel(dialog);
        });
    }
    // QAbstractButton is the common Qt base, so radio buttons are reached by name without their
    // exact type; click() acts on the button as a user would.
    static void Click(TFormEvCmdBase& dialog, const char* name) { Control<QAbstractButton>(dialog, name)->click(); }
};

TEST_F(EvCmd10210Test, AFreshDialogTurnsSwitchOneOn)
{
    // One switch is written as a range with equal ends, hence 1 twice between mode 0 and operation
    // 0.
    EXPECT_TRUE(Answer({0, 0, "0001", "", "", ""}));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10210 [0 1 1 0]"}));
}

TEST_F(EvCmd10210Test, EachModeWritesItsOwnValuesAndKeepsTheOthers)
{
    // Switch 12 is stored as both ends, so changing to the range mode starts at 12 to 12. Typing
    // 20 as the end then gives [1 12 20 2], with the operation untouched.
    SetLines(Lines, {Line(kCmdSwitches, {0, 12, 12, 2}, {}, 1)});
    EXPECT_TRUE(Answer({0, 2, "0012:Porte", "", "", ""}, [](TFormEvCmdBase& dialog) {
        Click(dialog, "RadioButton2");
        EXPECT_EQ(EvCmd10210Shown(dialog), (TShown{1, 2, "", "12", "12", ""}));
        Control<TDialEdit>(dialog, "DialEdit2")->setText("20");
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10210 [1 12 20 2]"}));

    // In mode 2 the second parameter is a variable and the third is written as 0. Passing through
    // the two other modes must not disturb variable 4, which comes back when RadioButton3 is
    // clicked.
    SetLines(Lines, {Line(kCmdSwitches, {2, 4, 0, 1})});
    EXPECT_TRUE(Answer({2, 1, "", "", "", "0004"}, [](TFormEvCmdBase& dialog) {
        Click(dialog, "RadioButton2");  // the remembered range, not the variable
        EXPECT_EQ(EvCmd10210Shown(dialog), (TShown{1, 1, "", "12", "20", ""}));
        Click(dialog, "RadioButton1");
        EXPECT_EQ(EvCmd10210Shown(dialog), (TShown{0, 1, "0012:Porte", "", "", ""}));
        Click(dialog, "RadioButton3");
        Click(dialog, "RadioButton6");
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10210 [2 4 0 2]"}));
}

TEST_F(EvCmd10210Test, TheRangeIsClampedToTheSwitchCount)
{
    // With 50 switches the stored end 80 is shown as 50 and also written as 50, even though the
    // user changes nothing.
    SetLines(Lines, {Line(kCmdSwitches, {1, 30, 80, 0})});
    EXPECT_TRUE(Answer({1, 0, "", "30", "50", ""}));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10210 [1 30 50 0]"}));
    Lines.Clear();
    // The end stored stood for no control: the kind is remembered, the range is not.
    EXPECT_TRUE(Answer({1, 0, "", "1", "1", ""}));
    // A range typed is remembered whole.
    EXPECT_TRUE(Answer({1, 0, "", "1", "1", ""}, [](TFormEvCmdBase& dialog) {
        // The text 80 is brought down to 50 by the edit, so the line gets 1 to 50 and the next new
        // dialog opens on that same range.
        Control<TDialEdit>(dialog, "DialEdit2")->setText("80");
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10210 [1 1 50 0]"}));
    Lines.Clear();
    EXPECT_TRUE(Answer({1, 0, "", "1", "50", ""}));
}

TEST_F(EvCmd10210Test, CancelRemembersNothingButARenameInThePickerIsReported)
{
    EXPECT_FALSE(Answer({0, 0, "0001", "", "", ""}, [](TFormEvCmdBase& dialog) {
        WhenShown<TFormSelSwitch>([&dialog](TFormSelSwitch& picker) {
            EXPECT_EQ(picker.SwitchId, 1);
            EXPECT_EQ(picker.parentWidget(), &dialog);
            // Index 0 is switch 1, the one the dialog opened on. The rename outlives the Cancel,
            // whereas the choice of switch 12 and the operation clicked below are dropped: the
            // last Answer opens on switch 1 again.
            picker.Names[0] = "Lumière";
            picker.ApplyNames();
            picker.SwitchId = 12;
            picker.accept();
        });
        Click(dialog, "RadioButton5");
        Control<TDashBox>(dialog, "DashBox1")->Click();
        EXPECT_EQ(EvCmd10210Shown(dialog), (TShown{0, 1, "0012:Porte", "", "", ""}));
    }, false));
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(Lines.Count(), 0);
    EXPECT_EQ(DBSwitch->FindItem(1)->Name, "Lumière");
    EXPECT_TRUE(Answer({0, 0, "0001:Lumière", "", "", ""}));
}

TEST_F(EvCmd10210Test, ThePickersCancelKeepsTheSwitch)
{
    EXPECT_TRUE(Answer({0, 0, "0001", "", "", ""}, [](TFormEvCmdBase& dialog) {
        WhenShown<TFormSelSwitch>([](TFormSelSwitch& picker) {
            picker.SwitchId = 30;
            picker.reject();
        });
        Control<TDashBox>(dialog, "DashBox1")->Click();
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10210 [0 1 1 0]"}));
    // This picker never calls ApplyNames, so nothing in the database changed and the flag stays
    // clear.
    EXPECT_FALSE(DataChanged);
}

TEST(EvCmd10210, TheWindow)
{
    // The window is built directly, without Run, since its caption, size and lower limit need no
    // event line.
    TFormEvCmd10210 dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Modifier interrupteur(s)");
    EXPECT_EQ(dialog.size(), QSize(377, 209));
    EXPECT_EQ(Control<QLabel>(dialog, "Label1")->text(), "à");
    EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->MinValue(), 1);
}

}  // namespace
