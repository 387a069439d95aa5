/*
 * Edits the command that moves an event to another cell of its map. FEvents translates between the
 * rows of ComboBox1 and the values FEvent can take, and FPlace handles the cell and direction.
 * FormShow must fill FEvents before the Refresh that selects a row in it; ButtonOkClick writes the
 * event, then the place's parameters.
 */
#include "events/commands/EvCmd10860.h"

#include <QComboBox>
#include <QShowEvent>

#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "ui_EvCmd10860.h"

namespace {

struct EvCmd10860TValues {
    int32_t Event = kTargetThisEvent;
    int32_t Kind = 0;  // of the place
};

EvCmd10860TValues EvCmd10860Remembered;
const GlobalResetEntry kEvCmd10860Reset([] { EvCmd10860Remembered = {}; });
const TCommandDialogRegistration kEvCmd10860Registration(kCmdEventPlace, &MakeCommandDialog<TFormEvCmd10860>);

}  // namespace

// ComboBox1 does not exist until setupUi has run, so FEvents starts on nullptr and is replaced in
// the body.
TFormEvCmd10860::TFormEvCmd10860(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdEventPlace),
      FUi(std::make_unique<Ui::TFormEvCmd10860>()),
      FSelector(*this),
      FPlace(*this, FSelector, {.Map = false, .Direction = true}),
      FEvents(nullptr)
{
    FUi->setupUi(this);
    FEvents = TTargetList(FUi->ComboBox1);
    // The null stands where the map's box would go: this place part is built with Map false.
    FPlace.Bind({FUi->GroupBoxA, FUi->RadioButtonA1, FUi->RadioButtonA2, FUi->DashBoxA1, nullptr, FUi->DashBoxA2X,
                 FUi->DashBoxA2Y});
    FSelector.EnabledWith(FPlace.Values.Kind, 0, {FUi->DashBoxA1});
    FSelector.EnabledWith(FPlace.Values.Kind, 1,
                          {FUi->GroupBoxA2, FUi->LabelA2X, FUi->LabelA2Y, FUi->DashBoxA2X, FUi->DashBoxA2Y});
    FSelector.OnRefresh([this] { FEvents.Select(FEvent); });
    // An event counts as valid when the list gives the same value back for it.
    FSelector.Watch(FEvent, [this](int32_t event) { return FEvents.Valid(event) == event; });
    // activated is sent for the user's choices only, not when code sets the current row.
    connect(FUi->ComboBox1, &QComboBox::activated, this, &TFormEvCmd10860::ComboBox1Change);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10860::~TFormEvCmd10860() = default;

void TFormEvCmd10860::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10860::FormShow()
{
    FEvents.Fill(EventReferences(), Map, EventId, Event);
    FPlace.Start();
    FSelector.Recall(FEvent, EvCmd10860Remembered.Event);
    FSelector.Recall(FPlace.Values.Kind, EvCmd10860Remembered.Kind);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FEvent = line.GetParam(0);
        FPlace.Read(line, 1);
    }
    FSelector.Refresh();
}

void TFormEvCmd10860::ComboBox1Change(int row)
{
    // Skipped while the selector is updating, so that its own changes to the widgets do not write
    // back into FEvent.
    if (!FSelector.Updating())
        FEvent = FEvents.ValueAt(row);
}

void TFormEvCmd10860::ButtonOkClick()
{
    FSelector.Remember(EvCmd10860Remembered.Event, FEvent);
    FSelector.Remember(EvCmd10860Remembered.Kind, FPlace.Values.Kind);
    FPlace.Remember();
    std::vector<int32_t> params{FEvent};
    for (const int32_t param : FPlace.Params())
        params.push_back(param);
    WriteCommandLine(*Lines, kCmdEventPlace, std::move(params));
}
