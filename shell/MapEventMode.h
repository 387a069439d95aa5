#pragma once
// The map editor's event mode over the event layer: a press finds what stands on the cell, a
// left drag moves an event or a start position, a double click or Enter edits, the clipboard
// keys and the right-button event menu run the event layer's operations on the cursor cell.
#include "platform/Geometry.h"
#include "shell/EventManager.h"
#include "shell/MapEditor.h"

class QAction;
class QMenu;

class TMapEventMode : public TMapEditorEventMode {
public:
    // The editor and the manager outlive the mode; the menu goes with the mode.
    TMapEventMode(TFormMapEditor& editor, TZynEventManager& manager);
    ~TMapEventMode() override;

    TFormMapEditor& Editor;
    TZynEventManager& Manager;

    QMenu* PopupMenu2;
    QAction* Menu_Event_New;
    QAction* Menu_Event_Edit;
    QAction* Menu_Event_Cut;
    QAction* Menu_Event_Copy;
    QAction* Menu_Event_Paste;
    QAction* Menu_Event_Delete;
    QAction* Menu_Event_MoveEvent;
    QAction* Menu_SetPartyPosition;
    QAction* Menu_SetShipPosition;

    bool DraggingEvent = false;
    TPoint DragTarget;
    // What the menu offered when its states were last set.
    TEventMenuStates MenuStates;

    bool Press(Qt::MouseButton button, TPoint cell, QPoint screen) override;
    void CapturedMove(TPoint cell) override;
    void Release() override;
    void Abort() override;
    void DoubleClick() override;
    bool Key(QKeyEvent* key) override;

    // The menu's states for the event grid's value at the cursor cell.
    void UpdateEventMenu();
    void Menu_Event_EditClick();
    void Menu_Event_CutClick();
    void Menu_Event_CopyClick();
    void Menu_Event_PasteClick();
    void Menu_Event_DeleteClick();
    void Menu_Event_MoveEventClick();
    void Menu_SetPartyPositionClick();
    void Menu_SetShipPositionClick();

private:
    TPoint CursorCell() const;
    // The drag's end, dropped or cancelled: the status cell returns to the cursor.
    void EndDrag(bool drop);
    // The run-up of the menu's commands: a drag in progress ends and the editor shows it.
    void PrepareCommand();
    // The status text follows: every command that may change what stands on the cursor cell
    // (a new, renamed or deleted event, a start position) ends with it.
    void CursorMoved();
};
