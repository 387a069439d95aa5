/*
 * Edits the weather command, an effect and its strength, both held in FValues and tied to radio
 * buttons through FSelector. Showing the dialog loads the remembered pair or the existing line,
 * and OK remembers the pair and writes it.
 */
#include "events/commands/EvCmd11070.h"

#include <QShowEvent>

#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "ui_EvCmd11070.h"

namespace {

TFormEvCmd11070::TValues EvCmd11070Remembered;
const GlobalResetEntry kEvCmd11070Reset([] { EvCmd11070Remembered = {}; });
const TCommandDialogRegistration kEvCmd11070Registration(kCmdWeather, &MakeCommandDialog<TFormEvCmd11070>);

}  // namespace

TFormEvCmd11070::TFormEvCmd11070(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdWeather), FUi(std::make_unique<Ui::TFormEvCmd11070>())
{
    FUi->setupUi(this);
    FSelector.Choice(FValues.Effect, {FUi->RadioButtonA1, FUi->RadioButtonA2, FUi->RadioButtonA3,
                                      FUi->RadioButtonA4, FUi->RadioButtonA5});
    FSelector.Choice(FValues.Strength, {FUi->RadioButtonB1, FUi->RadioButtonB2, FUi->RadioButtonB3}, false);
    // With effect 0 there is nothing to set the strength of, so its buttons are disabled. The
    // strength itself is kept and still written on OK.
    FSelector.EnabledWhen([this] { return FValues.Effect != 0; },
                          {FUi->GroupBox2, FUi->RadioButtonB1, FUi->RadioButtonB2, FUi->RadioButtonB3});
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd11070::~TFormEvCmd11070() = default;

void TFormEvCmd11070::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // Skipped for shows sent by the window system, which would otherwise reset the choice in
    // progress.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd11070::FormShow()
{
    FSelector.Recall(FValues, EvCmd11070Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        // Replaces the whole remembered pair, so nothing from the last OK mixes into an existing
        // command.
        FValues = {line.GetParam(0), line.GetParam(1)};
    }
    FSelector.Refresh();
}

void TFormEvCmd11070::ButtonOkClick()
{
    FSelector.Remember(EvCmd11070Remembered, FValues);
    WriteCommandLine(*Lines, kCmdWeather, {FValues.Effect, FValues.Strength});
}
