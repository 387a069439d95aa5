/*
 * Drives the flash-event dialog: sliders and dials that follow each other, a preview in the chosen
 * colour, and the line written on OK. One test makes a new command and changes its controls, the
 * other opens an existing line and confirms it unchanged.
 */
#include <QCheckBox>

#include "controls/DialEdits.h"
#include "controls/ScrollFrame.h"
#include "controls/Slider.h"
#include "events/EventCommands.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

using EvCmd11320Test = CommandDialogTest;

TEST_F(EvCmd11320Test, EachSliderAndItsDialMoveTogetherAndThePreviewShowsTheColour)
{
    SharedCommandValues.LastWait = false;
    Map.Events.GetOrCreate(2)->Name = "Lanterne";
    EXPECT_TRUE(Run(kCmdFlashEvent, [](TFormEvCmdBase& dialog) {
        auto* preview = Control<TScrollFrame>(dialog, "ScrollFrame1");
        // Colour levels go up to 31 and are multiplied by 8 for the preview: 31 x 8 = 248.
        EXPECT_EQ(preview->Color(), QColor(248, 248, 248));
        EXPECT_EQ(Control<TSlider>(dialog, "Slider4")->Position(), 31);
        EXPECT_FALSE(Control<QCheckBox>(dialog, "CheckBox1")->isChecked());
        Control<TSlider>(dialog, "Slider2")->SetPosition(0);
        EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit2")->Value(), 0);
        Control<TDialEdit>(dialog, "DialEdit3")->setText("0");
        EXPECT_EQ(Control<TSlider>(dialog, "Slider3")->Position(), 0);
        // The strength does not tint the preview.
        Control<TDialEdit>(dialog, "DialEdit4")->setText("3");
        EXPECT_EQ(Control<TSlider>(dialog, "Slider4")->Position(), 3);
        EXPECT_EQ(preview->Color(), QColor(248, 0, 0));
        Control<TDialEdit>(dialog, "DialEdit5")->setText("250");
        // The sixth row is event 2, so the line starts with the id 2, not with the row's index 5.
        Choose(Control<QComboBox>(dialog, "ComboBox1"), 5);
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11320 [2 31 0 0 3 250 0]"}));
}

TEST_F(EvCmd11320Test, AnEditedFlashOpensOnItsColourAndATargetGoneBecomesTheHero)
{
    // No event 9 exists, so 10001 is written in its place. The colour 4, 16, 31 previews as 32,
    // 128, 248.
    SetLines(Lines, {Line(kCmdFlashEvent, {9, 4, 16, 31, 20, 1000, 1})});
    EXPECT_TRUE(Run(kCmdFlashEvent, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->currentText(), "Héros");
        EXPECT_EQ(Control<TSlider>(dialog, "Slider1")->Position(), 4);
        EXPECT_EQ(Control<TSlider>(dialog, "Slider2")->Position(), 16);
        EXPECT_EQ(Control<TScrollFrame>(dialog, "ScrollFrame1")->Color(), QColor(32, 128, 248));
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11320 [10001 4 16 31 20 1000 1]"}));
    // Confirming a line whose last parameter is 1 also makes waiting the remembered choice.
    EXPECT_TRUE(SharedCommandValues.LastWait);
}

}  // namespace
