/*
 * Checks the path helpers against a real file system: separators, the program's folder, lookup
 * that ignores case, file names, the temporary folder and recursive deletion. The tests make
 * files, links and permissions under TestFolder() and look at the disk afterwards, with calls that
 * do not follow links where that matters. Some change state of the whole process, the current
 * folder or TMPDIR, and have to put it back for the tests that follow.
 */
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "platform/Paths.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

TEST(Paths, AddBackslashEndsAFolderWithOneSeparator)
{
    EXPECT_EQ(AddBackslash("/home/u/Projets/"), "/home/u/Projets/");
    EXPECT_EQ(AddBackslash("/home/u/Projets"), "/home/u/Projets/");
    // An empty folder becomes the root, not the current folder.
    EXPECT_EQ(AddBackslash(""), "/");
}

TEST(Paths, ProgramFolderIsTheTestProgramsFolderUnlessReplaced)
{
    // On Linux this link names the running executable, which gives the expected folder
    // independently of the code under test.
    const fs::path program = fs::read_symlink("/proc/self/exe");
    EXPECT_EQ(ProgramFolder(), program.parent_path().string() + "/");
    SetProgramFolder("/opt/tovstudio");
    // The folder was set without a final slash; it comes back with one.
    EXPECT_EQ(ProgramFolder(), "/opt/tovstudio/");
}

TEST(Paths, ResolvePathFindsNamesOfAnyCase)
{
    const fs::path project = TestFolder();
    WriteFileBytes(project / "map0001.ZYM", "m");
    WriteFileBytes(project / "CharSet" / "hero1.PNG", "p");
    const std::string base = project.string() + "/";

    EXPECT_EQ(ResolvePath(base + "Map0001.zym"), base + "map0001.ZYM");
    // Folders are matched as well as the file name, and the result has the spelling found on disk.
    EXPECT_EQ(ResolvePath(base + "charset/Hero1.png"), base + "CharSet/hero1.PNG");
    EXPECT_EQ(ResolvePath(base + "CHARSET/"), base + "CharSet/");
    EXPECT_EQ(ResolvePath(base + "map0001.ZYM"), base + "map0001.ZYM");
    EXPECT_FALSE(ResolvePath(base + "Map0002.zym").has_value());
    // A missing folder on the way gives an empty result, just like a missing file.
    EXPECT_FALSE(ResolvePath(base + "Missing/hero1.png").has_value());
    EXPECT_FALSE(ResolvePath("").has_value());

    // An exact name wins over another spelling; among other spellings the first in byte order.
    WriteFileBytes(project / "MAP0001.ZYM", "M");
    EXPECT_EQ(ResolvePath(base + "MAP0001.ZYM"), base + "MAP0001.ZYM");
    // Both spellings on disk fit this name; 'M' (0x4D) sorts before 'm' (0x6D), so the capitals
    // win.
    EXPECT_EQ(ResolvePath(base + "Map0001.Zym"), base + "MAP0001.ZYM");
}

TEST(Paths, ResolvePathWorksRelativeToTheCurrentFolder)
{
    WriteFileBytes(TestFolder() / "TOV_RT.INI", "x");
    const fs::path saved = fs::current_path();
    fs::current_path(TestFolder());
    const auto found = ResolvePath("tov_rt.ini");
    // Put back before the check, since the current folder belongs to the whole process.
    fs::current_path(saved);
    // A relative name stays relative, with no "./" or full path put before it.
    EXPECT_EQ(found, "TOV_RT.INI");
}

TEST(Paths, IsSafeFileNameRefusesNamesThatLeaveTheirFolder)
{
    // Leading dots are allowed as part of a longer name; "." and ".." on their own are not.
    for (const char* name : {"Hero1", "..hero", "a.b", "Hero 1 é"})
        EXPECT_TRUE(IsSafeFileName(name)) << name;
    for (const char* name : {"", ".", "..", "../Hero1", "sub/Hero1", "sub\\Hero1", "/etc/passwd"})
        EXPECT_FALSE(IsSafeFileName(name)) << name;
    // The length is given so that the NUL and the letter after it are part of the name.
    EXPECT_FALSE(IsSafeFileName(std::string("a\0b", 3)));
}

