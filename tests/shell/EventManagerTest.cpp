#include "shell/EventManager.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QRadioButton>
#include <QPushButton>

#include "TOV_RT/EventMap.h"
#include "TOV_RT/StreamUtils.h"
#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "platform/Clipboard.h"
#include "platform/Errors.h"
#include "shell/MapShipPos.h"
#include "shell/Services.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowTesting.h"

namespace {

// What the event editor stand-in was given.
struct TSeen {
    // The ids and cells used in these tests are not negative, so a value still at -1 shows that
    // the editor never ran.
    int32_t Id = -1;
    std::string Name;
    int32_t X = -1;
    int32_t Y = -1;
    int32_t CharIndex = -1;
    bool ApplyEnabled = false;
    TZynMapTree* MapTree = nullptr;
    TZynMap* Map = nullptr;
};
// The event editor as the manager sees it: records what it was given, then applies or not.
class TEventEditorStandIn : public TEventEditorWindow {
public:
    // Pages are created by id, from 1, but GetItem counts positions from 0. The page made here is
    // the one that exec reads as GetItem(0).
    explicit TEventEditorStandIn(QWidget* owner) : TEventEditorWindow(owner) { FEvent.Pages.GetOrCreate(1); }
    TZynEventItem& Event() override { return FEvent; }
    void SetApplyEnabled(bool enabled) override { ApplyEnabled = enabled; }

    // Replaces the modal loop: it notes what the manager has set up, then returns at once as if
    // the user had pressed a button, so no test has to wait for a window.
    int exec() override
    {
        // The pointer stays set after the window is gone, so the tests may only compare it with
        // null and not follow it.
        Shown = this;
        Seen.Id = EventId;
        Seen.Name = FEvent.Name;
        Seen.X = FEvent.X;
        Seen.Y = FEvent.Y;
        Seen.CharIndex = FEvent.Pages.GetItem(0)->CharIndex;
        Seen.ApplyEnabled = ApplyEnabled;
        Seen.MapTree = MapTree;
        Seen.Map = Map;
        // Leaves before OnApply, so after a cancel nothing from the editor may reach the map.
        if (!Confirm)
            return Rejected;
        // The name changes only here, in the editor's own event. A test that finds "Coffre" on the
        // map therefore knows that the edited event was taken over, and not the one the manager
        // had prepared.
        FEvent.Name = "Coffre";
        OnApply(this);
        return Accepted;
    }

    // Static because the manager makes the window itself and destroys it before the test can look.
    // These values outlive a test, so the fixture resets them for each one.
    static inline TSeen Seen;
    static inline bool Confirm = true;
    static inline TEventEditorStandIn* Shown = nullptr;
    bool ApplyEnabled = false;

private:
    TZynEventItem FEvent{0};
};

// Holds a manager wired to a tree and to map 3, with helpers that place events and start positions
// directly and so do not add to Changes.
class EventManagerTest : public ::testing::Test {
protected:
    EventManagerTest() : Manager(&Owner), Map(3)
    {
        Map.Reset();  // 20 x 15
        Manager.MapTree = &Tree;
        Manager.Map = &Map;
        Manager.OnChange = [this](TZynEventManager* sender) {
            EXPECT_EQ(sender, &Manager);
            ++Changes;
        };
        TEventEditorStandIn::Seen = {};
        TEventEditorStandIn::Confirm = true;
        TEventEditorStandIn::Shown = nullptr;
        RegisterEventEditor([](QWidget* owner) { return std::make_unique<TEventEditorStandIn>(owner); });
    }
    ~EventManagerTest() override
    {
        // Empty functions unregister the dialogs. This matters most for the teleport dialog,
        // because one test registers a function that refers to its own local variables, which are
        // gone once that test ends.
        RegisterEventEditor({});
        RegisterTeleportDialog({});
    }

