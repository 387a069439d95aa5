/*
 * Drives the reading entry points with paths that are not regular files, with files over a limit
 * or changing while open, and with system tables, and compares the French refusals word for word.
 * A table of callbacks lets the first test put the same objects before different readers.
 * ErrorText turns what a reader throws into text, so the path and the reason can be checked
 * exactly. Paths under TestFolder() are reused from one step to the next, so the order of the
 * steps matters.
 */
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/InputFile.h"
#include "platform/Process.h"
#include "platform/SaveFile.h"
#include "platform/unlha/LhaReader.h"
#include "platform/unlha/LhaWriter.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Pairs a way of reading a path with a label for failures. Read has to let the error escape, since
// the test takes the refusal from what is thrown.
struct TInputFileReader {
    const char* Name;
    std::function<void(const std::string& path)> Read;
};

// The table is built once, but the callbacks ask for TestFolder() when they run, so no folder is
// stored in the static table.
const std::vector<TInputFileReader>& Readers()
{
    static const std::vector<TInputFileReader> readers = {
        {"the whole file", [](const std::string& path) { ReadWholeFile(path, kAnyFileSize); }},
        {"a file copied",
         [](const std::string& path) { CopyFileContents(path, (TestFolder() / "copy").string(), kAnyFileSize); }},
        {"a settings file", [](const std::string& path) { TIniFile ini(path); }},
        {"a settings file of the program's own", [](const std::string& path) { TIniFile ini(path, TIniEncoding::Utf8); }},
        {"an archive's piece",
         [](const std::string& path) {
             // A refusal from the constructor or from Next counts alike, since both run inside the
             // callback.
             TLhaReader reader({path});
             TLhaHeader header;
             reader.Next(header);
         }},
        {"a file to archive",
         [](const std::string& path) {
             // The writer is destroyed as the refusal passes through; the test then expects no
             // packed.lzh at this path.
             TLhaWriter writer((TestFolder() / "packed.lzh").string());
             writer.AddFile("Map0001.zym", path);
         }},
    };
    return readers;
}

}  // namespace

TEST(InputFile, WhatIsNotARegularFileIsRefusedAtOnceWithItsName)
{
    const TNoWaitGuard guard;
    const std::string path = (TestFolder() / "Map0001.zym").string();
    for (const TNotAFile& kind : NotAFiles()) {
        // The kinds take turns at one path, so the readers of a round meet the same object and the
        // expected text changes by its reason alone.
        kind.Put(path);
        for (const TInputFileReader& reader : Readers()) {
            SCOPED_TRACE(std::string(kind.Name) + ", " + reader.Name);
            const std::string refusal = ErrorText([&] { reader.Read(path); });
            EXPECT_EQ(refusal, "Impossible de lire le fichier « " + path + " » : " + kind.Reason + ".");
        }
        SCOPED_TRACE(kind.Name);
        // This one answers false where the readers throw: an exception here would fail the test.
        EXPECT_FALSE(IsWindowsProgram(path));
        // Two of the readers have an output of their own. A refused input must leave neither an
        // archive nor a copy.
        EXPECT_FALSE(fs::exists(TestFolder() / "packed.lzh"));
        EXPECT_FALSE(fs::exists(TestFolder() / "copy"));
    }
}

TEST(InputFile, AFileAboveItsReadersLimitIsRefusedBeforeAByteIsRead)
{
    const TNoWaitGuard guard;
    const std::string path = (TestFolder() / "TOV_RT.ini").string();
    WriteFileBytes(path, "[TOV_RT]\r\nGameTitle=Jeu\r\n");
    // The text is 10 + 15 = 25 bytes, so a limit equal to the size still passes and 24 is the
    // first to refuse.
    EXPECT_EQ(ReadWholeFile(path, 25), "[TOV_RT]\r\nGameTitle=Jeu\r\n");
    EXPECT_EQ(ErrorText([&] { ReadWholeFile(path, 24); }),
              "Impossible de lire le fichier « " + path + " » : le fichier est trop grand.");
    // Far beyond the memory a settings file could take; sparse, it takes no disk.
    PutSparseFile(path, 64ull << 30);
    EXPECT_EQ(ErrorText([&] { TIniFile ini(path); }),
              "Impossible de lire le fichier « " + path + " » : le fichier est trop grand.");
}

