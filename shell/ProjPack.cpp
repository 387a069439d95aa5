/*
 * Packs the open project into an .lzh archive and writes it with an installer to a folder or onto
 * floppies. ButtonStartClick sets up a temporary work folder, hides the dialog, runs PackGameDisk
 * and then removes the folder, also after a failure. PackGameDisk runs the archiver on a response
 * file, writes Setup.ini and fills the two lists of FileOperation1; for a floppy drive
 * CopyToFloppies goes on from those lists. File names are appended to Destination directly, so it
 * has to end with the separator.
 */
#include "shell/ProjPack.h"

#include <QShowEvent>
#include <exception>
#include <filesystem>
#include <optional>

#include "TOV_RT/Routines.h"
#include "TOV_RT/RuntimeData.h"
#include "controls/DashBox.h"
#include "controls/FileOperation.h"
#include "platform/Hourglass.h"
#include "platform/IniFile.h"
#include "platform/RegistryIniFile.h"
#include "platform/SaveFile.h"
#include "platform/qt/DialogSize.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/ProjDiskPath.h"
#include "ui_ProjPack.h"

namespace fs = std::filesystem;

namespace {

// These names are relative to the project folder's line written before them. The last one is a
// pattern that goes into the response file as it stands, for the archiver to match.
constexpr std::array<std::string_view, 5> kProjectFiles = {"TOV_RT.exe", "TOV_RT.zyd", "TOV_RT.ini", "TOV_RT.zyt",
                                                           "Map????.zym"};

void AddLine(std::string& text, std::string_view line)
{
    text += line;
    text += "\r\n";
}

// Built by appending: GCC 12 sees an overlap in "literal" + string that cannot happen.
void AddBaseFolder(std::string& text, const std::string& folder)
{
    std::string line(1, '"');
    line += AddBackslash(folder);
    line += '"';
    AddLine(text, line);
}

// The last component of a folder that ends with the separator.
std::string FolderName(const std::string& folder)
{
    // The separator makes parent_path() drop only the empty last part: "/games/Demo/" gives
    // "/games/Demo", whose filename is "Demo".
    return fs::path(AddBackslash(folder)).parent_path().filename().string();
}

}  // namespace

const std::array<std::string_view, 19> GameDiskFolders = {
    "Backdrop", "Battle", "CharSet", "ChipSet",  "FaceSet", "GameOver",      "Monster",      "Movie", "Music", "Panorama",
    "Picture",  "Sound",  "System",  "Title",    "Battle2", "BattleCharSet", "BattleWeapon", "Frame", "System2"};

std::string GameDiskWorkFolder() { return GetTempFolder() + "TOV_TEMP/GameDisk/"; }

std::string ResponseFileText(const std::string& projectFolder, const std::string& packageFolder, bool includeQel)
{
    std::string text;
    // Folder names are relative to the quoted base folder above them, so each base line must come
    // before its names. The text has 1 + 19 + 5 = 25 lines without the package and 20 + 25 + 1 =
    // 46 with it.
    if (includeQel) {
        AddBaseFolder(text, packageFolder);
        for (std::string_view folder : GameDiskFolders)
            AddLine(text, folder);
    }
    AddBaseFolder(text, projectFolder);
    for (std::string_view folder : GameDiskFolders)
        AddLine(text, folder);
    for (std::string_view file : kProjectFiles)
        AddLine(text, file);
    if (includeQel)
        AddBaseFolder(text, packageFolder);
    return text;
}

std::string ArchiveCommand(const std::string& archive, const std::string& responseFile)
{
    // A temporary folder with a blank in its name must not cut the response file's path.
    return "a -+ -r2 -d \"" + archive + "\" @\"" + responseFile + "\"";
}

