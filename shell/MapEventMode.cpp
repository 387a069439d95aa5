/*
 * Turns the presses, drags, double clicks and keys that the map editor hands over in its event
 * mode into calls on the event manager. The target is the editor's cursor cell, read afresh for
 * each command; the mode itself keeps only the drag's state and the menu states last computed.
 * Menu items, keys and the double click end in the same handlers, and the states are recomputed
 * from the event grid before one is tested or the menu opens. A left drag runs from Press through
 * CapturedMove to Release or Abort, which both finish in EndDrag.
 */
#include "shell/MapEventMode.h"

#include <QKeyEvent>
#include <QMenu>

#include "TOV_RT/MapEditUtils.h"
#include "controls/MenuKeys.h"

namespace {

// The event mode's brush holds upper tiles; a new event shows its first one by its index.
constexpr int32_t kFirstUpperTile = 10000;

// The menu owns the action returned here, so the pointer is valid only as long as the menu. With
// the default, empty shortcut the item shows no key.
QAction* AddItem(QMenu* menu, const char* name, const char* caption, const QKeySequence& shortcut = {})
{
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(name);
    action->setShortcut(shortcut);
    // The shortcuts are the editor's keys; the menu only shows them.
    action->setShortcutContext(Qt::WidgetShortcut);
    return action;
}

}  // namespace

TMapEventMode::TMapEventMode(TFormMapEditor& editor, TZynEventManager& manager) : Editor(editor), Manager(manager)
{
    PopupMenu2 = new QMenu(&Editor);
    PopupMenu2->setObjectName("PopupMenu2");
    // New and Edit run the same handler and show the same key; they differ in caption and in when
    // they are visible.
    Menu_Event_New = AddItem(PopupMenu2, "Menu_Event_New", "Placer un évènement...", EnterKeys().first());
    Menu_Event_Edit = AddItem(PopupMenu2, "Menu_Event_Edit", "Editer cet évènement", EnterKeys().first());
    PopupMenu2->addSeparator();
    Menu_Event_Cut = AddItem(PopupMenu2, "Menu_Event_Cut", "Couper", QKeySequence(Qt::CTRL | Qt::Key_X));
    Menu_Event_Copy = AddItem(PopupMenu2, "Menu_Event_Copy", "Copier", QKeySequence(Qt::CTRL | Qt::Key_C));
    Menu_Event_Paste = AddItem(PopupMenu2, "Menu_Event_Paste", "Coller", QKeySequence(Qt::CTRL | Qt::Key_V));
    Menu_Event_Delete = AddItem(PopupMenu2, "Menu_Event_Delete", "Supprimer cet évènement", Qt::Key_Delete);
    PopupMenu2->addSeparator();
    Menu_Event_MoveEvent = AddItem(PopupMenu2, "Menu_Event_MoveEvent", "Placer un point de téléportation...");
    PopupMenu2->addSeparator();
    Menu_SetPartyPosition =
        AddItem(PopupMenu2, "Menu_SetPartyPosition", "Placer la position de départ de l'équipe");
    Menu_SetShipPosition =
        AddItem(PopupMenu2, "Menu_SetShipPosition", "Placer la position de départ d'un véhicule...");

    const auto connectItem = [this](QAction* action, void (TMapEventMode::*handler)()) {
        // The lambda holds this mode, while the editor is only the connection's context. No call
        // can reach a deleted mode, because the destructor deletes the menu and with it the
        // actions that send the signal.
        QObject::connect(action, &QAction::triggered, &Editor, [this, handler] { (this->*handler)(); });
    };
    connectItem(Menu_Event_New, &TMapEventMode::Menu_Event_EditClick);
    connectItem(Menu_Event_Edit, &TMapEventMode::Menu_Event_EditClick);
    connectItem(Menu_Event_Cut, &TMapEventMode::Menu_Event_CutClick);
    connectItem(Menu_Event_Copy, &TMapEventMode::Menu_Event_CopyClick);
    connectItem(Menu_Event_Paste, &TMapEventMode::Menu_Event_PasteClick);
    connectItem(Menu_Event_Delete, &TMapEventMode::Menu_Event_DeleteClick);
    connectItem(Menu_Event_MoveEvent, &TMapEventMode::Menu_Event_MoveEventClick);
    connectItem(Menu_SetPartyPosition, &TMapEventMode::Menu_SetPartyPositionClick);
    connectItem(Menu_SetShipPosition, &TMapEventMode::Menu_SetShipPositionClick);
}

