/*
 * Drives a menu button with simulated mouse, enter and leave events and checks its state and
 * signal counts after each step. The fixture gives every test a new button on a shown owner.
 * Presses, moves and releases are sent separately where the state between them matters. The button
 * can be latched directly or through a checkable action, and a dropdown menu takes the place of
 * the click.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include "controls/MenuButton.h"

namespace {

class MenuButtonTest : public ::testing::Test {
protected:
    MenuButtonTest()
    {
        Owner.resize(100, 60);
        Button = new TMenuButton(&Owner);
        Owner.show();
    }

    // In the button's coordinates. The button measures 22 x 23, so (60, 40) misses it but still
    // lies on the 100 x 60 owner.
    const QPoint Inside{10, 10};
    const QPoint Outside{60, 40};
    QWidget Owner;
    TMenuButton* Button;
};

}  // namespace

TEST_F(MenuButtonTest, StartsUpAtTwentyTwoByTwentyThree)
{
    EXPECT_EQ(Button->size(), QSize(22, 23));
    EXPECT_EQ(Button->State(), mbUp);
    EXPECT_TRUE(Button->Transparent());
    EXPECT_FALSE(Button->Flat());
}

TEST_F(MenuButtonTest, PressShowsPressedAndReleaseInsideClicks)
{
    QSignalSpy clicks(Button, &TMenuButton::OnClick);
    QTest::mousePress(Button, Qt::LeftButton, {}, Inside);
    EXPECT_EQ(Button->State(), mbPressed);
    QTest::mouseRelease(Button, Qt::LeftButton, {}, Inside);
    EXPECT_EQ(Button->State(), mbUp);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(MenuButtonTest, ReleaseOutsideFiresNothingAndKeepsALatchedButtonLatched)
{
    QSignalSpy clicks(Button, &TMenuButton::OnClick);
    QTest::mousePress(Button, Qt::LeftButton, {}, Inside);
    // Leaving with the mouse button held already lifts the button; the release out there then
    // counts as no click.
    QTest::mouseMove(Button, Outside);
    EXPECT_EQ(Button->State(), mbUp);
    QTest::mouseRelease(Button, Qt::LeftButton, {}, Outside);
    EXPECT_EQ(clicks.count(), 0);

    Button->SetDown(true);
    EXPECT_EQ(Button->State(), mbLatched);
    // The same path from the latched state must lead back to latched, not to up, as SetDown still
    // holds.
    QTest::mousePress(Button, Qt::LeftButton, {}, Inside);
    QTest::mouseMove(Button, Outside);
    QTest::mouseRelease(Button, Qt::LeftButton, {}, Outside);
    EXPECT_EQ(Button->State(), mbLatched);
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(MenuButtonTest, CheckedActionLatchesTheButtonAndAClickTogglesIt)
{
    QAction action;
    action.setCheckable(true);
    action.setChecked(true);
    SetActionImageIndex(&action, 18);
    Button->SetAction(&action);
    EXPECT_TRUE(Button->Down());
    EXPECT_EQ(Button->State(), mbLatched);
    EXPECT_EQ(Button->ImageIndex(), 18);

    // The click toggles the action and the button follows it, so both must agree afterwards.
    QTest::mouseClick(Button, Qt::LeftButton, {}, Inside);
    EXPECT_FALSE(action.isChecked());
    EXPECT_FALSE(Button->Down());
    EXPECT_EQ(Button->State(), mbUp);

    action.setEnabled(false);
    EXPECT_EQ(Button->State(), mbDisabled);
    // Checked while disabled: the disabled state hides the latch, and enabling the action brings
    // it out.
    action.setChecked(true);
    action.setEnabled(true);
    EXPECT_EQ(Button->State(), mbLatched);
}

TEST_F(MenuButtonTest, DoubleClickFiresOnlyWhileDown)
{
    QSignalSpy doubles(Button, &TMenuButton::OnDblClick);
    QTest::mouseDClick(Button, Qt::LeftButton, {}, Inside);
    EXPECT_EQ(doubles.count(), 0);
    Button->SetDown(true);
    QTest::mouseDClick(Button, Qt::LeftButton, {}, Inside);
    EXPECT_EQ(doubles.count(), 1);
}

TEST_F(MenuButtonTest, DropdownMenuOpensOnThePressAndShowsPressedUntilItCloses)
{
    QMenu menu;
    menu.addAction("Un");
    Button->SetDropdownMenu(&menu);
    QSignalSpy clicks(Button, &TMenuButton::OnClick);
    TMenuButtonState whileOpen = mbUp;
    QPoint openedAt;
    // The press returns only after the menu has closed, so the state in between cannot be read
    // after it. This timer fires inside the menu's event loop, notes state and position, and
    // closes the menu; without it the press would wait for a user.
    QTimer::singleShot(0, &menu, [&] {
        whileOpen = Button->State();
        openedAt = menu.pos();
        menu.close();
    });
    QTest::mousePress(Button, Qt::LeftButton, {}, Inside);
    EXPECT_EQ(whileOpen, mbPressed);
    EXPECT_EQ(Button->State(), mbUp);
    // Below the button's bottom-left corner (kept on the screen by the menu itself).
    EXPECT_EQ(openedAt.x(), Button->mapToGlobal(QPoint(0, 0)).x());
    // Ends the press that opened the menu; it must not pass for a click.
    QTest::mouseRelease(Button, Qt::LeftButton, {}, Inside);
    EXPECT_EQ(clicks.count(), 0);
}

TEST_F(MenuButtonTest, ForgetsADestroyedMenu)
{
    auto* menu = new QMenu;
    Button->SetDropdownMenu(menu);
    // Deleted behind the button's back: the button must drop its pointer by itself, and a press
    // then leads to an ordinary click again.
    delete menu;
    EXPECT_EQ(Button->DropdownMenu(), nullptr);
    QSignalSpy clicks(Button, &TMenuButton::OnClick);
    QTest::mouseClick(Button, Qt::LeftButton, {}, Inside);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(MenuButtonTest, DisabledButtonIgnoresTheMouse)
{
    QSignalSpy clicks(Button, &TMenuButton::OnClick);
    Button->setEnabled(false);
    EXPECT_EQ(Button->State(), mbDisabled);
    QTest::mouseClick(Button, Qt::LeftButton, {}, Inside);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(Button->State(), mbDisabled);
}

TEST_F(MenuButtonTest, FlatButtonKnowsWhenTheMouseIsInside)
{
    // Sent by hand, so the result does not hang on where the real cursor is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(Button, &enter);
    EXPECT_FALSE(Button->MouseInControl());  // only flat buttons follow the mouse
    Button->SetFlat(true);
    QApplication::sendEvent(Button, &enter);
    EXPECT_TRUE(Button->MouseInControl());
    QApplication::sendEvent(Button, &leave);
    EXPECT_FALSE(Button->MouseInControl());
    // Disabling the owner disables its children too, so even a flat button ignores the enter
    // event.
    Owner.setEnabled(false);
    QApplication::sendEvent(Button, &enter);
    EXPECT_FALSE(Button->MouseInControl());
}
