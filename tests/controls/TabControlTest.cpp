/*
 * Checks a tab control that arranges its captions in one row or several, keeps a selected index
 * and reserves a client area below the tabs for child widgets. Most tests read the geometry
 * through TabRect and RowCount and feed the same rectangles back as mouse positions. Selecting a
 * tab in multi-line mode can move its row, so a rectangle is valid only until the next selection.
 * The last tests check that layouts inside the control respect the client area and its size needs.
 */
#include "controls/TabControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Seventeen captions, too many for one row of the fixture's 777 pixels, so multi-line mode has to
// wrap. The tests also need the higher indexes, such as 5, to exist.
const QStringList kLongTabs{"Héros", "Classes", "Compétences", "Objets", "Monstres", "Groupes de monstres",
                            "Attributs", "Statuts", "Animations des coups", "Animations des héros",
                            "Options des combats", "Types de terrains", "Gestion des chipsets",
                            "Messages et dialogues", "Système", "Menus", "Evènements communs"};

// The control belongs to Owner, which deletes it. Its geometry is fixed by hand, without a layout,
// so that the width the rows must fill is known.
class TabControlTest : public ::testing::Test {
protected:
    TabControlTest()
    {
        Tabs = new TTabControl(&Owner);
        Tabs->SetTabs(kLongTabs);
        Tabs->setGeometry(0, 0, 777, 400);
        Owner.resize(800, 420);
        Owner.show();
    }

    QWidget Owner;
    TTabControl* Tabs;
};

}  // namespace

TEST_F(TabControlTest, MultiLineTabsFillRowsAsWideAsTheControl)
{
    EXPECT_EQ(Tabs->RowCount(), 1);  // one clipped row while not multi-line
    Tabs->SetMultiLine(true);
    ASSERT_GT(Tabs->RowCount(), 1);
    const int height = Tabs->TabRect(0).height();
    for (int i = 0; i < Tabs->Count(); ++i) {
        const QRect tab = Tabs->TabRect(i);
        // A row is recognised by its top edge: a tab whose neighbour has another top starts or
        // ends a row. This holds wherever the row itself is placed.
        const bool firstInRow = i == 0 || Tabs->TabRect(i - 1).top() != tab.top();
        const bool lastInRow = i == Tabs->Count() - 1 || Tabs->TabRect(i + 1).top() != tab.top();
        if (firstInRow) {
            EXPECT_EQ(tab.left(), 2) << i;
        } else {
            // QRect::right() is left + width - 1, so the sum is written out; adjoining tabs leave
            // no gap and do not overlap.
            EXPECT_EQ(tab.left(), Tabs->TabRect(i - 1).left() + Tabs->TabRect(i - 1).width()) << i;
        }
        if (lastInRow) {
            // Both sides keep 2 pixels free, so at a width of 777 the last tab of a row ends at
            // 775.
            EXPECT_EQ(tab.left() + tab.width(), Tabs->width() - 2) << i;
        }
        // Stretching a row to the full width must never cost a caption the room for its text.
        EXPECT_GE(tab.width(), Tabs->fontMetrics().horizontalAdvance(kLongTabs[i])) << i;
    }
    // The client area starts below the rows.
    EXPECT_EQ(Tabs->contentsMargins().top(), Tabs->RowCount() * height + 4);
}

TEST_F(TabControlTest, ASingleRowGivesEachCaptionTheRoomTheStylesTabBarGivesIt)
{
    const QStringList captions{"Points de vie (HP)", "Points de magie (MP)", "Attaque", "Agilité"};
    Tabs->SetTabs(captions);
    // A plain QTabBar supplies the reference widths. Without eliding or expanding, and at 2000
    // pixels wide, it gives its tabs their natural size, neither shortened nor stretched.
    QTabBar bar;
    bar.setFont(Tabs->font());
    bar.setElideMode(Qt::ElideNone);
    bar.setExpanding(false);
    for (const QString& caption : captions)
        bar.addTab(caption);
    bar.resize(2000, 40);
    for (int i = 0; i < captions.size(); ++i)
        EXPECT_GE(Tabs->TabRect(i).width(), bar.tabRect(i).width()) << captions[i].toStdString();
}

TEST_F(TabControlTest, TheSelectedTabsRowMovesNextToTheClientArea)
{
    Tabs->SetMultiLine(true);
    // The tabs' lower edge, where the client area begins: the number of rows times the height of
    // one.
    const int bottom = Tabs->RowCount() * Tabs->TabRect(0).height();
    Tabs->SetTabIndex(0);
    EXPECT_EQ(Tabs->TabRect(0).top() + Tabs->TabRect(0).height(), bottom);
    const int last = Tabs->Count() - 1;
    // The first and the last tab are in different rows here, so only one of them can touch the
    // client area at a time.
    EXPECT_LT(Tabs->TabRect(last).top() + Tabs->TabRect(last).height(), bottom);
    Tabs->SetTabIndex(last);
    EXPECT_EQ(Tabs->TabRect(last).top() + Tabs->TabRect(last).height(), bottom);
    EXPECT_LT(Tabs->TabRect(0).top() + Tabs->TabRect(0).height(), bottom);
    // Hit testing must use the rows as they are placed now, after the selection has moved them.
    EXPECT_EQ(Tabs->TabAt(Tabs->TabRect(0).center()), 0);
}

