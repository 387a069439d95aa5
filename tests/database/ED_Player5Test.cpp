/*
 * Checks the experience curve functions, the rows of the two experience tables, and the dialog
 * that edits the three numbers behind them. Expected numbers follow (level - 1) * (Primary +
 * Tertiary) + Secondary * level * (level - 1) / 2, with totals above 9999999 treated as
 * unreachable. In the dialog, sliders, edits and the public fields follow one another, and the
 * painted graph and list are checked by grabbing them as images and reading single pixels.
 */
#include "database/ED_Player5.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include "controls/DialEdits.h"
#include "controls/OpaquePaint.h"
#include "controls/Slider.h"
#include "controls/TabControl.h"
#include "shell/ZynApplication.h"
#include "tests/shell/LayoutChecks.h"
#include "tests/support/WindowTesting.h"

namespace {

struct TCurveCase {
    int32_t Primary, Secondary, Tertiary, Level, Experience;
};

TEST(ExperienceCurveTest, ExperienceOfALevelIsExactAndCappedAsUnreachable)
{
    // For 10, 20, 5 at level 4 the total is 3 * 15 + 20 * 6 = 165. The cap lies between 9999999,
    // still given exactly, and 10000000. With 2000 three times, level 98 needs 9894000 and level
    // 99 would need 10094000.
    const TCurveCase cases[] = {
        {300, 300, 0, 0, 0},
        {300, 300, 0, 1, 0},
        {300, 300, 0, 2, 600},
        {300, 300, 0, 3, 1500},
        {300, 300, 0, 99, 98 * 300 + 300 * 99 * 98 / 2},
        {10, 20, 5, 4, 3 * 15 + 20 * 6},
        {9999999, 0, 0, 2, 9999999},
        {10000000, 0, 0, 2, kUnreachableExperience},
        {2000, 2000, 2000, 98, 9894000},
        {2000, 2000, 2000, 99, kUnreachableExperience},
        // Far beyond 32 bits on the way, still capped.
        {INT32_MAX, INT32_MAX, INT32_MAX, 99, kUnreachableExperience},
    };
    for (const TCurveCase& c : cases)
        EXPECT_EQ(ExperienceForLevel(c.Primary, c.Secondary, c.Tertiary, c.Level), c.Experience)
            << c.Primary << " " << c.Secondary << " " << c.Tertiary << " level " << c.Level;
}

TEST(ExperienceCurveTest, TheTablesRowsShowDashesWhereNoHeroGoes)
{
    // The last argument chooses the table: true gives the total at a level, false what is needed
    // to go from it to the next. Level 2 therefore shows 1500 - 600 = 900, and level 99 has no
    // next level to show.
    EXPECT_EQ(ExperienceListText(300, 300, 0, 1, true), "Nv  1:       0");
    EXPECT_EQ(ExperienceListText(300, 300, 0, 2, true), "Nv  2:     600");
    EXPECT_EQ(ExperienceListText(300, 300, 0, 1, false), "Nv  1:     600");
    EXPECT_EQ(ExperienceListText(300, 300, 0, 2, false), "Nv  2:     900");
    EXPECT_EQ(ExperienceListText(300, 300, 0, 99, false), "Nv 99: -------");
    // With 2000 each, level 99 is out of reach: the per-level table stops one level earlier.
    EXPECT_EQ(ExperienceListText(2000, 2000, 2000, 98, true), "Nv 98: 9894000");
    EXPECT_EQ(ExperienceListText(2000, 2000, 2000, 99, true), "Nv 99: -------");
    // Going from 97 to 98 costs 2000 + 2000 + 2000 * 97 = 198000.
    EXPECT_EQ(ExperienceListText(2000, 2000, 2000, 97, false), "Nv 97:  198000");
    EXPECT_EQ(ExperienceListText(2000, 2000, 2000, 98, false), "Nv 98: -------");
}

class PlayerExpTest : public ::testing::Test {
protected:
    PlayerExpTest()
    {
        // The fields are set before show(), which is when the controls take their values.
        Dialog.Primary = 500;
        Dialog.Secondary = 40;
        Dialog.Tertiary = 7;
        Dialog.show();
    }

