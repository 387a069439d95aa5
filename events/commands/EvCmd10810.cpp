/*
 * Lets the user choose a teleport's destination and holds the replaceable place picker that
 * PickPlace offers to other callers. At start-up ShowMapSetPlace is installed as the picker, which
 * also registers RunTeleport as the way to run this dialog from outside the event editor. Execute
 * turns the existing line, or the current map and a default cell, into a TPlaceChoice, passes it
 * through PickPlace and writes the answer as one line.
 */
#include "events/commands/EvCmd10810.h"

#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/MapSetPlace.h"
#include "shell/Services.h"
#include "ui_EvCmd10810.h"

namespace {

// A local static is built on first use, so a SetPlacePicker call made during static initialisation
// finds it ready, whatever the order of the source files.
TPlacePicker& PlacePicker()
{
    static TPlacePicker picker;
    return picker;
}

// The cast down is unchecked, so the tree's entries must be TZynMapTreeItem objects.
TZynMapTreeItem* FindEntry(const TZynMapTree& tree, int32_t id)
{
    return static_cast<TZynMapTreeItem*>(static_cast<const TCatalog&>(tree).FindItem(id));
}

bool RunTeleport(QWidget* owner, TZynEventScriptList& lines, int32_t eventId, TZynEventItem& event,
                 TZynMapTree& mapTree, TZynMap& map)
{
    TCommandContext context;
    context.Lines = &lines;
    context.EventId = eventId;
    context.Event = &event;
    context.MapTree = &mapTree;
    context.Map = &map;
    bool dataChanged = false;
    return RunCommandDialog(kCmdTeleport, owner, context, dataChanged);
}

const TCommandDialogRegistration kEvCmd10810Registration(kCmdTeleport, &MakeCommandDialog<TFormEvCmd10810>);

}  // namespace

void SetPlacePicker(TPlacePicker picker)
{
    // The picker is tested here, before the move below may leave it empty. An empty one registers
    // an empty runner.
    RegisterTeleportDialog(picker ? TTeleportDialogRunner(&RunTeleport) : TTeleportDialogRunner());
    PlacePicker() = std::move(picker);
}

bool ShowMapSetPlace(QWidget* owner, TPlaceChoice& choice)
{
    if (!choice.MapTree)
        return false;
    TFormMapSetPlace picker(owner);
    CenterOnOwner(&picker);
    picker.setWindowTitle(ToQString(choice.Caption));
    picker.MapTree = choice.MapTree;
    picker.MapId = choice.MapId;
    picker.LiveMap = choice.LiveMap;
    picker.PosX = choice.PosX;
    picker.PosY = choice.PosY;
    picker.Direction = choice.Direction;
    picker.AnyEntry = choice.AnyEntry;
    picker.PositionRequired = choice.PositionRequired;
    picker.SetMapFixed(choice.MapFixed);
    picker.DirectionShown = choice.HasDirection;
    // On Cancel the caller's choice stays as it was, since its fields are written only below.
    if (picker.exec() != QDialog::Accepted)
        return false;
    choice.MapId = picker.MapId;
    choice.PosX = picker.PosX;
    choice.PosY = picker.PosY;
    if (choice.HasDirection)
        choice.Direction = picker.Direction;
    return true;
}

bool PickPlace(QWidget* owner, TPlaceChoice& choice)
{
    // The picker shows its map by moving that entry's remembered view.
    const TCurrentScrollKeeper viewRestore(choice.MapTree);
    // Calling an empty std::function throws, hence the test first. The picker has finished by the
    // time viewRestore is destroyed.
    return PlacePicker() && PlacePicker()(owner, choice);
}

namespace {

// The constant exists for its initialiser, which installs the picker at start-up.
const bool kPlacePickerInstalled = (SetPlacePicker(&ShowMapSetPlace), true);

}  // namespace

TFormEvCmd10810::TFormEvCmd10810(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdTeleport), FUi(std::make_unique<Ui::TFormEvCmd10810>())
{
    FUi->setupUi(this);
}

TFormEvCmd10810::~TFormEvCmd10810() = default;

bool TFormEvCmd10810::Execute()
{
    int32_t mapId = Map ? Map->Id : 0;
    const TPoint cell = DefaultCell(MapTree, Map, Event);
    int32_t x = cell.X;
    int32_t y = cell.Y;
    int32_t direction = 0;
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        mapId = line.GetParam(0);
        x = line.GetParam(1);
        y = line.GetParam(2);
        direction = line.GetParam(3);
    }

    TPlaceChoice choice;
    choice.Caption = ToStdString(windowTitle());
    choice.MapTree = MapTree;
    choice.MapId = mapId;
    choice.LiveMap = Map;
    choice.Direction = direction;
    // If the map is no longer in the tree, the cell stays (-1, -1), so the picker starts without
    // one instead of with a cell of a missing map.
    if (mapId >= 1 && MapTree && FindEntry(*MapTree, mapId)) {
        choice.PosX = x;
        choice.PosY = y;
    }
    // Returns before Lines is touched, so Cancel keeps the old command.
    if (!PickPlace(this, choice))
        return false;
    TZynEventScriptLine line;
    line.Code = kCmdTeleport;
    line.Params = {choice.MapId, choice.PosX, choice.PosY, choice.Direction};
    Lines->Clear();
    Lines->Add(std::move(line));
    return true;
}
