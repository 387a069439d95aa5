/*
 * Checks the keyboard and context menu behaviour that TFormZynBase gives its windows, with small
 * forms built in code. The F1 tests count clicks on buttons found by object name, the key test
 * reads the result of a dialog wrapped around an embedded pane, and the menu test counts the
 * requests that reach a spy widget. Key presses and events are delivered synchronously, so the
 * counters can be read right after them. Each test builds its own windows, so no state passes
 * between them.
 */
#include <QApplication>
#include <QContextMenuEvent>
#include <QFrame>
#include <QCursor>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "shell/ZynBase.h"

namespace {

// A window with help buttons named as the form designer would name them.
struct THelpWindow {
    TFormZynBase Form;
    // One counter for each button, so the constructor takes at most 2 buttons.
    int Clicks[2] = {0, 0};

    explicit THelpWindow(int buttons)
    {
        auto* layout = new QVBoxLayout(&Form);
        for (int i = 0; i < buttons; ++i) {
            auto* button = new QPushButton("Aide", &Form);
            button->setObjectName("ButtonHelp");
            layout->addWidget(button);
            // The lambda keeps the address of this window, which must therefore stay where it was
            // built.
            QObject::connect(button, &QPushButton::clicked, [this, i] { ++Clicks[i]; });
        }
    }
    QPushButton* Button(int i) { return Form.findChildren<QPushButton*>("ButtonHelp").at(i); }
};

TEST(ZynBaseTest, F1ClicksTheFirstHelpButtonOnly)
{
    THelpWindow window(2);
    window.Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.Form));
    QTest::keyClick(&window.Form, Qt::Key_F1);
    EXPECT_EQ(window.Clicks[0], 1);
    EXPECT_EQ(window.Clicks[1], 0);
}

TEST(ZynBaseTest, ADisabledFirstHelpButtonStopsTheScan)
{
    THelpWindow window(2);
    window.Button(0)->setEnabled(false);
    // The action is called directly, so the form needs neither showing nor focus. Both counters
    // staying at 0 shows that the second button does not stand in for the disabled first one.
    window.Form.ActionF1Execute();
    EXPECT_EQ(window.Clicks[0], 0);
    EXPECT_EQ(window.Clicks[1], 0);
}

TEST(ZynBaseTest, HelpButtonsInsideContainersAreFoundInCreationOrder)
{
    TFormZynBase form;
    auto* panel = new QWidget(&form);
    auto* inner = new QPushButton(panel);
    inner->setObjectName("ButtonHelp");
    auto* outer = new QPushButton(&form);
    outer->setObjectName("ButtonHelp");
    // The panel was created before the outer button, so its child comes first although it lies one
    // level deeper.
    EXPECT_EQ(form.HelpButton(), inner);
}

TEST(ZynBaseTest, WithoutHelpButtonF1IsLeftToTheWindowAround)
{
    TFormZynBase form;
    form.show();
    EXPECT_FALSE(form.ActionF1->isEnabled());
    form.ActionF1Execute();  // nothing to click, nothing happens

    THelpWindow window(1);
    window.Form.show();
    EXPECT_TRUE(window.Form.ActionF1->isEnabled());
}

// A dialog with "OK" as its default button and "Annuler", around an embedded pane that holds
// a focusable control, as the pickers hold their map views.
struct TDialogAroundPane {
    TFormZynBase Dialog;
    TFormZynBase* Pane = new TFormZynBase(&Dialog);
    QFrame* Control = new QFrame(Pane);

    TDialogAroundPane()
    {
        // A dialog is a window of its own even with a parent; plain widget flags make the pane a
        // part of the dialog's surface.
        Pane->setWindowFlags(Qt::Widget);
        Control->setFocusPolicy(Qt::StrongFocus);
        (new QVBoxLayout(Pane))->addWidget(Control);
        auto* ok = new QPushButton("OK", &Dialog);
        ok->setDefault(true);
        auto* cancel = new QPushButton("Annuler", &Dialog);
        QObject::connect(ok, &QPushButton::clicked, &Dialog, &QDialog::accept);
        QObject::connect(cancel, &QPushButton::clicked, &Dialog, &QDialog::reject);
        auto* layout = new QVBoxLayout(&Dialog);
        layout->addWidget(Pane);
        layout->addWidget(ok);
        layout->addWidget(cancel);
    }
};

TEST(ZynBaseTest, EscapeAndEnterInsideAnEmbeddedPaneBelongToTheWindowAroundIt)
{
    const struct {
        Qt::Key Key;
        QDialog::DialogCode Result;
    } cases[] = {
        {Qt::Key_Escape, QDialog::Rejected},
        {Qt::Key_Return, QDialog::Accepted},
        {Qt::Key_Enter, QDialog::Accepted},
    };
    for (const auto& c : cases) {
        TDialogAroundPane window;
        // A new dialog's result is already 0, the value of Rejected; starting from -1 proves that
        // Escape really set it.
        window.Dialog.setResult(-1);
        window.Dialog.show();
        QTest::keyClick(window.Control, c.Key);
        // isHidden() tells whether the pane itself was hidden: it stays false when only the dialog
        // around it closes, whereas isVisible() would turn false in both cases.
        EXPECT_FALSE(window.Pane->isHidden()) << c.Key;
        EXPECT_FALSE(window.Dialog.isVisible()) << c.Key;
        EXPECT_EQ(window.Dialog.result(), c.Result) << c.Key;
    }
}

class TMenuSpy : public QWidget {
public:
    using QWidget::QWidget;
    int Requests = 0;

protected:
    void contextMenuEvent(QContextMenuEvent*) override { ++Requests; }
};

TEST(ZynBaseTest, AContextMenuOpensOnlyForTheControlUnderTheMouse)
{
    TFormZynBase form;
    auto* layout = new QVBoxLayout(&form);
    auto* first = new TMenuSpy(&form);
    auto* second = new TMenuSpy(&form);
    first->setMinimumSize(100, 50);
    second->setMinimumSize(100, 50);
    layout->addWidget(first);
    layout->addWidget(second);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QCursor::setPos(first->mapToGlobal(QPoint(10, 10)));

    // The request aims at the second control while the mouse rests on the first, so it must not
    // arrive.
    QContextMenuEvent toSecond(QContextMenuEvent::Keyboard, QPoint(5, 5), second->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(second, &toSecond);
    EXPECT_EQ(second->Requests, 0);

    QContextMenuEvent toFirst(QContextMenuEvent::Mouse, QPoint(10, 10), first->mapToGlobal(QPoint(10, 10)));
    QApplication::sendEvent(first, &toFirst);
    EXPECT_EQ(first->Requests, 1);
}

}  // namespace
