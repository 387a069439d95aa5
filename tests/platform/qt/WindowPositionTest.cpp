/*
 * Checks the placing of real Qt windows against the primary screen, and the mouse move that
 * RefreshCursorPos sends. Places are worked out from the screen's available area, so the tests do
 * not assume that it starts at (0, 0).
 */
#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/qt/WindowPosition.h"

namespace {

// Counts the moves it gets and keeps the last position in its own coordinates.
class TMoveCounter : public QWidget {
public:
    int Moves = 0;
    QPoint Last;

protected:
    void mouseMoveEvent(QMouseEvent* event) override
    {
        ++Moves;
        Last = event->position().toPoint();
    }
};

}  // namespace

TEST(WindowPosition, DialogsGoOverTheirOwnerInsideTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.setGeometry(screen.x() + 100, screen.y() + 80, 400, 300);
    QDialog dialog(&owner);
    dialog.resize(200, 100);

    CenterOnOwner(&dialog);
    // Half of what the owner has to spare on each side: 100 + (400 - 200) / 2 = 200 and 80 + (300
    // - 100) / 2 = 180.
    EXPECT_EQ(dialog.frameGeometry().topLeft(), QPoint(screen.x() + 200, screen.y() + 180));

    PlaceOnOwner(&dialog, 20, 10);
    const QPoint client = owner.geometry().topLeft();
    EXPECT_EQ(dialog.frameGeometry().topLeft(), client + QPoint(20, 10));

    PlaceOnOwner(&dialog, screen.width(), screen.height());  // far past the corner
    // QRect::right() and bottom() name the last pixel inside, hence the + 1.
    EXPECT_EQ(dialog.frameGeometry().topLeft(),
              QPoint(screen.right() + 1 - dialog.frameGeometry().width(),
                     screen.bottom() + 1 - dialog.frameGeometry().height()));

    dialog.move(screen.x() - 50, screen.y() - 50);
    KeepOnScreen(&dialog);
    EXPECT_EQ(dialog.frameGeometry().topLeft(), screen.topLeft());
}

TEST(WindowPosition, RefreshCursorPosSendsAMoveToTheWindowBelow)
{
    TMoveCounter widget;
    // Without tracking, a widget gets moves only while a button is held.
    widget.setMouseTracking(true);
    widget.setGeometry(50, 50, 200, 200);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    QCursor::setPos(widget.mapToGlobal(QPoint(30, 40)));
    QApplication::processEvents();
    // Setting the cursor may itself have sent a move; it is handled above and the count cleared,
    // so that only the refresh is counted.
    widget.Moves = 0;

    RefreshCursorPos();
    QApplication::processEvents();
    EXPECT_EQ(widget.Moves, 1);
    EXPECT_EQ(widget.Last, QPoint(30, 40));
}
