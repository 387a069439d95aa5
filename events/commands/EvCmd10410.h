#pragma once
// "Modifier les points d'expérience": heroes gain or lose experience points, a fixed amount or
// the amount a variable holds, with the level-up message or without it.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"
#include "events/commands/HeroTarget.h"

namespace Ui { class TFormEvCmd10410; }

struct TEvCmd10410Values {
    THeroTarget Target;
    int32_t Operation = 0;   // 0 adds points, 1 removes them
    int32_t AmountKind = 0;  // 0 the amount, 1 the variable's
    int32_t Amount = 1;
    int32_t AmountVariable = 1;
    int32_t Message = 0;  // 1 shows the level-up message
};

class TFormEvCmd10410 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10410(QWidget* owner);
    ~TFormEvCmd10410() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10410> FUi;
    TEvCmd10410Values FValues;
    TEvCmdSelector FSelector;
};
