#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "fuzz/audio/FuzzFile.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

// The sound targets read each input from a file: it lies in the run's own folder, which goes with
// the run, never in the shared temporary folder.
TEST(FuzzFile, TheSoundTargetsWriteTheirInputInTheRunsFolder)
{
    const uint8_t bytes[] = {'M', 'T', 'h', 'd'};
    const std::string path = FuzzFile("FuzzFileTest", bytes, sizeof bytes, ".mid");
    EXPECT_EQ(fs::path(path).parent_path(), fs::path(FuzzFolder("FuzzFileTest")));
    EXPECT_EQ(ReadFileBytes(path), "MThd");
}
