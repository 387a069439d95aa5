// The dialogs that memorise and recall the party's place, place a vehicle or an event, swap two
// events and store what lies at a cell: their places, the variables they share and the position
// picker they open.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>

#include "controls/DashBox.h"
#include "events/EventCommands.h"
#include "events/commands/EvCmd10810.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

using Rows = std::vector<std::string>;
using TAct = std::function<void(TFormEvCmdBase&)>;

// Returns the rows in display order, so one comparison checks the texts, their number and their
// order.
QStringList PlacementCommandsItems(QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

QString BoxText(TFormEvCmdBase& dialog, const char* name) { return Control<TDashBox>(dialog, name)->Text(); }

// The name may belong to a TDashBox or to a radio button. The dash box is looked up first, and
// findChild gives null when no TDashBox has that name, which sends the call on to the radio
// button.
void Click(TFormEvCmdBase& dialog, const char* name)
{
    if (auto* box = dialog.findChild<TDashBox*>(name))
        box->Click();
    else
        Control<QRadioButton>(dialog, name)->click();
}

// Map 3 "Ville" of 20 x 15 with its area 4 "Forêt", map 8 "Cave"; variables 5 to 7 named.
// The position picker is a stand-in that notes what it was given, moves the view of the tree's
// current entry as the real one does, and answers Answer, or cancels without one.
class PlacementCommandsTest : public CommandDialogTest {
protected:
    // The 4 is the number that EditFrom also puts in EventId, so the edited event and the map's
    // event 4 are the same event in the list tests.
    PlacementCommandsTest() : Edited(4)
    {
        // The entries must exist before FindItem can hand them out to be named. The tests also use
        // 1, 3, 8 and 9, which stay without a name here.
        DBVariable->SetCount(10);
        DBVariable->FindItem(5)->Name = "Carte";
        DBVariable->FindItem(6)->Name = "X";
        DBVariable->FindItem(7)->Name = "Y";
        Tree.FindItem(3)->Name = "Ville";
        // Entry 4 goes under map 3 and becomes an area through its Kind. Several tests make it the
        // current entry to check that the dialogs still work on map 3.
        Tree.AddItem(3, 4);
        Tree.FindItem(4)->Kind = kMapTreeArea;
        Tree.FindItem(4)->Name = "Forêt";
        Tree.AddItem(0, 8);
        Tree.FindItem(8)->Name = "Cave";
        SetPlacePicker([this](QWidget*, TPlaceChoice& choice) {
            // Copied before the answer is filled in, so Given holds what the dialog asked for and
            // not what the picker returned. A later opening overwrites it.
            Given = choice;
            // The view is moved before the cancel is decided, so a dialog has to put the scroll
            // position back after a cancelled picker as well as after an answered one.
            if (TZynMapTreeItem* current = Tree.GetCurrentItem()) {
                current->ScrollX = 9999;
                current->ScrollY = 8888;
            }
            if (!Answer)
                return false;
            // Just these four fields are answered; the caption, the flags and the pointers stay as
            // the dialog set them. The map is overwritten even when the dialog asked for a fixed
            // one.
            choice.MapId = Answer->MapId;
            choice.PosX = Answer->PosX;
            choice.PosY = Answer->PosY;
            choice.Direction = Answer->Direction;
            return true;
        });
    }
    // The picker installed by the constructor captures this fixture, so it must be replaced before
    // the fixture is gone. Otherwise a later dialog would call into a destroyed object.
    ~PlacementCommandsTest() override { SetPlacePicker(&ShowMapSetPlace); }

    // Runs the dialog for the command, lets act work on it while it is open, closes it with OK or
    // Cancel and returns the dumped lines. Expectations inside act therefore see the controls,
    // while the returned rows show what was written. An empty act confirms the dialog as it
    // opened.
    Rows Confirm(int32_t code, TAct act = {}, bool ok = true)
    {
        Run(code, [&](TFormEvCmdBase& dialog) {
            if (act)
                act(dialog);
            ok ? ClickOk(dialog) : ClickCancel(dialog);
        });
        return Dump(Lines);
    }

    void Resize(int32_t width, int32_t height)
    {
        Map.SetWidth(width);
        Map.SetHeight(height);
    }

    // Makes event 4 the one being edited, at the given cell. Event points at a member of the
    // fixture, so it stays valid through the test, and changes made to Edited are seen by the next
    // dialog.
    void EditFrom(int32_t x, int32_t y)
    {
        Edited.X = x;
        Edited.Y = y;
        EventId = 4;
        Event = &Edited;
    }

    TZynEventItem Edited;
    TPlaceChoice Given;
    std::optional<TPlaceChoice> Answer;
};

TPlaceChoice Place(int32_t mapId, int32_t x, int32_t y, int32_t direction)
{
    TPlaceChoice choice;
    choice.MapId = mapId;
    choice.PosX = x;
    choice.PosY = y;
    choice.Direction = direction;
    return choice;
}

// Both commands write three variables: map, X and Y. In the new command, 5 comes from the shared
// map variable, 6 from the picker, and 1 stays because the last picker is cancelled, which gives
// [5 6 1].
TEST_F(PlacementCommandsTest, MemoriseAndRecallChooseTheirThreeVariables)
{
    struct TCase {
        int32_t Code;
        const char* Caption;
        const char* Group;
        const char* Rename;
    };
    const TCase cases[] = {
        {kCmdMemorizePlace, "Mémoriser la position", "Enregistrer... ", "Ligne"},
        {kCmdRecallPlace, "Retour à la position mémorisée", "Chercher... ", "Rangée"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Code);
        // The first case leaves its variables in the shared values. Without this reset the second
        // case would open with those instead of the defaults, and DashBox2 would not start from
        // variable 1.
        SharedCommandValues = {};
        SharedCommandValues.LastMapVariable = 5;
        // Cleared for each case, as the flag set by the first command would otherwise satisfy the
        // check for the second.
        DataChanged = false;
        SetLines(Lines, {});
        EXPECT_EQ(Confirm(c.Code,
                          [&](TFormEvCmdBase& dialog) {
                              EXPECT_EQ(dialog.windowTitle(), c.Caption);
                              EXPECT_EQ(Control<QGroupBox>(dialog, "GroupBox1")->title(), c.Group);
                              EXPECT_EQ(BoxText(dialog, "DashBox1"), "0005:Carte");
                              AnswerVariablePicker(1, 6);
                              Click(dialog, "DashBox2");
                              EXPECT_EQ(BoxText(dialog, "DashBox2"), "0006:X");
                              // A cancelled picker that renamed a variable still counts.
                              AnswerVariablePicker(1, std::nullopt, c.Rename);
                              Click(dialog, "DashBox3");
                              EXPECT_EQ(BoxText(dialog, "DashBox3"), QString("0001:") + c.Rename);
                          }),
                  Rows{"0:" + std::to_string(c.Code) + " [5 6 1]"});
        EXPECT_TRUE(DataChanged);
        // An edited line shows its own variables.
        SetLines(Lines, {Line(c.Code, {7, 5})});
        EXPECT_EQ(Confirm(c.Code, [](TFormEvCmdBase& dialog) { EXPECT_EQ(BoxText(dialog, "DashBox1"), "0007:Y"); }),
                  Rows{"0:" + std::to_string(c.Code) + " [7 5 0]"});
    }
}

TEST_F(PlacementCommandsTest, TheVariablesOfAPlaceAreSharedByTheCommandsThatUseThem)
{
    // Confirming this line is what fills the shared variables: map 5, X 6 and Y 7. The cases below
    // depend on it having run first.
    SetLines(Lines, {Line(kCmdVehiclePlace, {0, 1, 5, 6, 7, 0})});
    EXPECT_EQ(Confirm(kCmdVehiclePlace), Rows{"0:10850 [0 1 5 6 7 0]"});
    // The event, terrain and event number commands open on a given cell here, so they need this
    // click to write variables. The vehicle command needs none, as it takes up the kind of place
    // it was last confirmed with.
    const auto byVariables = [](TFormEvCmdBase& dialog) { Click(dialog, "RadioButtonA2"); };
    const struct {
        int32_t Code;
        TAct Act;
        std::string Line;
    } cases[] = {
        {kCmdMemorizePlace, {}, "0:10820 [5 6 7]"},
        {kCmdRecallPlace, {}, "0:10830 [5 6 7]"},
        {kCmdVehiclePlace, {}, "0:10850 [0 1 5 6 7 0]"},
        {kCmdEventPlace, byVariables, "0:10860 [10005 1 6 7 0]"},
        {kCmdTerrainId, byVariables, "0:10910 [1 6 7 1]"},
        {kCmdEventIdAt, byVariables, "0:10920 [1 6 7 1]"},
    };
    for (const auto& c : cases) {
        // With no line to read, the command opens as a new one, and its variables can come from
        // nowhere but the shared values.
        SetLines(Lines, {});
        EXPECT_EQ(Confirm(c.Code, c.Act), Rows{c.Line}) << c.Code;
    }

    // The commands without a map leave its variable; the variables are kept whatever the kind:
    // X chosen, then the given cell written.
    SetLines(Lines, {Line(kCmdEventPlace, {10005, 1, 8, 9, 0})});
    EXPECT_EQ(Confirm(kCmdEventPlace), Rows{"0:10860 [10005 1 8 9 0]"});
    SetLines(Lines, {});
    // X goes from 8 to 3 while the variables are shown, then the kind returns to the given cell.
    // The line gets the cell (9, 7), yet the 3 is still shared when OK is clicked.
    EXPECT_EQ(Confirm(kCmdTerrainId,
                      [](TFormEvCmdBase& dialog) {
                          Click(dialog, "RadioButtonA2");
                          AnswerVariablePicker(8, 3);
                          Click(dialog, "DashBoxA2X");
                          Click(dialog, "RadioButtonA1");
                      }),
              Rows{"0:10910 [0 9 7 1]"});
    SetLines(Lines, {});
    // Gathers the three sources: 5 from the vehicle line, 3 from the picker in the terrain dialog
    // and 9 from the event line.
    EXPECT_EQ(Confirm(kCmdMemorizePlace), Rows{"0:10820 [5 3 9]"});
}

// A new command takes the cell of the edited event if there is one, else a cell near the middle of
// the view, held inside the map. An unscrolled view gives (9, 7); on a map of 5 x 5 that becomes
// the last cell, (4, 4).
TEST_F(PlacementCommandsTest, ANewPlaceStartsOnTheEventsCellOrNearTheMiddleOfTheView)
{
    const struct {
        int32_t Code;
        int32_t Width, Height;
        bool FromEvent;  // at (12, 3)
        std::string Line;
    } cases[] = {
        {kCmdEventPlace, 20, 15, true, "0:10860 [10005 0 12 3 0]"},
        {kCmdEventPlace, 20, 15, false, "0:10860 [10005 0 9 7 0]"},
        {kCmdEventPlace, 5, 5, false, "0:10860 [10005 0 4 4 0]"},
        {kCmdVehiclePlace, 20, 15, true, "0:10850 [0 0 3 12 3 0]"},
        {kCmdVehiclePlace, 5, 5, false, "0:10850 [0 0 3 4 4 0]"},
        {kCmdTerrainId, 20, 15, true, "0:10910 [0 12 3 1]"},
        {kCmdEventIdAt, 5, 5, false, "0:10920 [0 4 4 1]"},
    };
    for (const auto& c : cases) {
        Resize(c.Width, c.Height);
        // Undoes EditFrom from the case before, so that a case without an event really falls back
        // to the view.
        EventId = 0;
        Event = nullptr;
        if (c.FromEvent)
            EditFrom(12, 3);
        SetLines(Lines, {});
        EXPECT_EQ(Confirm(c.Code), Rows{c.Line}) << c.Code << " " << c.Width;
    }

    // With an area of the map current in the tree, the view is the area's and the map the
    // edited one.
    Resize(40, 30);
    EventId = 0;
    Event = nullptr;
    Tree.CurrentId = 4;
    // A cell is 32 pixels here: 320 / 32 + 9 gives x 19 and 64 / 32 + 7 gives y 9. The larger map
    // keeps both inside, so the limit does not hide the scroll. The line still names map 3, not
    // area 4.
    Tree.FindItem(4)->ScrollX = 320;
    Tree.FindItem(4)->ScrollY = 64;
    SetLines(Lines, {});
    EXPECT_EQ(Confirm(kCmdVehiclePlace), Rows{"0:10850 [0 0 3 19 9 0]"});
}

TEST_F(PlacementCommandsTest, TheVehiclesPlaceIsChosenOnAnyMapWithItsDirection)
{
    // The scroll is not zero for two reasons: a view that was not restored would show, and the
    // last part of the test derives its cell from it.
    Tree.FindItem(3)->ScrollX = 96;
    Tree.FindItem(3)->ScrollY = 64;
    // Map 77 is not in the tree, so its name shows as a question mark. The line keeps its cell (4,
    // 5) on display, but the picker is opened with -1, -1.
    SetLines(Lines, {Line(kCmdVehiclePlace, {1, 0, 77, 4, 5, 2})});
    // Map, cell and direction all differ from the line's, so the written row proves that each of
    // the four was taken over.
    Answer = Place(8, 6, 7, 4);
    EXPECT_EQ(Confirm(kCmdVehiclePlace,
                      [&](TFormEvCmdBase& dialog) {
                          EXPECT_TRUE(Control<QRadioButton>(dialog, "RadioButton2")->isChecked());
                          EXPECT_EQ(BoxText(dialog, "DashBoxA1"), "0077:? (004,005)");
                          EXPECT_EQ(BoxText(dialog, "DashBoxA2Map"), "");
                          Click(dialog, "DashBoxA1");
                          EXPECT_EQ(BoxText(dialog, "DashBoxA1"), "0008:Cave (006,007)");
                      }),
              Rows{"0:10850 [1 0 8 6 7 4]"});
    // A map without entry gets no cell.
    EXPECT_EQ(Given.Caption, "Position : ");
    EXPECT_EQ(Given.MapTree, &Tree);
    EXPECT_EQ(Given.LiveMap, &Map);
    EXPECT_EQ(Given.MapId, 77);
    EXPECT_EQ(Given.PosX, -1);
    EXPECT_EQ(Given.PosY, -1);
    EXPECT_EQ(Given.Direction, 2);
    EXPECT_TRUE(Given.HasDirection);
    EXPECT_FALSE(Given.MapFixed);
    EXPECT_FALSE(Given.AnyEntry);
    EXPECT_TRUE(Given.PositionRequired);
    EXPECT_EQ(Tree.FindItem(3)->ScrollX, 96);
    EXPECT_EQ(Tree.FindItem(3)->ScrollY, 64);

    // Five parameters: no direction. A cancelled picker changes nothing, the view neither.
    SetLines(Lines, {Line(kCmdVehiclePlace, {2, 0, 3, 4, 5})});
    // Without an answer the picker cancels. The line's map 3 exists this time, so the picker is
    // given the real cell, and the missing sixth parameter reaches it as direction 0.
    Answer.reset();
    EXPECT_EQ(Confirm(kCmdVehiclePlace,
                      [&](TFormEvCmdBase& dialog) {
                          Click(dialog, "DashBoxA1");
                          EXPECT_EQ(Given.PosX, 4);
                          EXPECT_EQ(Given.Direction, 0);
                          EXPECT_EQ(BoxText(dialog, "DashBoxA1"), "0003:Ville (004,005)");
                      }),
              Rows{"0:10850 [2 0 3 4 5 0]"});
    EXPECT_EQ(Tree.FindItem(3)->ScrollX, 96);
    EXPECT_EQ(Tree.FindItem(3)->ScrollY, 64);

    // The variables show only while they are the place; the cell only while it is.
    SetLines(Lines, {Line(kCmdVehiclePlace, {0, 1, 5, 6, 7, 3})});
    EXPECT_EQ(Confirm(kCmdVehiclePlace,
                      [&](TFormEvCmdBase& dialog) {
                          EXPECT_FALSE(Control<TDashBox>(dialog, "DashBoxA1")->isEnabled());
                          EXPECT_EQ(BoxText(dialog, "DashBoxA1"), "");
                          EXPECT_EQ(BoxText(dialog, "DashBoxA2Map"), "0005:Carte");
                          EXPECT_EQ(BoxText(dialog, "DashBoxA2Y"), "0007:Y");
                          Click(dialog, "RadioButtonA1");
                          EXPECT_EQ(BoxText(dialog, "DashBoxA1"), "0003:Ville (012,009)");
                          EXPECT_FALSE(Control<TDashBox>(dialog, "DashBoxA2Map")->isEnabled());
                          EXPECT_EQ(BoxText(dialog, "DashBoxA2Map"), "");
                      }),
              Rows{"0:10850 [0 0 3 12 9 3]"});
}

// These commands store no map, so the picker is held to the edited map 3 and the box shows the
// cell without a map name. Only the event command passes a direction on and writes the answered
// one.
TEST_F(PlacementCommandsTest, TheCellOfAnEventOrOfWhatIsStoredIsChosenOnTheEditedMap)
{
    const struct {
        int32_t Code;
        TZynEventScriptLine Edited;
        const char* Caption;
        int32_t Direction;  // given to the picker, which offers one only then
        bool HasDirection;
        std::string Line;
    } cases[] = {
        {kCmdEventPlace, Line(kCmdEventPlace, {10005, 0, 4, 5, 3}), "Position : ", 3, true,
         "0:10860 [10005 0 6 7 2]"},
        {kCmdTerrainId, Line(kCmdTerrainId, {0, 4, 5, 6}), "Position du carreau conçernant le terrain : ", 0, false,
         "0:10910 [0 6 7 6]"},
        {kCmdEventIdAt, Line(kCmdEventIdAt, {0, 4, 5, 6}), "Position de l'évènement : ", 0, false,
         "0:10920 [0 6 7 6]"},
    };
    // The tree's current entry is an area of the edited map.
    Tree.CurrentId = 4;
    Tree.FindItem(4)->ScrollX = 64;
    // Map 8 and direction 2 are answered to every command. The terrain and event number lines must
    // end in their own 6 and not take the direction.
    Answer = Place(8, 6, 7, 2);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Code);
        SetLines(Lines, {c.Edited});
        EXPECT_EQ(Confirm(c.Code,
                          [&](TFormEvCmdBase& dialog) {
                              EXPECT_EQ(BoxText(dialog, "DashBoxA1"), "(004,005)");
                              Click(dialog, "DashBoxA1");
                              EXPECT_EQ(BoxText(dialog, "DashBoxA1"), "(006,007)");
                          }),
                  Rows{c.Line});
        EXPECT_EQ(Given.Caption, c.Caption);
        EXPECT_TRUE(Given.MapFixed);
        EXPECT_EQ(Given.MapId, 3);
        EXPECT_EQ(Given.PosX, 4);
        EXPECT_EQ(Given.PosY, 5);
        EXPECT_EQ(Given.Direction, c.Direction);
        EXPECT_EQ(Given.HasDirection, c.HasDirection);
        EXPECT_EQ(Tree.FindItem(4)->ScrollX, 64);
    }
}

