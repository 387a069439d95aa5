// The show, move and erase picture dialogs, the picture effects dialog and the picture picker.
#include "events/commands/EvCmd11110.h"

#include <functional>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "TOV_RT/Picture.h"
#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "controls/IconListBox.h"
#include "controls/ScrollFrame.h"
#include "controls/Slider.h"
#include "events/EventCommands.h"
#include "events/commands/EvPictureEx.h"
#include "events/commands/SelPicture.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

TDialEdit* EvCmd11110Dial(QWidget& dialog, const char* name) { return Control<TDialEdit>(dialog, name); }
TDashBox* Box(QWidget& dialog, const char* name) { return Control<TDashBox>(dialog, name); }
// Looking the control up as QAbstractButton lets one helper serve push buttons, check boxes and
// radio buttons alike. As in Qt generally, click() on a disabled button does nothing, so a blocked
// OK shows up as a dialog that stays open.
void Click(QWidget& dialog, const char* button) { Control<QAbstractButton>(dialog, button)->click(); }

// A picture of Width x Height in palette entry 1, pure red.
std::string RedPicture(int32_t width, int32_t height)
{
    Picture picture;
    picture.SetFormat(width, height, 8);
    // All 256 entries are set first, so entry 1 exists and every index that the 8-bit pixels could
    // hold has a colour.
    picture.Palette.assign(256, {0, 0, 0, 0});
    picture.Palette[1] = {248, 0, 0, 0};
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            picture.ScanLine(y)[x] = 1;
    // The same kind of bytes is stored under .png, .bmp and .xyz names by the tests, so the
    // extension of a test picture says nothing about its content.
    return picture.SaveToStream();
}

// The project's pictures "Ciel" and "Mer", the package's "Mer" and "Lune", ten variables.
class PictureDialogsTest : public CommandDialogTest {
protected:
    PictureDialogsTest()
    {
        // "Mer" is put in both folders on purpose, while "Ciel" exists only in the project and
        // "Lune" only in the package. A test that needs an unambiguous origin picks one of the
        // latter two.
        Folders.AddProject("Picture", "Ciel.png", RedPicture(8, 8));
        Folders.AddProject("Picture", "Mer.bmp", RedPicture(8, 8));
        Folders.AddPackage("Picture", "Mer.xyz", RedPicture(8, 8));
        Folders.AddPackage("Picture", "Lune.bmp", RedPicture(8, 8));
        DBVariable->SetCount(10);
        // Only variable 3 gets a name, so a box showing it reads "0003:PosX" while one showing
        // variable 5 reads just "0005".
        DBVariable->FindItem(3)->Name = "PosX";
    }

    // Runs the dialog for the command, lets act work on it while it is open, presses OK and
    // returns the resulting lines as text. With Lines empty this makes a new command; after
    // SetLines it edits that line. Leaving act out confirms the dialog untouched, which shows what
    // reading and writing alone do to a line.
    std::vector<std::string> Confirm(int32_t code, std::function<void(TFormEvCmdBase&)> act = {})
    {
        EXPECT_TRUE(Run(code, [&](TFormEvCmdBase& dialog) {
            if (act)
                act(dialog);
            ClickOk(dialog);
        }));
        return Dump(Lines);
    }

    // Answers the picture picker that the next click opens with the row of Name.
    static void ChoosePicture(const QString& row)
    {
        // The answer has to be registered before the click that opens the picker, because that
        // click returns only once the picker has closed. The row is captured by value since the
        // lambda runs after this function has returned.
        WhenShown<TFormSelPicture>([row](TFormSelPicture& picker) {
            auto* list = Control<TIconListBox>(picker, "IconListBox1");
            // The row text must match exactly, including any suffix such as " <QEL>". A text that
            // is not in the list gives index -1, so nothing would be selected.
            list->SetItemIndex(Rows(list).indexOf(row));
            // The click signal is sent by hand after the row is set, so the picker handles the
            // selection as it would a user's click.
            emit list->OnClick();
            Click(picker, "ButtonOk");
        });
    }

    // Answers the effects dialog that the next click opens: Act, then OK.
    static void AnswerEffects(std::function<void(TFormEvPictureEx&)> act)
    {
        // Registered ahead of the click for the same reason as the picture picker. The act is
        // captured by value, so callers may pass a temporary lambda.
        WhenShown<TFormEvPictureEx>([act](TFormEvPictureEx& effects) {
            act(effects);
            Click(effects, "ButtonOk");
        });
    }

