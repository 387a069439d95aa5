/*
 * Edits the event command that raises or lowers the hit points of heroes. THeroChange handles the
 * part about who is changed and by how much, from binding the controls to reading and writing the
 * parameters, and this dialog adds the option to kill. Values come from the last confirmed dialog,
 * then from the existing line if there is one, and go back to both on OK.
 */
#include "events/commands/EvCmd10460.h"

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd10460.h"

namespace {

TEvCmd10460Values EvCmd10460Remembered;
const GlobalResetEntry kEvCmd10460Reset([] { EvCmd10460Remembered = {}; });
const TCommandDialogRegistration kEvCmd10460Registration(kCmdHp, &MakeCommandDialog<TFormEvCmd10460>);

}  // namespace

TFormEvCmd10460::TFormEvCmd10460(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdHp), FUi(std::make_unique<Ui::TFormEvCmd10460>()), FSelector(*this)
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    BindHeroChange(FSelector, FValues.Change, HeroChangeControls(*FUi));
    FSelector.CheckBox(FUi->CheckBox1, FValues.Kill, TFlagSet::WhenNonZero);
    // Only a loss of HP can kill; the box keeps its state meanwhile.
    FSelector.EnabledWith(FValues.Change.Operation, 1, {FUi->FakeGroupBox4, FUi->CheckBox1});
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10460::~TFormEvCmd10460() = default;

void TFormEvCmd10460::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10460::FormShow()
{
    FillRecordList(FUi->ComboBox1, DBPlayer);
    FSelector.Recall(FValues, EvCmd10460Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Change.Read(line);
        // Must match the place where Params puts the extra value in ButtonOkClick, after the five
        // parameters 0 to 4 of the change.
        FValues.Kill = line.GetParam(5);
    }
    FSelector.Refresh();
}

void TFormEvCmd10460::ButtonOkClick()
{
    FSelector.Remember(EvCmd10460Remembered, FValues);
    // Kill is written even when the operation is a gain and its box is disabled, so the option
    // survives a switch of operation and a later edit.
    WriteCommandLine(*Lines, kCmdHp, FValues.Change.Params({FValues.Kill}));
}