TEST_F(PlacementCommandsTest, TheEventListsNameTheMapsEventsAndFallBackToThisEvent)
{
    // The map's stored event 4 is still called "Coffre" while the edited one is "Coffre neuf". The
    // lists must show the edited name, so the two differ on purpose.
    Map.Events.GetOrCreate(2)->Name = "Garde";
    Map.Events.GetOrCreate(4)->Name = "Coffre";
    Edited.Name = "Coffre neuf";
    EditFrom(1, 1);
    const QStringList rows{"Cet évènement", "Garde", "Coffre neuf"};

    // Event 9 was deleted from the map.
    SetLines(Lines, {Line(kCmdEventPlace, {9, 0, 1, 1, 0})});
    EXPECT_EQ(Confirm(kCmdEventPlace,
                      [&](TFormEvCmdBase& dialog) {
                          EXPECT_EQ(PlacementCommandsItems(Control<QComboBox>(dialog, "ComboBox1")), rows);
                          EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->currentIndex(), 0);
                      }),
              Rows{"0:10860 [10005 0 1 1 0]"});
    SetLines(Lines, {});
    // Row 2 is the edited event itself, but chosen by name it is written as 4 and not as 10005.
    EXPECT_EQ(Confirm(kCmdEventPlace, [](TFormEvCmdBase& dialog) { Choose(dialog, "ComboBox1", 2); }),
              Rows{"0:10860 [4 0 1 1 0]"});

    // The same event on both sides is accepted, and an explicit 4 stays 4 although it is the
    // edited event.
    SetLines(Lines, {Line(kCmdSwapEvents, {4, 4})});
    EXPECT_EQ(Confirm(kCmdSwapEvents), Rows{"0:10870 [4 4]"});
    SetLines(Lines, {Line(kCmdSwapEvents, {2, 9})});
    EXPECT_EQ(Confirm(kCmdSwapEvents,
                      [&](TFormEvCmdBase& dialog) {
                          EXPECT_EQ(PlacementCommandsItems(Control<QComboBox>(dialog, "ComboBox2")), rows);
                          EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->currentIndex(), 1);
                          EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox2")->currentIndex(), 0);
                      }),
              Rows{"0:10870 [2 10005]"});
    // The first box is left alone and opens on event 2, remembered from the line confirmed before;
    // the second is set to row 2, event 4.
    SetLines(Lines, {});
    EXPECT_EQ(Confirm(kCmdSwapEvents, [](TFormEvCmdBase& dialog) { Choose(dialog, "ComboBox2", 2); }),
              Rows{"0:10870 [2 4]"});
    // A remembered event that is gone shows and writes this event.
    Map.Events.Delete(2);
    SetLines(Lines, {});
    EXPECT_EQ(Confirm(kCmdSwapEvents), Rows{"0:10870 [10005 4]"});
}

}  // namespace
