// What every command dialog with a window does with its remembered values: a new command shows
// them, an edited one shows its own line, OK remembers what it wrote and Cancel nothing.
#include <functional>

#include <QCheckBox>
#include <QRadioButton>

#include "controls/DialEdits.h"
#include "events/EventCommands.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

// Adds the records that the cases refer to. The tree entry and the map of 20 by 15 cells come from
// the base fixture.
class CommandDialogsTest : public CommandDialogTest {
protected:
    CommandDialogsTest()
    {
        // The tables must be large enough for the ids and rows used in the cases: choosing row 1
        // for kCmdShowAnimation, for example, needs a second animation and yields id 2.
        DBPlayer->Reset(3);
        DBJob->Reset(2);
        DBBattle->Commands->Reset(2);
        DBMonGroup->Reset(3);
        DBGround->Reset(2);
        DBItem->Reset(2);
        DBVariable->SetCount(10);
        DBAnimation->Reset(2);
        DBChipSet->Reset(2);
    }
};

using TAnswer = std::function<void(TFormEvCmdBase&)>;

// The returned action keeps the pointer and not the text, so name must outlive it; the cases pass
// string literals.
TAnswer ClickRadio(const char* name)
{
    return [name](TFormEvCmdBase& dialog) { Control<QRadioButton>(dialog, name)->click(); };
}

// Goes through Choose, which also emits activated, because setCurrentIndex alone doesn't send the
// signal of a user's choice.
TAnswer ChooseRow(const char* name, int row)
{
    return [name, row](TFormEvCmdBase& dialog) { Choose(Control<QComboBox>(dialog, name), row); };
}

struct TCase {
    int32_t Code;
    // Applied to the open dialog before it is confirmed or cancelled.
    TAnswer Change;
    std::string New;      // a new command as first shown
    std::string Changed;  // after Change
    // Differs from the changed line in each case, so a new command that shows these values
    // afterwards can't have them from the step before.
    TZynEventScriptLine Edited;
    // Edited in Dump's format, expected both from the edited command and from the new ones that
    // follow it.
    std::string EditedBack;
};

