#pragma once
// "Modifier les MP": heroes gain or lose magic points, a fixed amount or the amount a variable
// holds.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"
#include "events/commands/HeroTarget.h"

namespace Ui { class TFormEvCmd10470; }

struct TEvCmd10470Values {
    THeroTarget Target;
    int32_t Operation = 0;   // 0 adds, 1 takes away
    int32_t AmountKind = 0;  // 0 the amount, 1 the variable's
    int32_t Amount = 1;
    int32_t AmountVariable = 1;
};

class TFormEvCmd10470 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10470(QWidget* owner);
    ~TFormEvCmd10470() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10470> FUi;
    TEvCmd10470Values FValues;
    TEvCmdSelector FSelector;
};
