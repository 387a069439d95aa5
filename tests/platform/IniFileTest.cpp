/*
 * Checks reading and rewriting of INI files, mostly by comparing the whole file byte for byte
 * after UpdateFile. Changes are made on the object and reach the disk with that call. Lines that
 * no call changed must keep their text and order, and a file is rewritten only when something
 * really changed.
 */
#include <gtest/gtest.h>

#include "platform/IniFile.h"
#include "tests/support/TestSupport.h"

TEST(IniFile, KeepsUnknownKeysCommentsAndOrderAndWritesCrLf)
{
    const auto path = TestFolder() / "TOV_RT.ini";
    WriteFileBytes(path, "; made by hand\n[TOV_RT]\nGameTitle=Old\nPlayerKey = 7\n\n[Other]\nX=1\n");
    TIniFile file(path);
    // Sections and keys are found whatever their case, and the file's own spelling, GameTitle,
    // stays.
    file.WriteString("tov_rt", "gametitle", "New");
    // A new key goes behind the last key of its section, before the blank line that separates it
    // from the next.
    file.WriteString("TOV_RT", "MapEditMode", "1");
    file.UpdateFile();
    // Every line end becomes CR LF, though the file came with LF alone. The blanks in "PlayerKey =
    // 7" stay, as that line was not written.
    EXPECT_EQ(ReadFileBytes(path),
              "; made by hand\r\n[TOV_RT]\r\nGameTitle=New\r\nPlayerKey = 7\r\nMapEditMode=1\r\n\r\n[Other]\r\nX=1\r\n");
}

TEST(IniFile, ReadsAsWindowsDoes)
{
    const auto path = TestFolder() / "Setup.ini";
    WriteFileBytes(path, "[Setup]\r\n  ProjectName =  \"My game\"  \r\nDiskNumber=3\r\nBad=3x\r\nHex=$1F\r\n");
    const TIniFile file(path);
    // Blanks around the key and the value are dropped, then the pair of quotes.
    EXPECT_EQ(file.ReadString("SETUP", "projectname", "?"), "My game");
    EXPECT_EQ(file.ReadString("Setup", "Missing", "Untitled"), "Untitled");
    EXPECT_EQ(file.ReadString("Nowhere", "DiskNumber", "-"), "-");
    EXPECT_EQ(file.ReadInteger("Setup", "DiskNumber", 0), 3);
    // "3x" is not a number as a whole, so the default comes back and not 3.
    EXPECT_EQ(file.ReadInteger("Setup", "Bad", -1), -1);
    // A dollar sign marks hexadecimal: $1F is 16 + 15 = 31.
    EXPECT_EQ(file.ReadInteger("Setup", "Hex", -1), 31);
    // A number other than 0, here 3, reads as true.
    EXPECT_TRUE(file.ReadBool("Setup", "DiskNumber", false));
    EXPECT_TRUE(file.ReadBool("Setup", "Missing", true));
    EXPECT_EQ(file.ReadSections(), std::vector<std::string>{"Setup"});
    EXPECT_EQ(file.ReadSection("setup"), (std::vector<std::string>{"ProjectName", "DiskNumber", "Bad", "Hex"}));
}

