/*
 * Edits a command made of three variable numbers, in the order map, X, Y. Showing the dialog
 * recalls the last accepted numbers, lets an edited line replace them, and only then refreshes the
 * boxes bound to the fields. OK remembers the fields in SharedCommandValues and writes them to
 * Lines under Code.
 */
#include "events/commands/PlaceVariablesDialog.h"

#include <QGroupBox>
#include <QShowEvent>

#include "TOV_RT/ZD_Event.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/qt/QtStrings.h"
#include "ui_PlaceVariablesDialog.h"

TFormEvCmdPlaceVariables::TFormEvCmdPlaceVariables(QWidget* owner, int32_t code, const char* caption,
                                                   const char* groupCaption)
    : TFormEvCmdBase(owner, code), FUi(std::make_unique<Ui::TFormEvCmdPlaceVariables>()), FSelector(*this)
{
    FUi->setupUi(this);
    setWindowTitle(ToQString(caption));
    FUi->GroupBox1->setTitle(ToQString(groupCaption));
    FSelector.VariableBox(FUi->DashBox1, FMapVariable);
    FSelector.VariableBox(FUi->DashBox2, FXVariable);
    FSelector.VariableBox(FUi->DashBox3, FYVariable);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

// Defaulted here because the header only declares the Ui class, and unique_ptr needs its full type
// to delete it.
TFormEvCmdPlaceVariables::~TFormEvCmdPlaceVariables() = default;

void TFormEvCmdPlaceVariables::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // A spontaneous show, such as a restore from minimised, must not reload the values over the
    // user's choices.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmdPlaceVariables::FormShow()
{
    FSelector.Recall(FMapVariable, SharedCommandValues.LastMapVariable);
    FSelector.Recall(FXVariable, SharedCommandValues.LastXVariable);
    FSelector.Recall(FYVariable, SharedCommandValues.LastYVariable);
    // With no line, as for a new command, the recalled numbers stand.
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FMapVariable = line.GetParam(0);
        FXVariable = line.GetParam(1);
        FYVariable = line.GetParam(2);
    }
    FSelector.Refresh();
}

void TFormEvCmdPlaceVariables::ButtonOkClick()
{
    FSelector.Remember(SharedCommandValues.LastMapVariable, FMapVariable);
    FSelector.Remember(SharedCommandValues.LastXVariable, FXVariable);
    FSelector.Remember(SharedCommandValues.LastYVariable, FYVariable);
    WriteCommandLine(*Lines, Code, {FMapVariable, FXVariable, FYVariable});
}
