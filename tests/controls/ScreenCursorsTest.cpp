/*
 * Checks a table of numbered cursors and the choice of one number as the application's override
 * cursor. Both tests work on the same global cursor state, so each ends by selecting crDefault,
 * which takes the override away again; the first test asserts at its start that none is set.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "controls/ScreenCursors.h"

namespace {

TEST(ScreenCursorsTest, NumberedCursorsShowOverTheWholeApplication)
{
    EXPECT_FALSE(HasScreenCursorEntry(3));
    EXPECT_EQ(ScreenCursorEntry(3).shape(), Qt::ArrowCursor);
    SetScreenCursorEntry(3, QCursor(Qt::CrossCursor));
    SetScreenCursorEntry(4, QCursor(Qt::PointingHandCursor));
    EXPECT_EQ(ScreenCursorEntry(3).shape(), Qt::CrossCursor);

    // Filling entries must not show anything yet; only selecting a number does.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    SetScreenCursor(3);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    SetScreenCursor(4);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::PointingHandCursor);
    SetScreenCursorEntry(4, QCursor(Qt::SizeAllCursor));  // the shown entry changes at once
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::SizeAllCursor);
    EXPECT_EQ(ScreenCursor(), 4);

    SetScreenCursor(crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(ScreenCursor(), crDefault);
}

TEST(ScreenCursorsTest, TheWaitCursorOfALongOperationStaysIndependent)
{
    SetScreenCursorEntry(5, QCursor(Qt::CrossCursor));
    SetScreenCursor(5);
    // Qt stacks override cursors, so the restore has to bring back entry 5, not the plain cursor.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::CrossCursor);
    SetScreenCursor(crDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

}  // namespace
