/*
 * Edits an item command with two independent choices: the item and the count can each be fixed or
 * come from a variable. Each choice is a kind followed by its value, at parameters 1 and 2 for the
 * item and 3 and 4 for the count. FormShow loads them over the remembered values, and OK remembers
 * and writes them in the same order.
 */
#include "events/commands/EvCmd10320.h"

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd10320.h"

namespace {

TEvCmd10320Values EvCmd10320Remembered;
const GlobalResetEntry kEvCmd10320Reset([] { EvCmd10320Remembered = {}; });
const TCommandDialogRegistration kEvCmd10320Registration(kCmdItems, &MakeCommandDialog<TFormEvCmd10320>);

}  // namespace

TFormEvCmd10320::TFormEvCmd10320(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdItems), FUi(std::make_unique<Ui::TFormEvCmd10320>()), FSelector(*this)
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    FSelector.Choice(FValues.Operation, {FUi->RadioButton1, FUi->RadioButton2}, false);
    FSelector.Choice(FValues.ItemKind, {FUi->RadioButton3, FUi->RadioButton4});
    FSelector.RecordList(FUi->ComboBox1, FValues.Item);
    FSelector.VariableBox(FUi->DashBox1, FValues.ItemVariable);
    FSelector.Choice(FValues.CountKind, {FUi->RadioButton5, FUi->RadioButton6});
    FSelector.DialEdit(FUi->DialEdit1, FValues.Count);
    FSelector.VariableBox(FUi->DashBox2, FValues.CountVariable);
    // Each kind enables just the widgets of its own value. The field behind a disabled widget
    // stays in FValues, so switching the kind back finds the earlier choice.
    FSelector.EnabledWith(FValues.ItemKind, 0, {FUi->ComboBox1});
    FSelector.EnabledWith(FValues.ItemKind, 1, {FUi->DashBox1, FUi->Label1});
    FSelector.EnabledWith(FValues.CountKind, 0, {FUi->DialEdit1});
    FSelector.EnabledWith(FValues.CountKind, 1, {FUi->DashBox2, FUi->Label2});
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10320::~TFormEvCmd10320() = default;

void TFormEvCmd10320::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10320::FormShow()
{
    // The list is filled before Refresh, which needs the rows to be there to select the one for
    // FValues.Item.
    FillRecordList(FUi->ComboBox1, DBItem);
    FSelector.Recall(FValues, EvCmd10320Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Operation = line.GetParam(0);
        FValues.ItemKind = line.GetParam(1);
        SetKindValue(FValues.ItemKind, line.GetParam(2), {&FValues.Item, &FValues.ItemVariable}, FValues.OtherItem);
        FValues.CountKind = line.GetParam(3);
        // With count kind 0 and parameter 4 at 3, Count becomes 3; with kind 1 the same 3 is a
        // variable id and goes to CountVariable.
        SetKindValue(FValues.CountKind, line.GetParam(4), {&FValues.Count, &FValues.CountVariable}, FValues.OtherCount);
    }
    FSelector.Refresh();
}

void TFormEvCmd10320::ButtonOkClick()
{
    FSelector.Remember(EvCmd10320Remembered, FValues);
    WriteCommandLine(
        *Lines, kCmdItems,
        {FValues.Operation, FValues.ItemKind,
         KindValue(FValues.ItemKind, {FValues.Item, FValues.ItemVariable}, FValues.OtherItem), FValues.CountKind,
         KindValue(FValues.CountKind, {FValues.Count, FValues.CountVariable}, FValues.OtherCount)});
}
