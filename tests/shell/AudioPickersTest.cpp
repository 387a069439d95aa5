/*
 * Runs the sound and music picker dialogs over an engine with a manually rendered output, and
 * checks both the dialogs' records and what the engine plays. SetUp installs the output opener,
 * creates the engine and writes one sound and one music into each of the project and package
 * folders; TearDown undoes the engine part in reverse. Tests set a dialog's record first and then
 * show it, which fills the list and the sliders. The music tests also depend on the global
 * LastMusic, which playing, a plain stop and slider moves update and from which a new music dialog
 * takes its settings.
 */
#include <climits>
#include <tuple>

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "audio/Melvane.h"
#include "controls/IconListBox.h"
#include "controls/ImageButton.h"
#include "controls/ImageListEx.h"
#include "controls/Slider.h"
#include "shell/DataUnit.h"
#include "shell/SelMusic.h"
#include "shell/SelSound.h"
#include "tests/shell/PickerTestSupport.h"

namespace {

// The music's five settings as one value, for whole comparisons.
std::tuple<std::string, int, int, int, int> Settings(const TZynMusic& music)
{
    // Expected tuples must use this order: name, fade-in, volume, tempo, balance. The four numbers
    // share a type, so a swapped pair would still compile.
    return {music.Name, music.FadeIn, music.Volume, music.Tempo, music.Balance};
}

// Materials in both folders and an engine over the manual output with its sixteen channels.
class AudioPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Must come before CreateEngine, so that the engine gets this output and not a real
        // device.
        SetAudioOutputOpener([] { return std::make_unique<TManualAudioOutput>(); });
        Melvane::SetSoundFont("/nonexistent/none.sf2");  // the MIDI part stays off
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the helpers below don't
        // dereference an engine that was not created. TearDown still runs.
        ASSERT_TRUE(Melvane::CreateEngine());
        ASSERT_TRUE(Melvane::InitWave());
        Door = Folders.AddProject("Sound", "Door.wav", PcmWave(4410));
        Bell = Folders.AddPackage("Sound", "Bell.wav", PcmWave(4410));
        Town = Folders.AddProject("Music", "Town.wav", PcmWave(44100));
        Field = Folders.AddPackage("Music", "Field.wav", PcmWave(44100));
    }
    void TearDown() override
    {
        // The engine goes first, while the opener it was created with is still installed.
        Melvane::FreeEngine();
        SetAudioOutputOpener(nullptr);
    }

    static TWavePlayer& Wave() { return *Melvane::Audio()->WavePlayer(); }
    static TWaveBuffer& MusicBuffer() { return Wave().MusicBuffer(); }
    // The cast holds because the opener in SetUp creates exactly this type.
    static TManualAudioOutput& Output() { return static_cast<TManualAudioOutput&>(*Melvane::Audio()->Output()); }
    // The channel that plays File, or nullptr.
    static TWaveBuffer* SoundChannel(const std::string& file)
    {
        // Both conditions count: a channel that has the file but is not playing gives nullptr, so
        // tests can use this to check for silence.
        for (int i = 0; i < Wave().ChannelCount(); ++i)
            if (Wave().Channels(i).FileName() == file && Wave().Channels(i).IsPlaying())
                return &Wave().Channels(i);
        return nullptr;
    }

    // Clicks the middle of the row as a user would, so the dialog must be shown and the row
    // scrolled into view. Row 0 is "(OFF)".
    static void Choose(QWidget& dialog, int row)
    {
        auto* list = Control<TIconListBox>(dialog, "IconListBox1");
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

    TMaterialFolders Folders;
    // File names as the folder helper returns them, to compare with FileName(). The dialogs'
    // records hold bare names such as "Door" instead.
    std::string Door, Bell, Town, Field;
};

