/*
 * Edits the single number of a label command. The protected constructor lets a derived dialog
 * reuse the window with another command code and title. Both go through
 * SharedCommandValues.LastLabel, which OK updates and the next opening proposes when there is no
 * line to read.
 */
#include "events/commands/EvCmd12110.h"

#include <QShowEvent>

#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/EditorLimits.h"
#include "platform/qt/QtStrings.h"
#include "ui_EvCmd12110.h"

namespace {

const TCommandDialogRegistration kEvCmd12110Registration(kCmdLabel, &MakeCommandDialog<TFormEvCmd12110>);

}  // namespace

TFormEvCmd12110::TFormEvCmd12110(QWidget* owner) : TFormEvCmd12110(owner, kCmdLabel, nullptr) {}

TFormEvCmd12110::TFormEvCmd12110(QWidget* owner, int32_t code, const char* caption)
    : TFormEvCmdBase(owner, code), FUi(std::make_unique<Ui::TFormEvCmd12110>())
{
    FUi->setupUi(this);
    if (caption)
        setWindowTitle(ToQString(caption));
    FUi->DialEdit1->SetMaxValue(EditorLimits().MaxLabelNumber);
    FSelector.DialEdit(FUi->DialEdit1, FLabel);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp,
                          [this] { ButtonOkClick(); });
}

TFormEvCmd12110::~TFormEvCmd12110() = default;

void TFormEvCmd12110::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd12110::FormShow()
{
    FSelector.Recall(FLabel, SharedCommandValues.LastLabel);
    // An existing command's label replaces the proposed one; with no lines the recalled label
    // stays.
    if (Lines->Count() > 0)
        FLabel = Lines->GetLine(0)->GetParam(0);
    FSelector.Refresh();
}

void TFormEvCmd12110::ButtonOkClick()
{
    FSelector.Remember(SharedCommandValues.LastLabel, FLabel);
    // Writes the code given to the constructor rather than kCmdLabel, so a derived dialog produces
    // its own command.
    WriteCommandLine(*Lines, Code, {FLabel});
}
