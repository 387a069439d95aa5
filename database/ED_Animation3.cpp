#include "database/ED_Animation3.h"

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
#include "shell/SelSound.h"
#include "ui_ED_Animation3.h"

TAnimationTimingValues AnimationTimingValues;

namespace {

const GlobalResetEntry kEDAnimation3Reset([] { AnimationTimingValues = {}; });

// The sample shows the 5-bit colour on the 8-bit scale.
constexpr int32_t kSampleScale = 8;

int32_t Checked(std::initializer_list<QRadioButton*> buttons)
{
    int32_t index = 0;
    for (QRadioButton* button : buttons) {
        if (button->isChecked())
            return index;
        ++index;
    }
    return 0;
}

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
    for (QRadioButton* button : {FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3})
        connect(button, &QRadioButton::toggled, this, refresh);
    connect(FUi->DashBox1, &TDashBox::OnClick, this, &TFormEDAnimationTiming::DashBox1Click);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormEDAnimationTiming::~TFormEDAnimationTiming() { AnimationTimingValues.Frame = Item.Frame; }

void TFormEDAnimationTiming::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEDAnimationTiming::hideEvent(QHideEvent* event)
{
    TFormZynBase::hideEvent(event);
    if (!event->spontaneous())
        FormHide();
}

int32_t TFormEDAnimationTiming::FlashChoice() const
{
    return Checked({FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3});
}

int32_t TFormEDAnimationTiming::ShakeChoice() const
{
    return Checked({FUi->RadioButton4, FUi->RadioButton5, FUi->RadioButton6});
}

void TFormEDAnimationTiming::FormShow()
{
    FUi->DialEdit5->SetMaxValue(MaxFrame);
    FUi->DialEdit5->SetValue(Item.Frame);
    // Each edit moves its slider and stores its value as it is set.
    const int32_t red = Item.FlashRed, green = Item.FlashGreen, blue = Item.FlashBlue, strength = Item.FlashStrength;
    FUi->DialEdit1->SetValue(red);
    FUi->DialEdit2->SetValue(green);
    FUi->DialEdit3->SetValue(blue);
    FUi->DialEdit4->SetValue(strength);
    Check({FUi->RadioButton1, FUi->RadioButton2, FUi->RadioButton3}, Item.FlashTarget);
    Check({FUi->RadioButton4, FUi->RadioButton5, FUi->RadioButton6}, Item.ShakeTarget);
    UpdateState();
}

void TFormEDAnimationTiming::FormHide()
{
    Item.Frame = FUi->DialEdit5->Value();
    Item.FlashTarget = static_cast<uint8_t>(FlashChoice());
    Item.FlashRed = FUi->DialEdit1->Value();
    Item.FlashGreen = FUi->DialEdit2->Value();
    Item.FlashBlue = FUi->DialEdit3->Value();
    Item.FlashStrength = FUi->DialEdit4->Value();
    Item.ShakeTarget = ShakeChoice();
}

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
    picker.Sound.Assign(Item.Sound);
    if (picker.exec() != QDialog::Accepted)
        return;
    Item.Sound.Assign(picker.Sound);
    UpdateState();
}
