#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>

#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "controls/ScrollFrame.h"
#include "controls/Slider.h"
#include "database/ED_Animation3.h"
#include "shell/SelSound.h"
#include "tests/database/AnimationFixture.h"

namespace {

class AnimationDialogTest : public AnimationFixture {};

TEST_F(AnimationDialogTest, AnEffectStartsOnTheFrameLeftLastAndStaysInsideTheAnimation)
{
    const auto run = [](int32_t maxFrame, std::function<void(TFormEDAnimationTiming&)> action) {
        TFormEDAnimationTiming dialog(nullptr);
        dialog.MaxFrame = maxFrame;
        WhenShown<TFormEDAnimationTiming>(std::move(action));
        dialog.exec();
        return dialog.Item.Frame;
    };
    EXPECT_EQ(run(10, [](TFormEDAnimationTiming& dialog) {
                  TDialEdit* frame = Control<TDialEdit>(dialog, "DialEdit5");
                  EXPECT_EQ(frame->Value(), 1);
                  frame->SetValue(14);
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
        EXPECT_TRUE(Control<QRadioButton>(shown, "RadioButton2")->isChecked());
        EXPECT_TRUE(Control<QRadioButton>(shown, "RadioButton6")->isChecked());
        TSlider* red = Control<TSlider>(shown, "Slider1");
        EXPECT_EQ(red->Position(), 12);
        EXPECT_EQ(Control<TSlider>(shown, "Slider4")->Position(), 20);
        QImage sample = Control<TScrollFrame>(shown, "ScrollFrame1")->viewport()->grab().toImage();
        EXPECT_EQ(sample.pixel(4, 4), qRgb(96, 24, 248));
        // The slider moves its edit; the edit moves the slider.
        red->SetPosition(30);
        EXPECT_EQ(Control<TDialEdit>(shown, "DialEdit1")->Value(), 30);
        Control<TDialEdit>(shown, "DialEdit2")->SetValue(9);
        EXPECT_EQ(Control<TSlider>(shown, "Slider2")->Position(), 9);
        Control<QRadioButton>(shown, "RadioButton1")->click();
        EXPECT_FALSE(red->isEnabled());
        EXPECT_FALSE(Control<TDialEdit>(shown, "DialEdit4")->isEnabled());
        EXPECT_EQ(Control<TDialEdit>(shown, "DialEdit4")->Value(), 20);
        sample = Control<TScrollFrame>(shown, "ScrollFrame1")->viewport()->grab().toImage();
        EXPECT_EQ(sample.pixel(4, 4), shown.palette().color(QPalette::Dark).rgb());
        shown.accept();
    });
    dialog.exec();
    const TZynAnimationTimingItem& item = dialog.Item;
    EXPECT_EQ(item.Frame, 3);
    EXPECT_EQ(item.FlashTarget, 0);
    EXPECT_EQ(item.FlashRed, 30);
    EXPECT_EQ(item.FlashGreen, 9);
    EXPECT_EQ(item.FlashBlue, 31);
    EXPECT_EQ(item.FlashStrength, 20);
    EXPECT_EQ(item.ShakeTarget, 2);
}

TEST_F(AnimationDialogTest, TheSoundIsChosenWhole)
{
    TFormEDAnimationTiming dialog(nullptr);
    WhenShown<TFormEDAnimationTiming>([](TFormEDAnimationTiming& shown) {
        EXPECT_EQ(Control<TDashBox>(shown, "DashBox1")->Text(), "(OFF)");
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
    EXPECT_EQ(dialog.Item.Sound.Volume, 70);
}

}  // namespace
