/*
 * Edits the condition of a battle branch while keeping the commands nested in it. The condition's
 * kind decides which controls are enabled and what parameters 1 to 4 mean, so FormShow and
 * ButtonOkClick hold matching switches, one reading and one writing. The nested commands wait in
 * FBodies from FormShow until OK puts them back under the new head line.
 */
#include "events/commands/EvCmd13310.h"

#include <algorithm>

#include <QShowEvent>

#include "TOV_RT/ZD_Battle.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd13310.h"

namespace {

// The values are those stored in parameter 0 and also the order of the six radio buttons given to
// Choice; a new kind needs its place in both, and a case in each switch.
enum : int32_t { kEvCmd13310Switch = 0, kEvCmd13310Variable = 1, kHeroCanAct = 2, kMonsterCanAct = 3, kMonsterTargeted = 4, kHeroUsesCommand = 5 };
enum : int32_t { kConstant = 0, kComparedVariable = 1 };

TEvCmd13310Values EvCmd13310Remembered;
const GlobalResetEntry kEvCmd13310Reset([] { EvCmd13310Remembered = {}; });
const TCommandDialogRegistration kEvCmd13310Registration(kCmdBattleCondition, &MakeCommandDialog<TFormEvCmd13310>);

}  // namespace

TFormEvCmd13310::TFormEvCmd13310(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdBattleCondition), FUi(std::make_unique<Ui::TFormEvCmd13310>()), FSelector(*this)
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    // This must stay a reference: the selector and the lambdas below go on using the fields after
    // the constructor ends, when a local copy would be gone.
    TEvCmd13310Values& v = FValues;
    FSelector.Choice(v.Kind, {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3, FUi->RadioButton4,
                              FUi->RadioButton5, FUi->RadioButton6});
    FSelector.SwitchBox(FUi->DashBoxAA1, v.Switch);
    FSelector.PositionList(FUi->ComboBoxAA1, v.SwitchOff);
    FSelector.VariableBox(FUi->DashBoxAB1, v.Variable);
    FSelector.Choice(v.OperandKind, {FUi->RadioButton7, FUi->RadioButton8});
    FSelector.DialEdit(FUi->DialEditABA1, v.Constant);
    FSelector.VariableBox(FUi->DashBoxABB1, v.ComparedVariable);
    FSelector.PositionList(FUi->ComboBoxAB1, v.Comparison);
    FSelector.RecordList(FUi->ComboBoxAC1, v.ActingHero);
    FSelector.MemberList(FUi->ComboBoxAD1, v.ActingMonster);
    FSelector.MemberList(FUi->ComboBoxAE1, v.TargetedMonster);
    FSelector.RecordList(FUi->ComboBoxAF1, v.CommandHero);
    FSelector.RecordList(FUi->ComboBoxAF2, v.Command);
    FSelector.CheckBox(FUi->CheckBox1, v.ElseBranch, TFlagSet::WhenOne);
    FSelector.EnabledWith(v.Kind, kEvCmd13310Switch, {FUi->DashBoxAA1, FUi->Label1, FUi->ComboBoxAA1});
    FSelector.EnabledWith(v.Kind, kEvCmd13310Variable, {FUi->DashBoxAB1, FUi->RadioButton7, FUi->RadioButton8, FUi->ComboBoxAB1});
    // Both tests are needed, as OperandKind keeps its value when another kind is chosen; testing
    // it alone would enable the constant under a switch condition.
    FSelector.EnabledWhen([&v] { return v.Kind == kEvCmd13310Variable && v.OperandKind == kConstant; }, {FUi->DialEditABA1});
    FSelector.EnabledWhen([&v] { return v.Kind == kEvCmd13310Variable && v.OperandKind == kComparedVariable; },
                          {FUi->DashBoxABB1});
    FSelector.EnabledWith(v.Kind, kHeroCanAct, {FUi->ComboBoxAC1, FUi->Label2});
    FSelector.EnabledWith(v.Kind, kMonsterCanAct, {FUi->ComboBoxAD1, FUi->Label3});
    FSelector.EnabledWith(v.Kind, kMonsterTargeted, {FUi->ComboBoxAE1, FUi->Label4});
    FSelector.EnabledWith(v.Kind, kHeroUsesCommand, {FUi->ComboBoxAF1, FUi->Label5, FUi->ComboBoxAF2});
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd13310::~TFormEvCmd13310() = default;