    TMaterialFolders Folders;
};

// Covers a new line and an edited one. The new line shows the defaults in all sixteen places; the
// edited one starts from values that differ from them, so a parameter that was not read from the
// line would show in the result.
TEST_F(PictureDialogsTest, ANewPictureNeedsANameAndWritesItsSixteenParameters)
{
    EXPECT_EQ(Confirm(kCmdShowPicture,
                      [](TFormEvCmdBase& dialog) {
                          EXPECT_FALSE(Control<QPushButton>(dialog, "ButtonOk")->isEnabled());
                          // The trailing space belongs to the expected text: the effect
                          // description, when there is one, follows it directly as ", effet ...".
                          EXPECT_EQ(Box(dialog, "DashBox2")->Text(), "Couleurs (R100,G100,B100,S100) ");
                          EXPECT_TRUE(Control<QRadioButton>(dialog, "RadioButtonB1")->isChecked());
                          // This row is the package's picture. The suffix serves the list only:
                          // both the box and the written line hold plain "Lune".
                          ChoosePicture("Lune <QEL>");
                          Box(dialog, "DashBox1")->Click();
                          EXPECT_EQ(Box(dialog, "DashBox1")->Text(), "Lune");
                          EXPECT_TRUE(Control<QPushButton>(dialog, "ButtonOk")->isEnabled());
                      }),
              std::vector<std::string>{"0:11110 [1 0 160 120 0 100 0 1 100 100 100 100 0 0 0 0] Lune"});
    // Without an effect its value is 0, whatever the remembered speed and amplitude.
    SetLines(Lines, {Line(kCmdShowPicture, {2, 0, 10, 20, 1, 50, 30, 0, 90, 80, 70, 60, 1, 7, 40, 0}, "Mer")});
    EXPECT_EQ(Confirm(kCmdShowPicture,
                      [](TFormEvCmdBase& dialog) {
                          EXPECT_EQ(Box(dialog, "DashBox2")->Text(),
                                    "Couleurs (R090,G080,B070,S060) , effet de rotation de vitesse 7");
                          EXPECT_TRUE(Control<QCheckBox>(dialog, "CheckBox1")->isChecked());
                          // The second radio button stands for 0 in the eighth parameter and the
                          // first for 1. Clicking RadioButtonB1 below therefore turns the 0 of the
                          // line into the 1 of the expected text.
                          EXPECT_TRUE(Control<QRadioButton>(dialog, "RadioButtonB2")->isChecked());
                          // The line opens with effect 1, so this click switches the rotation off.
                          // Both the effect and its value 7 are then written as 0, while the 40
                          // after them is kept.
                          AnswerEffects([](TFormEvPictureEx& effects) { Click(effects, "CheckBox1"); });
                          Box(dialog, "DashBox2")->Click();
                          Click(dialog, "RadioButtonB1");
                      }),
              std::vector<std::string>{"0:11110 [2 0 10 20 1 50 30 1 90 80 70 60 0 0 40 0] Mer"});
}

TEST_F(PictureDialogsTest, TheThreeDialogsShareTheirSettings)
{
    // The returned text is not needed here: this run exists to leave number 7, x -30, 150, red 50
    // and effect 2 with value 3 behind as remembered settings for the dialogs that follow.
    Confirm(kCmdShowPicture, [](TFormEvCmdBase& dialog) {
        ChoosePicture("Ciel");
        Box(dialog, "DashBox1")->Click();
        EvCmd11110Dial(dialog, "DialEdit1")->setText("7");
        EvCmd11110Dial(dialog, "DialEditA1X")->setText("-30");
        EvCmd11110Dial(dialog, "DialEdit2")->setText("150");
        AnswerEffects([](TFormEvPictureEx& effects) {
            EvCmd11110Dial(effects, "DialEdit1")->setText("50");
            Click(effects, "CheckBox2");
            EvCmd11110Dial(effects, "DialEdit6")->setText("3");
        });
        Box(dialog, "DashBox2")->Click();
    });
    // Without this the next dialog would find the show line just written. An empty list makes it a
    // new command, which starts from the remembered settings.
    Lines.Clear();
    // The remembered values arrive in a different command: 7, -30, 150, 50 and the effect pair 2
    // 3. The eighth parameter is 0 here although the show dialog had 1, so that flag is not taken
    // over by the move.
    EXPECT_EQ(Confirm(kCmdMovePicture,
                      [](TFormEvCmdBase& dialog) {
                          EXPECT_EQ(Box(dialog, "DashBox2")->Text(),
                                    "Couleurs (R050,G100,B100,S100) , effet de vague d'amplitude 3");
                      }),
              std::vector<std::string>{"0:11120 [7 0 -30 120 0 150 0 0 50 100 100 100 2 3 10 1 0]"});
    Lines.Clear();
    // An erase line holds nothing but the number, and a new one takes the 7 that the show dialog
    // left.
    EXPECT_EQ(Confirm(kCmdErasePicture), std::vector<std::string>{"0:11130 [7]"});
    // The erase dialog's number goes to the next show; its name, colour and scroll flag stay.
    SetLines(Lines, {Line(kCmdErasePicture, {12})});
    // Confirming an edited line also updates the remembered settings, so 12 replaces 7 in the show
    // command made next.
    Confirm(kCmdErasePicture);
    Lines.Clear();
    EXPECT_EQ(Confirm(kCmdShowPicture),
              std::vector<std::string>{"0:11110 [12 0 -30 120 0 150 0 1 50 100 100 100 2 3 0 0] Ciel"});
}

