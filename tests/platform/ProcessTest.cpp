/*
 * Starts real child processes and checks what they receive and how they end. The tests write small
 * shell scripts into their own folder, run them through TProcess, and read back the files the
 * scripts leave, so arguments and working folder are seen from the child's side. Wine is played by
 * such a script, found through a PATH that a guard object swaps for the length of a scope.
 */
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "platform/Process.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

void WriteScript(const fs::path& path, const std::string& body)
{
    WriteFileBytes(path, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
}

// Replaces PATH while it lives. The old value is copied in the initializer, before setenv runs,
// and put back by the destructor, so a failed assertion that leaves the scope restores it too.
// PATH must be set beforehand.
class TPathGuard {
public:
    explicit TPathGuard(const std::string& path) : FSaved(std::getenv("PATH")) { setenv("PATH", path.c_str(), 1); }
    ~TPathGuard() { setenv("PATH", FSaved.c_str(), 1); }

private:
    std::string FSaved;
};

}  // namespace

TEST(Process, ArgumentsReachTheProgramAsTheyAreInItsWorkingFolder)
{
    const fs::path folder = TestFolder();
    WriteScript(folder / "player", "pwd > out.txt\nfor a in \"$@\"; do echo \"[$a]\" >> out.txt; done\nexit 3\n");
    fs::create_directory(folder / "project");
    // The blank, the dollar sign, the semicolon and the star would be split or expanded if a shell
    // saw them; the brackets in the output show where an argument begins and ends.
    TProcess process((folder / "player").string(), {"TestPlay", "a b", "$HOME;rm -rf x", "*"},
                     (folder / "project").string());
    EXPECT_GT(process.Pid(), 0);
    EXPECT_EQ(process.Wait(), 3);
    EXPECT_FALSE(process.IsRunning());
    EXPECT_EQ(ReadFileBytes(folder / "project" / "out.txt"),
              (folder / "project").string() + "\n[TestPlay]\n[a b]\n[$HOME;rm -rf x]\n[*]\n");
}

TEST(Process, ARelativeProgramPathMeansTheCallersFolder)
{
    const fs::path folder = TestFolder();
    WriteScript(folder / "tool", "echo ran > ran.txt\n");
    fs::create_directory(folder / "work");
    const fs::path saved = fs::current_path();
    fs::current_path(folder);
    // "tool" exists in the caller's folder but not in "work", so a lookup made after changing to
    // the working folder would fail. The script's relative output still lands in "work".
    TProcess process("tool", {}, (folder / "work").string());
    fs::current_path(saved);
    EXPECT_EQ(process.Wait(), 0);
    EXPECT_TRUE(fs::exists(folder / "work" / "ran.txt"));
}

TEST(Process, IsRunningNeverWaits)
{
    const fs::path folder = TestFolder();
    // With exec, sleep takes over the shell's process id, so the signal below reaches it directly.
    WriteScript(folder / "slow", "exec sleep 1000\n");  // runs until killed, whatever stdin is
    TProcess process((folder / "slow").string(), {}, folder.string());
    EXPECT_TRUE(process.IsRunning());
    kill(process.Pid(), SIGTERM);
    // A death by signal is reported the way a shell does it: 128 + 15 gives 143 for SIGTERM.
    EXPECT_EQ(process.Wait(), 128 + SIGTERM);
}

TEST(Process, WindowsProgramsStartThroughWine)
{
    const fs::path folder = TestFolder();
    WriteFileBytes(folder / "TOV_RT.exe", std::string("MZ\x90\0", 4));
    EXPECT_TRUE(IsWindowsProgram((folder / "TOV_RT.exe").string()));
    fs::create_directory(folder / "bin");
    WriteScript(folder / "bin" / "wine", "printf '%s\\n' \"$@\" > wine-args.txt\n");

    TPathGuard path((folder / "bin").string() + ":/usr/bin:/bin");
    TProcess process((folder / "TOV_RT.exe").string(), {"TestPlay", "HideTitle", "Window"}, folder.string());
    EXPECT_EQ(process.Wait(), 0);
    EXPECT_EQ(ReadFileBytes(folder / "wine-args.txt"),
              (folder / "TOV_RT.exe").string() + "\nTestPlay\nHideTitle\nWindow\n");
}

TEST(Process, RefusesClearly)
{
    const fs::path folder = TestFolder();
    // These two bytes are enough to be taken for a Windows program.
    WriteFileBytes(folder / "TOV_RT.exe", "MZ");
    {
        TPathGuard path((folder / "nowhere").string());
        EXPECT_EQ(ErrorText([&] { TProcess((folder / "TOV_RT.exe").string(), {}, folder.string()); }),
                  "« " + (folder / "TOV_RT.exe").string() +
                      " » est un programme Windows : il ne peut pas être lancé ici sans wine, qui n'est pas installé.");
    }
    EXPECT_EQ(ErrorText([&] { TProcess((folder / "missing").string(), {}, folder.string()); }),
              "Le programme « " + (folder / "missing").string() + " » est introuvable.");
    WriteScript(folder / "ok", "exit 0\n");
    EXPECT_EQ(ErrorText([&] { TProcess((folder / "ok").string(), {}, (folder / "gone").string()); }),
              "Le dossier « " + (folder / "gone").string() + " » est introuvable.");
    WriteFileBytes(folder / "data.txt", "not a program");
    // The file exists, so this failure comes from the start itself and not from the checks above.
    EXPECT_NE(ErrorText([&] { TProcess((folder / "data.txt").string(), {}, folder.string()); })
                  .find("Impossible de lancer"),
              std::string::npos);
}

TEST(Process, FindOnPath)
{
    const fs::path folder = TestFolder();
    WriteScript(folder / "wine", "");
    WriteFileBytes(folder / "plain", "");
    // A folder on PATH that does not exist is passed over and the search goes on.
    TPathGuard path("/nonexistent:" + folder.string());
    EXPECT_EQ(FindOnPath("wine"), (folder / "wine").string());
    EXPECT_EQ(FindOnPath("plain"), "");  // not executable
    EXPECT_EQ(FindOnPath("missing"), "");
}
