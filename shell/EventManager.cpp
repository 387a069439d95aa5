/*
 * Carries out the commands on one cell of a map's event grid: editing, copying, pasting, deleting
 * and moving events, and placing the start positions. FindAt notes the cell and what lies on it in
 * Cell and FoundId, and the other steps work from these. Events belong to Map and start positions
 * to MapTree, but FoundId covers both, with start positions numbered from kFirstStartPositionId.
 * Map and MapTree must be set before a command runs. A method that writes to either ends with
 * Changed, which calls OnChange.
 */
#include "shell/EventManager.h"

#include <algorithm>

#include "TOV_RT/FileBounds.h"
#include "TOV_RT/GR_CharSet.h"
#include "TOV_RT/EventMap.h"
#include "TOV_RT/StreamUtils.h"
#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "platform/Clipboard.h"
#include "platform/EditorLimits.h"
#include "platform/Hourglass.h"
#include "platform/Numbers.h"
#include "platform/qt/WindowPosition.h"
#include "shell/MapShipPos.h"
#include "shell/Services.h"

namespace {

constexpr int32_t kLastStartPositionId = kFirstStartPositionId + kStartAirship;
constexpr uint8_t kTriggerHeroTouch = 1;
// The quick teleport event hides the screen before the teleport and shows it after.
constexpr int32_t kCmdEraseScreen = 11010;
constexpr int32_t kCmdShowScreen = 11020;
constexpr int32_t kDefaultTransition = -1;

bool IsStartPositionId(int32_t id) { return id >= kFirstStartPositionId && id <= kLastStartPositionId; }

// Pads with zeros to four digits, so id 7 gives "EV0007", the six characters that IsGeneratedName
// looks for.
std::string GeneratedName(int32_t id) { return Format("EV%.4d", id); }

// A name the editor made for an event ("EV" and a positive number in four characters), which
// a pasted event trades for its new id's.
bool IsGeneratedName(const std::string& name)
{
    // An event without a name also gets a generated one when pasted.
    if (name.empty())
        return true;
    if (name.size() != 6 || name.compare(0, 2, "EV") != 0)
        return false;
    const std::string number = name.substr(2);
    // A leading sign is let through here: "EV+012" counts as 12, while "EV-012" fails the last
    // test for a positive number.
    const size_t digitsFrom = number[0] == '+' || number[0] == '-' ? 1 : 0;
    if (digitsFrom == number.size() ||
        !std::all_of(number.begin() + digitsFrom, number.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    // At most four digits are left, so stoi can neither throw nor overflow. "EV0000" is not a
    // generated name, as event ids start at 1.
    return std::stoi(number) > 0;
}

// One line without text.
TZynEventScriptLine CommandLine(int32_t code, std::vector<int32_t> params)
{
    TZynEventScriptLine line;
    line.Code = code;
    line.Params = std::move(params);
    return line;
}

// Inserts the one line at Index of the page's commands.
void InsertLine(TZynEventPageItem& page, int32_t index, TZynEventScriptLine line)
{
    TZynEventScriptList lines;
    lines.Add(std::move(line));
    page.Commands.InsertLines(index, lines, 0);
}

}  // namespace

// A grid value of 0 or less is an empty cell, a value below kFirstStartPositionId is an event id,
// and from there on it is a start position. On a start position Edit is therefore visible but
// disabled, while Cut, Copy and Delete work.
TEventMenuStates GetEventMenuStates(int32_t gridValue)
{
    const bool empty = gridValue <= 0;
    const bool editor = HasEventEditor();
    TEventMenuStates states;
    states.NewVisible = empty;
    states.NewEnabled = editor;
    states.EditVisible = !empty;
    states.EditEnabled = editor && gridValue < kFirstStartPositionId;
    states.CutEnabled = !empty;
    states.CopyEnabled = !empty;
    states.PasteEnabled = empty && Clipboard().HasFormat(kClipboardMapEvent);
    states.DeleteEnabled = !empty;
    states.TeleportEnabled = empty && HasTeleportDialog();
    states.PartyStartEnabled = empty;
    states.VehicleStartEnabled = empty;
    return states;
}

TZynEventManager::TZynEventManager(QWidget* owner) : Owner(owner) {}

// Events are searched before start positions, so an event hides a start position on the same cell.
// FoundId stays 0 when the cell is empty; Cell is set in any case.
void TZynEventManager::FindAt(TPoint cell)
{
    Cell = cell;
    FoundId = 0;
    for (int32_t i = 0; i < Map->Events.Count(); ++i) {
        const TZynEventItem& event = *Map->Events.GetItem(i);
        if (event.X == cell.X && event.Y == cell.Y) {
            FoundId = event.Id;
            return;
        }
    }
    const TZynMapStartPosition& starts = *MapTree->StartPositions;
    for (int32_t kind = kStartParty; kind <= kStartAirship; ++kind)
        if (starts.GetMapId(kind) == Map->Id && starts.GetX(kind) == cell.X && starts.GetY(kind) == cell.Y) {
            FoundId = kFirstStartPositionId + kind;
            return;
        }
}

// Goes through FindAt and so replaces Cell and FoundId. The names stand in the order of the start
// kinds, as the kind is the index.
std::string TZynEventManager::GetCellName(TPoint cell)
{
    static const char* const kStartNames[] = {"Héros", "Radeau", "Bateau", "Vaisseau"};
    FindAt(cell);
    if (FoundId == 0)
        return {};
    if (IsStartPositionId(FoundId))
        return kStartNames[FoundId - kFirstStartPositionId];
    return Map->Events.FindItem(FoundId)->Name;
}

// Gives the lowest unused id, so gaps are filled again: with events 1, 2 and 4 it is 3. 0 means
// that the ids are used up.
int32_t TZynEventManager::FirstFreeId() const
{
    for (int32_t id = 1; id <= kMaxMapEventId; ++id)
        if (!static_cast<const TCatalog&>(Map->Events).FindItem(id))
            return id;
    return 0;
}

// 0 means either that the cell is taken or that no id is left. The callers do nothing in both
// cases.
int32_t TZynEventManager::FreeIdAt(TPoint cell)
{
    FindAt(cell);
    return FoundId == 0 ? FirstFreeId() : 0;
}

void TZynEventManager::Changed()
{
    if (OnChange)
        OnChange(this);
}

void TZynEventManager::EditEvent(TPoint cell, int32_t graphicTile)
{
    FindAt(cell);
    // Start positions have no editor: with an area shown the grid may still offer one here.
    if (FoundId >= kFirstStartPositionId)
        return;
    const bool isNew = FoundId == 0;
    if (isNew) {
        // The id is only chosen here; the event joins the map when StoreEvent runs, so closing the
        // editor without applying leaves no trace.
        FoundId = FirstFreeId();
        if (FoundId == 0)
            return;
    }
    const std::unique_ptr<TEventEditorWindow> editor = CreateEventEditor(Owner);
    if (!editor)
        return;
    CenterOnOwner(editor.get());
    // May run more than once while the editor is open, each time storing the editor's event as it
    // then stands.
    editor->OnApply = [this](TEventEditorWindow* sender) { StoreEvent(sender); };
    {
        // The block ends the hourglass before exec, or it would stay on while the user edits.
        const THourglass hourglass;
        editor->MapTree = MapTree;
        editor->Map = Map;
        editor->EventId = FoundId;
        TZynEventItem& copy = editor->Event();
        if (isNew) {
            copy.Name = GeneratedName(FoundId);
            copy.Pages.GetOrCreate(1)->CharIndex = graphicTile;
        } else {
            copy.Assign(*Map->Events.FindItem(FoundId));
        }
        copy.X = cell.X;
        copy.Y = cell.Y;
        // A new event is not on the map yet, so it can be applied untouched; the copy of a stored
        // one has nothing to apply at first.
        editor->SetApplyEnabled(isNew);
    }
    editor->exec();
}

// Relies on the Cell and FoundId that EditEvent left, so FindAt must not run for another cell
// while the editor is open. The first call for a new event creates it, and later ones update the
// same id.
void TZynEventManager::StoreEvent(TEventEditorWindow* sender)
{
    TZynEventItem& event = *Map->Events.GetOrCreate(FoundId);
    event.Assign(sender->Event());
    event.X = Cell.X;
    event.Y = Cell.Y;
    // The edited pages may use other character sets than before.
    Map->LoadCharSets();
    Changed();
}

// The block begins with a number that tells PasteEvent what follows: a start position's id stands
// alone, and 0 is followed by the whole event.
void TZynEventManager::CopyEvent(TPoint cell)
{
    FindAt(cell);
    if (FoundId == 0)
        return;
    TMemoryStream stream;
    if (IsStartPositionId(FoundId)) {
        WriteInteger(stream, FoundId);
    } else {
        WriteInteger(stream, 0);
        Map->Events.FindItem(FoundId)->SaveToStream(stream);
    }
    PutStreamBlock(kClipboardMapEvent, stream.Bytes());
}

void TZynEventManager::CutEvent(TPoint cell)
{
    // The copy must come first, as deleting removes its source. On an empty cell both do nothing
    // and the clipboard keeps what it held.
    CopyEvent(cell);
    DeleteEvent(cell);
}

void TZynEventManager::DeleteEvent(TPoint cell)
{
    FindAt(cell);
    if (FoundId == 0)
        return;
    if (IsStartPositionId(FoundId)) {
        const int32_t kind = FoundId - kFirstStartPositionId;
        // A start position has no record to remove, so it is cleared to map 0 and cell 0, 0.
        MapTree->StartPositions->SetMapId(kind, 0);
        MapTree->StartPositions->SetX(kind, 0);
        MapTree->StartPositions->SetY(kind, 0);
    } else {
        Map->Events.Delete(FoundId);
    }
    Changed();
}

void TZynEventManager::PasteEvent(TPoint cell)
{
    const int32_t id = FreeIdAt(cell);
    if (id == 0)
        return;
    // Its size, the kind and an event at its largest.
    TZynEventItem sample(0);
    // This bounds what is taken from the clipboard: 4 bytes for the size, the leading number and
    // the largest event the editor's limits allow.
    const uint64_t maxSize = 4 + kLongestStoredInteger + RecordSizeBound(sample, EditorLimits()).Total();
    const std::optional<std::string> held = Clipboard().GetData(kClipboardMapEvent, maxSize);
    if (!held)
        return;
    // The declared size never reaches past the bytes held.
    if (held->size() < 4)
        throw EReadError(kStreamReadError);
    const int32_t declared = GetInt32LE(held->data());
    // With 104 bytes held and a declared size of 500, 100 are read; a negative size counts as 0.
    const size_t size = std::min(static_cast<size_t>(std::max(declared, 0)), held->size() - 4);
    TMemoryStream stream(held->substr(4, size));
    const int32_t kind = ReadInteger(stream);
    if (IsStartPositionId(kind)) {
        // Each kind has a single position, so pasting one moves it here.
        SetStartPosition(kind - kFirstStartPositionId, cell);
        return;
    }
    // Read whole before it joins the map, so that a block that does not decode adds nothing.
    TZynEventItem pasted(id);
    pasted.LoadFromStream(stream);
    pasted.X = cell.X;
    pasted.Y = cell.Y;
    // An event named "EV0003" that is pasted under id 7 becomes "EV0007"; a name the user gave is
    // kept.
    if (IsGeneratedName(pasted.Name))
        pasted.Name = GeneratedName(id);
    TZynEventItem& event = *Map->Events.GetOrCreate(id);
    event.Assign(pasted);
    for (int32_t i = 0; i < event.Pages.Count(); ++i)
        Map->CharSetGraphic->Load(event.Pages.GetItem(i)->CharSetName);
    Changed();
}

// The map is written along with the cell, so a start position set on another map leaves that map.
void TZynEventManager::SetStartPosition(int32_t kind, TPoint cell)
{
    MapTree->StartPositions->SetMapId(kind, Map->Id);
    MapTree->StartPositions->SetX(kind, cell.X);
    MapTree->StartPositions->SetY(kind, cell.Y);
    Changed();
}

void TZynEventManager::SetPartyStart(TPoint cell)
{
    FindAt(cell);
    // An occupied cell is left alone, even when the party's own start is what lies there.
    if (FoundId == 0)
        SetStartPosition(kStartParty, cell);
}

void TZynEventManager::SetVehicleStart(TPoint cell)
{
    TFormMapShipPos dialog(Owner);
    CenterOnOwner(&dialog);
    if (dialog.exec() == QDialog::Accepted)
        SetStartPosition(dialog.Vehicle, cell);
}

void TZynEventManager::CreateTeleportEvent(TPoint cell)
{
    const int32_t id = FreeIdAt(cell);
    if (id == 0)
        return;
    // Built apart from the map, so that cancelling the dialog leaves the map unchanged.
    TZynEventItem event(0);
    event.Name = GeneratedName(id);
    event.X = cell.X;
    event.Y = cell.Y;
    TZynEventScriptList lines;
    if (!RunTeleportDialog(Owner, lines, id, event, *MapTree, *Map))
        return;
    TZynEventPageItem& page = *event.Pages.GetOrCreate(1);
    page.Commands.InsertLines(0, lines, 0);
    InsertLine(page, 0, CommandLine(kCmdEraseScreen, {kDefaultTransition}));
    // Index 2 counts on the dialog giving exactly one line: the erase line has pushed it to index
    // 1, and the order becomes erase, teleport, show. More lines would end up after the show line.
    InsertLine(page, 2, CommandLine(kCmdShowScreen, {kDefaultTransition}));
    page.Trigger = kTriggerHeroTouch;
    Map->Events.GetOrCreate(id)->Assign(event);
    Map->LoadCharSets();
    Changed();
}

bool TZynEventManager::DropEvent(const TZynEventMap& grid, TPoint cell, TPoint target)
{
    // The grid holds start positions as well as events, so neither can be dropped upon.
    if (grid.GetEventId(target.X, target.Y) != 0)
        return false;
    FindAt(cell);
    if (FoundId == 0)
        return false;
    if (IsStartPositionId(FoundId)) {
        // Only the cell changes, because FindAt finds just the start positions that are already on
        // this map.
        MapTree->StartPositions->SetX(FoundId - kFirstStartPositionId, target.X);
        MapTree->StartPositions->SetY(FoundId - kFirstStartPositionId, target.Y);
    } else {
        TZynEventItem& event = *Map->Events.FindItem(FoundId);
        event.X = target.X;
        event.Y = target.Y;
    }
    Changed();
    return true;
}
