/*
 * Edits one timed effect on the dialog's own Item. The dial edits and the sound picker write into
 * Item while the dialog is open, but the two radio groups are read back only when it hides.
 * Closing a QDialog hides it before exec() returns, so the caller finds Item complete by then.
 * Cancel runs the same path, so the result code alone tells whether to use Item. MaxFrame and a
 * stored effect must be given before the dialog shows, because FormShow reads both.
 */
#include "database/ED_Animation3.h"

#include <algorithm>
#include <utility>

#include <QHideEvent>
#include <QPainter>
#include <QRadioButton>
#include <QShowEvent>

#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "controls/ScrollFrame.h"
#include "controls/Slider.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/KeptDialValue.h"
#include "shell/SelSound.h"
#include "ui_ED_Animation3.h"

TAnimationTimingValues AnimationTimingValues;

namespace {

const GlobalResetEntry kEDAnimation3Reset([] { AnimationTimingValues = {}; });

// The sample shows the 5-bit colour on the 8-bit scale.
constexpr int32_t kSampleScale = 8;

// The index of the checked button; None when no button is, as for a stored target that none
// of them shows.
int32_t Checked(std::initializer_list<QRadioButton*> buttons, int32_t none = 0)
{
    // The order of the list gives the stored number: with the second of three buttons checked, the
    // result is 1.
    int32_t index = 0;
    for (QRadioButton* button : buttons) {
        if (button->isChecked())
            return index;
        ++index;
    }
    return none;
}

// The counterpart of Checked, so both need the same button order. For value 1 the three buttons
// receive false, true, false.
void Check(std::initializer_list<QRadioButton*> buttons, int32_t value)
{
    int32_t index = 0;
    for (QRadioButton* button : buttons)
        button->setChecked(index++ == value);
}

}  // namespace

TFormEDAnimationTiming::TFormEDAnimationTiming(QWidget* owner)
    : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormEDAnimationTiming>())
{
    FUi->setupUi(this);
    // Taken here so that a later EditEffect overwrites it; without that call the new effect keeps
    // the remembered frame.
    Item.Frame = AnimationTimingValues.Frame;
    TScrollFrame* sample = FUi->ScrollFrame1;
    sample->HorzScrollBar().SetVisible(false);
    sample->VertScrollBar().SetVisible(false);
    connect(sample, &TScrollFrame::OnPaint, this, &TFormEDAnimationTiming::ScrollFrame1Paint);

    const auto refresh = [this] { UpdateState(); };
    CoupleSliderAndDial(FUi->Slider1, FUi->DialEdit1, 1, FUpdating, Item.FlashRed, refresh);
    CoupleSliderAndDial(FUi->Slider2, FUi->DialEdit2, 1, FUpdating, Item.FlashGreen, refresh);
    CoupleSliderAndDial(FUi->Slider3, FUi->DialEdit3, 1, FUpdating, Item.FlashBlue, refresh);
    CoupleSliderAndDial(FUi->Slider4, FUi->DialEdit4, 1, FUpdating, Item.FlashStrength, refresh);
    const std::pair<TDialEdit*, int32_t&> kept[] = {{FUi->DialEdit5, Item.Frame},
                                                    {FUi->DialEdit1, Item.FlashRed},
                                                    {FUi->DialEdit2, Item.FlashGreen},
                                                    {FUi->DialEdit3, Item.FlashBlue},
                                                    {FUi->DialEdit4, Item.FlashStrength}};
    for (const auto& [edit, value] : kept)
        FKeptValues.push_back(std::make_unique<TKeptDialValue>(edit, value));
    // Only the flash buttons refresh the dialog, since the sample and the enabled controls depend
    // on them. The shake buttons change nothing on screen and are read in FormHide.
    for (QRadioButton* button : {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3})
        connect(button, &QRadioButton::toggled, this, refresh);
    connect(FUi->DashBox1, &TDashBox::OnClick, this, &TFormEDAnimationTiming::DashBox1Click);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Runs after OK and Cancel alike, and for stored effects too: closing the dialog on an effect at
// frame 12 makes the next new effect start from 12, before FormShow limits it.
TFormEDAnimationTiming::~TFormEDAnimationTiming() { AnimationTimingValues.Frame = Item.Frame; }

void TFormEDAnimationTiming::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored. Filling the controls again then would put back the targets of Item and lose a
    // radio choice that FormHide has not stored yet.
    if (!event->spontaneous())
        FormShow();
}

