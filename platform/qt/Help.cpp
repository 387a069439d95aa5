/*
 * Finds the help page beside the program file and hands it to the desktop as a local URL. Both
 * ways of failing end in an error box and false, and the file is looked for first so that each
 * gets its own message.
 */
#include "platform/qt/Help.h"

#include <QDesktopServices>
#include <QUrl>
#include <filesystem>

#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/qt/QtStrings.h"

std::string HelpFileName()
{
    std::error_code error;
    // Resolves to the program file itself, so starting it through a symbolic link of another name
    // still finds the same help.
    const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
    const std::string name = error ? std::string("TovStudio") : program.filename().string();
    return ProgramFolder() + name + ".html";
}

bool ShowHelp(int context, QWidget* owner)
{
    const std::string file = HelpFileName();
    std::error_code unseen;
    if (!std::filesystem::is_regular_file(file, unseen)) {
        ShowError("Le fichier d'aide « " + file + " » est introuvable.", owner);
        return false;
    }
    QUrl url = QUrl::fromLocalFile(ToQString(file));
    // Topic 12 adds the fragment "context-12"; zero and negative numbers add none.
    if (context > 0)
        url.setFragment(QStringLiteral("context-%1").arg(context));
    if (QDesktopServices::openUrl(url))
        return true;
    ShowError("L'aide n'a pas pu être ouverte : aucun programme de ce bureau n'ouvre les pages HTML. Ouvrez le "
              "fichier « " + file + " » dans un navigateur.",
              owner);
    return false;
}
