#pragma once
// The map editor's event mode: placing, editing, moving, copying and deleting the events of
// the shown map, and the start positions of the party and the three vehicles, which belong
// to the map tree. Every operation first finds what stands on its cell.
#include <cstdint>
#include <functional>
#include <string>

#include "TOV_RT/FileBounds.h"
#include "platform/Geometry.h"

class QWidget;
class TEventEditorWindow;
class TZynEventMap;
class TZynMap;
class TZynMapTree;

// Clipboard block of one map event or one start position: the int32 byte size N, then a
// variable-length integer K, 0 for an event (its record follows, without its id) or 60001 to
// 60004 for a start position.
inline constexpr uint32_t kClipboardMapEvent = 563;
// Ids of a map's events run from 1 to this.
inline constexpr int32_t kMaxMapEventId = kMostMapEvents;
// What FindAt answers for the start positions: this plus the kind (party, raft, boat, airship).
inline constexpr int32_t kFirstStartPositionId = 60001;

// The states of the event menu's items for the event grid's value at the cursor cell.
struct TEventMenuStates {
    bool NewVisible = false;  // "Placer un évènement...", the default item when visible
    bool NewEnabled = false;
    bool EditVisible = false;  // "Editer cet évènement", the default item when visible
    bool EditEnabled = false;  // also what a double click runs, so also on an empty cell
    bool CutEnabled = false;
    bool CopyEnabled = false;
    bool PasteEnabled = false;
    bool DeleteEnabled = false;
    bool TeleportEnabled = false;  // "Placer un point de téléportation..."
    bool PartyStartEnabled = false;
    bool VehicleStartEnabled = false;
};
// The event editor and the teleport dialog count only once they are registered.
TEventMenuStates GetEventMenuStates(int32_t gridValue);

class TZynEventManager {
public:
    // Owner owns the dialogs the manager opens.
    explicit TZynEventManager(QWidget* owner);

    QWidget* const Owner;
    // After every change of the events or the start positions.
    std::function<void(TZynEventManager* sender)> OnChange;
    TZynMapTree* MapTree = nullptr;
    TZynMap* Map = nullptr;
    // The cell of the operation in progress and what stands there: an event id, 60001 to
    // 60004 for a start position (party, raft, boat, airship), or 0.
    TPoint Cell;
    int32_t FoundId = 0;

    // The first event of the map on the cell in id order, else the first start position on it.
    void FindAt(TPoint cell);
    // The status bar's name of what stands on the cell; empty for nothing.
    std::string GetCellName(TPoint cell);

    // Opens the event editor on the cell's event, or on a new event showing the upper tile
    // GraphicTile; nothing on a start position or when the ids are all used.
    void EditEvent(TPoint cell, int32_t graphicTile);
    // The event editor's OK and "Appliquer": its copy becomes the found event, on the cell.
    void StoreEvent(TEventEditorWindow* sender);
    void CopyEvent(TPoint cell);
    void CutEvent(TPoint cell);
    // Onto an empty cell. A start position moves there; an event is added under the first
    // free id, renamed when it bears a generated name. A block that does not decode raises
    // EReadError and changes nothing.
    void PasteEvent(TPoint cell);
    void DeleteEvent(TPoint cell);
    void SetPartyStart(TPoint cell);
    // Asks which vehicle, then places its start position.
    void SetVehicleStart(TPoint cell);
    // The quick teleport event: a new event touched by the hero that hides the screen,
    // teleports the party to the place chosen in the teleport dialog and shows the screen.
    void CreateTeleportEvent(TPoint cell);
    // The end of a drag from Cell to Target over the map's event grid: what the grid shows on
    // Cell moves to Target when that is an empty cell of the map. True when it moved.
    bool DropEvent(const TZynEventMap& grid, TPoint cell, TPoint target);

private:
    // 0 when all ids are used.
    int32_t FirstFreeId() const;
    // FindAt, then the id for a new event on the cell: 0 when it is occupied or all are used.
    int32_t FreeIdAt(TPoint cell);
    // Kind 0 party to 3 airship, on the cell of the shown map.
    void SetStartPosition(int32_t kind, TPoint cell);
    void Changed();
};
