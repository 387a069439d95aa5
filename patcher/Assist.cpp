/*
 * Runs the set-up wizard: it fills two folder edits from the registry, refuses a package without
 * material folders and stores the choices for the editor. Each opening goes through FormShow,
 * which returns to the first page and reloads the folders. done() receives both ways out: Finish
 * is validated and passed to LMDAssist1Completed, anything else goes to LMDAssist1CancelClick, and
 * these two close the wizard through the base classes. FEnded carries the outcome back to
 * ShowOnFirstRun, so it must be set before the wizard closes.
 */
#include "patcher/Assist.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string_view>

#include <QShowEvent>

#include "patcher/ModifTOV.h"
#include "platform/Errors.h"
#include "platform/Hourglass.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/Registry.h"
#include "platform/SaveFile.h"
#include "platform/qt/QtStrings.h"
#include "ui_Assist.h"

// The game font the assistant installs, carried in the program.
extern const std::string_view kEmbedded_ProggyTiny_ttf;

namespace {

constexpr char kFontFileName[] = "ProggyTiny.ttf";

// The material folders of a package, as the editor looks for them.
constexpr std::array<std::string_view, 19> kMaterialFolders = {
    "Backdrop", "Battle",  "Battle2", "BattleCharSet", "BattleWeapon", "CharSet", "ChipSet",
    "FaceSet",  "Frame",   "GameOver", "Monster",      "Movie",        "Music",   "Panorama",
    "Picture",  "Sound",   "System",  "System2",       "Title"};

const std::string kRunItAgain = "Vous pouvez à nouveau exécuter l'assistant en cliquant sur le bouton\n "
                                "\"Assisant d'installation...\" ci-dessous.";

// The value, or the folder the editor takes when it is empty or missing.
QString FolderOr(const TRegistry& registry, const char* name, const std::string& fallback)
{
    // A value of another type also yields the fallback, because ReadString is reached for a String
    // value only.
    std::string folder;
    if (registry.GetDataType(name) == TRegistry::TDataType::String)
        folder = registry.ReadString(name);
    return ToQString(folder.empty() ? fallback : folder);
}

// One material folder is enough. The error_code overload makes a folder that can't be examined
// count as absent instead of throwing.
bool HoldsMaterialFolders(const std::string& folder)
{
    std::error_code error;
    for (const std::string_view name : kMaterialFolders)
        if (const auto found = ResolvePath(AddBackslash(folder) + std::string(name));
            found && std::filesystem::is_directory(*found, error))
            return true;
    return false;
}

// The user's own fonts folder, where the font system looks: under $XDG_DATA_HOME when that
// names an absolute folder, else under ~/.local/share.
std::string UserFontFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    const std::string base = data && data[0] == '/' ? std::string(data) : HomeFolder() + "/.local/share";
    return AddBackslash(base) + "fonts/";
}

}  // namespace

TForm2::TForm2(QWidget* mainWindow) : FUi(std::make_unique<Ui::TForm2>()), FMainWindow(mainWindow)
{
    FUi->setupUi(this);
    SetUpAssist(*this, "&Fin");
    FUi->Page1->Leaving = [this] { return Page1Leaving(); };
    TRegistry registry;
    registry.OpenKey(kPatcherKey, true);
    // The value is created as false at once, because TForm1's constructor tests only that it
    // exists when it decides about the backup.
    if (!registry.ValueExists(kAssistantValue))
        registry.WriteBool(kAssistantValue, false);
    // The type is checked before reading, so a value that is neither Boolean nor Integer counts as
    // "not run yet".
    const TRegistry::TDataType type = registry.GetDataType(kAssistantValue);
    FRanBefore = (type == TRegistry::TDataType::Boolean || type == TRegistry::TDataType::Integer) &&
                 registry.ReadInteger(kAssistantValue) != 0;
}

TForm2::~TForm2() = default;

bool TForm2::ShowOnFirstRun()
{
    if (FRanBefore)
        return true;
    exec();
    TRegistry registry;
    registry.OpenKey(kPatcherKey, true);
    // The mark is written however the wizard was left, so a cancelled assistant doesn't open by
    // itself next time.
    registry.WriteBool(kAssistantValue, true);
    return !FEnded;
}

