#include <filesystem>

#include <gtest/gtest.h>

#include "audio/AudioFile.h"
#include "audio/MidiOutput.h"
#include "audio/MidiPlay.h"
#include "platform/Errors.h"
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
    PutSparseFile(path, 8ull << 30);
    try {
        ReadAudioFile(path);
        ADD_FAILURE() << "read";
    } catch (const Exception& error) {
        EXPECT_EQ(std::string(error.what()), "Impossible de lire le fichier « " + path + " » : le fichier est trop grand.");
    }
}
