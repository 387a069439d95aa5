// The dialogs of the teleport points and of the escape point: the place they propose, how it is
// shown and chosen, and the switch turned on on arrival.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QGroupBox>
#include <QRadioButton>

#include "TOV_RT/ZD_DataBase.h"
#include "controls/DashBox.h"
#include "events/EventCommands.h"
#include "events/commands/EvCmd10810.h"
#include "shell/SelSwitch.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

using Rows = std::vector<std::string>;

// Reads the place as displayed: the map number on four digits, its name and, when there is one,
// the cell.
QString Place(QWidget& dialog) { return Control<TDashBox>(dialog, "DashBox1")->Text(); }
QString SwitchBox(QWidget& dialog) { return Control<TDashBox>(dialog, "DashBox2")->Text(); }
// A widget also counts as disabled when a widget around it is, so this tells whether the user
// could really use it.
bool PlacePointCommandsEnabled(QWidget& dialog, const char* name) { return Control<QWidget>(dialog, name)->isEnabled(); }

// The village, map 3, is edited; the tree also holds the area 8 and the map 9.
class PlacePointCommandsTest : public CommandDialogTest {
protected:
    // Replaces the place picker by a function that opens no window. It records the request in
    // Given, disturbs the scroll position of map 3, then hands back Answer or reports a cancelled
    // choice when there is none.
    PlacePointCommandsTest()
    {
        Tree.FindItem(3)->Name = "Village";
        Tree.AddItem(0, 8);
        Tree.FindItem(8)->Name = "Forêt";
        Tree.AddItem(8, 9);
        Tree.FindItem(9)->Name = "Grotte";
        DBSwitch->SetCount(10);
        DBSwitch->FindItem(7)->Name = "Porte";
        SetPlacePicker([this](QWidget*, TPlaceChoice& choice) {
            // Copied before the answer is filled in, so Given shows what the dialog asked for and
            // not what it got back.
            Given = choice;
            // The picker moves the view of the maps it shows.
            Tree.FindItem(3)->ScrollX = 9999;
            if (!Answer)
                return false;
            choice.MapId = Answer->MapId;
            choice.PosX = Answer->PosX;
            choice.PosY = Answer->PosY;
            return true;
        });
    }
    // The installed function captures this fixture, so it must be replaced before the fixture is
    // gone; otherwise a later use of the picker would reach a destroyed object.
    ~PlacePointCommandsTest() override { SetPlacePicker(&ShowMapSetPlace); }

    void Answers(int32_t mapId, int32_t x, int32_t y)
    {
        // Starts from a fresh choice so that nothing remains of an earlier answer. The answer
        // stays in force for each later opening until it is changed or reset.
        Answer = TPlaceChoice{};
        Answer->MapId = mapId;
        Answer->PosX = x;
        Answer->PosY = y;
    }

    // Empty means that the picker is cancelled, which is the state each test starts in.
    std::optional<TPlaceChoice> Answer;
    TPlaceChoice Given;
};

TEST_F(PlacePointCommandsTest, ANewPointIsTheEditedMapAtTheEventsCellOrNearTheMiddleOfTheView)
{
    // The view starts at cell (10, 15), as 320 / 32 = 10 and 480 / 32 = 15. Nine columns and seven
    // rows further is (19, 22); the map has 20 rows, so the row is held at 19.
    Map.SetWidth(30);
    Map.SetHeight(20);
    Tree.FindItem(3)->ScrollX = 320;
    Tree.FindItem(3)->ScrollY = 480;
    TZynEventItem event(2);
    event.X = 4;
    event.Y = 5;
    struct TCase {
        int32_t Code;
        TZynEventItem* Event;
        const char* Shown;
        const char* Written;
    };
    // The teleport line begins with the operation, 0 for adding, which the escape line lacks.
    // After that both hold the map, the cell, whether a switch is turned on, and its number, 1 by
    // default.
    const TCase cases[] = {
        {kCmdTeleportPoints, &event, "0003:Village (004,005)", "0:11810 [0 3 4 5 0 1]"},
        {kCmdTeleportPoints, nullptr, "0003:Village (019,019)", "0:11810 [0 3 19 19 0 1]"},
        {kCmdEscapePoint, &event, "0003:Village (004,005)", "0:11830 [3 4 5 0 1]"},
        {kCmdEscapePoint, nullptr, "0003:Village (019,019)", "0:11830 [3 19 19 0 1]"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Written);
        Event = c.Event;
        // Without lines each case is a new command, so the proposal comes from the event or the
        // view and not from the previous case.
        Lines.Clear();
        EXPECT_TRUE(Run(c.Code, [&](TFormEvCmdBase& dialog) {
            EXPECT_EQ(Place(dialog).toStdString(), c.Shown);
            ClickOk(dialog);
        }));
        EXPECT_EQ(Dump(Lines), Rows{c.Written});
    }
    // The tree's current entry may be an area: the map is still the edited one.
    Tree.CurrentId = 8;
    Event = &event;
    Lines.Clear();
    EXPECT_TRUE(Run(kCmdTeleportPoints, ClickOk));
    EXPECT_EQ(Dump(Lines), Rows{"0:11810 [0 3 4 5 0 1]"});
}

