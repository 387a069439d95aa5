/*
 * Edits a command line made of a place's parameters followed by a result variable. The constructor
 * ties the form's controls to FPlace and FSelector, which then share the values with them. Each
 * real showing starts from remembered values, lays an edited line over them and refreshes the
 * controls. OK remembers the values and writes the line.
 */
#include "events/commands/CellIdDialog.h"

#include <QGroupBox>
#include <QShowEvent>

#include "TOV_RT/ZD_Event.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/qt/QtStrings.h"
#include "ui_CellIdDialog.h"

TFormEvCmdCellId::TFormEvCmdCellId(QWidget* owner, int32_t code, const char* caption, const char* placeCaption,
                                   TValues& remembered)
    : TFormEvCmdBase(owner, code),
      FUi(std::make_unique<Ui::TFormEvCmdCellId>()),
      FRemembered(remembered),
      FSelector(*this),
      FPlace(*this, FSelector, {.Map = false, .Direction = false})
{
    FUi->setupUi(this);
    setWindowTitle(ToQString(caption));
    FUi->GroupBoxA->setTitle(ToQString(placeCaption));
    FPlace.Bind({FUi->GroupBoxA, FUi->RadioButtonA1, FUi->RadioButtonA2, FUi->DashBoxA1, nullptr, FUi->DashBoxA2X,
                 FUi->DashBoxA2Y});
    // Kind 0 uses the single box A1 and kind 1 the X and Y boxes, so only the inputs of the chosen
    // kind are enabled.
    FSelector.EnabledWith(FPlace.Values.Kind, 0, {FUi->DashBoxA1});
    FSelector.EnabledWith(FPlace.Values.Kind, 1,
                          {FUi->GroupBoxA2, FUi->LabelA2X, FUi->LabelA2Y, FUi->DashBoxA2X, FUi->DashBoxA2Y});
    FSelector.VariableBox(FUi->DashBox1, FResultVariable);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmdCellId::~TFormEvCmdCellId() = default;

void TFormEvCmdCellId::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // A spontaneous show comes from the window system, as after minimizing; reloading then would
    // drop the user's changes.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmdCellId::FormShow()
{
    FPlace.Start();
    FSelector.Recall(FPlace.Values.Kind, FRemembered.Kind);
    FSelector.Recall(FResultVariable, FRemembered.ResultVariable);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FPlace.Read(line, 0);
        FResultVariable = line.GetParam(3);
    }
    FSelector.Refresh();
}

void TFormEvCmdCellId::ButtonOkClick()
{
    FSelector.Remember(FRemembered.Kind, FPlace.Values.Kind);
    FSelector.Remember(FRemembered.ResultVariable, FResultVariable);
    FPlace.Remember();
    std::vector<int32_t> params = FPlace.Params();
    // Goes last because FormShow reads it back as parameter 3, after the place's parameters 0 to
    // 2.
    params.push_back(FResultVariable);
    WriteCommandLine(*Lines, Code, std::move(params));
}
