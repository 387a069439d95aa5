/*
 * Checks how the map shift dialog turns a direction and a distance into a signed shift, and what
 * it remembers from one opening to the next. Shift runs a whole accepted dialog, so successive
 * calls show the remembered choice. The last two tests start from the state in which nothing has
 * been accepted yet: first button, distance 1.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QRadioButton>

#include "controls/DialEdits.h"
#include "shell/MapShift.h"
#include "tests/shell/PickerTestSupport.h"

namespace {

// Negative values move left or up and positive ones right or down; the tests leave the other axis
// at 0.
struct TShiftChoice {
    int32_t ShiftX;
    int32_t ShiftY;
};

// Opens the dialog for a map of Width x Height, runs Choose on it, presses OK and answers the shift.
template <typename Choose>
TShiftChoice Shift(int32_t width, int32_t height, Choose choose)
{
    TFormMapShift dialog(nullptr);
    // The size must be set before the dialog is shown, since the largest distance comes from it.
    dialog.MapWidth = width;
    dialog.MapHeight = height;
    dialog.show();
    // Runs between showing and OK, so the callback can both check what the dialog opened with and
    // change it.
    choose(dialog);
    Control<QPushButton>(dialog, "ButtonOk")->click();
    return {dialog.ShiftX, dialog.ShiftY};
}

QRadioButton* Radio(QWidget& dialog, const char* name) { return Control<QRadioButton>(dialog, name); }
TDialEdit* Distance(QWidget& dialog) { return Control<TDialEdit>(dialog, "DialEdit1"); }

}  // namespace

TEST(MapShiftTest, EachDirectionGivesItsSignedShift)
{
    struct TRow {
        const char* Button;
        TShiftChoice Expected;
    };
    const TRow rows[] = {
        {"RadioButton1", {0, -3}},  // Haut
        {"RadioButton2", {-3, 0}},  // Gauche
        {"RadioButton3", {3, 0}},   // Droite
        {"RadioButton4", {0, 3}},   // Bas
    };
    for (const TRow& row : rows) {
        const TShiftChoice shift = Shift(20, 15, [&](TFormMapShift& dialog) {
            Radio(dialog, row.Button)->click();
            // A distance of 3 fits both the width of 20 and the height of 15, so no direction cuts
            // it.
            Distance(dialog)->SetValue(3);
        });
        EXPECT_EQ(shift.ShiftX, row.Expected.ShiftX) << row.Button;
        EXPECT_EQ(shift.ShiftY, row.Expected.ShiftY) << row.Button;
    }
}

TEST(MapShiftTest, TheLastDirectionAndDistanceComeBackWithTheMaximumOfTheirDirection)
{
    Shift(40, 30, [](TFormMapShift& dialog) {
        EXPECT_TRUE(Radio(dialog, "RadioButton1")->isChecked());
        EXPECT_EQ(Distance(dialog)->Value(), 1);
        EXPECT_EQ(Distance(dialog)->MinValue(), 1);
        // The first button moves the map vertically, so its limit is the height, 30; the second
        // one switches the limit to the width, 40.
        EXPECT_EQ(Distance(dialog)->MaxValue(), 30);
        Radio(dialog, "RadioButton2")->click();
        EXPECT_EQ(Distance(dialog)->MaxValue(), 40);
        Distance(dialog)->SetValue(5);
    });
    Shift(40, 30, [](TFormMapShift& dialog) {
        EXPECT_TRUE(Radio(dialog, "RadioButton2")->isChecked());
        EXPECT_EQ(Distance(dialog)->Value(), 5);
        EXPECT_EQ(Distance(dialog)->MaxValue(), 40);
        Radio(dialog, "RadioButton4")->click();
        EXPECT_EQ(Distance(dialog)->MaxValue(), 30);
        // 25 is allowed for a height of 30 but too large for the 15 of the next map, which forces
        // the cut.
        Distance(dialog)->SetValue(25);
    });
    // A smaller map: the remembered distance is cut to its height.
    const TShiftChoice shift = Shift(20, 15, [](TFormMapShift& dialog) {
        EXPECT_TRUE(Radio(dialog, "RadioButton4")->isChecked());
        EXPECT_EQ(Distance(dialog)->Value(), 15);
    });
    EXPECT_EQ(shift.ShiftY, 15);
}

TEST(MapShiftTest, CancelKeepsTheRememberedChoice)
{
    {
        // Built by hand because Shift always presses OK. The 7 to the right chosen here must leave
        // no trace in the next dialog.
        TFormMapShift dialog(nullptr);
        dialog.MapWidth = 20;
        dialog.MapHeight = 15;
        dialog.show();
        Radio(dialog, "RadioButton3")->click();
        Distance(dialog)->SetValue(7);
        Control<QPushButton>(dialog, "ButtonCancel")->click();
    }
    Shift(20, 15, [](TFormMapShift& dialog) {
        EXPECT_TRUE(Radio(dialog, "RadioButton1")->isChecked());
        EXPECT_EQ(Distance(dialog)->Value(), 1);
    });
}
