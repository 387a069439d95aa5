/*
 * Checks the tools that change many frames or cells at once: frame copying and clearing,
 * auto-complete and mass change. Each is tried through its static functions on a record and
 * through its dialog. Accepted settings stay in global structs, which the tests read after OK and
 * from which the next dialog starts. Frames and cells count from 0 in functions and structs, but
 * from 1 in the dialogs.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "controls/DialEdits.h"
#include "controls/MarkListBox.h"
#include "controls/Slider.h"
#include "controls/SmartListBox.h"
#include "database/ED_Animation5.h"
#include "database/ED_Animation6.h"
#include "database/ED_Animation7.h"
#include "platform/EditorLimits.h"
#include "tests/database/AnimationFixture.h"

namespace {

class AnimationToolsTest : public AnimationFixture {
protected:
    // Frame f (0-based) holds one cell whose x is its mark.
    static void MarkFrames(int32_t count)
    {
        // Clearing each frame first lets a test call this repeatedly. Frame 3 gets 103, and no
        // mark can be taken for the 0 of an empty frame.
        Animation().SetFrameCount(count);
        for (int32_t f = 0; f < count; ++f) {
            Cells(f).Clear();
            AddCell(f, 100 + f, 0);
        }
    }
    // The marks of the frames, 0 for a frame without cells.
    static std::vector<int32_t> Marks()
    {
        std::vector<int32_t> marks;
        for (int32_t f = 0; f < Animation().GetFrameCount(); ++f)
            marks.push_back(Cells(f).Count() > 0 ? Cells(f).GetItem(0)->X : 0);
        return marks;
    }
};

// Where ranges overlap, the order of copying matters. For 0-2 to 1, going upwards in place would
// spread 100 over frames 1 to 3; for 2-4 to 1, going downwards would spread 104. Both must end as
// if the source had been read whole first.
TEST_F(AnimationToolsTest, FramesCopyOverlappingRangesWhole)
{
    struct TCase {
        int32_t First, Last, Destination;
        std::vector<int32_t> Marks;
    };
    const TCase cases[] = {
        {0, 2, 1, {100, 100, 101, 102, 104, 105, 106, 107, 108, 109}},  // 1-3 to 2
        {2, 4, 1, {100, 102, 103, 104, 104, 105, 106, 107, 108, 109}},  // 3-5 to 2
        {7, 9, 8, {100, 101, 102, 103, 104, 105, 106, 107, 107, 108}},  // 8-10 to 9: the end cuts it
        {3, 5, 3, {100, 101, 102, 103, 104, 105, 106, 107, 108, 109}},  // onto itself
    };
    for (const TCase& c : cases) {
        MarkFrames(10);
        TFormEDAnimationFrameTool::CopyFrames(Animation(), c.First, c.Last, c.Destination);
        EXPECT_EQ(Marks(), c.Marks) << c.First << "-" << c.Last << " to " << c.Destination;
    }
    TFormEDAnimationFrameTool::ClearFrames(Animation(), 8, 9);
    EXPECT_EQ(Cells(8).Count() + Cells(9).Count(), 0);
    EXPECT_EQ(Cells(7).Count(), 1);
}

TEST_F(AnimationToolsTest, TheFrameToolRemembersTheEndAsTheLastFrameOfAnyAnimation)
{
    MarkFrames(10);
    Open();
    WhenShown<TFormEDAnimationFrameTool>([](TFormEDAnimationFrameTool& dialog) {
        // At first: from frame 1 to the last, copying to frame 1.
        EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->Value(), 1);
        EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit2")->Value(), 10);
        EXPECT_TRUE(Control<QRadioButton>(dialog, "RadioButton1")->isChecked());
        EXPECT_TRUE(Control<TDialEdit>(dialog, "DialEdit3")->isEnabled());
        // The range is typed backwards. OK puts it in order, 9 to 10, and stores 8 and, because 10
        // is this animation's end, 65535 instead of 9.
        Control<TDialEdit>(dialog, "DialEdit1")->SetValue(10);
        Control<TDialEdit>(dialog, "DialEdit2")->SetValue(9);
        Control<QRadioButton>(dialog, "RadioButton2")->click();
        EXPECT_FALSE(Control<TDialEdit>(dialog, "DialEdit3")->isEnabled());
        EXPECT_TRUE(Control<TDialEdit>(dialog, "DialEdit3")->text().isEmpty());
        Control<QPushButton>(dialog, "ButtonOk")->click();
    });
    Get<QPushButton>("Button2")->click();
    EXPECT_EQ(Cells(7).Count(), 1);
    EXPECT_EQ(Cells(8).Count(), 0);
    EXPECT_EQ(Cells(9).Count(), 0);
    EXPECT_EQ(AnimationFrameToolValues.First, 8);
    EXPECT_EQ(AnimationFrameToolValues.Last, 65535);
    EXPECT_EQ(AnimationFrameToolValues.Action, 1);
    EXPECT_EQ(Modifications, 1);
    EXPECT_TRUE(Animation().Modified);

    // On a longer animation the range goes to its own end; Cancel changes nothing.
    Animation(2).SetFrameCount(30);
    Get<TSmartListBox>("DataList")->SetItemIndex(1);
    Page->DataListClick();
    WhenShown<TFormEDAnimationFrameTool>([](TFormEDAnimationFrameTool& dialog) {
        // The stored 65535 becomes the end of the animation at hand, 30, not the 10 that was shown
        // before.
        EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit2")->Value(), 30);
        EXPECT_TRUE(Control<QRadioButton>(dialog, "RadioButton2")->isChecked());
        Control<QRadioButton>(dialog, "RadioButton1")->click();
        EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit3")->Value(), 1);
        dialog.reject();
    });
    Get<QPushButton>("Button2")->click();
    // The click on RadioButton1 was cancelled, so the remembered action is still that of the first
    // dialog.
    EXPECT_EQ(AnimationFrameToolValues.Action, 1);
    EXPECT_EQ(Modifications, 1);
}

TEST_F(AnimationToolsTest, AutoCompleteInterpolatesBetweenKeyFramesHalvesToEven)
{
    const std::array<bool, kComplementGroups> place = {false, true, false};
    Animation().SetFrameCount(8);
    AddCell(0, 0, 0);
    AddCell(4, 40, -9).Zoom = 200;
    // Cells 0 to 7 are asked for, but the key frames hold only cell 0. The others are passed over,
    // so each frame ends with one cell.
    TFormEDAnimationComplement::Complement(Animation(), 0, 4, 0, 7, place);
    const int32_t xs[] = {0, 10, 20, 30, 40};
    const int32_t ys[] = {0, -2, -4, -7, -9};  // -2.25, -4.5 (to -4), -6.75
    const int32_t zooms[] = {100, 125, 150, 175, 200};
    // Each value goes f / 4 of the way from start to end: frame 1 has Y at -9 / 4 = -2.25, so -2,
    // and zoom at 100 + 100 / 4 = 125. Frames 1 to 3 were empty and receive their cell here.
    for (int32_t f = 0; f < 5; ++f) {
        ASSERT_EQ(Cells(f).Count(), 1) << f;
        EXPECT_EQ(Cells(f).GetItem(0)->X, xs[f]) << f;
        EXPECT_EQ(Cells(f).GetItem(0)->Y, ys[f]) << f;
        EXPECT_EQ(Cells(f).GetItem(0)->Zoom, zooms[f]) << f;
    }
    // Over two frames: 2.5 goes to 2, 3.5 to 4; unticked groups keep what the cell held.
    AddCell(5, 0, 0).Section = 3;
    AddCell(7, 5, 7).Section = 9;
    // A cell not in use, in the frame between the keys: it is switched on and placed, while its
    // section stays 0 because that group is not ticked.
    Cells(6).Append()->Visible = 0;
    Cells(6).Append()->Section = 20;
    TFormEDAnimationComplement::Complement(Animation(), 5, 7, 0, 1, place);
    ASSERT_EQ(Cells(6).Count(), 2);
    EXPECT_TRUE(Cells(6).GetItem(0)->Visible);
    EXPECT_EQ(Cells(6).GetItem(0)->X, 2);
    EXPECT_EQ(Cells(6).GetItem(0)->Y, 4);
    EXPECT_EQ(Cells(6).GetItem(0)->Section, 0);
    EXPECT_EQ(Cells(6).GetItem(1)->Section, 20);  // cell 2 is lacking in the key frames
    // A cell numbered past the frame's cells is appended behind placeholders.
    AddCell(5, 0, 0);
    AddCell(5, 0, 0);
    AddCell(7, 0, 0);
    AddCell(7, 8, 8);
    Cells(6).Clear();
    // Frame 6 is empty, so two invisible cells must come first to give the new one index 2. Its X
    // is halfway from 0 to 8.
    TFormEDAnimationComplement::Complement(Animation(), 5, 7, 2, 2, {true, true, true});
    ASSERT_EQ(Cells(6).Count(), 3);
    EXPECT_FALSE(Cells(6).GetItem(0)->Visible);
    EXPECT_FALSE(Cells(6).GetItem(1)->Visible);
    EXPECT_EQ(Cells(6).GetItem(2)->X, 4);
    // In use in the first key frame only: nothing.
    Cells(7).GetItem(0)->Visible = 0;
    Cells(6).Clear();
    // A cell takes part only if it is in use in both key frames; otherwise not even a placeholder
    // is added.
    TFormEDAnimationComplement::Complement(Animation(), 5, 7, 0, 0, place);
    EXPECT_EQ(Cells(6).Count(), 0);
}

TEST_F(AnimationToolsTest, TheAutoCompleteDialogOrdersItsRanges)
{
    Animation().SetFrameCount(5);
    AddCell(0, 0, 0).Transparency = 0;
    AddCell(4, 40, 0).Transparency = 80;
    Open();
    WhenShown<TFormEDAnimationComplement>([](TFormEDAnimationComplement& dialog) {
        EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit2")->Value(), 5);
        EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit4")->Value(), 8);
        EXPECT_TRUE(Control<QCheckBox>(dialog, "CheckBox3")->isChecked());
        // Entered the wrong way round, 5 and 1 end up as 0 and 65535, the value kept for the last
        // frame.
        Control<TDialEdit>(dialog, "DialEdit1")->SetValue(5);
        Control<TDialEdit>(dialog, "DialEdit2")->SetValue(1);
        // Unticks the place group. Frame 2 lies halfway, so transparency becomes 40, while X stays
        // 0 where a ticked group would have given 20.
        Control<QCheckBox>(dialog, "CheckBox2")->click();
        Control<QPushButton>(dialog, "ButtonOk")->click();
    });
    Get<QPushButton>("Button3")->click();
    EXPECT_EQ(Cells(2).GetItem(0)->Transparency, 40);
    EXPECT_EQ(Cells(2).GetItem(0)->X, 0);
    EXPECT_EQ(AnimationComplementValues.First, 0);
    EXPECT_EQ(AnimationComplementValues.Last, 65535);
    EXPECT_FALSE(AnimationComplementValues.Groups[cgPlace]);
    EXPECT_EQ(Modifications, 1);
}

TEST_F(AnimationToolsTest, MassChangeSetsTheTickedPropertiesOfTheTickedCellsInMarkedFrames)
{
    Animation().SetFrameCount(3);
    for (int32_t f = 0; f < 3; ++f) {
        AddCell(f, 0, 0);
        // Frame 1 has its second cell switched off, which must keep that cell unchanged even
        // though the frame gets marked later.
        AddCell(f, 0, 0).Visible = f != 1;
    }
    Open();
    // No frame marked: nothing changes, and OK is taken.
    WhenShown<TFormEDAnimationManyCell>([](TFormEDAnimationManyCell& dialog) {
        Control<QCheckBox>(dialog, "CheckBoxCell2")->click();
        Control<QCheckBox>(dialog, "CheckBox2")->click();
        Control<QPushButton>(dialog, "ButtonOk")->click();
    });
    Get<QPushButton>("Button4")->click();
    EXPECT_EQ(Cells(0).GetItem(1)->Zoom, 100);
    // Taking OK counts as a change even when no frame was marked.
    EXPECT_EQ(Modifications, 1);
    // Opens with the ticks of the dialog before, cell 2 and the zoom group, so DialEdit6 is
    // enabled and DialEdit7 is not.
    WhenShown<TFormEDAnimationManyCell>([](TFormEDAnimationManyCell& dialog) {
        TMarkListBox* frames = Control<TMarkListBox>(dialog, "MarkListBox1");
        ASSERT_EQ(frames->count(), 3);
        EXPECT_EQ(frames->item(2)->text(), "< 003 >");
        EXPECT_TRUE(Control<QCheckBox>(dialog, "CheckBoxCell2")->isChecked());
        EXPECT_TRUE(Control<TDialEdit>(dialog, "DialEdit6")->isEnabled());
        EXPECT_FALSE(Control<TDialEdit>(dialog, "DialEdit7")->isEnabled());
        EXPECT_FALSE(Control<TSlider>(dialog, "Slider1")->isEnabled());
        frames->SetChecked(0, true);
        frames->SetChecked(1, true);
        Control<TDialEdit>(dialog, "DialEdit6")->SetValue(250);
        Control<QCheckBox>(dialog, "CheckBox4")->click();
        EXPECT_TRUE(Control<TSlider>(dialog, "Slider1")->isEnabled());
        // Slider and dial edit are coupled: position 20 shows as 200, and 200 is what reaches
        // Blue.
        Control<TSlider>(dialog, "Slider3")->SetPosition(20);
        EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit3")->Value(), 200);
        Control<QPushButton>(dialog, "ButtonOk")->click();
    });
    Get<QPushButton>("Button4")->click();
    EXPECT_EQ(Cells(0).GetItem(1)->Zoom, 250);
    EXPECT_EQ(Cells(0).GetItem(1)->Blue, 200);
    EXPECT_EQ(Cells(0).GetItem(0)->Zoom, 100);  // cell 1 not ticked
    EXPECT_EQ(Cells(1).GetItem(1)->Zoom, 100);  // not in use
    EXPECT_EQ(Cells(2).GetItem(1)->Zoom, 100);  // frame not marked
    EXPECT_TRUE(AnimationManyCellValues.Marks[1]);
    EXPECT_FALSE(AnimationManyCellValues.Marks[2]);
    // The marks are not cut to the three frames shown here; the list has room for at least
    // MaxAnimationFrames.
    EXPECT_GE(static_cast<int32_t>(AnimationManyCellValues.Marks.size()), EditorLimits().MaxAnimationFrames);
}

TEST_F(AnimationToolsTest, MassChangeMarksReachEveryFrameOfALongAnimation)
{
    Animation().SetFrameCount(1200);
    AddCell(1100, 0, 0);
    TAnimationManyCellValues values;
    // Marks is indexed by frame, so it needs its full length before entry 1100 can be set.
    values.Marks.assign(1200, false);
    values.Marks[1100] = true;
    values.Cells[0] = true;
    values.Groups[mgSection] = true;
    values.Section = 7;
    TFormEDAnimationManyCell::Apply(Animation(), values);
    EXPECT_EQ(Cells(1100).GetItem(0)->Section, 7);
    // The dialog keeps a mark for every frame it showed.
    TFormEDAnimationManyCell dialog(nullptr);
    dialog.Item.Assign(Animation());
    WhenShown<TFormEDAnimationManyCell>([](TFormEDAnimationManyCell& shown) {
        Control<TMarkListBox>(shown, "MarkListBox1")->SetChecked(1150, true);
        Control<QPushButton>(shown, "ButtonOk")->click();
    });
    dialog.exec();
    // Stops the test if the size is wrong, as a shorter list would make the next line read past
    // its end.
    ASSERT_EQ(AnimationManyCellValues.Marks.size(), 1200u);
    EXPECT_TRUE(AnimationManyCellValues.Marks[1150]);
}

}  // namespace
