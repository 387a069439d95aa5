#include "shell/DataMaxChg.h"

#include <QShowEvent>

#include "platform/EditorLimits.h"
#include "platform/MessageBox.h"
#include "ui_DataMaxChg.h"

TFormDataMaxChange::TFormDataMaxChange(QWidget* owner)
    : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormDataMaxChange>())
{
    FUi->setupUi(this);
    FUi->DialEdit1->SetMinValue(1);
    FUi->DialEdit1->SetMaxValue(EditorLimits().MaxRecordCount);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &TFormDataMaxChange::ButtonOkClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormDataMaxChange::~TFormDataMaxChange() = default;

void TFormDataMaxChange::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormDataMaxChange::FormShow() { FUi->DialEdit1->SetValue(Count); }

void TFormDataMaxChange::ButtonOkClick()
{
    const int32_t count = FUi->DialEdit1->Value();
    if (count < Count &&
        ShowMessageBox("Des éléments seront perdus à la suite de cette opération, êtes-vous "
                       "sûr(e) de vouloir procéder?",
                       MB_YESNO | MB_ICONWARNING, this) != IDYES)
        return;
    Count = count;
    accept();
}
