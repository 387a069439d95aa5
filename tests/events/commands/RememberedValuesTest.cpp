#include "events/commands/RememberedValues.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <optional>

namespace {

struct TRememberedPair {
    int32_t First = 0;
    int32_t Second = 0;
    bool operator==(const TRememberedPair&) const = default;
};

// Values 0 to 10 show; the rest no control can show.
bool ShowsUpToTen(int32_t value)
{
    return value >= 0 && value <= 10;
}

// A dialog's round: the values recalled from Remembered, the line (if any) read, the controls
// filled by Show, the user's Change, then OK. Answers what is remembered; Working must be left
// as the line is written.
struct TRememberedRound {
    TRememberedPair Remembered;
    std::optional<TRememberedPair> Line;
    std::function<void(TRememberedPair&)> Show;
    std::function<void(TRememberedPair&)> Change;
    bool Together;
};

using TRememberedStep = std::function<void(TRememberedPair&)>;

TRememberedRound RememberedRound(TRememberedPair remembered, std::optional<TRememberedPair> line = {}, TRememberedStep show = {},
                       TRememberedStep change = {}, bool together = false)
{
    const TRememberedStep none = [](TRememberedPair&) {};
    return {remembered, line, show ? show : none, change ? change : none, together};
}

TRememberedPair RememberedAfter(const TRememberedRound& round, TRememberedPair& working)
{
    TRememberedValues values;
    values.Watch(working.First, ShowsUpToTen);
    values.Watch(working.Second, ShowsUpToTen);
    if (round.Together)
        values.Together(working.First, working.Second);
    TRememberedPair remembered = round.Remembered;
    values.Recall(working, remembered);
    if (round.Line)
        working = *round.Line;
    values.Refresh([&] { round.Show(working); });
    round.Change(working);
    values.Refresh([&] { round.Show(working); });
    values.Remember(remembered, working);
    return remembered;
}

TEST(RememberedValues, OnlyWhatAControlStoodForIsRemembered)
{
    // The fallback of the first value's control for a value it cannot show.
    const TRememberedStep toOne = [](TRememberedPair& v) {
        if (!ShowsUpToTen(v.First))
            v.First = 1;
    };
    const struct {
        const char* Name;
        TRememberedRound Round;
        TRememberedPair Remembered;
        TRememberedPair Working;
    } cases[] = {
        {"a new command", RememberedRound({3, 4}), {3, 4}, {3, 4}},
        {"a new command changed", RememberedRound({3, 4}, {}, {}, [](TRememberedPair& v) { v.Second = 9; }), {3, 9}, {3, 9}},
        {"a line shown", RememberedRound({1, 2}, TRememberedPair{5, 6}), {5, 6}, {5, 6}},
        {"a line's value no control shows", RememberedRound({1, 2}, TRememberedPair{50, 6}), {1, 6}, {50, 6}},
        {"a line's value below the controls", RememberedRound({1, 2}, TRememberedPair{INT32_MIN, 6}), {1, 6}, {INT32_MIN, 6}},
        {"the value the user set in its place",
         RememberedRound({1, 2}, TRememberedPair{50, 6}, {}, [](TRememberedPair& v) { v.First = 7; }), {7, 6}, {7, 6}},
        {"the program's fallback for it", RememberedRound({1, 2}, TRememberedPair{50, 6}, toOne), {1, 6}, {1, 6}},
        {"the program's fallback recalled other than it", RememberedRound({3, 2}, TRememberedPair{50, 6}, toOne), {3, 6},
         {1, 6}},
        {"a pair half shown", RememberedRound({1, 2}, TRememberedPair{50, 6}, {}, {}, true), {1, 2}, {50, 6}},
        {"a pair whole", RememberedRound({1, 2}, TRememberedPair{5, 6}, {}, {}, true), {5, 6}, {5, 6}},
        {"a pair set by the user",
         RememberedRound({1, 2}, TRememberedPair{5, 60}, {}, [](TRememberedPair& v) { v.Second = 8; }, true), {5, 8}, {5, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TRememberedPair working;
        EXPECT_EQ(RememberedAfter(c.Round, working), c.Remembered);
        EXPECT_EQ(working, c.Working);
    }
}

// A refresh that a step of the first refresh runs is part of it: what it changes is the
// program's, and the line's values stay the line's.
TEST(RememberedValues, ARefreshInsideTheFirstIsPartOfIt)
{
    TRememberedPair working;
    TRememberedValues values;
    values.Watch(working.First, ShowsUpToTen);
    values.Watch(working.Second, ShowsUpToTen);
    TRememberedPair remembered{1, 2};
    values.Recall(working, remembered);
    working = {50, 60};
    values.Refresh([&] {
        working.Second = 4;
        values.Refresh([&] { working.First = 3; });
    });
    values.Remember(remembered, working);
    EXPECT_EQ(remembered, (TRememberedPair{1, 2}));
    EXPECT_EQ(working, (TRememberedPair{3, 4}));
}

// A value watched twice (two controls for one value) gets its own back after OK.
TEST(RememberedValues, AValueWatchedTwiceIsLeftAsItWas)
{
    TRememberedPair working;
    TRememberedValues values;
    values.Watch(working.First, ShowsUpToTen);
    values.Watch(working.First, [](int32_t value) { return value >= 0 && value <= 100; });
    TRememberedPair remembered{1, 2};
    values.Recall(working, remembered);
    working = {50, 6};
    values.Refresh([] {});
    values.Remember(remembered, working);
    EXPECT_EQ(remembered, (TRememberedPair{1, 6}));
    EXPECT_EQ(working, (TRememberedPair{50, 6}));
}

}  // namespace