void TFormEDAnimationTiming::hideEvent(QHideEvent* event)
{
    TFormZynBase::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

// Call it before the dialog shows: FormShow loads the controls from Item, and the flag set here
// keeps it from limiting the stored frame.
void TFormEDAnimationTiming::EditEffect(TZynAnimationTimingItem& effect)
{
    Item.Assign(effect);
    FStoredEffect = true;
}

int32_t TFormEDAnimationTiming::FlashChoice() const
{
    return Checked({FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3});
}

void TFormEDAnimationTiming::FormShow()
{
    // The maximum comes first because the clamp below reads it back from the edit. A remembered
    // frame of 12 in an animation with MaxFrame 8 becomes 8.
    FUi->DialEdit5->SetMaxValue(MaxFrame);
    // The remembered frame of a new effect is held to this animation.
    if (!FStoredEffect)
        Item.Frame = std::clamp(Item.Frame, FUi->DialEdit5->MinValue(), FUi->DialEdit5->MaxValue());
    // Each edit moves its slider as it is set.
    for (const auto& kept : FKeptValues)
        kept->Show();
    Check({FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3}, Item.FlashTarget);
    Check({FUi->RadioButton4, FUi->RadioButton5, FUi->RadioButton6}, Item.ShakeTarget);
    // Needed even after the buttons are set: toggled is emitted only when a button changes state,
    // and the sound name and the enabled controls must be right in any case.
    UpdateState();
}

void TFormEDAnimationTiming::FormHide()
{
    // The edits have stored what the user changed.
    Item.FlashTarget = static_cast<uint8_t>(
        Checked({FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3}, Item.FlashTarget));
    Item.ShakeTarget = Checked({FUi->RadioButton4, FUi->RadioButton5, FUi->RadioButton6}, Item.ShakeTarget);
}

// Brings the sound name, the enabled controls and the sample up to date. The flash choice comes
// from the buttons, as Item.FlashTarget keeps its old value until FormHide.
void TFormEDAnimationTiming::UpdateState()
{
    FUi->DashBox1->SetText(ToQString(Item.Sound.Name));
    // Disabled controls keep their values: a flash turned off keeps its colour.
    const bool flash = FlashChoice() != 0;
    for (QWidget* control : std::initializer_list<QWidget*>{FUi->Slider1, FUi->Slider2, FUi->Slider3, FUi->Slider4,
                                                            FUi->DialEdit1, FUi->DialEdit2, FUi->DialEdit3,
                                                            FUi->DialEdit4})
        control->setEnabled(flash);
    FUi->ScrollFrame1->viewport()->update();
}

void TFormEDAnimationTiming::ScrollFrame1Paint(QPainter& canvas)
{
    // With the first button checked there is no flash, and the sample takes the palette's dark
    // colour. Otherwise each channel is scaled by 8, so a 5-bit 31 paints as 248. The strength has
    // no part in the sample.
    const QColor colour = FlashChoice() == 0
                              ? palette().color(QPalette::Dark)
                              : QColor(kSampleScale * FUi->Slider1->Position(), kSampleScale * FUi->Slider2->Position(),
                                       kSampleScale * FUi->Slider3->Position());
    canvas.fillRect(FUi->ScrollFrame1->viewport()->rect(), colour);
}

void TFormEDAnimationTiming::DashBox1Click()
{
    TFormSelSound picker(this);
    CenterOnOwner(&picker);
    // The picker works on a copy, so cancelling it leaves the effect's sound as it was.
    picker.Sound.Assign(Item.Sound);
    if (picker.exec() != QDialog::Accepted)
        return;
    Item.Sound.Assign(picker.Sound);
    UpdateState();
}