    // Asking for an id that exists moves and renames that event instead of adding a second one.
    // The result refers to the event in the map itself, so changes to it show there.
    TZynEventItem& Place(int32_t id, int32_t x, int32_t y, const std::string& name = "")
    {
        TZynEventItem& event = *Map.Events.GetOrCreate(id);
        event.X = x;
        event.Y = y;
        event.Name = name;
        return event;
    }

    // A map id of 0 stands for a start position that is not placed.
    void PlaceStart(int32_t kind, int32_t mapId, int32_t x, int32_t y)
    {
        Tree.StartPositions->SetMapId(kind, mapId);
        Tree.StartPositions->SetX(kind, x);
        Tree.StartPositions->SetY(kind, y);
    }

    TPoint StartOf(int32_t kind) const { return {Tree.StartPositions->GetX(kind), Tree.StartPositions->GetY(kind)}; }

    // Builds a new grid on each call, so the answer reflects the tree and map as they are now.
    int32_t GridAt(TPoint cell)
    {
        TZynEventMap grid;
        grid.Build(Tree, Map);
        return grid.GetEventId(cell.X, cell.Y);
    }

    // Members are built in this order and destroyed in reverse, so Owner is ready before Manager
    // takes its address and is still there when Manager goes.
    QWidget Owner;
    TZynEventManager Manager;
    TZynMapTree Tree;
    TZynMap Map;
    int Changes = 0;
};

TEST_F(EventManagerTest, FindAtTakesTheFirstEventThenTheStartPositionsOfTheShownMap)
{
    Place(4, 2, 2, "Porte");
    Place(9, 2, 2);
    // Three things now share cell 2, 2. The expected id is 4, so an event wins over a start
    // position, and the first event wins over the later one.
    PlaceStart(kStartParty, 3, 2, 2);
    PlaceStart(kStartRaft, 7, 5, 5);  // another map
    PlaceStart(kStartBoat, 3, 5, 5);
    // The lookup has to go by the id of the shown map, 3, and not by what the tree has selected.
    Tree.CurrentId = 12;  // an area of map 3 is selected in the tree

    struct TCase {
        TPoint Cell;
        int32_t Found;
        const char* Name;
    };
    // Start positions answer with their own ids: party 60001, raft 60002, boat 60003. On cell 5, 5
    // the raft is passed over because it belongs to map 7, which leaves the boat.
    const TCase cases[] = {
        {{2, 2}, 4, "Porte"},
        {{5, 5}, 60003, "Bateau"},
        {{6, 6}, 0, ""},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Manager.GetCellName(c.Cell), c.Name);
        // The lookup also leaves its result in the manager. A miss must set FoundId to 0 and not
        // keep the id from the case before.
        EXPECT_EQ(Manager.FoundId, c.Found);
        EXPECT_EQ(Manager.Cell, c.Cell);
    }
    PlaceStart(kStartAirship, 3, 8, 1);
    PlaceStart(kStartParty, 3, 8, 0);
    EXPECT_EQ(Manager.GetCellName({8, 1}), "Vaisseau");
    EXPECT_EQ(Manager.GetCellName({8, 0}), "Héros");
}

TEST_F(EventManagerTest, AnEventUnderTheParty)
{
    // The grid shows the start position, so the menu follows it, while cut acts on the event.
    Place(4, 2, 2, "Porte");
    PlaceStart(kStartParty, 3, 2, 2);
    const TEventMenuStates states = GetEventMenuStates(GridAt({2, 2}));
    // Edit is shown because the cell is taken, but it is disabled because a start position has no
    // event to open.
    EXPECT_TRUE(states.EditVisible);
    EXPECT_FALSE(states.EditEnabled);
    EXPECT_TRUE(states.CutEnabled && states.CopyEnabled && states.DeleteEnabled);
    // Cut removes the event and leaves the party where it is, so the next removal on this cell
    // reaches the party.
    Manager.CutEvent({2, 2});
    EXPECT_EQ(Map.Events.Count(), 0);
    EXPECT_EQ(Tree.StartPositions->GetMapId(kStartParty), 3);
    EXPECT_EQ(Changes, 1);
    // Nothing but the party is left here, so delete resets its map id and its cell to 0.
    Manager.DeleteEvent({2, 2});
    EXPECT_EQ(Tree.StartPositions->GetMapId(kStartParty), 0);
    EXPECT_EQ(StartOf(kStartParty), (TPoint{0, 0}));
}

