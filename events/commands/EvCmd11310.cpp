/*
 * Edits the hero transparency command, whose single parameter is held in FTransparency and chosen
 * with two radio buttons. FormShow loads the last confirmed value or the existing line's, and
 * ButtonOkClick remembers it and writes the line.
 */
#include "events/commands/EvCmd11310.h"

#include <QShowEvent>

#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "ui_EvCmd11310.h"

namespace {

int32_t EvCmd11310Remembered = 0;
// Puts the remembered choice back to its starting 0 when the global reset runs its entries.
const GlobalResetEntry kEvCmd11310Reset([] { EvCmd11310Remembered = 0; });
const TCommandDialogRegistration kEvCmd11310Registration(kCmdHeroTransparency, &MakeCommandDialog<TFormEvCmd11310>);

}  // namespace

TFormEvCmd11310::TFormEvCmd11310(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdHeroTransparency), FUi(std::make_unique<Ui::TFormEvCmd11310>()), FSelector(*this)
{
    FUi->setupUi(this);
    FSelector.Choice(FTransparency, {FUi->RadioButtonA1, FUi->RadioButtonA2}, false);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd11310::~TFormEvCmd11310() = default;

void TFormEvCmd11310::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // Loading is skipped for shows sent by the window system, so a choice not yet confirmed
    // survives them.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd11310::FormShow()
{
    // Recalled first, so that the line's own parameter wins when a command is being edited.
    FSelector.Recall(FTransparency, EvCmd11310Remembered);
    if (Lines->Count() > 0)
        FTransparency = Lines->GetLine(0)->GetParam(0);
    FSelector.Refresh();
}

void TFormEvCmd11310::ButtonOkClick()
{
    FSelector.Remember(EvCmd11310Remembered, FTransparency);
    WriteCommandLine(*Lines, kCmdHeroTransparency, {FTransparency});
}
