/*
 * Edits a fade-music command, whose one parameter is a time in thousandths of a second, while the
 * slider works in whole seconds. FTime holds the exact value between loading and OK, and two
 * buttons let the user hear the fade and start the last music again. FormShow loads FTime,
 * Slider1Change updates it and ButtonOkClick writes it.
 */
#include "events/commands/EvCmd11520.h"

#include <QScopedValueRollback>
#include <QShowEvent>

#include "audio/Melvane.h"
#include "controls/ImageButton.h"
#include "controls/ImageListEx.h"
#include "controls/Slider.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "events/commands/EvCmdSelector.h"
#include "platform/GlobalReset.h"
#include "shell/DataUnit.h"
#include "shell/SelMusic.h"
#include "ui_EvCmd11520.h"

namespace {

constexpr int32_t kSecond = 1000;
constexpr int kFadeImage = 21;
constexpr int kPlayImage = 22;

int32_t LastTime = 5000;

const GlobalResetEntry kEvCmd11520Reset([] { LastTime = 5000; });

const TCommandDialogRegistration kEvCmd11520Registration(kCmdFadeMusic, &MakeCommandDialog<TFormEvCmd11520>);

}  // namespace

TFormEvCmd11520::TFormEvCmd11520(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdFadeMusic), FUi(std::make_unique<Ui::TFormEvCmd11520>())
{
    FUi->setupUi(this);
    // Without a data module the buttons are given a null image list.
    TImageListEx* images = DataModule1 ? DataModule1->ImageListEx1 : nullptr;
    FUi->ImageButton1->SetImages(images);
    FUi->ImageButton1->SetImageIndex(kFadeImage);
    FUi->ImageButton2->SetImages(images);
    FUi->ImageButton2->SetImageIndex(kPlayImage);
    connect(FUi->Slider1, &TSlider::OnChange, this, &TFormEvCmd11520::Slider1Change);
    // Tells whether the slider can show a time exactly: 2500 fails, as 2500 % 1000 is 500, while
    // 3000 passes if 3 lies within the slider's bounds.
    FRemembered.Watch(FTime, [slider = FUi->Slider1](int32_t time) {
        return time % kSecond == 0 && time / kSecond >= slider->Min() && time / kSecond <= slider->Max();
    });
    connect(FUi->ImageButton1, &QPushButton::clicked, this, &TFormEvCmd11520::ImageButton1Click);
    connect(FUi->ImageButton2, &QPushButton::clicked, this, &TFormEvCmd11520::ImageButton2Click);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd11520::~TFormEvCmd11520() = default;

void TFormEvCmd11520::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd11520::FormShow()
{
    FRemembered.Recall(FTime, LastTime);
    if (Lines->Count() > 0)
        FTime = Lines->GetLine(0)->GetParam(0);
    FRemembered.Refresh([this] {
        // The slider gives whole seconds: a time between them stays as it is until the slider moves.
        const QScopedValueRollback updating(FUpdating, true);
        // The division drops the remainder: 2500 puts the slider at 2 while FTime stays 2500, and
        // OK then writes 2500.
        FUi->Slider1->SetPosition(FTime / kSecond);
    });
}

void TFormEvCmd11520::Slider1Change()
{
    // Moves made by FormShow are ignored; a user's move to 3 stores 3000.
    if (!FUpdating)
        FTime = FUi->Slider1->Position() * kSecond;
}

// Fades with FTime itself, so the trial matches the time OK would write, even between whole
// seconds.
void TFormEvCmd11520::ImageButton1Click() { Melvane::FadeOutMusic(FTime); }

void TFormEvCmd11520::ImageButton2Click() { StartMusic(LastMusic); }

void TFormEvCmd11520::ButtonOkClick()
{
    FRemembered.Remember(LastTime, FTime);
    WriteCommandLine(*Lines, kCmdFadeMusic, {FTime});
}
