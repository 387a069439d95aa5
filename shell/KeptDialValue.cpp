#include "shell/KeptDialValue.h"

#include <QScopedValueRollback>

#include "controls/DialEdits.h"
#include "platform/MessageBox.h"

TKeptDialValue::TKeptDialValue(TDialEdit* edit, int32_t& value) : FEdit(edit), FValue(value)
{
    FChange = QObject::connect(edit, &TDialEdit::OnChange, edit, [this] {
        if (!FShowing)
            FValue = FEdit->Value();
    });
}

TKeptDialValue::~TKeptDialValue() { QObject::disconnect(FChange); }

void TKeptDialValue::Show()
{
    FRead = FValue;
    const QScopedValueRollback<bool> showing(FShowing, true);
    FEdit->SetValue(FValue);
}

bool TKeptDialValue::Cut() const { return FValue < FRead; }

bool TKeptDialValue::CutPastBound() const { return Cut() && FRead > FEdit->MaxValue(); }

bool ConfirmElementsLost(QWidget* owner)
{
    return ShowMessageBox("Des éléments seront perdus à la suite de cette opération, êtes-vous "
                          "sûr(e) de vouloir procéder?",
                          MB_YESNO | MB_ICONWARNING, owner) == IDYES;
}
