#include "database/ED_Animation6.h"

#include <algorithm>

#include <QCheckBox>
#include <QPainter>
#include <QShowEvent>

#include "controls/DialEdits.h"
#include "controls/MarkListBox.h"
#include "controls/ScrollFrame.h"
#include "controls/Slider.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/EditorLimits.h"
#include "platform/GlobalReset.h"
#include "platform/Numbers.h"
#include "platform/qt/QtStrings.h"
#include "ui_ED_Animation6.h"

TAnimationManyCellValues AnimationManyCellValues;

namespace {

const GlobalResetEntry kEDAnimation6Reset([] { AnimationManyCellValues = {}; });

constexpr int32_t kEDAnimation6SliderStep = 10;

}  // namespace

TFormEDAnimationManyCell::TFormEDAnimationManyCell(QWidget* owner)
    : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormEDAnimationManyCell>())
{
    FUi->setupUi(this);
    FUi->MarkListBox1->SetMode(mmCheck);
    TScrollFrame* sample = FUi->ScrollFrame1;
    sample->HorzScrollBar().SetVisible(false);
    sample->VertScrollBar().SetVisible(false);
    const int border = 2 * sample->frameWidth();
    sample->setFixedSize(kColorBarWidth * kColorBarCount + border, kColorBarHeight + border);
    connect(sample, &TScrollFrame::OnPaint, this, &TFormEDAnimationManyCell::ScrollFrame1Paint);
    const auto retone = [this] {
        ColorBar.SetTone(FRed, FGreen, FBlue, FSaturation);
        FUi->ScrollFrame1->viewport()->update();
    };
    CoupleSliderAndDial(FUi->Slider1, FUi->DialEdit1, kEDAnimation6SliderStep, FUpdating, FRed, retone);
    CoupleSliderAndDial(FUi->Slider2, FUi->DialEdit2, kEDAnimation6SliderStep, FUpdating, FGreen, retone);
    CoupleSliderAndDial(FUi->Slider3, FUi->DialEdit3, kEDAnimation6SliderStep, FUpdating, FBlue, retone);
    CoupleSliderAndDial(FUi->Slider4, FUi->DialEdit4, kEDAnimation6SliderStep, FUpdating, FSaturation, retone);
    for (QCheckBox* box : {FUi->CheckBox1, FUi->CheckBox2, FUi->CheckBox3, FUi->CheckBox4})
        connect(box, &QCheckBox::toggled, this, &TFormEDAnimationManyCell::UpdateState);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &TFormEDAnimationManyCell::ButtonOkClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormEDAnimationManyCell::~TFormEDAnimationManyCell() = default;

void TFormEDAnimationManyCell::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEDAnimationManyCell::FormShow()
{
    const TAnimationManyCellValues& v = AnimationManyCellValues;
    TMarkListBox* list = FUi->MarkListBox1;
    list->clear();
    QStringList rows;
    for (int32_t f = 0; f < Item.GetFrameCount(); ++f)
        rows << ToQString(Format("< %.3d >", f + 1));
    list->addItems(rows);
    for (int32_t f = 0; f < Item.GetFrameCount() && f < static_cast<int32_t>(v.Marks.size()); ++f)
        list->SetChecked(f, v.Marks[f]);
    list->SetItemIndex(0);
    QCheckBox* const cells[] = {FUi->CheckBoxCell1, FUi->CheckBoxCell2, FUi->CheckBoxCell3, FUi->CheckBoxCell4,
                                FUi->CheckBoxCell5, FUi->CheckBoxCell6, FUi->CheckBoxCell7, FUi->CheckBoxCell8};
    for (int32_t k = 0; k < 8; ++k)
        cells[k]->setChecked(v.Cells[k]);
    FUi->CheckBox1->setChecked(v.Groups[mgSection]);
    FUi->CheckBox2->setChecked(v.Groups[mgZoom]);
    FUi->CheckBox3->setChecked(v.Groups[mgTransparency]);
    FUi->CheckBox4->setChecked(v.Groups[mgTone]);
    FUi->DialEdit5->SetValue(v.Section + 1);
    FUi->DialEdit6->SetValue(v.Zoom);
    FUi->DialEdit7->SetValue(v.Transparency);
    FUi->DialEdit1->SetValue(v.Red);
    FUi->DialEdit2->SetValue(v.Green);
    FUi->DialEdit3->SetValue(v.Blue);
    FUi->DialEdit4->SetValue(v.Saturation);
    UpdateState();
}

void TFormEDAnimationManyCell::UpdateState()
{
    const auto enable = [](bool enabled, std::initializer_list<QWidget*> controls) {
        for (QWidget* control : controls)
            control->setEnabled(enabled);
    };
    enable(FUi->CheckBox1->isChecked(), {FUi->DialEdit5});
    enable(FUi->CheckBox2->isChecked(), {FUi->DialEdit6, FUi->Label6});
    enable(FUi->CheckBox3->isChecked(), {FUi->DialEdit7, FUi->Label7});
    enable(FUi->CheckBox4->isChecked(), {FUi->ToneBox});
    FUi->ScrollFrame1->viewport()->update();
}

void TFormEDAnimationManyCell::ScrollFrame1Paint(QPainter& canvas)
{
    if (FUi->CheckBox4->isChecked())
        ColorBar.Draw(canvas);
    else
        canvas.fillRect(FUi->ScrollFrame1->viewport()->rect(), palette().color(QPalette::Dark));
}

void TFormEDAnimationManyCell::Apply(TZynAnimationItem& item, const TAnimationManyCellValues& v)
{
    for (int32_t f = 0; f < item.GetFrameCount() && f < static_cast<int32_t>(v.Marks.size()); ++f) {
        if (!v.Marks[f])
            continue;
        TZynAnimationCell& cells = *item.Frames->GetItem(f)->Cells;
        for (int32_t k = 0; k < 8 && k < cells.Count(); ++k) {
            TZynAnimationCellItem& cell = *cells.GetItem(k);
            if (!v.Cells[k] || !cell.Visible)
                continue;
            if (v.Groups[mgSection])
                cell.Section = v.Section;
            if (v.Groups[mgZoom])
                cell.Zoom = v.Zoom;
            if (v.Groups[mgTransparency])
                cell.Transparency = v.Transparency;
            if (v.Groups[mgTone]) {
                cell.Red = v.Red;
                cell.Green = v.Green;
                cell.Blue = v.Blue;
                cell.Saturation = v.Saturation;
            }
        }
    }
}

void TFormEDAnimationManyCell::ButtonOkClick()
{
    TAnimationManyCellValues& v = AnimationManyCellValues;
    // The marks follow the frame limit, so every frame of any animation has one.
    TMarkListBox* list = FUi->MarkListBox1;
    v.Marks.resize(std::max({size_t(EditorLimits().MaxAnimationFrames), size_t(list->count()), v.Marks.size()}), false);
    for (int32_t f = 0; f < list->count() && f < static_cast<int32_t>(v.Marks.size()); ++f)
        v.Marks[f] = list->GetChecked(f);
    QCheckBox* const cells[] = {FUi->CheckBoxCell1, FUi->CheckBoxCell2, FUi->CheckBoxCell3, FUi->CheckBoxCell4,
                                FUi->CheckBoxCell5, FUi->CheckBoxCell6, FUi->CheckBoxCell7, FUi->CheckBoxCell8};
    for (int32_t k = 0; k < 8; ++k)
        v.Cells[k] = cells[k]->isChecked();
    v.Groups = {FUi->CheckBox1->isChecked(), FUi->CheckBox2->isChecked(), FUi->CheckBox3->isChecked(),
                FUi->CheckBox4->isChecked()};
    v.Section = FUi->DialEdit5->Value() - 1;
    v.Zoom = FUi->DialEdit6->Value();
    v.Transparency = FUi->DialEdit7->Value();
    v.Red = FUi->DialEdit1->Value();
    v.Green = FUi->DialEdit2->Value();
    v.Blue = FUi->DialEdit3->Value();
    v.Saturation = FUi->DialEdit4->Value();
    Apply(Item, v);
    accept();
}