TEST_F(AudioPickerTest, SoundSlidersFollowTheirScalesBothWays)
{
    struct Case {
        int Volume, Tempo, Balance;
        // Expected positions of Slider2, Slider3 and Slider4. Volume and balance take 10 per step
        // from 0, tempo 10 per step from 50: a tempo of 125 gives 75 / 10, position 7.
        int Positions[3];
    };
    // The record is kept as given until a slider moves: between steps or past the ends too.
    const Case cases[] = {
        {80, 120, 30, {8, 7, 3}},
        {75, 125, 55, {7, 7, 5}},  // between steps: shown rounded down
        {5, 55, 9, {0, 0, 0}},
        {100, 150, 100, {10, 10, 10}},
        // A damaged record: the ends of the slider.
        {INT32_MIN, INT32_MIN, INT32_MAX, {0, 0, 10}},
        {INT32_MAX, INT32_MAX, INT32_MIN, {10, 10, 0}},
    };
    for (const Case& c : cases) {
        TFormSelSound dialog(nullptr);
        dialog.Sound.Volume = c.Volume;
        dialog.Sound.Tempo = c.Tempo;
        dialog.Sound.Balance = c.Balance;
        dialog.show();
        const char* names[] = {"Slider2", "Slider3", "Slider4"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Control<TSlider>(dialog, names[i])->Position(), c.Positions[i]) << c.Volume << names[i];
        // Showing the dialog sets the sliders, and that must not write their rounded positions
        // back: a volume of 75 shown at 7 stays 75 and does not become 70.
        EXPECT_EQ(dialog.Sound.Volume, c.Volume);
        EXPECT_EQ(dialog.Sound.Tempo, c.Tempo) << c.Volume;
        EXPECT_EQ(dialog.Sound.Balance, c.Balance) << c.Volume;
    }

    TFormSelSound dialog(nullptr);
    dialog.Sound.Volume = 85;
    dialog.Sound.Tempo = 125;
    dialog.Sound.Balance = 35;
    dialog.show();
    // Position 0 is a tempo of 50 and position 10 a balance of 100. The volume of 85 lies between
    // steps and survives because its own slider does not move.
    Control<TSlider>(dialog, "Slider3")->SetPosition(0);
    Control<TSlider>(dialog, "Slider4")->SetPosition(10);
    EXPECT_EQ(dialog.Sound.Tempo, 50);
    EXPECT_EQ(dialog.Sound.Balance, 100);
    EXPECT_EQ(dialog.Sound.Volume, 85);
}

TEST_F(AudioPickerTest, SoundListOffersOffThenTheProjectThenThePackage)
{
    struct Case {
        std::string Name;
        int Row;
        std::string Chosen;
    };
    const Case cases[] = {
        {"Door", 2, "Door"},
        {"Bell", 3, "Bell"},  // found through its package row, returned bare
        {"Gone", 0, "(OFF)"},
        {"(OFF)", 0, "(OFF)"},
    };
    // Added last and with an upper-case extension, yet expected first among the sounds: the list
    // is sorted and the extension's case does not matter. It pushes Door to row 2.
    Folders.AddProject("Sound", "Alarm.WAV", PcmWave(10));
    for (const Case& c : cases) {
        TFormSelSound dialog(nullptr);
        dialog.Sound.Name = c.Name;
        dialog.show();
        auto* list = Control<TIconListBox>(dialog, "IconListBox1");
        EXPECT_EQ(Rows(list), QStringList({"(OFF)", "Alarm", "Door", "Bell <QEL>"}));
        EXPECT_EQ(list->ItemIndex(), c.Row) << c.Name;
        // A name that is not in the list is replaced by "(OFF)" as soon as the dialog is shown,
        // unlike slider values, which are kept.
        EXPECT_EQ(dialog.Sound.Name, c.Chosen) << c.Name;
    }
}

TEST_F(AudioPickerTest, ChoosingARowPlaysNothingUntilPlayIsPressed)
{
    TFormSelSound dialog(nullptr);
    dialog.Sound.Volume = 80;
    dialog.Sound.Tempo = 120;
    dialog.Sound.Balance = 30;
    dialog.show();
    Choose(dialog, 2);  // "Bell <QEL>"
    EXPECT_EQ(dialog.Sound.Name, "Bell");
    EXPECT_EQ(SoundChannel(Bell), nullptr);

    QTest::mouseClick(Control<QPushButton>(dialog, "ImageButton1"), Qt::LeftButton);
    TWaveBuffer* channel = SoundChannel(Bell);
    ASSERT_NE(channel, nullptr);
    bool tempoApplied = false;
    // A channel has several voices and some may be absent or idle, so only a playing one is
    // measured. The tempo of 120 scales the rate of 44100 to 52920.
    for (int i = 0; i < TWaveBuffer::BufferCount; ++i)
        if (channel->Voice(i) && channel->Voice(i)->IsPlaying())
            tempoApplied = channel->Voice(i)->Frequency() == 44100 * 120 / 100;
    EXPECT_TRUE(tempoApplied);

    QTest::mouseClick(Control<QPushButton>(dialog, "ImageButton2"), Qt::LeftButton);
    EXPECT_EQ(SoundChannel(Bell), nullptr);
}