TEST_F(EventManagerTest, MenuStatesFollowTheGridValue)
{
    // The clipboard holds something, but in another format, so paste must stay disabled: what
    // counts is an event block and not just any data.
    Clipboard().SetData(999, "x");
    TEventMenuStates empty = GetEventMenuStates(0);
    EXPECT_TRUE(empty.NewVisible && empty.NewEnabled);
    EXPECT_FALSE(empty.EditVisible);
    EXPECT_TRUE(empty.EditEnabled);  // a double click on an empty cell makes a new event
    EXPECT_FALSE(empty.CutEnabled || empty.CopyEnabled || empty.DeleteEnabled);
    EXPECT_FALSE(empty.PasteEnabled);
    EXPECT_FALSE(empty.TeleportEnabled);  // no teleport dialog registered
    EXPECT_TRUE(empty.PartyStartEnabled && empty.VehicleStartEnabled);

    Place(1, 0, 0);
    Manager.CopyEvent({0, 0});
    // Registering is enough to enable the menu entry. The function itself is not called in this
    // test.
    RegisterTeleportDialog([](QWidget*, TZynEventScriptList&, int32_t, TZynEventItem&, TZynMapTree&, TZynMap&) {
        return false;
    });
    empty = GetEventMenuStates(0);
    EXPECT_TRUE(empty.PasteEnabled);
    EXPECT_TRUE(empty.TeleportEnabled);

    // The value 1 is the id of the event on the cell. Paste, teleport and the start positions need
    // an empty cell, so they are off although the clipboard and the dialog are both ready.
    const TEventMenuStates event = GetEventMenuStates(1);
    EXPECT_FALSE(event.NewVisible);
    EXPECT_TRUE(event.EditVisible && event.EditEnabled);
    EXPECT_FALSE(event.PasteEnabled || event.TeleportEnabled || event.PartyStartEnabled || event.VehicleStartEnabled);

    RegisterEventEditor({});
    EXPECT_FALSE(GetEventMenuStates(1).EditEnabled);
    EXPECT_FALSE(GetEventMenuStates(0).NewEnabled);
}

TEST_F(EventManagerTest, ANewEventOpensTheEditorUnderTheFirstFreeId)
{
    Place(1, 0, 0);
    // Ids 1 and 3 are taken, so the gap at 2 is the first free id, and the generated name carries
    // it in four digits.
    Place(3, 1, 0);
    Manager.EditEvent({7, 4}, 10025);
    const TSeen& seen = TEventEditorStandIn::Seen;
    EXPECT_EQ(seen.Id, 2);
    EXPECT_EQ(seen.Name, "EV0002");
    EXPECT_EQ(seen.X, 7);
    EXPECT_EQ(seen.Y, 4);
    EXPECT_EQ(seen.CharIndex, 10025);
    // Apply is enabled from the start for a new event, which has yet to be added to the map; for
    // an existing one it starts disabled, as the next test shows.
    EXPECT_TRUE(seen.ApplyEnabled);
    EXPECT_EQ(seen.MapTree, &Tree);
    EXPECT_EQ(seen.Map, &Map);
    ASSERT_NE(Map.Events.FindItem(2), nullptr);
    EXPECT_EQ(Map.Events.FindItem(2)->Name, "Coffre");
    EXPECT_EQ(Map.Events.FindItem(2)->X, 7);
    EXPECT_EQ(Changes, 1);
    // The window was a child of Owner, so it has to be destroyed after the edit or each edit would
    // leave one behind.
    EXPECT_TRUE(Owner.findChildren<TEventEditorWindow*>().isEmpty());
}

