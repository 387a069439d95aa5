/*
 * Edits an experience command. THeroChange holds the part that deals with heroes and amount, and
 * does its own binding, reading and writing of parameters; this dialog adds the message flag.
 * FormShow loads both parts over the remembered values before it refreshes, and OK remembers and
 * writes them.
 */
#include "events/commands/EvCmd10410.h"

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd10410.h"

namespace {

TEvCmd10410Values EvCmd10410Remembered;
const GlobalResetEntry kEvCmd10410Reset([] { EvCmd10410Remembered = {}; });
const TCommandDialogRegistration kEvCmd10410Registration(kCmdExperience, &MakeCommandDialog<TFormEvCmd10410>);

}  // namespace

TFormEvCmd10410::TFormEvCmd10410(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdExperience), FUi(std::make_unique<Ui::TFormEvCmd10410>()), FSelector(*this)
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    BindHeroChange(FSelector, FValues.Change, HeroChangeControls(*FUi));
    FSelector.CheckBox(FUi->CheckBox1, FValues.Message, TFlagSet::WhenOne);
    // Removing points raises no level, but the box keeps its state for the line.
    FSelector.EnabledWith(FValues.Change.Operation, 0, {FUi->CheckBox1});
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10410::~TFormEvCmd10410() = default;

void TFormEvCmd10410::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10410::FormShow()
{
    FillRecordList(FUi->ComboBox1, DBPlayer);
    FSelector.Recall(FValues, EvCmd10410Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Change.Read(line);
        // The flag follows the parameters of the hero change, so what Read takes and what Params
        // puts before the flag must stay at parameters 0 to 4.
        FValues.Message = line.GetParam(5);
    }
    FSelector.Refresh();
}

void TFormEvCmd10410::ButtonOkClick()
{
    FSelector.Remember(EvCmd10410Remembered, FValues);
    // The flag is written even when its box is disabled, so a removal keeps it in the line.
    WriteCommandLine(*Lines, kCmdExperience, FValues.Change.Params({FValues.Message}));
}
