/*
 * Edits how each hero strikes with one weapon and plays the result in a small battle scene.
 * Prepare lists the heroes who may use the item, and ShowHero makes one hero's entry current and
 * loads its sheets. The controls write straight into that entry or the item, and UpdateControls
 * puts the scene back to its pause. Timer1 moves the counters and AnimationTimer derives the frame
 * from the clock, but the attack itself advances inside MainAreaPaint, through StepAttack and
 * StepFlight.
 */
#include "database/SelCBA.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>

#include "TOV_RT/Routines.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/BoardCanvas.h"
#include "controls/ScrollFrame.h"
#include "controls/SmartListBox.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "platform/Numbers.h"
#include "platform/qt/QtStrings.h"
#include "shell/DataBaseUtils.h"
#include "shell/RecordBoxes.h"
#include "ui_SelCBA.h"

namespace {

constexpr int kSceneInterval = 50;
// About 30 animation frames a second; AnimationTimerTimer also divides the elapsed time by it.
constexpr int kFrameInterval = 33;
constexpr int32_t kSelCBAPoseCell = 48;
constexpr int32_t kSelCBAWeaponCell = 64;
constexpr int32_t kSelCBARightHandPose = 1;  // "Main droite"
// Measured in SceneCounter, which gains 2 per tick of 50 ms, or 40 a second: the pause lasts about
// 3 seconds and a strike 1.5.
constexpr int32_t kIdleCounts = 120;
constexpr int32_t kStrikeCounts = 60;
// In animation frames, not in counts of SceneCounter.
constexpr int32_t kAnimationRest = 20;
// Indexed by RangedSpeed, in counts of SceneCounter: 1, 2 or 3 seconds from the hero to the
// target.
constexpr int32_t kFlightDurations[] = {40, 80, 120};
const QString kNoWeapon = QStringLiteral("(Aucun)");
const QString kUnnamedWeapon = QStringLiteral("------------------");

// The values of the item's RangedAttack, which are the rows of ComboBox9.
enum : int32_t { kOneTarget = 0, kScreenCentre = 1, kAllAtOnce = 2, kOneAfterAnother = 3 };

// The hero list's top row, for the whole run.
int32_t SelCBATopIndex = 0;
const GlobalResetEntry kSelCBAReset([] { SelCBATopIndex = 0; });

void SetUpFrame(TScrollFrame* frame)
{
    frame->HorzScrollBar().SetVisible(false);
    frame->VertScrollBar().SetVisible(false);
    frame->SetOpaque(true);
}

// A paint that fails once stops for the rest of the dialog's life.
template <class Paint>
void GuardedPaint(bool& painting, Paint paint)
{
    if (!painting)
        return;
    try {
        paint();
    } catch (const std::exception&) {
        // Each area passes a flag of its own, so one that fails goes still while the others play
        // on.
        painting = false;
    }
}

void FillBlack(QPainter& canvas, const TScrollFrame* frame)
{
    canvas.fillRect(0, 0, frame->ClientWidth(), frame->ClientHeight(), Qt::black);
}

}  // namespace

const TCatalogFields& TZynSelCBAPlayerItem::GetFields() const
{
    using F = TCatalogVarData;
    using C = TZynSelCBAPlayerItem;
    static const TCatalogFields fields{
        F::String<&C::Name>(1, false),
        F::Integer<&C::Position>(5, 0),
    };
    return fields;
}

