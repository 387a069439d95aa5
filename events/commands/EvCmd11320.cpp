#include "events/commands/EvCmd11320.h"

#include <QColor>
#include <QShowEvent>

#include "TOV_RT/ZD_Event.h"
#include "controls/DialEdits.h"
#include "controls/ScrollFrame.h"
#include "controls/Slider.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "ui_EvCmd11320.h"

namespace {

// The flash's 0 to 31 of each colour as the screen shows it.
constexpr int kColorScale = 8;

TEvCmd11320Values Remembered;
const GlobalResetEntry kReset([] { Remembered = {}; });
const TCommandDialogRegistration kRegistration(kCmdFlashEvent, &MakeCommandDialog<TFormEvCmd11320>);

}  // namespace

TFormEvCmd11320::TFormEvCmd11320(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdFlashEvent),
      FUi(std::make_unique<Ui::TFormEvCmd11320>()),
      FSelector(*this),
      FTargets(nullptr)
{
    FUi->setupUi(this);
    FTargets = TTargetList(FUi->ComboBox1);
    FUi->ScrollFrame1->HorzScrollBar().SetVisible(false);
    FUi->ScrollFrame1->VertScrollBar().SetVisible(false);
    FSelector.OnRefresh([this] { FTargets.Select(FValues.Target); });
    FColorRows = {{{FUi->Slider1, FUi->DialEdit1}, {FUi->Slider2, FUi->DialEdit2},
                   {FUi->Slider3, FUi->DialEdit3}, {FUi->Slider4, FUi->DialEdit4}}};
    const std::array<int32_t*, 4> values = {&FValues.Red, &FValues.Green, &FValues.Blue, &FValues.Strength};
    for (size_t i = 0; i < FColorRows.size(); ++i) {
        const auto [slider, dial] = FColorRows[i];
        FSelector.DialEdit(dial, *values[i]);
        // The dial leads: the slider follows it, and moving the slider only types into the dial.
        connect(dial, &TDialEdit::OnChange, this, [this, slider, dial] {
            slider->SetPosition(dial->Value());
            SetPreviewColor();
        });
        connect(slider, &TSlider::OnChange, this, [this, slider, dial] {
            if (!FSelector.Updating())
                dial->SetValue(slider->Position());
        });
    }
    FSelector.DialEdit(FUi->DialEdit5, FValues.Duration);
    FSelector.CheckBox(FUi->CheckBox1, FValues.Wait);
    connect(FUi->ComboBox1, &QComboBox::activated, this, &TFormEvCmd11320::ComboBox1Change);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd11320::~TFormEvCmd11320() = default;

void TFormEvCmd11320::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd11320::FormShow()
{
    FTargets.Fill(CharacterTargets(), Map, EventId, Event);
    FValues = Remembered;
    FValues.Wait = SharedCommandValues.LastWait;
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Target = line.GetParam(0);
        FValues.Red = line.GetParam(1);
        FValues.Green = line.GetParam(2);
        FValues.Blue = line.GetParam(3);
        FValues.Strength = line.GetParam(4);
        FValues.Duration = line.GetParam(5);
        FValues.Wait = line.GetParam(6) != 0;
    }
    FSelector.Refresh();
    // A dial whose text did not change has not moved its slider.
    for (const auto& [slider, dial] : FColorRows)
        slider->SetPosition(dial->Value());
    SetPreviewColor();
}

void TFormEvCmd11320::SetPreviewColor()
{
    FUi->ScrollFrame1->SetColor(QColor(FUi->DialEdit1->Value() * kColorScale, FUi->DialEdit2->Value() * kColorScale,
                                       FUi->DialEdit3->Value() * kColorScale));
}

void TFormEvCmd11320::ComboBox1Change(int index)
{
    if (!FSelector.Updating())
        FValues.Target = FTargets.ValueAt(index);
}

void TFormEvCmd11320::ButtonOkClick()
{
    Remembered = FValues;
    SharedCommandValues.LastWait = FValues.Wait;
    WriteCommandLine(*Lines, kCmdFlashEvent,
                     {FValues.Target, FValues.Red, FValues.Green, FValues.Blue, FValues.Strength, FValues.Duration,
                      FValues.Wait ? 1 : 0});
}
