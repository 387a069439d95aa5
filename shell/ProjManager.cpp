#include "shell/ProjManager.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>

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
#include "shell/ZynApplication.h"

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

// Gives the file Temporary the name Name unless a file of that name is there; on a file
// system that cannot rename so, through a second link.
bool PlaceWithoutReplacing(const std::string& temporary, const std::string& name)
{
    if (renameat2(AT_FDCWD, temporary.c_str(), AT_FDCWD, name.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    if (link(temporary.c_str(), name.c_str()) != 0)
        return false;
    unlink(temporary.c_str());
    return true;
}

// The mark of a creation in progress, locked while the creation runs, so that one a killed
// creation left tells its half-made folder from any other. A creation's mark is locked before
// it appears under its name, so that no one ever finds it unlocked while its creation lives.
class TProjManagerCreationMark {
public:
    // The new mark of a creation in Folder (ending with the separator). Raises when it cannot
    // stand there locked, and tells whether another creation's mark stands there already.
    static TProjManagerCreationMark Make(const std::string& folder, bool& taken)
    {
        const std::string path = folder + kProjManagerCreationMark;
        std::string temporary = path + "-XXXXXX";
        taken = false;
        const int fd = mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0)
            Failed(path, errno);
        TProjManagerCreationMark mark(path, fd);
        if (flock(fd, LOCK_EX | LOCK_NB) != 0 || !PlaceWithoutReplacing(temporary, path)) {
            const int error = errno;
            unlink(temporary.c_str());
            taken = error == EEXIST;
            if (taken)
                throw Exception("Le dossier « " + folder + " » est déjà en cours de création.");
            Failed(path, error);
        }
        return mark;
    }

    // The mark of Folder, locked, when it is there and no creation holds it.
    static std::optional<TProjManagerCreationMark> ClaimStale(const std::string& folder)
    {
        const std::string path = AddBackslash(folder) + kProjManagerCreationMark;
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            return std::nullopt;
        TProjManagerCreationMark mark(path, fd);
        struct stat held {}, named {};
        // Still the file of that name once locked: another one may have taken its place.
        if (fstat(fd, &held) != 0 || !S_ISREG(held.st_mode) || flock(fd, LOCK_EX | LOCK_NB) != 0
            || lstat(path.c_str(), &named) != 0 || held.st_dev != named.st_dev || held.st_ino != named.st_ino)
            return std::nullopt;
        return mark;
    }

    TProjManagerCreationMark(TProjManagerCreationMark&& other) noexcept
        : FPath(std::move(other.FPath)), FFd(std::exchange(other.FFd, -1))
    {}
    ~TProjManagerCreationMark()
    {
        if (FFd >= 0)
            close(FFd);
    }
    TProjManagerCreationMark(const TProjManagerCreationMark&) = delete;
    TProjManagerCreationMark& operator=(const TProjManagerCreationMark&) = delete;
    TProjManagerCreationMark& operator=(TProjManagerCreationMark&&) = delete;

    void Remove() const { unlink(FPath.c_str()); }

private:
    TProjManagerCreationMark(std::string path, int fd) : FPath(std::move(path)), FFd(fd) {}

    [[noreturn]] static void Failed(const std::string& path, int error)
    {
        throw Exception("Le fichier « " + path + " » n'a pas pu être créé et verrouillé : " + SystemErrorText(error) +
                        ".");
    }

    std::string FPath;
    int FFd = -1;
};

// Whether Name is a temporary file of a creation: the player's copy as the save helper names
// it, or the mark before it stands under its name.
bool IsCreationTemporary(std::string_view name)
{
    const auto named = [name](std::string_view prefix, size_t suffixLength) {
        return name.starts_with(prefix) && name.size() == prefix.size() + suffixLength
               && std::all_of(name.begin() + prefix.size(), name.end(), [](char c) {
                      return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
                  });
    };
    return named(".TOV_RT.exe.tmp-", 8) || named(std::string(kProjManagerCreationMark) + "-", 6);
}

// What a creation makes before the player is in place: empty folders, its mark and its
// temporary files.
bool IsCreationLeftover(const fs::directory_entry& entry)
{
    const std::string name = entry.path().filename().string();
    std::error_code error;
    const fs::file_status status = entry.symlink_status(error);
    if (error)
        return false;
    if (name == kProjManagerCreationMark || IsCreationTemporary(name))
        return fs::is_regular_file(status);
    return fs::is_directory(status) && fs::is_empty(entry.path(), error) && !error;
}

// The mark of Folder, held, when Folder is what a killed creation left.
std::optional<TProjManagerCreationMark> ClaimUnfinishedProject(const std::string& folder)
{
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(folder, error)))
        return std::nullopt;
    std::optional<TProjManagerCreationMark> mark = TProjManagerCreationMark::ClaimStale(folder);
    if (!mark)
        return std::nullopt;
    for (fs::directory_iterator entry(folder, error); !error && entry != fs::directory_iterator();
         entry.increment(error))
        if (!IsCreationLeftover(*entry))
            return std::nullopt;
    if (error)
        return std::nullopt;
    return mark;
}

}  // namespace

bool IsUnfinishedProject(const std::string& folder) { return ClaimUnfinishedProject(folder).has_value(); }

bool RemoveUnfinishedProject(const std::string& folder)
{
    // Held until the folder is gone: another creation that looks at it meanwhile takes it for
    // a live one.
    const std::optional<TProjManagerCreationMark> mark = ClaimUnfinishedProject(folder);
    if (mark)
        DeleteFolder(folder);
    return mark.has_value();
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
    // A creation that cannot hold its mark does not begin.
    std::optional<TProjManagerCreationMark> mark;
    bool taken = false;
    bool success = false;
    std::string cause;
    try {
        mark.emplace(TProjManagerCreationMark::Make(ProjectFolder, taken));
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
        mark->Remove();
        return;
    }
    // A folder that another creation holds is that creation's to keep or delete.
    if (!taken) {
        EnterBaseFolder();
        if (IsSafeFileName(name))
            DeleteFolder(base + name);
    }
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
        HandleApplicationException(std::current_exception());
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
