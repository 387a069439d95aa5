/*
 * Edits a wait command, either for a duration or until a key is pressed. FormShow starts from the
 * last confirmed duration or the existing line, and ButtonOkClick remembers the duration and
 * writes both values.
 */
#include "events/commands/EvCmd11410.h"

#include <QShowEvent>

#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/EditorLimits.h"
#include "platform/GlobalReset.h"
#include "ui_EvCmd11410.h"

namespace {

// Only the duration carries over to a new command.
int32_t LastDuration = TWaitValues().Duration;

const GlobalResetEntry kEvCmd11410Reset([] { LastDuration = TWaitValues().Duration; });

const TCommandDialogRegistration kEvCmd11410Registration(kCmdWait, &MakeCommandDialog<TFormEvCmd11410>);

}  // namespace

TFormEvCmd11410::TFormEvCmd11410(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdWait), FUi(std::make_unique<Ui::TFormEvCmd11410>()), FSelector(*this)
{
    FUi->setupUi(this);
    // The upper bound comes from the editor's limits at the time the dialog is built.
    FUi->DialEdit1->SetMaxValue(EditorLimits().MaxWaitTime);
    FSelector.Choice(FValues.KeyFlag, {FUi->RadioButton1, FUi->RadioButton2});
    FSelector.DialEdit(FUi->DialEdit1, FValues.Duration);
    // The duration and its label are usable only while KeyFlag is 0, the timed wait.
    FSelector.EnabledWith(FValues.KeyFlag, 0, {FUi->DialEdit1, FUi->Label1});
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd11410::~TFormEvCmd11410() = default;

void TFormEvCmd11410::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd11410::FormShow()
{
    // Reset on each load, so a new command starts as a timed wait whatever was confirmed before.
    FValues.KeyFlag = 0;
    FSelector.Recall(FValues.Duration, LastDuration);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues = {line.GetParam(0), line.GetParam(1)};  // older lines have no key flag: 0
    }
    FSelector.Refresh();
}

void TFormEvCmd11410::ButtonOkClick()
{
    // KeyFlag is left out of what is remembered, but the line below still carries it.
    FSelector.Remember(LastDuration, FValues.Duration);
    WriteCommandLine(*Lines, kCmdWait, {FValues.Duration, FValues.KeyFlag});
}
