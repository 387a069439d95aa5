/*
 * Runs the dialogs opened from the battle animation page: effect timing, cell properties, frame
 * count, sound and picture. The dialogs are modal, so a test first hands WhenShown the actions to
 * perform, then opens the dialog, and checks the record once the call returns. Most dialogs work
 * on a copy that is written back on OK. A recurring rule is that a value outside the range of its
 * control is shown at the nearest bound but stored unchanged unless the user edits it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "controls/ScrollFrame.h"
#include "controls/Slider.h"
#include "controls/IconListBox.h"
#include "controls/SmartListBox.h"
#include "database/ED_Animation2.h"
#include "database/ED_Animation3.h"
#include "database/ED_Animation4.h"
#include "database/SelBattle.h"
#include "platform/EditorLimits.h"

#include <QTabWidget>
#include "shell/SelSound.h"
#include "tests/database/AnimationFixture.h"
#include "tests/support/MessageBoxScript.h"

namespace {

class AnimationDialogTest : public AnimationFixture {};

TEST_F(AnimationDialogTest, AnEffectStartsOnTheFrameLeftLastAndStaysInsideTheAnimation)
{
    // Builds a new dialog for each run, so a frame that carries over comes from
    // AnimationTimingValues and not from the dialog object. The frame is returned whether the
    // dialog was accepted or cancelled.
    const auto run = [](int32_t maxFrame, std::function<void(TFormEDAnimationTiming&)> action) {
        TFormEDAnimationTiming dialog(nullptr);
        dialog.MaxFrame = maxFrame;
        // Has to come before exec, which does not return until the action has closed the dialog.
        WhenShown<TFormEDAnimationTiming>(std::move(action));
        dialog.exec();
        return dialog.Item.Frame;
    };
    EXPECT_EQ(run(10, [](TFormEDAnimationTiming& dialog) {
                  TDialEdit* frame = Control<TDialEdit>(dialog, "DialEdit5");
                  EXPECT_EQ(frame->Value(), 1);
                  frame->SetValue(14);
                  // The edit is bounded by MaxFrame: 14 is held to 10.
                  EXPECT_EQ(frame->Value(), 10);
                  dialog.accept();
              }),
              10);
    // Remembered also after Cancel, and held to a shorter animation.
    EXPECT_EQ(run(20, [](TFormEDAnimationTiming& dialog) {
                  Control<TDialEdit>(dialog, "DialEdit5")->SetValue(7);
                  dialog.reject();
              }),
              7);
    EXPECT_EQ(AnimationTimingValues.Frame, 7);
    EXPECT_EQ(run(5, [](TFormEDAnimationTiming& dialog) {
                  // The remembered 7 does not fit into five frames, so the dialog starts on 5.
                  EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit5")->Value(), 5);
                  dialog.accept();
              }),
              5);
}

TEST_F(AnimationDialogTest, TheFlashColourFollowsItsTargetAndIsKeptWhenTurnedOff)
{
    TFormEDAnimationTiming dialog(nullptr);
    dialog.MaxFrame = 20;
    dialog.Item.Frame = 3;
    dialog.Item.FlashTarget = 1;
    dialog.Item.FlashRed = 12;
    dialog.Item.FlashGreen = 3;
    dialog.Item.FlashBlue = 31;
    dialog.Item.FlashStrength = 20;
    dialog.Item.ShakeTarget = 2;
    WhenShown<TFormEDAnimationTiming>([](TFormEDAnimationTiming& shown) {
        // The buttons follow the stored number within their group: flash target 1 is RadioButton2,
        // and shake target 2 is RadioButton6, as the second group begins at RadioButton4.
        EXPECT_TRUE(Control<QRadioButton>(shown, "RadioButton2")->isChecked());
        EXPECT_TRUE(Control<QRadioButton>(shown, "RadioButton6")->isChecked());
        TSlider* red = Control<TSlider>(shown, "Slider1");
        EXPECT_EQ(red->Position(), 12);
        EXPECT_EQ(Control<TSlider>(shown, "Slider4")->Position(), 20);
        QImage sample = Control<TScrollFrame>(shown, "ScrollFrame1")->viewport()->grab().toImage();
        // Colours are stored in steps of 8: red 12, green 3 and blue 31 show as 96, 24 and 248.
        EXPECT_EQ(sample.pixel(4, 4), qRgb(96, 24, 248));
        // The slider moves its edit; the edit moves the slider.
        red->SetPosition(30);
        EXPECT_EQ(Control<TDialEdit>(shown, "DialEdit1")->Value(), 30);
        Control<TDialEdit>(shown, "DialEdit2")->SetValue(9);
        EXPECT_EQ(Control<TSlider>(shown, "Slider2")->Position(), 9);
        // Target 0 turns the flash off. Its controls are disabled but keep their values, so
        // turning it on again brings the same colour back.
        Control<QRadioButton>(shown, "RadioButton1")->click();
        EXPECT_FALSE(red->isEnabled());
        EXPECT_FALSE(Control<TDialEdit>(shown, "DialEdit4")->isEnabled());
        EXPECT_EQ(Control<TDialEdit>(shown, "DialEdit4")->Value(), 20);
        sample = Control<TScrollFrame>(shown, "ScrollFrame1")->viewport()->grab().toImage();
        // With the flash off the sample shows the palette's dark colour in place of the stored
        // one.
        EXPECT_EQ(sample.pixel(4, 4), shown.palette().color(QPalette::Dark).rgb());
        shown.accept();
    });
    dialog.exec();
    const TZynAnimationTimingItem& item = dialog.Item;
    EXPECT_EQ(item.Frame, 3);
    EXPECT_EQ(item.FlashTarget, 0);
    // The colour is written back even though the target is now 0, with the changes made before it
    // was turned off.
    EXPECT_EQ(item.FlashRed, 30);
    EXPECT_EQ(item.FlashGreen, 9);
    EXPECT_EQ(item.FlashBlue, 31);
    EXPECT_EQ(item.FlashStrength, 20);
    EXPECT_EQ(item.ShakeTarget, 2);
}

// An effect made by hand or by an editor whose limits were raised, and an effect left past the
// end of an animation whose frames were cut: what the controls cannot show is written back as
// read, and what the user changes as changed.
TEST_F(AnimationDialogTest, AStoredEffectKeepsWhatItsControlsCannotShowUnlessTheUserChangesIt)
{
    TZynAnimationTimingItem& effect = *Animation().Timings->Append();
    // Beyond the end of the animation, whose 20 frames are the most that the frame edit offers.
    // The values after it are chosen outside the ranges of their controls as well, except for the
    // green.
    effect.Frame = 25;
    effect.FlashTarget = 7;
    effect.FlashRed = 200;
    effect.FlashGreen = 12;
    effect.FlashBlue = -4;
    effect.FlashStrength = 40;
    effect.ShakeTarget = 9;
    Open();
    auto* effects = Get<QTreeWidget>("ListView1");
    // Goes the whole way through the page: selects the effect in the list, opens the dialog from
    // the menu, acts, presses OK and returns the stored fields in a fixed order. Each call starts
    // from what the one before has stored.
    const auto edit = [&](std::function<void(TFormEDAnimationTiming&)> act) {
        effects->setCurrentItem(effects->topLevelItem(0));
        WhenShown<TFormEDAnimationTiming>([act](TFormEDAnimationTiming& dialog) {
            // The controls show the nearest values they can hold: frame 25 as 20 and red 200 as
            // 31.
            EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit5")->Value(), 20);
            EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->Value(), 31);
            act(dialog);
            Control<QPushButton>(dialog, "ButtonOk")->click();
        });
        Page->Menu_TimingItemEditClick();
        TZynAnimationTimingItem& stored = *Animation().Timings->GetItem(0);
        return std::vector<int32_t>{stored.Frame,     stored.FlashTarget,   stored.FlashRed,   stored.FlashGreen,
                                    stored.FlashBlue, stored.FlashStrength, stored.ShakeTarget};
    };
    // OK without a change has to return each value as it was read, not the bound that its control
    // displayed.
    EXPECT_EQ(edit([](TFormEDAnimationTiming&) {}), (std::vector<int32_t>{25, 7, 200, 12, -4, 40, 9}));
    // Blue and strength are changed, one by its slider and one by its edit. The other five fields,
    // such as red 200, stay as stored.
    EXPECT_EQ(edit([](TFormEDAnimationTiming& dialog) {
                  Control<TSlider>(dialog, "Slider3")->SetPosition(5);
                  Control<TDialEdit>(dialog, "DialEdit4")->SetValue(20);
              }),
              (std::vector<int32_t>{25, 7, 200, 12, 5, 20, 9}));
    // The third flash button stores target 2 and the fifth button shake target 1, which replace
    // the 7 and the 9 that no button could show.
    EXPECT_EQ(edit([](TFormEDAnimationTiming& dialog) {
                  Control<TDialEdit>(dialog, "DialEdit5")->SetValue(4);
                  Control<TDialEdit>(dialog, "DialEdit1")->SetValue(9);
                  Control<QRadioButton>(dialog, "RadioButton3")->click();
                  Control<QRadioButton>(dialog, "RadioButton5")->click();
              }),
              (std::vector<int32_t>{4, 2, 9, 12, 5, 20, 1}));
}

TEST_F(AnimationDialogTest, TheSoundIsChosenWhole)
{
    TFormEDAnimationTiming dialog(nullptr);
    WhenShown<TFormEDAnimationTiming>([](TFormEDAnimationTiming& shown) {
        EXPECT_EQ(Control<TDashBox>(shown, "DashBox1")->Text(), "(OFF)");
        // Nested on purpose: the action for the sound picker is registered while the effect dialog
        // is open, just before the click that opens the picker.
        WhenShown<TFormSelSound>([](TFormSelSound& picker) {
            picker.Sound.Name = "Boum";
            picker.Sound.Volume = 70;
            picker.accept();
        });
        shown.DashBox1Click();
        EXPECT_EQ(Control<TDashBox>(shown, "DashBox1")->Text(), "Boum");
        shown.accept();
    });
    dialog.exec();
    EXPECT_EQ(dialog.Item.Sound.Name, "Boum");
    // Volume is checked beside the name because the picker returns a whole sound, not just the
    // file chosen.
    EXPECT_EQ(dialog.Item.Sound.Volume, 70);
}

TEST_F(AnimationDialogTest, TheCellDialogEditsACopyThatThePageTakesOnOk)
{
    TZynAnimationCellItem& cell = AddCell(0, 10, 20);
    cell.Section = 4;
    cell.Red = 150;
    Open();
    Page->SelectedCell = 0;
    // Both runs expect the same starting values, so the cancelled one has to come first: had it
    // leaked into the cell, the checks at the top of the second would fail.
    const auto edit = [&](bool ok) {
        WhenShown<TFormEDAnimationCell>([ok](TFormEDAnimationCell& dialog) {
            // Sections are stored from 0 and shown from 1: 4 is displayed as 5, and the 25 entered
            // below is stored as 24.
            EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit5")->Value(), 5);
            // A slider step is worth ten: red 150 stands at 15, and setting the slider to 3 gives
            // 30 in the edit and in the item.
            EXPECT_EQ(Control<TSlider>(dialog, "Slider1")->Position(), 15);
            EXPECT_EQ(Control<TSlider>(dialog, "Slider2")->Position(), 10);
            Control<TSlider>(dialog, "Slider1")->SetPosition(3);
            EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->Value(), 30);
            EXPECT_EQ(dialog.Item.Red, 30);
            Control<TDialEdit>(dialog, "DialEdit4")->SetValue(190);
            EXPECT_EQ(Control<TSlider>(dialog, "Slider4")->Position(), 19);
            Control<TDialEdit>(dialog, "DialEdit5")->SetValue(25);
            // Above the range of the zoom edit; the cell ends up with 800.
            Control<TDialEdit>(dialog, "DialEdit6")->SetValue(900);
            if (ok)
                dialog.accept();
            else
                dialog.reject();
        });
        Page->Menu_CellItemPropertyClick();
    };
    edit(false);
    // The dialog's item had already changed to 30, so an untouched cell shows that the dialog
    // worked on a copy.
    EXPECT_EQ(cell.Red, 150);
    EXPECT_EQ(cell.Section, 4);
    EXPECT_EQ(Modifications, 0);
    edit(true);
    EXPECT_EQ(cell.Red, 30);
    EXPECT_EQ(cell.Saturation, 190);
    EXPECT_EQ(cell.Section, 24);
    EXPECT_EQ(cell.Zoom, 800);
    EXPECT_EQ(cell.X, 10);
    EXPECT_EQ(Modifications, 1);
    // A cell not in use has no properties.
    cell.Visible = 0;
    // No action is registered with WhenShown here, as the command is expected to open no dialog
    // for a hidden cell.
    Page->Menu_CellItemPropertyClick();
    EXPECT_EQ(Modifications, 1);
}

TEST_F(AnimationDialogTest, TheCellDialogKeepsWhatItsEditsCannotShowUnlessTheUserChangesIt)
{
    TZynAnimationCellItem stored(1);
    stored.Section = 40;
    stored.Zoom = 1000;
    stored.Transparency = 150;
    stored.Red = 250;
    stored.Green = -10;
    stored.Saturation = 300;
    const auto run = [&stored](std::function<void(TFormEDAnimationCell&)> act) {
        TFormEDAnimationCell dialog(nullptr);
        // The dialog gets its own copy, so both runs begin with the same out-of-range values.
        dialog.Item.Assign(stored);
        WhenShown<TFormEDAnimationCell>([act](TFormEDAnimationCell& shown) {
            // Shown at the bounds: section 40 would read 41 and is held to 25, zoom 1000 to 800,
            // and red 250 puts the slider at its end, 20.
            EXPECT_EQ(Control<TDialEdit>(shown, "DialEdit5")->Value(), 25);
            EXPECT_EQ(Control<TDialEdit>(shown, "DialEdit6")->Value(), 800);
            EXPECT_EQ(Control<TSlider>(shown, "Slider1")->Position(), 20);
            act(shown);
            shown.accept();
        });
        dialog.exec();
        const TZynAnimationCellItem& c = dialog.Item;
        return std::vector<int32_t>{c.Section, c.Zoom, c.Transparency, c.Red, c.Green, c.Blue, c.Saturation};
    };
    EXPECT_EQ(run([](TFormEDAnimationCell&) {}), (std::vector<int32_t>{40, 1000, 150, 250, -10, 100, 300}));
    // Changes section, transparency, red and saturation. Section 3 is stored as 2 and slider
    // position 5 as red 50, while zoom 1000 and green -10 are left alone.
    EXPECT_EQ(run([](TFormEDAnimationCell& dialog) {
                  Control<TDialEdit>(dialog, "DialEdit5")->SetValue(3);
                  Control<TDialEdit>(dialog, "DialEdit7")->SetValue(35);
                  Control<TSlider>(dialog, "Slider1")->SetPosition(5);
                  Control<TDialEdit>(dialog, "DialEdit4")->SetValue(120);
              }),
              (std::vector<int32_t>{2, 1000, 35, 50, -10, 100, 120}));
}

TEST_F(AnimationDialogTest, TheFrameCountGrowsOrShrinksAtTheEndWithinTheLimit)
{
    AddCell(1, 5, 5);
    Open();
    // Selects the last of the 20 rows, which the cut to two frames removes; the selection then has
    // to fall back to the new last row, 1.
    Get<TSmartListBox>("ListBox1")->SetItemIndex(19);
    WhenShown<TFormEDAnimationFrameMax>([](TFormEDAnimationFrameMax& dialog) {
        TDialEdit* count = Control<TDialEdit>(dialog, "DialEdit1");
        EXPECT_EQ(count->Value(), 20);
        EXPECT_EQ(count->MaxValue(), EditorLimits().MaxAnimationFrames);
        // An animation keeps at least one frame, so 0 is raised to 1.
        count->SetValue(0);
        EXPECT_EQ(count->Value(), 1);
        count->SetValue(2);
        Control<QPushButton>(dialog, "ButtonOk")->click();
    });
    Get<TDashBox>("DashBox2")->Click();
    EXPECT_EQ(Animation().GetFrameCount(), 2);
    // Frames are taken from the end, so the cell in the second one survives.
    EXPECT_EQ(Cells(1).Count(), 1);
    EXPECT_EQ(Get<TDashBox>("DashBox2")->Text(), "2");
    EXPECT_EQ(Get<TSmartListBox>("ListBox1")->count(), 2);
    EXPECT_EQ(Get<TSmartListBox>("ListBox1")->ItemIndex(), 1);
    EXPECT_EQ(Modifications, 1);
}

// An animation made by an editor whose frame limit was raised shows the limit.
TEST_F(AnimationDialogTest, FramesPastTheLimitAreKeptUnlessTheUserCutsThemAndThatCutIsAsked)
{
    const int32_t limit = EditorLimits().MaxAnimationFrames;
    const int32_t frames = limit + 200;
    Animation().SetFrameCount(frames);
    // A cell in the very last frame shows whether the end of the animation was kept, which the
    // count alone would not.
    AddCell(frames - 1, 5, 5);
    Open();
    const auto change = [this](std::function<void(TFormEDAnimationFrameMax&)> act) {
        WhenShown<TFormEDAnimationFrameMax>(std::move(act));
        Get<TDashBox>("DashBox2")->Click();
    };
    // Answers for the question boxes in order: No to the first, Yes to the second.
    TMessageBoxScript boxes({IDNO, IDYES});
    // The edit shows the limit, less than the real count. OK without a change must not take that
    // for a cut: no question is asked and the frames stay.
    change([limit](TFormEDAnimationFrameMax& dialog) {
        EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->text(), QString::number(limit));
        Control<QPushButton>(dialog, "ButtonOk")->click();
    });
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_EQ(Animation().GetFrameCount(), frames);
    EXPECT_EQ(Cells(frames - 1).Count(), 1);

    bool keptOpen = false;
    change([&keptOpen](TFormEDAnimationFrameMax& dialog) {
        Control<TDialEdit>(dialog, "DialEdit1")->SetValue(300);
        Control<QPushButton>(dialog, "ButtonOk")->click();
        // Read right after OK: the No sends the user back to the dialog, so it is still open and
        // has to be closed by Cancel.
        keptOpen = dialog.isVisible();
        Control<QPushButton>(dialog, "ButtonCancel")->click();
    });
    // One box so far: neither the unchanged OK before nor the Cancel here has asked anything.
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], "Des éléments seront perdus à la suite de cette opération, "
                                "êtes-vous sûr(e) de vouloir procéder?");
    EXPECT_TRUE(keptOpen);
    EXPECT_EQ(Animation().GetFrameCount(), frames);

    change([](TFormEDAnimationFrameMax& dialog) {
        Control<TDialEdit>(dialog, "DialEdit1")->SetValue(300);
        Control<QPushButton>(dialog, "ButtonOk")->click();
    });
    // The second question gets the Yes, and only then does the count drop to 300.
    EXPECT_EQ(boxes.Shown.size(), 2u);
    EXPECT_EQ(Animation().GetFrameCount(), 300);
}

TEST_F(AnimationDialogTest, ThePicturePickerFindsPackagePicturesAndSetsTheFolder)
{
    // One picture for the first page's folder and two for the second's, one of them in the package
    // instead of the project, so that the list has to merge both places.
    WritePicture(Project.Project / "Battle" / "Feu.png", IndexedPicture(480, 480, 200));
    WritePicture(Project.Package / "Battle2" / "Glace.png", IndexedPicture(640, 640, 200));
    WritePicture(Project.Project / "Battle2" / "Eau.png", IndexedPicture(640, 640, 200));
    Animation().PictureName = "Glace";
    // Large chooses the folder and with it the page on which the picker opens, here the second.
    Animation().Large = 1;
    Open();
    WhenShown<TFormSelBattle>([](TFormSelBattle& picker) {
        EXPECT_EQ(picker.ActivePage(), 1);
        TIconListBox* list = Control<TIconListBox>(picker, "IconListBox2");
        ASSERT_EQ(list->count(), 2);
        // A picture from the package is marked in the list, but the name handed back is without
        // the mark.
        EXPECT_EQ(list->currentItem()->text(), "Glace <QEL>");
        EXPECT_EQ(picker.Name, "Glace");
        EXPECT_EQ(picker.Sheet.Width(), 640);
        // The first page chooses from "Battle".
        Control<QTabWidget>(picker, "PageControl1")->setCurrentIndex(0);
        // Changing the page is enough to choose its picture: name and Large change together, so
        // they cannot point at different folders.
        EXPECT_EQ(picker.Name, "Feu");
        EXPECT_EQ(picker.Large, 0);
        Control<QTabWidget>(picker, "PageControl1")->setCurrentIndex(1);
        // The project's picture comes first in the list. The click handler is called by hand
        // because setting the row is not a mouse click.
        list->setCurrentRow(0);
        picker.ListClick();
        EXPECT_EQ(picker.Name, "Eau");
        picker.accept();
    });
    Get<TDashBox>("DashBox1")->Click();
    EXPECT_EQ(Animation().PictureName, "Eau");
    EXPECT_EQ(Animation().Large, 1);
    // The page has loaded the new sheet, not just stored its name, and the whole choice counts as
    // one modification.
    EXPECT_EQ(Page->Graphic.Sheet.Width(), 640);
    EXPECT_EQ(Modifications, 1);
}

}  // namespace
