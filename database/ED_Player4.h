#pragma once
// "Ajouter compétence": the level and the skill of one entry of a list of learned skills.
// The caller excludes the skills of the list's other entries, so that a skill is learned once.
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "shell/ZynBase.h"

class TKeptDialValue;
namespace Ui { class TFormEDPlayerLearning; }

// What the dialog remembers for the whole run: where it was left, however it closed.
struct TPlayerLearningValues {
    int32_t Level = 1;
    int32_t SkillId = 1;
};
extern TPlayerLearningValues PlayerLearningValues;

class TFormEDPlayerLearning : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormEDPlayerLearning(QWidget* owner);
    // Remembers Level and SkillId for the next use.
    ~TFormEDPlayerLearning() override;

    // In and out; SkillId 0 when no skill could be chosen. A level that the edit cannot show
    // stays as given unless the user changes it.
    int32_t Level;
    int32_t SkillId;

    // Leaves the skill of this id out of the list.
    void ExcludeSkill(int32_t id);

    // The skills not excluded, the first at or after SkillId selected.
    void FormShow();
    void FormHide();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    std::set<int32_t> FExcluded;
    std::vector<int32_t> FRowSkills;
    std::unique_ptr<Ui::TFormEDPlayerLearning> FUi;
    std::unique_ptr<TKeptDialValue> FLevel;
};
