/*
 * Checks the page that edits a set of battle poses and weapons, together with its three sub-pages,
 * of which one is live at a time. EDCBAValues holds the choice of sub-page, hand mode and pose,
 * and is read when the page opens, so tests set it first. Two counters, driven by Timer1 and
 * Timer2, select the frames of the strips, while battle animations follow a clock that the tests
 * can replace. The fixture's pictures carry a number per frame in their pixels, so a painted slot
 * tells which strip and frame it shows. The later tests check that ticks repaint, and timers run,
 * only where something moves.
 */
#include "database/ED_CBA.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "controls/DialEdits.h"
#include "controls/FakeGroupBox.h"
#include "controls/ScrollFrame.h"
#include "controls/SmartListBox.h"
#include "controls/TabControl.h"
#include "database/ED_CBAExtra.h"
#include "database/ED_CBAStandard.h"
#include "database/ED_CBAWeapon.h"
#include "database/PreviewTimer.h"
#include "database/SelCBAStandard.h"
#include "database/SelCBAWeapon.h"
#include "platform/Numbers.h"
#include "tests/database/CBAFixture.h"
#include "tests/database/PageFixture.h"
#include "tests/support/PaintWatch.h"
#include "tests/support/WindowTesting.h"

namespace {

constexpr int32_t kLames = 3;  // the strip of weapon 1

class CBAPageTest : public CBAFixture, public TPageHost<TFormEDCBA> {
protected:
    // The fixture gives set 1 known pictures and names its weapons W1 to W32, so a slot's edit
    // reveals which weapon it shows.
    CBAPageTest()
    {
        // Frame f of strip r of the hands' picture is 1 + 3 r + f; the blades fill only the left
        // half of their cells, with 20 + 3 r + f.
        WritePicture(Project.Project / "BattleCharSet" / "Mains.png",
                     CodedPicture(144, 384, [](int32_t x, int32_t y) -> uint8_t { return 1 + 3 * (y / 48) + x / 48; }));
        // Index 0 in the right half of each cell is transparent, so a hand drawn beneath the blade
        // can be seen beside it.
        WritePicture(Project.Project / "BattleWeapon" / "Lames.png",
                     CodedPicture(192, 512, [](int32_t x, int32_t y) -> uint8_t {
                         return x % 64 < 32 ? static_cast<uint8_t>(20 + 3 * (y / 64) + x / 64) : 0;
                     }));
        TZynAnimation2Item& set = Set(1);
        // Poses 2 and 3 are the right and the left hand. They use strips 1 and 2 of this picture,
        // so the right hand reads as 4 to 6 and the left as 7 to 9.
        set.Poses->FindItem(2)->PictureName = "Mains";
        set.Poses->FindItem(3)->PictureName = "Mains";
        set.Weapons->FindItem(1)->PictureName = "Lames";
        set.Weapons->FindItem(1)->PictureIndex = kLames;
        for (int32_t id = 1; id <= 32; ++id)
            set.Weapons->FindItem(id)->Name = "W" + std::to_string(id);
    }

    static TZynAnimation2Item& Set(int32_t id) { return *DBAnimation2->FindItem(id); }
    // Battle animation Id draws a cell of a picture, so that its preview moves.
    void Drawn(int32_t id)
    {
        // An animation without a picture draws nothing and its timer rests, so a test that needs a
        // moving preview calls this first. The cell goes into the first frame.
        WritePicture(Project.Project / "Battle" / "Eclair.png", IndexedPicture(480, 480, 200));
        TZynAnimationItem& animation = *DBAnimation->FindItem(id);
        animation.PictureName = "Eclair";
        animation.Frames->GetItem(0)->Cells->Append();
    }

