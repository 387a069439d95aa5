/*
 * Lets the user set an animation's frame count. The caller puts the current count in Count before
 * the dialog shows, and FormShow loads it into the edit through the kept value. OK may first ask
 * about lost frames.
 */
#include "database/ED_Animation2.h"

#include <QShowEvent>

#include "controls/DialEdits.h"
#include "platform/EditorLimits.h"
#include "shell/KeptDialValue.h"
#include "ui_ED_Animation2.h"

TFormEDAnimationFrameMax::TFormEDAnimationFrameMax(QWidget* owner)
    : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormEDAnimationFrameMax>())
{
    FUi->setupUi(this);
    FUi->DialEdit1->SetMaxValue(EditorLimits().MaxAnimationFrames);
    FCount = std::make_unique<TKeptDialValue>(FUi->DialEdit1, Count);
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

void TFormEDAnimationFrameMax::FormShow() { FCount->Show(); }

void TFormEDAnimationFrameMax::ButtonOkClick()
{
    // Refusing the question returns before accept(), so the dialog stays open and the user can
    // still correct the number or cancel.
    if (FCount->CutPastBound() && !ConfirmElementsLost(this))
        return;
    accept();
}
