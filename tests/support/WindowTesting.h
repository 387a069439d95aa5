#pragma once
// What the window tests share: a window's controls by name, and the answering of the modal
// windows that a click opens, so that no test waits on a modal question.
#include <functional>
#include <utility>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>

// The window's control of that name and class; fails the test when there is none.
template <class T>
T* Control(QWidget& window, const char* name)
{
    T* control = window.findChild<T*>(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
}

// Runs Action on the modal dialog of class T as soon as the event loop runs inside it: call it
// just before what opens the dialog. A dialog that Action leaves open fails the test and is
// cancelled.
template <class T>
void WhenShown(std::function<void(T&)> action)
{
    QTimer::singleShot(0, [action = std::move(action)] {
        auto* dialog = dynamic_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        action(*dialog);
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog stayed open";
            dialog->reject();
        }
    });
}

// Runs Answer on the next modal window of class T that opens, however many turns of the event
// loop come first: for windows that open behind another step.
template <class T = QWidget>
void WhenModal(std::function<void(T*)> answer)
{
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer = std::move(answer)] {
        if (T* modal = qobject_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            answer(modal);
        }
    });
    timer->start(0);
}
