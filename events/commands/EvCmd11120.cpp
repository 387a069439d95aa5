/*
 * Edits one move-picture command, sharing the picture controls' binding and LastPictureSettings
 * with the show-picture dialog. FormShow takes remembered values first and lets an existing line
 * override them; ButtonOkClick stores them for the next command and writes the line. Time and wait
 * are this dialog's own additions to the picture parameters.
 */
#include "events/commands/EvCmd11120.h"

#include <QShowEvent>

#include "TOV_RT/ZD_Event.h"
#include "controls/DialEdits.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "events/commands/PictureCommand.h"
#include "platform/GlobalReset.h"
#include "ui_EvCmd11120.h"

namespace {

// Kept apart because the shared picture settings are remembered separately from the movement time.
int32_t RememberedTime = 10;
const GlobalResetEntry kEvCmd11120Reset([] { RememberedTime = 10; });
const TCommandDialogRegistration kEvCmd11120Registration(kCmdMovePicture, &MakeCommandDialog<TFormEvCmd11120>);

}  // namespace

TFormEvCmd11120::TFormEvCmd11120(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdMovePicture), FUi(std::make_unique<Ui::TFormEvCmd11120>())
{
    FUi->setupUi(this);
    BindPictureControls(FSelector, FValues, *FUi, this);
    FSelector.DialEdit(FUi->DialEdit5, FTime);
    // The returned flag is kept so that ButtonOkClick can hand it to RememberWait.
    FWaitBox = &FSelector.CheckBox(FUi->CheckBox1, FWait, TFlagSet::WhenOne);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd11120::~TFormEvCmd11120() = default;

void TFormEvCmd11120::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd11120::FormShow()
{
    FSelector.Recall(FValues, SharedCommandValues.LastPictureSettings);
    FSelector.Recall(FTime, RememberedTime);
    FWait = SharedCommandValues.LastWait;
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        ReadPictureLine(FValues, line);
        FTime = line.GetParam(14);
        FWait = line.GetParam(15);
        // Index 16 exists only from seventeen parameters on; a shorter line skips this read.
        if (line.ParamCount() > 16)
            FValues.LowerTransparency = line.GetParam(16);
    }
    FSelector.Refresh();
}

void TFormEvCmd11120::ButtonOkClick()
{
    FSelector.Remember(SharedCommandValues.LastPictureSettings, FValues);
    FSelector.Remember(RememberedTime, FTime);
    RememberWait(*FWaitBox);
    std::vector<int32_t> params = PictureParams(FValues);
    // The order must match FormShow, which reads time at 14, wait at 15 and lower transparency at
    // 16.
    params.insert(params.end(), {FTime, FWait, FValues.LowerTransparency});
    WriteCommandLine(*Lines, kCmdMovePicture, params);
}
