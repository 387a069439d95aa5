/*
 * Edits a command that names two events, each picked in its own drop-down list. Showing the dialog
 * fills both lists, then loads FValues from the pair remembered at the last OK and, if the script
 * already has a line, from that line's two parameters. Picking a row changes FValues alone; OK
 * both remembers the pair and writes it to Lines.
 */
#include "events/commands/EvCmd10870.h"

#include <QComboBox>
#include <QShowEvent>

#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "ui_EvCmd10870.h"

namespace {

TFormEvCmd10870::TValues EvCmd10870Remembered;
const GlobalResetEntry kEvCmd10870Reset([] { EvCmd10870Remembered = {}; });
const TCommandDialogRegistration kEvCmd10870Registration(kCmdSwapEvents, &MakeCommandDialog<TFormEvCmd10870>);

}  // namespace

TFormEvCmd10870::TFormEvCmd10870(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdSwapEvents),
      FUi(std::make_unique<Ui::TFormEvCmd10870>()),
      FSelector(*this),
      FFirstEvents(nullptr),
      FSecondEvents(nullptr)
{
    FUi->setupUi(this);
    FFirstEvents = TTargetList(FUi->ComboBox1);
    FSecondEvents = TTargetList(FUi->ComboBox2);
    FSelector.OnRefresh([this] {
        FFirstEvents.Select(FValues.First);
        FSecondEvents.Select(FValues.Second);
    });
    // The check passes only when Valid gives back the same number, so an event that Valid would
    // replace by another one fails it.
    FSelector.Watch(FValues.First, [this](int32_t event) { return FFirstEvents.Valid(event) == event; });
    FSelector.Watch(FValues.Second, [this](int32_t event) { return FSecondEvents.Valid(event) == event; });
    connect(FUi->ComboBox1, &QComboBox::activated, this, &TFormEvCmd10870::ComboBox1Change);
    connect(FUi->ComboBox2, &QComboBox::activated, this, &TFormEvCmd10870::ComboBox2Change);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10870::~TFormEvCmd10870() = default;

void TFormEvCmd10870::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // A spontaneous show event comes from the window system, as when a minimised window is
    // restored. Loading again then would throw away choices not yet confirmed.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10870::FormShow()
{
    // Both lists must be filled before Refresh, whose handler selects rows in them.
    FFirstEvents.Fill(EventReferences(), Map, EventId, Event);
    FSecondEvents.Fill(EventReferences(), Map, EventId, Event);
    FSelector.Recall(FValues, EvCmd10870Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues = {line.GetParam(0), line.GetParam(1)};
    }
    FSelector.Refresh();
}

void TFormEvCmd10870::ComboBox1Change(int row)
{
    // While FSelector updates the controls, a row change is not a choice of the user and must not
    // replace the stored number.
    if (!FSelector.Updating())
        FValues.First = FFirstEvents.ValueAt(row);
}

void TFormEvCmd10870::ComboBox2Change(int row)
{
    if (!FSelector.Updating())
        FValues.Second = FSecondEvents.ValueAt(row);
}

void TFormEvCmd10870::ButtonOkClick()
{
    FSelector.Remember(EvCmd10870Remembered, FValues);
    WriteCommandLine(*Lines, kCmdSwapEvents, {FValues.First, FValues.Second});
}
