// The map editor's event mode driven with the mouse and the keys over a real map: drags of
// events and start positions, the event menu's states and commands, the clipboard keys.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "TOV_RT/MapEditUtils.h"
#include "TOV_RT/ZD_Event.h"
#include "controls/OpaquePaint.h"
#include "controls/ScrollFrame.h"
#include "platform/Clipboard.h"
#include "shell/EventManager.h"
#include "shell/MapEditor.h"
#include "shell/MapEventMode.h"
#include "shell/MapShipPos.h"
#include "shell/Services.h"
#include "tests/shell/MapFixture.h"
#include "tests/support/WindowTesting.h"

namespace {

// The event editor as the event mode sees it: remembers what it was opened on and stores the
// event as it was given.
class TMapEventModeEventEditorStandIn : public TEventEditorWindow {
public:
    // Page 1 is made here because exec reads GetItem(0) without a check; an event with no page
    // would give it nothing to read.
    explicit TMapEventModeEventEditorStandIn(QWidget* owner) : TEventEditorWindow(owner) { FEvent.Pages.GetOrCreate(1); }
    TZynEventItem& Event() override { return FEvent; }
    void SetApplyEnabled(bool) override {}
    // Returns at once instead of waiting for a user. It records the id and picture as received,
    // applies the rename, and then calls OnApply, in that order, so the handler sees the new name
    // while OpenedCharIndex still tells what the opener passed in.
    int exec() override
    {
        ++Opened;
        OpenedOn = EventId;
        OpenedCharIndex = FEvent.Pages.GetItem(0)->CharIndex;
        if (!RenameTo.empty())
            FEvent.Name = RenameTo;
        OnApply(this);
        return Accepted;
    }

