/*
 * Edits a hero's change of class: the hero, the class, three choices about what becomes of level,
 * skills and statistics, and a message flag. The constructor ties every field of FValues to a
 * control. FormShow fills the lists, then takes the remembered values or those of the edited line,
 * and OK remembers and writes them.
 */
#include "events/commands/EvCmd01008.h"

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "shell/RecordBoxes.h"
#include "ui_EvCmd01008.h"

namespace {

TFormEvCmd01008::TValues EvCmd01008Remembered;

const GlobalResetEntry kEvCmd01008Reset([] { EvCmd01008Remembered = {}; });

const TCommandDialogRegistration kEvCmd01008Registration(kCmdClassChange, &MakeCommandDialog<TFormEvCmd01008>);

}  // namespace

TFormEvCmd01008::TFormEvCmd01008(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdClassChange), FUi(std::make_unique<Ui::TFormEvCmd01008>())
{
    FUi->setupUi(this);
    FSelector.RecordList(FUi->ComboBox1, FValues.Hero);
    FSelector.RecordList(FUi->ComboBox2, FValues.Class);
    FSelector.Choice(FValues.Level, {FUi->RadioButtonA1, FUi->RadioButtonA2});
    FSelector.Choice(FValues.Skills, {FUi->RadioButtonB1, FUi->RadioButtonB2, FUi->RadioButtonB3});
    FSelector.Choice(FValues.Stats, {FUi->RadioButtonC1, FUi->RadioButtonC2, FUi->RadioButtonC3,
                                     FUi->RadioButtonC4});
    FSelector.CheckBox(FUi->CheckBox1, FValues.Message, TFlagSet::WhenNonZero);
    FSelector.OnRefresh([this] {
        // A class deleted since is none; "(Aucun)" stands for id 0.
        if (FUi->ComboBox2->findData(FValues.Class) < 0)
            FValues.Class = 0;
    });
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp,
                          [this] { ButtonOkClick(); });
}

TFormEvCmd01008::~TFormEvCmd01008() = default;

void TFormEvCmd01008::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd01008::FormShow()
{
    FillRecordList(FUi->ComboBox1, DBPlayer);
    // The extra row gives id 0 an entry of its own, which the fallback on refresh relies on.
    FillRecordBox(FUi->ComboBox2, DBJob, {"(Aucun)"});
    FSelector.Recall(FValues, EvCmd01008Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        // Reading starts at parameter 1, as parameter 0 is not one of the edited values; the order
        // is that of the fields in TValues.
        FValues = {line.GetParam(1), line.GetParam(2), line.GetParam(3),
                   line.GetParam(4), line.GetParam(5), line.GetParam(6)};
    }
    UpdateControls();
}

void TFormEvCmd01008::UpdateControls() { FSelector.Refresh(); }

void TFormEvCmd01008::ButtonOkClick()
{
    FSelector.Remember(EvCmd01008Remembered, FValues);
    // Parameter 0 is written as 1 each time, whatever the edited line held there, which puts Hero
    // at 1 and Message at 6, where FormShow reads them.
    WriteCommandLine(*Lines, kCmdClassChange,
                     {1, FValues.Hero, FValues.Class, FValues.Level, FValues.Skills, FValues.Stats,
                      FValues.Message});
}