TEST_F(EventManagerTest, AnExistingEventIsEditedOnACopy)
{
    TZynEventItem& event = Place(5, 3, 3, "Porte");
    // An existing event brings its own graphic, so the 10001 passed to EditEvent below must be
    // ignored and the editor must see 4.
    event.Pages.GetItem(0)->CharIndex = 4;
    TEventEditorStandIn::Confirm = false;
    Manager.EditEvent({3, 3}, 10001);
    EXPECT_EQ(TEventEditorStandIn::Seen.Id, 5);
    EXPECT_EQ(TEventEditorStandIn::Seen.Name, "Porte");
    EXPECT_EQ(TEventEditorStandIn::Seen.CharIndex, 4);
    EXPECT_FALSE(TEventEditorStandIn::Seen.ApplyEnabled);
    EXPECT_EQ(Map.Events.FindItem(5)->Name, "Porte");
    EXPECT_EQ(Changes, 0);
}

TEST_F(EventManagerTest, StartPositionsAndFullMapsOpenNoEditor)
{
    // With an area selected the grid shows the party here; no event 60001 is ever made.
    PlaceStart(kStartParty, 3, 4, 4);
    Tree.CurrentId = 12;
    Manager.EditEvent({4, 4}, 10000);
    EXPECT_EQ(TEventEditorStandIn::Shown, nullptr);

    // Uses up every id and puts all the events on the last cell of the 20 x 15 map. Cell 0, 0
    // stays empty, so the lack of a free id is what stops the new event.
    for (int32_t id = 1; id <= kMaxMapEventId; ++id)
        Place(id, 19, 14);
    Manager.EditEvent({0, 0}, 10000);
    Manager.PasteEvent({0, 0});
    Manager.CreateTeleportEvent({0, 0});
    EXPECT_EQ(TEventEditorStandIn::Shown, nullptr);
    EXPECT_EQ(Map.Events.Count(), kMaxMapEventId);
    EXPECT_EQ(Changes, 0);
}

TEST_F(EventManagerTest, PastedEventsTakeTheFirstFreeIdAndRenewGeneratedNames)
{
    struct TCase {
        const char* Name;
        const char* Pasted;
    };
    // An empty name, or EV with four digits, is replaced by the name for the new id. Names that
    // only resemble that are kept: too many digits, a sign, letters, or the number 0, which no
    // event has.
    const TCase cases[] = {
        {"EV0003", "EV0007"}, {"", "EV0007"},         {"Coffre", "Coffre"}, {"EV0000", "EV0000"},
        {"EVent1", "EVent1"}, {"EV00012", "EV00012"}, {"EV-001", "EV-001"},
    };
    for (const TCase& c : cases) {
        Map.Events.Clear();
        // Fills ids 1 to 6, which makes 7 the id that the pasted event must get.
        for (int32_t id = 1; id <= 6; ++id)
            Place(id, id, 0);
        // Id 3 already exists on this cell, so this only renames it and the count stays at six.
        TZynEventItem& source = Place(3, 3, 0, c.Name);
        // A second page with its own graphic shows that the whole event is copied and not just its
        // first page.
        source.Pages.GetOrCreate(2)->CharIndex = 6;
        Manager.CopyEvent({3, 0});
        Manager.PasteEvent({9, 9});
        TZynEventItem* pasted = Map.Events.FindItem(7);
        ASSERT_NE(pasted, nullptr) << c.Name;
        EXPECT_EQ(pasted->Name, c.Pasted);
        EXPECT_EQ(pasted->X, 9);
        EXPECT_EQ(pasted->Y, 9);
        EXPECT_EQ(pasted->Pages.Count(), 2);
        EXPECT_EQ(pasted->Pages.GetItem(1)->CharIndex, 6);
    }
}