// Each case runs its dialog several times in a fixed order, and each run relies on what the
// earlier ones left remembered. Moving or dropping a step changes what the later ones should show.
TEST_F(CommandDialogsTest, NewCommandsShowTheLastConfirmedValuesAndEditedOnesTheirOwn)
{
    // Where a line holds a cell, its Edited values use map 3 and cell 9, 7, the default cell of
    // the fixture's map. A new command falls back to that cell, so another one would come back
    // from the edited command but not from the new one after it.
    const TCase cases[] = {
        {kCmdBattle, ClickRadio("RadioButtonC2"), "0:10710 [0 1 0 0 0 0 0 1 1]", "0:10710 [0 1 0 1 0 0 0 1 1]",
         Line(kCmdBattle, {1, 5, 2, 1, 0, 1, 3, 2, 2}), "0:10710 [1 5 2 1 0 1 3 2 2]"},
        {kCmdShop, ClickRadio("RadioButtonA2"), "0:10720 [0 0 0 0]", "0:10720 [1 0 0 0]",
         Line(kCmdShop, {2, 2, 0, 0}), "0:10720 [2 2 0 0]"},
        {kCmdInn, ChooseRow("ComboBox1", 1), "0:10730 [0 0 0]", "0:10730 [1 0 0]",
         Line(kCmdInn, {1, 500, 0}), "0:10730 [1 500 0]"},
        {kCmdNameInput, ClickRadio("RadioButtonA2"), "0:10740 [1 0 0]", "0:10740 [1 1 0]",
         Line(kCmdNameInput, {3, 1, 1}), "0:10740 [3 1 1]"},
        {kCmdClassChange, ClickRadio("RadioButtonA2"), "0:1008 [1 1 1 0 0 0 0]", "0:1008 [1 1 1 1 0 0 0]",
         Line(kCmdClassChange, {1, 2, 2, 0, 2, 1, 1}), "0:1008 [1 2 2 0 2 1 1]"},
        {kCmdBattleCommands, ChooseRow("ComboBox2", 1), "0:1009 [1 1 0 0]", "0:1009 [1 1 1 0]",
         Line(kCmdBattleCommands, {1, 3, 2, 1}), "0:1009 [1 3 2 1]"},
        {kCmdLabel,
         [](TFormEvCmdBase& dialog) { Control<TDialEdit>(dialog, "DialEdit1")->setText("7"); },
         "0:12110 [1]", "0:12110 [7]", Line(kCmdLabel, {12}), "0:12110 [12]"},
        {kCmdShowAnimation, ChooseRow("ComboBox1", 1), "0:11210 [1 10001 1 0]", "0:11210 [2 10001 1 0]",
         Line(kCmdShowAnimation, {1, 10005, 1, 1}), "0:11210 [1 10005 1 1]"},
        {kCmdHeroTransparency, ClickRadio("RadioButtonA2"), "0:11310 [0]", "0:11310 [1]",
         Line(kCmdHeroTransparency, {0}), "0:11310 [0]"},
        {kCmdFlashEvent, ChooseRow("ComboBox1", 2), "0:11320 [10001 31 31 31 31 10 1]",
         "0:11320 [10003 31 31 31 31 10 1]", Line(kCmdFlashEvent, {10004, 5, 6, 7, 8, 100, 1}),
         "0:11320 [10004 5 6 7 8 100 1]"},
        {kCmdChangeTileSet, ChooseRow("ComboBox1", 1), "0:11710 [1]", "0:11710 [2]", Line(kCmdChangeTileSet, {1}),
         "0:11710 [1]"},
        {kCmdEncounterRate,
         [](TFormEvCmdBase& dialog) { Control<TDialEdit>(dialog, "DialEdit1")->setText("40"); },
         "0:11740 [25]", "0:11740 [40]", Line(kCmdEncounterRate, {999}), "0:11740 [999]"},
        {kCmdChangeTile, ClickRadio("RadioButtonA2"), "0:11750 [0 0 0]", "0:11750 [1 0 0]",
         Line(kCmdChangeTile, {0, 12, 143}), "0:11750 [0 12 143]"},
        {kCmdTeleportAllowed, ClickRadio("RadioButtonA2"), "0:11820 [0]", "0:11820 [1]",
         Line(kCmdTeleportAllowed, {0}), "0:11820 [0]"},
        {kCmdEscapeAllowed, ClickRadio("RadioButtonA2"), "0:11840 [0]", "0:11840 [1]",
         Line(kCmdEscapeAllowed, {0}), "0:11840 [0]"},
        {kCmdSaveAllowed, ClickRadio("RadioButtonA2"), "0:11930 [0]", "0:11930 [1]", Line(kCmdSaveAllowed, {0}),
         "0:11930 [0]"},
        {kCmdMenuAllowed, ClickRadio("RadioButtonA2"), "0:11960 [0]", "0:11960 [1]", Line(kCmdMenuAllowed, {0}),
         "0:11960 [0]"},
        // The cell and the direction are not remembered: a new one starts on the default cell.
        {kCmdVehiclePlace, ClickRadio("RadioButton3"), "0:10850 [0 0 3 9 7 0]", "0:10850 [2 0 3 9 7 0]",
         Line(kCmdVehiclePlace, {1, 0, 3, 9, 7, 0}), "0:10850 [1 0 3 9 7 0]"},
        {kCmdEventPlace, ClickRadio("RadioButtonA2"), "0:10860 [10005 0 9 7 0]", "0:10860 [10005 1 1 1 0]",
         Line(kCmdEventPlace, {10005, 0, 9, 7, 0}), "0:10860 [10005 0 9 7 0]"},
        {kCmdTerrainId, ClickRadio("RadioButtonA2"), "0:10910 [0 9 7 1]", "0:10910 [1 1 1 1]",
         Line(kCmdTerrainId, {0, 9, 7, 4}), "0:10910 [0 9 7 4]"},
        {kCmdEventIdAt, ClickRadio("RadioButtonA2"), "0:10920 [0 9 7 1]", "0:10920 [1 1 1 1]",
         Line(kCmdEventIdAt, {0, 9, 7, 4}), "0:10920 [0 9 7 4]"},
        {kCmdTeleportPoints, ClickRadio("RadioButtonA2"), "0:11810 [0 3 9 7 0 1]", "0:11810 [1 3 9 7 0 1]",
         Line(kCmdTeleportPoints, {0, 3, 9, 7, 1, 5}), "0:11810 [0 3 9 7 1 5]"},
        {kCmdEscapePoint,
         [](TFormEvCmdBase& dialog) { Control<QCheckBox>(dialog, "CheckBox1")->click(); },
         "0:11830 [3 9 7 0 1]", "0:11830 [3 9 7 1 1]", Line(kCmdEscapePoint, {3, 9, 7, 1, 5}),
         "0:11830 [3 9 7 1 5]"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code);
        // Runs the dialog once on the given lines, where an empty block stands for a new command,
        // and answers the result as text. Anything but a single line is answered as a count, so a
        // cancelled new command gives "0 lines" and a surplus line fails the comparison.
        const auto write = [&](std::vector<TZynEventScriptLine> lines, TAnswer change, bool ok) {
            SetLines(Lines, lines);
            const bool confirmed = Run(c.Code, [&](TFormEvCmdBase& dialog) {
                if (change)
                    change(dialog);
                ok ? ClickOk(dialog) : ClickCancel(dialog);
            });
            // The dialog's result has to agree with the button that closed it.
            EXPECT_EQ(confirmed, ok);
            return Lines.Count() == 1 ? Dump(Lines)[0] : std::to_string(Lines.Count()) + " lines";
        };
        // Cancels a changed command before anything has been confirmed; if that were remembered,
        // the next step would show the change instead of the initial values.
        EXPECT_EQ(write({}, c.Change, false), "0 lines");
        EXPECT_EQ(write({}, {}, true), c.New);
        // Starts from the values just confirmed, so the result differs from them by the change
        // alone: kCmdInn goes from [0 0 0] to [1 0 0].
        EXPECT_EQ(write({}, c.Change, true), c.Changed);
        // The dialog must show the line's own values here and not the changed ones remembered a
        // step earlier.
        EXPECT_EQ(write({c.Edited}, {}, true), c.EditedBack);
        // Confirming an edited command counts as well: its values replace the remembered ones.
        EXPECT_EQ(write({}, {}, true), c.EditedBack);
        // Cancelling an edited command keeps its line and remembers nothing of it.
        EXPECT_EQ(write({Line(c.Code, {9, 9, 9})}, c.Change, false),
                  "0:" + std::to_string(c.Code) + " [9 9 9]");
        // Neither the 9s of the cancelled line nor the change made to it may turn up in the next
        // new command.
        EXPECT_EQ(write({}, {}, true), c.EditedBack);
    }
}

}  // namespace
