/*
 * Exercises the dialog that sets how each hero fights with one weapon and plays the attack in a
 * small scene. The fixture makes item 1 the weapon, opens the dialog on it and drives its
 * controls. The scene needs two calls in turn: Timer1Timer advances it and MainAreaPaint draws it
 * and moves its state on. It rests in Idle, passes through Start to Running and returns to Idle,
 * and tests that need no pause set Start themselves. Permissions and entries are set before Open.
 */
#include "database/SelCBA.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include "TOV_RT/ZD_Item.h"
#include "controls/SmartListBox.h"
#include "platform/Numbers.h"
#include "tests/database/CBAFixture.h"
#include "tests/support/WindowTesting.h"

namespace {

class SelCBATest : public CBAFixture {
protected:
    SelCBATest()
    {
        Named(*DBItem, 1, "Arc");
        Weapon().Kind = 1;
    }

    TZynItemItem& Weapon() { return *DBItem->FindItem(1); }
    // Usable by the heroes at these positions only.
    void UsableBy(std::initializer_list<int32_t> positions)
    {
        // The count comes first so that each hero has a flag to set. Positions count from 0 and
        // flags from 1, hence p + 1; heroes outside the list are written as 0.
        Weapon().SetUsableCount(DBPlayer->Count());
        for (int32_t p = 0; p < DBPlayer->Count(); ++p)
            Weapon().SetUsable(p + 1, std::find(positions.begin(), positions.end(), p) != positions.end() ? 1 : 0);
    }
    TFormSelCBA& Open()
    {
        Dialog = std::make_unique<TFormSelCBA>(nullptr);
        Dialog->Prepare(Weapon());
        return *Dialog;
    }
    template <class T>
    T* Get(const char* name)
    {
        return Control<T>(*Dialog, name);
    }
    std::vector<std::string> Rows(const char* name)
    {
        std::vector<std::string> rows;
        // The same helper serves lists and combo boxes: when the cast to a list widget gives null,
        // the control is read as a combo box.
        if (auto* list = dynamic_cast<QListWidget*>(Dialog->findChild<QWidget*>(name))) {
            for (int row = 0; row < list->count(); ++row)
                rows.push_back(list->item(row)->text().toStdString());
        } else {
            auto* box = Get<QComboBox>(name);
            for (int row = 0; row < box->count(); ++row)
                rows.push_back(box->itemText(row).toStdString());
        }
        return rows;
    }
    static void Choose(QComboBox* box, int row)
    {
        box->setCurrentIndex(row);
        emit box->activated(row);
    }
    void Paint()
    {
        Painted(324, 244, [this](QPainter& canvas) { Dialog->MainAreaPaint(canvas); });
    }
    // One tick of the scene's timer and the paint it asks for.
    void Tick()
    {
        Dialog->Timer1Timer();
        Paint();
    }
    TZynCBADataItem& Entry(int32_t position) { return *Weapon().Animations->GetItem(position); }

