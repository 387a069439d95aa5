/*
 * Edits the command that gives the map another tile set, chosen from a list of the database's tile
 * sets. FChipSet holds the choice: FormShow takes it from the remembered value or the line, the
 * list changes it through FSelector, and OK remembers it and writes it as the only parameter.
 */
#include "events/commands/EvCmd11710.h"

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "ui_EvCmd11710.h"

namespace {

int32_t EvCmd11710Remembered = 1;
const GlobalResetEntry kEvCmd11710Reset([] { EvCmd11710Remembered = 1; });
const TCommandDialogRegistration kEvCmd11710Registration(kCmdChangeTileSet, &MakeCommandDialog<TFormEvCmd11710>);

}  // namespace

TFormEvCmd11710::TFormEvCmd11710(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdChangeTileSet), FUi(std::make_unique<Ui::TFormEvCmd11710>()), FSelector(*this)
{
    FUi->setupUi(this);
    FSelector.RecordList(FUi->ComboBox1, FChipSet);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd11710::~TFormEvCmd11710() = default;

void TFormEvCmd11710::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // A window merely restored by the system keeps the choice made so far.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd11710::FormShow()
{
    // The list is filled at each loading and before the refresh, which needs the entries in place
    // to show the chosen one.
    FillRecordList(FUi->ComboBox1, DBChipSet);
    FSelector.Recall(FChipSet, EvCmd11710Remembered);
    if (Lines->Count() > 0)
        FChipSet = Lines->GetLine(0)->GetParam(0);
    FSelector.Refresh();
}

void TFormEvCmd11710::ButtonOkClick()
{
    FSelector.Remember(EvCmd11710Remembered, FChipSet);
    WriteCommandLine(*Lines, kCmdChangeTileSet, {FChipSet});
}
