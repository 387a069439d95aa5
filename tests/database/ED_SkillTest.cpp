/*
 * Drives the database editor's skill page through its widgets and checks the skill records, the
 * visible panels, the change counter and the two preview loops. The fixture fills a small
 * database; a test then adjusts the records it needs, calls Open, which shows skill 1, and acts on
 * controls found by name. Records the page should meet on loading are prepared before Open or
 * Select, since that is when it repairs them and decides which previews run. The timing tests
 * replace the clock and call the timer handler themselves, so frame numbers follow chosen times.
 */
#include "database/ED_Skill.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "controls/FakeGroupBox.h"
#include "controls/MarkListBox.h"
#include "controls/ScrollFrame.h"
#include "controls/Slider.h"
#include "controls/SmartListBox.h"
#include "database/PreviewTimer.h"
#include "database/SelCBASkill.h"
#include "platform/Clipboard.h"
#include "platform/Numbers.h"
#include "tests/database/CBAFixture.h"
#include "tests/database/PageFixture.h"
#include "tests/support/PaintWatch.h"
#include "tests/support/WindowTesting.h"

namespace {

// CBAFixture is the first base, so it is constructed before TPageHost and destroyed after it.
// GoogleTest builds a new fixture for each test, so the constructor's setup runs again every time.
class SkillPageTest : public CBAFixture, public TPageHost<TFormEDSkill> {
protected:
    SkillPageTest()
    {
        Named(*DBSkill, 3, "S");
        Named(*DBStatus, 3, "E");
        Named(*DBAttrib, 2, "A");
        // Battle commands: the second and the fourth are skill subsets.
        TZynBattleCMD& commands = *DBBattle->Commands;
        commands.SetCount(4);
        // The order matters: entry 0 becomes command 1, and the two entries of kind 2 become rows
        // 4 and 5 of the type box, after its four fixed rows.
        const std::pair<const char*, int32_t> kinds[] = {{"Attaque", 0}, {"Magie noire", 2}, {"Objet", 4}, {"Sorts", 2}};
        for (int32_t id = 1; id <= 4; ++id) {
            commands.FindItem(id)->Name = kinds[id - 1].first;
            commands.FindItem(id)->Kind = kinds[id - 1].second;
        }
    }
    // The clocks installed by the timing tests hold a reference to a local variable of the test
    // body, so they must be dropped once that body has ended.
    ~SkillPageTest() override { SetClock({}); }

