/*
 * Asks for a table's new record count: the caller sets Count between construction and exec(),
 * showing the dialog puts it in the edit, and OK closes it unless the user refuses to lose
 * records.
 */
#include "shell/DataMaxChg.h"

#include <QShowEvent>

#include "platform/EditorLimits.h"
#include "shell/KeptDialValue.h"
#include "ui_DataMaxChg.h"

TFormDataMaxChange::TFormDataMaxChange(QWidget* owner)
    : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormDataMaxChange>())
{
    FUi->setupUi(this);
    FUi->DialEdit1->SetMinValue(1);
    FUi->DialEdit1->SetMaxValue(EditorLimits().MaxRecordCount);
    FCount = std::make_unique<TKeptDialValue>(FUi->DialEdit1, Count);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &TFormDataMaxChange::ButtonOkClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormDataMaxChange::~TFormDataMaxChange() = default;

void TFormDataMaxChange::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // Spontaneous show events come from the window system, as after minimising; loading again then
    // would overwrite what the user typed.
    if (!event->spontaneous())
        FormShow();
}

void TFormDataMaxChange::FormShow() { FCount->Show(); }

void TFormDataMaxChange::ButtonOkClick()
{
    if (FCount->Cut() && !ConfirmElementsLost(this))
        return;
    accept();
}
