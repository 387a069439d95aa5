/*
 * Edits the event command that raises or lowers the magic points of heroes. The whole command is
 * one THeroChange, which binds its controls, reads the line and supplies the parameters, so the
 * dialog itself only sets the order: fill the hero list, recall, read, refresh, and on OK remember
 * and write.
 */
#include "events/commands/EvCmd10470.h"

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd10470.h"

namespace {

TEvCmd10470Values EvCmd10470Remembered;
const GlobalResetEntry kEvCmd10470Reset([] { EvCmd10470Remembered = {}; });
const TCommandDialogRegistration kEvCmd10470Registration(kCmdMp, &MakeCommandDialog<TFormEvCmd10470>);

}  // namespace

TFormEvCmd10470::TFormEvCmd10470(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdMp), FUi(std::make_unique<Ui::TFormEvCmd10470>()), FSelector(*this)
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    BindHeroChange(FSelector, FValues.Change, HeroChangeControls(*FUi));
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10470::~TFormEvCmd10470() = default;

void TFormEvCmd10470::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10470::FormShow()
{
    FillRecordList(FUi->ComboBox1, DBPlayer);
    // Without a line these values are what the user sees, either the last ones confirmed or the
    // defaults; with a line, Read then replaces them.
    FSelector.Recall(FValues, EvCmd10470Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Change.Read(line);
    }
    FSelector.Refresh();
}

void TFormEvCmd10470::ButtonOkClick()
{
    FSelector.Remember(EvCmd10470Remembered, FValues);
    WriteCommandLine(*Lines, kCmdMp, FValues.Change.Params());
}