TEST_F(TabControlTest, OnlyTheUsersChoiceOfAnotherTabFiresOnChange)
{
    Tabs->SetMultiLine(true);
    QSignalSpy changes(Tabs, &TTabControl::OnChange);
    // Selecting by code changes the index silently, so callers can set it without triggering their
    // own handler.
    Tabs->SetTabIndex(5);
    EXPECT_EQ(changes.count(), 0);
    QTest::mouseClick(Tabs, Qt::LeftButton, {}, Tabs->TabRect(3).center());
    EXPECT_EQ(Tabs->TabIndex(), 3);
    EXPECT_EQ(changes.count(), 1);
    // The rectangle is asked for again because the first click may have moved the row of tab 3.
    // Clicking the tab already selected is no change.
    QTest::mouseClick(Tabs, Qt::LeftButton, {}, Tabs->TabRect(3).center());
    EXPECT_EQ(changes.count(), 1);
    QTest::keyClick(Tabs, Qt::Key_Right);
    EXPECT_EQ(Tabs->TabIndex(), 4);
    EXPECT_EQ(changes.count(), 2);
    Tabs->SetTabIndex(0);
    // At the first tab there is no wrap to the last one: the index stays 0 and nothing is fired.
    QTest::keyClick(Tabs, Qt::Key_Left);
    EXPECT_EQ(Tabs->TabIndex(), 0);
    EXPECT_EQ(changes.count(), 2);
    // Below the tabs lies the client area, no tab.
    QTest::mouseClick(Tabs, Qt::LeftButton, {}, QPoint(100, 390));
    EXPECT_EQ(Tabs->TabIndex(), 0);
}

TEST_F(TabControlTest, HotTrackingFollowsTheMouse)
{
    QTest::mouseMove(Tabs, Tabs->TabRect(2).center());
    // Hot tracking is off until it is enabled, and -1 stands for no tab under the mouse.
    EXPECT_EQ(Tabs->HotIndex(), -1);
    Tabs->SetHotTrack(true);
    QTest::mouseMove(Tabs, Tabs->TabRect(3).center());
    EXPECT_EQ(Tabs->HotIndex(), 3);
    QTest::mouseMove(Tabs, QPoint(100, 390));
    EXPECT_EQ(Tabs->HotIndex(), -1);
}

TEST_F(TabControlTest, NewTabsKeepTheSelectionOnlyWhereItStillExists)
{
    Tabs->SetTabIndex(2);
    Tabs->SetTabs({"Un", "Deux", "Trois", "Quatre"});
    // Index 2 exists among four captions and is kept, although the text behind it has changed.
    // With a single caption it is gone, and the selection becomes -1 instead of moving to another
    // tab.
    EXPECT_EQ(Tabs->TabIndex(), 2);
    Tabs->SetTabs({"Un"});
    EXPECT_EQ(Tabs->TabIndex(), -1);
    Tabs->SetTabIndex(7);
    EXPECT_EQ(Tabs->TabIndex(), -1);
}

TEST_F(TabControlTest, ChildrenOfItsLayoutSitInTheClientArea)
{
    Tabs->SetMultiLine(true);
    auto* layout = new QVBoxLayout(Tabs);
    auto* child = new QLabel(QStringLiteral("page"), Tabs);
    layout->addWidget(child);
    // One pixel taller than the fixture made it, so that a real resize takes place.
    Tabs->resize(777, 401);
    // Qt posts layout requests as events, so the child gets its final geometry only once they are
    // processed.
    QApplication::processEvents();
    EXPECT_GE(child->geometry().top(), Tabs->RowCount() * Tabs->TabRect(0).height());
    EXPECT_LE(child->geometry().bottom(), Tabs->height() - 1);
}

// Two layouts are nested here: the outer one sizes the control, the inner one places the page in
// its client area. The page's minimum of 300 by 200 therefore has to pass through the control's
// own minimum size hint, enlarged by the room for the tabs, up to the owner.
TEST(TabControlLayout, ControlsLaidOutInsideGetTheirRoomBelowTheTabs)
{
    QWidget owner;
    auto* outer = new QVBoxLayout(&owner);
    auto* tabs = new TTabControl(&owner);
    tabs->SetTabs({"Personnage n°1"});
    outer->addWidget(tabs);
    auto* inner = new QVBoxLayout(tabs);
    auto* page = new QLabel("contenu", tabs);
    page->setMinimumSize(300, 200);
    inner->addWidget(page);
    owner.resize(100, 100);  // less than the page needs
    owner.show();
    QApplication::processEvents();
    EXPECT_GE(tabs->minimumSizeHint().width(), 300);
    EXPECT_GE(tabs->minimumSizeHint().height(), 200 + tabs->contentsMargins().top());
    EXPECT_GE(owner.minimumSizeHint().height(), tabs->minimumSizeHint().height());
    // At exactly its minimum size the owner must still give the page its full 200 pixels, below
    // the tabs.
    owner.resize(owner.minimumSizeHint());
    QApplication::processEvents();
    EXPECT_GE(page->height(), 200);
    EXPECT_GE(page->y(), tabs->contentsMargins().top());
}