TEST(IniFile, StoresTextInTheCodePage)
{
    const auto path = TestFolder() / "TOV_RT.ini";
    // The literal is split because the e after \xE9 would be read as another hex digit.
    WriteFileBytes(path, "[TOV_RT]\r\nGameTitle=L'\xE9p\xE9" "e \x80\r\n");
    TIniFile file(path);
    EXPECT_EQ(file.ReadString("TOV_RT", "GameTitle", ""), "L'épée €");
    file.WriteString("TOV_RT", "GameTitle", "Château");
    file.UpdateFile();
    EXPECT_EQ(ReadFileBytes(path), "[TOV_RT]\r\nGameTitle=Ch\xE2teau\r\n");

    const auto utf8 = TestFolder() / "utf8.ini";
    TIniFile own(utf8, TIniEncoding::Utf8);
    own.WriteString("S", "K", "Château");
    own.UpdateFile();
    EXPECT_EQ(ReadFileBytes(utf8), "[S]\r\nK=Château\r\n");

    // Byte-order marks are kept as read, however many: the first line stays a header.
    const std::string mark = "\xEF\xBB\xBF";
    for (const std::string& start : {mark, mark + mark, mark + mark + mark}) {
        SCOPED_TRACE(start.size());
        WriteFileBytes(utf8, start + "[S]\r\nK=1\r\n");
        {
            // The object lives in its own scope, so it is gone before the file is compared and
            // read afresh.
            TIniFile marked(utf8, TIniEncoding::Utf8);
            EXPECT_EQ(marked.ReadSections(), std::vector<std::string>{"S"});
            marked.WriteString("S", "L", "2");
            marked.WriteString("T", "K", "2");
            marked.UpdateFile();
        }
        EXPECT_EQ(ReadFileBytes(utf8), start + "[S]\r\nK=1\r\nL=2\r\n[T]\r\nK=2\r\n");
        EXPECT_EQ(TIniFile(utf8, TIniEncoding::Utf8).ReadString("S", "L", ""), "2");
    }

    // A code-page file saved with a mark by a text editor: its first section is still one.
    WriteFileBytes(path, mark + "[TOV_RT]\r\nGameTitle=A\r\n");
    {
        TIniFile marked(path);
        EXPECT_EQ(marked.ReadSections(), std::vector<std::string>{"TOV_RT"});
        EXPECT_EQ(marked.ReadString("TOV_RT", "GameTitle", ""), "A");
        // The mark does not change the encoding: the file was opened as code page text, so â is
        // still written as the single byte E2.
        marked.WriteString("TOV_RT", "GameTitle", "Château");
        marked.UpdateFile();
    }
    EXPECT_EQ(ReadFileBytes(path), mark + "[TOV_RT]\r\nGameTitle=Ch\xE2teau\r\n");
}

TEST(IniFile, DeletesKeysAndWritesOnlyWhatChanged)
{
    const auto path = TestFolder() / "TOV_RT.ini";
    {
        TIniFile file(path);
        file.DeleteKey("TOV_RT", "FullPackageFlag");
        file.UpdateFile();
    }
    EXPECT_FALSE(std::filesystem::exists(path));  // nothing changed, nothing made

    WriteFileBytes(path, "[TOV_RT]\nFullPackageFlag=1\nGameTitle=A\n");
    TIniFile file(path);
    // Writing the value already there is no change, so the file keeps its LF line ends.
    file.WriteString("TOV_RT", "GameTitle", "A");
    file.UpdateFile();
    EXPECT_EQ(ReadFileBytes(path), "[TOV_RT]\nFullPackageFlag=1\nGameTitle=A\n");  // untouched
    file.DeleteKey("tov_rt", "FULLPACKAGEFLAG");
    // The line break would split the value into two lines of the file. CR and LF each become a
    // blank, hence the two blanks in the result.
    file.WriteString("TOV_RT", "Line", "two\r\nlines");
    file.UpdateFile();
    EXPECT_EQ(ReadFileBytes(path), "[TOV_RT]\r\nGameTitle=A\r\nLine=two  lines\r\n");
    file.EraseSection("TOV_RT");
    EXPECT_FALSE(file.SectionExists("TOV_RT"));

    // A key that a file edited by hand holds twice is gone after one deletion.
    WriteFileBytes(path, "[TOV_RT]\r\nFullPackageFlag=1\r\nGameTitle=A\r\nfullpackageflag=e]\r\n[Autre]\r\n"
                         "FullPackageFlag=1\r\n");
    TIniFile twice(path);
    // Both spellings go, including the one whose value ends in a bracket. The same key under
    // [Autre] stays, as a deletion concerns one section.
    twice.DeleteKey("TOV_RT", "FullPackageFlag");
    EXPECT_FALSE(twice.ValueExists("TOV_RT", "FullPackageFlag"));
    twice.UpdateFile();
    EXPECT_EQ(ReadFileBytes(path), "[TOV_RT]\r\nGameTitle=A\r\n[Autre]\r\nFullPackageFlag=1\r\n");
}
