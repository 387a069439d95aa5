/*
 * Checks the attribute page of the database editor and the swatches of the colour picker on real
 * widgets. The fixture fills two records before the page opens; the tests then work the controls
 * and read the outcome back from the record in DBAttrib, the row text in DataList and the
 * Modifications counter. The picker's test needs no page: it paints one item into a small image
 * and compares single pixels.
 */
#include "database/ED_Attrib.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QTest>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/DialEdits.h"
#include "controls/SmartListBox.h"
#include "database/ColorPicker.h"
#include "platform/Clipboard.h"
#include "tests/database/PageFixture.h"
#include "tests/shell/ShellDialogs.h"

namespace {

class AttribPageTest : public PageFixture<TFormEDAttrib> {
protected:
    AttribPageTest()
    {
        DBAttrib->SetCount(2);
        DBAttrib->FindItem(1)->Name = "Epée";
        // Record 2 differs from record 1 in name, Magic and two grades, so a control left unfilled
        // by a selection shows up in the first test.
        TZynAttribItem& second = *DBAttrib->FindItem(2);
        second.Name = "Feu";
        second.Magic = 1;
        second.RankA = 500;
        second.RankE = -200;
    }

    // Grades count from 0 here and from 1 in the widget names: Grade(4) is DialEdit5, the one tied
    // to RankE.
    TDialEdit* Grade(int grade) { return Get<TDialEdit>(("DialEdit" + std::to_string(grade + 1)).c_str()); }
};

TEST_F(AttribPageTest, ShowsTheRecordWithoutAChangeAndWritesEachField)
{
    EXPECT_TRUE(HasDataBasePage(TDataBaseTab::Attrib));
    Open();
    Select(2);
    EXPECT_EQ(Get<QLineEdit>("OverEdit1")->text(), "Feu");
    EXPECT_TRUE(Get<QRadioButton>("RadioButton2")->isChecked());
    EXPECT_FALSE(Get<QRadioButton>("RadioButton1")->isChecked());
    EXPECT_EQ(Grade(0)->Value(), 500);
    EXPECT_EQ(Grade(4)->Value(), -200);
    Select(1);
    EXPECT_TRUE(Get<QRadioButton>("RadioButton1")->isChecked());
    // Filling the controls from a record changes their values, yet must not count as an edit.
    EXPECT_EQ(Modifications, 0);

    TZynAttribItem& first = *DBAttrib->FindItem(1);
    QApplication::clipboard()->setText("Tranchant");  // nine characters, pasted: eight are kept
    Get<QLineEdit>("OverEdit1")->selectAll();
    QTest::keyClick(Get<QLineEdit>("OverEdit1"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(first.Name, "Tranchan");
    EXPECT_EQ(Get<TSmartListBox>("DataList")->item(0)->text(), "0001:Tranchan");
    Get<QRadioButton>("RadioButton2")->click();
    EXPECT_EQ(first.Magic, 1);
    Get<QRadioButton>("RadioButton1")->click();
    EXPECT_EQ(first.Magic, 0);

    int32_t TZynAttribItem::*const fields[] = {&TZynAttribItem::RankA, &TZynAttribItem::RankB,
                                               &TZynAttribItem::RankC, &TZynAttribItem::RankD,
                                               &TZynAttribItem::RankE};
    for (int grade = 0; grade < 5; ++grade) {
        Grade(grade)->SetValue(700 + grade);
        EXPECT_EQ(first.*fields[grade], 700 + grade) << grade;
    }
    // One paste, two clicks on the Magic buttons and five grades make 8; each edit counts exactly
    // once.
    EXPECT_EQ(Modifications, 8);
    Page->Menu_DataCopyClick();
    EXPECT_TRUE(Clipboard().HasFormat(580));
}

TEST_F(AttribPageTest, ClearedAttributeShowsTheDefaultGradesAndOnlyEGoesNegative)
{
    Open();
    Page->Menu_DataClearClick();
    const int32_t defaults[] = {300, 200, 100, 50, 0};
    for (int grade = 0; grade < 5; ++grade)
        EXPECT_EQ(Grade(grade)->Value(), defaults[grade]) << grade;
    EXPECT_EQ(Get<TSmartListBox>("DataList")->item(0)->text(), "0001:");

    // The first four grades stop at 0, so -5 reads back as 0. The fifth goes down to -999, and
    // -1500 is held there.
    for (int grade = 0; grade < 4; ++grade) {
        Grade(grade)->SetValue(-5);
        EXPECT_EQ(Grade(grade)->Value(), 0) << grade;
    }
    Grade(4)->SetValue(-999);
    EXPECT_EQ(DBAttrib->FindItem(1)->RankE, -999);
    Grade(4)->SetValue(-1500);
    EXPECT_EQ(Grade(4)->Value(), -999);
}

// The swatch of item Index drawn into a 30 by 14 rectangle at (0, 0) on white.
QImage Swatch(TColorPicker& picker, int index, bool closedBox)
{
    QImage image(30, 14, QImage::Format_RGB32);
    // Gray is neither the background passed in nor a swatch colour, so the white margins checked
    // below prove that DrawItem paints its own background.
    image.fill(Qt::gray);
    QPainter canvas(&image);
    picker.DrawItem(canvas, index, QRect(0, 0, 30, 14), Qt::white, closedBox);
    return image;
}

TEST(ColorPicker, DrawsEachItemTextAsAnOutlinedSwatch)
{
    TColorPicker picker;
    picker.addItems({QString::number(0x0000FF), QStringLiteral("rouge"), QString::number(0xFF8000)});
    // The item text is a decimal number with red in the low byte: 0xFF8000 has 0x00 red, 0x80
    // green and 0xFF blue, hence (0, 128, 255). Text that is no number gives black.
    EXPECT_EQ(picker.ItemColor(0), QColor(255, 0, 0));
    EXPECT_EQ(picker.ItemColor(1), QColor(0, 0, 0));
    EXPECT_EQ(picker.ItemColor(2), QColor(0, 128, 255));

    const QImage red = Swatch(picker, 0, false);
    // A 2 pixel margin of the background, the black outline, the colour inside.
    EXPECT_EQ(red.pixelColor(1, 7), QColor(Qt::white));
    EXPECT_EQ(red.pixelColor(2, 7), QColor(Qt::black));
    EXPECT_EQ(red.pixelColor(3, 7), QColor(255, 0, 0));
    EXPECT_EQ(red.pixelColor(27, 7), QColor(Qt::black));
    EXPECT_EQ(red.pixelColor(28, 7), QColor(Qt::white));
    EXPECT_EQ(red.pixelColor(15, 1), QColor(Qt::white));
    // The outlined box spans columns 2 to 27 and rows 2 to 11, both ends included, in the 30 by 14
    // rectangle.
    EXPECT_EQ(red.pixelColor(15, 11), QColor(Qt::black));
    EXPECT_EQ(red.pixelColor(15, 12), QColor(Qt::white));
    EXPECT_EQ(Swatch(picker, 1, false).pixelColor(15, 7), QColor(Qt::black));

    // In the closed box the swatch is a pixel larger on each side.
    const QImage closed = Swatch(picker, 0, true);
    EXPECT_EQ(closed.pixelColor(1, 7), QColor(Qt::black));
    EXPECT_EQ(closed.pixelColor(2, 7), QColor(255, 0, 0));
    EXPECT_EQ(closed.pixelColor(15, 12), QColor(Qt::black));
}

}  // namespace
