#include "platform/qt/QtPlatform.h"

#include "platform/qt/DesktopClipboard.h"
#include "platform/qt/QtHourglass.h"
#include "platform/qt/QtMessageBox.h"

void InstallQtPlatform()
{
    InstallQtMessageBoxes();
    InstallQtHourglass();
    InstallDesktopClipboard();
}
