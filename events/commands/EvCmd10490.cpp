/*
 * Edits the event command that heals heroes completely, where the target is the only thing to
 * choose. BindHeroTarget ties the target's controls to FValues, FormShow loads it and
 * ButtonOkClick writes its kind and parameter as the whole line.
 */
#include "events/commands/EvCmd10490.h"

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd10490.h"

namespace {

TEvCmd10490Values EvCmd10490Remembered;
const GlobalResetEntry kEvCmd10490Reset([] { EvCmd10490Remembered = {}; });
const TCommandDialogRegistration kEvCmd10490Registration(kCmdFullHeal, &MakeCommandDialog<TFormEvCmd10490>);

}  // namespace

TFormEvCmd10490::TFormEvCmd10490(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdFullHeal), FUi(std::make_unique<Ui::TFormEvCmd10490>()), FSelector(*this)
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    BindHeroTarget(FSelector, FValues.Target,
                   {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3, FUi->ComboBox1, FUi->DashBox1, FUi->Label1});
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10490::~TFormEvCmd10490() = default;

void TFormEvCmd10490::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // Only a show made by the program loads the values; one caused by the window system would
    // otherwise undo a choice in progress.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10490::FormShow()
{
    FillRecordList(FUi->ComboBox1, DBPlayer);
    FSelector.Recall(FValues, EvCmd10490Remembered);
    // An empty list means a new command, which starts from the remembered target. Otherwise the
    // first line holds the command being edited.
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Target.Read(line);
    }
    FSelector.Refresh();
}

void TFormEvCmd10490::ButtonOkClick()
{
    FSelector.Remember(EvCmd10490Remembered, FValues);
    WriteCommandLine(*Lines, kCmdFullHeal, {FValues.Target.Kind, FValues.Target.Param()});
}
