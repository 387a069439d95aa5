/*
 * Edits a screen flash: a colour and an intensity on coupled sliders and edits, plus a time, a
 * wait and a mode handled by FTiming. FTiming refers to the Time and Mode fields inside FValues,
 * so remembering FValues covers these too, while the wait lives in FTiming. A change of mode comes
 * back through UpdateControls, which shows the values again and enables the controls the mode
 * uses.
 */
#include "events/commands/EvCmd11040.h"

#include <QShowEvent>

#include "controls/DialEdits.h"
#include "controls/FakeGroupBox.h"
#include "controls/ScrollFrame.h"
#include "controls/Slider.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "events/commands/EffectTiming.h"
#include "events/commands/EvCmdSelector.h"
#include "platform/GlobalReset.h"
#include "shell/KeptDialValue.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd11040.h"

namespace {

enum : int32_t { kFlashOnce = 0, kStopFlashing = 2 };
constexpr int32_t kTimeParam = 4;  // then the wait and the mode
constexpr int kColourScale = 8;         // from the 5-bit scale to 8 bits

TEvCmd11040Values EvCmd11040Remembered;
const GlobalResetEntry kEvCmd11040Reset([] { EvCmd11040Remembered = {}; });
const TCommandDialogRegistration kEvCmd11040Registration(kCmdScreenFlash, &MakeCommandDialog<TFormEvCmd11040>);

}  // namespace

TFormEvCmd11040::TFormEvCmd11040(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdScreenFlash), FUi(std::make_unique<Ui::TFormEvCmd11040>())
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    TScrollFrame* preview = FUi->ScrollFrame1;
    preview->HorzScrollBar().SetVisible(false);
    preview->VertScrollBar().SetVisible(false);
    // Fixed, so the preview is a plain block of colour that keeps its size when the dialog is laid
    // out.
    preview->setFixedSize(64, 80);

    const auto redraw = [this] { UpdatePreview(); };
    // A step of 1 makes slider and edit share the same scale, 0 to 31, unlike the percentages of
    // the tone dialog.
    CoupleSliderAndDial(FUi->Slider1, FUi->DialEdit1, 1, FUpdating, FValues.Red, redraw);
    CoupleSliderAndDial(FUi->Slider2, FUi->DialEdit2, 1, FUpdating, FValues.Green, redraw);
    CoupleSliderAndDial(FUi->Slider3, FUi->DialEdit3, 1, FUpdating, FValues.Blue, redraw);
    CoupleSliderAndDial(FUi->Slider4, FUi->DialEdit4, 1, FUpdating, FValues.Intensity, redraw);
    // After the couplings, which store what their edits show.
    KeepDialValues(FKeptValues, {{FUi->DialEdit1, FValues.Red},
                                 {FUi->DialEdit2, FValues.Green},
                                 {FUi->DialEdit3, FValues.Blue},
                                 {FUi->DialEdit4, FValues.Intensity}});
    for (const auto& kept : FKeptValues)
        FRemembered.Watch(*kept);
    // The callback runs UpdateControls so that the enabled controls follow the mode as soon as
    // another radio button is picked.
    FTiming.Connect(this, {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3, FUi->DialEdit5, FUi->CheckBox1},
                    FRemembered, [this] { UpdateControls(); });
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd11040::~TFormEvCmd11040() = default;

void TFormEvCmd11040::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd11040::FormShow()
{
    FRemembered.Recall(FValues, EvCmd11040Remembered);
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Red = line.GetParam(0);
        FValues.Green = line.GetParam(1);
        FValues.Blue = line.GetParam(2);
        FValues.Intensity = line.GetParam(3);
    }
    // Has to come after Recall, which also fills Time and Mode; the other way round, the
    // remembered ones would replace those of the line. The wait is parameter 5 and the mode
    // parameter 6.
    FTiming.Read(*Lines, kTimeParam);
    UpdateControls();
}

void TFormEvCmd11040::UpdateControls()
{
    FRemembered.Refresh([this] {
        // The colour edits' own change handlers move the sliders and the preview.
        for (const auto& kept : FKeptValues)
            kept->Show();
        // Raised only after the colour edits are shown, because their handlers must still run to
        // move the sliders. From here on, setting the timing controls must not count as input from
        // the user.
        const TUpdatingGuard updating(FUpdating);
        FTiming.ShowTimeAndWait();
        // Waiting applies only to a single flash. Modes 1 and 2 disable the box, though the wait
        // is still written.
        FUi->CheckBox1->setEnabled(FValues.Mode == kFlashOnce);
        // Stopping the flashes needs neither a colour nor a time.
        const bool colour = FValues.Mode != kStopFlashing;
        for (QWidget* control : std::initializer_list<QWidget*>{FUi->FakeGroupBox1, FUi->DialEdit5, FUi->Label9})
            control->setEnabled(colour);
        // Draws the preview even if showing the colours changed no edit and so ran no handler.
        UpdatePreview();
    });
}

// Scales each slider from 0 to 31 up to what QColor takes: 16 becomes 128, and the top value 31
// becomes 248, which stays below the limit of 255.
void TFormEvCmd11040::UpdatePreview()
{
    // The intensity is not shown.
    FUi->ScrollFrame1->SetColor(QColor(FUi->Slider1->Position() * kColourScale, FUi->Slider2->Position() * kColourScale,
                                       FUi->Slider3->Position() * kColourScale));
}

void TFormEvCmd11040::ButtonOkClick()
{
    // Remembers Time and Mode along with the colour, as they are fields of the same struct;
    // FTiming.Keep is left to deal with the rest of the timing.
    FRemembered.Remember(EvCmd11040Remembered, FValues);
    FTiming.Keep();
    const TEvCmd11040Values& v = FValues;
    // Every value is written whatever the mode.
    WriteCommandLine(*Lines, kCmdScreenFlash,
                     {v.Red, v.Green, v.Blue, v.Intensity, v.Time, FTiming.Wait, v.Mode});
}
