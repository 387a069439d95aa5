/*
 * Checks the dialog that fades out the music (kCmdFadeMusic, 11520). Answer moves the slider, in
 * seconds, and the tests compare the milliseconds written to the line. For the two image buttons a
 * second fixture starts the audio engine on an output that advances when the test renders, so the
 * fade can be measured without waiting in real time. That engine is shared state reached through
 * Melvane: SetUp creates it, and TearDown frees it before removing the opener.
 */
#include "events/commands/EvCmd11520.h"

#include <QPushButton>

#include "audio/Melvane.h"
#include "controls/ImageButton.h"
#include "controls/Slider.h"
#include "events/EventCommands.h"
#include "shell/SelMusic.h"
#include "tests/events/commands/CommandDialogTesting.h"
#include "tests/shell/ShellDialogs.h"

namespace {

// Two seconds of a mono 16-bit PCM wave at 44100 Hz.
std::string Wave()
{
    constexpr uint32_t frames = 2 * 44100;
    const auto put = [](std::string& out, uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    std::string out = "RIFF";
    // The RIFF size counts what follows it: 36 header bytes and two bytes per frame, 36 + 176400 =
    // 176436.
    put(out, 36 + 2 * frames, 4);
    out += "WAVEfmt ";
    // Little-endian format fields: chunk size 16, PCM, one channel, 44100 frames and 88200 bytes a
    // second, 2 bytes a frame, 16 bits a sample.
    for (const auto& [value, bytes] : {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {44100u, 4}, {88200u, 4}, {2u, 2}, {16u, 2}})
        put(out, value, bytes);
    out += "data";
    put(out, 2 * frames, 4);
    // Samples alternate between -1000 (0xFC18 as 16 bits) and 1000, so the wave is not silent.
    for (uint32_t i = 0; i < frames; ++i)
        put(out, i % 2 ? 1000 : 0xFC18, 2);
    return out;
}

class EvCmd11520Test : public CommandDialogTest {
protected:
    // Opens the dialog, checks the slider's position, moves it through Moves and confirms.
    bool Answer(int32_t shown, std::vector<int32_t> moves, bool ok = true)
    {
        return Run(kCmdFadeMusic, [&](TFormEvCmdBase& dialog) {
            auto* slider = Control<TSlider>(dialog, "Slider1");
            EXPECT_EQ(slider->Position(), shown);
            for (const int32_t position : moves)
                slider->SetPosition(position);
            ok ? ClickOk(dialog) : ClickCancel(dialog);
        });
    }
};

TEST_F(EvCmd11520Test, TheTimeIsKeptUntilTheSliderMovesAndThenInWholeSeconds)
{
    // 2500 ms shows as position 2. Untouched it stays 2500; moving to 3 and back to 2 counts as a
    // change and writes 2000.
    SetLines(Lines, {Line(kCmdFadeMusic, {2500})});
    EXPECT_TRUE(Answer(2, {}));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11520 [2500]"}));
    EXPECT_TRUE(Answer(2, {3, 2}));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11520 [2000]"}));
}

TEST_F(EvCmd11520Test, ANewFadeStartsFromTheLastConfirmedTime)
{
    EXPECT_TRUE(Answer(5, {}));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11520 [5000]"}));
    Lines.Clear();
    EXPECT_TRUE(Answer(5, {8}));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11520 [8000]"}));
    Lines.Clear();
    // The cancelled 20 is not remembered, so the next new fade opens at 8.
    EXPECT_FALSE(Answer(8, {20}, false));
    EXPECT_EQ(Lines.Count(), 0);
    EXPECT_TRUE(Answer(8, {25}));  // the slider stops at its end
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11520 [20000]"}));
}

// The buttons reach the music through the audio facade, here an engine on a device the test
// renders by hand.
class EvCmd11520AudioTest : public EvCmd11520Test {
protected:
    void SetUp() override
    {
        // The opener must be in place before CreateEngine, so that the engine gets the manual
        // output that Output() casts to.
        SetAudioOutputOpener([] { return std::make_unique<TManualAudioOutput>(); });
        Melvane::SetSoundFont("/nonexistent/none.sf2");  // the MIDI part stays off
        ASSERT_TRUE(Melvane::CreateEngine());
        ASSERT_TRUE(Melvane::InitWave());
        Town = (Project.Project / "Music" / "Ville.wav").string();
        WriteFileBytes(Town, Wave());
    }
    void TearDown() override
    {
        Melvane::FreeEngine();
        SetAudioOutputOpener(nullptr);
    }

    static TWaveBuffer& MusicBuffer() { return Melvane::Audio()->WavePlayer()->MusicBuffer(); }
    static TManualAudioOutput& Output() { return static_cast<TManualAudioOutput&>(*Melvane::Audio()->Output()); }

    TProjectFixture Project;
    std::string Town;
};

TEST_F(EvCmd11520AudioTest, TheButtonsPlayTheLastMusicAndFadeItOverTheDialogsTime)
{
    // There is no fade-in, so the level is already 100 after 500 ms; volume 70 shows that the
    // button passes on the remembered settings.
    LastMusic = {"Ville", 0, 70, 100, 50};
    SetLines(Lines, {Line(kCmdFadeMusic, {1000})});
    EXPECT_FALSE(Run(kCmdFadeMusic, [this](TFormEvCmdBase& dialog) {
        auto* play = Control<TImageButton>(dialog, "ImageButton2");
        auto* fade = Control<TImageButton>(dialog, "ImageButton1");
        EXPECT_EQ(fade->ImageIndex(), 21);
        EXPECT_EQ(play->ImageIndex(), 22);
        play->click();
        EXPECT_EQ(MusicBuffer().FileName(), Town);
        EXPECT_TRUE(MusicBuffer().IsPlaying());
        EXPECT_EQ(MusicBuffer().Volume(0), 70);
        Output().RenderUntil(500);
        ASSERT_EQ(MusicBuffer().FadeLevel(0), 100);

        fade->click();
        // RenderUntil takes a point in time, not a length: from 500 to 1000 is half of a 1000 ms
        // fade. The level should be near 50, and the bounds leave a margin around it.
        Output().RenderUntil(1000);  // half of the dialog's second
        EXPECT_GT(MusicBuffer().FadeLevel(0), 30);
        EXPECT_LT(MusicBuffer().FadeLevel(0), 70);
        ClickCancel(dialog);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11520 [1000]"}));
}

TEST(EvCmd11520, TheWindow)
{
    TFormEvCmd11520 dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "\"Faire disparaître\" la musique");
    EXPECT_EQ(dialog.size(), QSize(393, 121));
    auto* slider = Control<TSlider>(dialog, "Slider1");
    EXPECT_EQ(slider->Min(), 0);
    EXPECT_EQ(slider->Max(), 20);
}

}  // namespace
