/*
 * Edits a change to a battle member's MP. FSelector links the controls to FValues; FormShow loads
 * the remembered values and then the command line over them, and OK stores both the remembered
 * values and a new line of four parameters.
 */
#include "events/commands/EvCmd13120.h"

#include <QShowEvent>

#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/BattleMember.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd13120.h"

namespace {

// The monster is the battle's member that several dialogs share.
TEvCmd13120Values EvCmd13120Remembered;
const GlobalResetEntry kEvCmd13120Reset([] { EvCmd13120Remembered = {}; });
const TCommandDialogRegistration kEvCmd13120Registration(kCmdMonsterMp, &MakeCommandDialog<TFormEvCmd13120>);

}  // namespace

TFormEvCmd13120::TFormEvCmd13120(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdMonsterMp), FUi(std::make_unique<Ui::TFormEvCmd13120>()), FSelector(*this)
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    FSelector.MemberList(FUi->ComboBox1, FValues.Monster);
    FSelector.Choice(FValues.Operation, {FUi->RadioButton1, FUi->RadioButton2});
    // Kinds 0 and 1 in button order, the order in which FormShow and ButtonOkClick list the amount
    // and the variable.
    FSelector.Choice(FValues.AmountKind, {FUi->RadioButton3, FUi->RadioButton4});
    FSelector.DialEdit(FUi->DialEdit1, FValues.Amount);
    FSelector.VariableBox(FUi->DashBox1, FValues.AmountVariable);
    FSelector.EnabledWith(FValues.AmountKind, 0, {FUi->DialEdit1});
    FSelector.EnabledWith(FValues.AmountKind, 1, {FUi->DashBox1, FUi->Label1});
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd13120::~TFormEvCmd13120() = default;

void TFormEvCmd13120::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // A spontaneous show comes from the window system, for example when a minimised window is
    // restored; loading again then would discard the user's unsaved choices.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd13120::FormShow()
{
    FSelector.Recall(FValues, EvCmd13120Remembered);
    ShowBattleMember(FSelector, FUi->ComboBox1, Troop, *Lines, FValues.Monster);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Operation = line.GetParam(1);
        FValues.AmountKind = line.GetParam(2);
        // Kind 0 with 25 sets Amount to 25 and leaves AmountVariable as recalled, ready if the
        // user switches to the variable.
        SetKindValue(FValues.AmountKind, line.GetParam(3), {&FValues.Amount, &FValues.AmountVariable},
                     FValues.OtherAmount);
    }
    FSelector.Refresh();
}

void TFormEvCmd13120::ButtonOkClick()
{
    // Done on OK alone, so a cancelled edit does not change what the next new command starts from.
    FSelector.Remember(EvCmd13120Remembered, FValues);
    KeepBattleMember(FSelector, FValues.Monster);
    WriteCommandLine(*Lines, kCmdMonsterMp,
                     {FValues.Monster, FValues.Operation, FValues.AmountKind,
                      KindValue(FValues.AmountKind, {FValues.Amount, FValues.AmountVariable}, FValues.OtherAmount)});
}
