// Starts the real editor on an X server (run under xvfb-run), waits for its main window,
// checks that a second start only brings the first forward, and closes the window as a
// window manager would.
#include <csignal>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "TOV_RT/RuntimeData.h"
#include "shell/PlayerRun.h"
#include "tests/support/TestSupport.h"
#include "tests/support/XDisplay.h"

namespace {

using namespace std::chrono_literals;

TEST(EditorStartTest, TheEditorOpensItsMainWindowOnceAndQuitsWhenItIsClosed)
{
    const char* program = std::getenv("TOVSTUDIO_EDITOR");
    ASSERT_NE(program, nullptr) << "TOVSTUDIO_EDITOR names the editor";
    TXDisplay display;
    ASSERT_NE(display.Handle, nullptr) << "no X display";
    const pid_t editor = StartOnDisplay(program);
    ASSERT_NE(editor, 0);

    const std::vector<Window> windows = display.WaitForWindows("Tovrel Studio", 120s);
    if (windows.empty()) {
        kill(editor, SIGKILL);
        WaitForExit(editor, 10s);
        FAIL() << "the main window never showed";
    }

    const pid_t second = StartOnDisplay(program);
    ASSERT_NE(second, 0);
    EXPECT_EQ(WaitForExit(second, 60s), 0) << "a second start ends by itself";
    EXPECT_EQ(display.Windows("Tovrel Studio").size(), 1u);

    display.Close(windows.front());
    const std::optional<int> status = WaitForExit(editor, 60s);
    if (!status)
        kill(editor, SIGKILL);
    EXPECT_EQ(status, 0);
}

TEST(EditorStartTest, AnInterruptedBattleTestIsAskedAboutBeforeAnyWindowShows)
{
    const char* program = std::getenv("TOVSTUDIO_EDITOR");
    ASSERT_NE(program, nullptr) << "TOVSTUDIO_EDITOR names the editor";
    // The project reopened at start still holds the copy that a battle test set aside.
    const std::filesystem::path base = TestFolder() / "Projets";
    std::filesystem::create_directories(base / "Jeu");
    WriteFileBytes(base / "Jeu" / "TOV_RT.zyd", "base du test");
    WriteFileBytes(DatabaseBackupPath((base / "Jeu").string() + "/"), "base d'avant le test");
    SetProjectBasePath(base.string() + "/");
    SetOpenedProjectFolder("Jeu");

    TXDisplay display;
    ASSERT_NE(display.Handle, nullptr) << "no X display";
    const pid_t editor = StartOnDisplay(program);
    ASSERT_NE(editor, 0);
    // The question carries the program's title, as the main window does: told apart by width.
    std::vector<Window> windows = display.WaitForWindows("Tovrel Studio", 120s);
    std::this_thread::sleep_for(3s);
    windows = display.Windows("Tovrel Studio");
    kill(editor, SIGKILL);
    WaitForExit(editor, 10s);
    ASSERT_EQ(windows.size(), 1u) << "the question alone shows";
    EXPECT_LT(display.Width(windows.front()), 720) << "the main window shows behind the question";
}

}  // namespace
