#include "events/commands/EvCmd10470.h"

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd10470.h"

namespace {

TEvCmd10470Values Remembered;
const GlobalResetEntry kReset([] { Remembered = {}; });
const TCommandDialogRegistration kRegistration(kCmdMp, &MakeCommandDialog<TFormEvCmd10470>);

}  // namespace

TFormEvCmd10470::TFormEvCmd10470(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdMp), FUi(std::make_unique<Ui::TFormEvCmd10470>()), FSelector(*this)
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    BindHeroTarget(FSelector, FValues.Target,
                   {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3, FUi->ComboBox1, FUi->DashBox1, FUi->Label1});
    FSelector.Choice(FValues.Operation, {FUi->RadioButton4, FUi->RadioButton5});
    FSelector.Choice(FValues.AmountKind, {FUi->RadioButton6, FUi->RadioButton7});
    FSelector.DialEdit(FUi->DialEdit1, FValues.Amount);
    FSelector.VariableBox(FUi->DashBox2, FValues.AmountVariable);
    FSelector.EnabledWith(FValues.AmountKind, 0, {FUi->DialEdit1});
    FSelector.EnabledWith(FValues.AmountKind, 1, {FUi->DashBox2, FUi->Label2});
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10470::~TFormEvCmd10470() = default;

void TFormEvCmd10470::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10470::FormShow()
{
    FillRecordList(FUi->ComboBox1, DBPlayer);
    FValues = Remembered;
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Target.Read(line);
        FValues.Operation = line.GetParam(2);
        FValues.AmountKind = line.GetParam(3);
        SetKindValue(FValues.AmountKind, line.GetParam(4), {&FValues.Amount, &FValues.AmountVariable});
    }
    FSelector.Refresh();
}

void TFormEvCmd10470::ButtonOkClick()
{
    Remembered = FValues;
    WriteCommandLine(*Lines, kCmdMp, {FValues.Target.Kind, FValues.Target.Param(), FValues.Operation, FValues.AmountKind,
                                     KindValue(FValues.AmountKind, {FValues.Amount, FValues.AmountVariable})});
}