// The parameter count tells the two line formats apart, not the values. Each command is tried once
// in the short form and once in the full one.
TEST_F(PictureDialogsTest, OlderLinesGiveTheLowerHalfTheUpperHalfsTransparency)
{
    struct TCase {
        TZynEventScriptLine In;
        std::string Out;
    };
    // A show line of 15 parameters ends in 90, yet 40, its seventh parameter, is written in that
    // place and a 0 is added. With 16 parameters the 90 counts and stays. A move line of 16 gets
    // its seventh parameter, 40, appended as a seventeenth; one that already has 17 keeps its 70.
    // The second case leaves 90 behind and the third expects 40, so a value carried over from an
    // earlier run would be noticed.
    const TCase cases[] = {
        {Line(kCmdShowPicture, {3, 0, 5, 6, 0, 100, 40, 1, 100, 100, 100, 100, 0, 0, 90}, "Ciel"),
         "0:11110 [3 0 5 6 0 100 40 1 100 100 100 100 0 0 40 0] Ciel"},
        {Line(kCmdShowPicture, {3, 0, 5, 6, 0, 100, 40, 1, 100, 100, 100, 100, 0, 0, 90, 0}, "Ciel"),
         "0:11110 [3 0 5 6 0 100 40 1 100 100 100 100 0 0 90 0] Ciel"},
        {Line(kCmdMovePicture, {3, 0, 5, 6, 0, 100, 40, 0, 100, 100, 100, 100, 0, 0, 20, 0}),
         "0:11120 [3 0 5 6 0 100 40 0 100 100 100 100 0 0 20 0 40]"},
        {Line(kCmdMovePicture, {3, 0, 5, 6, 0, 100, 40, 0, 100, 100, 100, 100, 0, 0, 20, 0, 70}),
         "0:11120 [3 0 5 6 0 100 40 0 100 100 100 100 0 0 20 0 70]"},
    };
    for (const TCase& c : cases) {
        SetLines(Lines, {c.In});
        // The parameter count is added to a failure message because two cases share each command
        // code and differ mainly in that count.
        EXPECT_EQ(Confirm(c.In.Code), std::vector<std::string>{c.Out}) << c.In.ParamCount();
    }
}

