#include "events/commands/EvCmd11050.h"

#include <QShowEvent>

#include "controls/DialEdits.h"
#include "controls/FakeGroupBox.h"
#include "controls/Slider.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "events/commands/EvCmdSelector.h"
#include "platform/GlobalReset.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd11050.h"

namespace {

enum : int32_t { kShakeForTime = 0, kStopShaking = 2 };
constexpr int32_t kModeParamCount = 5;  // older lines have no mode

TEvCmd11050Values Remembered;
const GlobalResetEntry kReset([] { Remembered = {}; });
const TCommandDialogRegistration kRegistration(kCmdScreenShake, &MakeCommandDialog<TFormEvCmd11050>);

}  // namespace

TFormEvCmd11050::TFormEvCmd11050(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdScreenShake), FUi(std::make_unique<Ui::TFormEvCmd11050>())
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    connect(FUi->Slider1, &TSlider::OnChange, this, [this] {
        if (!FUpdating)
            FValues.Strength = FUi->Slider1->Position();
    });
    connect(FUi->Slider2, &TSlider::OnChange, this, [this] {
        if (!FUpdating)
            FValues.Speed = FUi->Slider2->Position();
    });
    connect(FUi->DialEdit1, &TDialEdit::OnChange, this, [this] {
        if (!FUpdating)
            FValues.Time = FUi->DialEdit1->Value();
    });
    connect(FUi->CheckBox1, &QCheckBox::toggled, this, [this](bool checked) {
        if (!FUpdating)
            FWait = checked;
    });
    ConnectRadios({FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3}, [this](int32_t tag) {
        if (FUpdating)
            return;
        FValues.Mode = tag;
        UpdateControls();
    });
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd11050::~TFormEvCmd11050() = default;

void TFormEvCmd11050::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd11050::FormShow()
{
    FValues = Remembered;
    FWait = SharedCommandValues.LastWait;
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Strength = line.GetParam(0);
        FValues.Speed = line.GetParam(1);
        FValues.Time = line.GetParam(2);
        FWait = line.GetParam(3) != 0;
        if (line.Params.size() >= kModeParamCount)
            FValues.Mode = line.GetParam(4);
    }
    {
        const TUpdatingGuard updating(FUpdating);
        CheckRadio({FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3}, FValues.Mode);
    }
    UpdateControls();
}

void TFormEvCmd11050::UpdateControls()
{
    const TUpdatingGuard updating(FUpdating);
    // The sliders clamp; what they show is what is written.
    FUi->Slider1->SetPosition(FValues.Strength);
    FValues.Strength = FUi->Slider1->Position();
    FUi->Slider2->SetPosition(FValues.Speed);
    FValues.Speed = FUi->Slider2->Position();
    ShowDialValue(FUi->DialEdit1, FValues.Time);
    FUi->CheckBox1->setChecked(FWait);
    const bool timed = FValues.Mode == kShakeForTime;
    for (QWidget* control : std::initializer_list<QWidget*>{FUi->DialEdit1, FUi->Label7, FUi->CheckBox1})
        control->setEnabled(timed);
    // Stopping needs neither a strength nor a speed.
    const bool shaking = FValues.Mode != kStopShaking;
    for (QWidget* control : std::initializer_list<QWidget*>{FUi->FakeGroupBox1, FUi->FakeGroupBox2})
        control->setEnabled(shaking);
}

void TFormEvCmd11050::ButtonOkClick()
{
    Remembered = FValues;
    SharedCommandValues.LastWait = FWait;
    const TEvCmd11050Values& v = FValues;
    // Every value is written whatever the mode.
    WriteCommandLine(*Lines, kCmdScreenShake, {v.Strength, v.Speed, v.Time, FWait ? 1 : 0, v.Mode});
}
