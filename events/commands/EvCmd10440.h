#pragma once
// "Ajouter/Retirer une compétence": heroes learn or forget a skill, a fixed one or the one whose
// id a variable holds.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"
#include "events/commands/HeroTarget.h"

namespace Ui { class TFormEvCmd10440; }

struct TEvCmd10440Values {
    THeroTarget Target;
    int32_t Operation = 0;  // 0 learns, 1 forgets
    int32_t SkillKind = 0;  // 0 the skill, 1 the variable's
    int32_t Skill = 1;
    int32_t SkillVariable = 1;
    int32_t OtherSkill = 0;  // of a kind that no button stands for
};

class TFormEvCmd10440 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10440(QWidget* owner);
    ~TFormEvCmd10440() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10440> FUi;
    TEvCmd10440Values FValues;
    TEvCmdSelector FSelector;
};