TEST_F(PictureDialogsTest, EachCoordinateModeKeepsItsOwnValues)
{
    // The 1 in second place makes the next two numbers variable ids instead of coordinates: x
    // comes from variable 3 and y from variable 5.
    SetLines(Lines, {Line(kCmdMovePicture, {4, 1, 3, 5, 0, 100, 0, 0, 100, 100, 100, 100, 2, 6, 0, 0, 0})});
    EXPECT_EQ(Confirm(kCmdMovePicture,
                      [](TFormEvCmdBase& dialog) {
                          EXPECT_FALSE(EvCmd11110Dial(dialog, "DialEditA1X")->isEnabled());
                          // The fields of the mode not in use are blank as well as disabled, so
                          // ids 3 and 5 cannot be mistaken for coordinates.
                          EXPECT_EQ(EvCmd11110Dial(dialog, "DialEditA1X")->text(), "");
                          EXPECT_EQ(Box(dialog, "DashBoxA2X")->Text(), "0003:PosX");
                          EXPECT_EQ(Box(dialog, "DashBoxA2Y")->Text(), "0005");
                          EXPECT_FALSE(Control<QCheckBox>(dialog, "CheckBox1")->isChecked());
                          // The first number is the variable the box holds when the picker opens,
                          // the second the one chosen. Y thus goes from 5 to 8 in the expected
                          // line while X stays 3.
                          AnswerVariablePicker(5, 8);
                          Box(dialog, "DashBoxA2Y")->Click();
                      }),
              std::vector<std::string>{"0:11120 [4 1 3 8 0 100 0 0 100 100 100 100 2 6 0 0 0]"});
    // The given coordinates kept their remembered values; the variables are remembered too.
    Lines.Clear();
    // The new command starts in variable mode with 3 and 8. Switching to coordinates must bring up
    // 160 and 120, the same values a first new command has, because confirming ids 3 and 8 did not
    // overwrite them. Switching back restores the ids, so the written line equals the previous
    // one.
    EXPECT_EQ(Confirm(kCmdMovePicture,
                      [](TFormEvCmdBase& dialog) {
                          Click(dialog, "RadioButtonA1");
                          EXPECT_EQ(EvCmd11110Dial(dialog, "DialEditA1X")->text(), "160");
                          EXPECT_EQ(EvCmd11110Dial(dialog, "DialEditA1Y")->text(), "120");
                          EXPECT_EQ(Box(dialog, "DashBoxA2X")->Text(), "");
                          Click(dialog, "RadioButtonA2");
                          EXPECT_EQ(Box(dialog, "DashBoxA2Y")->Text(), "0008");
                      }),
              std::vector<std::string>{"0:11120 [4 1 3 8 0 100 0 0 100 100 100 100 2 6 0 0 0]"});
}

TEST_F(PictureDialogsTest, CancelKeepsTheLinesAndTheSettingsButReportsARename)
{
    SetLines(Lines, {Line(kCmdShowPicture, {4, 1, 3, 5, 0, 100, 0, 1, 100, 100, 100, 100, 0, 0, 0, 0}, "Mer")});
    EXPECT_FALSE(Run(kCmdShowPicture, [](TFormEvCmdBase& dialog) {
        // This number must leave no trace: neither in the line, which keeps 4, nor in the
        // remembered settings checked at the end.
        EvCmd11110Dial(dialog, "DialEdit1")->setText("9");
        // The variable picker is left without a choice but with a new name for variable 3.
        AnswerVariablePicker(3, std::nullopt, "Nom");
        Box(dialog, "DashBoxA2X")->Click();
        ClickCancel(dialog);
    }));
    // The rename happened in the variable picker, outside the edited line, so it has to be
    // reported even though this dialog was cancelled.
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(Dump(Lines), std::vector<std::string>{"0:11110 [4 1 3 5 0 100 0 1 100 100 100 100 0 0 0 0] Mer"});
    Lines.Clear();
    // The new erase command starts at the default 1. A 9 here would mean the typed number had been
    // remembered, a 4 that merely opening the line had done so.
    EXPECT_EQ(Confirm(kCmdErasePicture), std::vector<std::string>{"0:11130 [1]"});
}

// The effects dialog on its own, as the show and move dialogs open it.
class PictureEffectsTest : public ::testing::Test {
protected:
    // Shows the dialog with Effect, speed 4 and amplitude 6, runs Act, then OK.
    void Run(int32_t effect, std::function<void(TFormEvPictureEx&)> act)
    {
        // The fields must be filled before exec, as the dialog takes its opening state from them
        // and puts its results back into them on OK.
        Dialog.Effect = effect;
        Dialog.RotationSpeed = 4;
        Dialog.WaveAmplitude = 6;
        // exec blocks until the dialog closes, so the actions have to be queued before it is
        // called.
        WhenShown<TFormEvPictureEx>([act](TFormEvPictureEx& shown) {
            act(shown);
            Click(shown, "ButtonOk");
        });
        EXPECT_EQ(Dialog.exec(), QDialog::Accepted);
    }

