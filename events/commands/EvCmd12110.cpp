#include "events/commands/EvCmd12110.h"

#include <QScopedValueRollback>
#include <QShowEvent>

#include "TOV_RT/ZD_Event.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/EditorLimits.h"
#include "platform/qt/QtStrings.h"
#include "ui_EvCmd12110.h"

namespace {

const TCommandDialogRegistration kRegistration(kCmdLabel, &MakeCommandDialog<TFormEvCmd12110>);

}  // namespace

TFormEvCmd12110::TFormEvCmd12110(QWidget* owner) : TFormEvCmd12110(owner, kCmdLabel, nullptr) {}

TFormEvCmd12110::TFormEvCmd12110(QWidget* owner, int32_t code, const char* caption)
    : TFormEvCmdBase(owner, code), FUi(std::make_unique<Ui::TFormEvCmd12110>())
{
    FUi->setupUi(this);
    if (caption)
        setWindowTitle(ToQString(caption));
    FUi->DialEdit1->SetMaxValue(EditorLimits().MaxLabelNumber);
    connect(FUi->DialEdit1, &TDialEdit::OnChange, this, &TFormEvCmd12110::DialEdit1Change);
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
    FLabel = SharedCommandValues.LastLabel;
    if (Lines->Count() > 0)
        FLabel = Lines->GetLine(0)->GetParam(0);
    const QScopedValueRollback updating(FUpdating, true);
    ShowDialValue(FUi->DialEdit1, FLabel);
}

void TFormEvCmd12110::DialEdit1Change()
{
    if (!FUpdating)
        FLabel = FUi->DialEdit1->Value();
}

void TFormEvCmd12110::ButtonOkClick()
{
    SharedCommandValues.LastLabel = FLabel;
    TZynEventScriptLine line;
    line.Code = Code;
    line.Params = {FLabel};
    Lines->Clear();
    Lines->Add(std::move(line));
}
