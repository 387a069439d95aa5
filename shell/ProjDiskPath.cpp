/*
 * Runs the dialog that picks the folder for a game disk, and holds the replaceable set of drive
 * checks that it shares with the base folder dialog. The tree feeds the edit field, the field
 * enables OK, and OK alone judges the path: first the forbidden folders, then the kind of drive
 * and its readiness, and last whether the folder exists or may be created. Path changes only when
 * all of these pass.
 */
#include "shell/ProjDiskPath.h"

#include <QShowEvent>
#include <filesystem>
#include <system_error>

#include "TOV_RT/HelperUtils.h"
#include "controls/FolderView.h"
#include "platform/GlobalReset.h"
#include "platform/Hourglass.h"
#include "platform/MessageBox.h"
#include "platform/qt/DialogSize.h"
#include "platform/qt/QtStrings.h"
#include "ui_ProjDiskPath.h"

namespace fs = std::filesystem;

namespace {

// Whether Inner is Outer or lies below it, both made plain and absolute first.
bool IsInside(const std::string& inner, const std::string& outer)
{
    std::error_code error;
    const fs::path a = fs::weakly_canonical(inner, error);
    const fs::path b = fs::weakly_canonical(outer, error);
    // Compares whole path components, not characters: "/a/bc" is not inside "/a/b", since "bc"
    // differs from "b", while "/a/b/c" is, and so is "/a/b" itself.
    auto i = a.begin();
    for (auto o = b.begin(); o != b.end(); ++o, ++i) {
        if (o->empty())
            continue;  // a trailing separator
        if (i == a.end() || *i != *o)
            return false;
    }
    return true;
}

// The volume that holds a path is the one with the longest mount point that begins it. With "/"
// and "/media/cd" mounted, "/media/cd/x" matches both, at lengths 1 and 10, and takes the kind of
// the second. The added separators keep "/media/cd2" from matching "/media/cd". With equal lengths
// the later entry wins, and with no match the kind stays unknown, which is not a CD-ROM.
bool IsCDRomVolume(const std::string& path)
{
    const std::string absolute = AddBackslash(fs::absolute(path).lexically_normal().string());
    uint32_t kind = ddUnknown;
    size_t depth = 0;
    for (const TVolume& volume : MountedVolumes()) {
        const std::string root = AddBackslash(volume.MountPoint);
        if (absolute.starts_with(root) && root.size() >= depth) {
            depth = root.size();
            kind = volume.Kind;
        }
    }
    return kind == ddCDRom;
}

TDiskDrives SystemDrives()
{
    return {::IsFloppyDrive, IsCDRomVolume, ::IsDriveReady, ::IsDriveEmpty, ::DriveRoot, ::FindFloppyDrive};
}

TDiskDrives gDrives = SystemDrives();
// Puts the system's checks back in place of any that were assigned through DiskDrives().
const GlobalResetEntry kProjDiskPathReset([] { gDrives = SystemDrives(); });

}  // namespace

const char* const kForbiddenDiskFolder =
    "Le disque de jeu ne peut pas être créé dans le répertoire de travail de l'éditeur ni dans son propre répertoire.";

TDiskDrives& DiskDrives() { return gDrives; }

bool IsForbiddenDiskFolder(const std::string& folder)
{
    return IsInside(folder, GetTempFolder() + "TOV_TEMP") || IsInside(folder, GetEditorFolder());
}

TFormProjectDiskPath::TFormProjectDiskPath(QWidget* owner)
    : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormProjectDiskPath>())
{
    FUi->setupUi(this);
    FixSizeToLayout(this, size());
    FUi->FolderView1->SetDisplayDrives(ddRemovable | ddFixed);
    connect(FUi->FolderView1, &QTreeWidget::currentItemChanged, this, &TFormProjectDiskPath::FolderView1Change);
    connect(FUi->Edit1, &QLineEdit::textChanged, this, &TFormProjectDiskPath::Edit1Change);
    connect(FUi->ButtonOK, &QPushButton::clicked, this, &TFormProjectDiskPath::ButtonOKClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    Edit1Change();
}

TFormProjectDiskPath::~TFormProjectDiskPath() = default;

void TFormProjectDiskPath::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormProjectDiskPath::FormShow()
{
    THourglass hourglass;
    FUi->Edit1->setText(ToQString(Path));
    FUi->FolderView1->SetSelectedPath(Path);
}

void TFormProjectDiskPath::FolderView1Change()
{
    const std::string path = FUi->FolderView1->GetSelectedPath();
    if (!path.empty())
        FUi->Edit1->setText(ToQString(path));
}

void TFormProjectDiskPath::Edit1Change()
{
    // Any absolute path; whether it exists is settled by OK.
    FUi->ButtonOK->setEnabled(FUi->Edit1->text().startsWith(u'/'));
}

void TFormProjectDiskPath::ButtonOKClick()
{
    if (!FUi->ButtonOK->isEnabled())
        return;
    const std::string path = AddBackslash(fs::path(ToStdString(FUi->Edit1->text())).lexically_normal().string());
    const TDiskDrives& drives = DiskDrives();
    // Comes before the folder is created, so that a refused place is left untouched.
    if (IsForbiddenDiskFolder(path)) {
        ShowError(kForbiddenDiskFolder, this);
        return;
    }
    // The comparison is textual and path ends with a separator here, so DriveRoot must answer with
    // one too.
    if ((drives.IsFloppyDrive(path) && path != drives.DriveRoot(path)) || drives.IsCDRomDrive(path)) {
        ShowError("La valeur n'a pas pu être définie.", this);
        return;
    }
    if (!drives.IsDriveReady(path)) {
        ShowError("Le matériel n'a pas pu être initialisé.", this);
        return;
    }
    std::error_code error;
    if (!fs::is_directory(path, error)) {
        if (AskYesNo("Le répertoire n'existe pas, désirez-vous le créer?", this) != IDYES)
            return;
        {
            THourglass hourglass;
            ForceFolder(path);
        }
        // ForceFolder's outcome is judged by looking at the disk again.
        if (!fs::is_directory(path, error)) {
            ShowError("Le répertoire n'a pas pu être créé.", this);
            return;
        }
    }
    Path = path;
    accept();
}
