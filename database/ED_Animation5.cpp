#include "database/ED_Animation5.h"

#include <algorithm>

#include <QCheckBox>
#include <QShowEvent>

#include "controls/DialEdits.h"
#include "platform/GlobalReset.h"
#include "platform/Numbers.h"
#include "ui_ED_Animation5.h"

TAnimationComplementValues AnimationComplementValues;

namespace {

const GlobalResetEntry kEDAnimation5Reset([] { AnimationComplementValues = {}; });

constexpr int32_t kToTheEnd = 65535;

using TCellField = int32_t TZynAnimationCellItem::*;

// The fields of each group.
const std::vector<TCellField> kGroupFields[kComplementGroups] = {
    {&TZynAnimationCellItem::Section},
    {&TZynAnimationCellItem::X, &TZynAnimationCellItem::Y, &TZynAnimationCellItem::Zoom},
    {&TZynAnimationCellItem::Red, &TZynAnimationCellItem::Green, &TZynAnimationCellItem::Blue,
     &TZynAnimationCellItem::Saturation, &TZynAnimationCellItem::Transparency},
};

TZynAnimationCellItem* CellInUse(const TZynAnimationPatternItem& frame, int32_t index)
{
    TZynAnimationCellItem* cell = frame.Cells->GetItem(index);
    return cell && cell->Visible ? cell : nullptr;
}

}  // namespace

TFormEDAnimationComplement::TFormEDAnimationComplement(QWidget* owner)
    : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormEDAnimationComplement>())
{
    FUi->setupUi(this);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &TFormEDAnimationComplement::ButtonOkClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormEDAnimationComplement::~TFormEDAnimationComplement() = default;

void TFormEDAnimationComplement::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEDAnimationComplement::FormShow()
{
    const TAnimationComplementValues& v = AnimationComplementValues;
    const int32_t count = Item.GetFrameCount();
    for (TDialEdit* edit : {FUi->DialEdit1, FUi->DialEdit2})
        edit->SetMaxValue(count);
    FUi->DialEdit1->SetValue(static_cast<int32_t>(std::min<int64_t>(int64_t{v.First} + 1, count)));
    FUi->DialEdit2->SetValue(static_cast<int32_t>(std::min<int64_t>(int64_t{v.Last} + 1, count)));
    FUi->DialEdit3->SetValue(v.FirstCell + 1);
    FUi->DialEdit4->SetValue(v.LastCell + 1);
    FUi->CheckBox1->setChecked(v.Groups[cgSection]);
    FUi->CheckBox2->setChecked(v.Groups[cgPlace]);
    FUi->CheckBox3->setChecked(v.Groups[cgColour]);
}

void TFormEDAnimationComplement::Complement(TZynAnimationItem& item, int32_t a, int32_t b, int32_t p, int32_t q,
                                            const std::array<bool, kComplementGroups>& groups)
{
    TZynAnimationPattern& frames = *item.Frames;
    if (a < 0 || b >= frames.Count() || a >= b)
        return;
    const TZynAnimationPatternItem& first = *frames.GetItem(a);
    const TZynAnimationPatternItem& last = *frames.GetItem(b);
    for (int32_t l = p; l <= q; ++l) {
        TZynAnimationCellItem* start = CellInUse(first, l);
        TZynAnimationCellItem* end = CellInUse(last, l);
        if (!start || !end)
            continue;
        // Frame a's own cell is written last, from values read before.
        TZynAnimationCellItem from(1), to(1);
        from.Assign(*start);
        to.Assign(*end);
        for (int32_t v = 0; v < b - a; ++v) {
            TZynAnimationCell& cells = *frames.GetItem(a + v)->Cells;
            while (cells.Count() <= l)
                cells.Append()->Visible = 0;
            TZynAnimationCellItem& cell = *cells.GetItem(l);
            cell.Visible = 1;
            for (int32_t group = 0; group < kComplementGroups; ++group) {
                if (!groups[group])
                    continue;
                for (TCellField field : kGroupFields[group]) {
                    const double step = double(int64_t{v} * (int64_t{to.*field} - from.*field)) / (b - a);
                    cell.*field = static_cast<int32_t>(Round(from.*field + step));
                }
            }
        }
    }
}

void TFormEDAnimationComplement::ButtonOkClick()
{
    const int32_t f1 = FUi->DialEdit1->Value() - 1, f2 = FUi->DialEdit2->Value() - 1;
    const int32_t c1 = FUi->DialEdit3->Value() - 1, c2 = FUi->DialEdit4->Value() - 1;
    const int32_t a = std::min(f1, f2), b = std::max(f1, f2);
    const int32_t p = std::min(c1, c2), q = std::max(c1, c2);
    const std::array<bool, kComplementGroups> groups = {FUi->CheckBox1->isChecked(), FUi->CheckBox2->isChecked(),
                                                        FUi->CheckBox3->isChecked()};
    AnimationComplementValues = {a, b == Item.GetFrameCount() - 1 ? kToTheEnd : b, p, q, groups};
    Complement(Item, a, b, p, q, groups);
    accept();
}
