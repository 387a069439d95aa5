/*
 * Edits the tone of the screen: four percentages, each on a coupled slider and number edit, a
 * time, and whether the script waits. Changes to the coupled controls go into FValues and redraw
 * the sample strip. FormShow loads the remembered values or the existing line, then UpdateControls
 * shows them; OK remembers them and writes six parameters. The wait is held apart from FValues
 * because it is shared with other commands through SharedCommandValues.
 */
#include "events/commands/EvCmd11030.h"

#include <QShowEvent>

#include "controls/DialEdits.h"
#include "controls/ScrollFrame.h"
#include "controls/Slider.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "events/commands/EvCmdSelector.h"
#include "platform/GlobalReset.h"
#include "shell/KeptDialValue.h"
#include "shell/KeptFlag.h"
#include "shell/QtRoutines.h"
#include "ui_EvCmd11030.h"

namespace {

constexpr int32_t kSliderStep = 10;  // the percentage of one slider step

TEvCmd11030Values EvCmd11030Remembered;
const GlobalResetEntry kEvCmd11030Reset([] { EvCmd11030Remembered = {}; });
const TCommandDialogRegistration kEvCmd11030Registration(kCmdScreenTone, &MakeCommandDialog<TFormEvCmd11030>);

}  // namespace

TFormEvCmd11030::TFormEvCmd11030(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdScreenTone), FUi(std::make_unique<Ui::TFormEvCmd11030>())
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    TScrollFrame* sample = FUi->ScrollFrame1;
    sample->HorzScrollBar().SetVisible(false);
    sample->VertScrollBar().SetVisible(false);
    // The fixed size includes the frame, which takes its width on both sides. Adding it twice
    // leaves the strip its full drawing area; a frame 2 pixels wide adds 4 to each dimension.
    const int border = 2 * sample->frameWidth();
    sample->setFixedSize(kColorBarWidth * kColorBarCount + border, kColorBarHeight + border);
    connect(sample, &TScrollFrame::OnPaint, this, &TFormEvCmd11030::ScrollFrame1Paint);

    const auto redraw = [this] { UpdateSample(); };
    // With a step of 10, moving a slider by one changes its percentage by 10, while the edit can
    // hold the values in between.
    CoupleSliderAndDial(FUi->Slider1, FUi->DialEdit1, kSliderStep, FUpdating, FValues.Red, redraw);
    CoupleSliderAndDial(FUi->Slider2, FUi->DialEdit2, kSliderStep, FUpdating, FValues.Green, redraw);
    CoupleSliderAndDial(FUi->Slider3, FUi->DialEdit3, kSliderStep, FUpdating, FValues.Blue, redraw);
    CoupleSliderAndDial(FUi->Slider4, FUi->DialEdit4, kSliderStep, FUpdating, FValues.Saturation, redraw);
    // After the couplings, which store what their edits show.
    KeepDialValues(FKeptValues, {{FUi->DialEdit1, FValues.Red},
                                 {FUi->DialEdit2, FValues.Green},
                                 {FUi->DialEdit3, FValues.Blue},
                                 {FUi->DialEdit4, FValues.Saturation},
                                 {FUi->DialEdit5, FValues.Time}});
    // Covers the time as well, which has no slider but can also hold a stored number past its
    // edit's bounds.
    for (const auto& kept : FKeptValues)
        FRemembered.Watch(*kept);
    FWaitBox = std::make_unique<TKeptFlag>(FUi->CheckBox1, FWait, TFlagSet::WhenOne, FUpdating);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd11030::~TFormEvCmd11030() = default;

void TFormEvCmd11030::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    // Only a show asked for by the program loads the values. One from the window system, such as a
    // restore, must leave the user's edits alone.
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd11030::FormShow()
{
    FRemembered.Recall(FValues, EvCmd11030Remembered);
    FWait = SharedCommandValues.LastWait;
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        // The order is that of the fields in TEvCmd11030Values and must match the list written by
        // ButtonOkClick; the wait follows as parameter 5.
        FValues = {line.GetParam(0), line.GetParam(1), line.GetParam(2), line.GetParam(3), line.GetParam(4)};
        FWait = line.GetParam(5);
    }
    UpdateControls();
}

void TFormEvCmd11030::UpdateControls()
{
    FRemembered.Refresh([this] {
        // The tone edits' own change handlers move the sliders and redraw the strip.
        for (const auto& kept : FKeptValues)
            kept->Show();
        FWaitBox->Show();
    });
}

void TFormEvCmd11030::UpdateSample()
{
    // Reads the edits, not FValues, so the strip matches the numbers on view even where a stored
    // number lies past an edit's bounds.
    FColorBar.SetTone(FUi->DialEdit1->Value(), FUi->DialEdit2->Value(), FUi->DialEdit3->Value(),
                      FUi->DialEdit4->Value());
    FUi->ScrollFrame1->viewport()->update();
}

void TFormEvCmd11030::ScrollFrame1Paint(QPainter& canvas) { FColorBar.Draw(canvas); }

void TFormEvCmd11030::ButtonOkClick()
{
    FRemembered.Remember(EvCmd11030Remembered, FValues);
    // Kept apart from the tone values, since the other dialogs with a wait start from the same
    // shared choice.
    RememberWait(*FWaitBox);
    const TEvCmd11030Values& v = FValues;
    WriteCommandLine(*Lines, kCmdScreenTone, {v.Red, v.Green, v.Blue, v.Saturation, v.Time, FWait});
}
