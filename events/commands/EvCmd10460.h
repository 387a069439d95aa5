#pragma once
// "Modifier les HP": heroes gain or lose hit points, a fixed amount or the amount a variable
// holds; a loss may kill.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"
#include "events/commands/HeroTarget.h"

namespace Ui { class TFormEvCmd10460; }

struct TEvCmd10460Values {
    THeroTarget Target;
    int32_t Operation = 0;   // 0 heals, 1 hurts
    int32_t AmountKind = 0;  // 0 the amount, 1 the variable's
    int32_t Amount = 1;
    int32_t AmountVariable = 1;
    bool Kill = false;  // a hero whose HP fall to zero dies
};

class TFormEvCmd10460 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10460(QWidget* owner);
    ~TFormEvCmd10460() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10460> FUi;
    TEvCmd10460Values FValues;
    TEvCmdSelector FSelector;
};
