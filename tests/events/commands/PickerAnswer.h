#pragma once
// Answering the picker that a command dialog opens.
#include <functional>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QTimer>

// Runs Answer on the modal window of class T as soon as the event loop runs inside it: call it
// just before the click that opens the picker. A picker that Answer leaves open fails the test
// and is cancelled, so that no test waits on it.
template <class T>
void AnswerPicker(std::function<void(T&)> answer)
{
    QTimer::singleShot(0, [answer = std::move(answer)] {
        auto* picker = qobject_cast<T*>(QApplication::activeModalWidget());
        ASSERT_NE(picker, nullptr);
        answer(*picker);
        if (picker->isVisible()) {
            ADD_FAILURE() << "the picker stayed open";
            picker->reject();
        }
    });
}
