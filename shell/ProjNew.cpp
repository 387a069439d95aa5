/*
 * Runs the new project dialog: it proposes a free folder name and a title, and on OK makes the
 * empty project folder itself. The base folder is created first if need be, then a half-made
 * project of the same name is cleared away, and then the folder is made. The project manager fills
 * that folder afterwards, from FolderName, Title and the stored base folder. A failure shows a
 * message and keeps the dialog open.
 */
#include "shell/ProjNew.h"

#include <sys/stat.h>

#include <cerrno>

#include <QShowEvent>
#include <filesystem>

#include "TOV_RT/RuntimeData.h"
#include "platform/Errors.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/DialogSize.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/ProjBasePath.h"
#include "shell/ProjManager.h"
#include "ui_ProjNew.h"

namespace fs = std::filesystem;

namespace {

// The base folder that the settings name may not exist yet (a set-up assistant only names it):
// it is made, parents and all, when the first project goes into it. Answers whether it is there;
// when not, a message has named it.
bool ForceProjectBaseFolder(const std::string& base, QWidget* owner)
{
    std::error_code error;
    fs::create_directories(base, error);
    if (fs::is_directory(base) && !error)
        return true;
    // Without an error code, the path exists but is no folder, so the message gets a reason of its
    // own.
    const int reason = error ? error.value() : ENOTDIR;
    ShowError("Le répertoire des projets « " + base + " » n'a pas pu être créé : " + SystemErrorText(reason) + ".",
              owner);
    return false;
}

}  // namespace

std::string ProposedProjectName(const std::string& baseFolder)
{
    // The first gap is taken: with "Projet 1" and "Projet 3" present, the answer is "Projet 2".
    // symlink_status does not follow links, so a dangling link also counts as taken, just as mkdir
    // would refuse it.
    for (int n = 1;; ++n) {
        const std::string name = "Projet " + std::to_string(n);
        const std::string folder = AddBackslash(baseFolder) + name;
        std::error_code error;
        // What a killed creation left gives its name back: creating that project replaces it.
        if (!fs::exists(fs::symlink_status(folder, error)) || IsUnfinishedProject(folder))
            return name;
    }
}

TFormProjectNew::TFormProjectNew(QWidget* owner) : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormProjectNew>())
{
    FUi->setupUi(this);
    FixSizeToLayout(this, size());
    FUi->OverEdit2->setValidator(CodePageValidator());
    connect(FUi->DashBox1, &TDashBox::OnClick, this, &TFormProjectNew::DashBox1Click);
    connect(FUi->ButtonOK, &QPushButton::clicked, this, &TFormProjectNew::ButtonOKClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormProjectNew::~TFormProjectNew() = default;

void TFormProjectNew::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormProjectNew::FormShow()
{
    const std::string base = GetProjectBasePath();
    FUi->OverEdit1->setText(ToQString(ProposedProjectName(base)));
    FUi->OverEdit2->setText(QStringLiteral("Sans titre"));
    FUi->DashBox1->SetText(ToQString(base));
}

void TFormProjectNew::DashBox1Click()
{
    TFormProjectBasePath dialog(this);
    dialog.Path = ToStdString(FUi->DashBox1->Text());
    CenterOnOwner(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Handed on at once, so cancelling the new project dialog afterwards does not undo this
    // choice.
    SetProjectBasePath(dialog.Path);
    FUi->DashBox1->SetText(ToQString(dialog.Path));
}

void TFormProjectNew::ButtonOKClick()
{
    const std::string name = ToStdString(FUi->OverEdit1->text());
    if (HasForbiddenFolderChar(name)) {
        ShowError("Le nom du répertoire contient des caractères illégaux : échec à la création du répertoire.", this);
        return;
    }
    const std::string base = AddBackslash(ToStdString(FUi->DashBox1->Text()));
    const std::string failed = "Le répertoire du projet n'a pas pu être créé";
    if (!IsSafeFileName(name)) {
        ShowError(failed + ".", this);
        return;
    }
    if (!ForceProjectBaseFolder(base, this))
        return;
    RemoveUnfinishedProject(base + name);
    // mkdir both tests and claims the name in one step: an existing entry gives EEXIST, so a
    // project already there is never taken over. errno is copied at once because building the
    // message may change it.
    if (::mkdir((base + name).c_str(), 0777) != 0) {
        const int reason = errno;
        const std::string cause = reason == EEXIST ? "« " + name + " » existe déjà dans le répertoire des projets"
                                                   : SystemErrorText(reason);
        ShowError(failed + " : " + cause + ".", this);
        return;
    }
    // Must come before accept(): CreateProject composes the project's path from the stored base
    // folder and expects to find this new folder there.
    SetProjectBasePath(base);
    FolderName = name;
    Title = ToStdString(FUi->OverEdit2->text());
    accept();
}