TFormSelCBA::TFormSelCBA(QWidget* owner) : TFormDataBaseBase(owner), FUi(std::make_unique<Ui::TFormSelCBA>())
{
    FUi->setupUi(this);
    for (TScrollFrame* frame : {FUi->MainArea, FUi->ScrollFrame1, FUi->ScrollFrame2, FUi->AnimationArea})
        SetUpFrame(frame);
    // The pose sheet has 3 columns and 8 rows of 48 pixels, 144 x 384; a weapon or projectile
    // strip is one row of three 64-pixel cells, 192 x 64.
    PoseSheet.SetSize(3 * kSelCBAPoseCell, 8 * kSelCBAPoseCell);
    PoseSheet.Transparent = true;
    WeaponSheet.SetSize(3 * kSelCBAWeaponCell, kSelCBAWeaponCell);
    WeaponSheet.Transparent = true;
    ProjectileSheet.SetSize(3 * kSelCBAWeaponCell, kSelCBAWeaponCell);
    FUi->DataList->SetOwnerDraw(true);
    FUi->DataList->SetItemHeight(12);
    FitRecordList(FUi->DataList);
    FillGroupList(FUi->ComboBox5, BattleSceneValues.GroupRow);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kSceneInterval);
    connect(Timer1, &QTimer::timeout, this, &TFormSelCBA::Timer1Timer);
    // The scene runs from the start, even without a hero; AnimationTimer waits until ShowHero has
    // an entry to play.
    Timer1->start();
    AnimationTimer = new QTimer(this);
    AnimationTimer->setObjectName(QStringLiteral("AnimationTimer"));
    AnimationTimer->setInterval(kFrameInterval);
    connect(AnimationTimer, &QTimer::timeout, this, &TFormSelCBA::AnimationTimerTimer);
    ConnectControls();
}

TFormSelCBA::~TFormSelCBA()
{
    // Both positions are kept however the dialog closes, with OK or Cancel. The controls still
    // exist here, since members are destroyed after this body.
    SelCBATopIndex = ListTopIndex(FUi->DataList);
    BattleSceneValues.GroupRow = FUi->ComboBox5->currentIndex();
}

