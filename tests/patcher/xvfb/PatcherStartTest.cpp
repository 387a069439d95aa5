// Starts the real TovPatcher on an X server (run under xvfb-run) with a temporary folder it
// cannot use: it says why in a box, and ends once the box is closed.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/TestSupport.h"
#include "tests/support/XDisplay.h"

namespace {

using namespace std::chrono_literals;

TEST(PatcherStart, AnUnusableTemporaryFolderIsToldInABoxAndThePatcherEnds)
{
    // The program's path comes from the environment. StartOnDisplay takes it as a plain string, so
    // a missing variable has to end the test here.
    const char* program = std::getenv("TOVSTUDIO_PATCHER");
    ASSERT_NE(program, nullptr) << "TOVSTUDIO_PATCHER names TovPatcher";
    const struct {
        const char* Name;
        std::function<std::string()> Folder;
    } cases[] = {
        {"missing", [] { return std::string("/proc/none"); }},
        {"its own folder a file",
         [] {
             const std::filesystem::path base = TestFolder() / "tmp";
             std::filesystem::create_directories(base);
             // An empty file takes the name made from the user's number, such as tovstudio-1000
             // for user 1000, so no folder of that name can be made.
             WriteFileBytes(base / ("tovstudio-" + std::to_string(getuid())), "");
             return base.string();
         }},
    };
    TXDisplay display;
    ASSERT_NE(display.Handle, nullptr) << "no X display";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set before the start, because the child gets its environment then. The 1 replaces the
        // value left by the case before.
        setenv("TMPDIR", c.Folder().c_str(), 1);
        const pid_t patcher = StartOnDisplay(program);
        ASSERT_NE(patcher, 0);
        const std::vector<Window> boxes = display.WaitForWindows("Tovrel Studio Patcher", 60s);
        if (boxes.empty()) {
            kill(patcher, SIGKILL);
            ADD_FAILURE() << "no box; the patcher ended with " << WaitForExit(patcher, 10s).value_or(-1);
            continue;
        }
        // No status after one second means the process still runs.
        EXPECT_EQ(WaitForExit(patcher, 1s), std::nullopt) << "the box waits for its answer";
        display.Close(boxes.front());
        const std::optional<int> status = WaitForExit(patcher, 60s);
        if (!status)
            kill(patcher, SIGKILL);
        // A patcher that had to be killed has an empty status here, which never equals
        // EXIT_FAILURE, so a hang fails too.
        EXPECT_EQ(status, EXIT_FAILURE);
    }
}

}  // namespace
