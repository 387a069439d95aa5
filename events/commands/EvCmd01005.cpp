/*
 * Lets the user pick one common event and writes its id as the line's only parameter. The selector
 * ties the list to FCommonEvent, which FormShow sets and ButtonOkClick reads.
 */
#include "events/commands/EvCmd01005.h"

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd01005.h"

namespace {

// Outlives each dialog, so a new command starts from the last confirmed event; the reset entry
// puts it back to 1.
int32_t Remembered = 1;
const GlobalResetEntry kReset([] { Remembered = 1; });
const TCommandDialogRegistration kRegistration(kCmdCallCommonEvent, &MakeCommandDialog<TFormEvCmd01005>);

}  // namespace

TFormEvCmd01005::TFormEvCmd01005(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdCallCommonEvent), FUi(std::make_unique<Ui::TFormEvCmd01005>()), FSelector(*this)
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    FSelector.RecordList(FUi->ComboBox1, FCommonEvent);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd01005::~TFormEvCmd01005() = default;

void TFormEvCmd01005::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd01005::FormShow()
{
    // The rows go in before Refresh, which needs them to select the event's record.
    FillRecordList(FUi->ComboBox1, DBCommonEvent);
    FSelector.Recall(FCommonEvent, Remembered);
    // Read after the recall, so that an edited line's own event wins over the remembered one.
    if (Lines->Count() > 0)
        FCommonEvent = Lines->GetLine(0)->GetParam(0);
    FSelector.Refresh();
}

void TFormEvCmd01005::ButtonOkClick()
{
    FSelector.Remember(Remembered, FCommonEvent);
    WriteCommandLine(*Lines, kCmdCallCommonEvent, {FCommonEvent});
}
