#include "database/ED_Animation7.h"

#include <algorithm>

#include <QShowEvent>

#include "controls/DialEdits.h"
#include "platform/GlobalReset.h"
#include "shell/QtRoutines.h"
#include "ui_ED_Animation7.h"

TAnimationFrameToolValues AnimationFrameToolValues;

namespace {

const GlobalResetEntry kEDAnimation7Reset([] { AnimationFrameToolValues = {}; });

constexpr int32_t kEDAnimation7ToTheEnd = 65535;

}  // namespace

TFormEDAnimationFrameTool::TFormEDAnimationFrameTool(QWidget* owner)
    : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormEDAnimationFrameTool>())
{
    FUi->setupUi(this);
    const std::pair<TDialEdit*, int32_t TAnimationFrameToolValues::*> edits[] = {
        {FUi->DialEdit1, &TAnimationFrameToolValues::First},
        {FUi->DialEdit2, &TAnimationFrameToolValues::Last},
        {FUi->DialEdit3, &TAnimationFrameToolValues::Destination},
    };
    for (const auto& [edit, field] : edits)
        connect(edit, &TDialEdit::OnChange, this, [this, edit = edit, field = field] {
            // An edit emptied by its disabling keeps the value it had.
            if (edit->isEnabled())
                FValues.*field = edit->Value() - 1;
        });
    connect(FUi->RadioButton1, &QRadioButton::toggled, this, &TFormEDAnimationFrameTool::ActionClick);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &TFormEDAnimationFrameTool::ButtonOkClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormEDAnimationFrameTool::~TFormEDAnimationFrameTool() = default;

void TFormEDAnimationFrameTool::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEDAnimationFrameTool::FormShow()
{
    FValues = AnimationFrameToolValues;
    const TAnimationFrameToolValues remembered = FValues;
    const int32_t count = Item.GetFrameCount();
    for (TDialEdit* edit : {FUi->DialEdit1, FUi->DialEdit2, FUi->DialEdit3}) {
        edit->SetMinValue(1);
        edit->SetMaxValue(count);
    }
    FUi->DialEdit1->SetValue(static_cast<int32_t>(std::min<int64_t>(int64_t{remembered.First} + 1, count)));
    FUi->DialEdit2->SetValue(static_cast<int32_t>(std::min<int64_t>(int64_t{remembered.Last} + 1, count)));
    FValues.Destination = remembered.Destination;
    (remembered.Action == 1 ? FUi->RadioButton2 : FUi->RadioButton1)->setChecked(true);
    ActionClick();
}

void TFormEDAnimationFrameTool::ActionClick()
{
    const bool copy = FUi->RadioButton1->isChecked();
    FValues.Action = copy ? 0 : 1;
    EnableControls(copy, {FUi->GroupBox3, FUi->DialEdit3});
    if (copy)
        FUi->DialEdit3->SetValue(static_cast<int32_t>(std::min<int64_t>(int64_t{FValues.Destination} + 1, Item.GetFrameCount())));
}

void TFormEDAnimationFrameTool::CopyFrames(TZynAnimationItem& item, int32_t first, int32_t last, int32_t destination)
{
    TZynAnimationPattern& frames = *item.Frames;
    const int32_t k = last - first;
    const auto copy = [&](int32_t j) {
        if (destination + j < frames.Count() && first + j < frames.Count())
            frames.GetItem(destination + j)->Assign(*frames.GetItem(first + j));
    };
    // Copying away from the overlap keeps the source intact.
    if (destination < first)
        for (int32_t j = 0; j <= k; ++j)
            copy(j);
    else if (destination > first)
        for (int32_t j = k; j >= 0; --j)
            copy(j);
}

void TFormEDAnimationFrameTool::ClearFrames(TZynAnimationItem& item, int32_t first, int32_t last)
{
    for (int32_t f = first; f <= last && f < item.GetFrameCount(); ++f)
        item.Frames->GetItem(f)->Cells->Clear();
}

void TFormEDAnimationFrameTool::ButtonOkClick()
{
    const int32_t first = std::min(FValues.First, FValues.Last);
    const int32_t last = std::max(FValues.First, FValues.Last);
    AnimationFrameToolValues = {first, last == Item.GetFrameCount() - 1 ? kEDAnimation7ToTheEnd : last, FValues.Destination,
                                FValues.Action};
    if (FValues.Action == 0)
        CopyFrames(Item, first, last, FValues.Destination);
    else
        ClearFrames(Item, first, last);
    accept();
}
