/*
 * Exercises the dialog in which a skill gets a pose, a movement and after-images for each hero.
 * The fixture opens it on the first skill and plays the user through its list, combo boxes and
 * radio buttons. The tests then read the entry the controls wrote, or the pixels the scene and the
 * preview painted. Entries and list rows count from 0, while FindItem takes ids from 1, so
 * Entry(1) belongs to the hero FindItem(2). Timers never run by themselves here: the tests call
 * their handlers.
 */
#include "database/SelCBASkill.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "TOV_RT/ZD_Skill.h"
#include "controls/BoardCanvas.h"
#include "controls/SmartListBox.h"
#include "platform/Numbers.h"
#include "shell/SelBackdrop.h"
#include "tests/database/CBAFixture.h"
#include "tests/support/WindowTesting.h"

namespace {

class SelCBASkillTest : public CBAFixture {
protected:
    SelCBASkillTest() { Named(*DBSkill, 2, "S"); }

    TZynSkillItem& Skill() { return *DBSkill->FindItem(1); }
    // The new dialog is built before the old one is destroyed, so a control fetched with Get must
    // not be used after a second Open.
    TFormSelCBASkill& Open()
    {
        Dialog = std::make_unique<TFormSelCBASkill>(nullptr);
        Dialog->Prepare(Skill());
        return *Dialog;
    }
    template <class T>
    T* Get(const char* name)
    {
        return Control<T>(*Dialog, name);
    }
    void Select(int row)
    {
        Get<TSmartListBox>("DataList")->SetItemIndex(row);
        // The row is set from code, so the click handler is called by hand to load the hero.
        Dialog->DataListClick();
    }
    static void Choose(QComboBox* box, int row)
    {
        box->setCurrentIndex(row);
        // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
        // signal is sent here.
        emit box->activated(row);
    }
    TZynCBADataItem& Entry(int32_t position) { return *Skill().Animations->GetItem(position); }

