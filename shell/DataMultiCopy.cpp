#include "shell/DataMultiCopy.h"

#include <QShowEvent>

#include "platform/EditorLimits.h"
#include "ui_DataMultiCopy.h"

TFormDataMultiCopy::TFormDataMultiCopy(QWidget* owner)
    : TFormZynBase(owner), ui(std::make_unique<Ui::TFormDataMultiCopy>())
{
    ui->setupUi(this);
    ui->DialEdit1->SetMinValue(1);
    ui->DialEdit1->SetMaxValue(EditorLimits().MaxRecordCount);
    connect(ui->ButtonOk, &QPushButton::clicked, this, &TFormDataMultiCopy::ButtonOkClick);
    connect(ui->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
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
    ui->DialEdit1->SetMaxValue(MaxCount);
    ui->DialEdit1->SetValue(Count);
}

void TFormDataMultiCopy::ButtonOkClick()
{
    Count = ui->DialEdit1->Value();
    accept();
}