void TFormSelCBA::ConnectControls()
{
    // The edits of the entry: Field stores the control's value, then the change is reported.
    auto onEntry = [this](auto field) {
        // The field function is captured by copy, because the slot lives on after onEntry has
        // returned.
        return [this, field] {
            if (Updating || !Entry)
                return;
            field(*Entry);
            Modified();
        };
    };
    connect(FUi->ComboBox2, &QComboBox::activated, this, [this](int row) {
        if (Updating || !Entry)
            return;
        // Row 0 is "(Aucun)" and stores -1; row 3 stores weapon 2.
        Entry->WeaponIndex = row - 1;
        LoadStrip(WeaponSheet, Entry->WeaponIndex);
        RepaintScene();
        Modified();
    });
    connect(FUi->ComboBox11, &QComboBox::activated, this, [this](int row) {
        if (Updating || !Entry)
            return;
        Entry->AnimationId = ChosenRecordId(FUi->ComboBox11, Entry->AnimationId);
        // A negative index draws no frame. The call below replaces it from the clock if the chosen
        // id finds an animation.
        FrameIndex = -2;
        AnimationTimerTimer();
        Modified();
    });
    ConnectRadios({FUi->RadioButton1, FUi->RadioButton2}, [this](int32_t tag) {
        if (Updating || !Entry)
            return;
        Entry->Kind = tag;
        // Both ticks are run by hand, so that the views follow the new kind without waiting for
        // the timers.
        Timer1Timer();
        AnimationTimerTimer();
        Modified();
    });
    connect(FUi->ComboBox3, &QComboBox::activated, this,
            onEntry([this](TZynCBADataItem& e) { e.Movement = FUi->ComboBox3->currentIndex(); }));
    connect(FUi->ComboBox6, &QComboBox::activated, this,
            onEntry([this](TZynCBADataItem& e) { e.AttackCount = FUi->ComboBox6->currentIndex(); }));
    connect(FUi->ComboBox10, &QComboBox::activated, this,
            onEntry([this](TZynCBADataItem& e) { e.RangedSpeed = FUi->ComboBox10->currentIndex(); }));
    // Unlike activated, toggled also fires when ShowHero sets the box; the Updating test in
    // onEntry keeps that from counting as an edit.
    connect(FUi->CheckBox1, &QCheckBox::toggled, this,
            onEntry([this](TZynCBADataItem& e) { e.LongRange = FUi->CheckBox1->isChecked() ? 1 : 0; }));
    ConnectRadios({FUi->RadioButton3, FUi->RadioButton4}, [this](int32_t tag) {
        if (Updating || !Entry)
            return;
        Entry->AfterImages = tag;
        Modified();
    });
    // The projectile changes without a report: the scene goes on.
    connect(FUi->ComboBox7, &QComboBox::activated, this, [this](int row) {
        if (Updating || !Entry)
            return;
        // This box has no "(Aucun)" row, so its row is the weapon's index as it stands.
        Entry->RangedWeaponIndex = row;
        LoadStrip(ProjectileSheet, Entry->RangedWeaponIndex);
        RepaintScene();
    });
    connect(FUi->ComboBox8, &QComboBox::activated, this, [this](int row) {
        if (Updating || !Item)
            return;
        // Trajectory and RangedAttack belong to the item, so a change here holds for all its
        // heroes.
        Item->Trajectory = row;
        Modified();
    });
    connect(FUi->ComboBox9, &QComboBox::activated, this, [this](int row) {
        if (Updating || !Item)
            return;
        Item->RangedAttack = row;
        Modified();
    });
    connect(FUi->ComboBox5, &QComboBox::activated, this, [this](int row) {
        // activated also fires when the same row is picked again; the group is not loaded anew for
        // that.
        if (row == Scene.GroupRow())
            return;
        Scene.LoadGroup(row);
        RepaintScene();
    });
    connect(FUi->ButtonChangeBackdrop, &QPushButton::clicked, this, [this] {
        if (!ChooseBackdrop(this))
            return;
        Scene.LoadBackdrop();
        Modified();
    });
    connect(FUi->DataList, &TCustomListBox::OnClick, this, &TFormSelCBA::ShowHero);
    connect(FUi->MainArea, &TScrollFrame::OnPaint, this, &TFormSelCBA::MainAreaPaint);
    connect(FUi->ScrollFrame1, &TScrollFrame::OnPaint, this, &TFormSelCBA::ScrollFrame1Paint);
    connect(FUi->ScrollFrame2, &TScrollFrame::OnPaint, this, &TFormSelCBA::ScrollFrame2Paint);
    connect(FUi->AnimationArea, &TScrollFrame::OnPaint, this, &TFormSelCBA::AnimationAreaPaint);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormSelCBA::Prepare(TZynItemItem& item)
{
    Item = &item;
    Players.Clear();
    const bool byClass = DBSystem && DBSystem->ItemsUsableByClass != 0;
    const int32_t heroes = DBPlayer ? DBPlayer->Count() : 0;
    for (int32_t p = 0; p < heroes; ++p) {
        // Entries are found by the hero's position in DBPlayer, so the list is filled up to p
        // before the test below, for heroes who may not use the item too. With one entry and p =
        // 3, three are added.
        while (item.Animations->Count() <= p)
            item.Animations->Append()->Reset();
        const TZynPlayerItem& hero = *DBPlayer->GetItem(p);
        // Classes are asked for by JobId + 1, so JobId 0 looks up 1, while a hero's Id is used
        // unchanged.
        const bool allowed = byClass ? item.GetClassUsable(hero.JobId + 1) != 0 : item.GetPlayerUsable(hero.Id) != 0;
        if (!allowed)
            continue;
        TZynSelCBAPlayerItem* entry = Players.Append();
        entry->Name = hero.Name;
        // Rows and positions differ once a hero is left out: if heroes 0 and 2 may use the weapon,
        // row 1 holds position 2.
        entry->Position = p;
    }
    // A weapon that no hero may use shows the scene without a hero.
    if (Players.Count() > 0)
        FillList(FUi->DataList, Players);
    else
        FUi->DataList->clear();
    Scene.SetUpWindow();
    Scene.LoadGroup(FUi->ComboBox5->currentIndex());
    Scene.LoadBackdrop();
    // The first row is taken when the hero shown last is no longer among those allowed.
    int32_t row = 0;
    for (int32_t index = 0; index < Players.Count(); ++index)
        if (Players.GetItem(index)->Position == item.ShownHero)
            row = index;
    RestoreListPosition(FUi->DataList, SelCBATopIndex, row);
    ShowHero();
}

const TZynAnimation2Item* TFormSelCBA::Set() const { return Hero ? Animation2At(Hero->Animation2Id) : nullptr; }

const TZynBattleMyCharacterItem* TFormSelCBA::RightHand() const { return PoseAt(Set(), kSelCBARightHandPose); }

TZynAnimationItem* TFormSelCBA::RightHandAnimation() const
{
    // A right-hand pose of Kind 1 plays an animation; any other is drawn from its picture, and the
    // answer is then nullptr.
    const TZynBattleMyCharacterItem* pose = RightHand();
    return pose && pose->Kind == 1 ? AnimationAt(pose->AnimationId) : nullptr;
}

void TFormSelCBA::ShowHero()
{
    const int row = FUi->DataList->ItemIndex();
    // Without a valid row nothing changes, so the current hero and entry stay.
    if (!Item || !DBPlayer || row < 0 || row >= Players.Count())
        return;
    const int32_t position = Players.GetItem(row)->Position;
    if (position >= DBPlayer->Count() || position >= Item->Animations->Count())
        return;
    Hero = DBPlayer->GetItem(position);
    // Done before Set() is called below, which looks up the hero's Animation2Id.
    RepairAnimation2(*Hero);
    // Remembered in the item, so that the next Prepare selects this hero again.
    Item->ShownHero = position;
    Entry = Item->Animations->GetItem(position);
    AnimationTimer->start();
    {
        // Held while the controls are filled, so that their handlers do not write half-filled
        // values into the entry; it ends before the sheets are loaded.
        const TUpdatingGuard updating(Updating);
        QComboBox* held = FUi->ComboBox2;
        QComboBox* projectile = FUi->ComboBox7;
        held->clear();
        projectile->clear();
        held->addItem(kNoWeapon);
        if (const TZynAnimation2Item* set = Set())
            for (int32_t index = 0; index < set->Weapons->Count(); ++index) {
                const std::string& name = set->Weapons->TCatalog::GetItem(index)->Name;
                const QString row = name.empty() ? kUnnamedWeapon : ToQString(name);
                held->addItem(row);
                projectile->addItem(row);
            }
        // An index of -1 or lower selects "(Aucun)".
        held->setCurrentIndex(std::max(0, Entry->WeaponIndex + 1));
        FillRecordBox(FUi->ComboBox11, DBAnimation);
        ShowRecordId(FUi->ComboBox11, Entry->AnimationId);
        CheckRadio({FUi->RadioButton1, FUi->RadioButton2}, Entry->Kind);
        FUi->ComboBox3->setCurrentIndex(Entry->Movement);
        // After-images need a movement, so the entry loses them as soon as it is shown;
        // UpdateControls disables their group by the same rule.
        if (Entry->Movement == 0)
            Entry->AfterImages = 0;
        CheckRadio({FUi->RadioButton3, FUi->RadioButton4}, Entry->AfterImages);
        FUi->ComboBox6->setCurrentIndex(Entry->AttackCount);
        FUi->CheckBox1->setChecked(Entry->LongRange != 0);
        projectile->setCurrentIndex(Entry->RangedWeaponIndex);
        FUi->ComboBox8->setCurrentIndex(Item->Trajectory);
        FUi->ComboBox9->setCurrentIndex(Item->RangedAttack);
        FUi->ComboBox10->setCurrentIndex(Entry->RangedSpeed);
    }
    const TZynBattleMyCharacterItem* pose = RightHand();
    PoseSheet.LoadFromFile(pose ? FindMaterialFile(pose->PictureName, "BattleCharSet", PictureExtensions) : "", false);
    LoadStrip(WeaponSheet, Entry->WeaponIndex);
    LoadStrip(ProjectileSheet, Entry->RangedWeaponIndex);
    SmallCounter = 0;
    UpdateControls();
    RepaintScene();
}

void TFormSelCBA::LoadStrip(TCorviaSheet& sheet, int32_t weaponIndex)
{
    const TZynAnimation2Item* set = Set();
    const TZynCBAWeaponItem* weapon =
        set && weaponIndex >= 0 && weaponIndex < set->Weapons->Count()
            ? static_cast<const TZynCBAWeaponItem*>(set->Weapons->TCatalog::GetItem(weaponIndex))
            : nullptr;
    // With no set or an index outside it the sheet is emptied, or the previous weapon's picture
    // would remain.
    if (!weapon) {
        sheet.Clear();
        return;
    }
    // The weapons of one picture lie below each other in strips 64 pixels high: PictureIndex 2 is
    // read from y = 128.
    sheet.LoadFromFileAt(FindMaterialFile(weapon->PictureName, "BattleWeapon", PictureExtensions),
                         {0, kSelCBAWeaponCell * weapon->PictureIndex}, false);
}

void TFormSelCBA::UpdateControls()
{
    if (!Entry || !Item)
        return;
    const bool ranged = Entry->LongRange != 0;
    for (QWidget* control : {static_cast<QWidget*>(FUi->GroupBoxProjectile), static_cast<QWidget*>(FUi->GroupBoxTrajectory),
                             static_cast<QWidget*>(FUi->GroupBoxAttack), static_cast<QWidget*>(FUi->GroupBoxSpeed)})
        control->setEnabled(ranged);
    // Derived from the attack mode: 1 and 2 give 1, 0 and 3 give 0. A weapon that is not ranged
    // for this hero keeps the value it had.
    if (ranged)
        Item->AttacksAll = Item->RangedAttack == kScreenCentre || Item->RangedAttack == kAllAtOnce ? 1 : 0;
    FUi->GroupBoxTrail->setEnabled(Entry->Kind == 0 && Entry->Movement > 0);
    FUi->ComboBox2->setEnabled(Entry->Kind == 0);
    FUi->ComboBox11->setEnabled(Entry->Kind == 1);
    const int32_t speed = Entry->RangedSpeed;
    // A speed outside 0 to 2 falls back to the first duration, 40, which also keeps the divisor in
    // StepFlight above zero.
    Duration = speed >= 0 && speed < 3 ? kFlightDurations[speed] : kFlightDurations[0];
    // An attack under way is dropped, as its length and targets may just have changed; the scene
    // starts again with the full pause.
    Flight = false;
    State = TSceneState::Idle;
    SceneCounter = 0;
    FrameIndex = 0;
    PoseFrame = 0;
    ProjectileFrame = 0;
    // Graphic serves both the scene and AnimationArea and holds one animation at a time, so it
    // must be the one DrawHero draws for this Kind.
    Graphic.SetAnimation(Entry->Kind == 1 ? AnimationAt(Entry->AnimationId) : RightHandAnimation(), false, false);
}

// Advances the running attack by one paint and answers true after its last repetition. A
// repetition ends when the strike, or its animation, and the projectile's flight are both over.
bool TFormSelCBA::StepAttack()
{
    // Computed afresh in each call, because it is multiplied below: an AttackCount of 1 against
    // three members one after another makes 2 * 3 = 6.
    Repetitions = Entry->AttackCount + 1;
    // The counter climbs from 0 in steps of 2, so this is the first tick of a repetition.
    if (SceneCounter == 2)
        Flight = true;
    // Each pose cell lasts 20 counts: 34 gives cell 1, and from 40 on it is cell 2, held until the
    // repetition ends.
    PoseFrame = SceneCounter >= kStrikeCounts ? 2 : SceneCounter / 20;
    const TZynAnimationItem* animation = AnimationAt(Entry->AnimationId);
    const TZynAnimationItem* handAnimation = RightHandAnimation();
    bool over;
    // An animation of 12 frames is over at index 11. A missing one counts as 0 frames, so index 0
    // already ends it.
    if (Entry->Kind == 1)
        over = FrameIndex >= (animation ? animation->GetFrameCount() : 0) - 1;
    else if (handAnimation)
        over = SceneCounter >= kStrikeCounts && FrameIndex >= handAnimation->GetFrameCount() - 1;
    else
        over = SceneCounter >= kStrikeCounts;
    const int32_t members = static_cast<int32_t>(Scene.Members.size());
    if (Entry->LongRange != 0 && members > 0 && Flight) {
        if (Item->RangedAttack == kOneAfterAnother)
            Repetitions *= members;
        // Called before the two results are joined, since StepFlight also draws the projectiles
        // and must run while the strike is still going on.
        const bool flightOver = StepFlight();
        over = over && flightOver;
    }
    if (!over)
        return false;
    Flight = false;
    SceneCounter = 0;
    PoseFrame = 0;
    // Goes round the members, from 2 back to 0 with three of them; an empty group gives 0 instead
    // of a division by zero.
    auto nextTarget = [this, members] { Target = members > 0 ? (Target + 1) % members : 0; };
    // One after another, the target changes with each repetition; the other modes keep it until
    // the whole attack is done.
    if (Item->RangedAttack == kOneAfterAnother)
        nextTarget();
    ++RepetitionCounter;
    if (RepetitionCounter < Repetitions)
        return false;
    if (Item->RangedAttack != kOneAfterAnother)
        nextTarget();
    return true;
}

// Places and draws the projectiles for the current count, and answers true once the flight is
// over.
bool TFormSelCBA::StepFlight()
{
    Projectiles.clear();
    const std::vector<TBattleSceneMember>& members = Scene.Members;
    if (members.empty())
        return true;
    // The three cells turn twice during a flight: with a duration of 40, count 28 gives 168 / 40 =
    // 4, which is cell 1.
    ProjectileFrame = (SceneCounter * 6 / Duration) % 3;
    // The projectile is not drawn at the end itself, so FlightPosition gets a counter below the
    // duration.
    if (SceneCounter > Duration - 1)
        return true;
    std::vector<TPoint> targets;
    switch (Item->RangedAttack) {
    case kScreenCentre: {
        // One projectile flies to the mean of the members' centres: X of 60 and 100 give 80.
        int32_t x = 0, y = 0;
        for (const TBattleSceneMember& member : members) {
            x += member.X;
            y += member.CentreY();
        }
        const int32_t count = static_cast<int32_t>(members.size());
        targets.push_back({x / count, y / count});
        break;
    }
    case kAllAtOnce:
        for (const TBattleSceneMember& member : members)
            targets.push_back({member.X, member.CentreY()});
        break;
    default: {
        // Target may be left from a larger group: 4 with three members takes the last one, 2.
        const TBattleSceneMember& member = members[std::clamp<size_t>(Target, 0, members.size() - 1)];
        targets.push_back({member.X, member.CentreY()});
        break;
    }
    }
    for (const TPoint& target : targets) {
        const TPoint at = FlightPosition(target.X, target.Y, SceneCounter, Duration, Item->Trajectory);
        Projectiles.push_back(at);
        DrawProjectile(at);
    }
    return false;
}

// The projectile's centre at one moment of the flight from the hero to the target: an arc for
// trajectory 1, a straight line for any other value.
TPoint TFormSelCBA::FlightPosition(int32_t targetX, int32_t targetY, int32_t counter, int32_t duration,
                                   int32_t trajectory)
{
    constexpr int32_t x0 = TBattleScene::kHeroX, y0 = TBattleScene::kHeroY;
    if (duration <= 0)
        return {x0, y0};
    // Multiplied before dividing, to keep the integer steps fine: 100 pixels at count 10 of 40
    // give 25, where 10 / 40 alone would be 0.
    if (trajectory != 1)
        return {x0 + (targetX - x0) * counter / duration, y0 + (targetY - y0) * counter / duration};
    // The elapsed share as a byte: count 20 of 40 gives 127. It fits as long as the counter does
    // not pass the duration.
    const auto angle = static_cast<uint8_t>((255 * counter) / duration);
    // A target just left of the hero gives a negative square: the arc shrinks to a line.
    const double square = double(x0 - targetX) * double(216 - targetX) + double(targetY - y0) * double(targetY - y0);
    const double r = 0.5 * std::sqrt(std::max(0.0, square));
    const int32_t mx = (targetX + x0) / 2, my = (targetY + y0) / 2;
    const auto along = static_cast<int32_t>(Round(FastCos(angle) * r));
    // The side is chosen so that a positive offset from the midpoint points towards the hero,
    // whether the target lies left or right of him.
    const int32_t x = targetX < x0 ? mx + along : mx - along;
    // The arc is half as high as it is wide, and y grows downwards, so a positive sine lifts the
    // projectile.
    const int32_t y = my - static_cast<int32_t>(Round(r * FastSin(angle) * 0.5));
    return {x, y};
}

void TFormSelCBA::DrawProjectile(TPoint centre)
{
    const int32_t left = kSelCBAWeaponCell * ProjectileFrame;
    // Transparent just for the scene; it is switched off again below, and ScrollFrame2Paint then
    // draws the same sheet opaque.
    ProjectileSheet.Transparent = true;
    Scene.Surface.DrawSheet(centre.X - kSelCBAWeaponCell / 2, centre.Y - kSelCBAWeaponCell / 2, ProjectileSheet,
                            {left, 0, left + kSelCBAWeaponCell, kSelCBAWeaponCell});
    ProjectileSheet.Transparent = false;
}

void TFormSelCBA::RepaintScene() { FUi->MainArea->viewport()->update(); }

void TFormSelCBA::Timer1Timer()
{
    FUi->ScrollFrame1->viewport()->update();
    FUi->ScrollFrame2->viewport()->update();
    RepaintScene();
    // update() merely queues the paints, so they run after this and see the new counts.
    // SmallCounter turns the two small previews, SceneCounter times the attack.
    ++SmallCounter;
    SceneCounter += 2;
}

void TFormSelCBA::AnimationTimerTimer()
{
    if (!Entry)
        return;
    const TZynAnimationItem* animation = AnimationAt(Entry->AnimationId);
    if (!animation)
        return;
    // Taken from the time since the attack began, so a late tick skips frames instead of slowing
    // the animation: 330 ms give frame 10.
    FrameIndex = static_cast<int32_t>((TickCount() - Start) / kFrameInterval);
    const TZynAnimationItem* handAnimation = RightHandAnimation();
    const int32_t count = Entry->Kind == 1 ? animation->GetFrameCount()
                          : handAnimation  ? handAnimation->GetFrameCount()
                                           : 0;
    // With 10 frames the index runs on through 10 to 29, which AnimationAreaPaint shows as black,
    // and from 30 on it is held at 9.
    if (FrameIndex >= count + kAnimationRest)
        FrameIndex = count - 1;
    if (count > 0) {
        FUi->AnimationArea->viewport()->update();
        RepaintScene();
    }
}

void TFormSelCBA::DrawHero()
{
    const TZynAnimationItem* animation = AnimationAt(Entry->AnimationId);
    // Outside a running attack the animation stands on its first frame.
    int32_t frame = 0;
    if (State == TSceneState::Running) {
        if (FrameIndex >= (animation ? animation->GetFrameCount() : 0))
            FrameIndex = 0;
        frame = FrameIndex;
    }
    TCorviaBoard& surface = Scene.Surface;
    constexpr int32_t x = TBattleScene::kHeroX, y = TBattleScene::kHeroY;
    if (Entry->Kind == 1) {
        if (animation && FrameIndex >= 0)
            Graphic.DrawFrame(surface, x, y, frame, animation->Large == 1);
        return;
    }
    // Drawn before the hero, so that the pose lies over the weapon. Both cells are centred on the
    // hero's point despite their sizes of 64 and 48.
    if (Entry->WeaponIndex >= 0) {
        const int32_t left = kSelCBAWeaponCell * PoseFrame;
        surface.DrawSheet(x - kSelCBAWeaponCell / 2, y - kSelCBAWeaponCell / 2, WeaponSheet, {left, 0, left + kSelCBAWeaponCell, kSelCBAWeaponCell});
    }
    const TZynBattleMyCharacterItem* pose = RightHand();
    if (pose && pose->Kind == 1) {
        if (const TZynAnimationItem* handAnimation = RightHandAnimation(); handAnimation && FrameIndex >= 0)
            Graphic.DrawFrame(surface, x, y, frame, handAnimation->Large == 1);
    } else if (pose) {
        // The column is the phase of the strike and the row the pose's picture: PoseFrame 1 and
        // PictureIndex 3 read from 48, 144.
        const int32_t left = kSelCBAPoseCell * PoseFrame, top = kSelCBAPoseCell * pose->PictureIndex;
        surface.DrawSheet(x - kSelCBAPoseCell / 2, y - kSelCBAPoseCell / 2, PoseSheet, {left, top, left + kSelCBAPoseCell, top + kSelCBAPoseCell});
    }
}

void TFormSelCBA::MainAreaPaint(QPainter& canvas)
{
    GuardedPaint(FScenePainting, [&] {
        Scene.DrawBackdrop();
        if (Entry)
            DrawHero();
        Scene.DrawMembers();
        if (Entry) {
            // The states go from Idle through Start to Running and back. The tests are separate,
            // so the end of the pause passes through Start within the same paint.
            if (State == TSceneState::Idle && SceneCounter > kIdleCounts) {
                SceneCounter = 0;
                State = TSceneState::Start;
            }
            if (State == TSceneState::Start) {
                SceneCounter = 0;
                FrameIndex = 0;
                RepetitionCounter = 0;
                // The zero point for FrameIndex in AnimationTimerTimer.
                Start = TickCount();
                State = TSceneState::Running;
            } else if (State == TSceneState::Running && StepAttack()) {
                // StepAttack has already set SceneCounter to 0, so the next pause has its full
                // length.
                State = TSceneState::Idle;
            }
        }
        // Comes last, since StepAttack draws the projectiles into the scene's surface over the
        // members.
        Scene.Finish(canvas);
    });
}

void TFormSelCBA::ScrollFrame1Paint(QPainter& canvas)
{
    GuardedPaint(FWeaponPainting, [&] {
        if (!Entry || Entry->WeaponIndex == -1 || Entry->Kind == 1) {
            FillBlack(canvas, FUi->ScrollFrame1);
            // Leaves the lambda alone; painting stays on for the next time.
            return;
        }
        TCorviaBoard board;
        board.SetSize(kSelCBAWeaponCell, kSelCBAWeaponCell);
        FillBoardRect(board, {0, 0, kSelCBAWeaponCell, kSelCBAWeaponCell}, WeaponSheet.HighPalette[0]);
        // Each cell stays for 10 ticks, half a second: a count of 25 gives cell 2, read from x =
        // 128.
        const int32_t left = kSelCBAWeaponCell * ((SmallCounter / 10) % 3);
        board.DrawSheet(0, 0, WeaponSheet, {left, 0, left + kSelCBAWeaponCell, kSelCBAWeaponCell});
        DrawBoardTo(canvas, board, 0, 0);
    });
}

void TFormSelCBA::ScrollFrame2Paint(QPainter& canvas)
{
    GuardedPaint(FProjectilePainting, [&] {
        if (!Entry || Entry->LongRange == 0) {
            FillBlack(canvas, FUi->ScrollFrame2);
            return;
        }
        // The cells swing to and fro rather than starting over, so the middle one comes twice in a
        // round of 2 seconds.
        static constexpr int32_t kFrames[] = {1, 0, 1, 2};
        TCorviaBoard board;
        board.SetSize(kSelCBAWeaponCell, kSelCBAWeaponCell);
        const int32_t left = kSelCBAWeaponCell * kFrames[(SmallCounter / 10) % 4];
        board.DrawSheet(0, 0, ProjectileSheet, {left, 0, left + kSelCBAWeaponCell, kSelCBAWeaponCell});
        DrawBoardTo(canvas, board, 0, 0);
    });
}

void TFormSelCBA::AnimationAreaPaint(QPainter& canvas)
{
    GuardedPaint(FAnimationPainting, [&] {
        const TScrollFrame* area = FUi->AnimationArea;
        const TZynAnimationItem* animation = Entry && Entry->Kind == 1 ? AnimationAt(Entry->AnimationId) : nullptr;
        if (!animation || FrameIndex < 0 || FrameIndex >= animation->GetFrameCount()) {
            FillBlack(canvas, area);
            return;
        }
        const int32_t w = area->ClientWidth(), h = area->ClientHeight();
        // The preview plays along with the attack and is black in the pauses between.
        if (State != TSceneState::Running) {
            FillBlack(canvas, area);
            return;
        }
        PaintAnimationFrame(canvas, Graphic, FrameIndex, 2 * w, 2 * h, w, AnimationCentreY(*animation, h, h / 2),
                            {0, 0, w, h});
    });
}
