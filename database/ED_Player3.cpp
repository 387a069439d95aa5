/*
 * Collects the two end values and the growth of a curve for a caller that sets the bounds, then
 * the values, runs the dialog and reads the answers once it is accepted.
 */
#include "database/ED_Player3.h"

#include "ui_ED_Player3.h"

TFormEDPlayerParamGen::TFormEDPlayerParamGen(QWidget* owner)
    : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormEDPlayerParamGen>())
{
    FUi->setupUi(this);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormEDPlayerParamGen::~TFormEDPlayerParamGen() = default;

// One range serves both edits and nothing here orders them, so the last value may be lower than
// the first, which gives a falling curve.
void TFormEDPlayerParamGen::SetMinValue(int32_t value)
{
    FUi->DialEdit1->SetMinValue(value);
    FUi->DialEdit2->SetMinValue(value);
}

void TFormEDPlayerParamGen::SetMaxValue(int32_t value)
{
    FUi->DialEdit1->SetMaxValue(value);
    FUi->DialEdit2->SetMaxValue(value);
}

int32_t TFormEDPlayerParamGen::FirstValue() const { return FUi->DialEdit1->Value(); }

void TFormEDPlayerParamGen::SetFirstValue(int32_t value) { FUi->DialEdit1->SetValue(value); }

int32_t TFormEDPlayerParamGen::LastValue() const { return FUi->DialEdit2->Value(); }

void TFormEDPlayerParamGen::SetLastValue(int32_t value) { FUi->DialEdit2->SetValue(value); }

int32_t TFormEDPlayerParamGen::Growth() const { return FUi->Slider1->Position(); }
