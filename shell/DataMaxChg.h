#pragma once
// "Nombre max d'éléments": the number of records a table is to hold.
#include <cstdint>
#include <memory>

#include "shell/ZynBase.h"

class TKeptDialValue;
namespace Ui {
class TFormDataMaxChange;
}

class TFormDataMaxChange : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormDataMaxChange(QWidget* owner);
    ~TFormDataMaxChange() override;

    // The number of records: the present one in, the chosen one out after OK. A count above the
    // edit's maximum stays as it is unless the user changes it.
    int32_t Count = 1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    // A count the user made smaller asks first: records will be lost. No keeps the dialog open.
    void ButtonOkClick();

    std::unique_ptr<Ui::TFormDataMaxChange> FUi;
    std::unique_ptr<TKeptDialValue> FCount;
};