    TFormEDCBAWeapon& Weapons()
    {
        auto* page = dynamic_cast<TFormEDCBAWeapon*>(Page->SubPage());
        EXPECT_NE(page, nullptr);
        return *page;
    }
    static void SelectTab(TTabControl* tabs, int index)
    {
        // OnChange is sent by hand after the index is set, so that the sub-page refills its slots
        // as it does for a user's click.
        tabs->SetTabIndex(index);
        emit tabs->OnChange();
    }
    // The ticks then come from the test alone.
    void StopTimers()
    {
        Page->Timer1->stop();
        Page->Timer2->stop();
    }
    // The eight slots' views of the live sub-page, then its tab control.
    std::vector<QWidget*> SlotViews()
    {
        // The order matters: the position of a view in this list is the position of its digit in
        // the strings that TPaintWatch returns.
        std::vector<QWidget*> views;
        for (int slot = 1; slot <= 8; ++slot)
            views.push_back(Get<TScrollFrame>("ScrollFrame" + std::to_string(slot))->viewport());
        views.push_back(Control<TTabControl>(*Page->SubPage(), "TabControl"));
        return views;
    }
};

// Selecting the record fills both lists up to 32 entries in the record itself. Existing poses keep
// their names, the added ones get an empty name and animation 1, and the completion does not count
// as an edit.
TEST_F(CBAPageTest, ARecordShortOfPosesAndWeaponsIsCompletedWithUnnamedEntries)
{
    TZynAnimation2Item& record = Set(2);
    record.Poses->Clear();
    record.Weapons->Clear();
    for (int32_t id = 1; id <= 5; ++id)
        record.Poses->GetOrCreate(id)->Name = "P" + std::to_string(id);
    Open();
    Select(2);
    ASSERT_EQ(record.Poses->Count(), 32);
    ASSERT_EQ(record.Weapons->Count(), 32);
    EXPECT_EQ(record.Poses->FindItem(5)->Name, "P5");
    for (int32_t id = 6; id <= 32; ++id)
        EXPECT_EQ(record.Poses->FindItem(id)->Name, "") << id;
    EXPECT_EQ(record.Poses->FindItem(32)->AnimationId, 1);
    EXPECT_EQ(Modifications, 0);
}

// The interval of Timer2 is ten times the speed in milliseconds: 14 gives 140. A speed that
// matches no button, such as 5, is treated as 20. Timer1 stays at 200 whatever the speed.
TEST_F(CBAPageTest, TheSpeedPicksItsButtonAndTheIntervalOfTheSpeedCounter)
{
    struct Case {
        int32_t Speed;
        const char* Button;
        int Interval;
    };
    Open();
    for (const Case& c : {Case{20, "RadioButton1", 200}, Case{14, "RadioButton2", 140}, Case{8, "RadioButton3", 80},
                          Case{5, "RadioButton1", 200}}) {
        Set(2).Speed = c.Speed;
        // The speed was written straight into the record, behind the page's back; leaving the
        // record and returning makes the page read it again.
        Select(1);
        Select(2);
        EXPECT_TRUE(Get<QRadioButton>(c.Button)->isChecked()) << c.Speed;
        EXPECT_EQ(Page->Timer2->interval(), c.Interval) << c.Speed;
        EXPECT_EQ(Page->Timer1->interval(), 200);
    }
    EXPECT_EQ(Modifications, 0);
    Get<QRadioButton>("RadioButton3")->click();
    EXPECT_EQ(Set(2).Speed, 8);
    EXPECT_EQ(Page->Timer2->interval(), 80);
    EXPECT_EQ(Modifications, 1);
}

// Changing the record resets both counters, so the strips start at their first frame. The sub-page
// object itself is kept and refilled, which the comparison with the earlier pointer shows.
TEST_F(CBAPageTest, AnotherRecordRestartsBothCountersAndRefillsTheLiveSubPage)
{
    Set(2).Weapons->FindItem(1)->Name = "Hache";
    Open();
    TFormDataBaseBase* live = Page->SubPage();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(Get<QLineEdit>("Edit1")->text(), QStringLiteral("W1"));
    Page->FixedCounter = 5;
    Page->SpeedCounter = 7;
    Select(2);
    EXPECT_EQ(Page->FixedCounter, 0);
    EXPECT_EQ(Page->SpeedCounter, 0);
    EXPECT_EQ(Page->SubPage(), live);
    EXPECT_EQ(Get<QLineEdit>("Edit1")->text(), QStringLiteral("Hache"));
    EXPECT_EQ(Modifications, 0);
}

TEST_F(CBAPageTest, TheNameEditsRenameTheRecordAndItsRow)
{
    Open();
    Get<QLineEdit>("OverEdit1")->setText(QStringLiteral("Chevalier"));
    EXPECT_EQ(Set(1).Name, "Chevalier");
    EXPECT_EQ(Get<TSmartListBox>("DataList")->item(0)->text(), QStringLiteral("0001:Chevalier"));
    EXPECT_EQ(Get<TOverEdit>("OverEdit1")->maxLength(), 16);
    EXPECT_EQ(Modifications, 1);
}

// Tab t, counted from 0, shows weapons 8t + 1 to 8t + 8. On tab 1 the third edit therefore belongs
// to weapon 11. Switching tabs refills all the edits without counting as a modification.
TEST_F(CBAPageTest, TheWeaponTabsShowEightWeaponsEachAndRememberTheTab)
{
    Open();
    SelectTab(Control<TTabControl>(Weapons(), "TabControl"), 1);
    // "%02d" as the original's Format reads it: a width of two.
    EXPECT_EQ(Get<TFakeGroupBox>("GroupBox1")->Caption(), QStringLiteral(" 9"));
    EXPECT_EQ(Get<TFakeGroupBox>("GroupBox8")->Caption(), QStringLiteral("16"));
    EXPECT_EQ(Get<QLineEdit>("Edit1")->text(), QStringLiteral("W9"));
    EXPECT_EQ(Modifications, 0);
    Get<QLineEdit>("Edit3")->setText(QStringLiteral("Epée"));
    EXPECT_EQ(Set(1).Weapons->FindItem(11)->Name, "Epée");
    EXPECT_EQ(Modifications, 1);

    // Destroying and reopening the page shows that the tab is remembered outside it and that the
    // new name came from the record.
    Page.reset();
    Open();
    EXPECT_EQ(Control<TTabControl>(Weapons(), "TabControl")->TabIndex(), 1);
    EXPECT_EQ(Get<QLineEdit>("Edit3")->text(), QStringLiteral("Epée"));
}

// Mode 0 draws the right hand over the blade, mode 1 the left hand under it, and mode 3 no hand.
// Frames run 0, 1, 2, 2, so counter 3 still shows frame 2 and the right hand reads 4 + 2 = 6. The
// blade on strip 3 starts at 20 + 9 = 29. In mode 1 at counter 2 the point over the blade reads
// 31, while beside it the left hand's 9 shows.
TEST_F(CBAPageTest, TheHandModeDecidesWhichHandPoseShowsWithTheWeapon)
{
    // In the hand poses' cell over the blade (20, 20), over no blade (44, 20); the blade alone (4, 4).
    const int blade = 20 + 3 * kLames;
    struct Case {
        int Mode;
        int32_t SpeedCounter;
        int OverBlade, BesideBlade, Outside;
    };
    Open();
    for (const Case& c : {Case{0, 0, 4, 4, blade}, Case{0, 1, 5, 5, blade + 1}, Case{0, 3, 6, 6, blade + 2},
                          Case{1, 2, blade + 2, 9, blade + 2}, Case{2, 2, 6, 6, blade + 2},
                          Case{3, 2, blade + 2, 0, blade + 2}}) {
        auto* hands = Get<QComboBox>("ComboBox1");
        hands->setCurrentIndex(c.Mode);
        emit hands->activated(c.Mode);
        Page->SpeedCounter = c.SpeedCounter;
        // The fixed counter gets a value of its own: were the slot to follow it, the cases with
        // other speed counters would show frame 1.
        Page->FixedCounter = 1;
        const QImage slot = Painted(64, 64, [this](QPainter& canvas) { Weapons().ScrollFramePaint(0, canvas); });
        EXPECT_EQ(CodedIndex(slot, 20, 20), c.OverBlade) << c.Mode << " " << c.SpeedCounter;
        EXPECT_EQ(CodedIndex(slot, 44, 20), c.BesideBlade) << c.Mode << " " << c.SpeedCounter;
        EXPECT_EQ(CodedIndex(slot, 4, 4), c.Outside) << c.Mode << " " << c.SpeedCounter;
    }
    // The hand mode is a setting of the view: the last case leaves 3 in the shared values, and no
    // modification is counted.
    EXPECT_EQ(EDCBAValues.HandMode, 3);
    EXPECT_EQ(Modifications, 0);
}

// The picker opens with the slot's current picture and strip. Accepting it writes the new strip to
// the weapon and reloads the slot's sheet, whose first pixel then reads 20 + 18 = 38.
TEST_F(CBAPageTest, TheWeaponPickerChangesTheSlotsPictureAndRow)
{
    Open();
    WhenShown<TFormSelCBAWeapon>([](TFormSelCBAWeapon& picker) {
        EXPECT_EQ(picker.Name, "Lames");
        EXPECT_EQ(picker.Row, kLames);
        picker.Row = 6;
        picker.accept();
    });
    Get<QPushButton>("Button1")->click();
    EXPECT_EQ(Set(1).Weapons->FindItem(1)->PictureName, "Lames");
    EXPECT_EQ(Set(1).Weapons->FindItem(1)->PictureIndex, 6);
    EXPECT_EQ(Weapons().Sheets[0].GetScanLine(0)[0], 20 + 3 * 6);
    EXPECT_EQ(Modifications, 1);

    WhenShown<TFormSelCBAWeapon>([](TFormSelCBAWeapon& picker) {
        picker.Name = "Armes";
        picker.reject();
    });
    Get<QPushButton>("Button2")->click();
    EXPECT_EQ(Set(1).Weapons->FindItem(2)->PictureName, "Armes");
    EXPECT_EQ(Modifications, 1);
}

TEST_F(CBAPageTest, OnlyPosesPastTheTwelfthHaveAnEditableName)
{
    // Tab selects the sub-page the next Open builds: 0 for weapons, 1 for poses, 2 for the
    // animations of single poses.
    EDCBAValues.Tab = 1;
    Open();
    ASSERT_NE(dynamic_cast<TFormEDCBAStandard*>(Page->SubPage()), nullptr);
    // Tab 0: poses 1 to 8, their names in panels.
    EXPECT_TRUE(Get<QLabel>("Panel7")->isVisibleTo(Page.get()));
    // isVisibleTo asks whether the widget would show if the page did, so the result does not
    // depend on the window being on the screen.
    EXPECT_FALSE(Get<QLineEdit>("Edit7")->isVisibleTo(Page.get()));
    EXPECT_EQ(Get<QLabel>("Panel7")->text(), QStringLiteral("Mauvais statut"));
    // Tab 1: poses 9 to 12 in panels, 13 to 16 in edits of at most 18 characters.
    SelectTab(Control<TTabControl>(*Page->SubPage(), "TabControl"), 1);
    // Slot 5 of the second tab is pose 8 + 5 = 13, the first one whose name can be edited. Slots 1
    // to 4 are still fixed names.
    EXPECT_EQ(Get<TFakeGroupBox>("GroupBox5")->Caption(), QStringLiteral("13"));
    EXPECT_TRUE(Get<QLabel>("Panel4")->isVisibleTo(Page.get()));
    EXPECT_TRUE(Get<QLineEdit>("Edit5")->isVisibleTo(Page.get()));
    EXPECT_FALSE(Get<QLabel>("Panel5")->isVisibleTo(Page.get()));
    EXPECT_EQ(Get<TOverEdit>("Edit5")->maxLength(), 18);
    Get<QLineEdit>("Edit5")->setText(QStringLiteral("Sautant"));
    EXPECT_EQ(Set(1).Poses->FindItem(13)->Name, "Sautant");
    EXPECT_EQ(Set(1).Poses->FindItem(12)->Name, "Utilisant un objet");
    EXPECT_EQ(Modifications, 1);

    // Another record keeps the sub-page and refills its slots.
    TFormDataBaseBase* live = Page->SubPage();
    // Renamed before the record is selected, so that the edit can only show this name if the kept
    // sub-page was refilled.
    Set(2).Poses->FindItem(13)->Name = "Volant";
    Select(2);
    EXPECT_EQ(Page->SubPage(), live);
    EXPECT_EQ(Get<QLineEdit>("Edit5")->text(), QStringLiteral("Volant"));
}

// Pose 1 on strip 5 reads 16 to 18 and pose 2 on strip 1 reads 4 to 6. The two counters hold
// different values in each case, so a slot that followed the wrong one would give another frame,
// except where counters 2 and 3 share frame 2.
TEST_F(CBAPageTest, TheHandPosesPlayAtTheSpeedAndTheOthersEvery200Milliseconds)
{
    TZynAnimation2Item& set = Set(1);
    set.Poses->FindItem(1)->PictureName = "Mains";
    set.Poses->FindItem(1)->PictureIndex = 5;
    EDCBAValues.Tab = 1;
    Open();
    auto& poses = *dynamic_cast<TFormEDCBAStandard*>(Page->SubPage());
    struct Case {
        int32_t Fixed, Speed;
        int Idle, RightHand;
    };
    // Pose 1 (strip 5) by the fixed counter, pose 2 (strip 1) by the speed counter; 0, 1, 2, 2.
    for (const Case& c : {Case{0, 1, 16, 5}, Case{1, 3, 17, 6}, Case{2, 0, 18, 4}, Case{3, 2, 18, 6}}) {
        Page->FixedCounter = c.Fixed;
        Page->SpeedCounter = c.Speed;
        const auto frameOf = [&poses](int32_t slot) {
            return CodedIndex(Painted(48, 48, [&](QPainter& canvas) { poses.ScrollFramePaint(slot, canvas); }), 20, 20);
        };
        EXPECT_EQ(frameOf(0), c.Idle) << c.Fixed;
        EXPECT_EQ(frameOf(1), c.RightHand) << c.Speed;
    }
}

TEST_F(CBAPageTest, APoseShowingABattleAnimationPlaysItInALoop)
{
    int64_t now = 1000;
    // The clock is replaced before the page opens, so the loop starts at 1000. It reads a local
    // variable by reference, which is why it has to be reset at the end, before that variable is
    // gone.
    SetClock([&now] { return now; });
    TZynBattleMyCharacterItem& pose = *Set(1).Poses->FindItem(4);
    pose.Kind = 1;
    pose.AnimationId = 3;  // 7 frames, then a pause of 7
    Drawn(3);
    EDCBAValues.Tab = 1;
    Open();
    auto& poses = *dynamic_cast<TFormEDCBAStandard*>(Page->SubPage());
    // Previews count slots from 0: index 3 is pose 4, the one set to show an animation.
    TAnimationPreview& preview = poses.Previews[3];
    ASSERT_EQ(preview.Renderer.Item, DBAnimation->FindItem(3));
    EXPECT_EQ(poses.Previews[0].Renderer.Item, nullptr);
    EXPECT_TRUE(poses.Timer1->isActive());
    // The next tab shows no animation: the timer rests.
    SelectTab(Control<TTabControl>(poses, "TabControl"), 1);
    EXPECT_FALSE(poses.Timer1->isActive());
    SelectTab(Control<TTabControl>(poses, "TabControl"), 0);
    // A frame lasts 33 milliseconds: at 32 the preview is still on frame 0, at 33 on frame 1.
    // Frames 0 to 6 draw and 7 to 13 are the pause, so 13 * 33 + 32 is the last moment of the
    // loop.
    for (const auto& [elapsed, frame] : {std::pair{0, 0}, {32, 0}, {33, 1}, {6 * 33, 6}, {13 * 33 + 32, 13}}) {
        now = 1000 + elapsed;
        poses.Timer1Timer();
        EXPECT_EQ(preview.Frame, frame) << elapsed;
    }
    // After 14 frames, 462 milliseconds, the count returns to 0, and the next 33 milliseconds lead
    // to frame 1 again.
    now = 1000 + 14 * 33;
    poses.Timer1Timer();
    EXPECT_EQ(preview.Frame, 0);
    now += 33;
    poses.Timer1Timer();
    EXPECT_EQ(preview.Frame, 1);
    // A pose whose animation is gone shows black.
    pose.AnimationId = 9;
    // The id was changed in the record directly; selecting another record and returning makes the
    // slot look the animation up again.
    Select(2);
    Select(1);
    const QImage slot = Painted(48, 48, [&](QPainter& canvas) { poses.ScrollFramePaint(3, canvas); });
    EXPECT_EQ(slot.pixel(24, 24), qRgb(0, 0, 0));
    SetClock({});
}

// The second button belongs to pose 2, so the picker receives the right hand's picture and strip
// 1. Accepting strip 7 is one modification.
TEST_F(CBAPageTest, ThePosePickerChangesTheSlotsPictureAndRow)
{
    EDCBAValues.Tab = 1;
    Open();
    WhenShown<TFormSelCBAStandard>([](TFormSelCBAStandard& picker) {
        EXPECT_EQ(picker.Name, "Mains");
        EXPECT_EQ(picker.Row, 1);
        picker.Row = 7;
        picker.accept();
    });
    Get<QPushButton>("Button2")->click();
    EXPECT_EQ(Set(1).Poses->FindItem(2)->PictureIndex, 7);
    EXPECT_EQ(Modifications, 1);
}

// ExtraPose and the list rows count from 0, so 4 is pose 5. Kind 0 shows the pose's picture and
// disables the animation list; Kind 1 enables it. Row 2 of that list is animation 3, which the
// preview takes over at once. Setting the kind and choosing the animation make the two
// modifications.
TEST_F(CBAPageTest, TheAnimationsSubPageSetsAPosesKindAndAnimation)
{
    EDCBAValues.Tab = 2;
    EDCBAValues.ExtraPose = 4;
    Open();
    auto& extra = *dynamic_cast<TFormEDCBAExtra*>(Page->SubPage());
    auto* list = Get<QListWidget>("ListBox1");
    ASSERT_EQ(list->count(), 32);
    EXPECT_EQ(list->item(1)->text(), QStringLiteral("Main droite"));
    EXPECT_EQ(list->currentRow(), 4);
    EXPECT_TRUE(Control<QRadioButton>(extra, "RadioButton1")->isChecked());
    EXPECT_FALSE(Get<QComboBox>("ComboBox4")->isEnabled());

    Control<QRadioButton>(extra, "RadioButton2")->click();
    EXPECT_EQ(Set(1).Poses->FindItem(5)->Kind, 1);
    EXPECT_TRUE(Get<QComboBox>("ComboBox4")->isEnabled());
    auto* animations = Get<QComboBox>("ComboBox4");
    animations->setCurrentIndex(2);
    emit animations->activated(2);
    EXPECT_EQ(Set(1).Poses->FindItem(5)->AnimationId, 3);
    EXPECT_EQ(extra.Preview.Renderer.Item, DBAnimation->FindItem(3));
    EXPECT_EQ(Modifications, 2);

    // Moving to another pose reloads its kind and stores the row in the shared values, but edits
    // nothing.
    list->setCurrentRow(1);
    EXPECT_EQ(EDCBAValues.ExtraPose, 1);
    EXPECT_TRUE(Control<QRadioButton>(extra, "RadioButton1")->isChecked());
    EXPECT_EQ(Modifications, 2);
    // The area stays black for a pose of its picture.
    const QImage area = Painted(176, 132, [&](QPainter& canvas) { extra.AnimationAreaPaint(canvas); });
    EXPECT_EQ(area.pixel(88, 66), qRgb(0, 0, 0));
}

// A tick advances one counter and repaints a slot only if its frame differs before and after. With
// the order 0, 1, 2, 2, the tick from 2 to 3 changes nothing and the one from 3 to 4 returns to
// frame 0; 6 to 7 is again the still pair. A weapon slot without a picture still moves when a hand
// is drawn in it, as the first two cases show. The tab control must stay untouched, hence the
// final 0 in each string.
TEST_F(CBAPageTest, ATickRepaintsOnlyTheSlotsWhoseStripMoves)
{
    // Weapon 2 and pose 4 without a picture; poses 2 and 3 (the hands) play by the speed counter.
    Set(1).Weapons->FindItem(2)->PictureName.clear();
    Set(1).Poses->FindItem(4)->PictureName.clear();
    struct Case {
        int Tab, HandMode;
        bool Speed;
        int32_t Counter;  // the counter's value before the tick
        const char* Painted;  // slots 1-8, then the tab control
    };
    for (const Case& c : {
             Case{0, 3, true, 0, "101111110"},   // the weapons without hands: not the slot without a picture
             Case{0, 0, true, 0, "111111110"},   // with the right hand every slot moves
             Case{0, 1, true, 1, "111111110"},   // with the left hand
             Case{0, 0, true, 2, "000000000"},   // 2 to 3: the strips keep their frame
             Case{0, 0, false, 0, "000000000"},  // the weapons play by the speed counter alone
             Case{1, 0, false, 0, "100011110"},  // the poses but the hands and the one without a picture
             Case{1, 0, true, 3, "011000000"},   // 3 to 4: back to the first frame, the hands alone
             Case{1, 0, false, 6, "000000000"},
         }) {
        SCOPED_TRACE(std::to_string(c.Tab) + " " + std::to_string(c.HandMode) + " " + std::to_string(c.Counter));
        Page.reset();  // which keeps its sub-page's tab
        // Set after the old page is gone and before the new one opens: closing a page stores
        // values of its own, and opening reads them.
        EDCBAValues.Tab = c.Tab;
        EDCBAValues.HandMode = c.HandMode;
        Open();
        // A real tick during the check would add repaints that the case does not expect.
        StopTimers();
        TPaintWatch watch(SlotViews());
        if (c.Speed) {
            Page->SpeedCounter = c.Counter;
            Page->Timer2Timer();
        } else {
            Page->FixedCounter = c.Counter;
            Page->Timer1Timer();
        }
        EXPECT_EQ(watch.Take(), c.Painted);
    }
}

// The digits stand for the strip's view, the animation area and the list. A pose that shows its
// strip repaints only the first, on a tick of its own counter; a pose that shows an animation
// repaints only the area, on the animation timer.
TEST_F(CBAPageTest, TheAnimationsSubPageRepaintsAPreviewOnlyWhenItsPictureChanges)
{
    int64_t now = 1000;
    SetClock([&now] { return now; });
    Set(1).Poses->FindItem(2)->Kind = 1;
    Set(1).Poses->FindItem(2)->AnimationId = 3;  // 7 frames, then a pause of 7
    Drawn(3);
    EDCBAValues.Tab = 2;
    EDCBAValues.ExtraPose = 0;
    Open();
    auto& extra = *dynamic_cast<TFormEDCBAExtra*>(Page->SubPage());
    EXPECT_FALSE(extra.AnimationTimer->isActive());  // nothing to play
    StopTimers();
    TPaintWatch watch({Get<TScrollFrame>("ScrollFrame1")->viewport(), Get<TScrollFrame>("AnimationArea")->viewport(),
                       Get<QListWidget>("ListBox1")});
    // Pose 1 plays its strip by the fixed counter; its animation area stays black.
    Page->Timer2Timer();
    EXPECT_EQ(watch.Take(), "000");
    Page->Timer1Timer();
    EXPECT_EQ(watch.Take(), "100");
    extra.AnimationTimerTimer();
    EXPECT_EQ(watch.Take(), "000");

    // Pose 2 shows its animation: each new frame repaints the area, the pause once.
    Get<QListWidget>("ListBox1")->setCurrentRow(1);
    EXPECT_TRUE(extra.AnimationTimer->isActive());
    extra.AnimationTimer->stop();
    // Discards the repaints caused by selecting pose 2, so that the next result holds those of the
    // ticks alone.
    watch.Take();
    Page->Timer1Timer();
    Page->Timer2Timer();
    EXPECT_EQ(watch.Take(), "000");
    // Times count from 1000. At 20 and 50 the frame is the same as before, so nothing is painted.
    // At 7 * 33 the pause begins and the area is painted once more, to clear it; the rest of the
    // pause is silent until the loop restarts at 14 * 33.
    for (const auto& [elapsed, painted] : {std::pair{20, "000"}, {33, "010"}, {50, "000"}, {6 * 33, "010"},
                                           {7 * 33, "010"}, {8 * 33, "000"}, {13 * 33, "000"}, {14 * 33, "010"}}) {
        now = 1000 + elapsed;
        extra.AnimationTimerTimer();
        EXPECT_EQ(watch.Take(), painted) << elapsed;
    }
    SetClock({});
}

// Which counters run depends on what is on view. Weapons and hands need the speed counter, the
// other poses the fixed one, and a strip without a picture needs neither. Poses 1 to 8 include
// both kinds, so both counters run there, while the animations sub-page looks at its selected pose
// alone.
TEST_F(CBAPageTest, EachCounterRunsOnlyWhileAStripThatPlaysByItShowsOnTheScreen)
{
    struct Case {
        int Tab, HandMode, ExtraPose;
        bool WeaponPictures, PosePictures;
        bool Fixed, Speed;  // the counters running
    };
    for (const Case& c : {
             Case{0, 3, 0, true, false, false, true},    // weapons without hands: by the speed counter
             Case{0, 0, 0, false, true, false, true},    // the right hand alone
             Case{0, 3, 0, false, true, false, false},   // no hand shown, no weapon picture
             Case{1, 0, 0, false, true, true, true},     // poses 1-8: the hands by the speed counter
             Case{1, 0, 0, true, false, false, false},   // no pose picture
             Case{2, 0, 0, false, true, true, false},    // pose 1
             Case{2, 0, 1, false, true, false, true},    // pose 2, the right hand
             Case{2, 0, 0, true, false, false, false},
         }) {
        SCOPED_TRACE(std::to_string(c.Tab) + " " + std::to_string(c.HandMode) + " " + std::to_string(c.ExtraPose));
        Page.reset();
        // All 32 entries are rewritten so that no picture from the fixture or the previous case
        // keeps a counter running.
        for (int32_t id = 1; id <= 32; ++id) {
            Set(1).Weapons->FindItem(id)->PictureName = c.WeaponPictures ? "Armes" : "";
            Set(1).Poses->FindItem(id)->PictureName = c.PosePictures ? (id == 2 || id == 3 ? "Mains" : "Combat") : "";
        }
        EDCBAValues.Tab = c.Tab;
        EDCBAValues.HandMode = c.HandMode;
        EDCBAValues.ExtraPose = c.ExtraPose;
        Open();
        EXPECT_EQ(std::pair(Page->Timer1->isActive(), Page->Timer2->isActive()), std::pair(c.Fixed, c.Speed));
    }
    // Poses 1-8 with their pictures, then the window hidden.
    Page.reset();
    // Poses 2 and 3 now share the picture of the others but still play by the speed counter: the
    // pose number decides, not the picture, so both timers are expected.
    for (int32_t id = 1; id <= 32; ++id)
        Set(1).Poses->FindItem(id)->PictureName = "Combat";
    EDCBAValues.Tab = 1;
    Open();
    EXPECT_EQ(std::pair(Page->Timer1->isActive(), Page->Timer2->isActive()), std::pair(true, true));
    // Hiding the window stops both timers and showing it starts them again, without the page being
    // reopened.
    Host.hide();
    EXPECT_EQ(std::pair(Page->Timer1->isActive(), Page->Timer2->isActive()), std::pair(false, false));
    Host.show();
    EXPECT_EQ(std::pair(Page->Timer1->isActive(), Page->Timer2->isActive()), std::pair(true, true));
}

// Having an animation is not enough to run the timer; it must also draw something that changes.
// Animation 2 has no picture, so pose 1 stays black and its timer rests, while animation 3 has
// been given a picture and a cell.
TEST_F(CBAPageTest, ThePoseAnimationTimersRunOnlyWhileTheirAnimationMoves)
{
    Set(1).Poses->FindItem(1)->Kind = 1;
    Set(1).Poses->FindItem(1)->AnimationId = 2;  // no picture: always black
    Set(1).Poses->FindItem(2)->Kind = 1;
    Set(1).Poses->FindItem(2)->AnimationId = 3;
    Drawn(3);
    for (const auto& [pose, running] : {std::pair{0, false}, {1, true}}) {
        Page.reset();
        EDCBAValues.Tab = 2;
        EDCBAValues.ExtraPose = pose;
        Open();
        EXPECT_EQ(dynamic_cast<TFormEDCBAExtra&>(*Page->SubPage()).AnimationTimer->isActive(), running) << pose;
    }
    // On "Poses", pose 1 plays the animation that draws nothing.
    Page.reset();
    EDCBAValues.Tab = 1;
    // Pose 2 returns to its picture, otherwise its moving animation would keep the timer of this
    // sub-page running.
    Set(1).Poses->FindItem(2)->Kind = 0;
    Open();
    auto& poses = dynamic_cast<TFormEDCBAStandard&>(*Page->SubPage());
    EXPECT_FALSE(poses.Timer1->isActive());
}

}  // namespace