TEST_F(EventManagerTest, TheBlockHoldsTheEventWithoutItsId)
{
    TZynEventItem& event = Place(12, 1, 2, "Porte");
    Manager.CopyEvent({1, 2});
    const std::string block = *Clipboard().GetData(kClipboardMapEvent, kAnyClipboardSize);
    TMemoryStream record;
    event.SaveToStream(record);
    // The block is a four-byte little-endian size, a zero byte that marks an event, and the
    // record. The size counts what follows it: for a record of 50 bytes it reads 51 and the block
    // is 55 bytes long.
    ASSERT_EQ(block.size(), 4 + 1 + record.Size());
    EXPECT_EQ(GetInt32LE(block.data()), static_cast<int32_t>(1 + record.Size()));
    EXPECT_EQ(block[4], '\0');
    EXPECT_EQ(block.substr(5), record.Bytes());
}

TEST_F(EventManagerTest, ACopiedStartPositionMovesOnPaste)
{
    PlaceStart(kStartRaft, 3, 1, 1);
    Manager.CopyEvent({1, 1});
    const std::string block = *Clipboard().GetData(kClipboardMapEvent, kAnyClipboardSize);
    TMemoryStream expected;
    // For a start position the number itself follows the size, in the place where an event has its
    // zero byte and record.
    WriteInteger(expected, 60002);
    EXPECT_EQ(block.substr(4), expected.Bytes());

    // Start positions live in the tree, so a paste while another map is shown moves the raft from
    // map 3 to map 8 and adds no event there.
    TZynMap other(8);
    other.Reset();
    Manager.Map = &other;
    Manager.PasteEvent({6, 7});
    EXPECT_EQ(Tree.StartPositions->GetMapId(kStartRaft), 8);
    EXPECT_EQ(StartOf(kStartRaft), (TPoint{6, 7}));
    EXPECT_EQ(other.Events.Count(), 0);
    EXPECT_EQ(Changes, 1);
}

TEST_F(EventManagerTest, PasteOnAnOccupiedCellOrWithoutABlockDoesNothing)
{
    Place(1, 1, 1);
    Manager.PasteEvent({5, 5});  // nothing on the clipboard
    Manager.CopyEvent({1, 1});
    // The clipboard now holds a valid block, so the occupied cell is the only reason to refuse.
    Manager.PasteEvent({1, 1});
    EXPECT_EQ(Map.Events.Count(), 1);
    EXPECT_EQ(Changes, 0);
}

TEST_F(EventManagerTest, BadBlocksRaiseTheReadErrorAndAddNothing)
{
    Place(1, 1, 1, "Porte");
    Manager.CopyEvent({1, 1});
    const std::string good = *Clipboard().GetData(kClipboardMapEvent, kAnyClipboardSize);

    // A declared size past the data is cut to the data: the block still pastes.
    std::string longer = good;
    SetInt32LE(longer.data(), 100000);
    Clipboard().SetData(kClipboardMapEvent, longer);
    Manager.PasteEvent({2, 2});
    ASSERT_NE(Map.Events.FindItem(2), nullptr);
    EXPECT_EQ(Map.Events.FindItem(2)->Name, "Porte");

    // The strings with zero bytes are built with an explicit length, since a plain literal would
    // end at the first zero.
    const std::string bad[] = {
        "",                                  // no size
        std::string("\x01\x00\x00", 3),      // a cut size
        std::string("\x00\x00\x00\x00", 4),  // no kind
        good.substr(0, good.size() - 3),     // a record cut short
        std::string("\xff\xff\xff\xff", 4) + good.substr(4),  // a negative size
    };
    for (const std::string& block : bad) {
        Clipboard().SetData(kClipboardMapEvent, block);
        // Cell 5, 5 is empty, so the paste gets as far as reading the block. The error has to come
        // before an event is added, which the count below confirms.
        EXPECT_THROW(Manager.PasteEvent({5, 5}), EReadError) << HexBytes(block);
    }
    // The original and the one from the block with the long size; none of the bad blocks left
    // anything behind.
    EXPECT_EQ(Map.Events.Count(), 2);
    EXPECT_EQ(Changes, 1);
}

