/*
 * Drives the dialog of the wait command (kCmdWait, 11410) and compares the event line it leaves
 * behind. Answer opens the dialog on the fixture's Lines, checks its controls, lets a callback act
 * and then confirms or cancels; Dump turns the result into text such as 11410 [25 0], the duration
 * followed by the key flag. The order of runs within a test matters, since a confirmed duration
 * becomes the starting value of the next new command.
 */
#include "events/commands/EvCmd11410.h"

#include <QLabel>
#include <QRadioButton>

#include "controls/DialEdits.h"
#include "events/EventCommands.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

class EvCmd11410Test : public CommandDialogTest {
protected:
    // Opens the dialog and checks it: the key button checked or not and the duration shown
    // (empty while the dial is disabled); then Act, and OK.
    bool Answer(bool key, const QString& shown, std::function<void(TFormEvCmdBase&)> act = {}, bool ok = true)
    {
        return Run(kCmdWait, [&](TFormEvCmdBase& dialog) {
            auto* dial = Control<TDialEdit>(dialog, "DialEdit1");
            EXPECT_EQ(Control<QRadioButton>(dialog, "RadioButton1")->isChecked(), !key);
            EXPECT_EQ(Control<QRadioButton>(dialog, "RadioButton2")->isChecked(), key);
            EXPECT_EQ(dial->isEnabled(), !key);
            EXPECT_EQ(Control<QLabel>(dialog, "Label1")->isEnabled(), !key);
            EXPECT_EQ(dial->text(), shown);
            if (act)
                act(dialog);
            ok ? ClickOk(dialog) : ClickCancel(dialog);
        });
    }
};

TEST_F(EvCmd11410Test, ANewWaitStartsFromTheLastDurationAndWithoutTheKey)
{
    // Ten is the starting value before anything was confirmed, one second since the label counts
    // in tenths.
    EXPECT_TRUE(Answer(false, "10", [](TFormEvCmdBase& dialog) { Control<TDialEdit>(dialog, "DialEdit1")->setText("25"); }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11410 [25 0]"}));

    SetLines(Lines, {Line(kCmdWait, {40, 1})});
    // The dial is empty while the key is chosen, yet OK writes back the line's 40.
    EXPECT_TRUE(Answer(true, ""));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11410 [40 1]"}));

    // With no line left the next run is a new command; it offers 40, taken from the line just
    // confirmed.
    Lines.Clear();
    EXPECT_FALSE(Answer(false, "40", [](TFormEvCmdBase& dialog) { Control<TDialEdit>(dialog, "DialEdit1")->setText("7"); },
                        false));
    EXPECT_EQ(Lines.Count(), 0);
    EXPECT_TRUE(Answer(false, "40"));  // the key flag is never carried over, the cancelled 7 neither
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11410 [40 0]"}));
}

TEST_F(EvCmd11410Test, TheKeyButtonDisablesTheDurationAndKeepsIt)
{
    SetLines(Lines, {Line(kCmdWait, {15})});  // an older line without the key flag
    EXPECT_TRUE(Answer(false, "15", [](TFormEvCmdBase& dialog) {
        Control<QRadioButton>(dialog, "RadioButton2")->click();
        EXPECT_FALSE(Control<TDialEdit>(dialog, "DialEdit1")->isEnabled());
        Control<QRadioButton>(dialog, "RadioButton1")->click();
        EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->text(), "15");
        // Ending on the key button shows that OK writes 15 although the dial is disabled, and adds
        // the second parameter that the line lacked.
        Control<QRadioButton>(dialog, "RadioButton2")->click();
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11410 [15 1]"}));
}

// The edit shows what its bounds allow; only a duration the user changes is held to them.
TEST_F(EvCmd11410Test, ADurationPastTheLimitIsShownAsTheLimitAndKeptUnlessChanged)
{
    SetLines(Lines, {Line(kCmdWait, {4000, 0})});
    EXPECT_TRUE(Answer(false, "1000"));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11410 [4000 0]"}));
    // The line still holds 4000, so the dial shows 1000 again; 999 is a real change and replaces
    // the stored value.
    EXPECT_TRUE(Answer(false, "1000", [](TFormEvCmdBase& dialog) { Control<TDialEdit>(dialog, "DialEdit1")->setText("999"); }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11410 [999 0]"}));
}

TEST(EvCmd11410, TheWindow)
{
    TFormEvCmd11410 dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Attendre");
    EXPECT_EQ(dialog.size(), QSize(313, 129));
    EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->MinValue(), 0);
    // In tenths of a second this allows up to 100 seconds.
    EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->MaxValue(), 1000);
    EXPECT_EQ(Control<QLabel>(dialog, "Label1")->text(), "dixièmes de seconde");
}

}  // namespace
