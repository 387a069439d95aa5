#pragma once
// "Modifier l'équipement": heroes equip an item, fixed or held by a variable, or take off what
// one slot holds, or everything.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"
#include "events/commands/HeroTarget.h"

namespace Ui { class TFormEvCmd10450; }

struct TEvCmd10450Values {
    THeroTarget Target;
    int32_t Operation = 0;  // 0 equips, 1 takes off
    int32_t ItemKind = 0;   // 0 the item, 1 the variable's
    int32_t Item = 1;
    int32_t ItemVariable = 1;
    int32_t OtherItem = 0;  // of a kind that no button stands for
    int32_t Slot = 5;  // 0 weapon, 1 shield, 2 armour, 3 helmet, 4 accessory, 5 all
    int32_t OtherThird = 0;  // parameters 3 and 4 with an operation that no button stands for
    int32_t OtherFourth = 0;
};

class TFormEvCmd10450 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10450(QWidget* owner);
    ~TFormEvCmd10450() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10450> FUi;
    TEvCmd10450Values FValues;
    TEvCmdSelector FSelector;
};
