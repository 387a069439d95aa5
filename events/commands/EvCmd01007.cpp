/*
 * Edits a hero, a battle command and a count, which become parameters 0 to 2 of the line. The
 * constructor ties each value to its control, and FormShow fills both lists before Refresh shows
 * the values. OK keeps the set for the next new command and writes it.
 */
#include "events/commands/EvCmd01007.h"

#include <QShowEvent>

#include "TOV_RT/ZD_Battle.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd01007.h"

namespace {

TEvCmd01007Values EvCmd01007Remembered;
const GlobalResetEntry kEvCmd01007Reset([] { EvCmd01007Remembered = {}; });
const TCommandDialogRegistration kEvCmd01007Registration(kCmdCombo, &MakeCommandDialog<TFormEvCmd01007>);

}  // namespace

TFormEvCmd01007::TFormEvCmd01007(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdCombo), FUi(std::make_unique<Ui::TFormEvCmd01007>()), FSelector(*this)
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    FSelector.RecordList(FUi->ComboBox1, FValues.Hero);
    FSelector.RecordList(FUi->ComboBox2, FValues.Command);
    FSelector.DialEdit(FUi->DialEdit1, FValues.Count);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd01007::~TFormEvCmd01007() = default;

void TFormEvCmd01007::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // Only a show asked for by the program loads the values; one from the window system keeps the
    // edits under way.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd01007::FormShow()
{
    FillRecordList(FUi->ComboBox1, DBPlayer);
    // Without battle settings there is no table, and the list stays empty.
    FillRecordList(FUi->ComboBox2, DBBattle ? DBBattle->Commands.get() : nullptr);
    FSelector.Recall(FValues, EvCmd01007Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        // The braces follow the order of the struct's fields, so reordering them there would swap
        // parameters here without an error.
        FValues = {line.GetParam(0), line.GetParam(1), line.GetParam(2)};
    }
    FSelector.Refresh();
}

void TFormEvCmd01007::ButtonOkClick()
{
    FSelector.Remember(EvCmd01007Remembered, FValues);
    WriteCommandLine(*Lines, kCmdCombo, {FValues.Hero, FValues.Command, FValues.Count});
}
