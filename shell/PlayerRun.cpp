#include "shell/PlayerRun.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include <QString>

#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Sound.h"
#include "audio/Melvane.h"
#include "platform/Errors.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/SaveFile.h"
#include "platform/qt/WindowPosition.h"
#include "shell/ProcessWait.h"
#include "shell/SelMusic.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kNoBackup = "Le fichier temporaire n'a pas pu être créé : impossible d'exécuter le test de combat.";

// The project's database file: TOV_RT.zyd in whatever case the disk holds it.
std::string DatabasePath(const std::string& projectFolder)
{
    const std::string path = projectFolder + "TOV_RT.zyd";
    return ResolvePath(path).value_or(path);
}

// Puts the kept copy back over the database file, or removes the file the run wrote when there
// was none before. False when that fails; the copy then stays.
bool PutDatabaseBack(const std::string& projectFolder, bool hadFile, std::error_code& error)
{
    const std::string database = DatabasePath(projectFolder);
    if (hadFile)
        fs::rename(DatabaseBackupPath(projectFolder), database, error);
    else
        fs::remove(database, error);
    return !error;
}

}  // namespace

std::string ProjectPlayerPath()
{
    return ResolvePath(ProjectFolder + "TOV_RT.exe").value_or(ProjectFolder + "TOV_RT.exe");
}

bool RunProjectPlayer(QWidget* owner, const QString& caption, const std::vector<std::string>& arguments,
                      std::string& error)
{
    LastMusic.Name = kNoSoundName;
    Melvane::FreeEngine();
    struct TAudioBack {
        ~TAudioBack()
        {
            Melvane::CreateEngine();
            Melvane::InitWave();
        }
    } audioBack;

    std::unique_ptr<TProcess> process;
    try {
        process = std::make_unique<TProcess>(ProjectPlayerPath(), arguments, ProjectFolder);
    } catch (const Exception& failure) {
        error = failure.what();
        return false;
    }
    TFormProcessWait wait(owner);
    CenterOnOwner(&wait);
    wait.setWindowTitle(caption);
    wait.Process = process.get();
    wait.exec();
    return true;
}

std::string DatabaseBackupPath(const std::string& projectFolder) { return projectFolder + ".TOV_RT.zyd.test"; }

void RunPlayerOnDatabase(QWidget* owner, const QString& caption, const std::vector<std::string>& arguments)
{
    const std::string folder = ProjectFolder;
    const std::string backup = DatabaseBackupPath(folder);
    bool hadFile = false;
    try {
        const std::optional<std::string> bytes = ReadWholeFile(DatabasePath(folder));
        hadFile = bytes.has_value();
        if (hadFile)
            SaveFile(backup, *bytes);
    } catch (const Exception&) {
        ShowError(kNoBackup, owner);
        return;
    }
    const auto putBack = [&] {
        std::error_code error;
        if (!PutDatabaseBack(folder, hadFile, error))
            ShowError("La base de données du projet n'a pas pu être remise en place (" + SystemErrorText(error.value()) +
                          ") : sa copie d'avant le test est gardée dans « " + backup + " ».",
                      owner);
    };
    if (!DBDataBase->SaveToProject()) {
        // The save left the file as it was.
        std::error_code error;
        fs::remove(backup, error);
        return;
    }
    std::string error;
    bool started = false;
    try {
        started = RunProjectPlayer(owner, caption, arguments, error);
    } catch (...) {
        putBack();
        throw;
    }
    putBack();
    if (!started)
        ShowError("Le programme du jeu n'a pas pu être lancé : impossible d'exécuter le test de combat.\n" + error, owner);
}

void OfferDatabaseBackup(const std::string& projectFolder, QWidget* owner)
{
    const std::string backup = DatabaseBackupPath(projectFolder);
    std::error_code error;
    if (!fs::exists(backup, error))
        return;
    const bool restore =
        AskYesNo("Un test de combat n'a pas pu se terminer : la base de données du projet est peut-être celle "
                 "du test.\nRemettre la base de données d'avant le test ?",
                 owner) == IDYES;
    if (restore) {
        fs::rename(backup, DatabasePath(projectFolder), error);
        if (error)
            ShowError("La base de données d'avant le test n'a pas pu être remise en place (" +
                          SystemErrorText(error.value()) + ") : sa copie est gardée dans « " + backup + " ».",
                      owner);
    } else {
        fs::remove(backup, error);
    }
}
