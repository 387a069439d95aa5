/*
 * Runs the dialog that picks the projects' base folder, from a folder tree or by typing. The tree
 * copies its selection into the edit field, and a change of that field decides whether OK is
 * enabled, so the result is read from the field alone. OK normalises the text, checks drive,
 * existence and write access in turn, and only then stores Path and accepts; a refusal leaves the
 * dialog open with Path unchanged.
 */
#include "shell/ProjBasePath.h"

#include <unistd.h>

#include <QShowEvent>
#include <filesystem>

#include "TOV_RT/HelperUtils.h"
#include "controls/FolderView.h"
#include "platform/Hourglass.h"
#include "platform/MessageBox.h"
#include "platform/qt/DialogSize.h"
#include "platform/qt/QtStrings.h"
#include "shell/ProjDiskPath.h"
#include "ui_ProjBasePath.h"

namespace fs = std::filesystem;

namespace {

bool IsFolder(const std::string& path)
{
    // The error_code form answers false for a missing or unreachable path instead of throwing,
    // which matters because this runs while the user types.
    std::error_code error;
    return fs::is_directory(path, error);
}

}  // namespace

TFormProjectBasePath::TFormProjectBasePath(QWidget* owner)
    : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormProjectBasePath>())
{
    FUi->setupUi(this);
    FixSizeToLayout(this, size());
    FUi->FolderView1->SetDisplayDrives(ddFixed);
    connect(FUi->FolderView1, &QTreeWidget::currentItemChanged, this, &TFormProjectBasePath::FolderView1Change);
    connect(FUi->Edit1, &QLineEdit::textChanged, this, &TFormProjectBasePath::Edit1Change);
    connect(FUi->ButtonOK, &QPushButton::clicked, this, &TFormProjectBasePath::ButtonOKClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    // No textChanged has reached the slot yet, so the button's first state is set by hand.
    Edit1Change();
}

TFormProjectBasePath::~TFormProjectBasePath() = default;

void TFormProjectBasePath::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // Spontaneous events come from the window system, as on a restore after minimising; refilling
    // then would discard what the user typed.
    if (!event->spontaneous())
        FormShow();
}

void TFormProjectBasePath::FormShow()
{
    THourglass hourglass;
    FUi->Edit1->setText(ToQString(Path));
    FUi->FolderView1->SetSelectedPath(Path);
}

void TFormProjectBasePath::FolderView1Change()
{
    const std::string path = FUi->FolderView1->GetSelectedPath();
    if (!path.empty())
        FUi->Edit1->setText(ToQString(path));
}

void TFormProjectBasePath::Edit1Change()
{
    const std::string text = ToStdString(FUi->Edit1->text());
    FUi->ButtonOK->setEnabled(text.starts_with(PathDelimiter) && IsFolder(text));
}

void TFormProjectBasePath::ButtonOKClick()
{
    if (!FUi->ButtonOK->isEnabled())
        return;
    // Purely textual, without a look at the disk: "/home/a/../b" becomes "/home/b/".
    const std::string path = AddBackslash(fs::path(ToStdString(FUi->Edit1->text())).lexically_normal().string());
    const TDiskDrives& drives = DiskDrives();
    if (drives.IsFloppyDrive(path) || drives.IsCDRomDrive(path)) {
        ShowError("Les données n'ont pas pu être créées.", this);
        return;
    }
    if (!drives.IsDriveReady(path)) {
        ShowError("Le matériel n'a pas pu être initialisé.", this);
        return;
    }
    if (!IsFolder(path)) {
        if (AskYesNo("Le répertoire n'existe pas, désirez-vous le créer?", this) != IDYES)
            return;
        {
            THourglass hourglass;
            ForceFolder(path);
        }
        if (!IsFolder(path)) {
            ShowError("Le répertoire n'a pas pu être créé.", this);
            return;
        }
    }
    // Projects are made in it.
    if (::access(path.c_str(), W_OK | X_OK) != 0) {
        ShowError("Les données n'ont pas pu être créées.", this);
        return;
    }
    Path = path;
    accept();
}
