/*
 * Asks how many records to copy: the caller sets MaxCount and Count before exec(), showing the
 * dialog loads them into the edit, and only OK writes the edit's number back to Count.
 */
#include "shell/DataMultiCopy.h"

#include <QShowEvent>

#include "platform/EditorLimits.h"
#include "ui_DataMultiCopy.h"

TFormDataMultiCopy::TFormDataMultiCopy(QWidget* owner)
    : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormDataMultiCopy>())
{
    FUi->setupUi(this);
    FUi->DialEdit1->SetMinValue(1);
    FUi->DialEdit1->SetMaxValue(EditorLimits().MaxRecordCount);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &TFormDataMultiCopy::ButtonOkClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormDataMultiCopy::~TFormDataMultiCopy() = default;

void TFormDataMultiCopy::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormDataMultiCopy::FormShow()
{
    // The table's own maximum replaces the general one from the constructor before the value goes
    // in, so Count is held against the right limit.
    FUi->DialEdit1->SetMaxValue(MaxCount);
    FUi->DialEdit1->SetValue(Count);
}

void TFormDataMultiCopy::ButtonOkClick()
{
    Count = FUi->DialEdit1->Value();
    accept();
}
