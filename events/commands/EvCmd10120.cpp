#include "events/commands/EvCmd10120.h"

#include <QScopedValueRollback>
#include <QShowEvent>

#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "ui_EvCmd10120.h"

namespace {

struct TMessageOptions {
    int32_t WindowType = 0;  // 0 normal, 1 transparent
    int32_t Position = 2;    // 0 top, 1 middle, 2 bottom
    bool AutoPlace = true;
    bool EventsGoOn = false;
};
TMessageOptions Remembered;

const GlobalResetEntry kReset([] { Remembered = {}; });

const TCommandDialogRegistration kRegistration(kCmdMessageOptions, &MakeCommandDialog<TFormEvCmd10120>);

}  // namespace

TFormEvCmd10120::TFormEvCmd10120(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdMessageOptions), FUi(std::make_unique<Ui::TFormEvCmd10120>())
{
    FUi->setupUi(this);
    ConnectRadios({FUi->RadioButton1, FUi->RadioButton2}, [this](int32_t tag) {
        if (!FUpdating)
            FWindowType = tag;
    });
    ConnectRadios({FUi->RadioButton3, FUi->RadioButton4, FUi->RadioButton5}, [this](int32_t tag) {
        if (!FUpdating)
            FPosition = tag;
    });
    connect(FUi->CheckBox1, &QCheckBox::toggled, this, [this](bool checked) {
        if (!FUpdating)
            FAutoPlace = checked;
    });
    connect(FUi->CheckBox2, &QCheckBox::toggled, this, [this](bool checked) {
        if (!FUpdating)
            FEventsGoOn = checked;
    });
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd10120::~TFormEvCmd10120() = default;

void TFormEvCmd10120::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd10120::FormShow()
{
    FWindowType = Remembered.WindowType;
    FPosition = Remembered.Position;
    FAutoPlace = Remembered.AutoPlace;
    FEventsGoOn = Remembered.EventsGoOn;
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FWindowType = line.GetParam(0);
        FPosition = line.GetParam(1);
        FAutoPlace = line.GetParam(2) != 0;
        FEventsGoOn = line.GetParam(3) != 0;
    }
    const QScopedValueRollback updating(FUpdating, true);
    CheckRadio({FUi->RadioButton1, FUi->RadioButton2}, FWindowType);
    CheckRadio({FUi->RadioButton3, FUi->RadioButton4, FUi->RadioButton5}, FPosition);
    FUi->CheckBox1->setChecked(FAutoPlace);
    FUi->CheckBox2->setChecked(FEventsGoOn);
}

void TFormEvCmd10120::ButtonOkClick()
{
    Remembered = {FWindowType, FPosition, FAutoPlace, FEventsGoOn};
    TZynEventScriptLine line;
    line.Code = kCmdMessageOptions;
    line.Params = {FWindowType, FPosition, FAutoPlace ? 1 : 0, FEventsGoOn ? 1 : 0};
    Lines->Clear();
    Lines->Add(std::move(line));
}
