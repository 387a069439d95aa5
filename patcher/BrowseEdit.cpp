#include "patcher/BrowseEdit.h"

#include <algorithm>

#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLineEdit>
#include <QListView>
#include <QLocale>
#include <QToolButton>
#include <QTreeView>

#include "platform/Paths.h"
#include "platform/qt/QtStrings.h"

namespace {

// Qt's folder list names a folder's type untranslated and writes its dates in the system's
// locale: the picker shows both in French.
class TBrowseEditFrenchColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    static constexpr int kTypeColumn = 2, kDateColumn = 3;

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (files && role == Qt::DisplayRole) {
            const QModelIndex source = mapToSource(index);
            if (index.column() == kTypeColumn && files->isDir(source))
                return QStringLiteral("Dossier");
            if (index.column() == kDateColumn)
                return QLocale(QLocale::French).toString(files->lastModified(source), QLocale::ShortFormat);
        }
        return QIdentityProxyModel::data(index, role);
    }
};

}  // namespace

TBrowseEdit::TBrowseEdit(QWidget* parent) : QWidget(parent), FEdit(new QLineEdit(this)), FButton(new QToolButton(this))
{
    FEdit->setObjectName("Edit");
    FEdit->setReadOnly(true);
    FButton->setObjectName("BrowseButton");
    FButton->setText("...");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(FEdit, 1);
    layout->addWidget(FButton);
    setFocusProxy(FEdit);
    connect(FEdit, &QLineEdit::textChanged, this, &TBrowseEdit::Changed);
    connect(FButton, &QToolButton::clicked, this, &TBrowseEdit::Browse);
}

QString TBrowseEdit::Text() const { return FEdit->text(); }

void TBrowseEdit::SetText(const QString& folder)
{
    FEdit->setText(folder.isEmpty() ? folder : ToQString(AddBackslash(ToStdString(folder))));
}

void TBrowseEdit::Browse()
{
    QFileDialog dialog(this, QString(), QDir(Text()).exists() ? Text() : QDir::homePath());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setProxyModel(new TBrowseEditFrenchColumns(&dialog));
    // The list's type and date as wide as they are, never cut; the names take what is left.
    if (auto* details = dialog.findChild<QTreeView*>("treeView")) {
        details->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        for (const int column : {TBrowseEditFrenchColumns::kTypeColumn, TBrowseEditFrenchColumns::kDateColumn})
            details->header()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    // The places at the left show their names whole, within half the dialog.
    if (auto* places = dialog.findChild<QListView*>("sidebar")) {
        const QAbstractItemView& rows = *places;
        const int whole = rows.sizeHintForColumn(0) + 2 * places->frameWidth();
        places->setMinimumWidth(std::min(whole, dialog.sizeHint().width() / 2));
    }
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        SetText(dialog.selectedFiles().front());
}
