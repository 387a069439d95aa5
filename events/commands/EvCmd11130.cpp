/*
 * Edits the picture number of an erase command. FormShow recalls the number last used by the
 * picture dialogs, replaces it with the existing line's first parameter if there is one, and shows
 * it; ButtonOkClick remembers and writes FNumber, not the edit's displayed value.
 */
#include "events/commands/EvCmd11130.h"

#include <QShowEvent>

#include "TOV_RT/ZD_Event.h"
#include "controls/DialEdits.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "events/commands/EvCmdSelector.h"
#include "ui_EvCmd11130.h"

namespace {

const TCommandDialogRegistration kEvCmd11130Registration(kCmdErasePicture, &MakeCommandDialog<TFormEvCmd11130>);

}  // namespace

TFormEvCmd11130::TFormEvCmd11130(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdErasePicture), FUi(std::make_unique<Ui::TFormEvCmd11130>())
{
    FUi->setupUi(this);
    // Only a change made outside a refresh reaches FNumber; otherwise showing an out-of-range
    // number would overwrite it with what the edit displays.
    connect(FUi->DialEdit1, &TDialEdit::OnChange, this, [this] {
        if (!FUpdating)
            FNumber = FUi->DialEdit1->Value();
    });
    FRemembered.Watch(FNumber, [edit = FUi->DialEdit1](int32_t number) { return DialEditShows(edit, number); });
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd11130::~TFormEvCmd11130() = default;

void TFormEvCmd11130::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd11130::FormShow()
{
    // Only the Number field is shared here, so the other remembered picture settings stay
    // untouched on OK.
    FRemembered.Recall(FNumber, SharedCommandValues.LastPictureSettings.Number);
    if (Lines->Count() > 0)
        FNumber = Lines->GetLine(0)->GetParam(0);
    FRemembered.Refresh([this] {
        // A number the edit cannot show is written back as it was read, unless the user changes it.
        const TUpdatingGuard updating(FUpdating);
        FUi->DialEdit1->SetValue(FNumber);
    });
}

void TFormEvCmd11130::ButtonOkClick()
{
    FRemembered.Remember(SharedCommandValues.LastPictureSettings.Number, FNumber);
    WriteCommandLine(*Lines, kCmdErasePicture, {FNumber});
}
