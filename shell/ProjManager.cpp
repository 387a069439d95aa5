#include "shell/ProjManager.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <system_error>

#include <QString>

#include "TOV_RT/HelperUtils.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_System.h"
#include "platform/Errors.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/RegistryIniFile.h"
#include "platform/SaveFile.h"
#include "platform/qt/WindowPosition.h"
#include "shell/PlayerRun.h"
#include "shell/ProjNew.h"
#include "shell/ProjOpen.h"
#include "shell/ProjPack.h"

namespace fs = std::filesystem;

bool HasForbiddenFolderChar(const std::string& name)
{
    return name.find_first_of(kForbiddenFolderChars) != std::string::npos;
}

namespace {

// Whether a path is UTF-8 text, as every path the editor hands on must be.
bool IsUtf8Text(const std::string& path)
{
    return QString::fromStdString(path).toStdString() == path;
}

// The file that marks a folder whose creation has not finished.
constexpr char kProjManagerCreationMark[] = ".TovStudio-creation";

// The mark of a creation in progress: locked while the creation runs, so that one a killed
// creation left tells its half-made folder from any other.
class TProjManagerCreationMark {
public:
    explicit TProjManagerCreationMark(const std::string& folder) : FPath(folder + kProjManagerCreationMark)
    {
        FFd = open(FPath.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (FFd >= 0)
            flock(FFd, LOCK_EX | LOCK_NB);
    }
    ~TProjManagerCreationMark()
    {
        if (FFd >= 0)
            close(FFd);
    }
    TProjManagerCreationMark(const TProjManagerCreationMark&) = delete;
    TProjManagerCreationMark& operator=(const TProjManagerCreationMark&) = delete;

    void Remove() const
    {
        if (FFd >= 0)
            unlink(FPath.c_str());
    }

private:
    std::string FPath;
    int FFd = -1;
};

// Whether the creation mark of Folder is there and no creation holds it.
bool HoldsStaleCreationMark(const std::string& folder)
{
    const std::string mark = AddBackslash(folder) + kProjManagerCreationMark;
    const int fd = open(mark.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool stale = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return stale;
}

// Whether Name is the temporary file of the player's copy, as the save helper names it.
bool IsPlayerCopyTemporary(std::string_view name)
{
    constexpr std::string_view kPrefix = ".TOV_RT.exe.tmp-";
    constexpr size_t kSuffixLength = 8;
    if (!name.starts_with(kPrefix) || name.size() != kPrefix.size() + kSuffixLength)
        return false;
    return std::all_of(name.begin() + kPrefix.size(), name.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
}

// What a creation makes before the player is in place: empty folders, its mark and the
// temporary file of the player's copy.
bool IsCreationLeftover(const fs::directory_entry& entry)
{
    const std::string name = entry.path().filename().string();
    std::error_code error;
    const fs::file_status status = entry.symlink_status(error);
    if (error)
        return false;
    if (name == kProjManagerCreationMark || IsPlayerCopyTemporary(name))
        return fs::is_regular_file(status);
    return fs::is_directory(status) && fs::is_empty(entry.path(), error) && !error;
}

}  // namespace

bool IsUnfinishedProject(const std::string& folder)
{
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(folder, error)) || !HoldsStaleCreationMark(folder))
        return false;
    for (fs::directory_iterator entry(folder, error); !error && entry != fs::directory_iterator();
         entry.increment(error))
        if (!IsCreationLeftover(*entry))
            return false;
    return !error;
}

bool IsProjectFolder(const std::string& folder)
{
    const std::optional<std::string> player = ResolvePath(AddBackslash(folder) + "TOV_RT.exe");
    std::error_code error;
    return player && fs::is_regular_file(*player, error);
}

TProjectManager::TProjectManager(QWidget* mainForm) : MainForm(mainForm)
{
    EditorSettings().WriteString("", "ApplicationPath", GetEditorFolder());
    // The default base folder lies in the home folder, where nothing makes it beforehand.
    if (!EditorSettings().ValueExists("", "ProjectBasePath"))
        ForceFolder(GetProjectBasePath());
    EnterBaseFolder();
}

void TProjectManager::EnterBaseFolder()
{
    std::error_code ignored;
    fs::current_path(GetProjectBasePath(), ignored);
}

void TProjectManager::CreateProject(const std::string& name, const std::string& title)
{
    if (IsOpen)
        return;
    const std::string base = AddBackslash(GetProjectBasePath());
    FolderName = name;
    ProjectFolder = base + name + PathDelimiter;
    const TProjManagerCreationMark mark(ProjectFolder);
    bool success = false;
    std::string cause;
    try {
        if (OnNewProject)
            OnNewProject(*this, title, success);
        if (success) {
            OpenProject(name);
            success = IsOpen;
        }
    } catch (const EAssertionFailed&) {
        success = false;
    } catch (const Exception& error) {
        // Our own messages name the cause in French (a full disk, a folder refused).
        success = false;
        cause = error.what();
    } catch (const std::exception&) {
        success = false;
    }
    if (success) {
        mark.Remove();
        return;
    }
    EnterBaseFolder();
    if (IsSafeFileName(name))
        DeleteFolder(base + name);
    FolderName.clear();
    ProjectFolder.clear();
    const std::string failed = "La création du projet n'a pas pu se terminer.";
    throw Exception(cause.empty() ? failed : failed + " " + cause);
}

void TProjectManager::OpenProject(const std::string& name)
{
    // A name from the registry must stay inside the base folder.
    if (IsOpen || !IsSafeFileName(name))
        return;
    const std::string base = AddBackslash(GetProjectBasePath());
    if (!IsUtf8Text(base + name)) {
        ShowError("Le projet « " + QString::fromStdString(base + name).toStdString() +
                      " » ne peut pas être ouvert : le nom de son dossier contient des caractères illisibles. "
                      "Renommez ce dossier (bouton « Renommer » de la fenêtre d'ouverture), puis ouvrez le projet.",
                  MainForm);
        return;
    }
    std::error_code error;
    fs::current_path(base + name, error);
    if (error)
        return;
    ProjectFolder = base + name + PathDelimiter;
    FolderName = name;
    RemoveStaleSaveFiles(ProjectFolder);
    OfferDatabaseBackup(ProjectFolder, MainForm);
    bool success = false;
    try {
        if (OnOpenProject)
            OnOpenProject(*this, success);
    } catch (...) {
        ProjectFolder.clear();
        EnterBaseFolder();
        throw;
    }
    if (!success) {
        ProjectFolder.clear();
        EnterBaseFolder();
        return;
    }
    IsOpen = true;
    SetOpenedProjectFolder(fs::current_path(error).filename().string());
}

void TProjectManager::CloseProject()
{
    if (!IsOpen)
        return;
    if (OnCloseProject)
        OnCloseProject(*this);
    EnterBaseFolder();
    ProjectFolder.clear();
    SetOpenedProjectFolder("");
    IsOpen = false;
}

void TProjectManager::OpenLastProject()
{
    try {
        OpenProject(GetOpenedProjectFolder());
    } catch (...) {
    }
}

void TProjectManager::ExecuteNew()
{
    TFormProjectNew dialog(MainForm);
    CenterOnOwner(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    CreateProject(dialog.FolderName, dialog.Title);
    if (DBSystem)
        DBSystem->FormatVersion = 2003;
}

void TProjectManager::ExecuteOpen()
{
    TFormProjectOpen dialog(MainForm);
    CenterOnOwner(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    OpenProject(dialog.FolderName);
}

void TProjectManager::ExecuteClose() { CloseProject(); }

void TProjectManager::ExecutePack() { ExecuteProjectPack(MainForm); }
