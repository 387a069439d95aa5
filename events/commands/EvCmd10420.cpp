/*
 * Edits a level command, made of a THeroChange and a message flag. The constructor binds both to
 * the widgets, FormShow reads them from the script line over the remembered values, and OK
 * remembers them and writes one line back.
 */
#include "events/commands/EvCmd10420.h"

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd10420.h"

namespace {

TEvCmd10420Values EvCmd10420Remembered;
// Puts the remembered values back to the defaults of their struct, so that none outlives a global
// reset.
const GlobalResetEntry kEvCmd10420Reset([] { EvCmd10420Remembered = {}; });
const TCommandDialogRegistration kEvCmd10420Registration(kCmdLevel, &MakeCommandDialog<TFormEvCmd10420>);

}  // namespace

TFormEvCmd10420::TFormEvCmd10420(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdLevel), FUi(std::make_unique<Ui::TFormEvCmd10420>()), FSelector(*this)
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    BindHeroChange(FSelector, FValues.Change, HeroChangeControls(*FUi));
    FSelector.CheckBox(FUi->CheckBox1, FValues.Message, TFlagSet::WhenOne);
    // Removing levels shows no message, but the box keeps its state for the line.
    FSelector.EnabledWith(FValues.Change.Operation, 0, {FUi->CheckBox1});
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10420::~TFormEvCmd10420() = default;

void TFormEvCmd10420::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10420::FormShow()
{
    // The hero list must have its rows before the Refresh at the end selects one.
    FillRecordList(FUi->ComboBox1, DBPlayer);
    FSelector.Recall(FValues, EvCmd10420Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Change.Read(line);
        // Parameter 5 is the first one after the hero change; Params gets the flag as its extra
        // value in ButtonOkClick for the same place.
        FValues.Message = line.GetParam(5);
    }
    FSelector.Refresh();
}

void TFormEvCmd10420::ButtonOkClick()
{
    FSelector.Remember(EvCmd10420Remembered, FValues);
    WriteCommandLine(*Lines, kCmdLevel, FValues.Change.Params({FValues.Message}));
}