void TForm2::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored. Refilling the form then would throw away what the user has chosen.
    if (!event->spontaneous())
        FormShow();
    QWizard::showEvent(event);
}

void TForm2::FormShow()
{
    restart();
    TRegistry registry;
    registry.OpenKey(kEditorKey, true);
    // The editor's own defaults: the package beside it, the projects in the home folder. The
    // process's current folder would give a first-time user no package at all.
    FUi->TV->SetText(FolderOr(registry, "RUNTIMEPACKAGEPATH", ProgramFolder() + "QEL"));
    FUi->TV2->SetText(FolderOr(registry, "ProjectBasePath", HomeFolder() + "/TovStudio Projects/"));
}

bool TForm2::Page1Leaving()
{
    const std::string package = ToStdString(FUi->TV->Text());
    if (HoldsMaterialFolders(package))
        return true;
    ShowMessageBox("Le répertoire de la QEL « " + package +
                       " » ne contient aucun dossier de ressources (CharSet, ChipSet, System...). Choisissez le "
                       "dossier de la QEL.",
                   MB_OK, this);
    return false;
}

void TForm2::done(int result)
{
    // When the page refuses validation, neither branch closes the wizard and it stays open for
    // correction.
    if (result != QDialog::Accepted)
        LMDAssist1CancelClick();
    else if (validateCurrentPage())
        LMDAssist1Completed();
}

bool TForm2::InstallFont()
{
    const std::string folder = UserFontFolder();
    const THourglass hourglass;
    try {
        ForceFolder(folder);
        SaveFile(folder + kFontFileName, kEmbedded_ProggyTiny_ttf);
    } catch (const Exception& error) {
        ShowError(error.what(), this);
        return false;
    }
    // Without a fresh cache the desktop would see the font only after its next scan.
    if (const std::string cache = FindOnPath("fc-cache"); !cache.empty()) {
        // Failure to run the tool is swallowed, so the result still reports the saved font.
        try {
            TProcess(cache, {folder}, folder).Wait();
        } catch (const Exception&) {
            // The font is in place all the same.
        }
    }
    return true;
}

void TForm2::WriteEditorSettings()
{
    TRegistry registry;
    registry.OpenKey(kEditorKey, true);
    registry.WriteString("ApplicationPath", ProgramFolder());
    registry.WriteString("MaterialPath", AddBackslash(HomeFolder()));
    registry.WriteBool("FullScreenFlag", FUi->LJPE->isChecked());
    registry.WriteBool("ShowTitleFlag", FUi->AffET->isChecked());
    registry.WriteString("RUNTIMEPACKAGEPATH", ToStdString(FUi->TV->Text()));
    registry.WriteString("ProjectBasePath", ToStdString(FUi->TV2->Text()));
    registry.WriteBool("IncludeQelOption", true);
    registry.WriteBool("RegisterProgramOption", false);
    registry.WriteBool("PrepareUninstallOption", false);
}

void TForm2::LMDAssist1Completed()
{
    // A failed font installation has shown its own error; returning here keeps the wizard open and
    // leaves the settings unwritten.
    if (FUi->InstPF->isChecked() && !InstallFont())
        return;
    WriteEditorSettings();
    if (!FUi->LancerTVP->isChecked()) {
        // Set before QDialog::done, since that call lets exec() return in ShowOnFirstRun, which
        // then reads FEnded.
        FEnded = true;
        QDialog::done(QDialog::Accepted);
        emit EndRequested();
        return;
    }
    // The main window appears before the wizard closes, so the program always has a window on
    // screen in between.
    FMainWindow->show();
    MakeEditorBackup(this);
    QDialog::done(QDialog::Accepted);
}

void TForm2::LMDAssist1CancelClick()
{
    FMainWindow->show();
    if (!FRanBefore) {
        ShowMessageBox(kRunItAgain, MB_OK, this);
        MakeEditorBackup(this);
    }
    // The qualified call goes to the base class; a plain done() would come back through
    // TForm2::done into this method.
    QWizard::done(QDialog::Rejected);
}
