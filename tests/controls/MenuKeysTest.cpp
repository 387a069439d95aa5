/*
 * Loads Qt's French texts to check the name shown for the first Enter key, then gives the same
 * keys to an action and presses Return and keypad Enter on its widget. The test is skipped where
 * Qt's translations are not installed.
 */
#include "controls/MenuKeys.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

namespace {

// A menu names an entry's first key; the editor runs with Qt's French texts.
TEST(MenuKeysTest, MenusNameEnterEntreeAndBothEnterKeysRunTheEntry)
{
    QTranslator french;
    if (!french.load(QLocale(QLocale::French), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        GTEST_SKIP() << "no French Qt texts here";
    QApplication::installTranslator(&french);
    const QList<QKeySequence> keys = EnterKeys();
    ASSERT_FALSE(keys.isEmpty());
    EXPECT_EQ(keys.first().toString(QKeySequence::NativeText), QString::fromUtf8("Entrée"));
    QApplication::removeTranslator(&french);

    QWidget list;
    auto* action = new QAction(&list);
    action->setShortcuts(keys);
    // Works only while the widget itself has the focus, hence the wait for an active window and
    // setFocus below.
    action->setShortcutContext(Qt::WidgetShortcut);
    list.addAction(action);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
    list.setFocus();
    QSignalSpy triggered(action, &QAction::triggered);
    QTest::keyClick(&list, Qt::Key_Return);
    QTest::keyClick(&list, Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(triggered.count(), 2);
}

}  // namespace