TEST(InputFile, AFileIsReadNoFurtherThanItsSizeWhenOpened)
{
    const auto path = TestFolder() / "Map0001.zym";
    WriteFileBytes(path, "the map");
    // Open fixes the size at 7; the steps below change the file behind this open handle.
    std::optional<TInputFile> file = TInputFile::Open(path);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Size(), 7u);
    // Another program keeps writing to it.
    WriteFileBytes(path, "the map and what another program adds");
    // The new contents begin with the same seven bytes, so a read that ran on past the recorded
    // size would show here.
    EXPECT_EQ(file->ReadRest(), "the map");
    // At the recorded end a further read gives an empty string, neither an error nor the bytes
    // added since.
    EXPECT_EQ(file->ReadRest(), "");

    // One that shrinks ends early.
    file = TInputFile::Open(path);
    // The recorded size is now larger than the file. Reading gives the three bytes left and does
    // not throw.
    fs::resize_file(path, 3);
    EXPECT_EQ(file->ReadRest(), "the");
    // ReadRest left the position at the end, so Read needs this to find the first bytes again.
    file->Rewind();
    char head[2] = {};
    EXPECT_EQ(file->Read(head, 2), 2u);
    EXPECT_EQ(std::string(head, 2), "th");

    // Reading at a place neither goes past that size nor moves where Read goes on from.
    WriteFileBytes(path, "0123456789");
    file = TInputFile::Open(path);
    WriteFileBytes(path, "0123456789 and more");
    char piece[5] = {};
    EXPECT_EQ(file->Read(piece, 3), 3u);
    // The size was 10 at opening, so 10 - 7 = 3 bytes come back although five are asked for and
    // the file now holds 19.
    EXPECT_EQ(file->ReadAt(7, piece, 5), 3u);
    EXPECT_EQ(std::string(piece, 3), "789");
    // An offset equal to the size is allowed and gives nothing.
    EXPECT_EQ(file->ReadAt(10, piece, 5), 0u);
    // Read took "012" and the two ReadAt calls did not move the position, so the rest starts at
    // "3".
    EXPECT_EQ(file->ReadRest(), "3456789");

    // A path that cannot be found gives an empty optional, unlike the refusals above, which throw.
    EXPECT_FALSE(TInputFile::Open(TestFolder() / "none"));
    EXPECT_FALSE(TInputFile::Open(path.string() + "/inside"));  // a file taken for a folder
}

TEST(InputFile, ASystemTableIsReadToItsEndWithinItsLimit)
{
    // Its size shows as 0, however much it holds.
    const std::optional<std::string> mounts = ReadSystemTable("/proc/self/mounts", 64 << 20);
    ASSERT_TRUE(mounts);
    // The root mount's line holds its mount point between two spaces, whatever the device or file
    // system.
    EXPECT_NE(mounts->find(" / "), std::string::npos) << *mounts;
    EXPECT_EQ(ErrorText([] { ReadSystemTable("/proc/self/mounts", 4); }),
              "Impossible de lire le fichier « /proc/self/mounts » : le fichier est trop grand.");
    // A missing table is an empty result, while something that is not a file, below, is an error.
    EXPECT_FALSE(ReadSystemTable((TestFolder() / "none").string(), 100));
    const TNoWaitGuard guard;
    for (const TNotAFile& kind : NotAFiles()) {
        SCOPED_TRACE(kind.Name);
        const std::string path = (TestFolder() / "mounts").string();
        kind.Put(path);
        EXPECT_EQ(ErrorText([&] { ReadSystemTable(path, 100); }),
                  "Impossible de lire le fichier « " + path + " » : " + kind.Reason + ".");
    }
}

// The memory the system says is available, not the machine's whole memory, bounds what is read
// whole: a file between the two is refused before its size is allocated.
TEST(InputFile, AFileLargerThanTheMemoryAvailableIsRefusedBeforeItIsAllocated)
{
    const std::string meminfo = ReadFileBytes("/proc/meminfo");
    // Finds the key and reads the number after it: stoull skips the spaces and stops before the
    // unit. The figures are in kB, so "16 kB" gives 16384 bytes.
    const auto number = [&](const std::string& key) {
        const size_t at = meminfo.find(key);
        EXPECT_NE(at, std::string::npos) << key;
        return std::stoull(meminfo.substr(at + key.size())) * 1024;
    };
    const uint64_t total = number("MemTotal:");
    const uint64_t available = number("MemAvailable:");
    EXPECT_GT(AvailableMemory(), 0u);
    EXPECT_LE(AvailableMemory(), total);
    // With a gap of at least 2 GiB, the midpoint lies 1 GiB or more from both ends, so small
    // changes in available memory during the test do not matter.
    if (total - available < (2ull << 30))
        GTEST_SKIP() << "the machine has too little memory in use to set a file between the two";
    const std::string path = (TestFolder() / "TOV_RT.zyd").string();
    // With 16 GiB in all and 10 available, the file shows 13 GiB: it would fit the machine but not
    // what is free.
    PutSparseFile(path, available + (total - available) / 2);  // it takes no disk
    std::optional<TInputFile> file = TInputFile::Open(path);
    ASSERT_TRUE(file);
    // Measuring starts after Open, so the growth is that of the refused read.
    const TMemoryGrowth growth;
    EXPECT_EQ(ErrorText([&] { file->ReadRest(); }),
              "Impossible de lire le fichier « " + path + " » : il est trop grand pour la mémoire disponible.");
    EXPECT_LT(growth.Bytes(), 64u << 20);
}
