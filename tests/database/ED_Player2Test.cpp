/*
 * Checks the parameter curve generator, the dialog that edits six curves over levels 1 to 99, and
 * the function that runs this dialog on a hero. The dialog tests start from curves filled with
 * known values, send mouse, text and button input to controls found by name, then read the curves
 * back through GetValue. A modal dialog is answered by a WhenShown callback, which has to be
 * registered before the click or call that opens it. Presets take their random numbers from a
 * scripted source.
 */
#include "database/ED_Player2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

#include <QAction>
#include <QPushButton>
#include <QTest>

#include "TOV_RT/ZD_Player.h"
#include "controls/DialEdits.h"
#include "controls/FakeGroupBox.h"
#include "controls/ScrollFrame.h"
#include "controls/Slider.h"
#include "controls/TabControl.h"
#include "database/ED_Player3.h"
#include "platform/Numbers.h"
#include "tests/support/WindowTesting.h"

namespace {

// These numbers serve both as tab indexes and as curve indexes, so a test can show a tab and read
// its curve with the same constant.
constexpr int kHp = 0;
constexpr int kMp = 1;
constexpr int kAttack = 2;

TParameterCurve Curve(uint16_t first, uint16_t last)
{
    // The inner levels start at zero; the generator takes its two ends from the first and last
    // elements, which stand for levels 1 and 99.
    TParameterCurve curve{};
    curve.front() = first;
    curve.back() = last;
    return curve;
}

struct TGeneratorCase {
    uint16_t First, Last;
    int32_t Growth;
};

TEST(CurveGeneratorTest, TheCurveRunsFromLevelOneToLevelNinetyNineWithoutGoingBack)
{
    // Rising, falling and equal ends are covered with growths from -2 to 8. From 7 to 8 there is a
    // single step to place in the whole curve.
    const TGeneratorCase cases[] = {
        {50, 999, -2}, {50, 999, 3}, {50, 999, 8}, {500, 9999, 4}, {999, 1, 3}, {1, 9999, -2},
        {9999, 0, 8}, {0, 0, 3}, {7, 8, 2},
    };
    for (const TGeneratorCase& c : cases) {
        TParameterCurve curve = Curve(c.First, c.Last);
        GenerateParameterCurve(curve, c.Growth);
        const auto context = ::testing::Message() << c.First << " to " << c.Last << " growth " << c.Growth;
        EXPECT_EQ(curve.front(), c.First) << context;
        EXPECT_EQ(curve.back(), c.Last) << context;
        const int low = std::min(c.First, c.Last);
        const int high = std::max(c.First, c.Last);
        for (size_t level = 1; level < curve.size(); ++level) {
            EXPECT_GE(curve[level], low) << context << " level " << level + 1;
            EXPECT_LE(curve[level], high) << context << " level " << level + 1;
            // Equal neighbours are allowed in both directions, since a curve from 7 to 8 has to
            // repeat values.
            if (c.Last >= c.First)
                EXPECT_GE(curve[level], curve[level - 1]) << context << " level " << level + 1;
            else
                EXPECT_LE(curve[level], curve[level - 1]) << context << " level " << level + 1;
        }
    }
}

TEST(CurveGeneratorTest, EqualEndsGiveAFlatCurveAndFastGrowthRisesEarlier)
{
    TParameterCurve flat = Curve(321, 321);
    flat[40] = 5;  // every inner level is written
    GenerateParameterCurve(flat, 3);
    EXPECT_TRUE(std::all_of(flat.begin(), flat.end(), [](uint16_t v) { return v == 321; }));

    // Both curves share the ends 100 and 900, so a difference at an inner level comes from the
    // growth alone. The ends themselves are equal and are not compared.
    TParameterCurve fast = Curve(100, 900);
    TParameterCurve slow = fast;
    GenerateParameterCurve(fast, -2);
    GenerateParameterCurve(slow, 8);
    for (int level : {10, 30, 50, 70})
        EXPECT_GT(fast[level - 1], slow[level - 1]) << level;
}

// Curve c holds 100 * c + level at each level, for example 208 for curve 2 at level 8. Levels stay
// below 100, so an untouched value identifies both its curve and its level.
class PlayerParameterTest : public ::testing::Test {
protected:
    PlayerParameterTest()
    {
        for (int curve = 0; curve < 6; ++curve)
            for (int level = 1; level <= 99; ++level)
                Dialog.SetValue(curve, level, 100 * curve + level);
    }
    // Replaces the source a test installed: the preset test's lambda refers to a script that no
    // longer exists once its loop pass ends.
    ~PlayerParameterTest() override { SetRandomSource({}); }

