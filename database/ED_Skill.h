#pragma once
// The page of the skills ("Compétences"): a skill's common settings, then by its type either
// those of a normal skill or those of a teleport, escape or switch skill, with the preview of
// the skill's battle animation and of the pose one hero takes when using it.
#include <cstdint>
#include <memory>

#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/GR_Animation.h"
#include "database/AnimationLoop.h"
#include "database/DataBaseBase.h"

class QPainter;
class TPreviewTimer;
class TZynBattleMyCharacterItem;
class TZynSkillItem;
namespace Ui { class TFormEDSkill; }

class TFormEDSkill : public TFormDataListPage {
    Q_OBJECT

public:
    explicit TFormEDSkill(QWidget* owner);
    ~TFormEDSkill() override;

    void UpdateControls() override;

    void ComboBox1Change();
    void ComboBox2Change();
    void ComboBox4Change();
    void CostKindClick(int32_t tag);
    void StateModeClick(int32_t tag);
    void SliderChange(int32_t slider);
    void MarkListBox1ClickMark();
    void MarkListBox2ClickMark();
    void DashBox1Click();
    void DashBox2Click();
    // "Modifier": the per-hero settings; the skill counts as changed whatever the answer.
    void Button4Click();
    void Timer1Timer();
    void AnimationTimerTimer();
    void AnimationAreaPaint(QPainter& canvas);
    void ScrollFrame1Paint(QPainter& canvas);

    // The hero's pose of the hero at row field 49, nullptr when there is none.
    const TZynBattleMyCharacterItem* HeroPose() const;

    // The skill's animation, and the pose's when it is one.
    TAnimationLoop SkillLoop;
    TAnimationLoop PoseLoop;
    TZynAnimationGraphic SkillGraphic;
    TZynAnimationGraphic PoseGraphic;
    TCorviaSheet PoseSheet;
    // Ticks of Timer1 since the pose's strip was loaded.
    int32_t StripCounter = 0;
    // Set while the per-hero dialog is open.
    bool DialogOpen = false;
    // Each runs while a preview it drives moves on the screen.
    TPreviewTimer* Timer1;
    TPreviewTimer* AnimationTimer;

protected:
    void FillControls() override;

private:
    TZynSkillItem* Skill() const;
    void LoadHeroPose();
    // The timers follow what the previews show.
    void FollowPreviews();

    bool FSkillPainting = true;
    bool FPosePainting = true;
    std::unique_ptr<Ui::TFormEDSkill> FUi;
};
