#pragma once
// "Simuler une attaque ennemie": heroes take the damage of an attack of the given power, their
// defence and intelligence weighing against it, and the damage may be kept in a variable.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"
#include "events/commands/HeroTarget.h"

namespace Ui { class TFormEvCmd10500; }

struct TEvCmd10500Values {
    THeroTarget Target;
    int32_t Power = 1;
    int32_t DefenceEffect = 100;       // per cent
    int32_t IntelligenceEffect = 0;    // per cent
    int32_t Variance = 5;
    int32_t StoreDamage = 0;  // not 0: the damage is stored in the variable
    int32_t DamageVariable = 1;
};

class TFormEvCmd10500 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10500(QWidget* owner);
    ~TFormEvCmd10500() override;

    void FormShow();
    void CheckBox1Click();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10500> FUi;
    TEvCmd10500Values FValues;
    TEvCmdSelector FSelector;
    const TKeptFlag* FStoreDamage = nullptr;  // bound to the store box
};
