#include "shell/ProjManager.h"

#include <unistd.h>

#include <filesystem>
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

}  // namespace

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
    bool success = false;
    try {
        if (OnNewProject)
            OnNewProject(*this, title, success);
        if (success) {
            OpenProject(name);
            success = IsOpen;
        }
    } catch (const std::exception&) {
        success = false;
    }
    if (success)
        return;
    EnterBaseFolder();
    if (IsSafeFileName(name))
        DeleteFolder(base + name);
    FolderName.clear();
    ProjectFolder.clear();
    throw Exception("La création du projet n'a pas pu se terminer.");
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
