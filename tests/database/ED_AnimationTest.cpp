/*
 * Checks the animation page of the database editor at two levels. The first tests call static
 * rules of TFormEDAnimation with plain numbers. The others fill the fixture's records, open the
 * page, drive its controls and handlers, and compare the record, the widgets and the count in
 * Modifications. A dialog's answers are registered with WhenShown before the call that opens it,
 * since that call returns only after the dialog has closed.
 */
#include "database/ED_Animation.h"

#include <gtest/gtest.h>

#include <tuple>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QCheckBox>
#include <QTest>
#include <QTreeWidget>

#include "controls/DialEdits.h"
#include "controls/ScrollFrame.h"
#include "controls/SmartListBox.h"
#include "database/ED_Animation3.h"
#include "platform/Clipboard.h"
#include "platform/Numbers.h"
#include "tests/database/AnimationFixture.h"

namespace {

// Both shifts offset a cell by the way the origin travels, so that it stays put on screen. One
// axis step is worth half the target's height without the fraction: 121 gives 60, and the two
// steps from 2 to 0 at height 120 give 120.
TEST(AnimationPageRules, ScopeAndAxisShiftsKeepCellsOnScreen)
{
    // Axis from, to, target height, shift.
    const std::tuple<int32_t, int32_t, int32_t, int32_t> axes[] = {
        {2, 0, 120, 120}, {0, 2, 120, -120}, {1, 2, 121, -60}, {2, 1, 121, 60}, {1, 1, 90, 0},
    };
    for (const auto& [from, to, height, shift] : axes)
        EXPECT_EQ(TFormEDAnimation::AxisShift(from, to, height), shift) << from << "->" << to;
    // Scope from, to, axis, target height, shift.
    const std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t> scopes[] = {
        {1, 0, 2, 120, -60}, {1, 0, 0, 120, 60}, {0, 1, 2, 120, 60}, {0, 1, 0, 121, -60},
        {1, 0, 1, 120, 0},   {0, 0, 2, 120, 0},  {1, 1, 0, 120, 0},
    };
    // The axis decides the sign: from scope 1 to 0 the shift is -60 on axis 2, 60 on axis 0 and
    // none on axis 1, and the way back is the opposite.
    for (const auto& [from, to, axis, height, shift] : scopes)
        EXPECT_EQ(TFormEDAnimation::ScopeShift(from, to, axis, height), shift) << from << "->" << to << " " << axis;
}

// A later key counts only when the earlier ones are equal. Hence the sound pairs carry the larger
// shake on the first item: "Zap" with shake 2 must still come before "(OFF)" with shake 0.
TEST(AnimationPageRules, EffectsSortByFrameThenSoundThenShake)
{
    const auto timing = [](int32_t frame, const char* sound, int32_t shake) {
        auto item = std::make_unique<TZynAnimationTimingItem>(1);
        item->Frame = frame;
        item->Sound.Name = sound;
        item->ShakeTarget = shake;
        return item;
    };
    // Each pair in order: the first sorts before the second.
    const std::pair<std::unique_ptr<TZynAnimationTimingItem>, std::unique_ptr<TZynAnimationTimingItem>> pairs[] = {
        {timing(2, "(OFF)", 0), timing(3, "Boum", 0)},
        {timing(4, "Zap", 2), timing(4, "(OFF)", 0)},   // a sound before none
        {timing(4, "Boum", 2), timing(4, "boum", 0)},   // with case
        {timing(4, "Boum", 1), timing(4, "Boum", 2)},
        {timing(4, "(OFF)", 0), timing(4, "(OFF)", 1)},
    };
    for (const auto& [first, second] : pairs) {
        EXPECT_LT(TFormEDAnimation::CompareTimings(*first, *second), 0) << first->Sound.Name << " " << second->Sound.Name;
        // The swapped call must turn the sign around, or the comparison would be no valid order
        // for sorting.
        EXPECT_GT(TFormEDAnimation::CompareTimings(*second, *first), 0);
    }
    EXPECT_EQ(TFormEDAnimation::CompareTimings(*timing(4, "Boum", 1), *timing(4, "Boum", 1)), 0);
}

TEST(AnimationPageRules, CellRectanglesRoundHalvesToEven)
{
    // The zoom is left at its initial 100, where half a side is 48 on the normal picture and 64 on
    // the large one. The centre is the origin plus the cell's place, 100 + 10 = 110, so left is
    // 110 - 48 = 62 and right is 158.
    TZynAnimationCellItem cell(1);
    cell.X = 10;
    cell.Y = -20;
    EXPECT_EQ(TFormEDAnimation::CellBounds({100, 100}, cell, false), (TRect{62, 32, 158, 128}));
    EXPECT_EQ(TFormEDAnimation::CellBounds({100, 100}, cell, true), (TRect{46, 16, 174, 144}));
    // Half a side of 0.45 x 48 = 21.6.
    cell.Zoom = 45;
    // Left is 10 - 21.6 = -11.6, so -12; bottom is -20 + 21.6 = 1.6, so 2.
    EXPECT_EQ(TFormEDAnimation::CellBounds({0, 0}, cell, false), (TRect{-12, -42, 32, 2}));
    cell.X = 0;
    cell.Y = 0;
    cell.Zoom = 105;  // 50.4: the edges round to -50 and 50
    EXPECT_EQ(TFormEDAnimation::CellBounds({0, 0}, cell, false), (TRect{-50, -50, 50, 50}));
    cell.Zoom = 25;  // 16 on the large picture
    EXPECT_EQ(TFormEDAnimation::CellBounds({1, 1}, cell, true), (TRect{-15, -15, 17, 17}));
}

class AnimationPageTest : public AnimationFixture {
protected:
    QTreeWidget* Effects() { return Get<QTreeWidget>("ListView1"); }
    // A row past the end has no item, so the list comes back empty, unlike the blank row, which
    // gives four empty strings.
    QStringList Row(int row)
    {
        QStringList texts;
        QTreeWidgetItem* item = Effects()->topLevelItem(row);
        for (int column = 0; item && column < 4; ++column)
            texts << item->text(column);
        return texts;
    }
    void SelectEffect(int row) { Effects()->setCurrentItem(Effects()->topLevelItem(row)); }
    // Appends at the end without sorting. The reference is to the record's own item, so callers
    // can go on setting fields.
    static TZynAnimationTimingItem& AddTiming(int32_t frame, const char* sound = "(OFF)", int32_t id = 1)
    {
        TZynAnimationTimingItem& timing = *Animation(id).Timings->Append();
        timing.Frame = frame;
        timing.Sound.Name = sound;
        return timing;
    }
    void Select(int32_t id)
    {
        Get<TSmartListBox>("DataList")->SetItemIndex(id - 1);
        Page->DataListClick();
    }
};

TEST_F(AnimationPageTest, ShowsTheRecordWithItsFramesEffectsAndTarget)
{
    EXPECT_TRUE(HasDataBasePage(TDataBaseTab::Animation));
    TZynAnimationItem& second = Animation(2);
    second.SetFrameCount(12);
    second.Scope = 1;
    second.Anchor = 2;
    TZynAnimationTimingItem& flash = AddTiming(3, "Boum", 2);
    flash.FlashTarget = 2;
    flash.FlashRed = 4;
    flash.FlashGreen = 31;
    flash.FlashBlue = 0;
    flash.FlashStrength = 9;
    flash.ShakeTarget = 1;
    AddTiming(11, "(OFF)", 2).FlashTarget = 0;
    // The list has two enemies, so the page must bring 7 back to 1, and do it without reporting a
    // change: Modifications is still 0 below.
    DBSystem->AnimationTargetEnemy = 7;  // past the enemies
    Open();
    Select(2);
    EXPECT_EQ(Get<QLineEdit>("OverEdit1")->text(), "A2");
    TSmartListBox* frames = Get<TSmartListBox>("ListBox1");
    ASSERT_EQ(frames->count(), 12);
    EXPECT_EQ(frames->item(0)->text(), " <   1 >");
    EXPECT_EQ(frames->item(11)->text(), " <  12 >");
    EXPECT_EQ(frames->ItemIndex(), 0);
    EXPECT_EQ(Get<QComboBox>("ComboBox2")->currentIndex(), 1);
    // "Tous" leaves the axis disabled and empty.
    EXPECT_FALSE(Get<QComboBox>("ComboBox3")->isEnabled());
    EXPECT_EQ(Get<QComboBox>("ComboBox3")->currentIndex(), -1);
    EXPECT_EQ(DBSystem->AnimationTargetEnemy, 1);
    EXPECT_EQ(Get<QComboBox>("ComboBox1")->currentIndex(), 0);
    EXPECT_EQ(Get<QComboBox>("ComboBox1")->count(), 2);
    EXPECT_EQ(Page->TargetSheet.Height(), 120);

    ASSERT_EQ(Effects()->topLevelItemCount(), 3);
    EXPECT_EQ(Row(0), (QStringList{" < 03 >", "Boum", "Ecran (R04,V31,B00,A09)", "Cible"}));
    // "(OFF)" and FlashTarget 0 both show as empty text; the stored sound name is not printed.
    EXPECT_EQ(Row(1), (QStringList{" < 11 >", "", "", ""}));
    EXPECT_EQ(Row(2), (QStringList{"", "", "", ""}));
    EXPECT_EQ(Effects()->currentItem(), Effects()->topLevelItem(0));
    EXPECT_EQ(Modifications, 0);

    // The origin: the base point, then half the target's height above or below it.
    const TPoint base = Page->BasePoint();
    EXPECT_EQ(base, (TPoint{160, 80}));
    EXPECT_EQ(Page->Origin(), base);
    // Qt sends activated only for choices made by the user, not for setCurrentIndex, so it is
    // emitted by hand to run the page's handler.
    Get<QComboBox>("ComboBox2")->setCurrentIndex(0);
    emit Get<QComboBox>("ComboBox2")->activated(0);
    // Scope 0 with axis 2 lies below the base point, at 80 + 120 / 2 = 140; axis 0 lies above it,
    // at 80 - 60 = 20.
    EXPECT_EQ(Page->Origin(), (TPoint{160, 140}));
    // The record kept its Anchor while the box was blank, so the old axis is shown again.
    EXPECT_EQ(Get<QComboBox>("ComboBox3")->currentIndex(), 2);
    EXPECT_TRUE(Get<QComboBox>("ComboBox3")->isEnabled());
    Get<QComboBox>("ComboBox3")->setCurrentIndex(0);
    emit Get<QComboBox>("ComboBox3")->activated(0);
    EXPECT_EQ(Page->Origin(), (TPoint{160, 20}));
    Get<TScrollFrame>("AnimationArea")->HorzScrollBar().SetPosition(300);
    EXPECT_EQ(Page->Origin(), (TPoint{180, 20}));
}

TEST_F(AnimationPageTest, ScopeAndAxisChangesMoveEveryCellOfEveryFrame)
{
    TZynAnimationItem& animation = Animation();
    animation.Scope = 1;
    animation.Anchor = 2;
    AddCell(0, 5, 10);
    AddCell(0, 0, -30);
    AddCell(19, 7, 0);
    Open();
    QComboBox* scope = Get<QComboBox>("ComboBox2");
    QComboBox* axis = Get<QComboBox>("ComboBox3");
    const auto choose = [](QComboBox* box, int index) {
        box->setCurrentIndex(index);
        emit box->activated(index);
    };
    // The origin at 80 plus the cell's 10 gives 90 on screen. After the scope change the origin is
    // at 140 and the cell at -50, which is 90 again.
    const TPoint before = Page->Origin();
    const int32_t screenY = before.Y + Cells(0).GetItem(0)->Y;
    choose(scope, 0);  // "Tous" to "Un seul ennemi" with the axis "Bas": up by 60
    EXPECT_EQ(Cells(0).GetItem(0)->Y, -50);
    EXPECT_EQ(Cells(0).GetItem(1)->Y, -90);
    EXPECT_EQ(Cells(19).GetItem(0)->Y, -60);
    EXPECT_EQ(Page->Origin().Y + Cells(0).GetItem(0)->Y, screenY);
    EXPECT_EQ(animation.Scope, 0);
    EXPECT_EQ(Modifications, 1);
    EXPECT_TRUE(ModifiedFlagSeen);
    choose(scope, 0);  // the scope already set: nothing moves
    EXPECT_EQ(Cells(0).GetItem(0)->Y, -50);
    choose(axis, 1);   // "Bas" to "Centré": down by 60
    EXPECT_EQ(Cells(0).GetItem(0)->Y, 10);
    EXPECT_EQ(animation.Anchor, 1);
    choose(axis, 0);   // "Centré" to "Haut": down by 60 more
    EXPECT_EQ(Cells(19).GetItem(0)->Y, 60);
    EXPECT_EQ(Page->Origin().Y + Cells(0).GetItem(0)->Y, screenY);
    choose(scope, 1);  // back to "Tous" from "Haut": up by 60
    EXPECT_EQ(Cells(0).GetItem(0)->Y, 10);
    EXPECT_EQ(Page->Origin().Y + Cells(0).GetItem(0)->Y, screenY);
    // Five calls of choose make five reports; the repeated scope counts too, though it moved
    // nothing.
    EXPECT_EQ(Modifications, 5);
}

TEST_F(AnimationPageTest, TargetAndGridAreSystemSettings)
{
    Open();
    QComboBox* target = Get<QComboBox>("ComboBox1");
    target->setCurrentIndex(1);
    emit target->activated(1);
    EXPECT_EQ(DBSystem->AnimationTargetEnemy, 2);
    EXPECT_EQ(Page->TargetSheet.Height(), 64);
    const uint8_t grid = DBSystem->AnimationGrid;
    EXPECT_EQ(Get<QCheckBox>("CheckBox1")->isChecked(), grid != 0);
    Get<QCheckBox>("CheckBox1")->click();
    EXPECT_EQ(DBSystem->AnimationGrid, grid ? 0 : 1);
    // Both settings belong to the system record, yet each is reported like an edit of an
    // animation.
    EXPECT_EQ(Modifications, 2);
}

TEST_F(AnimationPageTest, EffectsAreEditedSortedAndRenumbered)
{
    AddTiming(5, "Boum");
    AddTiming(2);
    Open();
    // A new effect on the empty row.
    SelectEffect(2);
    // Plays the user's part: the sound goes straight into the dialog's item, the frame through its
    // control, and accept makes the page add the effect.
    WhenShown<TFormEDAnimationTiming>([](TFormEDAnimationTiming& dialog) {
        EXPECT_EQ(dialog.MaxFrame, 20);
        dialog.Item.Sound.Name = "Zap";
        Control<TDialEdit>(dialog, "DialEdit5")->SetValue(5);
        dialog.accept();
    });
    Page->Menu_TimingItemEditClick();
    TZynAnimationTiming& timings = *Animation().Timings;
    ASSERT_EQ(timings.Count(), 3);
    // Sorted: frame 2, then the two of frame 5 with the sounds in order; ids follow.
    EXPECT_EQ(timings.GetItem(0)->Frame, 2);
    EXPECT_EQ(timings.GetItem(1)->Sound.Name, "Boum");
    EXPECT_EQ(timings.GetItem(2)->Sound.Name, "Zap");
    for (int32_t i = 0; i < 3; ++i)
        EXPECT_EQ(timings.GetItem(i)->Id, i + 1);
    EXPECT_EQ(Effects()->currentItem(), Effects()->topLevelItem(2));
    EXPECT_EQ(Row(2)[1], "Zap");
    EXPECT_EQ(Modifications, 1);

    // Editing a row changes that effect only; Cancel changes nothing.
    SelectEffect(0);
    WhenShown<TFormEDAnimationTiming>([](TFormEDAnimationTiming& dialog) {
        EXPECT_EQ(dialog.Item.Frame, 2);
        Control<QRadioButton>(dialog, "RadioButton6")->click();
        dialog.accept();
    });
    Page->Menu_TimingItemEditClick();
    EXPECT_EQ(timings.Count(), 3);
    EXPECT_EQ(timings.GetItem(0)->ShakeTarget, 2);
    EXPECT_EQ(Row(0)[3], "Ecran");
    // The click alters the dialog's own item, so after reject the record still holds 2.
    WhenShown<TFormEDAnimationTiming>([](TFormEDAnimationTiming& dialog) {
        Control<QRadioButton>(dialog, "RadioButton4")->click();
        dialog.reject();
    });
    Page->Menu_TimingItemEditClick();
    EXPECT_EQ(timings.GetItem(0)->ShakeTarget, 2);
    EXPECT_EQ(Modifications, 2);

    // Delete: the later ids move down, the row at that place is current.
    SelectEffect(1);
    Page->Menu_TimingItemDeleteClick();
    ASSERT_EQ(timings.Count(), 2);
    EXPECT_EQ(timings.GetItem(1)->Sound.Name, "Zap");
    EXPECT_EQ(timings.GetItem(1)->Id, 2);
    EXPECT_EQ(Effects()->topLevelItemCount(), 3);
    EXPECT_EQ(Effects()->currentItem(), Effects()->topLevelItem(1));
    // Cut and paste brings it back sorted; the empty row cannot be cut.
    Page->Menu_TimingItemCutClick();
    EXPECT_EQ(timings.Count(), 1);
    SelectEffect(1);
    Page->Menu_TimingItemCutClick();
    EXPECT_EQ(timings.Count(), 1);
    // Pasting on a filled row adds an effect and leaves that row alone: the count goes from 1 to
    // 2, and frame 5 sorts behind frame 2.
    SelectEffect(0);
    Page->Menu_TimingItemPasteClick();
    ASSERT_EQ(timings.Count(), 2);
    EXPECT_EQ(timings.GetItem(1)->Sound.Name, "Zap");
    EXPECT_EQ(timings.GetItem(1)->Frame, 5);
    EXPECT_EQ(Effects()->currentItem(), Effects()->topLevelItem(1));
    // New effect, edit, delete, cut and paste make five; the cancelled dialog and the cut on the
    // blank row add nothing.
    EXPECT_EQ(Modifications, 5);
    EXPECT_TRUE(ModifiedFlagSeen);
}

TEST_F(AnimationPageTest, TheMenuHoldsTheRecordToFiveHundredEffects)
{
    // One short of the limit, so that a single paste reaches it. Frames run from 1 to 20 and start
    // over: i = 19 gives 20, i = 20 gives 1.
    for (int32_t i = 0; i < TFormEDAnimation::kMaxTimings - 1; ++i)
        AddTiming(1 + i % 20);
    Open();
    QMenu* menu = Page->PopupMenu1;
    // Refreshes the menu for the current row before reading a state, which could otherwise date
    // from an earlier selection.
    const auto enabled = [&](QAction* action) {
        Page->UpdateTimingMenu();
        return action->isEnabled();
    };
    SelectEffect(0);
    Page->Menu_TimingItemCopyClick();
    SelectEffect(TFormEDAnimation::kMaxTimings - 1);  // the empty row after 499
    EXPECT_TRUE(enabled(Page->Menu_TimingItemEdit));
    EXPECT_TRUE(enabled(Page->Menu_TimingItemPaste));
    EXPECT_FALSE(enabled(Page->Menu_TimingItemCopy));
    EXPECT_FALSE(enabled(Page->Menu_TimingItemDelete));
    Page->Menu_TimingItemPasteClick();
    ASSERT_EQ(Animation().Timings->Count(), TFormEDAnimation::kMaxTimings);
    // The blank row now has index 500. Editing there would add an effect, so it is barred at the
    // limit; on a filled row it stays allowed, as the count does not grow.
    SelectEffect(TFormEDAnimation::kMaxTimings);
    EXPECT_FALSE(enabled(Page->Menu_TimingItemEdit));
    EXPECT_FALSE(enabled(Page->Menu_TimingItemPaste));
    SelectEffect(3);
    EXPECT_TRUE(enabled(Page->Menu_TimingItemEdit));
    EXPECT_FALSE(enabled(Page->Menu_TimingItemPaste));
    EXPECT_TRUE(enabled(Page->Menu_TimingItemCut));
    // The handlers hold to it too, whatever the menu showed.
    Page->Menu_TimingItemPasteClick();
    SelectEffect(TFormEDAnimation::kMaxTimings);
    Page->Menu_TimingItemEditClick();
    EXPECT_EQ(Animation().Timings->Count(), TFormEDAnimation::kMaxTimings);
    EXPECT_EQ(menu->defaultAction(), Page->Menu_TimingItemEdit);
}

// Thirty frames in 50 steps means 5 steps for 3 frames, and 1650 ms / 50 makes 33 ms a step. Time
// is moved by hand and the timer handler called directly, so nothing waits.
TEST_F(AnimationPageTest, PlaybackTakesFiftyStepsForThirtyFramesAndSwallowsInput)
{
    Animation().SetFrameCount(30);
    int64_t now = 1000;
    // The lambda refers to the local variable, so SetClock({}) has to remove it before the test
    // returns.
    SetClock([&now] { return now; });
    Open();
    Page->Button5Click();
    EXPECT_TRUE(Page->Playing());
    EXPECT_EQ(Page->PlayedSteps(), 1);
    // Input meanwhile goes nowhere.
    const uint8_t grid = DBSystem->AnimationGrid;
    QTest::mouseClick(Get<QCheckBox>("CheckBox1"), Qt::LeftButton);
    EXPECT_EQ(DBSystem->AnimationGrid, grid);
    // A late tick catches up with every step that fell due.
    now += 3 * TFormEDAnimation::kStepTime;
    Page->PlaybackTimerTimer();
    // Steps follow the elapsed time, not the number of ticks: one tick after three step times
    // takes the count from 1 to 4.
    EXPECT_EQ(Page->PlayedSteps(), 4);
    while (now < 1000 + 49 * TFormEDAnimation::kStepTime) {
        now += TFormEDAnimation::kStepTime;
        Page->PlaybackTimerTimer();
    }
    EXPECT_EQ(Page->PlayedSteps(), 50);
    EXPECT_TRUE(Page->Playing());
    // The first step was played at time 0, so step 50 falls due after 49 step times. It is then
    // held for a full step time, and one millisecond short of that the page still plays.
    now += TFormEDAnimation::kStepTime - 1;
    Page->PlaybackTimerTimer();
    EXPECT_TRUE(Page->Playing());
    now += 1;  // 1650 ms after the start
    Page->PlaybackTimerTimer();
    EXPECT_FALSE(Page->Playing());
    EXPECT_EQ(Page->PlayedSteps(), 50);
    QTest::mouseClick(Get<QCheckBox>("CheckBox1"), Qt::LeftButton);
    EXPECT_NE(DBSystem->AnimationGrid, grid);
    SetClock({});
}

}  // namespace
