#include "shell/PlayerRun.h"

#include <sys/stat.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include <QString>
#include <QWidget>

#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Sound.h"
#include "audio/Melvane.h"
#include "platform/EditorLimits.h"
#include "platform/Errors.h"
#include "platform/InputFile.h"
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

// Where the copy notes which database file the run wrote, so that a later open can tell that
// file from one saved since.
std::string StampPath(const std::string& projectFolder) { return DatabaseBackupPath(projectFolder) + ".stamp"; }

// The identity of a file as it stands: every save replaces the file by a new one, so a later
// save never keeps it. Empty when the file cannot be seen.
std::string FileStamp(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return {};
    return std::to_string(info.st_dev) + ' ' + std::to_string(info.st_ino) + ' ' + std::to_string(info.st_size) +
           ' ' + std::to_string(info.st_mtim.tv_sec) + ' ' + std::to_string(info.st_mtim.tv_nsec);
}

void RemoveCopy(const std::string& projectFolder)
{
    std::error_code ignored;
    fs::remove(DatabaseBackupPath(projectFolder), ignored);
    fs::remove(StampPath(projectFolder), ignored);
}

// What FileStamp writes: five numbers and the blanks between them.
constexpr uint64_t kStampMaxSize = 5 * 20 + 4;

// Whether the database file is still the one the interrupted run wrote.
bool IsTheRunsDatabase(const std::string& projectFolder)
{
    try {
        const std::optional<std::string> stamp = ReadWholeFile(StampPath(projectFolder), kStampMaxSize);
        return stamp && !stamp->empty() && *stamp == FileStamp(DatabasePath(projectFolder));
    } catch (const Exception&) {
        return false;
    }
}

// The most bytes a database file of the editor's limits holds.
uint64_t DatabaseMaxSize() { return TZynDataBase::FileMaxSize(EditorLimits()); }

// Whether the copy holds the same bytes as the database file: then it has nothing to give back.
// Compared a piece at a time, so that neither is ever held whole.
bool CopyIsTheDatabase(const std::string& projectFolder)
{
    try {
        std::optional<TInputFile> copy = TInputFile::Open(DatabaseBackupPath(projectFolder), DatabaseMaxSize());
        std::optional<TInputFile> database = TInputFile::Open(DatabasePath(projectFolder), DatabaseMaxSize());
        if (!copy || !database || copy->Size() != database->Size())
            return false;
        std::string a(1 << 20, '\0');
        std::string b(a.size(), '\0');
        for (;;) {
            const size_t got = copy->Read(a.data(), a.size());
            if (database->Read(b.data(), b.size()) != got || a.compare(0, got, b, 0, got) != 0)
                return false;
            if (got < a.size())
                return true;
        }
    } catch (const Exception&) {
        return false;
    }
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
    // A note left by an earlier run never stands for this copy.
    std::error_code ignored;
    fs::remove(StampPath(folder), ignored);
    bool hadFile = false;
    try {
        hadFile = CopyFileContents(DatabasePath(folder), backup, DatabaseMaxSize());
    } catch (const Exception& error) {
        ShowError(std::string(kNoBackup) + " " + error.what(), owner);
        return;
    }
    const auto putBack = [&] {
        std::error_code error;
        if (!PutDatabaseBack(folder, hadFile, error)) {
            ShowError("La base de données du projet n'a pas pu être remise en place (" + SystemErrorText(error.value()) +
                          ") : sa copie d'avant le test est gardée dans « " + backup + " ».",
                      owner);
            return;
        }
        // The file is again the one from before the test, not the test's the database wrote.
        DBDataBase->ForgetLastFile();
        fs::remove(StampPath(folder), error);
    };
    bool saved = false;
    try {
        saved = DBDataBase->SaveToProject();
    } catch (...) {
        // A failed write leaves the file whole, old or new: either way the copy goes back, and
        // no copy outlives the run to be offered over a later save.
        putBack();
        throw;
    }
    if (!saved) {
        // The save left the file as it was.
        RemoveCopy(folder);
        return;
    }
    if (hadFile) {
        try {
            SaveFile(StampPath(folder), FileStamp(DatabasePath(folder)));
        } catch (const Exception&) {
            // Without the note an interrupted run is still offered, with No as the default.
        }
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
    if (!fs::exists(backup, error) || CopyIsTheDatabase(projectFolder)) {
        RemoveCopy(projectFolder);
        return;
    }
    bool restore = false;
    if (IsTheRunsDatabase(projectFolder)) {
        restore = AskYesNo("Un test de combat n'a pas pu se terminer : la base de données du projet est peut-être "
                           "celle du test.\nRemettre la base de données d'avant le test ?",
                           owner) == IDYES;
    } else {
        // The file is not the one the run wrote: it was saved since, and is kept unless asked.
        restore = ShowMessageBox("Un test de combat n'a pas pu se terminer, mais la base de données du projet a été "
                                 "enregistrée depuis.\nRemettre quand même la base de données d'avant le test ?",
                                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2, owner) == IDYES;
    }
    if (restore) {
        fs::rename(backup, DatabasePath(projectFolder), error);
        if (error) {
            ShowError("La base de données d'avant le test n'a pas pu être remise en place (" +
                          SystemErrorText(error.value()) + ") : sa copie est gardée dans « " + backup + " ».",
                      owner);
            return;
        }
    }
    RemoveCopy(projectFolder);
}

void OfferLastProjectDatabaseBackup()
{
    // The name comes from the registry: it must stay inside the base folder.
    const std::string name = GetOpenedProjectFolder();
    if (!IsSafeFileName(name))
        return;
    const std::string folder = AddBackslash(GetProjectBasePath()) + name;
    std::error_code error;
    if (fs::is_directory(folder, error))
        OfferDatabaseBackup(folder + PathDelimiter, nullptr);
}
