/*
 * Edits the event command that deals heroes the damage of a simulated enemy attack. Four number
 * edits set the strength of the attack, and a check box decides whether the damage also goes to a
 * variable. That box governs three things at once: the variable box is enabled by it, parameter 7
 * is read only when the option is set, and OK writes 0 there when it is not.
 */
#include "events/commands/EvCmd10500.h"

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd10500.h"

namespace {

TEvCmd10500Values EvCmd10500Remembered;
const GlobalResetEntry kEvCmd10500Reset([] { EvCmd10500Remembered = {}; });
const TCommandDialogRegistration kEvCmd10500Registration(kCmdEnemyAttack, &MakeCommandDialog<TFormEvCmd10500>);

}  // namespace

TFormEvCmd10500::TFormEvCmd10500(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdEnemyAttack), FUi(std::make_unique<Ui::TFormEvCmd10500>()), FSelector(*this)
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    BindHeroTarget(FSelector, FValues.Target,
                   {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3, FUi->ComboBox1, FUi->DashBox1, FUi->Label1});
    FSelector.DialEdit(FUi->DialEdit1, FValues.Power);
    FSelector.DialEdit(FUi->DialEdit2, FValues.DefenceEffect);
    FSelector.DialEdit(FUi->DialEdit3, FValues.IntelligenceEffect);
    FSelector.DialEdit(FUi->DialEdit4, FValues.Variance);
    // The flag object belongs to the selector and is kept here so that the enabling rule below and
    // ButtonOkClick both ask the same source whether the box is set.
    FStoreDamage = &FSelector.CheckBox(FUi->CheckBox1, FValues.StoreDamage, TFlagSet::WhenNonZero);
    FSelector.VariableBox(FUi->DashBox2, FValues.DamageVariable);
    FSelector.EnabledWhen([this] { return FStoreDamage->IsSet(); }, {FUi->DashBox2});
    // After the selector's own handler, which stores the option.
    connect(FUi->CheckBox1, &QCheckBox::toggled, this, &TFormEvCmd10500::CheckBox1Click);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10500::~TFormEvCmd10500() = default;

void TFormEvCmd10500::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10500::FormShow()
{
    FillRecordList(FUi->ComboBox1, DBPlayer);
    FSelector.Recall(FValues, EvCmd10500Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Target.Read(line);
        FValues.Power = line.GetParam(2);
        FValues.DefenceEffect = line.GetParam(3);
        FValues.IntelligenceEffect = line.GetParam(4);
        FValues.Variance = line.GetParam(5);
        FValues.StoreDamage = line.GetParam(6);
        // Without the option parameter 7 holds 0, which is no choice of variable. Skipping it
        // keeps the remembered one: if that was 12, ticking the box offers 12 again.
        if (FValues.StoreDamage != 0)
            FValues.DamageVariable = line.GetParam(7);
    }
    FSelector.Refresh();
}

void TFormEvCmd10500::CheckBox1Click()
{
    // Refresh may itself toggle the box and so lead back here; the test stops a second refresh
    // from starting inside the first. A click by the user passes it and updates the state of the
    // variable box.
    if (!FSelector.Updating())
        FSelector.Refresh();
}

void TFormEvCmd10500::ButtonOkClick()
{
    FSelector.Remember(EvCmd10500Remembered, FValues);
    WriteCommandLine(*Lines, kCmdEnemyAttack,
                     {FValues.Target.Kind, FValues.Target.Param(), FValues.Power, FValues.DefenceEffect,
                      FValues.IntelligenceEffect, FValues.Variance, FValues.StoreDamage,
                      FStoreDamage->IsSet() ? FValues.DamageVariable : 0});
}
