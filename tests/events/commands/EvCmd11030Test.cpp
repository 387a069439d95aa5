// The screen tone, flash and shake dialogs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "TOV_RT/ZD_MonGroup.h"
#include "controls/DialEdits.h"
#include "controls/FakeGroupBox.h"
#include "controls/ScrollFrame.h"
#include "controls/Slider.h"
#include "events/EventCommands.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

// Makes the object name from the number, so 3 finds "DialEdit3". The temporary string lives until
// the end of the full expression, which covers the call to Control.
TDialEdit* EvCmd11030Dial(QWidget& dialog, int n) { return Control<TDialEdit>(dialog, ("DialEdit" + std::to_string(n)).c_str()); }
TSlider* Slider(QWidget& dialog, int n) { return Control<TSlider>(dialog, ("Slider" + std::to_string(n)).c_str()); }
// The tags count from 0 and the object names from 1: tag 2 is "RadioButton3". The tag is also the
// number the flash and shake lines store as their mode.
QRadioButton* Mode(QWidget& dialog, int tag)
{
    return Control<QRadioButton>(dialog, ("RadioButton" + std::to_string(tag + 1)).c_str());
}
// The wait option has the same object name in the three dialogs, which lets the tests share this
// helper.
QCheckBox* Wait(QWidget& dialog) { return Control<QCheckBox>(dialog, "CheckBox1"); }

// Sends the three dialogs through one path, so a test can state the dumped lines it expects.
// Confirm does not clear Lines: what is left from an earlier call is opened for editing, and a
// test that wants a new command clears them first.
class ScreenEffectDialogsTest : public CommandDialogTest {
protected:
    // Runs Code, acts on the shown dialog, then confirms (or cancels) and answers the lines.
    std::vector<std::string> Confirm(int32_t code, std::function<void(TFormEvCmdBase&)> act = {}, bool ok = true)
    {
        Run(code, [&](TFormEvCmdBase& dialog) {
            // An empty std::function throws when called, so a test that just confirms may leave
            // act out.
            if (act)
                act(dialog);
            ok ? ClickOk(dialog) : ClickCancel(dialog);
        });
        return Dump(Lines);
    }

    // The line that Code writes when it opens on In and is confirmed unchanged.
    std::string Reopened(const TZynEventScriptLine& in)
    {
        // The line is put in place first, so the dialog opens on it as an edit and not as a new
        // command.
        SetLines(Lines, {in});
        const std::vector<std::string> out = Confirm(in.Code);
        // front() on an empty vector is undefined. An empty string makes the caller's comparison
        // fail instead.
        return out.empty() ? std::string() : out.front();
    }
};

TEST_F(ScreenEffectDialogsTest, ANewCommandOnAFreshStartWritesTheStartValues)
{
    // In a battle event: a group and no map.
    TZynMonGroupItem group(1);
    // Troop points to the local group, which lives through the three runs below.
    Troop = &group;
    // A tone line holds the four dials, the time and the wait flag, here 100 four times, 10 and 1.
    // The dials are in percent and the sliders in tenths of that, so 100 shows as position 10.
    EXPECT_EQ(Confirm(kCmdScreenTone, [](TFormEvCmdBase& dialog) {
                  for (int n = 1; n <= 4; ++n) {
                      EXPECT_EQ(EvCmd11030Dial(dialog, n)->text(), "100") << n;
                      EXPECT_EQ(Slider(dialog, n)->Position(), 10) << n;
                  }
                  EXPECT_TRUE(Wait(dialog)->isChecked());
              }),
              std::vector<std::string>{"0:11030 [100 100 100 100 10 1]"});
    Lines.Clear();
    // A flash line holds three colour parts, the intensity, the time, the wait flag and the mode.
    EXPECT_EQ(Confirm(kCmdScreenFlash, [](TFormEvCmdBase& dialog) {
                  for (int n = 1; n <= 4; ++n)
                      EXPECT_EQ(Slider(dialog, n)->Position(), 31) << n;
                  // A colour part counts eight per step in the preview: 31 * 8 = 248.
                  EXPECT_EQ(Control<TScrollFrame>(dialog, "ScrollFrame1")->Color(), QColor(248, 248, 248));
                  EXPECT_TRUE(Mode(dialog, 0)->isChecked());
              }),
              std::vector<std::string>{"0:11040 [31 31 31 31 5 1 0]"});
    Lines.Clear();
    // A shake line holds the strength, the speed, the time, the wait flag and the mode.
    EXPECT_EQ(Confirm(kCmdScreenShake, [](TFormEvCmdBase& dialog) {
                  EXPECT_EQ(Slider(dialog, 1)->Position(), 5);
                  EXPECT_EQ(Slider(dialog, 2)->Position(), 5);
                  EXPECT_EQ(EvCmd11030Dial(dialog, 1)->text(), "2");
              }),
              std::vector<std::string>{"0:11050 [5 5 2 1 0]"});
}

