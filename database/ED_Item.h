#pragma once
// The page of the items ("Objets"): an item of one of eleven kinds shows the groups of its kind
// and hides the others. Weapons preview their attack animation and the weapon as a chosen hero
// swings it in battle. The page also holds the database-wide choice whether equipment
// permissions are given per hero or per class.
#include <cstdint>
#include <memory>

#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/GR_Animation.h"
#include "database/AnimationLoop.h"
#include "database/DataBaseBase.h"

class QComboBox;
class QPainter;
class TPreviewTimer;
class TMarkListBox;
class TZynBattleMyCharacterItem;
class TZynCBADataItem;
class TZynItemItem;
namespace Ui { class TFormEDItem; }

class TFormEDItem : public TFormDataListPage {
    Q_OBJECT

public:
    static constexpr int32_t kWeaponSize = 64;

    explicit TFormEDItem(QWidget* owner);
    ~TFormEDItem() override;

    void UpdateControls() override;

    // The heroes, or "(Sans classe)" and the classes, as the permission mode says.
    void FillPermissionList();
    // "Héros" (0) or "Classe" (1): the permission mode of the whole database.
    void PermissionModeClick(int32_t tag);
    void ComboBox1Change();
    void ComboBox4Change();
    // One of the three skill boxes.
    void SkillBoxChange(QComboBox* box);
    void MarkListBox1ClickMark();
    void MarkListBox2ClickMark();
    // One of the two state lists: both edit the same states.
    void StateListClickMark(TMarkListBox* list);
    void DashBox4Click();
    // "Définir...": the weapon animation per hero.
    void Button2Click();
    void Timer1Timer();
    void AnimationTimerTimer();
    void AnimationAreaPaint(QPainter& canvas);
    void ScrollFrame1Paint(QPainter& canvas);
    // The pictures of the hero in field 69 holding the weapon.
    void LoadWeaponPictures();

    // The attack preview.
    TAnimationLoop AttackLoop;
    TZynAnimationGraphic AttackGraphic;
    // The weapon preview: the hero's "Main droite" pose with the weapon, or a battle animation.
    TAnimationLoop WeaponLoop;
    TZynAnimationGraphic WeaponGraphic;
    TCorviaBoard WeaponBoard;
    TCorviaSheet HeroSheet;
    TCorviaSheet WeaponSheet;
    int32_t WeaponPictureIndex = -1;
    int32_t TickCounter = 0;
    // Set while the weapon animation dialog is open.
    bool DialogOpen = false;
    // Each runs while a preview it drives moves on the screen.
    TPreviewTimer* Timer1;
    TPreviewTimer* AnimationTimer;

protected:
    void FillControls() override;

private:
    TZynItemItem* Item() const;
    // The weapon's settings and the "Main droite" pose of the hero in field 69, nullptr when
    // there is none.
    TZynCBADataItem* WeaponEntry() const;
    const TZynBattleMyCharacterItem* HeroPose() const;
    void TakeWeaponAnimation();
    void DrawWeaponPreview();
    // The timers follow what the previews show.
    void FollowPreviews();

    bool FAttackPainting = true;
    std::unique_ptr<Ui::TFormEDItem> FUi;
};