    // Each effect has a row of check box, dial and slider: number 5 belongs to CheckBox1, number 6
    // to CheckBox2. The dial and slider must be enabled exactly when their box is checked.
    static void ExpectRows(TFormEvPictureEx& dialog, bool speed, bool amplitude)
    {
        EXPECT_EQ(Control<QCheckBox>(dialog, "CheckBox1")->isChecked(), speed);
        EXPECT_EQ(Control<QCheckBox>(dialog, "CheckBox2")->isChecked(), amplitude);
        EXPECT_EQ(EvCmd11110Dial(dialog, "DialEdit5")->isEnabled(), speed);
        EXPECT_EQ(Control<TSlider>(dialog, "Slider5")->isEnabled(), speed);
        EXPECT_EQ(EvCmd11110Dial(dialog, "DialEdit6")->isEnabled(), amplitude);
        EXPECT_EQ(Control<TSlider>(dialog, "Slider6")->isEnabled(), amplitude);
    }

    // Kept in the fixture so that a test can set fields before Run and read the results after it
    // from the same object.
    TFormEvPictureEx Dialog{nullptr};
};

// The boxes behave like radio buttons that can also all be off: clicking the second clears the
// first, and clicking a checked one leaves none.
TEST_F(PictureEffectsTest, AtMostOneEffectIsOnAndTheValuesStayWhileTheirRowIsOff)
{
    Run(1, [](TFormEvPictureEx& dialog) {
        ExpectRows(dialog, true, false);
        EXPECT_EQ(EvCmd11110Dial(dialog, "DialEdit5")->text(), "4");
        EXPECT_EQ(Control<TSlider>(dialog, "Slider5")->Position(), 4);
        // A disabled row still shows its value.
        EXPECT_EQ(EvCmd11110Dial(dialog, "DialEdit6")->text(), "6");
        Click(dialog, "CheckBox2");
        ExpectRows(dialog, false, true);
        EXPECT_EQ(EvCmd11110Dial(dialog, "DialEdit6")->text(), "6");
        // The amplitude slider counts in single steps, so 8 on the slider is 8 in the dial.
        Control<TSlider>(dialog, "Slider6")->SetPosition(8);
        EXPECT_EQ(EvCmd11110Dial(dialog, "DialEdit6")->text(), "8");
        Click(dialog, "CheckBox2");
        ExpectRows(dialog, false, false);
        Click(dialog, "CheckBox1");
        EXPECT_EQ(EvCmd11110Dial(dialog, "DialEdit5")->text(), "4");
        Click(dialog, "CheckBox1");
    });
    // No effect is on at the end, yet both values come back, including the 8 set while the
    // amplitude row was active. Writing 0 for the value of an absent effect is left to the dialog
    // that opened this one.
    EXPECT_EQ(Dialog.Effect, 0);
    EXPECT_EQ(Dialog.RotationSpeed, 4);
    EXPECT_EQ(Dialog.WaveAmplitude, 8);
}

TEST_F(PictureEffectsTest, ToneSlidersMoveInStepsOfTenAndReToneTheSample)
{
    // The tone sliders count tens, so 120 must open at position 12.
    Dialog.Red = 120;
    Run(0, [](TFormEvPictureEx& dialog) {
        ExpectRows(dialog, false, false);
        EXPECT_EQ(Control<TSlider>(dialog, "Slider1")->Position(), 12);
        QWidget* sample = Control<TScrollFrame>(dialog, "ScrollFrame1")->viewport();
        // The colour is taken at one fixed pixel before and after the change. Only the direction
        // is compared, so the test does not depend on the sample's exact colours.
        const QRgb before = sample->grab().toImage().pixel(0, 7);
        Control<TSlider>(dialog, "Slider1")->SetPosition(3);
        EXPECT_EQ(EvCmd11110Dial(dialog, "DialEdit1")->text(), "30");
        EXPECT_LT(qRed(sample->grab().toImage().pixel(0, 7)), qRed(before));
        // 155 lies between two slider steps: the slider goes to 15, rounding down, but must not
        // write 150 back into the dial. That is why Blue is still 155 after OK.
        EvCmd11110Dial(dialog, "DialEdit3")->setText("155");
        EXPECT_EQ(Control<TSlider>(dialog, "Slider3")->Position(), 15);
    });
    EXPECT_EQ(Dialog.Red, 30);
    EXPECT_EQ(Dialog.Blue, 155);
    EXPECT_EQ(Dialog.Green, 100);
}

