#pragma once
// "Modifier les caractéristiques de base": heroes gain or lose points of one base statistic, a
// fixed number or the number a variable holds.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"
#include "events/commands/HeroTarget.h"

namespace Ui { class TFormEvCmd10430; }

struct TEvCmd10430Values {
    THeroTarget Target;
    int32_t Operation = 0;   // 0 adds points, 1 removes them
    int32_t Statistic = 0;   // 0 HP max, 1 MP max, 2 attack, 3 defence, 4 intelligence, 5 agility
    int32_t AmountKind = 0;  // 0 the number, 1 the variable's
    int32_t Amount = 1;
    int32_t AmountVariable = 1;
    int32_t OtherAmount = 0;  // of a kind that no button stands for
};

class TFormEvCmd10430 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10430(QWidget* owner);
    ~TFormEvCmd10430() override;

    void FormShow();
    void ComboBox2Change();
    void DialEdit1Change();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The edit's maximum follows the statistic; the amount keeps a larger value until OK.
    void ShowAmount();

    std::unique_ptr<Ui::TFormEvCmd10430> FUi;
    TEvCmd10430Values FValues;
    TEvCmdSelector FSelector;
};
