/*
 * Edits a command that adds a hero to the party or removes one, the hero being picked from a list
 * or given by a variable. FormShow fills the list, takes the remembered values, replaces them with
 * the script line's if there is one, and refreshes. OK remembers the values and writes three
 * parameters.
 */
#include "events/commands/EvCmd10330.h"

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd10330.h"

namespace {

TEvCmd10330Values EvCmd10330Remembered;
const GlobalResetEntry kEvCmd10330Reset([] { EvCmd10330Remembered = {}; });
const TCommandDialogRegistration kEvCmd10330Registration(kCmdParty, &MakeCommandDialog<TFormEvCmd10330>);

}  // namespace

TFormEvCmd10330::TFormEvCmd10330(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdParty), FUi(std::make_unique<Ui::TFormEvCmd10330>()), FSelector(*this)
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    FSelector.Choice(FValues.Operation, {FUi->RadioButton1, FUi->RadioButton2}, false);
    FSelector.Choice(FValues.HeroKind, {FUi->RadioButton3, FUi->RadioButton4});
    FSelector.RecordList(FUi->ComboBox1, FValues.Hero);
    FSelector.VariableBox(FUi->DashBox1, FValues.HeroVariable);
    FSelector.EnabledWith(FValues.HeroKind, 0, {FUi->ComboBox1});
    FSelector.EnabledWith(FValues.HeroKind, 1, {FUi->DashBox1, FUi->Label1});
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

// Defaulted here and not in the header, because the unique_ptr can delete the Ui form only where
// its type is complete.
TFormEvCmd10330::~TFormEvCmd10330() = default;

void TFormEvCmd10330::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10330::FormShow()
{
    FillRecordList(FUi->ComboBox1, DBPlayer);
    FSelector.Recall(FValues, EvCmd10330Remembered);
    // With no line yet, the dialog keeps the remembered values as its starting point.
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Operation = line.GetParam(0);
        FValues.HeroKind = line.GetParam(1);
        // With hero kind 1, parameter 2 is a variable id and Hero keeps its remembered value.
        SetKindValue(FValues.HeroKind, line.GetParam(2), {&FValues.Hero, &FValues.HeroVariable}, FValues.OtherHero);
    }
    FSelector.Refresh();
}

void TFormEvCmd10330::ButtonOkClick()
{
    FSelector.Remember(EvCmd10330Remembered, FValues);
    WriteCommandLine(*Lines, kCmdParty,
                     {FValues.Operation, FValues.HeroKind,
                      KindValue(FValues.HeroKind, {FValues.Hero, FValues.HeroVariable}, FValues.OtherHero)});
}
