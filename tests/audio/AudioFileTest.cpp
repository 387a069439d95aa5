/*
 * Checks that reading a sound or a sound font refuses what is not a regular file, or is far too
 * large, with the right exception and message. ReadAudioFile gives the path and the reason, while
 * the synthesizer gives one message for every cause. A further test swaps the file between opening
 * and loading.
 */
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "audio/AudioFile.h"
#include "audio/MidiOutput.h"
#include "audio/MidiPlay.h"
#include "platform/Errors.h"
#include "platform/InputFile.h"
#include "tests/support/TestSupport.h"

TEST(AudioFile, WhatIsNotARegularFileIsRefusedAtOnceWithItsName)
{
    const TNoWaitGuard guard;
    const std::string path = (TestFolder() / "Theme.mid").string();
    for (const TNotAFile& kind : NotAFiles()) {
        SCOPED_TRACE(kind.Name);
        kind.Put(path);
        try {
            ReadAudioFile(path);
            ADD_FAILURE() << "read";
        } catch (const Exception& error) {
            EXPECT_EQ(std::string(error.what()), "Impossible de lire le fichier « " + path + " » : " + kind.Reason + ".");
        }
        // The synthesizer opens its sound font itself.
        try {
            OpenFluidMidiOutput(path);
            ADD_FAILURE() << "loaded as a sound font";
        } catch (const EMidiError& error) {
            EXPECT_EQ(std::string(error.what()), "La banque de sons « " + path + " » ne peut pas être chargée.");
        }
    }
}

TEST(AudioFile, ASoundFarLargerThanAnyIsRefusedBeforeItIsRead)
{
    const std::string path = (TestFolder() / "Theme.wav").string();
    // The 64-bit constant matters: 8 << 30 is 8 GiB, which overflows a 32-bit int.
    PutSparseFile(path, 8ull << 30);
    try {
        ReadAudioFile(path);
        ADD_FAILURE() << "read";
    } catch (const Exception& error) {
        EXPECT_EQ(std::string(error.what()), "Impossible de lire le fichier « " + path + " » : le fichier est trop grand.");
    }
}

// The sound font is checked, then read by the synthesizer: what takes its place in between is
// never opened, and a font larger than its format allows is refused without being read.
TEST(AudioFile, TheSynthesizerReadsTheSoundFontThatWasChecked)
{
    if (!std::filesystem::is_regular_file(DefaultSoundFont))
        GTEST_SKIP() << "no sound font at " << DefaultSoundFont;
    const TNoWaitGuard guard;
    const auto path = TestFolder() / "Music.sf2";
    for (const TNotAFile& kind : NotAFiles()) {
        SCOPED_TRACE(kind.Name);
        // The previous pass left another kind of object under this name, which would make the copy
        // fail.
        std::filesystem::remove_all(path);
        std::filesystem::copy_file(DefaultSoundFont, path);
        std::optional<TInputFile> checked = TInputFile::Open(path.string());
        ASSERT_TRUE(checked);
        // Removes only the name: the file opened above stays readable through its handle, and the
        // replacement takes over the path.
        std::filesystem::remove(path);
        kind.Put(path);
        const std::unique_ptr<TMidiOutput> synth = OpenFluidMidiOutput(std::move(*checked));
        // Note on, channel 0, key 60, velocity 110, with the status in the lowest byte: 0x6E3C90.
        synth->ShortMessage(0x90 | 60 << 8 | 110 << 16);
        std::vector<float> frames(2 * 4410);
        synth->Render(frames.data(), 4410);
        float peak = 0;
        for (float frame : frames)
            peak = std::max(peak, std::abs(frame));
        // An audible note proves that the font was loaded from the open file and not from what now
        // stands at the path.
        EXPECT_GT(peak, 1e-3f);
    }

    std::filesystem::remove_all(path);
    // A sound font is a RIFF file, whose 32-bit size field cannot express 5 GiB.
    PutSparseFile(path, 5ull << 30);  // it takes no disk
    const TMemoryGrowth growth;
    try {
        OpenFluidMidiOutput(path.string());
        ADD_FAILURE() << "loaded as a sound font";
    } catch (const EMidiError& error) {
        EXPECT_EQ(std::string(error.what()), "La banque de sons « " + path.string() + " » ne peut pas être chargée.");
    }
    // Under 64 MiB of growth for a 5 GiB file shows that it was refused without being read into
    // memory.
    EXPECT_LT(growth.Bytes(), 64u << 20);
}
