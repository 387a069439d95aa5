/*
 * Drives the show-animation dialog and checks its moving preview, its choice of animation and
 * target, and the line it writes. Each test puts a line into the list, runs the dialog with checks
 * made while it is open, and compares the dumped result. The preview takes its time from a
 * replaceable clock, here the fixture's counter, so a test moves the counter forward and then
 * calls the timer handler itself instead of waiting.
 */
#include "events/commands/EvCmd11210.h"

#include <QImage>

#include "TOV_RT/ZD_Animation.h"
#include "controls/OpaquePaint.h"
#include "events/EventCommands.h"
#include "platform/Numbers.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

// Animation 1 has 3 frames and flashes the screen red from its first frame; animation 2 has 30.
class EvCmd11210Test : public CommandDialogTest {
protected:
    EvCmd11210Test()
    {
        DBAnimation->Reset(2);
        TZynAnimationItem& flash = *DBAnimation->FindItem(1);
        flash.SetFrameCount(3);
        TZynAnimationTimingItem& timing = *flash.Timings->Append();
        // Timing frames count from 1 while the preview counts from 0, so this flash shows at
        // preview frame 0.
        timing.Frame = 1;
        timing.FlashTarget = 2;
        timing.FlashRed = 31;
        timing.FlashStrength = 31;
        DBAnimation->FindItem(2)->SetFrameCount(30);
        SetClock([this] { return Now; });
    }
    // The clock function captures this fixture, so it must be removed before the fixture is gone,
    // or later readers would call into a dead object.
    ~EvCmd11210Test() override { SetClock({}); }

    static bool AllBlack(const QImage& image)
    {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) != QColor(Qt::black))
                    return false;
        return true;
    }

    int64_t Now = 100000;
};

TEST_F(EvCmd11210Test, ThePreviewStartsBlackAndLoopsOnTheClock)
{
    SetLines(Lines, {Line(kCmdShowAnimation, {1, 10001, 1, 0})});
    EXPECT_TRUE(Run(kCmdShowAnimation, [this](TFormEvCmdBase& base) {
        auto& dialog = static_cast<TFormEvCmd11210&>(base);
        auto* area = Control<TOpaquePaintBox>(dialog, "AnimationArea");
        EXPECT_EQ(area->size(), QSize(176, 101));
        // Ten blank frames lead the first one.
        EXPECT_EQ(dialog.Preview.Frame, -10);
        // A frame lasts 33 clock units, so ten blank ones put the start 330 ahead.
        EXPECT_EQ(dialog.Preview.StartTime, Now + 330);
        EXPECT_TRUE(AllBlack(area->grab().toImage()));
        Now += 330;
        dialog.AnimationTimerTimer();
        EXPECT_EQ(dialog.Preview.Frame, 0);
        // The screen flash of frame 0 shows over the black.
        EXPECT_FALSE(AllBlack(area->grab().toImage()));
        // This is 263 units after the start, the last moment of frame 7 (263 / 33 rounded down).
        // One more unit makes 264 = 8 x 33 and the preview restarts: 3 frames plus a pause of 5.
        Now += 7 * 33 + 32;
        dialog.AnimationTimerTimer();
        EXPECT_EQ(dialog.Preview.Frame, 7);
        // Beyond the frames, in the pause: black again.
        EXPECT_TRUE(AllBlack(area->grab().toImage()));
        Now += 1;
        dialog.AnimationTimerTimer();
        EXPECT_EQ(dialog.Preview.Frame, 0);
        EXPECT_EQ(dialog.Preview.StartTime, Now);

        // Choosing an animation starts it after two blank frames.
        Choose(Control<QComboBox>(dialog, "ComboBox1"), 1);
        EXPECT_EQ(dialog.Preview.Frame, -2);
        EXPECT_EQ(dialog.Preview.StartTime, Now + 66);
        EXPECT_EQ(dialog.Preview.Renderer.Item, DBAnimation->FindItem(2));
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11210 [2 10001 1 0]"}));
}

TEST_F(EvCmd11210Test, AnAnimationOrTargetNoLongerThereBecomesTheFirst)
{
    // Only animations 1 and 2 exist and no event has id 12, so the line is rewritten with
    // animation 1 and the hero's 10001.
    SetLines(Lines, {Line(kCmdShowAnimation, {3, 12, 0, 1})});
    EXPECT_TRUE(Run(kCmdShowAnimation, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->currentIndex(), 0);
        EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox2")->currentText(), "Héros");
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11210 [1 10001 0 1]"}));
    // Its wait flag is the one the other waiting commands share.
    EXPECT_FALSE(SharedCommandValues.LastWait);
}

// Ids may leave gaps: a row stands for its record's id, and a missing id becomes the first row's.
TEST_F(EvCmd11210Test, AnimationsWithGapsInTheirIdsAreShownAndChosenById)
{
    DBAnimation->Clear();
    DBAnimation->GetOrCreate(2)->Name = "Two";
    DBAnimation->GetOrCreate(5)->Name = "Five";
    DBAnimation->FindItem(5)->SetFrameCount(4);
    // Ids 2 and 5 fill rows 0 and 1. Reading 5 shows row 1 and writes 5; reading 3, in the gap, or
    // 7, past the end, shows row 0 and writes 2. The last two cases then choose the other row, and
    // its id is written, not its row number.
    const struct {
        int32_t Read;
        int Row;         // shown
        int ChosenRow;   // then chosen by the user, or -1
        int32_t Written;
    } cases[] = {{5, 1, -1, 5}, {2, 0, -1, 2}, {3, 0, -1, 2}, {7, 0, -1, 2}, {2, 0, 1, 5}, {5, 1, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Read) + " row " + std::to_string(c.ChosenRow));
        SetLines(Lines, {Line(kCmdShowAnimation, {c.Read, 10001, 1, 0})});
        EXPECT_TRUE(Run(kCmdShowAnimation, [&c](TFormEvCmdBase& base) {
            auto& dialog = static_cast<TFormEvCmd11210&>(base);
            auto* list = Control<QComboBox>(dialog, "ComboBox1");
            EXPECT_EQ(list->currentIndex(), c.Row);
            EXPECT_EQ(dialog.Preview.Renderer.Item, DBAnimation->GetItem(c.Row));
            if (c.ChosenRow >= 0) {
                Choose(list, c.ChosenRow);
                EXPECT_EQ(dialog.Preview.Renderer.Item, DBAnimation->GetItem(c.ChosenRow));
            }
            ClickOk(dialog);
        }));
        EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:11210 [" + std::to_string(c.Written) + " 10001 1 0]"}));
    }
}

}  // namespace
