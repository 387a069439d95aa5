#pragma once
// The project manager: whether a project is open, which folder it is (the process's current
// folder and ProjectFolder), the record of the project open at exit, and the dialogs that
// create, choose, rename and delete projects. What a project holds is the main window's
// business, reached through the three callbacks.
#include <functional>
#include <string>
#include <string_view>

class QWidget;
class TProjectManager;

// The characters no folder name may hold.
constexpr std::string_view kForbiddenFolderChars = "\\/:?*<>|\"";
bool HasForbiddenFolderChar(const std::string& name);

// Whether a folder is a project: it holds the game player, TOV_RT.exe, in any case.
bool IsProjectFolder(const std::string& folder);

// Whether a folder is what a project creation that was killed midway left: it still holds
// the creation's mark, which nothing holds any more, and nothing but empty folders and the
// temporary files of saves. Deleting it loses nothing.
bool IsUnfinishedProject(const std::string& folder);
// Deletes Folder when it is what a killed creation left, holding its mark until it is gone,
// so that two creations of that name never both take it. Answers whether it did.
bool RemoveUnfinishedProject(const std::string& folder);

using TNewProjectEvent = std::function<void(TProjectManager& sender, const std::string& title, bool& success)>;
using TOpenProjectEvent = std::function<void(TProjectManager& sender, bool& success)>;
using TCloseProjectEvent = std::function<void(TProjectManager& sender)>;

class TProjectManager {
public:
    // Records the editor's folder as ApplicationPath.
    explicit TProjectManager(QWidget* mainForm);
    TProjectManager(const TProjectManager&) = delete;
    TProjectManager& operator=(const TProjectManager&) = delete;

    QWidget* MainForm;
    bool IsOpen = false;
    std::string FolderName;
    TNewProjectEvent OnNewProject;
    TOpenProjectEvent OnOpenProject;
    TCloseProjectEvent OnCloseProject;

    // Makes the project folder Name in the base folder (which exists) into a project and opens
    // it; a failure deletes the folder and raises "La création du projet n'a pas pu se terminer.",
    // followed by the cause our own message names.
    void CreateProject(const std::string& name, const std::string& title);
    void OpenProject(const std::string& name);
    void CloseProject();
    // The project open at the last exit. A failure leaves the editor without a project and
    // says why; a folder that is gone says nothing.
    void OpenLastProject();

    void ExecuteNew();
    void ExecuteOpen();
    void ExecuteClose();
    void ExecutePack();

private:
    // Back to the base folder, as when no project is open.
    static void EnterBaseFolder();
};
