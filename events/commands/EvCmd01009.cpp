/*
 * Edits a command line that gives a hero a battle command or takes it away. The constructor binds
 * the controls to FValues. Showing the window fills both lists, recalls the values last confirmed,
 * lets an existing line override them and refreshes the controls. OK remembers the values for the
 * next opening and writes them to Lines.
 */
#include "events/commands/EvCmd01009.h"

#include <QShowEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "shell/RecordBoxes.h"
#include "ui_EvCmd01009.h"

namespace {

TFormEvCmd01009::TValues EvCmd01009Remembered;

const GlobalResetEntry kEvCmd01009Reset([] { EvCmd01009Remembered = {}; });

const TCommandDialogRegistration kEvCmd01009Registration(kCmdBattleCommands, &MakeCommandDialog<TFormEvCmd01009>);

}  // namespace

TFormEvCmd01009::TFormEvCmd01009(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdBattleCommands), FUi(std::make_unique<Ui::TFormEvCmd01009>())
{
    FUi->setupUi(this);
    FSelector.RecordList(FUi->ComboBox1, FValues.Hero);
    FSelector.RecordList(FUi->ComboBox2, FValues.Command);
    connect(FUi->ComboBox2, &QComboBox::activated, this, [this] {
        if (!FSelector.Updating())
            UpdateControls();
    });
    FSelector.Choice(FValues.Operation, {FUi->RadioButtonA1, FUi->RadioButtonA2});
    // A deleted command is all of them, which can only be removed; "(Tous)" stands for id 0.
    const auto oneCommand = [this] { return FValues.Command > 0 && FUi->ComboBox2->findData(FValues.Command) >= 0; };
    FSelector.EnabledWhen(oneCommand, {FUi->RadioButtonA2});
    FSelector.OnRefresh([this, oneCommand] {
        // The values are corrected along with the buttons: an id missing from the list becomes 0
        // with operation 0, so an addition chosen earlier does not survive.
        if (!oneCommand()) {
            FValues.Command = 0;
            FValues.Operation = 0;
        }
    });
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp,
                          [this] { ButtonOkClick(); });
}

TFormEvCmd01009::~TFormEvCmd01009() = default;

void TFormEvCmd01009::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimised window is
    // restored; reloading then would discard the edits.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd01009::FormShow()
{
    FillRecordList(FUi->ComboBox1, DBPlayer);
    // The lists are filled before the refresh, since oneCommand looks the id up in ComboBox2.
    FillRecordBox(FUi->ComboBox2, DBBattle ? DBBattle->Commands.get() : nullptr, {"(Tous)"});
    FSelector.Recall(FValues, EvCmd01009Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        // Parameter 0 is not read; ButtonOkClick writes it as the constant 1.
        FValues = {line.GetParam(1), line.GetParam(2), line.GetParam(3)};
    }
    UpdateControls();
}

void TFormEvCmd01009::UpdateControls() { FSelector.Refresh(); }

void TFormEvCmd01009::ButtonOkClick()
{
    FSelector.Remember(EvCmd01009Remembered, FValues);
    WriteCommandLine(*Lines, kCmdBattleCommands, {1, FValues.Hero, FValues.Command, FValues.Operation});
}