    // The name the user types before OK; none keeps the event's.
    static inline std::string RenameTo;
    // Static because the factory makes the window and a test never holds it. SetUp resets Opened
    // and RenameTo; the two fields below keep the values of the latest opening, so read them after
    // checking Opened.
    static inline int Opened = 0;
    static inline int32_t OpenedOn = 0;
    static inline int32_t OpenedCharIndex = -1;

private:
    TZynEventItem FEvent{0};
};

// Wires an editor, its event manager and the event mode over the fixture's map. Tests place data
// directly, act through the mouse, key or menu helpers, and then compare the stored data with the
// editor's EventMap, cursor and status cell.
class MapEventModeTest : public MapFixture {
protected:
    void SetUp() override
    {
        MapFixture::SetUp();
        // The cells used in the tests reach column 10 and row 9, so 20 by 15 holds them. The size
        // comes before FillLayer, which walks the layer's current width and height.
        Map.SetWidth(20);
        Map.SetHeight(15);
        FillLayer(*Map.LowerLayer, 5000);
        TMapEventModeEventEditorStandIn::Opened = 0;
        TMapEventModeEventEditorStandIn::RenameTo.clear();
        RegisterEventEditor([](QWidget* owner) { return std::make_unique<TMapEventModeEventEditorStandIn>(owner); });
        Manager.MapTree = &Tree;
        Manager.Map = &Map;
        Manager.OnChange = [this](TZynEventManager*) { Editor.EventsChanged(); };
        Editor.EventMode = std::make_unique<TMapEventMode>(Editor, Manager);
        Mode = static_cast<TMapEventMode*>(Editor.EventMode.get());
        Editor.MapTree = &Tree;
        Editor.Map = &Map;
        Editor.resize(800, 600);
        Editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Editor));
        Editor.LoadMap();
        Editor.SetMode(TMapEditMode::Events);
        // The brush a new event takes its picture from: 10007 comes back as CharIndex 7 in the
        // Enter test.
        Editor.Brushes[2].SetChip(0, 0, 10007);
    }
    // Both registrations live outside the fixture. The teleport callback may also hold a pointer
    // to a test's local variable, which is gone by now, so it must not outlast the test.
    void TearDown() override
    {
        RegisterEventEditor({});
        RegisterTeleportDialog({});
    }

    TZynEventItem& Place(int32_t id, TPoint cell, const std::string& name)
    {
        TZynEventItem& event = *Map.Events.GetOrCreate(id);
        event.X = cell.X;
        event.Y = cell.Y;
        event.Name = name;
        Editor.EventsChanged();
        return event;
    }
    // Start positions are kept in the map tree, not in the map, so the map id has to be set along
    // with the cell to tie the start to this map.
    void PlaceStart(int32_t kind, TPoint cell)
    {
        Tree.StartPositions->SetMapId(kind, Map.Id);
        Tree.StartPositions->SetX(kind, cell.X);
        Tree.StartPositions->SetY(kind, cell.Y);
        Editor.EventsChanged();
    }
    TPoint StartOf(int32_t kind) const { return {Tree.StartPositions->GetX(kind), Tree.StartPositions->GetY(kind)}; }
    // The teleport dialog confirms the place of Params; PickedIn, when given, learns the cell
    // of the event it was opened for.
    static void ConfirmTeleport(const TZynEventScriptParams& params, TPoint* pickedIn = nullptr)
    {
        // Params is captured by value because the callback runs later, when the menu command is
        // triggered. pickedIn stays a pointer, so its target must live until then. Returning true
        // stands for OK.
        RegisterTeleportDialog([params, pickedIn](QWidget*, TZynEventScriptList& lines, int32_t, TZynEventItem& event,
                                                  TZynMapTree&, TZynMap&) {
            if (pickedIn)
                *pickedIn = {event.X, event.Y};
            TZynEventScriptLine line;
            line.Code = 10810;
            line.Params = params;
            lines.Add(line);
            return true;
        });
    }

    // The middle of the cell in paint box coordinates. With 32 pixel cells and no scrolling, cell
    // {2, 3} gives 80, 112; scrolling shifts the point back by the scrolled distance.
    QPoint Pixel(TPoint cell) const
    {
        return {cell.X * Editor.CellSize + Editor.CellSize / 2 - Editor.ScrollX,
                cell.Y * Editor.CellSize + Editor.CellSize / 2 - Editor.ScrollY};
    }
    void Press(TPoint cell, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(Editor.PaintBox, button, {}, Pixel(cell));
    }
    // A move has no button of its own, so the event carries NoButton and takes the buttons held
    // from the application. sendEvent delivers it before returning, so checks may follow directly.
    void Move(TPoint cell)
    {
        QMouseEvent move(QEvent::MouseMove, Pixel(cell), Editor.PaintBox->mapToGlobal(Pixel(cell)), Qt::NoButton,
                         QApplication::mouseButtons(), {});
        QApplication::sendEvent(Editor.PaintBox, &move);
    }
    void Release(TPoint cell) { QTest::mouseRelease(Editor.PaintBox, Qt::LeftButton, {}, Pixel(cell)); }
    void Drag(TPoint from, TPoint to)
    {
        Press(from);
        Move(to);
        Release(to);
    }
    void Click(TPoint cell) { Drag(cell, cell); }
    // The press and release before the double click's own event.
    void DoubleClick(TPoint cell)
    {
        Click(cell);
        QTest::mouseDClick(Editor.PaintBox, Qt::LeftButton, {}, Pixel(cell));
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers keys = Qt::ControlModifier)
    {
        QTest::keyClick(Editor.MapFrame, key, keys);
    }
    // The right-button menu on the cell, read and closed.
    std::vector<std::string> MenuItemsOn(TPoint cell)
    {
        // The right press also moves the cursor to the cell, and it stays there after the menu
        // closes, so a command or key that follows acts on this cell.
        Press(cell, Qt::RightButton);
        std::vector<std::string> items;
        for (QAction* action : Mode->PopupMenu2->actions())
            if (!action->isSeparator() && action->isVisible())
                items.push_back(action->objectName().toStdString() + (action->isEnabled() ? "" : " (disabled)"));
        Mode->PopupMenu2->close();
        return items;
    }

    TFormMapEditor Editor;
    TZynEventManager Manager{&Editor};
    TMapEventMode* Mode = nullptr;
};

TEST_F(MapEventModeTest, AStartPositionMovesOntoAnEmptyCellAndNotOntoAnOccupiedOne)
{
    PlaceStart(kStartParty, {2, 3});
    Place(1, {6, 3}, "Porte");
    // Cleared after the placing, so that a true value further down must come from the drag.
    Map.Modified = false;

    Press({2, 3});
    Move({4, 5});
    EXPECT_EQ(Editor.StatusCell, (TPoint{4, 5}));
    EXPECT_EQ(StartOf(kStartParty), (TPoint{2, 3}));  // nothing moves before the release
    Release({4, 5});
    EXPECT_EQ(StartOf(kStartParty), (TPoint{4, 5}));
    EXPECT_EQ(Editor.EventMap.GetEventId(4, 5), kFirstStartPositionId);
    EXPECT_EQ(Editor.EventMap.GetEventId(2, 3), 0);
    EXPECT_EQ(Editor.CursorRect, (TRect{4, 5, 5, 6}));
    EXPECT_TRUE(Map.Modified);

    Map.Modified = false;
    // Event 1 stands on {6, 3}, so the drop is refused: the start, the cursor and the status cell
    // are back on {4, 5} and the map counts as unchanged.
    Drag({4, 5}, {6, 3});
    EXPECT_EQ(StartOf(kStartParty), (TPoint{4, 5}));
    EXPECT_EQ(Map.Events.FindItem(1)->X, 6);
    EXPECT_EQ(Editor.CursorRect, (TRect{4, 5, 5, 6}));
    EXPECT_EQ(Editor.StatusCell, (TPoint{4, 5}));
    EXPECT_FALSE(Map.Modified);

    // An event moves the same way; a second button cancels the drag.
    Press({6, 3});
    Move({9, 9});
    // The left button is still down here. The release that follows must move nothing, and the
    // plain drag after it shows that no cancelled state is left behind.
    QTest::mousePress(Editor.PaintBox, Qt::RightButton, {}, Pixel({9, 9}));
    Release({9, 9});
    EXPECT_EQ(Map.Events.FindItem(1)->X, 6);
    Drag({6, 3}, {9, 9});
    EXPECT_EQ(Map.Events.FindItem(1)->X, 9);
    EXPECT_EQ(Map.Events.FindItem(1)->Y, 9);
}