TEST_F(AudioPickerTest, DoubleClickAndEnterInTheListPlay)
{
    TFormSelSound dialog(nullptr);
    dialog.show();
    auto* list = Control<TIconListBox>(dialog, "IconListBox1");
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_NE(SoundChannel(Door), nullptr);
    Melvane::StopSounds();

    Choose(dialog, 2);
    list->setFocus();
    // The key goes to the list itself, which has to act on it before the dialog can take it as an
    // accept.
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_NE(SoundChannel(Bell), nullptr);
    EXPECT_TRUE(dialog.isVisible());  // Enter played; it closed nothing

    Choose(dialog, 0);  // "(OFF)": Play stops what plays
    QTest::mouseClick(Control<QPushButton>(dialog, "ImageButton1"), Qt::LeftButton);
    EXPECT_EQ(SoundChannel(Bell), nullptr);
}

TEST_F(AudioPickerTest, OkAndCancelCloseWithTheirResultsAndTheSoundPlaysOn)
{
    TFormSelSound dialog(nullptr);
    dialog.show();
    Choose(dialog, 1);
    QTest::mouseClick(Control<QPushButton>(dialog, "ImageButton1"), Qt::LeftButton);
    QTest::mouseClick(Control<QPushButton>(dialog, "ButtonOk"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
    // Playback belongs to the engine's channel, so closing the dialog leaves the sound running.
    EXPECT_NE(SoundChannel(Door), nullptr);

    TFormSelSound other(nullptr);
    other.show();
    QTest::keyClick(&other, Qt::Key_Escape);
    EXPECT_EQ(other.result(), QDialog::Rejected);
    // A default OK button would let Enter accept the dialog, while in the list Enter is meant to
    // play the row.
    EXPECT_EQ(Control<QPushButton>(other, "ButtonOk")->isDefault(), false);
}

TEST_F(AudioPickerTest, MusicStartsFromTheLastMusic)
{
    EXPECT_EQ(LastMusic.Name, "(OFF)");
    TFormSelMusic first(nullptr);
    // Read before show: the constructor already copies the settings of the last music.
    EXPECT_EQ(Settings(first.Music), std::make_tuple(std::string("(OFF)"), 0, 100, 100, 50));
    first.Music.Name = "Town";
    first.Music.FadeIn = 3000;
    first.Music.Volume = 70;
    first.Music.Tempo = 90;
    first.Music.Balance = 20;
    first.show();
    QTest::mouseClick(Control<QPushButton>(first, "ImageButton1"), Qt::LeftButton);
    EXPECT_EQ(MusicBuffer().FileName(), Town);
    EXPECT_TRUE(MusicBuffer().IsPlaying());
    EXPECT_EQ(MusicBuffer().Volume(0), 70);
    EXPECT_TRUE(first.Playing);

    TFormSelMusic next(nullptr);  // a new music command starts from what plays
    EXPECT_EQ(Settings(next.Music), std::make_tuple(std::string("Town"), 3000, 70, 90, 20));
}

TEST_F(AudioPickerTest, MusicSettingsThatNoStepShowsAreKeptUntilTheirSliderMoves)
{
    struct Case {
        int FadeIn, Volume, Tempo, Balance;
        int Positions[4];
    };
    // Fade-in takes 1000 per step, so 2500 shows as position 2. Values beyond either end, such as
    // a volume of 250, show at the nearest end and stay in the record.
    const Case cases[] = {
        {2500, 75, 125, 55, {2, 7, 7, 5}},  // between steps
        {-1, 250, 40, INT32_MAX, {0, 10, 0, 10}},  // past the ends
        {INT32_MAX, INT32_MIN, INT32_MAX, -10, {10, 0, 10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.FadeIn);
        TFormSelMusic dialog(nullptr);
        dialog.Music.Name = "Town";
        dialog.Music.FadeIn = c.FadeIn;
        dialog.Music.Volume = c.Volume;
        dialog.Music.Tempo = c.Tempo;
        dialog.Music.Balance = c.Balance;
        dialog.show();
        const char* names[] = {"Slider1", "Slider2", "Slider3", "Slider4"};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Control<TSlider>(dialog, names[i])->Position(), c.Positions[i]) << names[i];
        EXPECT_EQ(Settings(dialog.Music), std::make_tuple(std::string("Town"), c.FadeIn, c.Volume, c.Tempo, c.Balance));
        // Picks a position other than the current one, so that the slider really moves. The row
        // with a tempo of 40 sits at 0 and goes to 1, giving 60; the others go to 0, giving 50.
        Control<TSlider>(dialog, "Slider3")->SetPosition(c.Positions[2] == 0 ? 1 : 0);
        EXPECT_EQ(Settings(dialog.Music), std::make_tuple(std::string("Town"), c.FadeIn, c.Volume,
                                                          c.Positions[2] == 0 ? 60 : 50, c.Balance));
    }
}

TEST_F(AudioPickerTest, OnlyThePlayingMusicIsAdjustedLive)
{
    {
        // The inner scope destroys this dialog, so the next one can learn what is playing only
        // from outside it.
        TFormSelMusic dialog(nullptr);
        dialog.Music.Name = "Field";
        dialog.show();
        QTest::mouseClick(Control<QPushButton>(dialog, "ImageButton1"), Qt::LeftButton);
        QTest::mouseClick(Control<QPushButton>(dialog, "ButtonCancel"), Qt::LeftButton);
    }
    EXPECT_EQ(MusicBuffer().FileName(), Field);
    EXPECT_TRUE(MusicBuffer().IsPlaying());  // closing stops nothing

    TFormSelMusic same(nullptr);
    same.Music.Name = "Field";
    same.show();
    // True without a press of Play, because the record names the music that is already running.
    EXPECT_TRUE(same.Playing);
    Control<TSlider>(same, "Slider2")->SetPosition(4);
    EXPECT_EQ(MusicBuffer().Volume(0), 40);
    EXPECT_EQ(LastMusic.Volume, 40);

    TFormSelMusic other(nullptr);
    other.Music.Name = "Town";
    other.show();
    EXPECT_FALSE(other.Playing);
    Control<TSlider>(other, "Slider2")->SetPosition(9);
    // This dialog shows Town while Field plays, so its slider must leave the buffer at the 40 set
    // before.
    EXPECT_EQ(MusicBuffer().Volume(0), 40);
    EXPECT_EQ(LastMusic.Volume, 90);  // the slider value last set, all the same
    Control<TSlider>(other, "Slider1")->SetPosition(5);
    EXPECT_EQ(other.Music.FadeIn, 5000);
    EXPECT_EQ(LastMusic.FadeIn, 5000);

    QTest::mouseClick(Control<QPushButton>(other, "ImageButton1"), Qt::LeftButton);
    EXPECT_EQ(MusicBuffer().FileName(), Town);
    EXPECT_TRUE(other.Playing);
    // Once Play has switched the buffer to Town, the same slider acts on it directly.
    Control<TSlider>(other, "Slider2")->SetPosition(3);
    EXPECT_EQ(MusicBuffer().Volume(0), 30);
}

TEST_F(AudioPickerTest, StopWithShiftFadesAndKeepsTheLastMusic)
{
    TFormSelMusic dialog(nullptr);
    dialog.Music.Name = "Town";
    dialog.show();
    QTest::mouseClick(Control<QPushButton>(dialog, "ImageButton1"), Qt::LeftButton);
    // RenderUntil takes a point on the output's timeline, not a duration. Rendering to 1000 first
    // gives the fade a known start at full level.
    Output().RenderUntil(1000);
    ASSERT_EQ(MusicBuffer().FadeLevel(0), 100);

    QTest::mouseClick(Control<QPushButton>(dialog, "ImageButton2"), Qt::LeftButton, Qt::ShiftModifier);
    Output().RenderUntil(3500);  // half of the five seconds
    EXPECT_TRUE(MusicBuffer().IsPlaying());
    // At 3500 the fade has run for 2500 of its 5000 milliseconds, so the level should be near 50.
    // The wide band leaves room for the size of the rendered blocks.
    EXPECT_GT(MusicBuffer().FadeLevel(0), 30);
    EXPECT_LT(MusicBuffer().FadeLevel(0), 70);
    EXPECT_EQ(LastMusic.Name, "Town");

    // Without Shift the stop is immediate and also resets the last music, so the next dialog
    // starts from the defaults.
    QTest::mouseClick(Control<QPushButton>(dialog, "ImageButton2"), Qt::LeftButton);
    EXPECT_FALSE(MusicBuffer().IsPlaying());
    EXPECT_EQ(LastMusic.Name, "(OFF)");
    TFormSelMusic next(nullptr);
    EXPECT_EQ(Settings(next.Music), std::make_tuple(std::string("(OFF)"), 0, 100, 100, 50));
}

TEST_F(AudioPickerTest, PlayOnOffStopsTheMusic)
{
    TFormSelMusic dialog(nullptr);
    dialog.Music.Name = "Town";
    dialog.show();
    QTest::mouseClick(Control<QPushButton>(dialog, "ImageButton1"), Qt::LeftButton);
    Choose(dialog, 0);
    EXPECT_EQ(dialog.Music.Name, "(OFF)");
    // Play with "(OFF)" in the record acts like the plain stop, down to resetting the last music.
    QTest::mouseClick(Control<QPushButton>(dialog, "ImageButton1"), Qt::LeftButton);
    EXPECT_FALSE(MusicBuffer().IsPlaying());
    EXPECT_EQ(LastMusic.Name, "(OFF)");
}

TEST_F(AudioPickerTest, ThePlainMusicPlayerHasOnlyAClosingButton)
{
    TFormSelMusic dialog(nullptr);
    // Set before show, since the buttons and the title are checked right after it.
    dialog.BrowseOnly = true;
    dialog.show();
    EXPECT_FALSE(Control<QPushButton>(dialog, "ButtonOk")->isVisible());
    EXPECT_EQ(Control<QPushButton>(dialog, "ButtonCancel")->text(), "Fermer");
    EXPECT_EQ(Rows(Control<TIconListBox>(dialog, "IconListBox1")), QStringList({"(OFF)", "Town", "Field <QEL>"}));
    EXPECT_EQ(dialog.windowTitle(), "Musiques");
}

TEST_F(AudioPickerTest, PlayAndStopShowTheDataModulesImages)
{
    // Declared before the dialog, so it exists when the buttons take their images and is destroyed
    // after them. The dialog is not shown: its constructor alone has to assign the images.
    TDataModule1 dataModule;
    TFormSelMusic dialog(nullptr);
    auto* play = Control<TImageButton>(dialog, "ImageButton1");
    auto* stop = Control<TImageButton>(dialog, "ImageButton2");
    EXPECT_EQ(play->Images(), static_cast<TImageList*>(dataModule.ImageListEx1));
    EXPECT_EQ(stop->Images(), static_cast<TImageList*>(dataModule.ImageListEx1));
    EXPECT_EQ(play->ImageIndex(), 22);
    EXPECT_EQ(stop->ImageIndex(), 23);
}

TEST_F(AudioPickerTest, AListLongerThanTheBoxShowsTheSelectionSeventh)
{
    // Two-digit numbers keep the order by name equal to the order by number.
    for (int i = 10; i < 60; ++i)
        Folders.AddProject("Sound", "S" + std::to_string(i) + ".wav", PcmWave(10));
    TFormSelSound dialog(nullptr);
    dialog.Sound.Name = "S30";
    dialog.show();
    auto* list = Control<TIconListBox>(dialog, "IconListBox1");
    // "(OFF)" is row 0, Door row 1 and S10 row 2, so S30 is 2 + 20 = 22.
    EXPECT_EQ(list->ItemIndex(), 22);  // after "(OFF)", Door and S10 to S29
    // The top visible row is 22 - 6 = 16, which leaves six rows above the selection.
    EXPECT_EQ(list->indexAt(QPoint(0, 0)).row(), 16);
}

}  // namespace
