/*
 * Edits a command that raises or lowers a statistic of heroes by a number or by a variable's
 * value. Most fields are bound through the selector, but the amount is handled here, because the
 * bound of its edit depends on the statistic. Each refresh runs ShowAmount, which sets bound and
 * value; choosing another statistic asks for a refresh, and OK applies the bound to the stored
 * amount before remembering and writing it.
 */
#include "events/commands/EvCmd10430.h"

#include <algorithm>

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd10430.h"

namespace {

// Upper bound of the edit while Statistic is 0.
constexpr int32_t kMaxHpPoints = 9999;
// Every statistic but the HP maximum.
constexpr int32_t kMaxPoints = 999;

TEvCmd10430Values EvCmd10430Remembered;
const GlobalResetEntry kEvCmd10430Reset([] { EvCmd10430Remembered = {}; });
const TCommandDialogRegistration kEvCmd10430Registration(kCmdBaseValues, &MakeCommandDialog<TFormEvCmd10430>);

}  // namespace

TFormEvCmd10430::TFormEvCmd10430(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdBaseValues), FUi(std::make_unique<Ui::TFormEvCmd10430>()), FSelector(*this)
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    BindHeroTarget(FSelector, FValues.Target,
                   {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3, FUi->ComboBox1, FUi->DashBox1, FUi->Label1});
    FSelector.Choice(FValues.Operation, {FUi->RadioButton4, FUi->RadioButton5}, false);
    FSelector.PositionList(FUi->ComboBox2, FValues.Statistic);
    FSelector.Choice(FValues.AmountKind, {FUi->RadioButton6, FUi->RadioButton7});
    FSelector.VariableBox(FUi->DashBox2, FValues.AmountVariable);
    FSelector.EnabledWith(FValues.AmountKind, 0, {FUi->DialEdit1});
    FSelector.EnabledWith(FValues.AmountKind, 1, {FUi->DashBox2, FUi->Label2});
    FSelector.OnRefresh([this] { ShowAmount(); });
    // After the selector's own handler, which stores the statistic.
    connect(FUi->ComboBox2, &QComboBox::activated, this, &TFormEvCmd10430::ComboBox2Change);
    connect(FUi->DialEdit1, &TDialEdit::OnChange, this, &TFormEvCmd10430::DialEdit1Change);
    FSelector.Watch(FValues.Amount, [edit = FUi->DialEdit1](int32_t amount) { return DialEditShows(edit, amount); });
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10430::~TFormEvCmd10430() = default;

void TFormEvCmd10430::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10430::FormShow()
{
    FillRecordList(FUi->ComboBox1, DBPlayer);
    FSelector.Recall(FValues, EvCmd10430Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        // The target takes parameters 0 and 1, its kind and its value, so the dialog's own begin
        // at 2.
        FValues.Target.Read(line);
        FValues.Operation = line.GetParam(2);
        FValues.Statistic = line.GetParam(3);
        FValues.AmountKind = line.GetParam(4);
        SetKindValue(FValues.AmountKind, line.GetParam(5), {&FValues.Amount, &FValues.AmountVariable},
                     FValues.OtherAmount);
    }
    FSelector.Refresh();
}

void TFormEvCmd10430::ShowAmount()
{
    TDialEdit* edit = FUi->DialEdit1;
    if (!edit->isEnabled())
        return;
    // The edit shows the amount within its bounds; the amount stays as read until the user
    // changes it, and only OK holds it to the narrower bound of the other statistics.
    edit->SetMaxValue(FValues.Statistic == 0 ? kMaxHpPoints : kMaxPoints);
    // Set after the bound, since a change from statistic 1 to 0 must first raise the limit to 9999
    // before 5000 can show. With statistic 1 the edit shows 999 while FValues.Amount stays 5000.
    edit->SetValue(FValues.Amount);
}

void TFormEvCmd10430::ComboBox2Change()
{
    // The new statistic may need another bound, which ShowAmount sets during the refresh. The
    // check keeps an update from starting another one.
    if (!FSelector.Updating())
        FSelector.Refresh();
}

void TFormEvCmd10430::DialEdit1Change()
{
    // Values that ShowAmount puts into the edit are not user input; storing them would replace an
    // amount of 5000 with the 999 shown.
    if (!FSelector.Updating())
        FValues.Amount = FUi->DialEdit1->Value();
}

// An amount of 5000 is written as 999 for statistic 1 and as 5000 for statistic 0. The limit
// applies to the amount whichever kind is chosen, but not to a variable id or to OtherAmount.
void TFormEvCmd10430::ButtonOkClick()
{
    // The limit goes into the remembered amount too: an amount held to it is a number the edit shows.
    if (FValues.Statistic != 0)
        FValues.Amount = std::min(FValues.Amount, kMaxPoints);
    FSelector.Remember(EvCmd10430Remembered, FValues);
    WriteCommandLine(
        *Lines, kCmdBaseValues,
        {FValues.Target.Kind, FValues.Target.Param(), FValues.Operation, FValues.Statistic, FValues.AmountKind,
         KindValue(FValues.AmountKind, {FValues.Amount, FValues.AmountVariable}, FValues.OtherAmount)});
}