TEST_F(PlacePointCommandsTest, APlaceIsChosenInThePickerAndTheViewStaysWhereItWas)
{
    Tree.FindItem(3)->ScrollX = 64;
    SetLines(Lines, {Line(kCmdTeleportPoints, {0, 9, 2, 3, 0, 1})});
    Answers(8, 11, 12);
    EXPECT_TRUE(Run(kCmdTeleportPoints, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(Place(dialog), "0009:Grotte (002,003)");
        Control<TDashBox>(dialog, "DashBox1")->Click();
        EXPECT_EQ(Place(dialog), "0008:Forêt (011,012)");
        ClickOk(dialog);
    }));
    EXPECT_EQ(Given.Caption, "Lieu de téléportation : ");
    EXPECT_EQ(Given.MapTree, &Tree);
    EXPECT_EQ(Given.LiveMap, &Map);
    // The picker opens on the place of the line, map 9 at (2, 3), not on the answer.
    EXPECT_EQ(Given.MapId, 9);
    EXPECT_EQ(Given.PosX, 2);
    EXPECT_EQ(Given.PosY, 3);
    EXPECT_TRUE(Given.AnyEntry);
    EXPECT_TRUE(Given.PositionRequired);
    EXPECT_EQ(Tree.FindItem(3)->ScrollX, 64);
    EXPECT_EQ(Dump(Lines), Rows{"0:11810 [0 8 11 12 0 1]"});

    // A cancelled choice keeps the place.
    Answer.reset();
    // The new escape point proposes the middle of the view once more: 64 / 32 + 9 = 11 across and
    // 0 + 7 = 7 down. The cancelled picker leaves that as it is, and the view is restored in this
    // case too.
    Lines.Clear();
    EXPECT_TRUE(Run(kCmdEscapePoint, [](TFormEvCmdBase& dialog) {
        Control<TDashBox>(dialog, "DashBox1")->Click();
        ClickOk(dialog);
    }));
    EXPECT_EQ(Given.Caption, "Lieu de fuite : ");
    EXPECT_TRUE(Given.AnyEntry);
    EXPECT_FALSE(Given.PositionRequired);
    EXPECT_EQ(Tree.FindItem(3)->ScrollX, 64);
    EXPECT_EQ(Dump(Lines), Rows{"0:11830 [3 11 7 0 1]"});
}

TEST_F(PlacePointCommandsTest, APointOnAMapNoLongerInTheTreeShowsNoNameAndOpensWithoutACell)
{
    // None of these numbers is in the tree: 42 is an unused one, while 0 and -1 cannot be taken
    // for maps either.
    for (const int32_t mapId : {42, 0, -1}) {
        SCOPED_TRACE(mapId);
        SetLines(Lines, {Line(kCmdEscapePoint, {mapId, 3, 4, 0, 1})});
        EXPECT_TRUE(Run(kCmdEscapePoint, [](TFormEvCmdBase& dialog) {
            Control<TDashBox>(dialog, "DashBox1")->Click();
            ClickOk(dialog);
        }));
        const std::string id = mapId < 0 ? "-0001" : mapId == 0 ? "0000" : "0042";
        EXPECT_EQ(Given.MapId, mapId);
        // The line holds the cell (3, 4), but without a known map it is not passed on; -1 stands
        // for no cell.
        EXPECT_EQ(Given.PosX, -1);
        EXPECT_EQ(Given.PosY, -1);
        // Confirming the first dialog rewrote the lines, so the same command is set again before
        // its text is checked.
        SetLines(Lines, {Line(kCmdEscapePoint, {mapId, 3, 4, 0, 1})});
        EXPECT_TRUE(Run(kCmdEscapePoint, [&](TFormEvCmdBase& dialog) {
            EXPECT_EQ(Place(dialog).toStdString(), id + ":? (003,004)");
            ClickOk(dialog);
        }));
    }
}

