/*
 * Changes a project's folder name and game title. FormShow fills the edits from FolderName and
 * Title, which the caller sets before showing the dialog; ButtonOKClick renames the folder first,
 * then writes the title into it, and updates both fields only once the rename has succeeded.
 */
#include "shell/ProjRename.h"

#include <fcntl.h>
#include <stdio.h>

#include <QShowEvent>

#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/Routines.h"
#include "platform/MessageBox.h"
#include "platform/Paths.h"
#include "platform/qt/CodePageValidator.h"
#include "platform/qt/DialogSize.h"
#include "platform/qt/QtStrings.h"
#include "shell/ProjManager.h"
#include "ui_ProjRename.h"

bool RenameProjectFolder(const std::string& baseFolder, const std::string& oldName, const std::string& newName)
{
    if (!IsSafeFileName(oldName) || !IsSafeFileName(newName))
        return false;
    const std::string base = AddBackslash(baseFolder);
    // The kernel checks for an existing target and renames in one step, so no folder can appear
    // between a check and the rename.
    return ::renameat2(AT_FDCWD, (base + oldName).c_str(), AT_FDCWD, (base + newName).c_str(), RENAME_NOREPLACE) == 0;
}

TFormProjectRename::TFormProjectRename(QWidget* owner)
    : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormProjectRename>())
{
    FUi->setupUi(this);
    FixSizeToLayout(this, size());
    FUi->OverEdit2->setValidator(CodePageValidator());
    connect(FUi->ButtonOK, &QPushButton::clicked, this, &TFormProjectRename::ButtonOKClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormProjectRename::~TFormProjectRename() = default;

void TFormProjectRename::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormProjectRename::FormShow()
{
    FUi->OverEdit1->setText(ToQString(FolderName));
    FUi->OverEdit2->setText(ToQString(Title));
}

void TFormProjectRename::ButtonOKClick()
{
    const std::string name = ToStdString(FUi->OverEdit1->text());
    if (HasForbiddenFolderChar(name)) {
        ShowError("Le nom du répertoire contient des caractères illégaux.", this);
        return;
    }
    const std::string base = AddBackslash(GetProjectBasePath());
    // An unchanged name skips the rename, which would fail because the target exists; this way the
    // title alone can be changed.
    if (name != FolderName && !RenameProjectFolder(base, FolderName, name)) {
        ShowError("Le nom du répertoire du projet n'a pas pu être modifié.", this);
        return;
    }
    FolderName = name;
    Title = ToStdString(FUi->OverEdit2->text());
    // The path uses the new name, as the old folder is gone after a rename.
    WriteGameTitle(base + name + PathDelimiter, Title);
    accept();
}