// Deleting the menu also takes it off the editor's list of children, so the editor does not delete
// it a second time.
TMapEventMode::~TMapEventMode() { delete PopupMenu2; }

// While the cursor is hidden its rectangle is (-1, -1, -1, -1), and the cell given here is (-1,
// -1).
TPoint TMapEventMode::CursorCell() const { return {Editor.CursorRect.Left, Editor.CursorRect.Top}; }

bool TMapEventMode::Press(Qt::MouseButton button, TPoint cell, QPoint screen)
{
    // The target starts on the pressed cell, so a release without a move hands the manager the
    // same cell as source and target.
    if (button == Qt::LeftButton && Editor.EventMap.GetEventId(cell.X, cell.Y) > 0) {
        DraggingEvent = true;
        DragTarget = cell;
        return true;
    }
    if (button == Qt::RightButton) {
        // The states are set first because popup returns at once, with the menu already open. The
        // result stays false: a right press captures no mouse.
        UpdateEventMenu();
        PopupMenu2->popup(screen);
    }
    return false;
}

void TMapEventMode::CapturedMove(TPoint cell)
{
    if (!DraggingEvent)
        return;
    // The old frame has to go while DragTarget still names its cell. The cursor stays on the cell
    // the drag began on, which EndDrag later passes as the source; only the status cell follows
    // the mouse.
    Editor.EraseDragTarget(DragTarget);
    DragTarget = cell;
    Editor.StatusCell = cell;
    Editor.DrawDragTarget(DragTarget);
    Editor.DrawCursor();
    CursorMoved();
}

void TMapEventMode::Release() { EndDrag(true); }

void TMapEventMode::Abort() { EndDrag(false); }

// Does nothing without a drag. Dragging from (3, 4) to (7, 4) calls DropEvent with these two
// cells: if it returns true the cursor moves to (7, 4), otherwise, or after an abort, it stays on
// (3, 4).
void TMapEventMode::EndDrag(bool drop)
{
    if (!DraggingEvent)
        return;
    Editor.EraseDragTarget(DragTarget);
    // Cleared before the drop, so that a Release or Abort reached from within the manager's call
    // finds no drag to end.
    DraggingEvent = false;
    // A move redraws the map through the manager's change notification, the cursor still on
    // the cell it left.
    if (drop && Manager.DropEvent(Editor.EventMap, CursorCell(), DragTarget)) {
        Editor.EraseCursor();
        Editor.CursorRect = Bounds(DragTarget.X, DragTarget.Y, 1, 1);
    }
    Editor.StatusCell = CursorCell();
    Editor.DrawCursor();
    CursorMoved();
}

void TMapEventMode::DoubleClick()
{
    UpdateEventMenu();
    if (MenuStates.EditEnabled)
        Menu_Event_EditClick();
}

// The result tells whether the key is one of the mode's commands, not whether it ran: Ctrl+V with
// pasting disabled does nothing and still returns true.
bool TMapEventMode::Key(QKeyEvent* key)
{
    // The cursor may have moved since the states were last set, so they are taken anew before a
    // command is judged by them.
    UpdateEventMenu();
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    void (TMapEventMode::*command)() = nullptr;
    bool enabled = false;
    if (ctrl && key->key() == Qt::Key_C) {
        command = &TMapEventMode::Menu_Event_CopyClick;
        enabled = MenuStates.CopyEnabled;
    } else if (ctrl && key->key() == Qt::Key_V) {
        command = &TMapEventMode::Menu_Event_PasteClick;
        enabled = MenuStates.PasteEnabled;
    } else if (ctrl && key->key() == Qt::Key_X) {
        command = &TMapEventMode::Menu_Event_CutClick;
        enabled = MenuStates.CutEnabled;
    } else if (!ctrl && key->key() == Qt::Key_Delete) {
        command = &TMapEventMode::Menu_Event_DeleteClick;
        enabled = MenuStates.DeleteEnabled;
    } else if (!ctrl && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        command = &TMapEventMode::Menu_Event_EditClick;
        enabled = MenuStates.EditEnabled;
    }
    if (command && enabled)
        (this->*command)();
    return command != nullptr;
}