TEST_F(ScreenEffectDialogsTest, ToneSlidersMoveInStepsOfTenPercent)
{
    QWidget* sample = nullptr;
    QRgb neutral = 0;
    EXPECT_EQ(Confirm(kCmdScreenTone, [&](TFormEvCmdBase& dialog) {
                  // The viewport is grabbed as an image, so the test compares what is painted and
                  // not a stored value. This first grab is made while the dials stand at 100.
                  sample = Control<TScrollFrame>(dialog, "ScrollFrame1")->viewport();
                  // Column 0 is the red hue, row 7 its saturated colour.
                  neutral = sample->grab().toImage().pixel(0, 7);
                  // 155 / 10 gives slider position 15. If the slider wrote its position back, the
                  // dial would fall to 150.
                  EvCmd11030Dial(dialog, 1)->setText("155");
                  EXPECT_EQ(Slider(dialog, 1)->Position(), 15);
                  EXPECT_EQ(EvCmd11030Dial(dialog, 1)->text(), "155");  // the slider does not round it back
                  // The other direction multiplies: position 7 gives 7 * 10 = 70.
                  Slider(dialog, 2)->SetPosition(7);
                  EXPECT_EQ(EvCmd11030Dial(dialog, 2)->text(), "70");
                  // At 0 the first dial takes red out of the sample, so the same pixel must be
                  // less red than before. The exact shade is left open.
                  EvCmd11030Dial(dialog, 1)->setText("0");
                  const QRgb toned = sample->grab().toImage().pixel(0, 7);
                  EXPECT_LT(qRed(toned), qRed(neutral));
                  // Put back to 155 after the sample check, because this is the value the line and
                  // the next new command are expected to hold.
                  EvCmd11030Dial(dialog, 1)->setText("155");
                  EvCmd11030Dial(dialog, 5)->setText("40");
              }),
              std::vector<std::string>{"0:11030 [155 70 100 100 40 1]"});
    // A new command starts from the last one confirmed.
    Lines.Clear();
    // The memory holds the dial's value and not the slider's: position 15 shows again, yet 155 is
    // written and not 150.
    EXPECT_EQ(Confirm(kCmdScreenTone, [](TFormEvCmdBase& dialog) {
                  EXPECT_EQ(Slider(dialog, 1)->Position(), 15);
                  EXPECT_EQ(Slider(dialog, 2)->Position(), 7);
              }),
              std::vector<std::string>{"0:11030 [155 70 100 100 40 1]"});
}

