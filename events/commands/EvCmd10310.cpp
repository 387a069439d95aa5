/*
 * Edits a money command, whose amount is either a number or the id of a variable. FormShow starts
 * from the remembered values, replaces them with those of the script line if there is one, and
 * refreshes the bound widgets. OK remembers FValues and writes operation, kind and amount as
 * parameters 0 to 2.
 */
#include "events/commands/EvCmd10310.h"

#include <QShowEvent>

#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd10310.h"

namespace {

TEvCmd10310Values EvCmd10310Remembered;
const GlobalResetEntry kEvCmd10310Reset([] { EvCmd10310Remembered = {}; });
const TCommandDialogRegistration kEvCmd10310Registration(kCmdMoney, &MakeCommandDialog<TFormEvCmd10310>);

}  // namespace

TFormEvCmd10310::TFormEvCmd10310(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdMoney), FUi(std::make_unique<Ui::TFormEvCmd10310>()), FSelector(*this)
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    FSelector.Choice(FValues.Operation, {FUi->RadioButton1, FUi->RadioButton2});
    FSelector.Choice(FValues.AmountKind, {FUi->RadioButton3, FUi->RadioButton4});
    FSelector.DialEdit(FUi->DialEdit1, FValues.Amount);
    FSelector.VariableBox(FUi->DashBox1, FValues.AmountVariable);
    FSelector.EnabledWith(FValues.AmountKind, 0, {FUi->DialEdit1});
    FSelector.EnabledWith(FValues.AmountKind, 1, {FUi->DashBox1, FUi->Label1});
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10310::~TFormEvCmd10310() = default;

void TFormEvCmd10310::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10310::FormShow()
{
    FSelector.Recall(FValues, EvCmd10310Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Operation = line.GetParam(0);
        FValues.AmountKind = line.GetParam(1);
        // The kind decides what parameter 2 means, so it is read first. With kind 1 and parameter
        // 12, AmountVariable becomes 12 and Amount keeps its remembered value; a kind without a
        // button puts the number in OtherAmount, from where OK takes it again.
        SetKindValue(FValues.AmountKind, line.GetParam(2), {&FValues.Amount, &FValues.AmountVariable},
                     FValues.OtherAmount);
    }
    FSelector.Refresh();
}

void TFormEvCmd10310::ButtonOkClick()
{
    FSelector.Remember(EvCmd10310Remembered, FValues);
    WriteCommandLine(*Lines, kCmdMoney,
                     {FValues.Operation, FValues.AmountKind,
                      KindValue(FValues.AmountKind, {FValues.Amount, FValues.AmountVariable}, FValues.OtherAmount)});
}
