// The installer of a game disk, run from the disk's folder: without an argument it asks for
// the folder to install the game in; "Setup.exe <folder>" installs it there without asking.
#include <cstdio>
#include <exception>

#include <QApplication>
#include <QDir>

#include "platform/Errors.h"
#include "platform/Hourglass.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/qt/FrenchFileDialog.h"
#include "platform/qt/QtPlatform.h"
#include "tools/setup/GameDisk.h"

namespace {

// Takes the destination as given, so a relative path is resolved by Install against the current
// directory, while the disk itself is looked for in the program's folder. No waiter is passed, so
// nothing here prompts for a next disk.
int InstallHere(const std::string& destination)
{
    try {
        const TGameDisk disk = TGameDisk::Read(ProgramFolder());
        disk.Install(destination);
        std::printf("Le jeu « %s » a été installé dans « %s ».\n", disk.GameTitle.c_str(), destination.c_str());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", ExceptionMessage(error).c_str());
        return 1;
    }
}

int InstallWithDialogs()
{
    SetApplicationTitle("Installation");
    try {
        const TGameDisk disk = TGameDisk::Read(ProgramFolder());
        // Set only once Read has succeeded; an error from Read is still shown under the plain
        // title.
        SetApplicationTitle("Installation de « " + disk.GameTitle + " »");
        const QString folder = ChooseFolder(
            nullptr, QString::fromStdString("Choisissez le dossier où installer « " + disk.GameTitle + " »"),
            QDir::homePath());
        // An empty choice ends with exit code 1, like a failure, but without a message and before
        // Install has touched the disk.
        if (folder.isEmpty())
            return 1;
        {
            // Lives only in this block, so it is destroyed before the closing message, and before
            // the handler's error box if Install throws.
            THourglass busy;
            disk.Install(folder.toStdString(), [](int32_t piece, const std::string&) {
                return ShowMessageBox(Format("Veuillez insérer la disquette n° %d.", piece),
                                      MB_OKCANCEL | MB_ICONINFORMATION) == IDOK;
            });
        }
        ShowInformation("Le jeu « " + disk.GameTitle + " » a été installé dans « " + folder.toStdString() + " ».");
        return 0;
    } catch (const std::exception& error) {
        ShowError(ExceptionMessage(error));
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    // Decided before QApplication exists, so an installation by argument needs no display;
    // arguments after the first are ignored.
    if (argc > 1)
        return InstallHere(argv[1]);
    QApplication application(argc, argv);
    InstallFrenchQtTexts();
    InstallQtPlatform();
    return InstallWithDialogs();
}
