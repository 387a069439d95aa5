/*
 * Checks two separate controls: a tree view that selects the node under a mouse press and opens a
 * popup menu for it, and a hint window placed just below the visible part of the current cursor.
 * For the tree, a right press selects, and the release reports the node and then opens the menu.
 * For the hint, the cursor picture is measured from its hot spot downwards, and the result is the
 * distance between the given point and the window.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QBitmap>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "controls/MobileHint.h"
#include "controls/SmartTree.h"

namespace {

// The window owns the tree and the tree owns its items. Each member uses the ones declared before
// it, so their order matters.
struct SmartTreeTest : ::testing::Test {
    QWidget Window;
    TSmartTreeView* Tree = new TSmartTreeView(&Window);
    QTreeWidgetItem* Root = new QTreeWidgetItem(Tree, {"Racine"});
    QTreeWidgetItem* Town = new QTreeWidgetItem(Root, {"Ville"});
    QTreeWidgetItem* Cave = new QTreeWidgetItem(Root, {"Grotte"});
    QMenu Menu;
    QSignalSpy Selected{Tree, &TSmartTreeView::OnPopupSelect};

    void SetUp() override
    {
        Menu.addAction("Propriétés");
        Tree->SetPopupMenu(&Menu);
        // Items under a collapsed node have no visible rectangle, and At() would then give no
        // usable point for the two children.
        Tree->expandAll();
        Tree->setGeometry(0, 0, 200, 200);
        Window.resize(220, 220);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        // A known starting node: the tests can tell a changed selection from one left alone.
        Tree->setCurrentItem(Root);
    }

    // visualItemRect uses viewport coordinates, which is why the mouse events are sent to the
    // viewport and not to the tree.
    QPoint At(QTreeWidgetItem* item) const { return Tree->visualItemRect(item).center(); }
};

TEST_F(SmartTreeTest, RightClickSelectsAndReportsTheNodeBeforeTheMenu)
{
    QObject::connect(Tree, &TSmartTreeView::OnPopupSelect, [&](QTreeWidgetItem* node) {
        // At the time of the signal the selection is reported but the menu is still closed, so a
        // handler can adapt the menu to the node first.
        EXPECT_EQ(node, Cave);
        EXPECT_FALSE(Menu.isVisible());
    });
    QTest::mousePress(Tree->viewport(), Qt::RightButton, {}, At(Cave));
    EXPECT_EQ(Tree->currentItem(), Cave);
    EXPECT_EQ(Selected.count(), 0);
    QTest::mouseRelease(Tree->viewport(), Qt::RightButton, {}, At(Cave));
    EXPECT_EQ(Selected.count(), 1);
    // This is checked right after the release, so opening the menu must not block until an entry
    // is chosen.
    EXPECT_TRUE(Menu.isVisible());
    Menu.hide();
}

TEST_F(SmartTreeTest, RightClickOnEmptySpaceOpensNoMenu)
{
    // Three rows of text end well above y = 190 in a tree 200 pixels high, so no node is hit and
    // Root stays current.
    QTest::mouseClick(Tree->viewport(), Qt::RightButton, {}, QPoint(100, 190));
    EXPECT_EQ(Selected.count(), 0);
    EXPECT_FALSE(Menu.isVisible());
    EXPECT_EQ(Tree->currentItem(), Root);
}

TEST_F(SmartTreeTest, LeftPressSelectsTheNodeUnderTheCursor)
{
    QTest::mouseClick(Tree->viewport(), Qt::LeftButton, {}, At(Town));
    EXPECT_EQ(Tree->currentItem(), Town);
    EXPECT_FALSE(Menu.isVisible());
}

TEST(MobileHintTest, VisibleHeightOfTheCursorBelowItsHotSpot)
{
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 0; y <= 20; ++y)
        picture.setPixel(3, y, qRgba(0, 0, 0, 255));
    // The lowest opaque row is 20 and the hot spot is at row 5, leaving 20 - 5 = 15. The
    // transparent rows further down do not count.
    EXPECT_EQ(TMobileHint::CursorVisibleHeight(QCursor(QPixmap::fromImage(picture), 0, 5)), 15);

    QImage mask(16, 16, QImage::Format_Mono);
    mask.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});  // 1: a visible pixel
    mask.fill(0);
    for (int y = 0; y <= 9; ++y)
        mask.setPixel(2, y, 1);
    const QBitmap bits = QBitmap::fromImage(mask);
    // The same bitmap serves as picture and mask: set bits are black, the others transparent. Row
    // 9 less the hot spot at 1 gives 8.
    EXPECT_EQ(TMobileHint::CursorVisibleHeight(QCursor(bits, bits, 2, 1)), 8);

    // A standard shape carries no picture to measure, so a fixed height is used instead.
    EXPECT_EQ(TMobileHint::CursorVisibleHeight(QCursor(Qt::ArrowCursor)),
              TMobileHint::kSystemCursorHeight);
}

TEST(MobileHintTest, ShowsBelowTheCursorAndHidesWhenTheApplicationIsDeactivated)
{
    QWidget window;
    window.resize(200, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    TMobileHint hint;
    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    picture.fill(qRgba(0, 0, 0, 255));
    // ShowHint measures the cursor in force, so the override must be set before the call and can
    // go right after it. All 32 rows are opaque: the last is 31, the hot spot 10, and the hint
    // appears 21 pixels below the point.
    QApplication::setOverrideCursor(QCursor(QPixmap::fromImage(picture), 0, 10));
    hint.ShowHint(QPoint(40, 50), "Première ligne\rSeconde ligne");
    QApplication::restoreOverrideCursor();
    TMobileHintWindow* shown = hint.HintWindow();
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->pos(), QPoint(40, 50 + 21));
    // A carriage return separates lines in the hint text and arrives in the window as a line feed.
    EXPECT_EQ(shown->text(), "Première ligne\nSeconde ligne");

    // Counts the runs of another listener of the same signal, to show that hiding the hint does
    // not keep it from being called.
    int ownHandlerRuns = 0;
    // Connected for this test's window only, so that it ends with the test.
    QObject::connect(qApp, &QGuiApplication::applicationStateChanged, &window,
                     [&](Qt::ApplicationState state) { ownHandlerRuns += state != Qt::ApplicationActive; });
    // The offscreen platform never deactivates: tell the application's listeners directly.
    ASSERT_TRUE(QMetaObject::invokeMethod(qApp, "applicationStateChanged", Qt::DirectConnection,
                                          Q_ARG(Qt::ApplicationState, Qt::ApplicationInactive)));
    EXPECT_FALSE(shown->isVisible());
    EXPECT_EQ(ownHandlerRuns, 1);
}

}  // namespace
