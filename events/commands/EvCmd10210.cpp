/*
 * Edits a command that sets, clears or toggles switches. Mode decides which of the other values
 * count, and so which controls are enabled and what parameters 1 and 2 mean. FormShow spreads
 * those two parameters over the fields of the mode read, and ButtonOkClick picks them from the
 * fields of the mode chosen. The fields of the other modes keep their values, so changing the mode
 * back and forth loses nothing.
 */
#include "events/commands/EvCmd10210.h"

#include <algorithm>

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "controls/DialEdits.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "shell/RecordBoxes.h"
#include "ui_EvCmd10210.h"

namespace {

// These numbers are stored in the line as parameter 0.
enum : int32_t { kOneSwitch = 0, kRange = 1, kFromVariable = 2 };

TSwitchValues EvCmd10210Remembered;

const GlobalResetEntry kEvCmd10210Reset([] { EvCmd10210Remembered = {}; });

const TCommandDialogRegistration kEvCmd10210Registration(kCmdSwitches, &MakeCommandDialog<TFormEvCmd10210>);

}  // namespace

TFormEvCmd10210::TFormEvCmd10210(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdSwitches), FUi(std::make_unique<Ui::TFormEvCmd10210>()), FSelector(*this)
{
    FUi->setupUi(this);
    FSelector.Choice(FValues.Mode, {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3});
    FSelector.Choice(FValues.Operation, {FUi->RadioButton4, FUi->RadioButton5, FUi->RadioButton6}, false);
    FSelector.DialEdit(FUi->DialEdit1, FValues.First, TDialRange::ClampsValue);
    FSelector.DialEdit(FUi->DialEdit2, FValues.Last, TDialRange::ClampsValue);
    FSelector.Together(FValues.First, FValues.Last);
    FSelector.SwitchBox(FUi->DashBox1, FValues.Single);
    FSelector.VariableBox(FUi->DashBox2, FValues.Variable);
    FSelector.EnabledWith(FValues.Mode, kOneSwitch, {FUi->DashBox1});
    FSelector.EnabledWith(FValues.Mode, kRange, {FUi->DialEdit1, FUi->Label1, FUi->DialEdit2});
    FSelector.EnabledWith(FValues.Mode, kFromVariable, {FUi->DashBox2});
    FSelector.OnRefresh([this] {
        // The range runs over the ids the switch picker shows, up to the largest whatever gaps
        // the ids leave: a larger end is shown and written as the last. At least 1, so that the
        // maximum never falls below the minimum. Disabled, the dial edits stay empty.
        if (FValues.Mode == kRange) {
            const int32_t last = std::max(LargestRecordId(DBSwitch), 1);
            FUi->DialEdit1->SetMaxValue(last);
            FUi->DialEdit2->SetMaxValue(last);
        }
    });
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10210::~TFormEvCmd10210() = default;

void TFormEvCmd10210::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10210::FormShow()
{
    FSelector.Recall(FValues, EvCmd10210Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Mode = line.GetParam(0);
        if (FValues.Mode == kOneSwitch || FValues.Mode == kRange) {
            // Parameter 1 fills both Single and First, so a change between these two modes starts
            // from the same switch. A line for switch 5 holds 5 twice and opens as the range 5 to
            // 5.
            FValues.Single = line.GetParam(1);
            FValues.First = line.GetParam(1);
            FValues.Last = line.GetParam(2);
        } else if (FValues.Mode == kFromVariable) {
            FValues.Variable = line.GetParam(1);
        } else {
            // An unlisted mode keeps its two parameters apart, to be written back unchanged.
            FValues.OtherFirst = line.GetParam(1);
            FValues.OtherSecond = line.GetParam(2);
        }
        FValues.Operation = line.GetParam(3);
    }
    FSelector.Refresh();
}

void TFormEvCmd10210::ButtonOkClick()
{
    FSelector.Remember(EvCmd10210Remembered, FValues);
    const TSwitchValues& v = FValues;
    // The entries stand in the order of the modes, and the last argument serves a mode outside
    // them. The range 3 to 8 gives 3 and 8; one switch 5 gives 5 and 5.
    const int32_t first = KindValue(v.Mode, {v.Single, v.First, v.Variable}, v.OtherFirst);
    // With a variable the second parameter has no use and is written as 0: variable 12 gives 12
    // and 0.
    const int32_t second = KindValue(v.Mode, {v.Single, v.Last, 0}, v.OtherSecond);
    WriteCommandLine(*Lines, kCmdSwitches, {v.Mode, first, second, v.Operation});
}