    // Declared before Dialog, so the fonts are created before it and destroyed after it.
    TProgramFonts Fonts;
    TFormEDPlayerExp Dialog{nullptr};
};

TEST_F(PlayerExpTest, SlidersAndEditsFollowEachOtherAndOkKeepsTheValues)
{
    auto* slider1 = Control<TSlider>(Dialog, "Slider1");
    auto* slider3 = Control<TSlider>(Dialog, "Slider3");
    auto* edit1 = Control<TDialEdit>(Dialog, "DialEdit1");
    auto* edit3 = Control<TDialEdit>(Dialog, "DialEdit3");
    EXPECT_EQ(slider1->Position(), 500);
    EXPECT_EQ(edit1->Value(), 500);
    EXPECT_EQ(Control<TDialEdit>(Dialog, "DialEdit2")->Value(), 40);
    EXPECT_EQ(slider3->Position(), 7);

    slider1->SetPosition(1200);
    EXPECT_EQ(edit1->text(), "1200");
    EXPECT_EQ(Dialog.Primary, 1200);
    edit3->setText("2500");  // typed beyond the range
    EXPECT_EQ(Dialog.Tertiary, 2000);
    EXPECT_EQ(slider3->Position(), 2000);
    // The third value may go down to 0, unlike the second, whose edit stops at 1.
    edit3->setText("0");
    EXPECT_EQ(Dialog.Tertiary, 0);
    EXPECT_EQ(slider3->Position(), 0);

    Control<QPushButton>(Dialog, "ButtonOk")->click();
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Dialog.Primary, 1200);
    EXPECT_EQ(Dialog.Secondary, 40);
    EXPECT_EQ(Dialog.Tertiary, 0);
}

// A curve made by hand or by an editor whose limits were raised.
TEST(PlayerExpKeptValuesTest, ValuesTheEditsCannotShowStayUnlessTheUserChangesThem)
{
    // Each run has its own dialog, applies the given actions, presses OK and returns the three
    // fields.
    const auto run = [](std::function<void(TFormEDPlayerExp&)> act) {
        TFormEDPlayerExp dialog(nullptr);
        // 5000 and 2500 lie above the edits' maximum of 2000, and 0 below the second edit's
        // minimum of 1. The controls show the nearest value they can, but the fields must not take
        // it over by themselves.
        dialog.Primary = 5000;
        dialog.Secondary = 0;
        dialog.Tertiary = 2500;
        dialog.show();
        EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->Value(), 2000);
        EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit2")->Value(), 1);
        act(dialog);
        Control<QPushButton>(dialog, "ButtonOk")->click();
        return std::vector<int32_t>{dialog.Primary, dialog.Secondary, dialog.Tertiary};
    };
    EXPECT_EQ(run([](TFormEDPlayerExp&) {}), (std::vector<int32_t>{5000, 0, 2500}));
    // Two values are changed and take the new numbers; the third, untouched, keeps 2500 although
    // its edit cannot show it.
    EXPECT_EQ(run([](TFormEDPlayerExp& dialog) {
                  Control<TSlider>(dialog, "Slider1")->SetPosition(1500);
                  Control<TDialEdit>(dialog, "DialEdit2")->SetValue(90);
              }),
              (std::vector<int32_t>{1500, 90, 2500}));
}

