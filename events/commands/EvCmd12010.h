#pragma once
// "Conditions": runs its first body when a condition holds and, with the else option, a second
// body otherwise. The condition is a switch, a variable, a timer, the money, an item, a hero, a
// character's direction, the party's vehicle, the action key, the music or the second timer.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "events/EvCmdBase.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd12010; }

class TFormEvCmd12010 : public TFormEvCmdBase {
    Q_OBJECT

public:
    // The operands of every kind of condition, as the dialog edits and remembers them.
    struct TValues {
        int32_t Kind = 0;
        int32_t Switch = 1;
        int32_t SwitchState = 0;  // 0 on, 1 off
        int32_t Variable = 1;
        int32_t OperandKind = 0;  // 0 the number, 1 the operand variable
        int32_t Number = 0;
        int32_t OperandVariable = 1;
        int32_t OtherOperand = 0;  // of an operand kind that no button stands for
        int32_t Comparison = 0;
        int32_t Timer1Minutes = 0;
        int32_t Timer1Seconds = 0;
        int32_t Timer1Comparison = 0;  // 0 or more, 1 or less
        int32_t Money = 0;
        int32_t MoneyComparison = 0;  // 0 at least, 1 at most
        int32_t Item = 1;
        int32_t ItemOwned = 0;  // 0 owned, 1 not owned
        int32_t Hero = 1;
        int32_t HeroCondition = 0;  // a kind of hero condition (EvCmdIf2.h)
        int32_t HeroValue = 0;
        std::string HeroName;
        int32_t Subject = kTargetHero;
        int32_t Direction = 0;  // 0 up, 1 right, 2 down, 3 left
        int32_t Vehicle = 0;    // 0 raft, 1 ship, 2 airship
        int32_t Else = 1;
        int32_t Timer2Minutes = 0;
        int32_t Timer2Seconds = 0;
        int32_t Timer2Comparison = 0;
        // p1 to p4 and the text of a kind of condition that no button stands for.
        std::array<int32_t, 4> OtherOperands{};
        std::string OtherText;
    };

    explicit TFormEvCmd12010(QWidget* owner);
    ~TFormEvCmd12010() override;

    void FormShow();
    void ComboBoxAG1Change(int row);
    // The hero condition dialog.
    void DashBoxAF1Click();
    void PageControl1Change();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ReadHead(const TZynEventScriptLine& head);
    // The sheet that holds the kind's button; a kind on no sheet leaves the sheet shown.
    void ShowSheetOfKind();

    std::unique_ptr<Ui::TFormEvCmd12010> FUi;
    TValues FValues;
    TCommandBodies FBodies;  // the condition's body, the else body
    TTargetList FSubjects;
    TEvCmdSelector FSelector{*this};
};