// Starts with empty folders, unlike the dialog tests, so each test controls exactly which pictures
// the picker can list.
class SelPictureTest : public ::testing::Test {
protected:
    // Shows the picker on Name and answers the chosen name and the preview, after OK.
    QImage Show(const std::string& name, std::string& chosen)
    {
        // A fresh picker is made for each call, so the selection can come only from the given name
        // and the folders as they are now.
        TFormSelPicture picker(nullptr);
        picker.Name = name;
        QImage preview;
        WhenShown<TFormSelPicture>([&](TFormSelPicture& shown) {
            // The preview has to be grabbed before OK, while the dialog is still on screen.
            preview = Control<TScrollFrame>(shown, "ScrollFrame1")->viewport()->grab().toImage();
            Click(shown, "ButtonOk");
        });
        EXPECT_EQ(picker.exec(), QDialog::Accepted);
        chosen = picker.Name;
        return preview;
    }

    TMaterialFolders Folders;
};

// The preview is 320 x 240. The 100 x 60 picture keeps its size: (320 - 100) / 2 = 110 and (240 -
// 60) / 2 = 90, so it covers x 110 to 209 and y 90 to 149. The 640 x 240 picture is halved to 320
// x 120, filling the width and covering y 60 to 179. The checks sit on both sides of these edges.
TEST_F(SelPictureTest, APictureIsDrawnCentredAndShrunkOnlyWhenLargerThanThePreview)
{
    Folders.AddProject("Picture", "Petite.bmp", RedPicture(100, 60));
    Folders.AddProject("Picture", "Large.bmp", RedPicture(640, 240));
    // The pictures are drawn with red 248, so a limit of 200 separates them from the black
    // surround without needing the exact shade.
    const auto red = [](const QImage& image, int x, int y) { return qRed(image.pixel(x, y)) > 200; };
    std::string chosen;
    const QImage small = Show("Petite", chosen);
    EXPECT_EQ(chosen, "Petite");
    ASSERT_EQ(small.size(), QSize(320, 240));
    EXPECT_TRUE(red(small, 110, 90));
    EXPECT_TRUE(red(small, 209, 149));
    EXPECT_FALSE(red(small, 109, 90));
    EXPECT_FALSE(red(small, 210, 149));
    EXPECT_FALSE(red(small, 110, 150));
    const QImage large = Show("Large", chosen);
    EXPECT_TRUE(red(large, 0, 60));
    EXPECT_TRUE(red(large, 319, 179));
    EXPECT_FALSE(red(large, 0, 59));
    EXPECT_FALSE(red(large, 319, 180));
}

TEST_F(SelPictureTest, AnUnknownNameTakesTheFirstPictureAndAnEmptyFolderNone)
{
    std::string chosen;
    const QImage none = Show("Ciel", chosen);
    EXPECT_EQ(chosen, "");
    // The centre pixel is covered by any centred picture, so black here means nothing was drawn.
    EXPECT_EQ(none.pixel(160, 120), qRgb(0, 0, 0));
    Folders.AddPackage("Picture", "Lune.png", RedPicture(8, 8));
    Folders.AddProject("Picture", "Brume.png", RedPicture(8, 8));
    Show("Ciel", chosen);
    // "Brume" is added after "Lune" but comes first, so the list does not follow the order in
    // which files were added.
    EXPECT_EQ(chosen, "Brume");
    Show("Lune", chosen);
    EXPECT_EQ(chosen, "Lune");
}

// The erase dialog shows a number past its edit's bounds as the bound and keeps it unless changed.
TEST_F(PictureDialogsTest, AnErasedNumberPastTheBoundsIsKeptUnlessChanged)
{
    SetLines(Lines, {Line(kCmdErasePicture, {70})});
    // The dial can show no more than 50, and writing its content back would turn 70 into 50. The
    // untouched dialog must therefore write the number it read, and only the edit to 3 below
    // replaces it.
    EXPECT_EQ(Confirm(kCmdErasePicture,
                      [](TFormEvCmdBase& dialog) { EXPECT_EQ(EvCmd11110Dial(dialog, "DialEdit1")->text(), "50"); }),
              std::vector<std::string>{"0:11130 [70]"});
    SetLines(Lines, {Line(kCmdErasePicture, {70})});
    EXPECT_EQ(Confirm(kCmdErasePicture, [](TFormEvCmdBase& dialog) { EvCmd11110Dial(dialog, "DialEdit1")->setText("3"); }),
              std::vector<std::string>{"0:11130 [3]"});
}

}  // namespace
