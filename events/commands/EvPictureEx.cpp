/*
 * Edits a picture's tone and its optional effect in public fields that the caller fills before
 * showing and reads after acceptance. Four slider and edit pairs hold the tone, and a change there
 * recolours the strip painted in ScrollFrame1. Two check boxes form an exclusive choice over
 * Effect, which UpdateEffect puts back into the controls together with both effect values. The
 * handlers share FUpdating, so that controls set by code do not answer as if the user had changed
 * them.
 */
#include "events/commands/EvPictureEx.h"

#include <QShowEvent>

#include "controls/DialEdits.h"
#include "controls/ScrollFrame.h"
#include "controls/Slider.h"
#include "events/commands/CommandDialogUtils.h"
#include "shell/KeptDialValue.h"
#include "shell/QtRoutines.h"
#include "ui_EvPictureEx.h"

namespace {

constexpr int32_t kToneStep = 10;  // the percentage of one slider step

}  // namespace

TFormEvPictureEx::TFormEvPictureEx(QWidget* owner) : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormEvPictureEx>())
{
    FUi->setupUi(this);
    TScrollFrame* sample = FUi->ScrollFrame1;
    sample->HorzScrollBar().SetVisible(false);
    sample->VertScrollBar().SetVisible(false);
    // The frame takes room on both sides of the viewport, so a frame width of 1 adds 2 pixels to
    // each dimension. The scroll bars are hidden first, as they would take room from the strip.
    const int border = 2 * sample->frameWidth();
    sample->setFixedSize(kColorBarWidth * kColorBarCount + border, kColorBarHeight + border);
    connect(sample, &TScrollFrame::OnPaint, this, &TFormEvPictureEx::ScrollFrame1Paint);

    const auto retone = [this] { UpdateSample(); };
    CoupleSliderAndDial(FUi->Slider1, FUi->DialEdit1, kToneStep, FUpdating, Red, retone);
    CoupleSliderAndDial(FUi->Slider2, FUi->DialEdit2, kToneStep, FUpdating, Green, retone);
    CoupleSliderAndDial(FUi->Slider3, FUi->DialEdit3, kToneStep, FUpdating, Blue, retone);
    CoupleSliderAndDial(FUi->Slider4, FUi->DialEdit4, kToneStep, FUpdating, Saturation, retone);
    // After the couplings, which store what their edits show.
    KeepDialValues(FKeptValues, {{FUi->DialEdit1, Red}, {FUi->DialEdit2, Green}, {FUi->DialEdit3, Blue},
                                 {FUi->DialEdit4, Saturation}});
    CoupleEffectRow(FUi->Slider5, FUi->DialEdit5, RotationSpeed);
    CoupleEffectRow(FUi->Slider6, FUi->DialEdit6, WaveAmplitude);
    connect(FUi->CheckBox1, &QCheckBox::toggled, this, &TFormEvPictureEx::CheckBox1Click);
    connect(FUi->CheckBox2, &QCheckBox::toggled, this, &TFormEvPictureEx::CheckBox2Click);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormEvPictureEx::~TFormEvPictureEx() = default;

void TFormEvPictureEx::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // A spontaneous show event comes from the window system, for instance when a minimized window
    // is restored; only a show made by the program loads the controls.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvPictureEx::FormShow()
{
    // The tone edits' own change handlers move the sliders and re-tone the strip.
    for (const auto& kept : FKeptValues)
        kept->Show();
    UpdateEffect();
}

void TFormEvPictureEx::CoupleEffectRow(TSlider* slider, TDialEdit* edit, int32_t& value)
{
    // The slider just passes its position on; the edit's handler alone stores the value, so a
    // dragged 7 and a typed 7 take the same path.
    connect(slider, &TSlider::OnChange, this, [this, slider, edit] {
        if (!FUpdating)
            edit->SetValue(slider->Position());
    });
    connect(edit, &TDialEdit::OnChange, this, [this, slider, edit, &value] {
        if (FUpdating)
            return;
        value = edit->Value();
        // Keeps the slider's handler from writing the edit again while the slider follows it.
        const TUpdatingGuard updating(FUpdating);
        slider->SetPosition(value);
    });
}

void TFormEvPictureEx::UpdateEffect()
{
    // A check box emits toggled when code changes it too; without the guard the click handlers
    // would flip Effect again while it is being shown.
    const TUpdatingGuard updating(FUpdating);
    FUi->CheckBox1->setChecked(Effect == 1);
    FUi->CheckBox2->setChecked(Effect == 2);
    EnableControls(Effect == 1, {FUi->Label5, FUi->Slider5, FUi->DialEdit5});
    EnableControls(Effect == 2, {FUi->Label6, FUi->Slider6, FUi->DialEdit6});
    // Disabling emptied the edits; their values stay, also past the edits' bounds.
    FUi->DialEdit5->SetValue(RotationSpeed);
    FUi->Slider5->SetPosition(RotationSpeed);
    FUi->DialEdit6->SetValue(WaveAmplitude);
    FUi->Slider6->SetPosition(WaveAmplitude);
}

void TFormEvPictureEx::CheckBox1Click()
{
    if (FUpdating)
        return;
    // From effect 2 a click here gives 1, and UpdateEffect then clears the other box; a further
    // click gives 0.
    Effect = Effect == 1 ? 0 : 1;
    UpdateEffect();
}

void TFormEvPictureEx::CheckBox2Click()
{
    if (FUpdating)
        return;
    Effect = Effect == 2 ? 0 : 2;
    UpdateEffect();
}

void TFormEvPictureEx::UpdateSample()
{
    // As the edits show the tone: one kept past their bounds shows as the nearest bound.
    FColorBar.SetTone(FUi->DialEdit1->Value(), FUi->DialEdit2->Value(), FUi->DialEdit3->Value(),
                      FUi->DialEdit4->Value());
    FUi->ScrollFrame1->viewport()->update();
}

void TFormEvPictureEx::ScrollFrame1Paint(QPainter& canvas) { FColorBar.Draw(canvas); }
