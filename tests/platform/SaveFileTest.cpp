/*
 * Checks that a save replaces a file completely or leaves it as it was. Data goes to a temporary
 * file beside the target and takes the target's place on commit; a writer destroyed before that
 * drops its data. Besides the contents, many tests compare the folder's list of names, because a
 * forgotten temporary file would show up there. The last tests cover whole-file reading and
 * copying in pieces.
 */
#include <filesystem>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "platform/SaveFile.h"
#include "tests/support/TestSupport.h"

TEST(SaveFile, WritesANewFileAndReplacesAnOldOne)
{
    const auto path = TestFolder() / "TOV_RT.zyt";
    SaveFile(path, "first");
    EXPECT_EQ(ReadFileBytes(path), "first");
    // The length 12 counts the zero byte in the middle; without it the text would end after
    // "second".
    SaveFile(path, std::string("second\0bytes", 12));
    EXPECT_EQ(ReadFileBytes(path), std::string("second\0bytes", 12));
    EXPECT_EQ(FolderNames(TestFolder()), std::vector<std::string>{"TOV_RT.zyt"});
}

TEST(SaveFile, KeepsThePermissionsOfTheReplacedFile)
{
    const auto path = TestFolder() / "game.ini";
    WriteFileBytes(path, "old");
    chmod(path.c_str(), 0640);
    SaveFile(path, "new");
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask removes the file type bits, which stat returns in the same field.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(SaveFile, AFailureMidwayLeavesTheOldFileWhole)
{
    const auto path = TestFolder() / "Map0001.zym";
    WriteFileBytes(path, "the old map");
    {
        // The limit of 1000 bytes makes the write of 5000 fail partway. It sits in its own block
        // so that it is lifted before the checks that follow.
        TFileSizeLimit limit(1000);
        try {
            SaveFile(path, std::string(5000, 'x'));
            FAIL() << "the save should fail";
        } catch (const Exception& e) {
            EXPECT_NE(std::string(e.what()).find("Impossible d'enregistrer le fichier"), std::string::npos);
            EXPECT_NE(std::string(e.what()).find("Map0001.zym"), std::string::npos);
        }
    }
    EXPECT_EQ(ReadFileBytes(path), "the old map");
    EXPECT_EQ(FolderNames(TestFolder()), std::vector<std::string>{"Map0001.zym"});
}

TEST(SaveFile, AWriterDroppedBeforeCommitChangesNothing)
{
    const auto path = TestFolder() / "TOV_RT.zyd";
    WriteFileBytes(path, "old database");
    {
        TSaveFileWriter writer(path);
        writer.Write("half of a new");
    }
    EXPECT_EQ(ReadFileBytes(path), "old database");
    EXPECT_EQ(FolderNames(TestFolder()), std::vector<std::string>{"TOV_RT.zyd"});

    TSaveFileWriter writer(path);
    // Successive writes are appended and become visible under the target's name together, at
    // Commit.
    writer.Write("new ");
    writer.Write("database");
    writer.Commit();
    EXPECT_EQ(ReadFileBytes(path), "new database");
}

TEST(SaveFile, TemporaryFilesOfSavesThatDiedAreRemoved)
{
    // A save killed midway leaves its temporary file, which no writer locks any more.
    const auto folder = TestFolder();
    const auto path = folder / "TOV_RT.zyd";
    // The saves' own names have a leading dot, the target's name, ".tmp-" and eight lowercase
    // letters or digits. The second group breaks this by a short ending, capitals, no leading dot,
    // or something after the ending.
    for (const char* name : {".TOV_RT.zyd.tmp-dead0001", ".Map0001.zym.tmp-dead0002", ".TOV_RT.ini.tmp-dead0003"})
        WriteFileBytes(folder / name, "half a save");
    // Names that only look alike are someone else's.
    for (const char* name : {".notes.tmp-1", ".a.tmp-ABCDEFGH", "TOV_RT.zyd.tmp-abcdefgh", ".TOV_RT.zyd.tmp-abcdefgh.bak"})
        WriteFileBytes(folder / name, "keep");

    SaveFile(path, "saved");
    EXPECT_FALSE(std::filesystem::exists(folder / ".TOV_RT.zyd.tmp-dead0001"));
    EXPECT_TRUE(std::filesystem::exists(folder / ".Map0001.zym.tmp-dead0002"));  // another file's

    TSaveFileWriter living(folder / "TOV_RT.ini");  // a save still under way
    living.Write("new");
    // Unlike a save, which clears leftovers of its own target, this clears the whole folder but
    // spares a file that a living writer holds locked.
    RemoveStaleSaveFiles(folder);
    std::vector<std::string> names = FolderNames(folder);
    // The living writer's random ending is unknown, so its file is taken out of the list here. The
    // dead file for the same target stays in the list if it was not removed, and would fail the
    // comparison.
    std::erase_if(names, [](const std::string& name) { return name.starts_with(".TOV_RT.ini.tmp-") && name != ".TOV_RT.ini.tmp-dead0003"; });
    EXPECT_EQ(names, (std::vector<std::string>{".TOV_RT.zyd.tmp-abcdefgh.bak", ".a.tmp-ABCDEFGH", ".notes.tmp-1", "TOV_RT.zyd",
                                               "TOV_RT.zyd.tmp-abcdefgh"}));
    EXPECT_EQ(FolderNames(folder).size(), names.size() + 1) << "the living save's file is kept";
    living.Commit();
    EXPECT_EQ(ReadFileBytes(folder / "TOV_RT.ini"), "new");
}

TEST(SaveFile, AWriterRewritesAndCutsBackWhatItWrote)
{
    const auto path = TestFolder() / "archive.lzh";
    TSaveFileWriter writer(path.string());
    writer.Write("HEADER");
    writer.Write("packed data");
    EXPECT_EQ(writer.Length(), 17u);
    // Of 6 + 11 = 17 bytes the first 6 remain, and the next write continues from there, giving 12.
    writer.Truncate(6);
    writer.Write("stored");
    writer.WriteAt(0, "header");
    EXPECT_EQ(writer.Length(), 12u);
    // Bytes 10 to 13 would pass the end at 12. WriteAt replaces bytes already written and does not
    // extend the file; after the refusal the writer can still commit.
    EXPECT_THROW(writer.WriteAt(10, "past"), EAssertionFailed);
    writer.Commit();
    EXPECT_EQ(ReadFileBytes(path), "headerstored");
}

TEST(SaveFile, AMissingFolderIsReported)
{
    EXPECT_THROW(SaveFile(TestFolder() / "missing" / "file", "x"), Exception);
}

TEST(ReadWholeFile, GivesTheBytesOrNothingForAMissingFile)
{
    const auto path = TestFolder() / "data";
    EXPECT_FALSE(ReadWholeFile(path, kAnyFileSize).has_value());
    WriteFileBytes(path, std::string("a\0b", 3));
    EXPECT_EQ(ReadWholeFile(path, kAnyFileSize), std::string("a\0b", 3));
    EXPECT_THROW(ReadWholeFile(TestFolder(), kAnyFileSize), Exception);  // a folder
}

TEST(CopyFileContents, CopiesAPieceAtATimeOrLeavesTheTargetAsItWas)
{
    const auto source = TestFolder() / "TOV_RT.zyd";
    const auto target = TestFolder() / "Backup";
    std::string bytes(24 << 20, '\0');
    // The pattern repeats after 768 bytes, which is no power of two, so pieces of such a size put
    // in the wrong place would show.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 / 3);
    WriteFileBytes(source, bytes);
    WriteFileBytes(target, "old");
    EXPECT_FALSE(CopyFileContents((TestFolder() / "none").string(), target.string(), kAnyFileSize));
    EXPECT_EQ(ReadFileBytes(target), "old");
    // One byte under the source's size is refused with the target untouched; the exact size is
    // accepted below.
    EXPECT_THROW(CopyFileContents(source.string(), target.string(), bytes.size() - 1), Exception);
    EXPECT_EQ(ReadFileBytes(target), "old");
    {
        const TMemoryGrowth growth;
        EXPECT_TRUE(CopyFileContents(source.string(), target.string(), bytes.size()));
        // Less than 8 MiB of growth for a 24 MiB file rules out holding it in memory whole.
        EXPECT_LT(growth.Bytes(), 8u << 20);
    }
    // Compared inside EXPECT_TRUE, so that a mismatch does not print both contents.
    EXPECT_TRUE(ReadFileBytes(target) == bytes);
}
