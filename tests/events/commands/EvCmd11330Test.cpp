/*
 * Checks the move-event command, which is edited directly in the move-route editor. Each test
 * queues its actions for that editor, runs the command and compares the dumped line. The line
 * holds target, frequency and two flags, followed by the route as a run of byte values. The tests
 * follow these numbers into the editor and back, including what is remembered for the next
 * command, what cancelling leaves alone and what happens to bytes that do not form a route.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "TOV_RT/ZD_MoveRoute.h"
#include "controls/ButtonList.h"
#include "controls/SmartListBox.h"
#include "events/ED_MoveRoute.h"
#include "events/EventCommands.h"
#include "shell/SelSwitch.h"
#include "tests/events/commands/CommandDialogTesting.h"
#include "tests/support/MessageBoxScript.h"

namespace {

// Reads the move list as displayed. Its last row is a bare "<>" that stands for no move, so an
// empty route still gives one row.
QStringList ListRows(TFormEDMoveRoute& editor)
{
    QStringList rows;
    auto* list = Control<TSmartListBox>(editor, "ListBox1");
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

// The map holds event 4 "Garde"; the command is edited in event 4's editor, which renamed it.
class EvCmd11330Test : public CommandDialogTest {
protected:
    // Event 4 exists twice: in the map as "Garde" and as the edited copy "Garde du pont". The
    // target list must show the copy's name, which tells the two sources apart.
    EvCmd11330Test()
    {
        DBSwitch->SetCount(10);
        Map.Events.GetOrCreate(4)->Name = "Garde";
        Edited.Name = "Garde du pont";
        EventId = 4;
        Event = &Edited;
    }

    // Runs the command with Answer acting on the move-route editor it opens.
    bool RunEditor(std::function<void(TFormEDMoveRoute&)> answer)
    {
        // The answer is queued first because Run returns only after the editor has closed.
        WhenShown<TFormEDMoveRoute>(std::move(answer));
        return Run(kCmdMoveEvent);
    }

    static void Press(TFormEDMoveRoute& editor, int button)
    {
        auto* buttons = Control<TButtonList>(editor, "ButtonList1");
        // Click takes no button number, so the focus index set here decides which move is pressed.
        buttons->SetFocusIndex(button);
        buttons->Click();
    }

    TZynEventItem Edited{4};
};

TEST_F(EvCmd11330Test, ANewCommandStartsOnTheRememberedTargetWithNeitherFlag)
{
    EXPECT_TRUE(RunEditor([this](TFormEDMoveRoute& editor) {
        EXPECT_EQ(editor.windowTitle(), "Déplacer/Modifier un évènement");
        EXPECT_EQ(editor.HelpContext(), kCmdMoveEvent);
        EXPECT_EQ(editor.Map, &Map);
        EXPECT_EQ(Control<QComboBox>(editor, "ComboBox1")->currentText(), "Héros");
        EXPECT_EQ(Control<QComboBox>(editor, "ComboBox1")->itemText(5), "Garde du pont");
        EXPECT_TRUE(Control<QRadioButton>(editor, "RadioButton8")->isChecked());
        EXPECT_FALSE(Control<QCheckBox>(editor, "CheckBox1")->isChecked());
        EXPECT_FALSE(Control<QCheckBox>(editor, "CheckBox2")->isChecked());
        Press(editor, 0);
        // Button 38 opens the switch picker, so the picker's answer must be waiting before the
        // press.
        WhenShown<TFormSelSwitch>([](TFormSelSwitch& picker) {
            picker.SwitchId = 5;
            picker.accept();
        });
        Press(editor, 38);
        Choose(Control<QComboBox>(editor, "ComboBox1"), 5);
        Control<QRadioButton>(editor, "RadioButton2")->click();
        ClickOk(editor);
    }));
    // Target 4 and frequency 2 come first, then both flags off, then the moves: 0 from the first
    // button, and 32 with switch 5 from the second.
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11330 [4 2 0 0 0 32 5]"}));
    EXPECT_FALSE(DataChanged);

    // The next new command starts on that target and frequency.
    SetLines(Lines, {});
    EXPECT_TRUE(RunEditor([](TFormEDMoveRoute& editor) {
        EXPECT_EQ(editor.Target, 4);
        EXPECT_EQ(editor.Frequency, 2);
        // Only target and frequency are remembered; the moves of the previous command are not
        // offered again.
        EXPECT_EQ(editor.Route.Count(), 0);
        ClickOk(editor);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11330 [4 2 0 0]"}));
}

TEST_F(EvCmd11330Test, AnEditedCommandOpensOnItsOwnRouteAndWritesItBack)
{
    // Moves: up, sound "Pas" 90 100 50, switch 300 off (two bytes for 300).
    const std::vector<int32_t> route = {0, 35, 3, 'P', 'a', 's', 90, 100, 50, 33, 0x82, 0x2C};
    // The header is target 10003, frequency 6 and both flags on; the route bytes follow it
    // directly. In the route, 300 = 2 x 128 + 44 is stored as 0x82, which is 2 with the high bit
    // set to say that another byte follows, and 0x2C, which is 44.
    std::vector<int32_t> params = {10003, 6, 1, 1};
    params.insert(params.end(), route.begin(), route.end());
    SetLines(Lines, {Line(kCmdMoveEvent, params)});
    EXPECT_TRUE(RunEditor([](TFormEDMoveRoute& editor) {
        EXPECT_EQ(Control<QComboBox>(editor, "ComboBox1")->currentText(), "Bateau");
        EXPECT_TRUE(Control<QRadioButton>(editor, "RadioButton6")->isChecked());
        EXPECT_TRUE(Control<QCheckBox>(editor, "CheckBox1")->isChecked());
        EXPECT_TRUE(Control<QCheckBox>(editor, "CheckBox2")->isChecked());
        EXPECT_EQ(ListRows(editor),
                  QStringList({"<>Pas vers haut", "<>Effet sonore: Pas", "<>Interrupteur[0300] désactivé", "<>"}));
        ClickOk(editor);
    }));
    std::string expected = "0:11330 [10003 6 1 1";
    // The dump shows plain decimal numbers, so 0x82 appears as 130.
    for (const int32_t byte : route)
        expected += " " + std::to_string(byte);
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{expected + "]"}));

    // An empty route edits back with the line's own target, frequency and flags.
    SetLines(Lines, {Line(kCmdMoveEvent, {10002, 1, 1, 0})});
    EXPECT_TRUE(RunEditor([](TFormEDMoveRoute& editor) {
        EXPECT_EQ(editor.Route.Count(), 0);
        EXPECT_EQ(Control<QComboBox>(editor, "ComboBox1")->currentText(), "Radeau");
        EXPECT_TRUE(Control<QRadioButton>(editor, "RadioButton1")->isChecked());
        ClickOk(editor);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11330 [10002 1 1 0]"}));
}

TEST_F(EvCmd11330Test, CancellingKeepsTheLineButReportsRenamedSwitches)
{
    SetLines(Lines, {Line(kCmdMoveEvent, {10001, 8, 0, 0, 2})});
    EXPECT_FALSE(RunEditor([](TFormEDMoveRoute& editor) {
        // This adds a move to the open route, which the cancel must discard: the line still ends
        // in the single move 2.
        Press(editor, 1);
        WhenShown<TFormSelSwitch>([](TFormSelSwitch& picker) {
            picker.Names[1] = "Pont levé";
            // The names are applied before the picker is rejected, so a switch is renamed although
            // none was chosen. DataChanged has to report that even though the editor is cancelled
            // too.
            picker.ApplyNames();
            picker.reject();
        });
        Press(editor, 39);
        ClickCancel(editor);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11330 [10001 8 0 0 2]"}));
    EXPECT_TRUE(DataChanged);
}

TEST_F(EvCmd11330Test, ParametersOutOfByteRangeGiveTheirLowEightBits)
{
    // 256 + 1 and -256 + 2: moves 1 and 2, each kept.
    SetLines(Lines, {Line(kCmdMoveEvent, {4, 5, 1, 0, 257, -254})});
    // Collects the texts of message boxes during the run, so the test can show that out-of-range
    // values alone cause no complaint.
    TMessageBoxScript boxes;
    EXPECT_TRUE(RunEditor([](TFormEDMoveRoute& editor) {
        EXPECT_EQ(editor.Route.Count(), 2);
        ClickOk(editor);
    }));
    EXPECT_TRUE(boxes.Texts().empty());
    // The low eight bits are written back, so the line now holds 1 and 2 in place of 257 and -254.
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11330 [4 5 1 0 1 2]"}));
}

// Move 32 needs a switch number after it, and here the route ends first. 288 - 256 = 32, so the
// second route fails in the same way once reduced to a byte. The valid move 1 before it is not
// rescued: the whole route is dropped, and OK writes the line with its header only.
TEST_F(EvCmd11330Test, AnUnreadableRouteOpensEmptyAfterAMessage)
{
    // A switch move cut before its switch, also when it comes from a byte out of range.
    for (const std::vector<int32_t>& route : {std::vector<int32_t>{1, 32}, std::vector<int32_t>{1, 288}}) {
        std::vector<int32_t> params = {4, 5, 1, 0};
        params.insert(params.end(), route.begin(), route.end());
        SetLines(Lines, {Line(kCmdMoveEvent, params)});
        // Made anew for each route, so the single expected message must come from this pass.
        TMessageBoxScript boxes;
        EXPECT_TRUE(RunEditor([](TFormEDMoveRoute& editor) {
            EXPECT_EQ(editor.Route.Count(), 0);
            EXPECT_EQ(ListRows(editor), QStringList({"<>"}));
            ClickOk(editor);
        }));
        EXPECT_EQ(boxes.Texts(),
                  (std::vector<std::string>{"Les mouvements de cette commande sont illisibles : le parcours s'ouvre vide."}));
        EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11330 [4 5 1 0]"}));
    }
}

}  // namespace