    void Show(int tab)
    {
        Dialog.SetTab(tab);
        Dialog.show();
    }
    // The mouse events go to the viewport, because the positions built by At are relative to that
    // widget.
    QWidget* Graph() { return Control<TScrollFrame>(Dialog, "GraphArea")->viewport(); }
    // The point of the graph at a level's column with the value V of the curve (D values a pixel).
    static QPoint At(int level, int value, int scale) { return {5 * (level - 1) + 2, 250 - value / scale}; }
    TDialEdit* Level() { return Control<TDialEdit>(Dialog, "DialEdit1"); }
    TDialEdit* Value() { return Control<TDialEdit>(Dialog, "DialEdit2"); }

    TFormEDPlayerParameter Dialog{nullptr};
};

TEST_F(PlayerParameterTest, ValuesOutsideTheCurvesAndLevelsAreIgnored)
{
    Dialog.SetValue(6, 1, 5);
    Dialog.SetValue(0, 0, 5);
    Dialog.SetValue(0, 100, 5);
    EXPECT_EQ(Dialog.GetValue(-1, 1), 0);
    EXPECT_EQ(Dialog.GetValue(0, 100), 0);
    // Had level 0 been clamped to level 1 instead of ignored, this would read 5.
    EXPECT_EQ(Dialog.GetValue(0, 1), 1);
    EXPECT_EQ(Dialog.GetValue(5, 99), 599);
}

struct TRangeCase {
    int Tab;
    const char* Caption;
    int Min, Max;
};

TEST_F(PlayerParameterTest, TheValueEditTakesTheRangeOfTheCurveAndStoresAtTheLevel)
{
    const TRangeCase cases[] = {
        {kHp, "Points de vie (HP)", 1, 9999},
        {kMp, "Points de magie (MP)", 0, 999},
        {kAttack, "Attaque", 1, 999},
        {5, "Agilité", 1, 999},
    };
    Show(kHp);
    auto* tabs = Control<TTabControl>(Dialog, "TabControl");
    for (const TRangeCase& c : cases) {
        // A click inside the tab's rectangle takes the user's path, through the tab control's own
        // mouse handling, rather than calling SetTab.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->TabRect(c.Tab).center());
        EXPECT_EQ(Control<TFakeGroupBox>(Dialog, "GroupBox2")->Caption(), QString::fromUtf8(c.Caption));
        Level()->SetValue(7);
        EXPECT_EQ(Value()->Value(), 100 * c.Tab + 7);
        // -3 lies below every minimum in the table and 12000 above every maximum, so the stored
        // value must be the limit of the curve shown: 0 for MP, 1 for the others.
        Value()->setText("-3");
        EXPECT_EQ(Dialog.GetValue(c.Tab, 7), c.Min) << c.Caption;
        Value()->SetValue(12000);
        EXPECT_EQ(Dialog.GetValue(c.Tab, 7), c.Max) << c.Caption;
    }
    EXPECT_EQ(Dialog.GetValue(kAttack, 8), 208);  // only the chosen level changed
}

TEST_F(PlayerParameterTest, ADragDrawsAStraightLineBetweenThePointerPositionsBothWays)
{
    Show(kAttack);
    // At(10, 200, 4) is the point (5 * 9 + 2, 250 - 200 / 4) = (47, 200). The values used are
    // multiples of 4, so the conversion to pixels loses nothing.
    QTest::mousePress(Graph(), Qt::LeftButton, {}, At(10, 200, 4));
    QTest::mouseMove(Graph(), At(20, 400, 4));
    QTest::mouseRelease(Graph(), Qt::LeftButton, {}, At(20, 400, 4));
    // From 200 to 400 over ten levels the line climbs 20 a level, so level 15 holds 300.
    for (int level = 10; level <= 20; ++level)
        EXPECT_EQ(Dialog.GetValue(kAttack, level), 200 + 20 * (level - 10)) << level;
    // The levels just outside the drag keep their initial 200 + level.
    EXPECT_EQ(Dialog.GetValue(kAttack, 9), 209);
    EXPECT_EQ(Dialog.GetValue(kAttack, 21), 221);
    EXPECT_EQ(Level()->Value(), 20);
    EXPECT_EQ(Value()->Value(), 400);

    // Steps that do not divide evenly truncate, from either end.
    for (const auto& [from, to] : {std::pair{10, 13}, std::pair{13, 10}}) {
        // The value depends on the level, not on the direction: level 10 goes with 40 and level 13
        // with 80, so both drags describe the same line.
        QTest::mousePress(Graph(), Qt::LeftButton, {}, At(from, from == 10 ? 40 : 80, 4));
        QTest::mouseMove(Graph(), At(to, to == 10 ? 40 : 80, 4));
        QTest::mouseRelease(Graph(), Qt::LeftButton, {}, At(to, to == 10 ? 40 : 80, 4));
        EXPECT_EQ(Dialog.GetValue(kAttack, 10), 40);
        EXPECT_EQ(Dialog.GetValue(kAttack, 11), 53);  // 40 + 40 / 3
        // 40 + 80 / 3 is 66 when truncated; rounding would give 67.
        EXPECT_EQ(Dialog.GetValue(kAttack, 12), 66);
        EXPECT_EQ(Dialog.GetValue(kAttack, 13), 80);
    }
}

TEST_F(PlayerParameterTest, ADragBeyondTheGraphWritesOnlyLevelsOneToNinetyNineClamped)
{
    Show(kAttack);
    QTest::mousePress(Graph(), Qt::LeftButton, {}, At(97, 100, 4));
    QTest::mouseMove(Graph(), QPoint(5 * 104 + 2, -1000));  // level 105, far above the top
    EXPECT_EQ(Level()->Value(), 99);
    EXPECT_EQ(Dialog.GetValue(kAttack, 97), 100);
    EXPECT_EQ(Dialog.GetValue(kAttack, 98), 712);  // (7 * 100 + 5000) / 8
    // Here the line gives (6 * 100 + 2 * 5000) / 8 = 1325, cut to the maximum of 999. The cut
    // comes after the interpolation: with the pointer's 5000 limited to 999 first, level 98 would
    // hold 212 instead of 712.
    EXPECT_EQ(Dialog.GetValue(kAttack, 99), 999);
    QTest::mouseMove(Graph(), QPoint(-20, 300));  // back to level 1, below the bottom
    QTest::mouseRelease(Graph(), Qt::LeftButton, {}, QPoint(-20, 300));
    EXPECT_EQ(Level()->Value(), 1);
    // Steps of 7 from 1 end exactly on 99, so both ends of the range are sampled.
    for (int level = 1; level <= 99; level += 7)
        EXPECT_GE(Dialog.GetValue(kAttack, level), 1) << level;
    EXPECT_EQ(Dialog.GetValue(kAttack, 1), 1);
    EXPECT_EQ(Dialog.GetValue(kHp, 50), 50);  // other curves untouched
}

TEST_F(PlayerParameterTest, TheRightButtonFollowsTheLevelWithoutDrawing)
{
    Show(kHp);
    QTest::mousePress(Graph(), Qt::RightButton, {}, At(30, 5000, 40));
    QTest::mouseMove(Graph(), At(40, 8000, 40));
    QTest::mouseRelease(Graph(), Qt::RightButton, {}, At(40, 8000, 40));
    EXPECT_EQ(Level()->Value(), 40);
    // The edit shows what level 40 already holds, not the 8000 under the pointer.
    EXPECT_EQ(Value()->Value(), 40);
    for (int level = 30; level <= 40; ++level)
        EXPECT_EQ(Dialog.GetValue(kHp, level), level);
}

// Random numbers from a script, each call's bound recorded.
struct TScriptedRandom {
    std::deque<int32_t> Values;
    std::vector<int32_t> Bounds;
};

struct TPresetCase {
    const char* Button;
    int Tab;
    std::vector<int32_t> Draws;  // r, level-1 spread, steps, level-99 spread, growth index
    // The bounds the dialog must ask for, in order. The second one depends on the first draw: for
    // Button2 it is 100 when r is 0 and 101 when r is 1.
    std::vector<int32_t> Bounds;
    int First, Last;
};

TEST_F(PlayerParameterTest, APresetDrawsInItsOrderAndChangesOnlyTheShownCurve)
{
    // The two Button2 rows show how draws become ends: zeros give 500 and 8000, while the highest
    // draws add 100 to the first and 19 * 100 + 99 to the last, giving 600 and 9999.
    const TPresetCase cases[] = {
        {"Button2", kHp, {1, 100, 19, 99, 2}, {2, 101, 20, 100, 3}, 600, 9999},
        {"Button2", kHp, {0, 0, 0, 0, 0}, {2, 100, 20, 100, 3}, 500, 8000},
        {"Button3", kAttack, {0, 9, 0, 0, 1}, {2, 10, 20, 10, 3}, 54, 600},
        {"Button4", kMp, {1, 10, 5, 3, 0}, {2, 11, 20, 10, 3}, 40, 453},
        {"Button5", 5, {0, 2, 19, 9, 2}, {2, 10, 20, 10, 3}, 22, 399},
    };
    Show(kHp);
    auto* tabs = Control<TTabControl>(Dialog, "TabControl");
    for (const TPresetCase& c : cases) {
        TScriptedRandom script{{c.Draws.begin(), c.Draws.end()}, {}};
        SetRandomSource([&script](int32_t bound) {
            script.Bounds.push_back(bound);
            // A case must list as many draws as the preset makes, because front() needs a
            // non-empty deque.
            const int32_t value = script.Values.front();
            script.Values.pop_front();
            return value;
        });
        tabs->SetTabIndex(c.Tab);
        Dialog.TabControlChange();
        const int other = c.Tab == kHp ? kMp : kHp;
        const int32_t otherBefore = Dialog.GetValue(other, 50);
        Control<QPushButton>(Dialog, c.Button)->click();
        // Comparing the whole list checks the number of draws and their order as well as the
        // bounds.
        EXPECT_EQ(script.Bounds, c.Bounds) << c.Button;
        EXPECT_EQ(Dialog.GetValue(c.Tab, 1), c.First) << c.Button;
        EXPECT_EQ(Dialog.GetValue(c.Tab, 99), c.Last) << c.Button;
        EXPECT_EQ(Dialog.GetValue(other, 50), otherBefore);
        // The generator ran: a rising curve between the two.
        EXPECT_GE(Dialog.GetValue(c.Tab, 50), c.First);
        EXPECT_LE(Dialog.GetValue(c.Tab, 50), c.Last);
        EXPECT_LE(Dialog.GetValue(c.Tab, 49), Dialog.GetValue(c.Tab, 50));
    }
}

TEST_F(PlayerParameterTest, TheExtremesDialogSetsBothEndsAndGeneratesBetween)
{
    Show(kMp);
    WhenShown<TFormEDPlayerParamGen>([](TFormEDPlayerParamGen& extremes) {
        // 101 and 199 are levels 1 and 99 of curve 1, so the dialog opens on the current ends of
        // the curve shown.
        EXPECT_EQ(extremes.FirstValue(), 101);
        EXPECT_EQ(extremes.LastValue(), 199);
        EXPECT_EQ(extremes.Growth(), 3);
        auto* first = Control<TDialEdit>(extremes, "DialEdit1");
        EXPECT_EQ(first->MinValue(), 0);
        EXPECT_EQ(first->MaxValue(), 999);
        // With equal ends the result is 250 at every level whatever the growth, so the check needs
        // no knowledge of the generator's formula.
        extremes.SetFirstValue(250);
        extremes.SetLastValue(250);
        Control<QPushButton>(extremes, "ButtonOk")->click();
    });
    Control<QPushButton>(Dialog, "Button1")->click();
    for (int level = 1; level <= 99; ++level)
        EXPECT_EQ(Dialog.GetValue(kMp, level), 250) << level;

    WhenShown<TFormEDPlayerParamGen>([](TFormEDPlayerParamGen& extremes) {
        extremes.SetFirstValue(5);
        Control<QPushButton>(extremes, "ButtonCancel")->click();
    });
    Control<QPushButton>(Dialog, "Button1")->click();
    EXPECT_EQ(Dialog.GetValue(kMp, 1), 250);
}

TEST_F(PlayerParameterTest, CtrlTabAndShiftCtrlTabGoRoundTheTabs)
{
    Show(5);
    auto* tabs = Control<TTabControl>(Dialog, "TabControl");
    Dialog.Action_CtrlTab->trigger();
    EXPECT_EQ(tabs->TabIndex(), 0);
    // The caption proves that the dialog followed the change, not just the tab control.
    EXPECT_EQ(Control<TFakeGroupBox>(Dialog, "GroupBox2")->Caption(), "Points de vie (HP)");
    Dialog.Action_ShiftCtrlTab->trigger();
    EXPECT_EQ(tabs->TabIndex(), 5);
    EXPECT_EQ(Control<TFakeGroupBox>(Dialog, "GroupBox2")->Caption(), "Agilité");
}

TEST(EditParameterCurvesTest, OkCopiesTheSixCurvesBackAndCancelNothing)
{
    TZynPlayerItem hero(1);
    hero.SetParameter(3, 10, 77);
    // Cancel runs first, so the second pass still finds 77 when the dialog opens.
    for (const bool ok : {false, true}) {
        WhenShown<TFormEDPlayerParameter>([ok](TFormEDPlayerParameter& dialog) {
            EXPECT_EQ(Control<TTabControl>(dialog, "TabControl")->TabIndex(), 3);
            EXPECT_EQ(dialog.GetValue(3, 10), 77);
            dialog.SetValue(3, 10, 78);
            dialog.SetValue(0, 99, 9000);
            Control<QPushButton>(dialog, ok ? "ButtonOk" : "ButtonCancel")->click();
        });
        EXPECT_EQ(EditParameterCurves(nullptr, hero, 3), ok);
        EXPECT_EQ(hero.GetParameter(3, 10), ok ? 78 : 77);
        // A new hero holds 1 here, which a cancel has to leave.
        EXPECT_EQ(hero.GetParameter(0, 99), ok ? 9000 : 1);
    }
}

}  // namespace
