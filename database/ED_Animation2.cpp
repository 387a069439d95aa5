#include "database/ED_Animation2.h"

#include <QShowEvent>

#include "controls/DialEdits.h"
#include "platform/EditorLimits.h"
#include "ui_ED_Animation2.h"

TFormEDAnimationFrameMax::TFormEDAnimationFrameMax(QWidget* owner)
    : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormEDAnimationFrameMax>())
{
    FUi->setupUi(this);
    FUi->DialEdit1->SetMaxValue(EditorLimits().MaxAnimationFrames);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &TFormEDAnimationFrameMax::ButtonOkClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormEDAnimationFrameMax::~TFormEDAnimationFrameMax() = default;

void TFormEDAnimationFrameMax::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEDAnimationFrameMax::FormShow() { FUi->DialEdit1->SetValue(Count); }

void TFormEDAnimationFrameMax::ButtonOkClick()
{
    Count = FUi->DialEdit1->Value();
    accept();
}
