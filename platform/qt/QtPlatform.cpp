/*
 * Connects the platform layer's handlers to their Qt versions and loads Qt's French texts. The
 * translator is made a child of the application object, which must therefore exist first.
 */
#include "platform/qt/QtPlatform.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/qt/DesktopClipboard.h"
#include "platform/qt/QtHourglass.h"
#include "platform/qt/QtMessageBox.h"

void InstallQtPlatform()
{
    InstallQtMessageBoxes();
    InstallQtHourglass();
    InstallDesktopClipboard();
}

QTranslator* InstallFrenchQtTexts()
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::French), "qtbase", "_", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Deleted at once, since it would otherwise stay with the application, unused, until exit.
        delete translator;
        return nullptr;
    }
    QCoreApplication::installTranslator(translator);
    return translator;
}
