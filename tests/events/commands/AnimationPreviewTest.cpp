/*
 * Checks the animation preview's loop length, its base point and its behaviour without a record.
 * The last test replaces the clock, so that time moves only when the test says so.
 */
#include "events/commands/AnimationPreview.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "TOV_RT/ZD_Animation.h"
#include "TOV_RT/ZD_DataBase.h"
#include "platform/Numbers.h"

namespace {

TEST(AnimationPreview, ThePausesAfterTheLastFrameGrowFromFiveToTwentyFrames)
{
    // The pause equals the frame count, held between 5 and 20: 1 + 5 = 6, 6 + 6 = 12, 30 + 20 =
    // 50.
    for (const auto& [frames, loop] : {std::pair{1, 6}, {5, 10}, {6, 12}, {20, 40}, {21, 41}, {30, 50}})
        EXPECT_EQ(PreviewLoopLength(frames), loop) << frames;
}

TEST(AnimationPreview, AOneEnemyAnimationSitsAtItsAxis)
{
    struct TCase {
        uint8_t Scope, Axis;
        int32_t Y;
    };
    // With Scope 0 the axis moves Y by 50 around 101; with Scope 1 it has no effect.
    for (const TCase& c : {TCase{0, 0, 51}, {0, 1, 101}, {0, 2, 151}, {1, 0, 101}, {1, 2, 101}}) {
        TZynAnimationItem animation(1);
        animation.Scope = c.Scope;
        animation.Anchor = c.Axis;
        const TPoint base = PreviewBasePoint(animation, 176, 101);
        EXPECT_EQ(base.X, 176);
        EXPECT_EQ(base.Y, c.Y) << int(c.Scope) << " " << int(c.Axis);
    }
}

TEST(AnimationPreview, AnAnimationNoLongerThereStaysBlackAndStill)
{
    TZynDataBase data;
    DBAnimation->Reset(1);
    DBAnimation->FindItem(1)->SetFrameCount(3);
    int64_t now = 5000;
    SetClock([&now] { return now; });
    TAnimationPreview preview;
    // Only record 1 exists, so none of these ids finds an animation.
    for (const int32_t id : {0, -1, 2}) {
        preview.SetAnimation(id);
        EXPECT_EQ(preview.Renderer.Item, nullptr) << id;
        preview.Restart(1);
        now += 100;
        EXPECT_FALSE(preview.Tick());
        EXPECT_EQ(preview.Frame, -1);
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter canvas(&image);
        preview.Paint(canvas, 20, 10);
        canvas.end();
        EXPECT_EQ(image.pixelColor(10, 5), QColor(Qt::black));
    }
    preview.SetAnimation(1);
    EXPECT_EQ(preview.Renderer.Item, DBAnimation->FindItem(1));
    EXPECT_TRUE(preview.Tick());
    // Drops the clock that refers to the local variable now, before that goes out of scope.
    SetClock({});
}

}  // namespace
