#pragma once
// "Nombre max d'éléments": the number of records a table is to hold.
#include <cstdint>
#include <memory>

#include "shell/ZynBase.h"

namespace Ui {
class TFormDataMaxChange;
}

class TFormDataMaxChange : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormDataMaxChange(QWidget* owner);
    ~TFormDataMaxChange() override;

    // The number of records: the present one in, the chosen one out.
    int32_t Count = 1;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    // A smaller count asks first: records will be lost. No keeps the dialog open.
    void ButtonOkClick();

    std::unique_ptr<Ui::TFormDataMaxChange> FUi;
};
