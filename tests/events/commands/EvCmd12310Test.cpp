// Stopping the event and the game over write their line at once, without a window.
#include "events/commands/EvCmd12310.h"
#include "events/commands/EvCmd12420.h"

#include "events/EventCommands.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

using EvCmd12310Test = CommandDialogTest;

TEST_F(EvCmd12310Test, TheStopAndGameOverCommandsWriteTheirLineAtOnce)
{
    // Run gets no callback because no window opens. An empty Lines gains one line, and an existing
    // line is replaced: its parameter 3, its text "vieux" and its indent 1 are all gone.
    for (const int32_t code : {kCmdStopParallel, kCmdGameOver}) {
        Lines.Clear();
        EXPECT_TRUE(Run(code));
        EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:" + std::to_string(code) + " []"}));
        SetLines(Lines, {Line(code, {3}, "vieux", 1)});
        EXPECT_TRUE(Run(code));
        EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:" + std::to_string(code) + " []"}));
    }
}

TEST(EvCmd12310, TheCaptions)
{
    // No window is shown for these commands, but their dialog objects still carry a title.
    EXPECT_EQ(TFormEvCmd12310(nullptr).windowTitle(), "Stopper les processus parallèles");
    EXPECT_EQ(TFormEvCmd12420(nullptr).windowTitle(), "Game Over");
}

}  // namespace
