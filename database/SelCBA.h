#pragma once
// "Weapon Animation Form": for one weapon and each hero allowed to use it, how the hero attacks
// with it in battle (a weapon held in the hand or a battle animation, the movement, the number
// of attacks, and for ranged weapons the projectile and its flight), played in a loop in the
// battle scene. The item's entries change in place.
#include <cstdint>
#include <memory>
#include <vector>

#include "TOV_RT/Catalog.h"
#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/GR_Animation.h"
#include "database/BattleScene.h"
#include "database/DataBaseBase.h"

class QPainter;
class QTimer;
class TZynAnimation2Item;
class TZynBattleMyCharacterItem;
class TZynCBADataItem;
class TZynItemItem;
class TZynPlayerItem;
namespace Ui { class TFormSelCBA; }

// A hero the item allows, as the dialog's list shows it.
class TZynSelCBAPlayerItem : public TCatalogItem {
public:
    explicit TZynSelCBAPlayerItem(int32_t id) : TCatalogItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override;

    int32_t Position = 0;  // the hero's list position
};

class TZynSelCBAPlayer : public TCatalogOf<TZynSelCBAPlayerItem> {};

class TFormSelCBA : public TFormDataBaseBase {
    Q_OBJECT

public:
    enum class TSceneState { Running = 1, Start = 12, Idle = 15 };

    explicit TFormSelCBA(QWidget* owner);
    // Remembers the hero list's top row and the monster group.
    ~TFormSelCBA() override;

    // Call once before showing: the weapon whose entries the dialog edits.
    void Prepare(TZynItemItem& item);

    // Enabled states, the attack flag of ranged weapons, the flight's duration; the scene
    // starts again.
    void UpdateControls() override;
    // Shows the hero of the selected row.
    void ShowHero();
    // One step of the running attack; true when the whole attack is over.
    bool StepAttack();
    // One step of the projectiles' flight, drawing them; true when the flight is over.
    bool StepFlight();
    // Where a projectile flying to (TargetX, TargetY) is at scene count Counter of Duration.
    static TPoint FlightPosition(int32_t targetX, int32_t targetY, int32_t counter, int32_t duration,
                                 int32_t trajectory);

    void Timer1Timer();
    void AnimationTimerTimer();
    void MainAreaPaint(QPainter& canvas);
    void ScrollFrame1Paint(QPainter& canvas);
    void ScrollFrame2Paint(QPainter& canvas);
    void AnimationAreaPaint(QPainter& canvas);

    TZynItemItem* Item = nullptr;
    TZynSelCBAPlayer Players;
    TZynPlayerItem* Hero = nullptr;
    TZynCBADataItem* Entry = nullptr;
    bool Updating = false;

    // The scene: counts 2 a tick of Timer1, the small counter 1.
    int32_t SceneCounter = 0;
    int32_t SmallCounter = 0;
    TSceneState State = TSceneState::Idle;
    int32_t PoseFrame = 0;
    int32_t Duration = 40;
    int32_t ProjectileFrame = 0;
    int32_t Repetitions = 1;
    int32_t RepetitionCounter = 0;
    int32_t Target = 0;  // a position in the draw order
    bool Flight = false;
    // Where the projectiles were drawn at the last flight step.
    std::vector<TPoint> Projectiles;
    int32_t FrameIndex = 0;
    int64_t Start = 0;

    TBattleScene Scene;
    TCorviaSheet PoseSheet;        // the right-hand pose's whole picture
    TCorviaSheet WeaponSheet;      // the held weapon's strip
    TCorviaSheet ProjectileSheet;  // the projectile's strip
    TZynAnimationGraphic Graphic;
    QTimer* Timer1;
    QTimer* AnimationTimer;

private:
    const TZynAnimation2Item* Set() const;
    // The hero's right-hand pose, nullptr when none.
    const TZynBattleMyCharacterItem* RightHand() const;
    // The animation of the right-hand pose when that pose is an animation.
    TZynAnimationItem* RightHandAnimation() const;
    void LoadStrip(TCorviaSheet& sheet, int32_t weaponIndex);
    void DrawHero();
    void DrawProjectile(TPoint centre);
    void RepaintScene();
    void ConnectControls();

    bool FScenePainting = true;
    bool FWeaponPainting = true;
    bool FProjectilePainting = true;
    bool FAnimationPainting = true;
    std::unique_ptr<Ui::TFormSelCBA> FUi;
};
