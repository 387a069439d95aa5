/*
 * Edits the event command that equips heroes with an item or takes equipment off them. Both
 * operations share one line format, in which the meaning of parameters 3 and 4 depends on the
 * operation in parameter 2. FormShow and ButtonOkClick therefore branch on it in the same three
 * ways and must change together. In between, FSelector carries the values between FValues and the
 * controls and enables only the group that belongs to the chosen operation.
 */
#include "events/commands/EvCmd10450.h"

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd10450.h"

namespace {

TEvCmd10450Values EvCmd10450Remembered;
// The remembered values live as long as the program, not the dialog, so the defaults of the struct
// have to be put back explicitly.
const GlobalResetEntry kEvCmd10450Reset([] { EvCmd10450Remembered = {}; });
const TCommandDialogRegistration kEvCmd10450Registration(kCmdEquipment, &MakeCommandDialog<TFormEvCmd10450>);

}  // namespace

TFormEvCmd10450::TFormEvCmd10450(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdEquipment), FUi(std::make_unique<Ui::TFormEvCmd10450>()), FSelector(*this)
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    BindHeroTarget(FSelector, FValues.Target,
                   {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3, FUi->ComboBox1, FUi->DashBox1, FUi->Label1});
    FSelector.Choice(FValues.Operation, {FUi->RadioButton4, FUi->RadioButton5});
    FSelector.Choice(FValues.ItemKind, {FUi->RadioButton6, FUi->RadioButton7});
    FSelector.RecordList(FUi->ComboBox2, FValues.Item);
    FSelector.VariableBox(FUi->DashBox2, FValues.ItemVariable);
    FSelector.Choice(FValues.Slot, {FUi->RadioButton8, FUi->RadioButton9, FUi->RadioButton10, FUi->RadioButton11,
                                    FUi->RadioButton12, FUi->RadioButton13});
    FSelector.EnabledWith(FValues.Operation, 0, {FUi->FakeGroupBox3, FUi->RadioButton6, FUi->RadioButton7});
    // The item list and the variable box each depend on two values. Going by the kind alone would
    // leave one of them enabled while the operation is taking off.
    FSelector.EnabledWhen([this] { return FValues.Operation == 0 && FValues.ItemKind == 0; }, {FUi->ComboBox2});
    FSelector.EnabledWhen([this] { return FValues.Operation == 0 && FValues.ItemKind == 1; },
                          {FUi->DashBox2, FUi->Label2});
    FSelector.EnabledWith(FValues.Operation, 1,
                          {FUi->FakeGroupBox4, FUi->RadioButton8, FUi->RadioButton9, FUi->RadioButton10,
                           FUi->RadioButton11, FUi->RadioButton12, FUi->RadioButton13});
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10450::~TFormEvCmd10450() = default;

void TFormEvCmd10450::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10450::FormShow()
{
    FillRecordList(FUi->ComboBox1, DBPlayer);
    FillRecordList(FUi->ComboBox2, DBItem);
    // Recalled before the line is read, because a line fills only the fields of its own operation.
    // A line that equips says nothing of the slot, which keeps its remembered value should the
    // user switch to taking off.
    FSelector.Recall(FValues, EvCmd10450Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Target.Read(line);
        FValues.Operation = line.GetParam(2);
        // Parameter 3 is the item's kind when equipping, the slot when taking off.
        if (FValues.Operation == 0) {
            FValues.ItemKind = line.GetParam(3);
            SetKindValue(FValues.ItemKind, line.GetParam(4), {&FValues.Item, &FValues.ItemVariable}, FValues.OtherItem);
        } else if (FValues.Operation == 1) {
            FValues.Slot = line.GetParam(3);
        } else {
            // An operation without a button keeps both parameters as they were read, so that OK
            // writes the line back without loss.
            FValues.OtherThird = line.GetParam(3);
            FValues.OtherFourth = line.GetParam(4);
        }
    }
    FSelector.Refresh();
}

void TFormEvCmd10450::ButtonOkClick()
{
    FSelector.Remember(EvCmd10450Remembered, FValues);
    // Each branch mirrors one in FormShow. Taking off everything, slot 5, gives 1, 5, 0 after the
    // target; the final 0 only fills parameter 4, which is not read for that operation.
    if (FValues.Operation == 0)
        WriteCommandLine(*Lines, kCmdEquipment,
                         {FValues.Target.Kind, FValues.Target.Param(), 0, FValues.ItemKind,
                          KindValue(FValues.ItemKind, {FValues.Item, FValues.ItemVariable}, FValues.OtherItem)});
    else if (FValues.Operation == 1)
        WriteCommandLine(*Lines, kCmdEquipment, {FValues.Target.Kind, FValues.Target.Param(), 1, FValues.Slot, 0});
    else
        WriteCommandLine(
            *Lines, kCmdEquipment,
            {FValues.Target.Kind, FValues.Target.Param(), FValues.Operation, FValues.OtherThird, FValues.OtherFourth});
}
