// The loop, its exit, erasing the event, the title screen, proceeding with or stopping all
// movement, memorising or playing back the music, calling the save or main menu and entering or
// leaving a vehicle write their lines without a window.
#include "events/EventCommands.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

using NoWindowCommandsTest = CommandDialogTest;

TEST_F(NoWindowCommandsTest, TheCommandsWithoutParametersWriteTheirLineAtOnce)
{
    for (const int32_t code : {kCmdBreakLoop, kCmdEraseEvent, kCmdTitleScreen, kCmdProceedMoves, kCmdStopMoves,
                               kCmdMemorizeMusic, kCmdPlayMemorizedMusic, kCmdSaveMenu, kCmdMainMenu,
                               kCmdRideVehicle}) {
        SetLines(Lines, {});
        EXPECT_TRUE(Run(code));
        EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:" + std::to_string(code) + " []"}));
        // Editing one gives the same line again, whatever the old one held.
        SetLines(Lines, {Line(code, {4}, "x", 2)});
        EXPECT_TRUE(Run(code));
        EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:" + std::to_string(code) + " []"}));
    }
}

TEST_F(NoWindowCommandsTest, ANewLoopHasAnEmptyBody)
{
    EXPECT_TRUE(Run(kCmdLoop));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:12210 []", "1:10 []", "0:22210 []"}));
}

TEST_F(NoWindowCommandsTest, AnEditedLoopKeepsItsBodyWithItsDepths)
{
    // A loop as it lies in a script, two levels down, with a condition in its body.
    SetLines(Lines, {
                        Line(kCmdLoop, {}, {}, 2),
                        Line(kCmdCondition, {0, 1, 0, 0, 0, 0}, {}, 3),
                        Line(kCmdBreakLoop, {}, {}, 4),
                        Line(kCmdEmpty, {}, {}, 4),
                        Line(kCmdConditionEnd, {}, {}, 3),
                        Line(kCmdMessage, {}, "Encore", 3),
                        Line(kCmdEmpty, {}, {}, 3),
                        Line(kCmdLoopEnd, {}, {}, 2),
                    });
    EXPECT_TRUE(Run(kCmdLoop));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{
                               "0:12210 []",
                               "1:12010 [0 1 0 0 0 0]",
                               "2:12220 []",
                               "2:10 []",
                               "1:22011 []",
                               "1:10110 [] Encore",
                               "1:10 []",
                               "0:22210 []",
                           }));
}

}  // namespace