TEST_F(PlayerExpTest, TheGraphBarsEachLevelFromItsExperience)
{
    // The fields change after the dialog was shown; grab() paints the graph again, so the image
    // uses the new values.
    Dialog.Primary = 300;
    Dialog.Secondary = 300;
    Dialog.Tertiary = 0;
    auto* graph = Control<TOpaquePaintBox>(Dialog, "ExpGraph");
    // The pixel positions below hold for this size alone. Each level takes three columns, two for
    // the bar and one for the gap, so level 99 starts at 98 * 3 = 294.
    ASSERT_EQ(graph->size(), QSize(301, 326));
    const QImage shown = graph->grab().toImage();
    // Level 99 needs 1 484 700: the bar starts at Round(325 - 325 * 0.148470) = 277.
    const QColor bar(255, 68, 136);
    EXPECT_EQ(shown.pixelColor(294, 276), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(294, 277), bar);
    EXPECT_EQ(shown.pixelColor(295, 324), bar);
    EXPECT_EQ(shown.pixelColor(296, 300), QColor(Qt::black));  // the gap between two levels
    EXPECT_EQ(shown.pixelColor(294, 325), QColor(Qt::black));
    // Level 1 needs nothing: no bar.
    EXPECT_EQ(shown.pixelColor(0, 324), QColor(Qt::black));

    Dialog.Primary = Dialog.Secondary = Dialog.Tertiary = 2000;
    const QImage capped = graph->grab().toImage();
    // An unreachable level gets a bar over the full height in a darker colour.
    EXPECT_EQ(capped.pixelColor(294, 0), QColor(136, 0, 68));
    // Level 98 starts at column 97 * 3 = 291. Its 9894000 leaves the top of the bar a few rows
    // below the edge, so row 0 stays black.
    EXPECT_EQ(capped.pixelColor(291, 0), QColor(Qt::black));  // level 98 is still reachable
}

TEST(ExperienceGraphTest, TheBarsCoverTheWholeClientAreaOnBlack)
{
    // The classes page's box: 99 levels of 2 pixels leave 4 pixels at the right.
    QImage shown(202, 124, QImage::Format_RGB32);
    // The drawing uses no green, so a green pixel afterwards is one it failed to cover.
    shown.fill(Qt::green);
    {
        // The painter ends with this block, before the image is read.
        QPainter canvas(&shown);
        DrawExperienceBars(canvas, 300, 300, 0, 2, shown.size());
    }
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            ASSERT_NE(shown.pixelColor(x, y), QColor(Qt::green)) << x << "," << y;
    // Level 99 needs 1 484 700: its bar starts at Round(123 - 123 * 0.148470) = 105.
    EXPECT_EQ(shown.pixelColor(196, 104), QColor(Qt::black));
    EXPECT_EQ(shown.pixelColor(196, 105), QColor(255, 68, 136));
    EXPECT_EQ(shown.pixelColor(197, 110), QColor(Qt::black));  // the gap after it
    EXPECT_EQ(shown.pixelColor(196, 123), QColor(Qt::black));  // the bottom row
    // Column 200 is one of the four to the right of the last level.
    EXPECT_EQ(shown.pixelColor(200, 50), QColor(Qt::black));
}

// Whether any pixel of the image has exactly that colour.
bool Shows(const QImage& image, const QColor& colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == colour)
                return true;
    return false;
}

TEST_F(PlayerExpTest, TheTabsChooseTheTableAndItsColour)
{
    auto* tabs = Control<TTabControl>(Dialog, "TabControl2");
    auto* list = Control<TOpaquePaintBox>(Dialog, "ExpList");
    EXPECT_EQ(tabs->Tabs(), (QStringList{"Expérience totale accumulée", "Expérience requise par niveau"}));
    EXPECT_EQ(list->size(), QSize(366, 304));
    const QColor total(136, 255, 68);
    const QColor perLevel(204, 204, 255);
    QImage shown = list->grab().toImage();
    // One pixel in the plain text colour is enough. Testing for the other colour too shows that
    // the tables are never mixed.
    EXPECT_TRUE(Shows(shown, total));
    EXPECT_FALSE(Shows(shown, perLevel));

    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->TabRect(1).center());
    EXPECT_EQ(tabs->TabIndex(), 1);
    shown = list->grab().toImage();
    EXPECT_FALSE(Shows(shown, total));
    EXPECT_TRUE(Shows(shown, perLevel));
}

}  // namespace
