/*
 * Edits the command that sets the map's encounter rate, a single number. FormShow puts the
 * remembered rate in FRate, or the line's own when a line exists, and the dial edit changes it
 * through FSelector. OK remembers the rate and writes it as the line's only parameter.
 */
#include "events/commands/EvCmd11740.h"

#include <QShowEvent>

#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "ui_EvCmd11740.h"

namespace {

constexpr int32_t kDefaultRate = 25;

// The start value and the reset share one constant, so a reset brings back exactly the rate a
// fresh start has.
int32_t EvCmd11740Remembered = kDefaultRate;
const GlobalResetEntry kEvCmd11740Reset([] { EvCmd11740Remembered = kDefaultRate; });
const TCommandDialogRegistration kEvCmd11740Registration(kCmdEncounterRate, &MakeCommandDialog<TFormEvCmd11740>);

}  // namespace

TFormEvCmd11740::TFormEvCmd11740(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdEncounterRate), FUi(std::make_unique<Ui::TFormEvCmd11740>()), FSelector(*this)
{
    FUi->setupUi(this);
    FSelector.DialEdit(FUi->DialEdit1, FRate);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd11740::~TFormEvCmd11740() = default;

void TFormEvCmd11740::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd11740::FormShow()
{
    FSelector.Recall(FRate, EvCmd11740Remembered);
    if (Lines->Count() > 0)
        FRate = Lines->GetLine(0)->GetParam(0);
    // FRate is assigned directly above, so the dial edit shows it only after this refresh.
    FSelector.Refresh();
}

void TFormEvCmd11740::ButtonOkClick()
{
    FSelector.Remember(EvCmd11740Remembered, FRate);
    WriteCommandLine(*Lines, kCmdEncounterRate, {FRate});
}
