/*
 * Checks where a standard dialog is placed: centred on its owner, then pushed back inside the
 * screen. The first tests call the placing function with plain rectangles, so they depend on no
 * real screen. The later ones show real windows while a hooker object is alive and read back where
 * they ended up. The hooker acts for as long as it exists, so it is created before the window it
 * should move is shown.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include "controls/CBTHooker.h"

TEST(CBTHooker, PlaceIsCentredOnTheOwnerAndKeptOnTheScreen)
{
    const TRect screen = Bounds(0, 0, 1920, 1040);
    struct Case {
        const char* Name;
        TRect Owner;
        TRect Place;
    };
    // For "right half" the owner's centre is 960 + 480 = 1440, less half the dialog's width 200,
    // which gives 1240; down, 520 - 75 = 445. Past the right edge, 1700 + 450 - 200 = 1950 is
    // brought back to 1920 - 400 = 1520.
    const Case cases[] = {
        // The owner maximised on the right half of a large screen.
        {"right half", Bounds(960, 0, 960, 1040), Bounds(1240, 445, 400, 150)},
        {"halves round toward zero", Bounds(101, 101, 401, 301), Bounds(101 + 200 - 200, 101 + 150 - 75, 400, 150)},
        {"past the right and bottom edges", Bounds(1700, 900, 900, 600), Bounds(1520, 890, 400, 150)},
        {"past the left and top edges", Bounds(-300, -200, 400, 300), Bounds(0, 0, 400, 150)},
    };
    for (const Case& c : cases) {
        // The dialog's own position 5, 5 plays no part in the result; its size does.
        const std::optional<TRect> place = StandardDialogPlace(Bounds(5, 5, 400, 150), c.Owner, screen);
        ASSERT_TRUE(place) << c.Name;
        EXPECT_EQ(*place, c.Place) << c.Name;
    }
}

TEST(CBTHooker, AnOwnerOffTheScreenLeavesTheDialogAlone)
{
    const TRect screen = Bounds(0, 0, 1920, 1040);
    EXPECT_FALSE(StandardDialogPlace(Bounds(5, 5, 400, 150), Bounds(-32000, -32000, 160, 24), screen));
    // This owner ends at -400 + 400 = 0, so it touches the screen's left edge without overlapping
    // it.
    EXPECT_FALSE(StandardDialogPlace(Bounds(5, 5, 400, 150), Bounds(-400, 10, 400, 300), screen));
    // On a screen to the left of the first one, its own left edge counts.
    EXPECT_TRUE(StandardDialogPlace(Bounds(5, 5, 100, 100), Bounds(-1500, 10, 400, 300), Bounds(-1920, 0, 1920, 1040)));
}

TEST(CBTHooker, KnowsTheStandardDialogs)
{
    QMessageBox box;
    QDialog dialog;
    EXPECT_TRUE(IsStandardDialog(&box));
    EXPECT_FALSE(IsStandardDialog(&dialog));
}

namespace {

// QRect::center() works from the last pixel inside the rectangle; this adds half the size to the
// corner, as the placing does.
QPoint CentreOf(const QRect& r) { return QPoint(r.x() + r.width() / 2, r.y() + r.height() / 2); }

}  // namespace

TEST(CBTHooker, CentresAMessageBoxWithoutParentOverTheMainWindow)
{
    QWidget mainWindow;
    mainWindow.setGeometry(40, 60, 300, 200);
    mainWindow.show();
    QMessageBox box(QMessageBox::Information, "Titre", "Un message assez long pour la boîte.");

    {
        TCBTHooker hooker(&mainWindow);
        box.show();
        const QPoint offset = CentreOf(box.frameGeometry()) - CentreOf(mainWindow.frameGeometry());
        // Halving odd sizes drops half a pixel, so the two centres may differ by one.
        EXPECT_LE(std::abs(offset.x()), 1);
        EXPECT_LE(std::abs(offset.y()), 1);
        EXPECT_TRUE(box.screen()->availableGeometry().contains(box.frameGeometry()));
        box.hide();
    }
    // Without the hooker Qt places it on its own.
    box.move(0, 0);
    box.show();
    EXPECT_EQ(box.frameGeometry().topLeft(), QPoint(0, 0));
}

TEST(CBTHooker, LeavesOtherWindowsWhereTheyAre)
{
    QWidget mainWindow;
    mainWindow.setGeometry(40, 60, 300, 200);
    mainWindow.show();
    // The hooker is in force here, but a plain widget is no standard dialog and keeps its
    // position.
    TCBTHooker hooker(&mainWindow);
    QWidget window;
    window.setGeometry(500, 300, 100, 80);
    window.show();
    EXPECT_EQ(window.geometry().topLeft(), QPoint(500, 300));
}

TEST(CBTHooker, KeepsABoxOverAWindowAtTheScreenEdgeOnTheScreen)
{
    QWidget mainWindow;
    mainWindow.show();
    const QRect screen = mainWindow.screen()->availableGeometry();
    QWidget owner;
    // The owner's centre is 70 pixels from the right edge, so a centred box wider than 140 would
    // stick out.
    owner.setGeometry(screen.x() + screen.width() - 120, screen.y() + screen.height() - 90, 100, 80);
    owner.show();
    TCBTHooker hooker(&mainWindow);
    QMessageBox box(QMessageBox::Warning, "Titre", "Un message assez long pour dépasser le bord.",
                    QMessageBox::Ok, &owner);
    box.show();
    EXPECT_TRUE(screen.contains(box.frameGeometry()));
    // Pushed back just far enough: the box ends on the last column of the screen.
    EXPECT_EQ(box.frameGeometry().right(), screen.right());
}