TEST_F(EventManagerTest, PartyStartGoesOnEmptyCellsOfTheShownMap)
{
    Place(1, 1, 1);
    // The event on this cell keeps the party off it, so the start position stays unplaced.
    Manager.SetPartyStart({1, 1});
    EXPECT_EQ(Tree.StartPositions->GetMapId(kStartParty), 0);
    Manager.SetPartyStart({4, 6});
    EXPECT_EQ(Tree.StartPositions->GetMapId(kStartParty), 3);
    EXPECT_EQ(StartOf(kStartParty), (TPoint{4, 6}));
    EXPECT_EQ(Changes, 1);
}

// Answers the vehicle dialog once it shows.
void AnswerShipPos(const char* radio, const char* button, bool doubleClick = false)
{
    // The manager's call blocks until the dialog closes, so the answer must be set up beforehand.
    // It runs after this function has returned and therefore captures by value.
    WhenShown<TFormMapShipPos>([=](TFormMapShipPos& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Placer un véhicule");
        auto* choice = Control<QRadioButton>(dialog, radio);
        choice->setChecked(true);
        if (doubleClick) {
            // Sends the double click alone, without the presses and releases around it, so closing
            // the dialog can't be the effect of a plain click.
            QMouseEvent event(QEvent::MouseButtonDblClick, QPointF(3, 3), choice->mapToGlobal(QPointF(3, 3)),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(choice, &event);
        } else {
            Control<QPushButton>(dialog, button)->click();
        }
    });
}

TEST_F(EventManagerTest, TheVehicleDialogChoosesWhichStartPositionMoves)
{
    AnswerShipPos("RadioButton2", "ButtonOk");
    Manager.SetVehicleStart({3, 4});
    EXPECT_EQ(Tree.StartPositions->GetMapId(kStartBoat), 3);
    EXPECT_EQ(StartOf(kStartBoat), (TPoint{3, 4}));

    AnswerShipPos("RadioButton3", "ButtonCancel");
    // A cancel leaves the airship unplaced and reports no change, which is why the count at the
    // end is 2 after three dialogs.
    Manager.SetVehicleStart({5, 5});
    EXPECT_EQ(Tree.StartPositions->GetMapId(kStartAirship), 0);

    AnswerShipPos("RadioButton3", "", true);
    Manager.SetVehicleStart({6, 5});
    EXPECT_EQ(StartOf(kStartAirship), (TPoint{6, 5}));
    EXPECT_EQ(Changes, 2);
    EXPECT_TRUE(Owner.findChildren<TFormMapShipPos*>().isEmpty());
}

TEST(MapShipPos, StartsOnTheRaft)
{
    TFormMapShipPos dialog(nullptr);
    EXPECT_TRUE(dialog.findChild<QRadioButton*>("RadioButton1")->isChecked());
    EXPECT_EQ(dialog.findChild<QRadioButton*>("RadioButton1")->text(), "Radeau");
    EXPECT_EQ(dialog.findChild<QRadioButton*>("RadioButton2")->text(), "Bateau");
    EXPECT_EQ(dialog.findChild<QRadioButton*>("RadioButton3")->text(), "Vaisseau");
    EXPECT_TRUE(dialog.findChild<QPushButton*>("ButtonOk")->isDefault());
    // No radio button was touched, so OK has to return the choice that the dialog starts with.
    dialog.findChild<QPushButton*>("ButtonOk")->click();
    EXPECT_EQ(dialog.Vehicle, kStartRaft);
}

TEST_F(EventManagerTest, TheQuickTeleportEvent)
{
    Place(1, 0, 0);
    struct TGiven {
        QWidget* Owner = nullptr;
        int32_t EventId = 0;
        std::string Name;
        TPoint Cell;
        int32_t Lines = -1;
    } given;
    // Captured by reference, so one registered function can first cancel and later confirm.
    bool confirm = false;
    RegisterTeleportDialog([&](QWidget* owner, TZynEventScriptList& lines, int32_t eventId, TZynEventItem& event,
                               TZynMapTree& mapTree, TZynMap& map) {
        // Records what the manager had prepared before the dialog could change anything: id, name
        // and cell are already set and the list of lines is still empty.
        given = {owner, eventId, event.Name, {event.X, event.Y}, lines.Count()};
        EXPECT_EQ(&mapTree, &Tree);
        EXPECT_EQ(&map, &Map);
        if (!confirm)
            return false;
        TZynEventScriptLine line;
        line.Code = 10810;
        line.Params = {5, 12, 3, 0};
        lines.Add(line);
        return true;
    });

    Manager.CreateTeleportEvent({12, 3});
    EXPECT_EQ(given.Owner, &Owner);
    EXPECT_EQ(given.EventId, 2);
    EXPECT_EQ(given.Name, "EV0002");
    EXPECT_EQ(given.Cell, (TPoint{12, 3}));
    EXPECT_EQ(given.Lines, 0);
    // The prepared event is dropped on a cancel, and id 2 is free again for the next attempt.
    EXPECT_EQ(Map.Events.Count(), 1);  // cancelled
    EXPECT_EQ(Changes, 0);

    confirm = true;
    Manager.CreateTeleportEvent({12, 3});
    const TZynEventItem* event = Map.Events.FindItem(2);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->Name, "EV0002");
    EXPECT_EQ(event->X, 12);
    EXPECT_EQ(event->Y, 3);
    ASSERT_EQ(event->Pages.Count(), 1);
    const TZynEventPageItem& page = *event->Pages.GetItem(0);
    EXPECT_EQ(page.Trigger, 1);
    const TZynEventScriptList& script = page.Commands;
    // The dialog added one line. The manager puts 11010 before it and 11020 after it and closes
    // the script with a line of code 0, which makes four.
    ASSERT_EQ(script.Count(), 4);
    struct TLine {
        int32_t Code;
        std::vector<int32_t> Params;
    };
    const TLine expected[] = {{11010, {-1}}, {10810, {5, 12, 3, 0}}, {11020, {-1}}, {0, {}}};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(script.GetLine(i)->Code, expected[i].Code) << i;
        EXPECT_EQ(script.GetLine(i)->Params, expected[i].Params) << i;
        EXPECT_EQ(script.GetLine(i)->Indent, 0) << i;
    }
    EXPECT_EQ(Changes, 1);

    // On an occupied cell nothing opens.
    given = {};
    Manager.CreateTeleportEvent({12, 3});
    EXPECT_EQ(given.Owner, nullptr);
}

