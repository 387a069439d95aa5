/*
 * Edits one animation cell: its section, zoom, transparency and colour tone, with a colour bar
 * previewing the tone. FormShow loads the controls from Item, and each tone change calls Retone,
 * which hands Item's values to the bar and repaints it.
 */
#include "database/ED_Animation4.h"

#include <utility>

#include <QShowEvent>

#include "controls/DialEdits.h"
#include "controls/ScrollFrame.h"
#include "controls/Slider.h"
#include "events/commands/CommandDialogUtils.h"
#include "shell/KeptDialValue.h"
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
    // A fixed size includes the frame on both sides. Adding it twice, with the scroll bars hidden,
    // leaves a viewport exactly as large as the colour bar.
    const int border = 2 * sample->frameWidth();
    sample->setFixedSize(kColorBarWidth * kColorBarCount + border, kColorBarHeight + border);
    connect(sample, &TScrollFrame::OnPaint, this, [this](QPainter& canvas) { ColorBar.Draw(canvas); });

    const auto retone = [this] { Retone(); };
    // With a step of 10, slider position 7 stands for 70 percent.
    CoupleSliderAndDial(FUi->Slider1, FUi->DialEdit1, kSliderStep, FUpdating, Item.Red, retone);
    CoupleSliderAndDial(FUi->Slider2, FUi->DialEdit2, kSliderStep, FUpdating, Item.Green, retone);
    CoupleSliderAndDial(FUi->Slider3, FUi->DialEdit3, kSliderStep, FUpdating, Item.Blue, retone);
    CoupleSliderAndDial(FUi->Slider4, FUi->DialEdit4, kSliderStep, FUpdating, Item.Saturation, retone);
    // The section edit numbers the sections from 1.
    FKeptValues.push_back(std::make_unique<TKeptDialValue>(FUi->DialEdit5, Item.Section, 1));
    // These values appear in their edits without an offset, unlike the section, where a stored 4
    // shows as 5.
    const std::pair<TDialEdit*, int32_t&> kept[] = {{FUi->DialEdit6, Item.Zoom},  {FUi->DialEdit7, Item.Transparency},
                                                    {FUi->DialEdit1, Item.Red},   {FUi->DialEdit2, Item.Green},
                                                    {FUi->DialEdit3, Item.Blue}, {FUi->DialEdit4, Item.Saturation}};
    for (const auto& [edit, value] : kept)
        FKeptValues.push_back(std::make_unique<TKeptDialValue>(edit, value));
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
    for (const auto& kept : FKeptValues)
        kept->Show();
    // Gives the bar its first tone even if loading the edits reported no change.
    Retone();
}

void TFormEDAnimationCell::Retone()
{
    // The tone is read from Item rather than from the controls, and set before the repaint is
    // requested, because painting draws whatever tone the bar holds.
    ColorBar.SetTone(Item.Red, Item.Green, Item.Blue, Item.Saturation);
    FUi->ScrollFrame1->viewport()->update();
}