TEST_F(MapEventModeTest, TheMenuOffersWhatTheCellAllows)
{
    Place(1, {3, 3}, "Porte");
    PlaceStart(kStartBoat, {5, 5});
    using TItems = std::vector<std::string>;
    EXPECT_EQ(MenuItemsOn({1, 1}),
              (TItems{"Menu_Event_New", "Menu_Event_Cut (disabled)", "Menu_Event_Copy (disabled)",
                      "Menu_Event_Paste (disabled)", "Menu_Event_Delete (disabled)",
                      "Menu_Event_MoveEvent (disabled)", "Menu_SetPartyPosition", "Menu_SetShipPosition"}));
    EXPECT_EQ(Mode->PopupMenu2->defaultAction(), Mode->Menu_Event_New);
    EXPECT_EQ(MenuItemsOn({3, 3}),
              (TItems{"Menu_Event_Edit", "Menu_Event_Cut", "Menu_Event_Copy", "Menu_Event_Paste (disabled)",
                      "Menu_Event_Delete", "Menu_Event_MoveEvent (disabled)", "Menu_SetPartyPosition (disabled)",
                      "Menu_SetShipPosition (disabled)"}));
    EXPECT_EQ(Mode->PopupMenu2->defaultAction(), Mode->Menu_Event_Edit);
    EXPECT_EQ(MenuItemsOn({5, 5}),
              (TItems{"Menu_Event_Edit (disabled)", "Menu_Event_Cut", "Menu_Event_Copy",
                      "Menu_Event_Paste (disabled)", "Menu_Event_Delete", "Menu_Event_MoveEvent (disabled)",
                      "Menu_SetPartyPosition (disabled)", "Menu_SetShipPosition (disabled)"}));

    // Without an event editor nothing offers to edit; what was copied can be pasted.
    RegisterEventEditor({});
    // The cursor is still on {5, 5} from the last menu, so this copies the boat's start position.
    Key(Qt::Key_C);
    EXPECT_EQ(MenuItemsOn({3, 3})[0], "Menu_Event_Edit (disabled)");
    const std::vector<std::string> onEmpty = MenuItemsOn({1, 1});
    EXPECT_EQ(onEmpty[0], "Menu_Event_New (disabled)");
    EXPECT_EQ(onEmpty[3], "Menu_Event_Paste");
    EXPECT_EQ(Mode->Menu_Event_Copy->text().toStdString(), "Copier");
    EXPECT_EQ(Mode->Menu_SetPartyPosition->text().toStdString(), "Placer la position de départ de l'équipe");
}

TEST_F(MapEventModeTest, TheQuickTeleportEventIsMadeFromTheMenu)
{
    TPoint pickedIn{-1, -1};
    ConfirmTeleport({2, 4, 6, 0}, &pickedIn);
    // Takes id 1, so that the new event gets id 2 and the name EV0002, the id padded to four
    // digits.
    Place(1, {0, 0}, "Coffre");
    const std::vector<std::string> items = MenuItemsOn({7, 2});
    EXPECT_EQ(items[5], "Menu_Event_MoveEvent");
    Mode->Menu_Event_MoveEvent->trigger();

    EXPECT_EQ(pickedIn, (TPoint{7, 2}));
    const TZynEventItem* event = Map.Events.FindItem(2);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->Name, "EV0002");
    const TZynEventPageItem& page = *event->Pages.GetItem(0);
    EXPECT_EQ(page.Trigger, 1);
    std::vector<int32_t> codes;
    for (int32_t i = 0; i < page.Commands.Count(); ++i)
        codes.push_back(page.Commands.GetLine(i)->Code);
    // The 10810 line comes from ConfirmTeleport; the mode adds one line before it and one after,
    // and 0 closes the list.
    EXPECT_EQ(codes, (std::vector<int32_t>{11010, 10810, 11020, 0}));
    EXPECT_EQ(Editor.EventMap.GetEventId(7, 2), 2);
    EXPECT_TRUE(Map.Modified);
}

