/*
 * Runs the dialog that lists the projects of the base folder and lets the user open, rename or
 * delete one. ListProjects reads the disk and FillList turns its rows into list items, each
 * carrying the folder's raw name beside the caption; every action takes the name from there. After
 * a rename, a deletion or a change of base folder the list is rebuilt from the disk rather than
 * patched. Opening only sets FolderName and accepts, and leaves the real work to the caller.
 */
#include "shell/ProjOpen.h"

#include <algorithm>
#include <filesystem>

#include <QHeaderView>
#include <QPainter>
#include <QShowEvent>

#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/Routines.h"
#include "platform/Errors.h"
#include "platform/Hourglass.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/qt/DialogSize.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/ProjBasePath.h"
#include "shell/ProjManager.h"
#include "shell/ProjRename.h"
#include "ui_ProjOpen.h"

namespace fs = std::filesystem;

namespace {

// The small picture of a row: a closed folder.
QIcon ProjectIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(128, 96, 0));
    painter.setBrush(QColor(255, 208, 64));
    // With its one-pixel outline this covers columns 1 to 14 and rows 4 to 14 of the 16 by 16
    // picture; the next rectangle is the folder's tab.
    painter.drawRect(1, 4, 13, 10);
    painter.drawRect(1, 2, 5, 2);
    return QIcon(pixmap);
}

// A row keeps its folder's name as the bytes on the disk, which its caption may not show
// whole (a name that is not UTF-8).
constexpr int kFolderNameRole = Qt::UserRole;

std::string RowFolder(const QTreeWidgetItem* item) { return item->data(0, kFolderNameRole).toByteArray().toStdString(); }

}  // namespace

std::vector<TProjectRow> ListProjects(const std::string& baseFolder)
{
    std::vector<TProjectRow> rows;
    std::error_code error;
    // A base folder that is missing or cannot be read sets error and yields no entries, so the
    // list is empty.
    for (const fs::directory_entry& entry : fs::directory_iterator(baseFolder, error)) {
        const std::string name = entry.path().filename().string();
        std::error_code ignored;
        // Hidden entries go first, and the look for the player, which costs the most, comes last.
        // is_directory follows links, so a link to a project folder is listed too.
        if (name.starts_with('.') || !entry.is_directory(ignored) || !IsProjectFolder(entry.path().string()))
            continue;
        // One project whose settings cannot be read leaves the others listed.
        TProjectRow row{name, {}, {}};
        try {
            row.Title = ReadGameTitle(entry.path().string() + PathDelimiter);
        } catch (const Exception& error) {
            row.Problem = error.what();
        }
        rows.push_back(std::move(row));
    }
    // Plain byte order, since the disk gives no fixed order: "Projet 10" stands before "Projet 2",
    // and capitals before small letters.
    std::sort(rows.begin(), rows.end(),
              [](const TProjectRow& a, const TProjectRow& b) { return a.FolderName < b.FolderName; });
    return rows;
}

TFormProjectOpen::TFormProjectOpen(QWidget* owner) : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormProjectOpen>())
{
    FUi->setupUi(this);
    FixSizeToLayout(this, size());
    FUi->ListView1->setColumnWidth(0, 88);
    FUi->ListView1->header()->setStretchLastSection(true);
    FUi->ListView1->header()->setSectionsMovable(false);
    // A double click runs the same handler as OK, which reads the list's selection and ignores the
    // item clicked.
    connect(FUi->ListView1, &QTreeWidget::itemDoubleClicked, this, &TFormProjectOpen::ButtonOKClick);
    connect(FUi->DashBox1, &TDashBox::OnClick, this, &TFormProjectOpen::DashBox1Click);
    connect(FUi->ButtonOK, &QPushButton::clicked, this, &TFormProjectOpen::ButtonOKClick);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FUi->ButtonRename, &QPushButton::clicked, this, &TFormProjectOpen::ButtonRenameClick);
    connect(FUi->ButtonDelete, &QPushButton::clicked, this, &TFormProjectOpen::ButtonDeleteClick);
}

TFormProjectOpen::~TFormProjectOpen() = default;

void TFormProjectOpen::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormProjectOpen::FormShow()
{
    FillList();
    FUi->DashBox1->SetText(ToQString(GetProjectBasePath()));
}

