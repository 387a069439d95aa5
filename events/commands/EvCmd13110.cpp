/*
 * Edits a change to a battle member's HP. The constructor ties the controls to the fields of
 * FValues through FSelector. FormShow fills those fields from the last accepted values, lets an
 * existing command line replace them, then refreshes the controls. OK remembers the fields and
 * writes them as one line of five parameters.
 */
#include "events/commands/EvCmd13110.h"

#include <QShowEvent>

#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/BattleMember.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd13110.h"

namespace {

// The monster is the battle's member that several dialogs share.
TEvCmd13110Values EvCmd13110Remembered;
// The reset restores the struct's defaults: heal by a fixed amount of 1, without the kill option.
const GlobalResetEntry kEvCmd13110Reset([] { EvCmd13110Remembered = {}; });
const TCommandDialogRegistration kEvCmd13110Registration(kCmdMonsterHp, &MakeCommandDialog<TFormEvCmd13110>);

}  // namespace

TFormEvCmd13110::TFormEvCmd13110(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdMonsterHp), FUi(std::make_unique<Ui::TFormEvCmd13110>()), FSelector(*this)
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    FSelector.MemberList(FUi->ComboBox1, FValues.Monster);
    FSelector.Choice(FValues.Operation, {FUi->RadioButton1, FUi->RadioButton2});
    // The button order gives the kinds 0, 1 and 2; the EnabledWith calls below and the value lists
    // given to SetKindValue and KindValue follow the same order and must change with it.
    FSelector.Choice(FValues.AmountKind, {FUi->RadioButton3, FUi->RadioButton4, FUi->RadioButton5});
    FSelector.DialEdit(FUi->DialEdit1, FValues.Amount);
    FSelector.VariableBox(FUi->DashBox1, FValues.AmountVariable);
    FSelector.DialEdit(FUi->DialEdit2, FValues.Percentage);
    FSelector.CheckBox(FUi->CheckBox1, FValues.Kill, TFlagSet::WhenNonZero);
    FSelector.EnabledWith(FValues.AmountKind, 0, {FUi->DialEdit1});
    FSelector.EnabledWith(FValues.AmountKind, 1, {FUi->DashBox1, FUi->Label1});
    FSelector.EnabledWith(FValues.AmountKind, 2, {FUi->DialEdit2});
    // Only a loss of HP can kill; the box keeps its state meanwhile.
    FSelector.EnabledWith(FValues.Operation, 1, {FUi->FakeGroupBox4, FUi->CheckBox1});
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd13110::~TFormEvCmd13110() = default;

void TFormEvCmd13110::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd13110::FormShow()
{
    // This comes before the line is read, so that the stored parameters win over the remembered
    // ones.
    FSelector.Recall(FValues, EvCmd13110Remembered);
    ShowBattleMember(FSelector, FUi->ComboBox1, Troop, *Lines, FValues.Monster);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Operation = line.GetParam(1);
        FValues.AmountKind = line.GetParam(2);
        // Parameter 3 means what the kind says: kind 1 with 7 sets AmountVariable to 7, while
        // Amount and Percentage keep their recalled values. With an unlisted kind it goes to
        // OtherAmount, from which OK writes it back.
        SetKindValue(FValues.AmountKind, line.GetParam(3),
                     {&FValues.Amount, &FValues.AmountVariable, &FValues.Percentage}, FValues.OtherAmount);
        FValues.Kill = line.GetParam(4);
    }
    FSelector.Refresh();
}

void TFormEvCmd13110::ButtonOkClick()
{
    FSelector.Remember(EvCmd13110Remembered, FValues);
    KeepBattleMember(FSelector, FValues.Monster);
    WriteCommandLine(*Lines, kCmdMonsterHp,
                     {FValues.Monster, FValues.Operation, FValues.AmountKind,
                      KindValue(FValues.AmountKind, {FValues.Amount, FValues.AmountVariable, FValues.Percentage},
                                FValues.OtherAmount),
                      FValues.Kill});
}
