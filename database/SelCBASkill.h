#pragma once
// "Animation du pouvoir": for one skill and each hero, the movement and the pose of the hero's
// battle character while it uses the skill, previewed in the battle scene. The skill's entries
// change in place; the skills page reports the change when the dialog closes.
#include <cstdint>
#include <memory>

#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/GR_Animation.h"
#include "database/BattleScene.h"
#include "database/DataBaseBase.h"

class QPainter;
class QTimer;
class TZynBattleMyCharacterItem;
class TZynCBADataItem;
class TZynPlayerItem;
class TZynSkillItem;
namespace Ui { class TFormSelCBASkill; }

class TFormSelCBASkill : public TFormDataBaseBase {
    Q_OBJECT

public:
    explicit TFormSelCBASkill(QWidget* owner);
    // Remembers the hero list's position.
    ~TFormSelCBASkill() override;

    // Call once before showing: the skill whose entries the dialog edits.
    void Prepare(TZynSkillItem& skill);

    // Enables the after-images, reloads the backdrop and the pose.
    void UpdateControls() override;
    // Shows the hero of the selected row.
    void DataListClick();
    void ComboBox2Change();
    void ComboBox3Change();
    void AfterImagesClick(int32_t tag);
    void ComboBox5Change();
    void ButtonChangeBackdropClick();
    void Timer1Timer();
    void AnimationTimerTimer();
    void MainAreaPaint(QPainter& canvas);
    void ScrollFrame1Paint(QPainter& canvas);

    TZynSkillItem* Skill = nullptr;
    TZynPlayerItem* Hero = nullptr;
    TZynCBADataItem* Entry = nullptr;
    bool Updating = false;
    // Ticks of Timer1 since the pose was loaded.
    int32_t PoseCounter = 0;
    // The frame of an animated pose, from the clock since Start.
    int32_t FrameIndex = 0;
    int64_t Start = 0;
    TBattleScene Scene;
    TCorviaSheet PoseSheet;  // the pose's whole picture
    TZynAnimationGraphic Graphic;
    QTimer* Timer1;
    QTimer* AnimationTimer;

private:
    // The hero's pose, nullptr when its set or the pose does not exist.
    TZynBattleMyCharacterItem* Pose() const;
    void ReloadPose();
    void DrawHero();

    bool FScenePainting = true;
    bool FPosePainting = true;
    std::unique_ptr<Ui::TFormSelCBASkill> FUi;
};
