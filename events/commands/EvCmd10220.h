#pragma once
// "Modifier variable(s)": one operation on one variable, a range of variables or the variable
// whose id another holds, with an operand of nine kinds. In battle events the event operand
// gives way to a monster of the battle.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/CommandDialogUtils.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd10220; }

// The operand kinds that name something of the map or of the battle.
inline constexpr int32_t kOperandEvent = 6;
inline constexpr int32_t kOperandMonster = 8;

// The "Autre" operand's stored code and its row: 0 and 1 stay, 9 is row 2, other codes shift by one.
int32_t OtherValuePosition(int32_t code);
int32_t OtherValueCode(int32_t position);

struct TEvCmd10220Values {
    int32_t TargetKind = 0;  // 0 one variable, 1 a range, 2 the variable another holds
    int32_t Variable = 1;
    int32_t RangeFirst = 1;
    int32_t RangeLast = 1;
    int32_t TargetPointer = 1;
    int32_t OtherFirst = 0;  // parameters 1 and 2 with a target kind that no button stands for
    int32_t OtherLast = 0;
    int32_t Operation = 0;
    int32_t OperandKind = 0;
    int32_t Constant = 0;
    int32_t OperandVariable = 1;
    int32_t OperandPointer = 1;
    int32_t RandomLower = 0;
    int32_t RandomUpper = 0;
    int32_t Item = 1;
    int32_t ItemHow = 0;  // 0 possessed, 1 equipped
    int32_t Hero = 1;
    int32_t HeroValue = 0;
    int32_t EventCode = kTargetHero;
    int32_t EventValue = 0;
    int32_t OtherCode = 0;
    int32_t MonsterMember = 0;
    int32_t MonsterValue = 0;
    int32_t OtherValue = 0;  // parameters 5 and 6 with an operand kind that no button stands for
    int32_t OtherSecondValue = 0;

    // The operand's value of Kind (parameter 5), and its second value (parameter 6) for the
    // kinds that have one, or that no button stands for; nullptr otherwise.
    int32_t* OperandValue(int32_t kind);
    int32_t* OperandSecondValue(int32_t kind);
};

class TFormEvCmd10220 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10220(QWidget* owner);
    ~TFormEvCmd10220() override;

    void FormShow();
    void ButtonOkClick();
    void ComboBox5Change(int row);
    void ComboBox6Change(int row);
    void ComboBox7Change(int row);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The event or member lists and the other value, which the selector's bindings do not cover.
    void RefreshOwnLists();

    std::unique_ptr<Ui::TFormEvCmd10220> FUi;
    TEvCmd10220Values FValues;
    TEvCmdSelector FSelector;
    TTargetList FEvents;
};
