/*
 * Checks helpers for folders, characters, drives and archives, most closely the one that cuts a
 * file into numbered pieces. SplitFile takes a size for the first piece and another for the
 * following ones, writes them as .001, .002 and so on, and returns how many it made. The tests
 * compare the pieces byte by byte with the source and check what remains on disk after a failure.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "TOV_RT/HelperUtils.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

TEST(HelperUtils, FoldersAndCharacters)
{
    EXPECT_EQ(GetEditorFolder(), ProgramFolder());
    // Folder names end with a slash, so callers can append a file name directly.
    EXPECT_EQ(GetEditorFolder().back(), '/');
    EXPECT_EQ(GetTempFolder().back(), '/');
    EXPECT_EQ(Clamp(5, 0, 3), 3);
    EXPECT_EQ(Clamp(-1, 0, 3), 0);
    for (char32_t c : {U'A', U'Z', U'a', U'z'})
        EXPECT_TRUE(IsAlpha(c));
    // The signs just before and after both letter ranges catch a bound that is off by one; the
    // accented letter shows that only plain A to Z count.
    for (char32_t c : {U'0', U'@', U'[', U'`', U'{', U'é'})
        EXPECT_FALSE(IsAlpha(c));
    EXPECT_TRUE(IsDigit('0') && IsDigit('9'));
    EXPECT_FALSE(IsDigit('a') || IsDigit('/') || IsDigit(':'));
}

TEST(HelperUtils, SplitFileCutsNumberedPieces)
{
    const fs::path folder = TestFolder();
    std::string block;
    // A pattern of 251 bytes does not divide the piece size: 1400000 leaves 173, so the second
    // piece starts with byte 173. A piece read from the wrong place would therefore not match.
    for (int i = 0; i < 251; ++i)
        block += static_cast<char>(i);
    std::string data;
    while (data.size() < 3000000)
        data += block;
    data.resize(3000000);
    WriteFileBytes(folder / "game.lzh", data);
    fs::create_directory(folder / "pieces");

    // 3000000 bytes make two full pieces and a last one of 200000.
    EXPECT_EQ(SplitFile((folder / "game.lzh").string(), (folder / "pieces").string(), 1400000, 1400000), 3);
    EXPECT_EQ(ReadFileBytes(folder / "pieces" / "game.001"), data.substr(0, 1400000));
    EXPECT_EQ(ReadFileBytes(folder / "pieces" / "game.002"), data.substr(1400000, 1400000));
    EXPECT_EQ(ReadFileBytes(folder / "pieces" / "game.003"), data.substr(2800000));
    // Counts the folder's entries to show that nothing but the three pieces was left there.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "pieces"), fs::directory_iterator()), 3);
}

TEST(HelperUtils, SplitFileEdgeSizes)
{
    const fs::path folder = TestFolder();
    WriteFileBytes(folder / "empty.lzh", "");
    // The target folder may end with a slash or not; the later calls pass it without one.
    EXPECT_EQ(SplitFile((folder / "empty.lzh").string(), folder.string() + "/", 480000, 1440000), 0);
    EXPECT_FALSE(fs::exists(folder / "empty.001"));

    // Exactly two pieces' worth: no empty third piece. A name without extension gains one.
    WriteFileBytes(folder / "archive", std::string(10, 'x'));
    // The first piece takes 4 bytes and the second 6, which uses up all 10.
    EXPECT_EQ(SplitFile((folder / "archive").string(), folder.string(), 4, 6), 2);
    EXPECT_EQ(ReadFileBytes(folder / "archive.001"), "xxxx");
    EXPECT_EQ(ReadFileBytes(folder / "archive.002"), "xxxxxx");
    EXPECT_FALSE(fs::exists(folder / "archive.003"));

    WriteFileBytes(folder / "my.game.lzh", std::string(5, 'y'));
    // Only the last extension is replaced, so "my.game" stays. Five bytes at 2 each make 2 + 2 +
    // 1.
    EXPECT_EQ(SplitFile((folder / "my.game.lzh").string(), folder.string(), 2, 2), 3);
    EXPECT_EQ(ReadFileBytes(folder / "my.game.003"), "y");
}

TEST(HelperUtils, SplitFileReportsEveryFailure)
{
    const fs::path folder = TestFolder();
    EXPECT_THROW(SplitFile((folder / "missing.lzh").string(), folder.string(), 10, 10), Exception);
    WriteFileBytes(folder / "game.lzh", std::string(30, 'z'));
    EXPECT_THROW(SplitFile((folder / "game.lzh").string(), (folder / "no-such-folder").string(), 10, 10), Exception);

    // A disk that fills up at the second piece: the first stays, the second is not left half written.
    {
        // The first piece of 10 bytes fits under the limit of 15, but the second needs the
        // remaining 20 and fails. The source, itself 30 bytes, has to be written before the limit
        // starts, and the inner block keeps the limit to this one call.
        TFileSizeLimit limit(15);
        EXPECT_THROW(SplitFile((folder / "game.lzh").string(), folder.string(), 10, 20), Exception);
    }
    EXPECT_EQ(ReadFileBytes(folder / "game.001"), std::string(10, 'z'));
    EXPECT_FALSE(fs::exists(folder / "game.002"));
    // A piece size of zero is a broken precondition, reported as a failed assertion rather than a
    // file error.
    EXPECT_THROW(SplitFile((folder / "game.lzh").string(), folder.string(), 0, 10), EAssertionFailed);
}

TEST(HelperUtils, Drives)
{
    EXPECT_TRUE(IsDriveReady("/"));
    EXPECT_TRUE(IsDriveReady(TestFolder().string()));
    EXPECT_TRUE(IsDriveReady("relative/path"));
    EXPECT_FALSE(IsDriveEmpty("/"));
    EXPECT_FALSE(IsFloppyDrive("/"));
    EXPECT_FALSE(IsFloppyDrive(TestFolder().string()));

    // No floppy drive on a test machine: the argument stays as it was.
    std::string drive = "unchanged";
    FindFloppyDrive(drive);
    EXPECT_EQ(drive, "unchanged");
}

TEST(HelperUtils, TheArchiveEntryIsBound)
{
    const TUnlhaEntry entry = UnlhaEntry();
    // Stops the test here on null, since the next line calls through the pointer.
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(entry(nullptr, "a -+ -r2 -d \"game.lzh\" @Response.lst", nullptr, 0), 0);  // no response file here
}
