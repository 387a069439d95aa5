/*
 * Edits a state being inflicted on or removed from a battle member. FormShow fills the state and
 * member lists, loads the remembered values and then an existing line over them, and refreshes the
 * controls through FSelector. OK writes the member, the operation and the state as parameters 0 to
 * 2.
 */
#include "events/commands/EvCmd13130.h"

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/BattleMember.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd13130.h"

namespace {

// The monster is the battle's member that several dialogs share.
TEvCmd13130Values EvCmd13130Remembered;
const GlobalResetEntry kEvCmd13130Reset([] { EvCmd13130Remembered = {}; });
const TCommandDialogRegistration kEvCmd13130Registration(kCmdMonsterState, &MakeCommandDialog<TFormEvCmd13130>);

}  // namespace

TFormEvCmd13130::TFormEvCmd13130(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdMonsterState), FUi(std::make_unique<Ui::TFormEvCmd13130>()), FSelector(*this)
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    FSelector.MemberList(FUi->ComboBox1, FValues.Monster);
    FSelector.Choice(FValues.Operation, {FUi->RadioButton1, FUi->RadioButton2}, false);
    FSelector.RecordList(FUi->ComboBox2, FValues.State);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd13130::~TFormEvCmd13130() = default;

void TFormEvCmd13130::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd13130::FormShow()
{
    // The lists get their rows before Refresh, which has to find the row of the current state
    // among them.
    FillRecordList(FUi->ComboBox2, DBStatus);
    FSelector.Recall(FValues, EvCmd13130Remembered);
    ShowBattleMember(FSelector, FUi->ComboBox1, Troop, *Lines, FValues.Monster);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Operation = line.GetParam(1);
        FValues.State = line.GetParam(2);
    }
    FSelector.Refresh();
}

void TFormEvCmd13130::ButtonOkClick()
{
    FSelector.Remember(EvCmd13130Remembered, FValues);
    KeepBattleMember(FSelector, FValues.Monster);
    // The order must match FormShow, which reads the operation from parameter 1 and the state from
    // parameter 2.
    WriteCommandLine(*Lines, kCmdMonsterState, {FValues.Monster, FValues.Operation, FValues.State});
}
