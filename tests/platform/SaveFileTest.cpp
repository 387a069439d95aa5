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
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(SaveFile, AFailureMidwayLeavesTheOldFileWhole)
{
    const auto path = TestFolder() / "Map0001.zym";
    WriteFileBytes(path, "the old map");
    {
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
    writer.Write("new ");
    writer.Write("database");
    writer.Commit();
    EXPECT_EQ(ReadFileBytes(path), "new database");
}

TEST(SaveFile, AWriterRewritesAndCutsBackWhatItWrote)
{
    const auto path = TestFolder() / "archive.lzh";
    TSaveFileWriter writer(path.string());
    writer.Write("HEADER");
    writer.Write("packed data");
    EXPECT_EQ(writer.Length(), 17u);
    writer.Truncate(6);
    writer.Write("stored");
    writer.WriteAt(0, "header");
    EXPECT_EQ(writer.Length(), 12u);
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
    EXPECT_FALSE(ReadWholeFile(path).has_value());
    WriteFileBytes(path, std::string("a\0b", 3));
    EXPECT_EQ(ReadWholeFile(path), std::string("a\0b", 3));
    EXPECT_THROW(ReadWholeFile(TestFolder()), Exception);  // a folder
}