TEST(Paths, TempFolderIsPrivateToTheUser)
{
    const std::string folder = GetTempFolder();
    // TMPDIR must be set when this runs: a string cannot be made from the null that getenv returns
    // otherwise.
    EXPECT_EQ(folder, std::string(std::getenv("TMPDIR")) + "/tovstudio-" + std::to_string(getuid()) + "/");
    struct stat st {};
    // lstat looks at the entry itself, so a link to a folder would not pass as a folder.
    ASSERT_EQ(lstat(folder.c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0700u);

    chmod(folder.c_str(), 0777);  // opened up by someone: closed again
    GetTempFolder();
    ASSERT_EQ(lstat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST(Paths, TempFolderRefusesALinkOrAFileInItsPlace)
{
    const fs::path base = TestFolder() / "tmp";
    fs::create_directories(base / "elsewhere");
    setenv("TMPDIR", base.c_str(), 1);
    const fs::path name = base / ("tovstudio-" + std::to_string(getuid()));
    // The link leads to a real folder of the same user, so the link itself is what must be
    // refused.
    fs::create_directory_symlink(base / "elsewhere", name);
    EXPECT_THROW(GetTempFolder(), Exception);
    // Removes the link and not its target, making room for a plain file under the same name.
    fs::remove(name);
    WriteFileBytes(name, "");
    EXPECT_THROW(GetTempFolder(), Exception);
    // The variable outlives the test, so it is pointed back at the common temporary folder.
    setenv("TMPDIR", (TestRoot() / "tmp").c_str(), 1);
}

TEST(Paths, TempFolderRefusesAFolderOfAnotherUser)
{
    if (getuid() != 0)
        GTEST_SKIP() << "making a folder owned by another user needs root";
    const fs::path base = TestFolder() / "tmp";
    fs::create_directories(base);
    setenv("TMPDIR", base.c_str(), 1);
    const fs::path name = base / ("tovstudio-" + std::to_string(getuid()));
    fs::create_directory(name);
    // Only root may give a folder away; afterwards its owner differs from the user whose number is
    // in its name.
    ASSERT_EQ(chown(name.c_str(), 12345, 12345), 0);
    // Caught by hand so that the message can be checked: the refusal must be about the owner and
    // not some other failure.
    try {
        GetTempFolder();
        ADD_FAILURE() << "another user's folder was accepted";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("appartient à un autre utilisateur"), std::string::npos);
    }
    setenv("TMPDIR", (TestRoot() / "tmp").c_str(), 1);
}

TEST(Paths, DeleteFolderRemovesEverythingButNeverFollowsLinks)
{
    const fs::path root = TestFolder();
    const fs::path outside = root / "outside";
    WriteFileBytes(outside / "keep.txt", "precious");
    const fs::path work = root / "TOV_TEMP";
    WriteFileBytes(work / "Map0001.zym", "m");
    WriteFileBytes(work / "BattleTest" / ".hidden" / "deep.txt", "d");
    WriteFileBytes(work / "readonly.txt", "r");
    chmod((work / "readonly.txt").c_str(), 0444);
    // Removing an entry takes write permission on its folder, so for an ordinary user this folder
    // must be opened up before deep.txt can go. The read-only file above needs no such step.
    chmod((work / "BattleTest" / ".hidden").c_str(), 0500);
    fs::create_directory_symlink(outside, work / "link-to-folder");
    fs::create_symlink(outside / "keep.txt", work / "link-to-file");

    DeleteFolder(work.string() + "/");
    // symlink_status does not follow links, so even a dangling link left in this place would be
    // noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(work)));
    EXPECT_EQ(ReadFileBytes(outside / "keep.txt"), "precious");

    // A link given as the folder loses only itself.
    fs::create_directory_symlink(outside, root / "work-link");
    // Given without a final slash, so the path names the link and not the folder behind it.
    DeleteFolder(root / "work-link");
    EXPECT_FALSE(fs::exists(fs::symlink_status(root / "work-link")));
    EXPECT_EQ(ReadFileBytes(outside / "keep.txt"), "precious");

    DeleteFolder(root / "missing");  // nothing to do, no error
    DeleteFolder(outside / "keep.txt");  // not a folder: left alone
    EXPECT_TRUE(fs::exists(outside / "keep.txt"));
}

TEST(Paths, ForceFolderMakesParentsAndReportsNothing)
{
    ForceFolder(TestFolder() / "a" / "b" / "c");
    EXPECT_TRUE(fs::is_directory(TestFolder() / "a" / "b" / "c"));
    WriteFileBytes(TestFolder() / "file", "");
    // A file stands where a parent folder is needed, so nothing can be made; an exception here
    // would fail the test.
    ForceFolder(TestFolder() / "file" / "sub");  // fails quietly
}