TFormProjectPack::TFormProjectPack(QWidget* owner)
    : TFormZynBase(owner), FileOperation1(std::make_unique<TFileOperation>(owner)),
      FUi(std::make_unique<Ui::TFormProjectPack>())
{
    // Must come first: it creates the widgets connected below and sets the size that
    // FixSizeToLayout takes.
    FUi->setupUi(this);
    FixSizeToLayout(this, size());
    connect(FUi->DashBox1, &TDashBox::OnClick, this, &TFormProjectPack::DashBox1Click);
    connect(FUi->ButtonStart, &QPushButton::clicked, this, &TFormProjectPack::ButtonStartClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because the header only forward-declares the types held by the unique_ptr members,
// and deleting them needs the complete types.
TFormProjectPack::~TFormProjectPack() = default;

void TFormProjectPack::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // Spontaneous show events come from the window system, as when a minimized window is restored;
    // filling the form again then would discard the chosen destination.
    if (!event->spontaneous())
        FormShow();
}

void TFormProjectPack::FormShow()
{
    // Without a floppy drive the disk goes into a folder, first the home folder.
    std::string floppy;
    DiskDrives().FindFloppyDrive(floppy);
    Destination = floppy.empty() ? AddBackslash(HomeFolder()) : AddBackslash(floppy);
    FUi->DashBox1->SetText(ToQString(Destination));
    IncludeQel = EditorSettings().ReadBool("", "IncludeQelOption", false);
    FUi->CheckBox1->setChecked(IncludeQel);
}

void TFormProjectPack::DashBox1Click()
{
    TFormProjectDiskPath dialog(this);
    dialog.Path = Destination;
    CenterOnOwner(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Destination = dialog.Path;
    FUi->DashBox1->SetText(ToQString(Destination));
}

void TFormProjectPack::ButtonStartClick()
{
    // The early return below leaves the dialog open, so another destination can be chosen.
    setResult(QDialog::Rejected);
    IncludeQel = FUi->CheckBox1->isChecked();
    EditorSettings().WriteBool("", "IncludeQelOption", IncludeQel);
    if (IsForbiddenDiskFolder(Destination)) {
        ShowError(kForbiddenDiskFolder, this);
        return;
    }
    QWidget* owner = parentWidget();
    const std::string workFolder = GameDiskWorkFolder();
    // Files left by an interrupted run must not mix with the new archive and its pieces.
    DeleteFolder(workFolder);
    ForceFolder(workFolder);
    // The dialog makes way for the boxes and the progress of the packing.
    hide();
    bool packed = false;
    // An exception is held back so that the clean-up, the message and done() still run; it is
    // rethrown as the last step. Until then it counts as not packed, so the user sees the same
    // message as after a cancel.
    std::exception_ptr failure;
    try {
        packed = PackGameDisk(workFolder);
    } catch (...) {
        failure = std::current_exception();
    }
    if (packed)
        ShowInformation("Le disque de jeu a été créé avec succès!", owner);
    DeleteFolder(workFolder);
    if (!packed)
        ShowError("La création du disque de jeu a été annulée.", owner);
    // Hiding the dialog has already ended the event loop of exec(), but exec() returns only after
    // this slot does, and so with the result set here.
    done(packed ? QDialog::Accepted : QDialog::Rejected);
    if (failure)
        std::rethrow_exception(failure);
}

bool TFormProjectPack::PackGameDisk(const std::string& workFolder)
{
    if (ProjectFolder.empty())
        return false;
    // Optional so that the floppy branch can end it before its first message box; otherwise it
    // lasts until the function returns.
    std::optional<THourglass> hourglass(std::in_place);
    const std::string projectName = FolderName(ProjectFolder);
    const std::string archiveName = projectName + ".lzh";
    const std::string archive = workFolder + archiveName;
    const std::string responseFile = workFolder + "Response.lst";
    SaveFile(responseFile, ResponseFileText(ProjectFolder, GetRuntimePackagePath(), IncludeQel));

    // The player reads the flag from the archived settings: it is set only while archiving.
    SetFullPackageFlag(IncludeQel);
    int result = 0;
    try {
        result = Archiver(parentWidget(), ArchiveCommand(archive, responseFile).c_str(), nullptr, 0);
    } catch (...) {
        // The flag has to be cleared on this path too, or the project's own settings would keep it
        // after a failed run.
        SetFullPackageFlag(false);
        throw;
    }
    SetFullPackageFlag(false);
    if (result != 0)
        return false;

    const bool floppy = DiskDrives().IsFloppyDrive(Destination);
    // Stays 0 for a folder, and Setup.ini then gets DiskNumber 0: the archive is in one piece.
    int32_t pieces = 0;
    if (floppy) {
        // The first floppy also takes the four setup files, hence its smaller piece. An archive of
        // 3,000,000 bytes makes three pieces: 480,000, 1,440,000 and 1,080,000.
        pieces = SplitFile(archive, workFolder, kFirstPieceSize, kNextPieceSize);
        hourglass.reset();
        ShowInformation(Format("%d disquettes de 1.44MB sont nécessaires pour continuer l'opération.", pieces),
                        parentWidget());
    }
    TIniFile setup(workFolder + "Setup.ini");
    setup.WriteString("Setup", "ProjectName", projectName);
    setup.WriteString("Setup", "GameTitle", ReadGameTitle(ProjectFolder));
    setup.WriteInteger("Setup", "DiskNumber", pieces);
    // The file must be on the disk before the copying below reads it.
    setup.UpdateFile();

    const std::string editorFolder = GetEditorFolder();
    // With foMultiDestFiles each source goes to the destination at the same index, so both lists
    // must keep the same length and order. This is also how Setup.exe.dat becomes Setup.exe.
    FileOperation1->Options = foMultiDestFiles | foNoConfirmation;
    FileOperation1->SourceFiles = {workFolder + "Setup.ini", editorFolder + "Setup.exe.dat",
                                   editorFolder + "UNLHA32.DLL", editorFolder + "UNLHA32.TXT"};
    FileOperation1->DestFiles = {Destination + "Setup.ini", Destination + "Setup.exe", Destination + "UNLHA32.DLL",
                                 Destination + "UNLHA32.TXT"};
    if (floppy)
        return CopyToFloppies(workFolder, archiveName, pieces);
    FileOperation1->SourceFiles.push_back(archive);
    FileOperation1->DestFiles.push_back(Destination + archiveName);
    return FileOperation1->Copy();
}

bool TFormProjectPack::CopyToFloppies(const std::string& workFolder, const std::string& archiveName, int32_t pieces)
{
    // Only the last extension goes: "My.Game.lzh" gives "My.Game".
    const std::string stem = fs::path(archiveName).stem().string();
    for (int32_t piece = 1; piece <= pieces; ++piece) {
        // After OK the question comes back until IsDriveEmpty returns true for the destination;
        // Cancel gives up the whole disk.
        do {
            if (ShowMessageBox(Format("Veuillez insérer la disquette n° %d.", piece), MB_OKCANCEL | MB_ICONINFORMATION,
                               parentWidget())
                != IDOK)
                return false;
        } while (!DiskDrives().IsDriveEmpty(Destination));
        // Piece 1 joins the four setup files already listed, five files in all; each later floppy
        // takes its piece alone.
        if (piece > 1) {
            FileOperation1->SourceFiles.clear();
            FileOperation1->DestFiles.clear();
        }
        // Three digits with leading zeros, as in Demo.001; the names must match those SplitFile
        // gave the pieces in the work folder.
        const std::string pieceName = stem + Format(".%.3d", piece);
        FileOperation1->SourceFiles.push_back(workFolder + pieceName);
        FileOperation1->DestFiles.push_back(Destination + pieceName);
        if (!FileOperation1->Copy())
            return false;
    }
    return true;
}

void ExecuteProjectPack(QWidget* owner)
{
    TFormProjectPack dialog(owner);
    CenterOnOwner(&dialog);
    dialog.exec();
}