void TMapEventMode::UpdateEventMenu()
{
    const TPoint cell = CursorCell();
    MenuStates = GetEventMenuStates(Editor.EventMap.GetEventId(cell.X, cell.Y));
    // A hidden action counts as disabled, so each is shown before it is enabled.
    Menu_Event_New->setVisible(MenuStates.NewVisible);
    Menu_Event_New->setEnabled(MenuStates.NewEnabled);
    Menu_Event_Edit->setVisible(MenuStates.EditVisible);
    Menu_Event_Edit->setEnabled(MenuStates.EditEnabled);
    // The default action has to be one that is shown, so it follows the same flag as New's
    // visibility.
    PopupMenu2->setDefaultAction(MenuStates.NewVisible ? Menu_Event_New : Menu_Event_Edit);
    Menu_Event_Cut->setEnabled(MenuStates.CutEnabled);
    Menu_Event_Copy->setEnabled(MenuStates.CopyEnabled);
    Menu_Event_Paste->setEnabled(MenuStates.PasteEnabled);
    Menu_Event_Delete->setEnabled(MenuStates.DeleteEnabled);
    Menu_Event_MoveEvent->setEnabled(MenuStates.TeleportEnabled);
    Menu_SetPartyPosition->setEnabled(MenuStates.PartyStartEnabled);
    Menu_SetShipPosition->setEnabled(MenuStates.VehicleStartEnabled);
}

void TMapEventMode::PrepareCommand()
{
    // The drag ends before the repaint, so that the picture on screen is already without it when
    // the manager's operation starts.
    Editor.AbortStroke();
    Editor.RepaintNow();
}

void TMapEventMode::CursorMoved()
{
    if (Editor.OnCursorMove)
        Editor.OnCursorMove(&Editor);
}

void TMapEventMode::Menu_Event_EditClick()
{
    PrepareCommand();
    // Brush 2 is that of the event mode, by the order of TMapEditMode. Its top-left tile is passed
    // as an index: tile 10005 becomes 5.
    Manager.EditEvent(CursorCell(), Editor.Brushes[2].GetChip(0, 0) - kFirstUpperTile);
    CursorMoved();
}

void TMapEventMode::Menu_Event_CutClick()
{
    PrepareCommand();
    Manager.CutEvent(CursorCell());
    CursorMoved();
}

void TMapEventMode::Menu_Event_CopyClick()
{
    PrepareCommand();
    // Copying leaves the cell as it was, so no CursorMoved follows.
    Manager.CopyEvent(CursorCell());
}

void TMapEventMode::Menu_Event_PasteClick()
{
    PrepareCommand();
    Manager.PasteEvent(CursorCell());
    CursorMoved();
}

void TMapEventMode::Menu_Event_DeleteClick()
{
    PrepareCommand();
    Manager.DeleteEvent(CursorCell());
    CursorMoved();
}

void TMapEventMode::Menu_Event_MoveEventClick()
{
    Editor.RepaintNow();
    Manager.CreateTeleportEvent(CursorCell());
    CursorMoved();
}

void TMapEventMode::Menu_SetPartyPositionClick()
{
    Editor.RepaintNow();
    Manager.SetPartyStart(CursorCell());
    CursorMoved();
}

void TMapEventMode::Menu_SetShipPositionClick()
{
    Editor.RepaintNow();
    Manager.SetVehicleStart(CursorCell());
    CursorMoved();
}
