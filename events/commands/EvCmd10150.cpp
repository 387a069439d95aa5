/*
 * Edits how many digits a number input takes and which variable receives the result. The
 * constructor binds the digits and registers a refresh step that shows the variable's name.
 * Showing the window recalls the last confirmed values, lets an existing line override them and
 * refreshes; OK remembers the values and writes both as parameters.
 */
#include "events/commands/EvCmd10150.h"

#include <QShowEvent>

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/EditorLimits.h"
#include "platform/GlobalReset.h"
#include "platform/qt/QtStrings.h"
#include "ui_EvCmd10150.h"

namespace {

TNumberInputValues EvCmd10150Remembered;

const GlobalResetEntry kEvCmd10150Reset([] { EvCmd10150Remembered = {}; });

const TCommandDialogRegistration kEvCmd10150Registration(kCmdNumberInput, &MakeCommandDialog<TFormEvCmd10150>);

}  // namespace

TFormEvCmd10150::TFormEvCmd10150(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdNumberInput), FUi(std::make_unique<Ui::TFormEvCmd10150>()), FSelector(*this)
{
    FUi->setupUi(this);
    // The upper bound comes from the editor's limits, not from a constant here.
    FUi->DialEdit1->SetMaxValue(EditorLimits().MaxNumberDigits);
    FSelector.DialEdit(FUi->DialEdit1, FValues.Digits);
    // A variable the database lacks shows nothing.
    FSelector.OnRefresh([this] {
        const TCatalogItem* variable = FindRecord(DBVariable, FValues.Variable);
        // An unknown variable empties the box, but this step leaves FValues.Variable alone.
        FUi->DashBox1->SetText(variable ? ToQString(FormatDisplayName(variable->Id, variable->Name)) : QString());
    });
    FSelector.Watch(FValues.Variable, [](int32_t id) { return PickerOffers(DBVariable, id); });
    connect(FUi->DashBox1, &TDashBox::OnClick, this, &TFormEvCmd10150::DashBox1Click);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10150::~TFormEvCmd10150() = default;

void TFormEvCmd10150::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // Window-system show events, such as a restore, are ignored so that edits in progress are not
    // overwritten.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10150::FormShow()
{
    FSelector.Recall(FValues, EvCmd10150Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        // Digits come first, then the variable, as in the struct and in the line written by
        // ButtonOkClick.
        FValues = {line.GetParam(0), line.GetParam(1)};
    }
    FSelector.Refresh();
}

void TFormEvCmd10150::DashBox1Click()
{
    FSelector.PickVariable(FValues.Variable);
    // Also after a cancel: the picker may have renamed the variable shown.
    FSelector.Refresh();
}

void TFormEvCmd10150::ButtonOkClick()
{
    FSelector.Remember(EvCmd10150Remembered, FValues);
    WriteCommandLine(*Lines, kCmdNumberInput, {FValues.Digits, FValues.Variable});
}
