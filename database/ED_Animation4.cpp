#include "database/ED_Animation4.h"

#include <QShowEvent>

#include "controls/DialEdits.h"
#include "controls/ScrollFrame.h"
#include "controls/Slider.h"
#include "events/commands/CommandDialogUtils.h"
#include "ui_ED_Animation4.h"

namespace {

constexpr int32_t kSliderStep = 10;  // the percentage of one slider step

}  // namespace

TFormEDAnimationCell::TFormEDAnimationCell(QWidget* owner)
    : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormEDAnimationCell>())
{
    FUi->setupUi(this);
    TScrollFrame* sample = FUi->ScrollFrame1;
    sample->HorzScrollBar().SetVisible(false);
    sample->VertScrollBar().SetVisible(false);
    const int border = 2 * sample->frameWidth();
    sample->setFixedSize(kColorBarWidth * kColorBarCount + border, kColorBarHeight + border);
    connect(sample, &TScrollFrame::OnPaint, this, [this](QPainter& canvas) { ColorBar.Draw(canvas); });

    const auto retone = [this] { Retone(); };
    CoupleSliderAndDial(FUi->Slider1, FUi->DialEdit1, kSliderStep, FUpdating, Item.Red, retone);
    CoupleSliderAndDial(FUi->Slider2, FUi->DialEdit2, kSliderStep, FUpdating, Item.Green, retone);
    CoupleSliderAndDial(FUi->Slider3, FUi->DialEdit3, kSliderStep, FUpdating, Item.Blue, retone);
    CoupleSliderAndDial(FUi->Slider4, FUi->DialEdit4, kSliderStep, FUpdating, Item.Saturation, retone);
    connect(FUi->DialEdit5, &TDialEdit::OnChange, this, [this] { Item.Section = FUi->DialEdit5->Value() - 1; });
    connect(FUi->DialEdit6, &TDialEdit::OnChange, this, [this] { Item.Zoom = FUi->DialEdit6->Value(); });
    connect(FUi->DialEdit7, &TDialEdit::OnChange, this, [this] { Item.Transparency = FUi->DialEdit7->Value(); });
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormEDAnimationCell::~TFormEDAnimationCell() = default;

void TFormEDAnimationCell::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEDAnimationCell::FormShow()
{
    // Each edit stores what it shows, the value kept inside its bounds.
    const int32_t section = Item.Section, zoom = Item.Zoom, transparency = Item.Transparency;
    const int32_t red = Item.Red, green = Item.Green, blue = Item.Blue, saturation = Item.Saturation;
    FUi->DialEdit5->SetValue(section + 1);
    FUi->DialEdit6->SetValue(zoom);
    FUi->DialEdit7->SetValue(transparency);
    FUi->DialEdit1->SetValue(red);
    FUi->DialEdit2->SetValue(green);
    FUi->DialEdit3->SetValue(blue);
    FUi->DialEdit4->SetValue(saturation);
    Retone();
}

void TFormEDAnimationCell::Retone()
{
    ColorBar.SetTone(Item.Red, Item.Green, Item.Blue, Item.Saturation);
    FUi->ScrollFrame1->viewport()->update();
}