TEST_F(PlacePointCommandsTest, ARemovalShowsNoCellDisablesTheSwitchAndStillWritesIt)
{
    SetLines(Lines, {Line(kCmdTeleportPoints, {0, 9, 2, 3, 1, 7})});
    Answers(8, 11, 12);
    EXPECT_TRUE(Run(kCmdTeleportPoints, [this](TFormEvCmdBase& dialog) {
        EXPECT_TRUE(PlacePointCommandsEnabled(dialog, "DashBox2"));
        EXPECT_EQ(SwitchBox(dialog), "0007:Porte");
        // The second button selects the removal, which concerns a map and no cell, so the cell and
        // the switch drop out of the display while their values are kept.
        Control<QRadioButton>(dialog, "RadioButtonA2")->click();
        EXPECT_EQ(Place(dialog), "0009:Grotte");
        for (const char* name : {"GroupBox3", "CheckBox1", "DashBox2"})
            EXPECT_FALSE(PlacePointCommandsEnabled(dialog, name)) << name;
        EXPECT_EQ(SwitchBox(dialog), "");
        EXPECT_TRUE(Control<QCheckBox>(dialog, "CheckBox1")->isChecked());
        // The operation alone keeps the cell.
        Control<QRadioButton>(dialog, "RadioButtonA1")->click();
        EXPECT_EQ(Place(dialog), "0009:Grotte (002,003)");
        Control<QRadioButton>(dialog, "RadioButtonA2")->click();
        Control<TDashBox>(dialog, "DashBox1")->Click();
        // Although a cell (2, 3) is still remembered, a removal asks the picker for a map alone.
        // The cell (11, 12) of the answer is not displayed, and the line gets 0 0 in its place.
        EXPECT_EQ(Given.PosX, -1);
        EXPECT_FALSE(Given.PositionRequired);
        EXPECT_EQ(Place(dialog), "0008:Forêt");
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), Rows{"0:11810 [1 8 0 0 1 7]"});
    // A removal's line brings no switch of its own: the remembered one shows.
    SetLines(Lines, {Line(kCmdTeleportPoints, {1, 9, 0, 0, 0, 4})});
    EXPECT_TRUE(Run(kCmdTeleportPoints, [](TFormEvCmdBase& dialog) {
        Control<QRadioButton>(dialog, "RadioButtonA1")->click();
        EXPECT_TRUE(Control<QCheckBox>(dialog, "CheckBox1")->isChecked());
        EXPECT_EQ(SwitchBox(dialog), "0007:Porte");
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), Rows{"0:11810 [0 9 0 0 1 7]"});
}

TEST_F(PlacePointCommandsTest, ASwitchTurnedOffInTheLineKeepsTheRememberedOne)
{
    // Each case runs the dialog twice: confirming the first line makes the dialog remember switch
    // 7, then the second line is edited to see which number comes back.
    struct TCase {
        int32_t Code;
        TZynEventScriptLine Confirmed;  // remembers switch 7
        TZynEventScriptLine Edited;     // its switch off, naming switch 5
        const char* Written;
    };
    const TCase cases[] = {
        {kCmdTeleportPoints, Line(kCmdTeleportPoints, {0, 3, 1, 1, 1, 7}), Line(kCmdTeleportPoints, {0, 9, 2, 3, 0, 5}),
         "0:11810 [0 9 2 3 1 7]"},
        {kCmdEscapePoint, Line(kCmdEscapePoint, {3, 1, 1, 1, 7}), Line(kCmdEscapePoint, {9, 2, 3, 0, 5}),
         "0:11830 [9 2 3 1 7]"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code);
        SetLines(Lines, {c.Confirmed});
        EXPECT_TRUE(Run(c.Code, ClickOk));
        SetLines(Lines, {c.Edited});
        EXPECT_TRUE(Run(c.Code, [](TFormEvCmdBase& dialog) {
            EXPECT_TRUE(PlacePointCommandsEnabled(dialog, "CheckBox1"));
            EXPECT_FALSE(PlacePointCommandsEnabled(dialog, "DashBox2"));
            EXPECT_EQ(SwitchBox(dialog), "");
            // Ticking the box brings up the remembered 7 and not the 5 of the line, because a line
            // whose switch is off does not replace the remembered number.
            Control<QCheckBox>(dialog, "CheckBox1")->click();
            EXPECT_EQ(SwitchBox(dialog), "0007:Porte");
            ClickOk(dialog);
        }));
        EXPECT_EQ(Dump(Lines), Rows{c.Written});
    }
}

TEST_F(PlacePointCommandsTest, TheEscapePointHasNoOperation)
{
    // This line starts directly with the map, so its numbers sit one place earlier than in a
    // teleport line. Reading it with the teleport layout would take map 9 for the operation.
    SetLines(Lines, {Line(kCmdEscapePoint, {9, 2, 3, 1, 7})});
    EXPECT_TRUE(Run(kCmdEscapePoint, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Définir le point de fuite");
        EXPECT_FALSE(Control<QGroupBox>(dialog, "GroupBox1")->isVisible());
        EXPECT_EQ(Control<QGroupBox>(dialog, "GroupBox3")->title(), "Activer un interrupteur après la fuite : ");
        EXPECT_EQ(Place(dialog), "0009:Grotte (002,003)");
        EXPECT_EQ(SwitchBox(dialog), "0007:Porte");
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), Rows{"0:11830 [9 2 3 1 7]"});
}

}  // namespace
