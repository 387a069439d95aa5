/*
 * Runs the same tests on the pose picker and the weapon picker, which share a base class and
 * differ in caption, folder and cell size. The fixture writes one coded picture into the project
 * and one into the package, so a colour read from the view tells which strip and frame was drawn
 * there. Each test presets a name and a row, shows the picker, and reads both back after its
 * clicks.
 */
#include "database/SelCBAStandard.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QPushButton>
#include <QTest>

#include "controls/IconListBox.h"
#include "controls/ScrollFrame.h"
#include "database/SelCBAWeapon.h"
#include "tests/database/CBAFixture.h"
#include "tests/support/WindowTesting.h"

namespace {

struct TPickerCase {
    const char* Caption;
    const char* Folder;
    int32_t Cell;
    // A factory rather than a dialog, so that each Open gets a fresh picker.
    std::function<std::unique_ptr<TFormSelCBAStrip>()> Make;
};

const TPickerCase kPickers[] = {
    {"Sélectionnez la pose", "BattleCharSet", 48, [] { return std::make_unique<TFormSelCBAStandard>(nullptr); }},
    {"Sélectionnez l'arme", "BattleWeapon", 64, [] { return std::make_unique<TFormSelCBAWeapon>(nullptr); }},
};

class SelCBAStripTest : public CBAFixture, public ::testing::WithParamInterface<TPickerCase> {
protected:
    SelCBAStripTest()
    {
        // GetParam already works in the constructor, as googletest sets the parameter before it
        // builds the fixture.
        const int32_t cell = GetParam().Cell;
        // Frame f of strip r is coded 1 + 3 r + f, but for its top-left pixel, transparent.
        const Picture strips = CodedPicture(3 * cell, 8 * cell, [cell](int32_t x, int32_t y) -> uint8_t {
            // The codes run from 1 to 24, which leaves 0 free for the transparent pixel. Strip 6,
            // frame 0 is 19.
            return x % cell == 0 && y % cell == 0 ? 0 : static_cast<uint8_t>(1 + 3 * (y / cell) + x / cell);
        });
        WritePicture(Project.Project / GetParam().Folder / "Bandes.png", strips);
        WritePicture(Project.Package / GetParam().Folder / "Commun.png", strips);
    }

    TFormSelCBAStrip& Open(const std::string& name, int32_t row)
    {
        Picker = GetParam().Make();
        Picker->Name = name;
        Picker->Row = row;
        Picker->show();
        return *Picker;
    }
    TScrollFrame* View() { return Control<TScrollFrame>(*Picker, "ScrollFrame1"); }
    QImage Cells() { return View()->viewport()->grab().toImage(); }
    QString SelectedRow()
    {
        auto* list = Control<TIconListBox>(*Picker, "IconListBox1");
        // With no row selected the result is an empty string, so the comparison fails instead of
        // reading a null item.
        return list->currentItem() ? list->currentItem()->text() : QString();
    }

    std::unique_ptr<TFormSelCBAStrip> Picker;
};

TEST_P(SelCBAStripTest, ThePresetPictureIsSelectedAndReadBackWithoutThePackageSuffix)
{
    Open("Commun", 5);
    EXPECT_EQ(Picker->windowTitle(), QString::fromUtf8(GetParam().Caption));
    EXPECT_EQ(SelectedRow(), QStringLiteral("Commun <QEL>"));
    Control<QPushButton>(*Picker, "ButtonOk")->click();
    EXPECT_EQ(Picker->result(), QDialog::Accepted);
    // The suffix belongs to the text of the list only; the name comes back as it was given.
    EXPECT_EQ(Picker->Name, "Commun");
    EXPECT_EQ(Picker->Row, 5);

    Open("Bandes", 0);
    EXPECT_EQ(SelectedRow(), QStringLiteral("Bandes"));
}

TEST_P(SelCBAStripTest, EachStripShowsItsFirstFrameFourAcrossWithTheChosenOneMarked)
{
    const int32_t cell = GetParam().Cell;
    Open("Bandes", 6);
    EXPECT_EQ(View()->ClientWidth(), 4 * cell);
    EXPECT_EQ(View()->ClientHeight(), 2 * cell);
    const QImage cells = Cells();
    for (int32_t row = 0; row < 8; ++row) {
        // Strips run left to right, then down: strip 6 is in column 2 of the second line.
        const int x = (row % 4) * cell, y = (row / 4) * cell;
        // The centre of the cell avoids both the transparent corner and the line of the cursor.
        EXPECT_EQ(CodedIndex(cells, x + cell / 2, y + cell / 2), 1 + 3 * row) << row;
    }
    // The white line of the cursor, one pixel inside strip 6's cell, and none around strip 5.
    EXPECT_EQ(cells.pixel(2 * cell + 1, cell + 1), qRgb(255, 255, 255));
    EXPECT_NE(cells.pixel(cell + 1, cell + 1), qRgb(255, 255, 255));
}

TEST_P(SelCBAStripTest, APressSelectsTheStripUnderItAndAPressPastTheCellsTheNearestOne)
{
    const int32_t cell = GetParam().Cell;
    Open("Bandes", 0);
    struct Press {
        QPoint At;
        int32_t Row;
    };
    for (const Press& press : {Press{{cell + 3, cell + 3}, 5}, Press{{3 * cell + 1, 2}, 3},
                               Press{{10 * cell, 10 * cell}, 7}, Press{{10 * cell, 2}, 3}}) {
        QTest::mousePress(View()->viewport(), Qt::LeftButton, {}, press.At);
        QTest::mouseRelease(View()->viewport(), Qt::LeftButton, {}, press.At);
        EXPECT_EQ(Picker->Row, press.Row) << press.At.x() << "," << press.At.y();
    }
    QTest::mouseDClick(View()->viewport(), Qt::LeftButton, {}, {cell / 2, cell + 2});
    EXPECT_EQ(Picker->result(), QDialog::Accepted);
    EXPECT_EQ(Picker->Row, 4);
}

INSTANTIATE_TEST_SUITE_P(Pickers, SelCBAStripTest, ::testing::ValuesIn(kPickers),
                         [](const ::testing::TestParamInfo<TPickerCase>& info) {
                             // The folder serves as the test's name because googletest takes no
                             // spaces or accents there, which rules out the caption.
                             return std::string(info.param.Folder);
                         });

}  // namespace
