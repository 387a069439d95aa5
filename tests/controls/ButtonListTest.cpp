/*
 * Drives a grid of buttons with simulated mouse and key events and checks its layout, focus,
 * button states and click signals. A shared fixture shows 42 items in an active window, numbered
 * down one column before the next starts; the two tests of a fresh list build their own. A signal
 * spy records the index sent with a click, so a test sees which button fired as well as how often.
 * The window has to be active and the list focused before keys are sent, which the fixture sees
 * to.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "controls/ButtonList.h"

namespace {

// The text of an item equals its index, counted from 0; a count of 0 gives an empty list.
QStringList Numbered(int count)
{
    QStringList items;
    for (int i = 0; i < count; ++i)
        items << QString::number(i);
    return items;
}

// The 42 commands of a chooser: buttons of 129 x 24 in a client area of 387 x 336.
class ButtonListTest : public ::testing::Test {
protected:
    ButtonListTest()
    {
        List.SetItems(Numbered(42));
        // 387 is 3 x 129 and 336 is 14 x 24, so the client size is already a whole number of
        // buttons and snapping leaves it as it is.
        List.SetButtonWidth(129);
        List.SetClientSize(387, 336);
        List.show();
        List.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&List));
        List.setFocus();
    }

    // The centre of button Index, in widget coordinates.
    QPoint Centre(int index) const
    {
        // ButtonRect counts from the client area, mouse events from the widget's corner; the
        // contents rectangle's corner adds the border between them.
        const TRect r = List.ButtonRect(index);
        return List.contentsRect().topLeft() + QPoint(r.Left + r.Width() / 2, r.Top + r.Height() / 2);
    }

    TButtonList List;
};

}  // namespace

TEST(ButtonList, StartsWithEightButtonsInTwoColumns)
{
    TButtonList list;
    EXPECT_EQ(list.size(), QSize(164, 100));
    EXPECT_EQ(list.Items(), QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_EQ(list.Columns(), 2);
    EXPECT_EQ(list.Rows(), 4);
    EXPECT_EQ(list.FocusIndex(), 0);
}

TEST_F(ButtonListTest, GridFillsColumnByColumn)
{
    EXPECT_EQ(List.Columns(), 3);
    EXPECT_EQ(List.Rows(), 14);
    // Button 14 is the first of the second column, as 14 rows fill the first. Button 41 is in
    // column 41 / 14 = 2, row 13, so at 258, 312.
    EXPECT_EQ(List.ButtonRect(14), Bounds(129, 0, 129, 24));
    EXPECT_EQ(List.ButtonRect(41), Bounds(258, 312, 129, 24));
    EXPECT_EQ(List.ButtonAt({129, 0}), 14);
    // The last pixel of the first column: 335 / 24 is row 13. The right edge 387 is already
    // outside, as are negative positions.
    EXPECT_EQ(List.ButtonAt({128, 335}), 13);
    EXPECT_EQ(List.ButtonAt({387, 0}), -1);
    EXPECT_EQ(List.ButtonAt({-1, 5}), -1);
}

TEST_F(ButtonListTest, AutoSizeSnapsTheClientAreaToWholeButtons)
{
    List.SetClientSize(400, 340);
    // 400 / 129 gives 3 whole columns and 340 / 24 gives 14 whole rows; the rest is cut off.
    EXPECT_EQ(List.ClientWidth(), 387);
    EXPECT_EQ(List.ClientHeight(), 336);
    // At least one button stays.
    List.SetClientSize(10, 10);
    EXPECT_EQ(List.ClientWidth(), 129);
    EXPECT_EQ(List.ClientHeight(), 24);

    List.SetAutoSize(false);
    List.SetClientSize(400, 340);
    EXPECT_EQ(List.ClientWidth(), 400);
    EXPECT_EQ(List.Columns(), 3);
    // Without snapping, the part of a column too narrow for a button holds none.
    List.SetClientSize(200, 48);
    EXPECT_EQ(List.Columns(), 1);
    EXPECT_EQ(List.Rows(), 2);
    EXPECT_EQ(List.ButtonAt({10, 30}), 1);
    // The one column ends at 129, so x = 150 lies in the strip to its right.
    EXPECT_EQ(List.ButtonAt({150, 10}), -1);
}

TEST_F(ButtonListTest, SizeSettersIgnoreValuesNotAboveZero)
{
    List.SetButtonWidth(0);
    List.SetButtonHeight(-3);
    EXPECT_EQ(List.ButtonWidth(), 129);
    EXPECT_EQ(List.ButtonHeight(), 24);
}

TEST_F(ButtonListTest, ArrowKeysMoveInsideTheGrid)
{
    List.SetFocusIndex(2);
    QTest::keyClick(&List, Qt::Key_Right);
    // Right adds the number of rows: 2 + 14 = 16.
    EXPECT_EQ(List.FocusIndex(), 16);
    QTest::keyClick(&List, Qt::Key_Right);
    QTest::keyClick(&List, Qt::Key_Right);
    // The first press goes from 16 to 30; the second finds no fourth column and changes nothing.
    EXPECT_EQ(List.FocusIndex(), 30);
    QTest::keyClick(&List, Qt::Key_Up);
    QTest::keyClick(&List, Qt::Key_Up);
    QTest::keyClick(&List, Qt::Key_Up);
    // 28 is the top of the third column, so the third Up neither leaves the column nor wraps to
    // 27.
    EXPECT_EQ(List.FocusIndex(), 28);
    QTest::keyClick(&List, Qt::Key_Left);
    EXPECT_EQ(List.FocusIndex(), 14);
    QTest::keyClick(&List, Qt::Key_Down);
    EXPECT_EQ(List.FocusIndex(), 15);

    // A cell past the last item is not taken.
    List.SetItems(Numbered(30));
    List.SetFocusIndex(16);
    QTest::keyClick(&List, Qt::Key_Right);
    // 16 + 14 = 30, but the last of 30 items has index 29.
    EXPECT_EQ(List.FocusIndex(), 16);
}

TEST_F(ButtonListTest, ClickReleaseAndKeysFireTheFocusButton)
{
    QSignalSpy clicks(&List, &TButtonList::OnButtonClick);
    // The click fires 15 and also moves the focus there, so Down leads to 16, which Space and
    // Return then fire.
    QTest::mouseClick(&List, Qt::LeftButton, {}, Centre(15));
    QTest::keyClick(&List, Qt::Key_Down);
    QTest::keyClick(&List, Qt::Key_Space);
    QTest::keyClick(&List, Qt::Key_Return);
    ASSERT_EQ(clicks.count(), 3);
    EXPECT_EQ(clicks[0][0].toInt(), 15);
    EXPECT_EQ(clicks[1][0].toInt(), 16);
    EXPECT_EQ(clicks[2][0].toInt(), 16);
    // Enter with Ctrl belongs to the dialog.
    QTest::keyClick(&List, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(clicks.count(), 3);
}

TEST_F(ButtonListTest, ReleasingOutsideThePressedButtonFiresNothing)
{
    QSignalSpy clicks(&List, &TButtonList::OnButtonClick);
    QTest::mousePress(&List, Qt::LeftButton, {}, Centre(3));
    EXPECT_EQ(List.ButtonState(3), bstPushed);
    EXPECT_EQ(List.FocusIndex(), 3);
    // Moving off the button while it is held lifts it but does not pass the press on to button 4.
    QTest::mouseMove(&List, Centre(4));
    EXPECT_EQ(List.ButtonState(3), bstNormal);
    QTest::mouseRelease(&List, Qt::LeftButton, {}, Centre(4));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(List.ButtonState(4), bstNormal);
}

TEST_F(ButtonListTest, DisabledButtonTakesTheFocusByKeysOnly)
{
    QSignalSpy clicks(&List, &TButtonList::OnButtonClick);
    List.SetButtonEnabled(1, false);
    EXPECT_EQ(List.ButtonState(1), bstDisabled);
    // The mouse leaves the focus at 0 here, while Down steps onto the disabled button instead of
    // skipping it.
    QTest::mouseClick(&List, Qt::LeftButton, {}, Centre(1));
    EXPECT_EQ(List.FocusIndex(), 0);
    QTest::keyClick(&List, Qt::Key_Down);
    EXPECT_EQ(List.FocusIndex(), 1);
    QTest::keyClick(&List, Qt::Key_Space);
    QTest::keyClick(&List, Qt::Key_Enter);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(List.ButtonState(1), bstDisabled);
    List.SetButtonEnabled(1, true);
    QTest::keyClick(&List, Qt::Key_Enter);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(ButtonListTest, LosingTheFocusCancelsAHeldSpace)
{
    QSignalSpy clicks(&List, &TButtonList::OnButtonClick);
    // A press without its release: Space holds the button down until the key comes up.
    QTest::keyPress(&List, Qt::Key_Space);
    EXPECT_EQ(List.ButtonState(0), bstPushed);
    List.clearFocus();
    EXPECT_EQ(List.ButtonState(0), bstNormal);
    // The loss of focus has already ended the press, so this late release must not count as a
    // click.
    QTest::keyRelease(&List, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(ButtonListTest, FewerItemsBringAFocusPastThemBack)
{
    List.SetFocusIndex(40);
    List.SetItems(Numbered(5));
    // The focus goes to the first item, not to the nearest one left, which would be 4.
    EXPECT_EQ(List.FocusIndex(), 0);
    QSignalSpy clicks(&List, &TButtonList::OnButtonClick);
    QTest::keyClick(&List, Qt::Key_Return);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toInt(), 0);
    // With no items there is no button to fire, so both keys must leave the count at 1.
    List.SetItems({});
    QTest::keyClick(&List, Qt::Key_Return);
    QTest::keyClick(&List, Qt::Key_Space);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(ButtonList, BorderChangesKeepTheButtonsRoom)
{
    TButtonList list;
    // The sunken border takes 2 pixels on each side: 164 - 4 = 160.
    EXPECT_EQ(list.ClientWidth(), 160);
    list.SetBorderStyle(bsNone);
    // The widget shrinks by the border and the client area stays 160 x 96, so both columns still
    // fit.
    EXPECT_EQ(list.size(), QSize(160, 96));
    EXPECT_EQ(list.Columns(), 2);
    list.SetBorderStyle(bsSingle);
    list.SetCtl3D(false);
    // A flat single border is 1 pixel wide on each side: 160 + 2 by 96 + 2.
    EXPECT_EQ(list.size(), QSize(162, 98));
    EXPECT_EQ(list.ClientHeight(), 96);
}
