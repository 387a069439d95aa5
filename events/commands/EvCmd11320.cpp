/*
 * Edits a flash command: a target character, a colour with its strength, a duration and a wait
 * flag. Sliders and dials are coupled in pairs on the colour values, and each change also
 * recolours the preview. FormShow loads FValues from remembered values or the existing line and
 * UpdateControls shows them; ButtonOkClick remembers them and writes the line. FUpdating separates
 * values being shown from values the user enters.
 */
#include "events/commands/EvCmd11320.h"

#include <QColor>
#include <QShowEvent>

#include "TOV_RT/ZD_Event.h"
#include "controls/DialEdits.h"
#include "controls/ScrollFrame.h"
#include "controls/Slider.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "events/commands/EvCmdSelector.h"
#include "platform/GlobalReset.h"
#include "shell/KeptDialValue.h"
#include "shell/KeptFlag.h"
#include "ui_EvCmd11320.h"

namespace {

// The flash's 0 to 31 of each colour as the screen shows it.
constexpr int kColorScale = 8;

TEvCmd11320Values EvCmd11320Remembered;
const GlobalResetEntry kEvCmd11320Reset([] { EvCmd11320Remembered = {}; });
const TCommandDialogRegistration kEvCmd11320Registration(kCmdFlashEvent, &MakeCommandDialog<TFormEvCmd11320>);

}  // namespace

TFormEvCmd11320::TFormEvCmd11320(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdFlashEvent), FUi(std::make_unique<Ui::TFormEvCmd11320>()), FTargets(nullptr)
{
    FUi->setupUi(this);
    // Replaces the null-built list now that setupUi has created the combo box.
    FTargets = TTargetList(FUi->ComboBox1);
    // The frame serves as a plain colour swatch, so its scroll bars are hidden.
    FUi->ScrollFrame1->HorzScrollBar().SetVisible(false);
    FUi->ScrollFrame1->VertScrollBar().SetVisible(false);
    const auto preview = [this] { SetPreviewColor(); };
    CoupleSliderAndDial(FUi->Slider1, FUi->DialEdit1, 1, FUpdating, FValues.Red, preview);
    CoupleSliderAndDial(FUi->Slider2, FUi->DialEdit2, 1, FUpdating, FValues.Green, preview);
    CoupleSliderAndDial(FUi->Slider3, FUi->DialEdit3, 1, FUpdating, FValues.Blue, preview);
    CoupleSliderAndDial(FUi->Slider4, FUi->DialEdit4, 1, FUpdating, FValues.Strength, preview);
    // After the couplings, which store what their edits show.
    KeepDialValues(FKeptValues, {{FUi->DialEdit1, FValues.Red},
                                 {FUi->DialEdit2, FValues.Green},
                                 {FUi->DialEdit3, FValues.Blue},
                                 {FUi->DialEdit4, FValues.Strength}});
    // The duration has no slider, so it needs its own handler. Without the FUpdating test, showing
    // a duration the edit cannot hold would change the stored one.
    connect(FUi->DialEdit5, &TDialEdit::OnChange, this, [this] {
        if (!FUpdating)
            FValues.Duration = FUi->DialEdit5->Value();
    });
    FWaitBox = std::make_unique<TKeptFlag>(FUi->CheckBox1, FValues.Wait, TFlagSet::WhenOne, FUpdating);
    // The watches refer to the kept values and the wait box, so both are created before this
    // point.
    for (const auto& kept : FKeptValues)
        FRemembered.Watch(*kept);
    FRemembered.Watch(FValues.Duration, [edit = FUi->DialEdit5](int32_t time) { return DialEditShows(edit, time); });
    FRemembered.Watch(FValues.Target, [this](int32_t target) { return FTargets.Valid(target) == target; });
    FRemembered.Watch(*FWaitBox);
    connect(FUi->ComboBox1, &QComboBox::activated, this, &TFormEvCmd11320::ComboBox1Change);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

// Defined here because the header only forward-declares TKeptFlag, TKeptDialValue and the Ui
// class, and unique_ptr needs complete types to delete them.
TFormEvCmd11320::~TFormEvCmd11320() = default;

void TFormEvCmd11320::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd11320::FormShow()
{
    // Filled first, as the target's watch and its selection both depend on the list's contents.
    FTargets.Fill(CharacterTargets(), Map, EventId, Event);
    FRemembered.Recall(FValues, EvCmd11320Remembered);
    // Overrides the recalled flag with the one shared by the commands that can wait; an existing
    // line overrides it in turn.
    FValues.Wait = SharedCommandValues.LastWait;
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Target = line.GetParam(0);
        FValues.Red = line.GetParam(1);
        FValues.Green = line.GetParam(2);
        FValues.Blue = line.GetParam(3);
        FValues.Strength = line.GetParam(4);
        FValues.Duration = line.GetParam(5);
        FValues.Wait = line.GetParam(6);
    }
    UpdateControls();
}

void TFormEvCmd11320::UpdateControls()
{
    FRemembered.Refresh([this] {
        // The colour dials' own change handlers move their sliders and the preview.
        for (const auto& kept : FKeptValues)
            kept->Show();
        // Taken only after the colour dials are shown, so their handlers run without it. From here
        // on, setting DialEdit5 or the target leaves FValues as loaded.
        const TUpdatingGuard updating(FUpdating);
        FUi->DialEdit5->SetValue(FValues.Duration);
        FTargets.Select(FValues.Target);
        FWaitBox->Show();
        // Called directly so the preview is right even if no dial handler ran.
        SetPreviewColor();
    });
}

// Colours are scaled by eight: the top value 31 gives 31 * 8 = 248, and 0 stays 0, so each
// component fits QColor's 0 to 255.
void TFormEvCmd11320::SetPreviewColor()
{
    // The strength is not shown. The edits' numbers, within their bounds: a colour kept past
    // them shows as the nearest bound does.
    FUi->ScrollFrame1->SetColor(QColor(FUi->DialEdit1->Value() * kColorScale, FUi->DialEdit2->Value() * kColorScale,
                                       FUi->DialEdit3->Value() * kColorScale));
}

void TFormEvCmd11320::ComboBox1Change(int index)
{
    if (!FUpdating)
        FValues.Target = FTargets.ValueAt(index);
}

void TFormEvCmd11320::ButtonOkClick()
{
    FRemembered.Remember(EvCmd11320Remembered, FValues);
    RememberWait(*FWaitBox);
    // Target comes first and wait last, matching indexes 0 to 6 in FormShow.
    WriteCommandLine(*Lines, kCmdFlashEvent,
                     {FValues.Target, FValues.Red, FValues.Green, FValues.Blue, FValues.Strength, FValues.Duration,
                      FValues.Wait});
}
