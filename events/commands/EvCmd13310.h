#pragma once
// "Conditions" in a battle event: runs its body when a switch, a variable, a hero or a monster
// meets a condition, and optionally an else body. Editing keeps both bodies.
#include <array>
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/EventCommands.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd13310; }

struct TEvCmd13310Values {
    int32_t Kind = 0;  // 0 switch, 1 variable, 2 hero can act, 3 monster can act, 4 monster targeted, 5 hero uses a command
    int32_t Switch = 1;
    int32_t SwitchOff = 0;  // 0 on, 1 off
    int32_t Variable = 1;
    int32_t OperandKind = 0;  // 0 the constant, 1 the compared variable's
    int32_t Constant = 0;
    int32_t ComparedVariable = 1;
    int32_t OtherOperand = 0;  // of an operand kind that no button stands for
    int32_t Comparison = 0;  // 0 equal to 5 different
    int32_t ActingHero = 1;
    int32_t ActingMonster = 0;  // a member of the group, from 0
    int32_t ElseBranch = 0;
    int32_t TargetedMonster = 0;
    int32_t CommandHero = 1;
    int32_t Command = 1;  // a battle command of the battle settings
    std::array<int32_t, 4> OtherOperands{};  // p1 to p4 of a kind that no button stands for
};

class TFormEvCmd13310 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd13310(QWidget* owner);
    ~TFormEvCmd13310() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd13310> FUi;
    TEvCmd13310Values FValues;
    TCommandBodies FBodies;  // the condition's body and the else body
    TEvCmdSelector FSelector;
};