void TFormEvCmd13310::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd13310::FormShow()
{
    FillRecordList(FUi->ComboBoxAC1, DBPlayer);
    FillRecordList(FUi->ComboBoxAF1, DBPlayer);
    // Without a battle database the list is given a null source, which avoids dereferencing
    // DBBattle.
    FillRecordList(FUi->ComboBoxAF2, DBBattle ? DBBattle->Commands.get() : nullptr);
    FillMemberNames(FUi->ComboBoxAD1, Troop);
    FillMemberNames(FUi->ComboBoxAE1, Troop);
    FSelector.Recall(FValues, EvCmd13310Remembered);
    // The bodies are taken out now because ButtonOkClick clears Lines before it appends the
    // command again.
    CollectBodies(*Lines, FBodies);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        TEvCmd13310Values& v = FValues;
        v.Kind = line.GetParam(0);
        // The else flag sits in parameter 5 whatever the kind, so it is read outside the switch.
        v.ElseBranch = line.GetParam(5);
        const int32_t p1 = line.GetParam(1);
        // Each case sets the fields of its own kind; those of the other kinds keep their recalled
        // values and show up if the user changes the kind.
        switch (v.Kind) {
        case kEvCmd13310Switch:
            v.Switch = p1;
            v.SwitchOff = line.GetParam(2);
            break;
        case kEvCmd13310Variable:
            v.Variable = p1;
            v.OperandKind = line.GetParam(2);
            // Operand kind 0 with 20 sets Constant to 20, and kind 1 with 20 sets ComparedVariable
            // to 20; an unlisted kind puts it in OtherOperand.
            SetKindValue(v.OperandKind, line.GetParam(3), {&v.Constant, &v.ComparedVariable}, v.OtherOperand);
            v.Comparison = line.GetParam(4);
            break;
        case kHeroCanAct:
            v.ActingHero = p1;
            break;
        case kMonsterCanAct:
            v.ActingMonster = p1;
            break;
        case kMonsterTargeted:
            v.TargetedMonster = p1;
            break;
        case kHeroUsesCommand:
            v.CommandHero = p1;
            v.Command = line.GetParam(2);
            break;
        default:
            // An unlisted kind has its four operands kept as they are, so that pressing OK without
            // a change does not lose them.
            v.OtherOperands = {p1, line.GetParam(2), line.GetParam(3), line.GetParam(4)};
            break;
        }
    }
    FSelector.Refresh();
}

void TFormEvCmd13310::ButtonOkClick()
{
    FSelector.Remember(EvCmd13310Remembered, FValues);
    const TEvCmd13310Values& v = FValues;
    // Parameters that a kind does not use stay 0: kind 2 with hero 3 and no else branch is written
    // as 2, 3, 0, 0, 0, 0.
    std::vector<int32_t> params(6, 0);
    params[0] = v.Kind;
    switch (v.Kind) {
    case kEvCmd13310Switch:
        params[1] = v.Switch;
        params[2] = v.SwitchOff;
        break;
    case kEvCmd13310Variable:
        params[1] = v.Variable;
        params[2] = v.OperandKind;
        // Must list the fields in the order used by SetKindValue in FormShow, or the constant and
        // the variable would change places.
        params[3] = KindValue(v.OperandKind, {v.Constant, v.ComparedVariable}, v.OtherOperand);
        params[4] = v.Comparison;
        break;
    case kHeroCanAct:
        params[1] = v.ActingHero;
        break;
    case kMonsterCanAct:
        params[1] = v.ActingMonster;
        break;
    case kMonsterTargeted:
        params[1] = v.TargetedMonster;
        break;
    case kHeroUsesCommand:
        params[1] = v.CommandHero;
        params[2] = v.Command;
        break;
    default:
        // Starts at parameter 1, since parameter 0 already holds the kind, and mirrors the default
        // case of FormShow.
        std::copy(v.OtherOperands.begin(), v.OtherOperands.end(), params.begin() + 1);
        break;
    }
    params[5] = v.ElseBranch;
    TZynEventScriptLine head;
    head.Code = kCmdBattleCondition;
    head.Params = std::move(params);
    Lines->Clear();
    // Writes the head together with the bodies collected in FormShow; writing the head alone would
    // drop the nested commands.
    AppendCommand(*Lines, head, FBodies);
}
