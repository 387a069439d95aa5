#pragma once
// "Conditions concernant un héros": the hero condition of the conditional branch, chosen in a
// window of its own: in the party, a name, a level, HP, a skill, an equipped item or a state.
#include <cstdint>
#include <memory>
#include <string>

#include "events/commands/EvCmdSelector.h"
#include "shell/ZynBase.h"

namespace Ui { class TFormEvCmdIf2; }

// The kinds of hero condition, as the conditional branch's line stores them.
inline constexpr int32_t kHeroInParty = 0;
inline constexpr int32_t kHeroNamed = 1;
inline constexpr int32_t kHeroLevel = 2;
inline constexpr int32_t kHeroHp = 3;
inline constexpr int32_t kHeroKnowsSkill = 4;
inline constexpr int32_t kHeroEquipsItem = 5;
inline constexpr int32_t kHeroInState = 6;

// The least and greatest level and HP the window's edits offer.
inline constexpr int32_t kHeroConditionMinValue = 1;
inline constexpr int32_t kHeroConditionMaxLevel = 99;
inline constexpr int32_t kHeroConditionMaxHp = 9999;

// The window shows a condition of Kind with Value: a kind it has a button for, with a level or
// HP its edit holds, or a skill, item or state its list has.
bool HeroConditionShows(int32_t kind, int32_t value);

class TFormEvCmdIf2 : public TFormZynBase {
    Q_OBJECT

public:
    // What each kind that has a value of its own last held.
    struct TValues {
        std::string Name;
        int32_t Level = 1;
        int32_t Hp = 1;
        int32_t Skill = 1;
        int32_t Item = 1;
        int32_t State = 1;
        int32_t OtherValue = 0;  // of a kind that no button stands for
    };

    explicit TFormEvCmdIf2(QWidget* owner);
    ~TFormEvCmdIf2() override;

    // In, the condition to show; out on OK, the chosen one: Value only for the kinds from
    // kHeroLevel on, Name only for kHeroNamed, else 0 and empty.
    int32_t Kind = kHeroInParty;
    int32_t Value = 0;
    std::string Name;

    void FormShow();
    void OverEditBBChange();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmdIf2> FUi;
    TValues FValues;
    bool FDataChanged = false;  // no picker here
    TEvCmdSelector FSelector{*this, FDataChanged};
};