void TFormProjectOpen::FillList()
{
    QTreeWidget* list = FUi->ListView1;
    list->clear();
    const QIcon icon = ProjectIcon();
    // Problems are gathered, one per line, and shown in a single message once the list is
    // complete, instead of one box per project.
    std::string problems;
    for (const TProjectRow& row : ListProjects(GetProjectBasePath())) {
        auto* item = new QTreeWidgetItem(list, {ToQString(row.FolderName), ToQString(row.Title)});
        // Later lookups and disk paths use these bytes; the caption has been through a conversion
        // that may not lead back to the same name.
        item->setData(0, kFolderNameRole, QByteArray::fromStdString(row.FolderName));
        item->setIcon(0, icon);
        if (!row.Problem.empty())
            problems += (problems.empty() ? "" : "\n") + row.Problem;
    }
    // The folder names show whole: the game titles, often short, take what is left.
    list->resizeColumnToContents(0);
    list->setColumnWidth(0, std::max(88, list->columnWidth(0)));
    if (list->topLevelItemCount() > 0) {
        list->setCurrentItem(list->topLevelItem(0));
        list->setFocus();
    }
    if (!problems.empty())
        ShowError(problems, this);
}

std::string TFormProjectOpen::SelectedFolder() const
{
    const QTreeWidgetItem* item = FUi->ListView1->currentItem();
    // An item can be current without being selected; that counts as no choice, and callers take
    // the empty string as a reason to do nothing.
    return item && item->isSelected() ? RowFolder(item) : std::string();
}

// When no row has this name, the first row, which FillList selected, stays selected.
void TFormProjectOpen::SelectRow(const std::string& folderName)
{
    QTreeWidget* list = FUi->ListView1;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (RowFolder(list->topLevelItem(i)) == folderName) {
            list->setCurrentItem(list->topLevelItem(i));
            list->setFocus();
            return;
        }
    }
}

void TFormProjectOpen::ButtonOKClick()
{
    const std::string folder = SelectedFolder();
    if (folder.empty())
        return;
    SetProjectBasePath(GetProjectBasePath());
    FolderName = folder;
    accept();
}

void TFormProjectOpen::DashBox1Click()
{
    TFormProjectBasePath dialog(this);
    dialog.Path = ToStdString(FUi->DashBox1->Text());
    CenterOnOwner(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.Path == GetProjectBasePath())
        return;
    SetProjectBasePath(dialog.Path);
    FUi->DashBox1->SetText(ToQString(dialog.Path));
    FillList();
}

void TFormProjectOpen::ButtonRenameClick()
{
    // This pointer is good only until FillList, which clears the list and deletes its items. It
    // may be null, but SelectedFolder is then empty and the method returns before using it.
    const QTreeWidgetItem* item = FUi->ListView1->currentItem();
    if (SelectedFolder().empty())
        return;
    TFormProjectRename dialog(this);
    dialog.FolderName = RowFolder(item);
    dialog.Title = ToStdString(item->text(1));
    CenterOnOwner(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return;
    FillList();
    // FillList has put the selection on the first row, so the renamed project is sought under the
    // name the dialog returned.
    SelectRow(dialog.FolderName);
}

void TFormProjectOpen::ButtonDeleteClick()
{
    const std::string folder = SelectedFolder();
    if (folder.empty())
        return;
    const std::string question = "Le projet '" + folder +
                                 "' est sur le point d'être effacé. Il ne pourra plus être récupéré. Etes-vous "
                                 "sûr(e) de vouloir procéder?";
    if (ShowMessageBox(question, MB_YESNO | MB_ICONWARNING, this) != IDYES)
        return;
    {
        // The inner block ends the hourglass before FillList, which may open a message box.
        THourglass hourglass;
        const std::string base = AddBackslash(GetProjectBasePath());
        std::error_code ignored;
        // Moves the process out of the project folder, which may be its current folder, before
        // that folder is deleted.
        fs::current_path(base, ignored);
        // The name is joined to the base path for a deletion of the whole folder, so one that
        // fails this check deletes nothing.
        if (IsSafeFileName(folder))
            DeleteFolder(base + folder);
    }
    // Reads the disk again, so a project that could not be deleted shows up once more if it still
    // holds its player.
    FillList();
}