    std::unique_ptr<TFormSelCBASkill> Dialog;
};

TEST_F(SelCBASkillTest, OnlySkillsAimedAtEnemiesOfferTheMoveToTheTarget)
{
    // Targets 0 and 1 give the movement list a fourth row, the other three leave it at 3.
    for (const auto& [target, rows] : {std::pair{0, 4}, {1, 4}, {2, 3}, {3, 3}, {4, 3}}) {
        Skill().Target = static_cast<uint8_t>(target);
        Open();
        EXPECT_EQ(Get<QComboBox>("ComboBox3")->count(), rows) << target;
    }
}

TEST_F(SelCBASkillTest, TheSkillRemembersTheHeroShownLast)
{
    Skill().ShownHero = 2;
    Open();
    EXPECT_EQ(Dialog->Hero, DBPlayer->FindItem(3));
    Select(1);
    EXPECT_EQ(Skill().ShownHero, 1);
    EXPECT_EQ(Dialog->Entry, &Entry(1));

    // Position 4 has no hero behind it: the dialog falls back to the first one and stores 0 over
    // the bad value.
    Skill().ShownHero = 4;
    Open();
    EXPECT_EQ(Dialog->Hero, DBPlayer->FindItem(1));
    EXPECT_EQ(Skill().ShownHero, 0);
}

TEST_F(SelCBASkillTest, AHeroWithoutItsBattleCharacterSetGetsTheFirst)
{
    DBPlayer->FindItem(2)->Animation2Id = 2;
    DBAnimation2->FindItem(1)->Poses->FindItem(4)->Name = "Lancer";
    Open();
    // The set that hero 2 refers to disappears only after the dialog is open, so it is the
    // selection that has to repair the id.
    DBAnimation2->SetCount(1);
    Select(1);
    EXPECT_EQ(DBPlayer->FindItem(2)->Animation2Id, 1);
    auto* poses = Get<QComboBox>("ComboBox2");
    ASSERT_EQ(poses->count(), 32);
    // Pose 4 stands in row 3, the row that the hero's entry selects.
    EXPECT_EQ(poses->itemText(3), "Lancer");
    EXPECT_EQ(poses->currentIndex(), 3);
}

TEST_F(SelCBASkillTest, WithoutMovementThereAreNoAfterImages)
{
    Skill().Animations->SetCount(4);
    Entry(1).Movement = 0;
    Entry(1).AfterImages = 1;
    Entry(2).Movement = 2;
    Entry(2).AfterImages = 1;
    Open();
    Select(1);
    // Merely selecting the hero clears the stale flag in its entry; hero 2, who moves, keeps his.
    EXPECT_EQ(Entry(1).AfterImages, 0);
    EXPECT_FALSE(Get<QWidget>("GroupBoxTrail")->isEnabled());
    EXPECT_TRUE(Get<QRadioButton>("RadioButton4")->isChecked());
    Select(2);
    EXPECT_EQ(Entry(2).AfterImages, 1);
    EXPECT_TRUE(Get<QWidget>("GroupBoxTrail")->isEnabled());
    EXPECT_TRUE(Get<QRadioButton>("RadioButton3")->isChecked());
}

TEST_F(SelCBASkillTest, TheControlsWriteTheHerosEntry)
{
    Open();
    Select(3);
    Choose(Get<QComboBox>("ComboBox2"), 7);
    // The movement is chosen before the after-images because a hero without movement cannot have
    // them.
    Choose(Get<QComboBox>("ComboBox3"), 2);
    Get<QRadioButton>("RadioButton3")->click();
    const TZynCBADataItem& entry = Entry(3);
    EXPECT_EQ(entry.Pose, 7);
    EXPECT_EQ(entry.Movement, 2);
    EXPECT_EQ(entry.AfterImages, 1);
    // The first hero still has pose 3, so only the selected hero's entry was written.
    EXPECT_EQ(Entry(0).Pose, 3);
    EXPECT_TRUE(Get<QWidget>("GroupBoxTrail")->isEnabled());
}

TEST_F(SelCBASkillTest, TheHeroStandsInThePoseAtTheCentreOfItsPlace)
{
    Open();
    Choose(Get<QComboBox>("ComboBox2"), 5);  // row 5 of the picture
    for (int tick = 0; tick < 4; ++tick)
        Dialog->Timer1Timer();
    Painted(324, 244, [this](QPainter& canvas) { Dialog->MainAreaPaint(canvas); });
    // Four ticks: the scene's hero shows frame 4 mod 3, the preview frame 0 of 0, 1, 2, 2.
    const TCorviaBoard& surface = Dialog->Scene.Surface;
    const TCorviaSheet& sheet = Dialog->PoseSheet;
    // The 48-pixel cell starts at (216, 96), which centres it on (240, 120). Its pixel (10, 3)
    // comes from (58, 243) of the sheet: frame 1 of row 5.
    EXPECT_EQ(surface.GetScanLine(96 + 3)[216 + 10], sheet.HighPalette[PixelAt(48 + 10, 5 * 48 + 3, 241)]);
    EXPECT_EQ(surface.GetScanLine(95)[216 + 10], 0);

    // Three more ticks make seven, and 7 mod 4 is step 3 of the preview.
    Dialog->Timer1Timer();
    Dialog->Timer1Timer();
    Dialog->Timer1Timer();  // tick 3 keeps the third frame
    const QImage preview = Painted(48, 48, [this](QPainter& canvas) { Dialog->ScrollFrame1Paint(canvas); });
    TCorviaBoard expected;
    expected.SetSize(1, 1);
    // The expected pixel passes through the same drawing and conversion as the preview, so both
    // lose the same colour bits. Its source (100, 242) is pixel (4, 2) of frame 2.
    expected.DrawSheet(0, 0, Dialog->PoseSheet, Bounds(96 + 4, 5 * 48 + 2, 1, 1));
    const QImage pixel = BoardImage(expected);
    EXPECT_EQ(preview.pixel(4, 2), pixel.pixel(0, 0));
}

TEST_F(SelCBASkillTest, AnAnimatedPoseLoopsWithoutAPause)
{
    TZynBattleMyCharacterItem& pose = *DBAnimation2->FindItem(1)->Poses->FindItem(4);
    pose.Kind = 1;
    pose.AnimationId = 2;  // 6 frames
    int64_t now = 1000;
    // The clock is replaced before Open so that the animation starts at 1000. The lambda refers to
    // the local variable, hence the reset at the end.
    SetClock([&now] { return now; });
    Open();
    now += 5 * 33;
    Dialog->AnimationTimerTimer();
    EXPECT_EQ(Dialog->FrameIndex, 5);
    // Each frame lasts 33: after 5 x 33 the sixth and last one shows, and the next step is frame 0
    // again.
    now += 33;
    Dialog->AnimationTimerTimer();
    EXPECT_EQ(Dialog->FrameIndex, 0);
    now += 33;
    Dialog->AnimationTimerTimer();
    EXPECT_EQ(Dialog->FrameIndex, 1);
    SetClock({});
}

TEST_F(SelCBASkillTest, ChangingTheBackdropStoresItForTheBattleTest)
{
    WritePicture(Project.Project / "Backdrop" / "Plaine.png", IndexedPicture(320, 240, 200));
    Open();
    // The answer is prepared before the click, since the picker appears while the click is being
    // handled.
    WhenShown<TFormSelBackdrop>([](TFormSelBackdrop& picker) {
        picker.Name = "Plaine";
        picker.accept();
    });
    Get<QPushButton>("ButtonChangeBackdrop")->click();
    EXPECT_EQ(DBSystem->PreviewBackdrop, "Plaine");
    // In a picture 320 pixels wide, index 321 is the pixel at (1, 1).
    EXPECT_EQ(Dialog->Scene.Backdrop.Pixels()[321], PixelAt(1, 1, 200));
}

}  // namespace
