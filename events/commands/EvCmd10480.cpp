/*
 * Edits the event command that inflicts a state on heroes or cures them of it. FSelector links the
 * controls to FValues; FormShow loads the values from memory and then from the existing line, and
 * ButtonOkClick stores them in both. The line holds the target in parameters 0 and 1, the
 * operation in 2 and the state in 3.
 */
#include "events/commands/EvCmd10480.h"

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd10480.h"

namespace {

TEvCmd10480Values EvCmd10480Remembered;
const GlobalResetEntry kEvCmd10480Reset([] { EvCmd10480Remembered = {}; });
const TCommandDialogRegistration kEvCmd10480Registration(kCmdState, &MakeCommandDialog<TFormEvCmd10480>);

}  // namespace

TFormEvCmd10480::TFormEvCmd10480(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdState), FUi(std::make_unique<Ui::TFormEvCmd10480>()), FSelector(*this)
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    BindHeroTarget(FSelector, FValues.Target,
                   {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3, FUi->ComboBox1, FUi->DashBox1, FUi->Label1});
    FSelector.Choice(FValues.Operation, {FUi->RadioButton4, FUi->RadioButton5}, false);
    FSelector.RecordList(FUi->ComboBox2, FValues.State);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10480::~TFormEvCmd10480() = default;

void TFormEvCmd10480::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10480::FormShow()
{
    FillRecordList(FUi->ComboBox1, DBPlayer);
    FillRecordList(FUi->ComboBox2, DBStatus);
    FSelector.Recall(FValues, EvCmd10480Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Target.Read(line);
        FValues.Operation = line.GetParam(2);
        // The state is a fixed record with no kind before it, so the number is taken directly:
        // parameters 1, 3 after the target cure state 3.
        FValues.State = line.GetParam(3);
    }
    // Comes last, since it shows the values in the controls and needs both the filled lists and
    // the final FValues.
    FSelector.Refresh();
}

void TFormEvCmd10480::ButtonOkClick()
{
    FSelector.Remember(EvCmd10480Remembered, FValues);
    WriteCommandLine(*Lines, kCmdState, {FValues.Target.Kind, FValues.Target.Param(), FValues.Operation, FValues.State});
}