TEST_F(EventManagerTest, DropsMoveOntoEmptyCellsOnly)
{
    Place(1, 2, 2);
    Place(2, 6, 6);
    PlaceStart(kStartBoat, 3, 8, 8);
    TZynEventMap grid;
    // Built once and not refreshed after a drop. That is enough here because the first move does
    // not touch the cells of the second one, 8, 8 and 0, 1.
    grid.Build(Tree, Map);
    EXPECT_FALSE(Manager.DropEvent(grid, {2, 2}, {6, 6}));    // onto an event
    EXPECT_FALSE(Manager.DropEvent(grid, {2, 2}, {8, 8}));    // onto a start position
    // The map is 20 cells wide, so its columns run from 0 to 19.
    EXPECT_FALSE(Manager.DropEvent(grid, {2, 2}, {20, 3}));   // outside the map
    EXPECT_FALSE(Manager.DropEvent(grid, {4, 4}, {5, 5}));    // nothing to move
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Map.Events.FindItem(1)->X, 2);

    EXPECT_TRUE(Manager.DropEvent(grid, {2, 2}, {3, 4}));
    EXPECT_EQ(Map.Events.FindItem(1)->X, 3);
    EXPECT_EQ(Map.Events.FindItem(1)->Y, 4);
    // A start position can be dragged like an event; it changes its cell and keeps its map.
    EXPECT_TRUE(Manager.DropEvent(grid, {8, 8}, {0, 1}));
    EXPECT_EQ(Tree.StartPositions->GetMapId(kStartBoat), 3);
    EXPECT_EQ(StartOf(kStartBoat), (TPoint{0, 1}));
    EXPECT_EQ(Changes, 2);
}

}  // namespace
