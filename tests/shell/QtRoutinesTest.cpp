/*
 * Draws into small blue images and reads single pixels back to pin down the frame, hatching and
 * marching-ants routines, then runs EnableControls over live widgets. In the two frame tests a
 * pixel that is still blue was not drawn on. Rectangles are given as left, top, right and bottom,
 * with right and bottom lying just outside, so {2, 2, 18, 18} covers pixels 2 to 17.
 */
#include "shell/QtRoutines.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "controls/DashBox.h"
#include "controls/DialEdits.h"

namespace {

QImage Canvas(int size)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    return image;
}

QColor At(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }

}  // namespace

TEST(QtRoutines, SelectionAndPositionFramesAtTheirInsets)
{
    QImage image = Canvas(20);
    {
        QPainter painter(&image);
        DrawSelectionFrame(painter, {2, 2, 18, 18});
    }
    const QColor yellow(0xFF, 0xFF, 0x80);
    const QColor grey(0x20, 0x20, 0x20);
    EXPECT_EQ(At(image, 1, 1), QColor(Qt::blue));
    EXPECT_EQ(At(image, 2, 2), yellow);
    EXPECT_EQ(At(image, 17, 9), yellow);
    // Row 9 runs through the left edge of two nested frames, each one yellow pixel then one grey:
    // columns 2 and 3, then 6 and 7, four further in, with the ground showing between them.
    EXPECT_EQ(At(image, 3, 9), grey);
    EXPECT_EQ(At(image, 4, 9), QColor(Qt::blue));
    EXPECT_EQ(At(image, 6, 9), yellow);
    EXPECT_EQ(At(image, 7, 9), grey);
    EXPECT_EQ(At(image, 8, 9), QColor(Qt::blue));

    QImage position = Canvas(20);
    {
        QPainter painter(&position);
        DrawPositionFrame(painter, {0, 0, 16, 16});
    }
    // Here the band is four pixels thick, grey, two white, grey, and column 16 stays blue because
    // the right edge is exclusive.
    EXPECT_EQ(At(position, 0, 5), grey);
    EXPECT_EQ(At(position, 1, 5), QColor(Qt::white));
    EXPECT_EQ(At(position, 2, 5), QColor(Qt::white));
    EXPECT_EQ(At(position, 3, 5), grey);
    EXPECT_EQ(At(position, 15, 5), grey);
    EXPECT_EQ(At(position, 16, 5), QColor(Qt::blue));
}

TEST(QtRoutines, HatchingScrollsWithItsOrigin)
{
    // 16 pixels are enough: the loops reach x + 8 = 15 for the repeat and x + 3 = 10 for the
    // shift.
    QImage first = Canvas(16);
    QImage shifted = Canvas(16);
    {
        QPainter painter(&first);
        PaintHatchedBackground(painter, 0, 0);
    }
    {
        QPainter painter(&shifted);
        PaintHatchedBackground(painter, 3, 0);
    }
    const QColor ground = QApplication::palette().color(QPalette::Dark);
    const QColor hatch = QApplication::palette().color(QPalette::Button);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const QColor c = At(first, x, y);
            // Compared through rgb() because QColor's own equality also looks at the colour spec
            // and alpha.
            ASSERT_TRUE(c.rgb() == ground.rgb() || c.rgb() == hatch.rgb());
            // The same pattern, moved three pixels to the left.
            EXPECT_EQ(At(shifted, x, y), At(first, x + 3, y));
            EXPECT_EQ(At(first, x + 8, y + 8), c);
        }
}

TEST(QtRoutines, MarchingAntsStayInsideTheRectangleAndMove)
{
    auto draw = [](int phase) {
        QImage image = Canvas(20);
        QPainter painter(&image);
        DrawMarchingAnts(painter, phase, 1024, 0x000000, 0xFFFFFF, Qt::DotLine, {2, 2, 18, 18});
        return image;
    };
    const QImage a = draw(0);
    const QImage b = draw(1);
    bool moved = false;
    for (int x = 2; x < 18; ++x) {
        const QColor c = At(a, x, 2);
        EXPECT_TRUE(c == QColor(Qt::black) || c == QColor(Qt::white)) << x;
        // One differing pixel is enough, as a dash pattern moved by one step can leave many pixels
        // with the same colour.
        moved = moved || At(b, x, 2) != c;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(At(a, 1, 2), QColor(Qt::blue));
    EXPECT_EQ(At(a, 9, 9), QColor(Qt::blue));
    EXPECT_EQ(At(a, 18, 10), QColor(Qt::blue));
}

TEST(QtRoutines, EnableControlsGreysAndEmptiesTheFieldsItDisables)
{
    QWidget window;
    auto* label = new QLabel("Étiquette", &window);
    auto* combo = new QComboBox(&window);
    combo->addItems({"a", "b"});
    // A selection is set first so that its loss, -1 below, can be seen.
    combo->setCurrentIndex(1);
    auto* edit = new TDialEdit(&window);
    edit->setText("12");
    auto* dash = new TDashBox(&window);
    dash->SetText("0001:Interrupteur");
    auto* list = new QListWidget(&window);
    list->addItem("x");
    // What the user entered goes, what the form supplied stays: the combo loses its selection but
    // keeps both items, the edit and dash box are emptied, the label keeps its text and the list
    // its row.
    EnableControls(false, {label, combo, edit, dash, list});
    const QColor face = QApplication::palette().color(QPalette::Button);
    for (QWidget* control : std::initializer_list<QWidget*>{label, combo, edit, dash, list})
        EXPECT_FALSE(control->isEnabled());
    EXPECT_EQ(label->text(), "Étiquette");
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(combo->count(), 2);
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_TRUE(dash->Text().isEmpty());
    EXPECT_EQ(dash->Color().rgb(), face.rgb());
    EXPECT_EQ(combo->palette().color(QPalette::Base).rgb(), face.rgb());
    EXPECT_EQ(list->count(), 1);
    EnableControls(true, {combo, edit, dash, list});
    const QColor windowColour = QApplication::palette().color(QPalette::Base);
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_EQ(edit->palette().color(QPalette::Base).rgb(), windowColour.rgb());
    EXPECT_EQ(list->palette().color(QPalette::Base).rgb(), windowColour.rgb());
    EXPECT_EQ(dash->Color().rgb(), windowColour.rgb());
}
