/*
 * Checks what two picture pickers list, draw and return: one shows a whole chip set at half size,
 * the other the first 320 x 240 pixels of an interface picture. The test pictures use a palette
 * whose colours survive 16-bit drawing, so a grabbed view pixel can be turned back into its
 * palette index and compared with the source. Each test writes its pictures first, presets a name
 * and then shows the dialog.
 */
#include "database/SelChipSet.h"

#include <functional>

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>

#include "controls/IconListBox.h"
#include "controls/ScrollFrame.h"
#include "database/SelAccessory.h"
#include "tests/shell/ShellDialogs.h"

namespace {

// Palette entry I keeps its own 16-bit colour: red (I mod 32) x 8, green (I div 32) x 4.
Picture ExactPicture(int32_t width, int32_t height, const std::function<uint8_t(int32_t x, int32_t y)>& pixel)
{
    Picture picture;
    picture.SetFormat(width, height, 8);
    // All 256 entries exist, so any byte a pixel function returns has a colour.
    picture.Palette.resize(256);
    for (int i = 0; i < 256; ++i)
        picture.Palette[i] = {static_cast<uint8_t>((i & 31) << 3), static_cast<uint8_t>((i >> 5) << 2), 0, 0};
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            picture.ScanLine(y)[x] = pixel(x, y);
    return picture;
}

int IndexAt(const QImage& view, int x, int y)
{
    const QRgb rgb = view.pixel(x, y);
    // The shifts undo the palette and drop low bits that the widening from 16-bit colour may fill.
    // Index 200 is painted as red 64 and green 24, and comes back as 8 + 32 * 6.
    return (qRed(rgb) >> 3) + 32 * (qGreen(rgb) >> 2);
}

QStringList Rows(const TIconListBox* list)
{
    QStringList rows;
    for (int row = 0; row < list->count(); ++row)
        rows << list->item(row)->text();
    return rows;
}

QImage View(TFormSelGraphic& dialog)
{
    return Control<TScrollFrame>(dialog, "ScrollFrame1")->viewport()->grab().toImage();
}

class SelChipSetTest : public ::testing::Test {
protected:
    // Built anew for each test, so pictures written by one test are not listed in another.
    TProjectFixture Project;
};

TEST_F(SelChipSetTest, ChipSetPickerShowsTheWholeSheetAtHalfSize)
{
    // Each 2 x 2 block of the sheet its own index, so that halving keeps one per view pixel.
    const auto pixel = [](int32_t x, int32_t y) { return static_cast<uint8_t>((x / 2) % 32 + 32 * ((y / 2) % 8)); };
    WritePicture(Project.Project / "ChipSet" / "Forest.png", ExactPicture(480, 256, pixel));
    WritePicture(Project.Package / "ChipSet" / "Castle.png", ExactPicture(480, 256, pixel));
    TFormSelChipSet dialog(nullptr);
    dialog.Name = "Castle";
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Sélectionnez le chipset");
    // Pictures of the project come before those of the package, which is why Forest stands ahead
    // of Castle.
    EXPECT_EQ(Rows(Control<TIconListBox>(dialog, "IconListBox1")), QStringList({"Forest", "Castle <QEL>"}));
    EXPECT_EQ(dialog.Name, "Castle");
    auto* frame = Control<TScrollFrame>(dialog, "ScrollFrame1");
    EXPECT_EQ(QSize(frame->ClientWidth(), frame->ClientHeight()), QSize(240, 128));
    const QImage view = View(dialog);
    // View pixel (17, 5) comes from sheet pixel (34, 10), whose index is 17 + 32 * 5 = 177. The
    // last point checks the far corner.
    for (const QPoint at : {QPoint(0, 0), QPoint(17, 5), QPoint(120, 64), QPoint(239, 127)})
        EXPECT_EQ(IndexAt(view, at.x(), at.y()), pixel(2 * at.x(), 2 * at.y())) << at.x() << "," << at.y();

    auto* list = Control<TIconListBox>(dialog, "IconListBox1");
    // The double click replaces the preset name with that of the first row and accepts in one go.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Name, "Forest");
}

TEST_F(SelChipSetTest, ASmallOrBrokenChipSetLeavesTheRestBlack)
{
    WritePicture(Project.Project / "ChipSet" / "Small.png", ExactPicture(100, 50, [](int32_t, int32_t) { return 9; }));
    WriteFileBytes(Project.Project / "ChipSet" / "Broken.png", "not a picture");
    TFormSelChipSet dialog(nullptr);
    dialog.Name = "Small";
    dialog.show();
    QImage view = View(dialog);
    // Halved, the 100 x 50 picture covers 50 x 25, so (49, 24) is its last pixel and (51, 26) lies
    // outside.
    EXPECT_EQ(IndexAt(view, 49, 24), 9);
    EXPECT_EQ(view.pixel(51, 26), qRgb(0, 0, 0));

    dialog.Name = "Broken";
    // The dialog is already open, so the list has to be filled again to take up the new name.
    dialog.FillList();
    EXPECT_EQ(dialog.Name, "Broken");
    view = View(dialog);
    // This point showed index 9 a moment ago: a picture that cannot be read clears the view, while
    // its name stays selected.
    EXPECT_EQ(view.pixel(10, 10), qRgb(0, 0, 0));
}

TEST_F(SelChipSetTest, AccessoryPickerShowsTheFirstScreenAtFullSize)
{
    // Values from 1 to 100 mark the first screen and 200 the rest, so a shifted or shrunken view
    // would show. The point (57, 3) must read 58.
    const auto pixel = [](int32_t x, int32_t y) { return static_cast<uint8_t>(x < 320 && y < 240 ? 1 + x % 100 : 200); };
    WritePicture(Project.Project / "Frame" / "Wood.png", ExactPicture(640, 480, pixel));
    WritePicture(Project.Project / "Frame" / "Stone.png", ExactPicture(320, 240, [](int32_t, int32_t) { return 7; }));
    TFormSelAccessory dialog(nullptr);
    dialog.Name = "Wood";
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Sélectionnez l'interface");
    // The list is sorted by name, not by the order of writing.
    EXPECT_EQ(Rows(Control<TIconListBox>(dialog, "IconListBox1")), QStringList({"Stone", "Wood"}));
    auto* frame = Control<TScrollFrame>(dialog, "ScrollFrame1");
    EXPECT_EQ(QSize(frame->ClientWidth(), frame->ClientHeight()), QSize(320, 240));
    const QImage view = View(dialog);
    for (const QPoint at : {QPoint(0, 0), QPoint(57, 3), QPoint(319, 239)})
        EXPECT_EQ(IndexAt(view, at.x(), at.y()), pixel(at.x(), at.y())) << at.x() << "," << at.y();

    // A double click on the picture accepts too, and keeps the name.
    QTest::mouseDClick(frame->viewport(), Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Name, "Wood");
}

}  // namespace
