#pragma once
// "Ajouter/Retirer monnaie": adds money to the party or takes it away, a fixed amount or the
// amount a variable holds.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd10310; }

struct TEvCmd10310Values {
    int32_t Operation = 0;  // 0 add, 1 take away
    int32_t AmountKind = 0;  // 0 the amount, 1 the variable's
    int32_t Amount = 1;
    int32_t AmountVariable = 1;
    int32_t OtherAmount = 0;  // of a kind that no button stands for
};

class TFormEvCmd10310 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10310(QWidget* owner);
    ~TFormEvCmd10310() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10310> FUi;
    TEvCmd10310Values FValues;
    TEvCmdSelector FSelector;
};
