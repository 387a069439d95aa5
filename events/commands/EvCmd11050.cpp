/*
 * Edits a screen shake: strength and speed on two sliders, and a time, wait and mode run by
 * FTiming. As in the flash dialog, FTiming works directly on FValues.Time and FValues.Mode.
 * Loading goes from the remembered values to the existing line and then to UpdateControls, which
 * also runs again when the mode changes. OK remembers the values and writes five parameters.
 */
#include "events/commands/EvCmd11050.h"

#include <QShowEvent>

#include "controls/DialEdits.h"
#include "controls/FakeGroupBox.h"
#include "controls/Slider.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "events/commands/EffectTiming.h"
#include "events/commands/EvCmdSelector.h"
#include "platform/GlobalReset.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd11050.h"

namespace {

enum : int32_t { kShakeForTime = 0, kStopShaking = 2 };
constexpr int32_t kEvCmd11050TimeParam = 2;  // then the wait and the mode

TEvCmd11050Values EvCmd11050Remembered;
const GlobalResetEntry kEvCmd11050Reset([] { EvCmd11050Remembered = {}; });
const TCommandDialogRegistration kEvCmd11050Registration(kCmdScreenShake, &MakeCommandDialog<TFormEvCmd11050>);

}  // namespace

TFormEvCmd11050::TFormEvCmd11050(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdScreenShake), FUi(std::make_unique<Ui::TFormEvCmd11050>())
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    // Stores the position only when the user moves the slider. Without the check on FUpdating,
    // showing a stored number past the slider's ends would overwrite it with the position the
    // slider settles on.
    connect(FUi->Slider1, &TSlider::OnChange, this, [this] {
        if (!FUpdating)
            FValues.Strength = FUi->Slider1->Position();
    });
    connect(FUi->Slider2, &TSlider::OnChange, this, [this] {
        if (!FUpdating)
            FValues.Speed = FUi->Slider2->Position();
    });
    // Each check captures the slider pointer by value, since the loop variables are gone when it
    // runs. The ends are read at that moment, not copied here, so they follow the slider's setup.
    for (auto [slider, value] : {std::pair{FUi->Slider1, &FValues.Strength}, std::pair{FUi->Slider2, &FValues.Speed}})
        FRemembered.Watch(*value, [slider](int32_t position) {
            return position >= slider->Min() && position <= slider->Max();
        });
    FTiming.Connect(this, {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3, FUi->DialEdit1, FUi->CheckBox1},
                    FRemembered, [this] { UpdateControls(); });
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
    FRemembered.Recall(FValues, EvCmd11050Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Strength = line.GetParam(0);
        FValues.Speed = line.GetParam(1);
    }
    // Reads parameters 2 to 4 after Recall, so that an existing line's time and mode stand over
    // the remembered ones.
    FTiming.Read(*Lines, kEvCmd11050TimeParam);
    UpdateControls();
}

void TFormEvCmd11050::UpdateControls()
{
    FRemembered.Refresh([this] {
        // Must be raised before the first SetPosition. With sliders from 1 to 9, a stored strength
        // of 12 then stays 12 in FValues and is written back on OK unless the slider is moved.
        const TUpdatingGuard updating(FUpdating);
        // A strength or speed past a slider's ends stays as read until the user moves the slider.
        FUi->Slider1->SetPosition(FValues.Strength);
        FUi->Slider2->SetPosition(FValues.Speed);
        FTiming.ShowTimeAndWait();
        // Mode 0 enables everything. Mode 1 disables the time and the wait but keeps strength and
        // speed, as the shaking has no set end; mode 2 disables all of them.
        const bool timed = FValues.Mode == kShakeForTime;
        for (QWidget* control : std::initializer_list<QWidget*>{FUi->DialEdit1, FUi->Label7, FUi->CheckBox1})
            control->setEnabled(timed);
        // Stopping needs neither a strength nor a speed.
        const bool shaking = FValues.Mode != kStopShaking;
        for (QWidget* control : std::initializer_list<QWidget*>{FUi->FakeGroupBox1, FUi->FakeGroupBox2})
            control->setEnabled(shaking);
    });
}

void TFormEvCmd11050::ButtonOkClick()
{
    FRemembered.Remember(EvCmd11050Remembered, FValues);
    FTiming.Keep();
    const TEvCmd11050Values& v = FValues;
    // Every value is written whatever the mode.
    WriteCommandLine(*Lines, kCmdScreenShake, {v.Strength, v.Speed, v.Time, FTiming.Wait, v.Mode});
}