TEST_F(ScreenEffectDialogsTest, FlashSlidersSetTheColourEditsAndThePreview)
{
    EXPECT_EQ(Confirm(kCmdScreenFlash, [](TFormEvCmdBase& dialog) {
                  // In this dialog slider and dial use the same scale, so 10 stays 10, unlike the
                  // tone's steps of ten.
                  Slider(dialog, 1)->SetPosition(10);
                  EXPECT_EQ(EvCmd11030Dial(dialog, 1)->text(), "10");
                  EvCmd11030Dial(dialog, 3)->setText("2");
                  EXPECT_EQ(Slider(dialog, 3)->Position(), 2);
                  EvCmd11030Dial(dialog, 4)->setText("7");  // the intensity is not shown
                  // 10 * 8 = 80, 31 * 8 = 248 and 2 * 8 = 16. The 7 in the fourth dial leaves the
                  // preview as it was.
                  EXPECT_EQ(Control<TScrollFrame>(dialog, "ScrollFrame1")->Color(), QColor(80, 248, 16));
              }),
              std::vector<std::string>{"0:11040 [10 31 2 7 5 1 0]"});
}

TEST_F(ScreenEffectDialogsTest, EachModeEnablesWhatItUses)
{
    // 11040: the wait only for a single flash; stopping uses neither colour nor time.
    EXPECT_EQ(Confirm(kCmdScreenFlash, [](TFormEvCmdBase& dialog) {
                  auto* colour = Control<TFakeGroupBox>(dialog, "FakeGroupBox1");
                  // Mode 1 takes away the wait option but keeps the colour and the time.
                  Mode(dialog, 1)->click();
                  EXPECT_FALSE(Wait(dialog)->isEnabled());
                  EXPECT_TRUE(colour->isEnabled());
                  EXPECT_TRUE(EvCmd11030Dial(dialog, 5)->isEnabled());
                  Mode(dialog, 2)->click();
                  EXPECT_FALSE(Wait(dialog)->isEnabled());
                  // The list mixes sliders, dials, labels and the preview, so that each kind of
                  // control is seen to be disabled.
                  for (const char* name : {"Slider1", "DialEdit4", "StaticText2", "Label8", "ScrollFrame1", "FakeGroupBox2",
                                           "DialEdit5", "Label9"})
                      EXPECT_FALSE(Control<QWidget>(dialog, name)->isEnabled()) << name;
                  EXPECT_EQ(EvCmd11030Dial(dialog, 1)->text(), "31");  // still shown
                  // Going back to mode 0 must enable again what mode 2 had disabled.
                  Mode(dialog, 0)->click();
                  EXPECT_TRUE(Wait(dialog)->isEnabled());
                  EXPECT_TRUE(Slider(dialog, 1)->isEnabled());
                  // Ends in mode 2 on purpose: the line still carries the colour, the time and the
                  // wait flag 1, although their controls are disabled.
                  Mode(dialog, 2)->click();
              }),
              std::vector<std::string>{"0:11040 [31 31 31 31 5 1 2]"});

    // 11050: only shaking for a time takes the time and the wait; stopping no strength or speed.
    Lines.Clear();
    EXPECT_EQ(Confirm(kCmdScreenShake, [](TFormEvCmdBase& dialog) {
                  Mode(dialog, 1)->click();
                  for (const char* name : {"DialEdit1", "Label7", "CheckBox1"})
                      EXPECT_FALSE(Control<QWidget>(dialog, name)->isEnabled()) << name;
                  for (const char* name : {"Slider1", "Slider2", "Label1", "Label6"})
                      EXPECT_TRUE(Control<QWidget>(dialog, name)->isEnabled()) << name;
                  // Set in mode 1, the strength has to survive the passes through modes 2 and 0
                  // below and is written as 9.
                  Slider(dialog, 1)->SetPosition(9);
                  Mode(dialog, 2)->click();
                  for (const char* name : {"FakeGroupBox1", "FakeGroupBox2", "Slider1", "Slider2", "Label3", "Label4"})
                      EXPECT_FALSE(Control<QWidget>(dialog, name)->isEnabled()) << name;
                  Mode(dialog, 0)->click();
                  for (const char* name : {"DialEdit1", "Label7", "CheckBox1", "Slider1"})
                      EXPECT_TRUE(Control<QWidget>(dialog, name)->isEnabled()) << name;
                  Slider(dialog, 2)->SetPosition(1);
                  // Ends in mode 1, where the time and the wait are disabled; their values 2 and 1
                  // are written all the same.
                  Mode(dialog, 1)->click();
              }),
              std::vector<std::string>{"0:11050 [9 1 2 1 1]"});
}

