/*
 * Manages the place part of a command dialog: a cell picked on a map, or variables that hold one.
 * Start sets the defaults, Read then overlays what an edited line holds, and Params and Remember
 * give the result back to the line and to the shared values. FShape decides throughout whether a
 * map and a direction take part, so Read and Params must test it in the same order for the
 * parameters to line up.
 */
#include "events/commands/PlacePart.h"

#include <QGroupBox>

#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "controls/DashBox.h"
#include "events/EvCmdBase.h"
#include "events/commands/CommandDialogUtils.h"
#include "events/commands/EvCmd10810.h"
#include "events/commands/EvCmdSelector.h"
#include "platform/Numbers.h"
#include "platform/qt/QtStrings.h"

namespace {

const TZynMapTreeItem* FindEntry(const TZynMapTree* tree, int32_t id)
{
    // A null tree or an id of 0 or less counts as no entry, so callers may pass either.
    return tree && id > 0 ? static_cast<const TZynMapTreeItem*>(static_cast<const TCatalog&>(*tree).FindItem(id))
                          : nullptr;
}

}  // namespace

// Dialog and selector are kept as references and must outlive this part.
TPlacePart::TPlacePart(TFormEvCmdBase& dialog, TEvCmdSelector& selector, TShape shape)
    : FDialog(dialog), FSelector(selector), FShape(shape)
{
}

void TPlacePart::Bind(const TControls& controls)
{
    FControls = controls;
    FSelector.Choice(Values.Kind, {FControls.Given, FControls.ByVariables});
    if (FShape.Map)
        FSelector.VariableBox(FControls.MapVariableBox, Values.MapVariable);
    FSelector.VariableBox(FControls.XVariableBox, Values.XVariable);
    FSelector.VariableBox(FControls.YVariableBox, Values.YVariable);
    // The text is renewed only while the box is enabled, so whatever enables it has to act before
    // this handler for the cell to show.
    FSelector.OnRefresh([this] {
        if (FControls.CellBox->isEnabled())
            FControls.CellBox->SetText(ToQString(CellText()));
    });
    // The dialog is the context object, so the connection ends with it; the lambda holds this
    // part's address, which must stay valid until then.
    QObject::connect(FControls.CellBox, &TDashBox::OnClick, &FDialog, [this] {
        if (!FSelector.Updating())
            CellBoxClick();
    });
}

void TPlacePart::Start()
{
    const TPoint cell = DefaultCell(FDialog.MapTree, FDialog.Map, FDialog.Event);
    Values.MapId = FDialog.Map ? FDialog.Map->Id : 0;
    Values.X = cell.X;
    Values.Y = cell.Y;
    Values.Direction = 0;
    FSelector.Recall(Values.MapVariable, SharedCommandValues.LastMapVariable);
    FSelector.Recall(Values.XVariable, SharedCommandValues.LastXVariable);
    FSelector.Recall(Values.YVariable, SharedCommandValues.LastYVariable);
}

void TPlacePart::Read(const TZynEventScriptLine& line, int32_t first)
{
    // The index moves only past parameters the shape has. From First 0, X is at 2 with a map and
    // at 1 without one.
    int32_t index = first;
    Values.Kind = line.GetParam(index++);
    const int32_t map = FShape.Map ? line.GetParam(index++) : 0;
    const int32_t x = line.GetParam(index++);
    const int32_t y = line.GetParam(index++);
    // Only the fields of the line's kind are written, so the other kind keeps what Start gave it
    // and is ready if the user switches.
    if (Values.Kind == 0) {
        if (FShape.Map)
            Values.MapId = map;
        Values.X = x;
        Values.Y = y;
    } else if (Values.Kind == 1) {
        // Without a map this becomes 0, which does no harm to the result: Params and Remember both
        // pass over it in that shape.
        Values.MapVariable = map;
        Values.XVariable = x;
        Values.YVariable = y;
    } else {
        // A kind without a button keeps its raw values here, so that Params can write them back.
        Values.OtherMap = map;
        Values.OtherX = x;
        Values.OtherY = y;
    }
    // Past the line's parameters it reads 0: a line without the direction keeps it.
    if (FShape.Direction)
        Values.Direction = line.GetParam(index);
}

std::vector<int32_t> TPlacePart::Params() const
{
    // With map and direction, kind 1, variables 4, 5 and 6 and direction 2 give 1, 4, 5, 6, 2;
    // with neither, 1, 5, 6.
    const int32_t kind = Values.Kind;
    std::vector<int32_t> params{kind};
    if (FShape.Map)
        params.push_back(KindValue(kind, {Values.MapId, Values.MapVariable}, Values.OtherMap));
    params.push_back(KindValue(kind, {Values.X, Values.XVariable}, Values.OtherX));
    params.push_back(KindValue(kind, {Values.Y, Values.YVariable}, Values.OtherY));
    if (FShape.Direction)
        params.push_back(Values.Direction);
    return params;
}

// The counterpart of Start, which recalls these shared variables at the next show.
void TPlacePart::Remember()
{
    if (FShape.Map)
        FSelector.Remember(SharedCommandValues.LastMapVariable, Values.MapVariable);
    FSelector.Remember(SharedCommandValues.LastXVariable, Values.XVariable);
    FSelector.Remember(SharedCommandValues.LastYVariable, Values.YVariable);
}

std::string TPlacePart::CellText() const
{
    if (!FShape.Map)
        return Format("(%.3d,%.3d)", Values.X, Values.Y);
    const TZynMapTreeItem* entry = FindEntry(FDialog.MapTree, Values.MapId);
    // Map 3 named Village with cell 5, 12 reads "0003:Village (005,012)".
    return Format("%.4d:%s (%.3d,%.3d)", Values.MapId, entry ? entry->Name : std::string("?"), Values.X, Values.Y);
}

void TPlacePart::CellBoxClick()
{
    TPlaceChoice choice;
    choice.Caption = ToStdString(FControls.Group->title());
    choice.MapTree = FDialog.MapTree;
    // The edited map's own id: the tree's current entry may be one of its areas.
    choice.MapId = FShape.Map ? Values.MapId : (FDialog.Map ? FDialog.Map->Id : 0);
    choice.LiveMap = FDialog.Map;
    choice.MapFixed = !FShape.Map;
    // The current cell is passed on only when its map has an entry in the tree; otherwise the
    // choice keeps its default position.
    if (FindEntry(FDialog.MapTree, choice.MapId)) {
        choice.PosX = Values.X;
        choice.PosY = Values.Y;
    }
    choice.HasDirection = FShape.Direction;
    if (FShape.Direction)
        choice.Direction = Values.Direction;
    // The picker works on the choice, so the values change only when it returns true. The map id
    // is copied back just for a shape with a map; otherwise the map was fixed.
    if (PickPlace(&FDialog, choice)) {
        if (FShape.Map)
            Values.MapId = choice.MapId;
        Values.X = choice.PosX;
        Values.Y = choice.PosY;
        if (FShape.Direction)
            Values.Direction = choice.Direction;
    }
    FSelector.Refresh();
}
