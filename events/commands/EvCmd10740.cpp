/*
 * Edits the one-line command that asks the player for a hero's name. FormShow settles FValues from
 * the remembered values or the existing line and has FSelector show them; ButtonOkClick remembers
 * them and writes the line anew.
 */
#include "events/commands/EvCmd10740.h"

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "ui_EvCmd10740.h"

namespace {

TFormEvCmd10740::TValues EvCmd10740Remembered;

const GlobalResetEntry kEvCmd10740Reset([] { EvCmd10740Remembered = {}; });

const TCommandDialogRegistration kEvCmd10740Registration(kCmdNameInput, &MakeCommandDialog<TFormEvCmd10740>);

}  // namespace

TFormEvCmd10740::TFormEvCmd10740(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdNameInput), FUi(std::make_unique<Ui::TFormEvCmd10740>())
{
    FUi->setupUi(this);
    FSelector.RecordList(FUi->ComboBox1, FValues.Hero);
    FSelector.Choice(FValues.Page, {FUi->RadioButtonA1, FUi->RadioButtonA2});
    FSelector.CheckBox(FUi->CheckBox1, FValues.ShowName, TFlagSet::WhenOne);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp,
                          [this] { ButtonOkClick(); });
}

// Defined here, where ui_EvCmd10740.h makes the Ui class complete; the header only declares it,
// and unique_ptr cannot delete an incomplete type.
TFormEvCmd10740::~TFormEvCmd10740() = default;

void TFormEvCmd10740::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10740::FormShow()
{
    // The hero list is filled before Refresh, which needs the rows to show FValues.Hero.
    FillRecordList(FUi->ComboBox1, DBPlayer);
    FSelector.Recall(FValues, EvCmd10740Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues = {line.GetParam(0), line.GetParam(1), line.GetParam(2)};
    }
    FSelector.Refresh();
}

void TFormEvCmd10740::ButtonOkClick()
{
    FSelector.Remember(EvCmd10740Remembered, FValues);
    // The order must match the one in which FormShow reads parameters 0 to 2.
    WriteCommandLine(*Lines, kCmdNameInput, {FValues.Hero, FValues.Page, FValues.ShowName});
}
