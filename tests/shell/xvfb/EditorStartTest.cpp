// Starts the real editor on an X server (run under xvfb-run), waits for its main window,
// checks that a second start only brings the first forward, and closes the window as a
// window manager would.
#include <csignal>
#include <cstdlib>

#include <gtest/gtest.h>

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

}  // namespace
