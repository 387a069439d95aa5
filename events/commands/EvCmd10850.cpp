/*
 * Edits the command that places a vehicle. FVehicle is kept here, while FPlace looks after the
 * map, cell and direction; both work through the one FSelector. FormShow starts the place part,
 * recalls the last choices and lets an existing line replace them, and ButtonOkClick writes the
 * vehicle followed by the place's parameters.
 */
#include "events/commands/EvCmd10850.h"

#include <QShowEvent>

#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "ui_EvCmd10850.h"

namespace {

// Only the vehicle and the kind of place are remembered here; FPlace.Remember is called for the
// place part's own share.
struct TValues {
    int32_t Vehicle = 0;  // 0 the raft, 1 the ship, 2 the airship
    int32_t Kind = 0;     // of the place
};

TValues EvCmd10850Remembered;
const GlobalResetEntry kEvCmd10850Reset([] { EvCmd10850Remembered = {}; });
const TCommandDialogRegistration kEvCmd10850Registration(kCmdVehiclePlace, &MakeCommandDialog<TFormEvCmd10850>);

}  // namespace

// FPlace is given FSelector, so FSelector must stay declared before it in the class: members are
// built in that order.
TFormEvCmd10850::TFormEvCmd10850(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdVehiclePlace),
      FUi(std::make_unique<Ui::TFormEvCmd10850>()),
      FSelector(*this),
      FPlace(*this, FSelector, {.Map = true, .Direction = true})
{
    FUi->setupUi(this);
    FPlace.Bind({FUi->GroupBoxA, FUi->RadioButtonA1, FUi->RadioButtonA2, FUi->DashBoxA1, FUi->DashBoxA2Map,
                 FUi->DashBoxA2X, FUi->DashBoxA2Y});
    FSelector.Choice(FVehicle, {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3});
    // Kind 0 enables the cell given as such, kind 1 the variables for map, X and Y.
    FSelector.EnabledWith(FPlace.Values.Kind, 0, {FUi->DashBoxA1});
    FSelector.EnabledWith(FPlace.Values.Kind, 1,
                          {FUi->GroupBoxA2, FUi->LabelA2Map, FUi->LabelA2X, FUi->LabelA2Y, FUi->DashBoxA2Map,
                           FUi->DashBoxA2X, FUi->DashBoxA2Y});
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10850::~TFormEvCmd10850() = default;

void TFormEvCmd10850::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10850::FormShow()
{
    FPlace.Start();
    FSelector.Recall(FVehicle, EvCmd10850Remembered.Vehicle);
    FSelector.Recall(FPlace.Values.Kind, EvCmd10850Remembered.Kind);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FVehicle = line.GetParam(0);
        // Parameter 0 is the vehicle, so the place is read from 1 on; ButtonOkClick writes them in
        // the same order.
        FPlace.Read(line, 1);
    }
    FSelector.Refresh();
}

void TFormEvCmd10850::ButtonOkClick()
{
    FSelector.Remember(EvCmd10850Remembered.Vehicle, FVehicle);
    FSelector.Remember(EvCmd10850Remembered.Kind, FPlace.Values.Kind);
    FPlace.Remember();
    std::vector<int32_t> params{FVehicle};
    for (const int32_t param : FPlace.Params())
        params.push_back(param);
    WriteCommandLine(*Lines, kCmdVehiclePlace, std::move(params));
}
