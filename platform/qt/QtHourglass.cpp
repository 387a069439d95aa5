/*
 * Maps the busy flag to Qt's stack of override cursors, so each true call needs a matching false
 * one.
 */
#include "platform/qt/QtHourglass.h"

#include <QApplication>

#include "platform/Hourglass.h"

void InstallQtHourglass()
{
    SetHourglassHandler([](bool busy) {
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    });
}
