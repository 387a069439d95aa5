/*
 * Edits a command line made of a map, a cell and an optional switch, preceded by an operation when
 * the kind has one. FormShow builds the working state from remembered values and defaults, then
 * from the edited line. The map and cell are changed through the place picker and the rest through
 * the selector, whose refresh also redraws the place text. Removal() steers the whole dialog: it
 * disables the switch controls, hides the cell and stops the line's switch from being read.
 */
#include "events/commands/EvCmdPlacePoint.h"

#include <vector>

#include <QCheckBox>
#include <QShowEvent>

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "controls/DashBox.h"
#include "events/commands/CommandDialogUtils.h"
#include "events/commands/EvCmd10810.h"
#include "platform/Numbers.h"
#include "platform/qt/QtStrings.h"
#include "ui_EvCmdPlacePoint.h"

namespace {

// An id of 0 or less counts as no entry without a lookup.
bool HasEntry(const TZynMapTree* tree, int32_t id) { return id > 0 && FindRecord(tree, id) != nullptr; }

}  // namespace

TFormEvCmdPlacePoint::TFormEvCmdPlacePoint(QWidget* owner, const TKind& kind, TRemembered& remembered)
    : TFormEvCmdBase(owner, kind.Code), FUi(std::make_unique<Ui::TFormEvCmdPlacePoint>()), FKind(kind),
      FRemembered(remembered), FSelector(*this)
{
    FUi->setupUi(this);
    setWindowTitle(ToQString(kind.Caption));
    FUi->GroupBox2->setTitle(ToQString(kind.PlaceCaption));
    FUi->GroupBox3->setTitle(ToQString(kind.SwitchCaption));
    FUi->GroupBox1->setVisible(kind.HasOperation);
    FSelector.Choice(FValues.Operation, {FUi->RadioButtonA1, FUi->RadioButtonA2});
    FSwitchOn = &FSelector.CheckBox(FUi->CheckBox1, FValues.SwitchOn, TFlagSet::WhenNonZero);
    FSelector.SwitchBox(FUi->DashBox2, FValues.SwitchId);
    FSelector.EnabledWhen([this] { return !Removal(); }, {FUi->GroupBox3, FUi->CheckBox1});
    // The switch box needs the check box to count as set as well, so clicks on the box must
    // trigger the refresh connected below.
    FSelector.EnabledWhen([this] { return !Removal() && FSwitchOn->IsSet(); }, {FUi->DashBox2});
    FSelector.OnRefresh([this] { ShowPlace(); });
    connect(FUi->CheckBox1, &QCheckBox::toggled, this, [this] {
        if (!FSelector.Updating())
            FSelector.Refresh();
    });
    connect(FUi->DashBox1, &TDashBox::OnClick, this, &TFormEvCmdPlacePoint::DashBox1Click);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmdPlacePoint::~TFormEvCmdPlacePoint() = default;

void TFormEvCmdPlacePoint::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmdPlacePoint::FormShow()
{
    FSelector.Recall(FValues, FRemembered);
    // Without an operation the dialog must behave as an addition, so Removal() has to stay false.
    if (!FKind.HasOperation)
        FValues.Operation = 0;
    // The edited map itself: the tree's current entry may be an area.
    FMapId = Map ? Map->Id : 0;
    const TPoint cell = DefaultCell(MapTree, Map, Event);
    FX = cell.X;
    FY = cell.Y;
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        // The operation shifts the other parameters by one: with it the map is parameter 1, the
        // cell 2 and 3, the switch flag 4 and its id 5; without it the map is parameter 0 and the
        // id 4.
        const int32_t first = FKind.HasOperation ? 1 : 0;
        if (FKind.HasOperation)
            FValues.Operation = line.GetParam(0);
        FMapId = line.GetParam(first);
        FX = line.GetParam(first + 1);
        FY = line.GetParam(first + 2);
        // A removal's line holds no switch of its own to show.
        if (!Removal()) {
            FValues.SwitchOn = line.GetParam(first + 3);
            // With the flag off, the recalled switch id stays as the suggestion if the user turns
            // it on.
            if (FValues.SwitchOn != 0)
                FValues.SwitchId = line.GetParam(first + 4);
        }
    }
    FSelector.Refresh();
}

void TFormEvCmdPlacePoint::ShowPlace()
{
    const std::string name = HasEntry(MapTree, FMapId) ? RecordName(MapTree, FMapId) : "?";
    // Map 7 at cell (5,12) reads "0007:" and the name, then "(005,012)"; a map that is not in the
    // tree gets "?" as its name.
    FUi->DashBox1->SetText(ToQString(Removal() ? Format("%.4d:%s", FMapId, name)
                                               : Format("%.4d:%s (%.3d,%.3d)", FMapId, name, FX, FY)));
}

void TFormEvCmdPlacePoint::DashBox1Click()
{
    TPlaceChoice choice;
    choice.Caption = ToStdString(FUi->GroupBox2->title());
    choice.MapTree = MapTree;
    choice.MapId = FMapId;
    choice.LiveMap = Map;
    choice.AnyEntry = true;
    choice.HasDirection = false;
    choice.PositionRequired = FKind.HasOperation && !Removal();
    // The picker receives the current cell only if the map still exists in the tree and the cell
    // matters.
    if (HasEntry(MapTree, FMapId) && !Removal()) {
        choice.PosX = FX;
        choice.PosY = FY;
    }
    if (PickPlace(this, choice)) {
        FMapId = choice.MapId;
        // A removal names just the map, so a new choice resets the cell to 0,0.
        FX = Removal() ? 0 : choice.PosX;
        FY = Removal() ? 0 : choice.PosY;
    }
    FSelector.Refresh();
}

void TFormEvCmdPlacePoint::ButtonOkClick()
{
    FSelector.Remember(FRemembered, FValues);
    std::vector<int32_t> params = {FMapId, FX, FY, FValues.SwitchOn, FValues.SwitchId};
    // The operation goes in front, matching the offsets FormShow reads with.
    if (FKind.HasOperation)
        params.insert(params.begin(), FValues.Operation);
    WriteCommandLine(*Lines, Code, std::move(params));
}
