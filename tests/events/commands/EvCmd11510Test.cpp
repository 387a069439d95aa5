// Playing a music and a sound: each command is chosen in its picker, under the command's caption.
#include "events/commands/EvCmd11510.h"
#include "events/commands/EvCmd11550.h"

#include "events/EventCommands.h"
#include "shell/SelMusic.h"
#include "shell/SelSound.h"
#include "tests/events/commands/CommandDialogTesting.h"
#include "tests/shell/ShellDialogs.h"

namespace {

using Music = std::tuple<std::string, int, int, int, int>;
using Sound = std::tuple<std::string, int, int, int>;

// A project with the music "Ville" and the sound "Porte", so that the pickers list them.
class EvCmd11510Test : public CommandDialogTest {
protected:
    EvCmd11510Test()
    {
        // The files hold just the first bytes of their formats, since the tests need them listed,
        // not played.
        WriteFileBytes(Project.Project / "Music" / "Ville.mid", "MThd");
        WriteFileBytes(Project.Project / "Sound" / "Porte.wav", "RIFF");
    }

    // Runs Code through its picker of class T: Seen gets what the picker was given, Answer
    // changes it and closes it.
    template <class T, class Seen>
    bool RunPicker(int32_t code, Seen& seen, std::function<void(T&)> answer)
    {
        // The handler is set before Run, which returns once the picker is closed; seen and answer
        // can therefore be captured by reference.
        WhenShown<T>([&](T& picker) {
            // Read before answer runs, so seen holds the values the picker opened with and not the
            // changed ones.
            seen = Settings(picker);
            EXPECT_EQ(picker.windowTitle().toStdString(), FindEventCommand(code)->Caption);
            // The picker's parent is the command's dialog, which ties the picker to the code being
            // run.
            EXPECT_EQ(qobject_cast<TFormEvCmdBase*>(picker.parentWidget())->Code, code);
            answer(picker);
        });
        return Run(code);
    }

    // The overload is chosen by the picker's type. The name comes first, then the numbers in the
    // order of the line's parameters: fade-in, volume, tempo, balance.
    static Music Settings(const TFormSelMusic& picker)
    {
        const TZynMusic& m = picker.Music;
        return {m.Name, m.FadeIn, m.Volume, m.Tempo, m.Balance};
    }
    static Sound Settings(const TFormSelSound& picker)
    {
        const TZynSound& s = picker.Sound;
        return {s.Name, s.Volume, s.Tempo, s.Balance};
    }

    TProjectFixture Project;
};

TEST_F(EvCmd11510Test, ANewMusicStartsFromTheLastMusicPlayed)
{
    // LastMusic supplies a new command's values; the numbers differ from one another so that a
    // swapped field would show.
    LastMusic = {"Ville", 2000, 80, 90, 40};
    Music seen;
    EXPECT_TRUE(RunPicker<TFormSelMusic>(kCmdPlayMusic, seen, [](TFormSelMusic& picker) {
        picker.Music.Volume = 60;
        picker.accept();
    }));
    EXPECT_EQ(seen, Music("Ville", 2000, 80, 90, 40));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11510 [2000 60 90 40] Ville"}));
}

TEST_F(EvCmd11510Test, AnEditedMusicOpensOnItsLineAndCancelKeepsIt)
{
    // The last argument, 2, is the number Dump prints before the colon. Cancel keeps it, while the
    // confirmed edit below writes the line with 0.
    SetLines(Lines, {Line(kCmdPlayMusic, {0, 100, 150, 50}, "Ville", 2)});
    Music seen;
    EXPECT_FALSE(RunPicker<TFormSelMusic>(kCmdPlayMusic, seen, [](TFormSelMusic& picker) {
        picker.Music.Tempo = 50;
        picker.reject();
    }));
    EXPECT_EQ(seen, Music("Ville", 0, 100, 150, 50));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"2:11510 [0 100 150 50] Ville"}));

    EXPECT_TRUE(RunPicker<TFormSelMusic>(kCmdPlayMusic, seen, [](TFormSelMusic& picker) {
        picker.Music.Name = "(OFF)";
        picker.accept();
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11510 [0 100 150 50] (OFF)"}));
}

TEST_F(EvCmd11510Test, ASoundStartsFromTheLastConfirmedOneAndCancelRemembersNothing)
{
    Sound seen;
    EXPECT_TRUE(RunPicker<TFormSelSound>(kCmdPlaySound, seen, [](TFormSelSound& picker) {
        picker.Sound.Name = "Porte";
        picker.Sound.Balance = 20;
        picker.accept();
    }));
    // Nothing was confirmed yet, so the picker opens on "(OFF)" with volume 100, tempo 100 and
    // balance 50.
    EXPECT_EQ(seen, Sound("(OFF)", 100, 100, 50));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11550 [100 100 20] Porte"}));

    Lines.Clear();
    EXPECT_FALSE(RunPicker<TFormSelSound>(kCmdPlaySound, seen, [](TFormSelSound& picker) {
        picker.Sound.Volume = 10;
        picker.reject();
    }));
    EXPECT_EQ(seen, Sound("Porte", 100, 100, 20));
    EXPECT_EQ(Lines.Count(), 0);

    // Opening once more after the cancel shows that volume 10 was dropped: the picker gets 100
    // again, from the first confirmed sound.
    EXPECT_TRUE(RunPicker<TFormSelSound>(kCmdPlaySound, seen, [](TFormSelSound& picker) { picker.accept(); }));
    EXPECT_EQ(seen, Sound("Porte", 100, 100, 20));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11550 [100 100 20] Porte"}));
}

TEST_F(EvCmd11510Test, AnEditedSoundOpensOnItsLine)
{
    // Three different numbers, accepted unchanged, show that reading and writing use the same
    // order: volume 70, tempo 120, balance 80.
    SetLines(Lines, {Line(kCmdPlaySound, {70, 120, 80}, "Porte")});
    Sound seen;
    EXPECT_TRUE(RunPicker<TFormSelSound>(kCmdPlaySound, seen, [](TFormSelSound& picker) { picker.accept(); }));
    EXPECT_EQ(seen, Sound("Porte", 70, 120, 80));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11550 [70 120 80] Porte"}));
}

}  // namespace