TEST_F(ScreenEffectDialogsTest, EditedLinesAreShownAndWrittenBack)
{
    struct TCase {
        TZynEventScriptLine In;
        std::string Out;
    };
    // Each Out repeats the parameters of its In: opening a line and confirming it must not change
    // it. Writing the shown bounds back would lose values such as 300 and -5.
    const TCase cases[] = {
        {Line(kCmdScreenTone, {0, 200, 50, 120, 1000, 0}), "0:11030 [0 200 50 120 1000 0]"},
        // Values past the bounds are shown as the bounds and written back as read.
        {Line(kCmdScreenTone, {300, -5, 100, 100, 2000, 1}), "0:11030 [300 -5 100 100 2000 1]"},
        {Line(kCmdScreenFlash, {1, 2, 3, 4, 60, 0, 1}), "0:11040 [1 2 3 4 60 0 1]"},
        {Line(kCmdScreenFlash, {40, 0, 0, 31, 5, 1, 2}), "0:11040 [40 0 0 31 5 1 2]"},
        {Line(kCmdScreenShake, {1, 9, 30, 0, 2}), "0:11050 [1 9 30 0 2]"},
        {Line(kCmdScreenShake, {12, 0, 30, 1, 0}), "0:11050 [12 0 30 1 0]"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Reopened(c.In), c.Out);
}

// A flash line may have six parameters and a shake line four, with the mode missing at the end.
// The mode then comes from the last confirmed dialog of the same command, and OK writes the line
// at full length.
TEST_F(ScreenEffectDialogsTest, OlderLinesWithoutTheModeOpenWithTheRememberedMode)
{
    // Remember "Commencer les flashes" and "Commencer le tremblement de l'écran".
    Confirm(kCmdScreenFlash, [](TFormEvCmdBase& dialog) { Mode(dialog, 1)->click(); });
    // Clears the flash line so that the shake dialog opens as a new command and remembers its own
    // mode.
    Lines.Clear();
    Confirm(kCmdScreenShake, [](TFormEvCmdBase& dialog) { Mode(dialog, 1)->click(); });

    // Six parameters go in and seven come out, the last being the remembered mode 1.
    SetLines(Lines, {Line(kCmdScreenFlash, {5, 6, 7, 8, 9, 0})});
    EXPECT_EQ(Confirm(kCmdScreenFlash, [](TFormEvCmdBase& dialog) { EXPECT_TRUE(Mode(dialog, 1)->isChecked()); }),
              std::vector<std::string>{"0:11040 [5 6 7 8 9 0 1]"});
    SetLines(Lines, {Line(kCmdScreenShake, {3, 4, 20, 0})});
    EXPECT_EQ(Confirm(kCmdScreenShake, [](TFormEvCmdBase& dialog) { EXPECT_TRUE(Mode(dialog, 1)->isChecked()); }),
              std::vector<std::string>{"0:11050 [3 4 20 0 1]"});
    // A full line's own mode 0 is its mode.
    EXPECT_EQ(Reopened(Line(kCmdScreenShake, {3, 4, 20, 0, 0})), "0:11050 [3 4 20 0 0]");
}

// The three dialogs read and write one shared wait value. It starts ticked, is turned off in the
// tone dialog, and must then show as off in the other two.
TEST_F(ScreenEffectDialogsTest, TheWaitOptionIsSharedAndKeptOnlyOnOk)
{
    Confirm(kCmdScreenTone, [](TFormEvCmdBase& dialog) { Wait(dialog)->click(); });
    for (int32_t code : {kCmdScreenFlash, kCmdScreenShake}) {
        Lines.Clear();
        Confirm(code, [](TFormEvCmdBase& dialog) { EXPECT_FALSE(Wait(dialog)->isChecked()); });
    }
    // A cancelled dialog, and an edited line read, leave the shared value alone.
    Lines.Clear();
    // The click ticks the option, but the dialog is cancelled, so the shared value must still be
    // false.
    Confirm(kCmdScreenShake, [](TFormEvCmdBase& dialog) { Wait(dialog)->click(); }, false);
    EXPECT_FALSE(SharedCommandValues.LastWait);
    Lines.Clear();
    // The dialog opens unticked, so this click ticks the option, and OK stores true.
    Confirm(kCmdScreenFlash, [](TFormEvCmdBase& dialog) { Wait(dialog)->click(); });
    EXPECT_TRUE(SharedCommandValues.LastWait);
}

TEST_F(ScreenEffectDialogsTest, TheWindows)
{
    struct TCase {
        int32_t Code;
        const char* Title;
        QSize Size;
        // Pairs of a group box's object name and its expected caption.
        std::vector<std::pair<const char*, const char*>> Groups;
        const char* Wait;
    };
    const TCase cases[] = {
        {kCmdScreenTone, "Modifier le ton de l'écran", {425, 281},
         {{"FakeGroupBox1", "Couleur : "}, {"FakeGroupBox2", "Echantillon : "},
          {"FakeGroupBox3", "Temps de transition : "}, {"FakeGroupBox4", "Option : "}},
         "Pause pendant la transition"},
        {kCmdScreenFlash, "Flasher l'écran", {377, 306},
         {{"FakeGroupBox1", "Couleur : "}, {"FakeGroupBox2", "Aperçu : "}, {"FakeGroupBox3", ""}},
         "Stopper les autres processus pendant le flash"},
        {kCmdScreenShake, "Faire trembler l'écran", {377, 241},
         {{"FakeGroupBox1", "Force : "}, {"FakeGroupBox2", "Vitesse : "}, {"FakeGroupBox3", "Action : "}},
         "Stopper les autres processus pendant le tremblement"},
    };
    for (const TCase& c : cases) {
        Lines.Clear();
        // The dialog is cancelled, so no line is written and the remembered values do not change
        // between cases.
        Run(c.Code, [&](TFormEvCmdBase& dialog) {
            EXPECT_EQ(dialog.windowTitle(), c.Title);
            EXPECT_EQ(dialog.size(), c.Size);
            for (const auto& [name, caption] : c.Groups)
                EXPECT_EQ(Control<TFakeGroupBox>(dialog, name)->Caption(), caption);
            EXPECT_EQ(Wait(dialog)->text(), c.Wait);
            ClickCancel(dialog);
        });
    }
    Run(kCmdScreenTone, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(Wait(dialog)->toolTip(),
                  "Le personnage et les évènements mobiles seront stoppés pendant que s'effectue la transition");
        // The dial's increment of 10 matches one slider step, so the slider's maximum of 20 stands
        // for 20 * 10 = 200 percent.
        EXPECT_EQ(EvCmd11030Dial(dialog, 1)->Increment(), 10);
        EXPECT_EQ(Slider(dialog, 4)->Max(), 20);
        EXPECT_EQ(Control<QLabel>(dialog, "StaticText4")->text(), "Saturation");
        ClickCancel(dialog);
    });
    Run(kCmdScreenShake, [](TFormEvCmdBase& dialog) {
        const char* const modes[] = {"Faire trembler pendant", "Commencer le tremblement de l'écran",
                                     "Terminer le tremblement de l'écran"};
        // The captions are listed in the order of the mode numbers, so this also ties mode 0 to
        // shaking for a time, 1 to starting and 2 to stopping.
        for (int tag = 0; tag < 3; ++tag)
            EXPECT_EQ(Mode(dialog, tag)->text(), modes[tag]);
        ClickCancel(dialog);
    });
}

}  // namespace