TEST_F(MapEventModeTest, TheKeysCopyPasteCutAndDeleteOnTheCursorCell)
{
    // Id 3 leaves 1 and 2 free: the pasted copy takes 1, the lowest, and its name becomes EV0001
    // to match.
    Place(3, {1, 1}, "EV0003");
    Click({1, 1});
    Key(Qt::Key_C);
    Click({6, 6});
    Key(Qt::Key_V);
    const TZynEventItem* pasted = Map.Events.FindItem(1);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->Name, "EV0001");
    EXPECT_EQ((TPoint{pasted->X, pasted->Y}), (TPoint{6, 6}));
    EXPECT_EQ(Editor.EventMap.GetEventId(6, 6), 1);

    // No paste onto an occupied cell.
    Click({1, 1});
    Key(Qt::Key_V);
    EXPECT_EQ(Map.Events.Count(), 2);

    Click({6, 6});
    Key(Qt::Key_X);
    EXPECT_EQ(Map.Events.FindItem(1), nullptr);
    Click({2, 9});
    Key(Qt::Key_V);
    EXPECT_EQ(Map.Events.FindItem(1)->X, 2);
    Key(Qt::Key_Delete, {});
    EXPECT_EQ(Map.Events.FindItem(1), nullptr);
    EXPECT_EQ(Editor.EventMap.GetEventId(2, 9), 0);
}

TEST_F(MapEventModeTest, EnterAndTheDoubleClickEditEventsButNotStartPositions)
{
    PlaceStart(kStartParty, {4, 4});
    // The cell is empty, so Enter makes a new event, which gets id 1 on a map without events.
    Click({8, 8});
    Key(Qt::Key_Return, {});
    EXPECT_EQ(TMapEventModeEventEditorStandIn::Opened, 1);
    EXPECT_EQ(TMapEventModeEventEditorStandIn::OpenedOn, 1);
    EXPECT_EQ(TMapEventModeEventEditorStandIn::OpenedCharIndex, 7);  // the event mode's brush
    EXPECT_EQ(Editor.EventMap.GetEventId(8, 8), 1);

    DoubleClick({8, 8});
    EXPECT_EQ(TMapEventModeEventEditorStandIn::Opened, 2);
    DoubleClick({4, 4});
    EXPECT_EQ(TMapEventModeEventEditorStandIn::Opened, 2);
    EXPECT_EQ(StartOf(kStartParty), (TPoint{4, 4}));
}

TEST_F(MapEventModeTest, TheStatusNamesWhatACommandLeftOnTheCursorCell)
{
    std::string shown;
    // Reads the name at the moment the editor reports the cursor. A command that reported before
    // its change was stored, or not at all, would leave an old text in shown.
    Editor.OnCursorMove = [&](QObject*) { shown = Manager.GetCellName(Editor.StatusCell); };
    ConfirmTeleport({1, 0, 0, 0});
    Place(1, {2, 2}, "Coffre");
    // The cases share one map and depend on their order: the renamed event has id 1, the new one
    // takes 2, so the teleport event is named EV0003. The last case deletes the event the first
    // one renamed.
    const struct {
        const char* Name;
        TPoint Cell;
        std::function<void()> Command;
        const char* Shown;
    } cases[] = {
        {"an event renamed", {2, 2}, [&] {
             TMapEventModeEventEditorStandIn::RenameTo = "Coffre ouvert";
             Key(Qt::Key_Return, {});
         }, "Coffre ouvert"},
        {"a new event", {4, 2}, [&] {
             TMapEventModeEventEditorStandIn::RenameTo = "Porte";
             Mode->Menu_Event_New->trigger();
         }, "Porte"},
        {"a quick teleport event", {6, 2}, [&] { Mode->Menu_Event_MoveEvent->trigger(); }, "EV0003"},
        {"the party's start", {8, 2}, [&] { Mode->Menu_SetPartyPosition->trigger(); }, "Héros"},
        {"a vehicle's start", {10, 2}, [&] {
             WhenShown<TFormMapShipPos>([](TFormMapShipPos& dialog) {
                 Control<QRadioButton>(dialog, "RadioButton2")->setChecked(true);
                 Control<QPushButton>(dialog, "ButtonOk")->click();
             });
             Mode->Menu_SetShipPosition->trigger();
         }, "Bateau"},
        {"an event deleted", {2, 2}, [&] { Key(Qt::Key_Delete, {}); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Called for its side effect of putting the cursor on the cell; the list is not needed.
        MenuItemsOn(c.Cell);
        // Set after the right press, which may report the cursor too. It is not empty because the
        // deletion case expects an empty name.
        shown = "not shown";
        c.Command();
        EXPECT_EQ(Manager.GetCellName(c.Cell), c.Shown);
        EXPECT_EQ(shown, c.Shown);
    }
}

}  // namespace