    // Qt emits activated only when the user picks an entry, not when code calls setCurrentIndex,
    // so the signal is emitted by hand after the row is set.
    static void Choose(QComboBox* box, int row)
    {
        box->setCurrentIndex(row);
        emit box->activated(row);
    }
    TZynSkillItem& Skill(int32_t id = 1) { return *DBSkill->FindItem(id); }
};

TEST_F(SkillPageTest, TheTypeShowsTheNormalOrTheSpecialSettings)
{
    Open();
    EXPECT_EQ(Get<QComboBox>("ComboBox1")->count(), 6);
    EXPECT_EQ(Get<QComboBox>("ComboBox1")->itemText(4), "Magie noire");
    EXPECT_EQ(Get<QComboBox>("ComboBox1")->itemText(5), "Sorts");
    // Type: the normal panel with the per-hero preview, the activation, the sound, the
    // switch, the empty frame of teleport and escape, that of the switch skill.
    struct TCase {
        int Type;
        bool Normal, Activation, Sound, Switch, Special1, Special2;
    };
    // Type 5 is the subset "Sorts" and must look just like type 0: a subset changes where the
    // skill is listed, not which panels it has. Type 4 is the other subset and is not repeated
    // here.
    const TCase cases[] = {
        {0, true, false, false, false, false, false}, {1, false, false, true, false, true, false},
        {2, false, false, true, false, true, false},  {3, false, true, true, true, false, true},
        {5, true, false, false, false, false, false},
    };
    for (const TCase& c : cases) {
        Choose(Get<QComboBox>("ComboBox1"), c.Type);
        EXPECT_EQ(Skill().Type, c.Type);
        EXPECT_EQ(Get("PanelNormal")->isVisible(), c.Normal) << c.Type;
        EXPECT_EQ(Get("GroupBox15")->isVisible(), c.Normal) << c.Type;
        EXPECT_EQ(Get("GroupBox16")->isVisible(), c.Activation) << c.Type;
        EXPECT_EQ(Get("GroupBox17")->isVisible(), c.Sound) << c.Type;
        EXPECT_EQ(Get("GroupBox18")->isVisible(), c.Switch) << c.Type;
        EXPECT_EQ(Get("PanelSpecial1")->isVisible(), c.Special1) << c.Type;
        EXPECT_EQ(Get("PanelSpecial2")->isVisible(), c.Special2) << c.Type;
    }
    // One change for each of the five choices, the first included, although it picks type 0.
    EXPECT_EQ(Modifications, 5);
}

TEST_F(SkillPageTest, ShowingASkillRepairsWhatNoLongerFitsTheDatabase)
{
    Named(*DBPlayer, 5, "H");
    TZynSkillItem& skill = Skill(2);
    // Three entries for five heroes: loading must extend the list to 5 and keep the pose already
    // stored in entry 2.
    skill.Animations->SetCount(3);
    skill.Animations->FindItem(2)->Pose = 7;
    // ShownHero counts from 0, so with five heroes the last usable value is 4 and 5 falls back to
    // 0.
    skill.ShownHero = 5;
    skill.Type = 6;          // a skill subset removed from the battle settings
    skill.AnimationId = 4;   // past the three battle animations
    Open();
    Select(2);
    EXPECT_EQ(skill.Animations->Count(), 5);
    EXPECT_EQ(skill.Animations->FindItem(2)->Pose, 7);
    EXPECT_EQ(skill.ShownHero, 0);
    EXPECT_EQ(skill.Type, 0);
    EXPECT_EQ(Get<QComboBox>("ComboBox1")->currentIndex(), 0);
    EXPECT_EQ(skill.AnimationId, 1);
    EXPECT_EQ(Get<QComboBox>("ComboBox4")->currentIndex(), 0);
    // Repairs made while loading do not count as edits by the user.
    EXPECT_EQ(Modifications, 0);

    // No hero chosen yet: the pose preview stays black.
    Skill(3).ShownHero = -1;
    Select(3);
    EXPECT_EQ(Page->HeroPose(), nullptr);
    const QImage black = Painted(48, 48, [this](QPainter& canvas) { Page->ScrollFrame1Paint(canvas); });
    EXPECT_EQ(black.pixelColor(24, 24), QColor(Qt::black));
}

// StateMode stores a direction, while the captions depend on the target as well. Mode 1 reads
// "Retire" at first and "Inflige" once the target is 3, yet the stored value and the checked
// button stay the same.
TEST_F(SkillPageTest, TheTargetTurnsTheCaptionsWithoutChangingTheStateDirection)
{
    Open();
    Get<QRadioButton>("RadioButton10")->click();
    EXPECT_EQ(Skill().StateMode, 1);
    // A lambda, so that the texts are read afresh from the widgets before and after the target
    // changes.
    const auto captions = [this] {
        return std::vector<QString>{Get<TFakeGroupBox>("GroupBox11")->Caption(), Get<TFakeGroupBox>("GroupBox13")->Caption(),
                                    Get<QCheckBox>("CheckBox9")->text(), Get<QRadioButton>("RadioButton9")->text(),
                                    Get<QRadioButton>("RadioButton10")->text()};
    };
    EXPECT_EQ(captions(), (std::vector<QString>{"Diminuer : ", "Attributs : ", "Diminuer la résistance", "Inflige", "Retire"}));
    Choose(Get<QComboBox>("ComboBox2"), 3);
    EXPECT_EQ(Skill().Target, 3);
    EXPECT_EQ(captions(), (std::vector<QString>{"Augmenter : ", "Résistance : ", "Augmenter la résistance", "Retire", "Inflige"}));
    EXPECT_EQ(Skill().StateMode, 1);
    EXPECT_TRUE(Get<QRadioButton>("RadioButton10")->isChecked());
}

TEST_F(SkillPageTest, EachControlWritesItsField)
{
    Open();
    TZynSkillItem& skill = Skill();
    Get<QLineEdit>("OverEdit1")->setText("Feu");
    EXPECT_EQ(skill.Name, "Feu");
    EXPECT_EQ(Get<TSmartListBox>("DataList")->item(0)->text(), "0001:Feu");
    Get<QLineEdit>("OverEdit2")->setText("Brûle un ennemi");
    EXPECT_EQ(skill.Description, "Brûle un ennemi");

    EXPECT_TRUE(Get("DialEdit1")->isEnabled());
    EXPECT_FALSE(Get("DialEdit4")->isEnabled());
    Get<QRadioButton>("RadioButton2")->click();
    EXPECT_EQ(skill.CostInPercent, 1);
    EXPECT_FALSE(Get("DialEdit1")->isEnabled());
    EXPECT_TRUE(Get("DialEdit4")->isEnabled());

    const std::pair<const char*, int32_t TZynSkillItem::*> edits[] = {
        {"DialEdit1", &TZynSkillItem::Cost}, {"DialEdit4", &TZynSkillItem::CostPercent},
        {"DialEdit2", &TZynSkillItem::EffectRating}, {"DialEdit3", &TZynSkillItem::SuccessChance}};
    for (const auto& [name, field] : edits) {
        // The click on RadioButton2 has just disabled DialEdit1, but a value set from code is
        // still written to Cost.
        Get<TDialEdit>(name)->SetValue(42);
        EXPECT_EQ(skill.*field, 42) << name;
    }
    const std::pair<const char*, uint8_t TZynSkillItem::*> boxes[] = {
        {"CheckBox1", &TZynSkillItem::AffectsHP},          {"CheckBox2", &TZynSkillItem::AffectsMP},
        {"CheckBox3", &TZynSkillItem::AffectsAttack},      {"CheckBox4", &TZynSkillItem::AffectsDefence},
        {"CheckBox5", &TZynSkillItem::AffectsIntelligence}, {"CheckBox6", &TZynSkillItem::AffectsAgility},
        {"CheckBox7", &TZynSkillItem::Absorbed},           {"CheckBox8", &TZynSkillItem::IgnoresDefence},
        {"CheckBox9", &TZynSkillItem::ChangesResistance},  {"CheckBoxS2", &TZynSkillItem::InBattle}};
    for (const auto& [name, field] : boxes) {
        // QCheckBox signals toggled only when its state really changes, so the total at the end
        // relies on these ten boxes starting unchecked.
        Get<QCheckBox>(name)->setChecked(true);
        EXPECT_EQ(skill.*field, 1) << name;
    }
    // "Sur la carte" is on by default: unchecking it is a change too.
    Get<QCheckBox>("CheckBoxS1")->setChecked(false);
    EXPECT_EQ(skill.OnMap, 0);

    const std::tuple<const char*, const char*, int32_t TZynSkillItem::*> sliders[] = {
        {"Slider1", "StaticText1", &TZynSkillItem::AttackInfluence},
        {"Slider2", "StaticText2", &TZynSkillItem::IntelligenceInfluence},
        {"Slider3", "StaticText3", &TZynSkillItem::Variance}};
    // Read before the loop below, which overwrites the label with 9.
    EXPECT_EQ(Get<QLabel>("StaticText2")->text(), "3");
    for (const auto& [slider, text, field] : sliders) {
        Get<TSlider>(slider)->SetPosition(9);
        EXPECT_EQ(skill.*field, 9) << slider;
        EXPECT_EQ(Get<QLabel>(text)->text(), "9") << slider;
    }

    auto* states = Get<TMarkListBox>("MarkListBox1");
    ASSERT_EQ(states->count(), 3);
    // SetChecked alone is followed by a hand-emitted OnClickMark, the signal on which the page
    // stores the marks. List rows count from 0 and conditions from 1, so row 2 is condition 3.
    states->SetChecked(2, true);
    emit states->OnClickMark();
    EXPECT_EQ(skill.ConditionCount, 3);
    EXPECT_EQ(skill.GetCondition(3), 1);
    EXPECT_EQ(skill.GetCondition(1), 0);
    auto* attributes = Get<TMarkListBox>("MarkListBox2");
    attributes->SetChecked(0, true);
    emit attributes->OnClickMark();
    // Only the first attribute is marked, but the count is 2, the length of the list, so unmarked
    // entries are stored as well.
    EXPECT_EQ(skill.AttributeCount, 2);
    EXPECT_EQ(skill.GetAttribute(1), 1);

    Choose(Get<QComboBox>("ComboBox4"), 2);
    EXPECT_EQ(skill.AnimationId, 3);
    // Choosing an animation restarts its loop at a negative frame, a short lead before frame 0.
    EXPECT_EQ(Page->SkillLoop.Frame, -2);
    // In order: two texts, the cost mode, four dial edits, ten check boxes, the map box, three
    // sliders, two mark lists and the animation, 24 in all. A control that reported twice or not
    // at all would break the sum.
    EXPECT_EQ(Modifications, 2 + 1 + 4 + 10 + 1 + 3 + 2 + 1);
    Page->Menu_DataCopyClick();
    EXPECT_TRUE(Clipboard().HasFormat(575));
}

TEST_F(SkillPageTest, ThePerHeroDialogMarksTheSkillChangedEvenWhenCancelled)
{
    Open();
    // The handler must be registered before the click: the click returns only after the dialog has
    // closed, as the check on DialogOpen right after it shows.
    WhenShown<TFormSelCBASkill>([this](TFormSelCBASkill& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Paramètres d'animation de la compétence S1");
        EXPECT_TRUE(Page->DialogOpen);
        dialog.reject();
    });
    Get<QPushButton>("Button4")->click();
    EXPECT_FALSE(Page->DialogOpen);
    EXPECT_EQ(Modifications, 1);
}

TEST_F(SkillPageTest, TheSkillAnimationAndTheHerosAnimatedPoseLoopEachWithABlankPause)
{
    int64_t now = 1000;
    SetClock([&now] { return now; });
    // The first hero's pose for the skill is a battle animation of 5 frames.
    TZynBattleMyCharacterItem& pose = *DBAnimation2->FindItem(1)->Poses->FindItem(9);
    pose.Kind = 1;
    pose.AnimationId = 1;
    Skill().AnimationId = 2;  // 6 frames: 6 shown, then 6 blank
    Skill().Animations->SetCount(4);
    Skill().Animations->FindItem(1)->Pose = 8;
    Skill().ShownHero = 0;
    Open();
    EXPECT_EQ(Page->SkillLoop.Frame, -10);
    // Moving both starts to the present skips the lead of 10 frames, so a frame is the elapsed
    // time divided by 33 ms, wrapped at the loop's length.
    Page->SkillLoop.Start = now;
    Page->PoseLoop.Start = now;
    const auto at = [&](int64_t time) {
        // The clock is moved first because the handler reads it to work out the frames.
        now = time;
        Page->AnimationTimerTimer();
        return std::pair{Page->SkillLoop.Frame, Page->PoseLoop.Frame};
    };
    EXPECT_EQ(at(1000 + 33 * 5), std::pair(5, 5));
    EXPECT_EQ(at(1000 + 33 * 9), std::pair(9, 9));
    // The pose's 5 frames and 5 blank end at 10, the skill's 6 and 6 at 12.
    EXPECT_EQ(at(1000 + 33 * 10), std::pair(10, 0));
    EXPECT_EQ(at(1000 + 33 * 12), std::pair(0, 2));
}

TEST_F(SkillPageTest, ThePreviewsRepaintOnlyWhenTheirPictureChanges)
{
    int64_t now = 1000;
    SetClock([&now] { return now; });
    TZynBattleMyCharacterItem& pose = *DBAnimation2->FindItem(1)->Poses->FindItem(9);
    pose.Kind = 1;
    pose.AnimationId = 1;  // 5 frames, then 5 blank, through which the pose keeps its last frame
    Skill().AnimationId = 2;  // 6 frames, then 6 blank
    Skill().Animations->SetCount(4);
    Skill().Animations->FindItem(1)->Pose = 8;
    Skill().ShownHero = 0;
    Open();
    Page->AnimationTimer->stop();  // its ticks come from the test alone
    Page->SkillLoop.Start = now;
    Page->PoseLoop.Start = now;
    // Take gives one digit per widget in this order, 1 if it was painted since the last call:
    // first the skill's animation, then the hero's pose.
    TPaintWatch watch({Get("AnimationArea"), Get<TScrollFrame>("ScrollFrame1")->viewport()});
    // The pose shows its first frame from the start, the skill's animation after its lead.
    for (const auto& [frame, painted] : {std::pair{0, "10"}, {0, "00"}, {1, "11"}, {5, "11"}, {6, "10"}, {7, "00"},
                                         {10, "01"}, {11, "01"}, {12, "11"}}) {
        // The extra 10 ms land inside the frame, away from its edge: frame 1 is asked for at 1043,
        // and 43 / 33 still gives 1.
        now = 1000 + 33 * frame + 10;
        Page->AnimationTimerTimer();
        EXPECT_EQ(watch.Take(), painted) << frame;
    }
}

// The previews' timers run while what they show moves on the screen: the skill's animation with a
// picture and a cell in use, the hero's pose strip with a picture; not an animation that draws
// nothing, nor the previews of a special skill, nor those of a hidden page.
TEST_F(SkillPageTest, ThePreviewTimersRunOnlyWhileTheirPreviewsMove)
{
    WritePicture(Project.Project / "Battle" / "Eclair.png", IndexedPicture(480, 480, 200));
    TZynAnimationItem& drawn = *DBAnimation->FindItem(2);
    drawn.PictureName = "Eclair";
    // One cell in the first frame is enough for the animation to count as drawing something.
    drawn.Frames->GetItem(0)->Cells->Append();
    // Skill 2 uses animation 1, which gets no picture here, so only the pose timer runs. Skill 3
    // shares the drawn animation with skill 1, so its special type alone stops both timers.
    const std::pair<int32_t, uint8_t> skills[] = {{2, 0}, {1, 0}, {2, 1}};  // animation, type
    for (int32_t id = 1; id <= 3; ++id) {
        Skill(id).AnimationId = skills[id - 1].first;
        Skill(id).Type = skills[id - 1].second;
        Skill(id).Animations->SetCount(4);
        Skill(id).ShownHero = 0;
    }
    Open();
    const auto running = [this] { return std::pair{Page->AnimationTimer->isActive(), Page->Timer1->isActive()}; };
    Select(1);
    EXPECT_EQ(running(), std::pair(true, true));
    Select(2);
    EXPECT_EQ(running(), std::pair(false, true));
    Select(3);
    EXPECT_EQ(running(), std::pair(false, false));
    // Back to the skill with both timers running, so that hiding the page has something to stop
    // and showing it something to resume.
    Select(1);
    Host.hide();
    EXPECT_EQ(running(), std::pair(false, false));
    Host.show();
    EXPECT_EQ(running(), std::pair(true, true));
}

}  // namespace
