/*
 * Edits the four settings of the message options command. The controls are bound to FValues in the
 * constructor; showing the window recalls the last confirmed settings, replaces them with those of
 * an existing line and refreshes the controls. OK stores the settings for the next opening and
 * writes them as parameters 0 to 3.
 */
#include "events/commands/EvCmd10120.h"

#include <QShowEvent>

#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "ui_EvCmd10120.h"

namespace {

TMessageOptions EvCmd10120Remembered;

const GlobalResetEntry kEvCmd10120Reset([] { EvCmd10120Remembered = {}; });

const TCommandDialogRegistration kEvCmd10120Registration(kCmdMessageOptions, &MakeCommandDialog<TFormEvCmd10120>);

}  // namespace

TFormEvCmd10120::TFormEvCmd10120(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdMessageOptions), FUi(std::make_unique<Ui::TFormEvCmd10120>()), FSelector(*this)
{
    FUi->setupUi(this);
    FSelector.Choice(FValues.WindowType, {FUi->RadioButton1, FUi->RadioButton2}, false);
    FSelector.Choice(FValues.Position, {FUi->RadioButton3, FUi->RadioButton4, FUi->RadioButton5}, false);
    FSelector.CheckBox(FUi->CheckBox1, FValues.AutoPlace, TFlagSet::WhenNonZero);
    FSelector.CheckBox(FUi->CheckBox2, FValues.EventsGoOn, TFlagSet::WhenNonZero);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10120::~TFormEvCmd10120() = default;

void TFormEvCmd10120::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // A show event from the window system, such as a restore, must not reload the values over
    // unsaved edits.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10120::FormShow()
{
    FSelector.Recall(FValues, EvCmd10120Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        // The order follows the members of TMessageOptions and must match the list written in
        // ButtonOkClick.
        FValues = {line.GetParam(0), line.GetParam(1), line.GetParam(2), line.GetParam(3)};
    }
    FSelector.Refresh();
}

void TFormEvCmd10120::ButtonOkClick()
{
    FSelector.Remember(EvCmd10120Remembered, FValues);
    WriteCommandLine(*Lines, kCmdMessageOptions,
                     {FValues.WindowType, FValues.Position, FValues.AutoPlace, FValues.EventsGoOn});
}