    std::unique_ptr<TFormSelCBA> Dialog;
};

TEST_F(SelCBATest, TheListShowsTheHeroesTheWeaponAllowsNumberedFromOne)
{
    UsableBy({1, 3});
    Open();
    EXPECT_EQ(Rows("DataList"), (std::vector<std::string>{"0001:H2", "0002:H4"}));
    // All four heroes get an entry, even the two that the list leaves out.
    EXPECT_EQ(Weapon().Animations->Count(), 4);
    EXPECT_EQ(Dialog->Hero, DBPlayer->FindItem(2));
    // The weapon stores the hero's position, not the list row: row 0 is position 1 here, and row 1
    // is position 3.
    EXPECT_EQ(Weapon().ShownHero, 1);

    Get<TSmartListBox>("DataList")->SetItemIndex(1);
    Dialog->ShowHero();
    EXPECT_EQ(Dialog->Hero, DBPlayer->FindItem(4));
    EXPECT_EQ(Dialog->Entry, &Entry(3));
    EXPECT_EQ(Weapon().ShownHero, 3);

    // On reopening, position 3 is turned back into row 1.
    Open();
    EXPECT_EQ(Get<TSmartListBox>("DataList")->ItemIndex(), 1);
    EXPECT_EQ(Dialog->Hero, DBPlayer->FindItem(4));
}

TEST_F(SelCBATest, WithClassPermissionsTheHerosClassDecides)
{
    DBSystem->ItemsUsableByClass = 1;
    Named(*DBJob, 2, "C");
    DBPlayer->FindItem(1)->JobId = 2;
    DBPlayer->FindItem(3)->JobId = 1;
    // Entry 1 stands for heroes without a class.
    Weapon().SetClassUsableCount(3);
    // The flag of a class is at its id plus 1. Hero 1 has class 2 and is refused by entry 3, hero
    // 3 has class 1 and is allowed by entry 2, and entry 1 refuses those without a class.
    Weapon().SetClassUsable(1, 0);
    Weapon().SetClassUsable(2, 1);
    Weapon().SetClassUsable(3, 0);
    Open();
    EXPECT_EQ(Rows("DataList"), (std::vector<std::string>{"0001:H3"}));
}

TEST_F(SelCBATest, AWeaponNoHeroMayUseShowsTheSceneAlone)
{
    UsableBy({});
    Open();
    EXPECT_TRUE(Rows("DataList").empty());
    EXPECT_EQ(Dialog->Hero, nullptr);
    EXPECT_EQ(Dialog->Entry, nullptr);
    // Eighty ticks outlast the idle pause, so an attack would have started by now if there were a
    // hero to make it.
    for (int tick = 0; tick < 80; ++tick)
        Tick();
    EXPECT_EQ(Dialog->State, TFormSelCBA::TSceneState::Idle);
    // Nothing is compared here: both paint handlers just have to cope with a null hero and entry.
    Painted(64, 64, [this](QPainter& canvas) { Dialog->ScrollFrame1Paint(canvas); });
    Painted(176, 132, [this](QPainter& canvas) { Dialog->AnimationAreaPaint(canvas); });
}

TEST_F(SelCBATest, TheWeaponListsNameEveryWeaponOfTheHerosSet)
{
    DBAnimation2->FindItem(1)->Weapons->FindItem(2)->Name = "Epée";
    // An index of -1 means that the hero holds no weapon, which is row 0 of the first list.
    Entry(0).WeaponIndex = -1;
    Open();
    const std::vector<std::string> held = Rows("ComboBox2");
    // One row for no weapon and 32 for the weapons of the set. The assertion also protects the
    // indexing below.
    ASSERT_EQ(held.size(), 33u);
    EXPECT_EQ(held[0], "(Aucun)");
    EXPECT_EQ(held[1], "------------------");
    EXPECT_EQ(held[2], "Epée");
    // The second list has no row for an empty hand, so its rows are one lower than those of the
    // first.
    EXPECT_EQ(std::vector<std::string>(held.begin() + 1, held.end()), Rows("ComboBox7"));
    EXPECT_EQ(Get<QComboBox>("ComboBox2")->currentIndex(), 0);
    Choose(Get<QComboBox>("ComboBox2"), 3);
    // The extra first row shifts the index: row 3 is weapon index 2.
    EXPECT_EQ(Entry(0).WeaponIndex, 2);
}

TEST_F(SelCBATest, TheKindOfRangedAttackDecidesWhetherTheWeaponAttacksAll)
{
    for (const auto& [kind, all] : {std::pair{0, 0}, {1, 1}, {2, 1}, {3, 0}}) {
        // The value 7 is neither of the two results, so it shows that the choice really writes the
        // flag.
        Weapon().AttacksAll = 7;
        Entry(0).LongRange = 1;
        Open();
        Choose(Get<QComboBox>("ComboBox9"), kind);
        EXPECT_EQ(Weapon().RangedAttack, kind);
        EXPECT_EQ(Weapon().AttacksAll, all) << kind;
    }
    // Without the long range the flag is left alone.
    Entry(0).LongRange = 0;
    Weapon().AttacksAll = 1;
    Open();
    Choose(Get<QComboBox>("ComboBox9"), 0);
    EXPECT_EQ(Weapon().AttacksAll, 1);
    EXPECT_FALSE(Get<QWidget>("GroupBoxAttack")->isEnabled());
    // Switching the long range on applies the rule at once: kind 0 hits a single enemy, so the
    // flag drops from 1 to 0.
    Get<QCheckBox>("CheckBox1")->click();
    EXPECT_EQ(Entry(0).LongRange, 1);
    EXPECT_EQ(Weapon().AttacksAll, 0);
    EXPECT_TRUE(Get<QWidget>("GroupBoxAttack")->isEnabled());
}

TEST_F(SelCBATest, TheKindEnablesTheWeaponOrTheAnimation)
{
    // With a movement set, only the kind can be what disables the trail group further down.
    Entry(0).Movement = 1;
    Open();
    EXPECT_TRUE(Get<QComboBox>("ComboBox2")->isEnabled());
    EXPECT_FALSE(Get<QComboBox>("ComboBox11")->isEnabled());
    EXPECT_TRUE(Get<QWidget>("GroupBoxTrail")->isEnabled());
    Get<QRadioButton>("RadioButton2")->click();
    EXPECT_EQ(Entry(0).Kind, 1);
    EXPECT_FALSE(Get<QComboBox>("ComboBox2")->isEnabled());
    EXPECT_TRUE(Get<QComboBox>("ComboBox11")->isEnabled());
    EXPECT_FALSE(Get<QWidget>("GroupBoxTrail")->isEnabled());
    Choose(Get<QComboBox>("ComboBox11"), 2);
    // Row 2 is animation 3, as ids start at 1.
    EXPECT_EQ(Entry(0).AnimationId, 3);
    EXPECT_EQ(Dialog->Graphic.Item, DBAnimation->FindItem(3));
}

TEST_F(SelCBATest, TheStraightFlightTruncatesTowardZero)
{
    struct Case {
        int32_t TargetX, TargetY, Counter, Duration;
        TPoint At;
    };
    // The flight starts at (240, 120). At count 1 of 40 towards (60, 100) the steps are -4.5 and
    // -0.5, cut to -4 and 0, which gives (236, 120); rounding down would give (235, 119). At count
    // 13 of 80 they are -29.25 and -3.25, giving (211, 117). At the full count the target is
    // reached exactly.
    for (const Case& c : {Case{60, 100, 0, 40, {240, 120}}, Case{60, 100, 1, 40, {236, 120}},
                          Case{60, 100, 13, 80, {211, 117}}, Case{60, 100, 40, 40, {60, 100}},
                          Case{300, 200, 7, 40, {250, 134}}}) {
        EXPECT_EQ(TFormSelCBA::FlightPosition(c.TargetX, c.TargetY, c.Counter, c.Duration, 0), c.At)
            << c.TargetX << " " << c.Counter;
    }
}

TEST_F(SelCBATest, TheReturningArcRoundsHalvesToEven)
{
    // A target at (40, 120): r = sqrt(200 * 176) / 2, the middle (140, 120).
    const double r = 0.5 * std::sqrt(200.0 * 176.0);
    // For a target at x the radius is half the root of (240 - x) * (216 - x). That product is
    // positive on both sides of the hero but negative between 216 and 240: at 230 it is 10 * -14,
    // and the radius is taken as 0. The middle lies halfway to the target, at 270 for x = 300.
    for (int32_t counter : {0, 10, 20, 33, 40}) {
        // Whole-number division spreads the flight over a byte angle: 63 at count 10, 127 at 20
        // and 255 at the end.
        const auto angle = static_cast<uint8_t>(255 * counter / 40);
        const TPoint at = TFormSelCBA::FlightPosition(40, 120, counter, 40, 1);
        EXPECT_EQ(at.X, 140 + Round(FastCos(angle) * r)) << counter;
        // The height is halved, so the path is a flat ellipse. The minus sign is there because y
        // grows downwards.
        EXPECT_EQ(at.Y, 120 - Round(r * FastSin(angle) * 0.5)) << counter;
    }
    // From the right the arc runs the other way.
    EXPECT_EQ(TFormSelCBA::FlightPosition(300, 120, 0, 40, 1).X, 270 - Round(0.5 * std::sqrt(60.0 * 84.0)));
    // Just left of the hero the square root has nothing to take: the arc stays at the middle.
    EXPECT_EQ(TFormSelCBA::FlightPosition(230, 120, 10, 40, 1), (TPoint{235, 120}));
}

TEST_F(SelCBATest, OneAfterAnotherFliesAtEachMemberForEveryAttack)
{
    Entry(0).LongRange = 1;
    // The stored count is one less than the number of attacks, so the three members are expected
    // twice.
    Entry(0).AttackCount = 1;  // "Deux"
    Weapon().RangedAttack = 3;
    Open();
    ASSERT_EQ(Dialog->Scene.Members.size(), 3u);
    std::vector<int32_t> targets;
    bool flying = false;
    int ticks = 0;
    // The idle pause first, then the attack until the scene rests again.
    while (Dialog->State != TFormSelCBA::TSceneState::Running && ticks < 200) {
        Tick();
        ++ticks;
    }
    // If the attack never starts, the first loop stops at 200 ticks, the second is skipped and the
    // list of targets stays empty.
    EXPECT_GT(ticks, 60);
    while (Dialog->State == TFormSelCBA::TSceneState::Running && ticks < 2000) {
        Tick();
        ++ticks;
        // Flight stays true over many ticks, so a target is noted only when it changes from false
        // to true.
        if (Dialog->Flight && !flying)
            targets.push_back(Dialog->Target);
        flying = Dialog->Flight;
    }
    EXPECT_EQ(targets, (std::vector<int32_t>{0, 1, 2, 0, 1, 2}));
    EXPECT_EQ(Dialog->State, TFormSelCBA::TSceneState::Idle);
}

TEST_F(SelCBATest, ASlowFlightLastsAHundredAndTwentyCounts)
{
    Entry(0).LongRange = 1;
    Entry(0).RangedSpeed = 2;
    Open();
    EXPECT_EQ(Dialog->Duration, 120);
    // Setting Start skips the idle pause, and the paint that follows turns it into Running.
    Dialog->State = TFormSelCBA::TSceneState::Start;
    Paint();
    // The count the flight ends at.
    int32_t last = 0;
    for (int tick = 0; tick < 100 && Dialog->State == TFormSelCBA::TSceneState::Running; ++tick) {
        Dialog->Timer1Timer();
        // The counter is read between the timer and the paint, so it holds the count that the last
        // paint was given.
        last = Dialog->SceneCounter;
        Paint();
    }
    EXPECT_EQ(last, 120);
    EXPECT_EQ(Dialog->State, TFormSelCBA::TSceneState::Idle);
}

TEST_F(SelCBATest, TheHeroStepsThroughTheRightHandPoseOverTheWeapon)
{
    Entry(0).WeaponIndex = 4;  // row 4 of the weapon picture
    Open();
    Dialog->State = TFormSelCBA::TSceneState::Start;
    Paint();
    for (int tick = 0; tick < 11; ++tick)
        Tick();
    EXPECT_EQ(Dialog->PoseFrame, 1);
    const TCorviaBoard& surface = Dialog->Scene.Surface;
    // The hand pose (row 1) covers the weapon inside its cell, the weapon shows outside it.
    EXPECT_EQ(surface.GetScanLine(96 + 2)[216 + 9], Dialog->PoseSheet.HighPalette[PixelAt(48 + 9, 48 + 2, 241)]);
    // The 64-pixel weapon cell starts at (208, 88), eight pixels outside the pose cell on each
    // side, and both are centred on (240, 120). Its pixel (3, 1) therefore lies clear of the pose;
    // it comes from frame 1 of row 4.
    EXPECT_EQ(surface.GetScanLine(88 + 1)[208 + 3], Dialog->WeaponSheet.HighPalette[PixelAt(64 + 3, 4 * 64 + 1, 239)]);
}

}  // namespace
