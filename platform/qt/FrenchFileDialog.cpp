#include "platform/qt/FrenchFileDialog.h"

#include <algorithm>
#include <iterator>

#include <QDateTime>
#include <QEvent>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QLocale>
#include <QStyle>
#include <QTimer>
#include <QTreeView>

namespace {

// The columns of Qt's file list.
constexpr int kFileDialogNameColumn = 0, kFileDialogSizeColumn = 1, kFileDialogTypeColumn = 2,
              kFileDialogDateColumn = 3;

// What an entry is, as a French file manager says it.
QString FrenchFileType(const QFileInfo& info)
{
    if (info.isRoot())
        return QStringLiteral("Disque");
    if (info.isDir())
        return QStringLiteral("Dossier");
    if (info.suffix().isEmpty())
        return QStringLiteral("Fichier");
    return QStringLiteral("Fichier ") + info.suffix().toUpper();
}

// The French date and size that Qt would show in the system's locale.
QString FrenchFileDate(const QDateTime& date) { return QLocale(QLocale::French).toString(date, QLocale::ShortFormat); }
QString FrenchFileSize(qint64 bytes) { return QLocale(QLocale::French).formattedDataSize(bytes); }

// Qt's list sorts its types by the names its icon provider gives them: the French ones. The
// dialog owns it; created after the list's model, it outlives the model's reading thread.
class TFileDialogFrenchTypes : public QObject, public QFileIconProvider {
public:
    using QObject::QObject;

    QString type(const QFileInfo& info) const override { return FrenchFileType(info); }
};

// What the list shows: the entries that Qt read before the dialog had the French types too.
class TFileDialogFrenchColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override
    {
        QVariant shown = QIdentityProxyModel::data(index, role);
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        // An entry whose details Qt has not read yet shows none.
        if (!files || role != Qt::DisplayRole || shown.toString().isEmpty())
            return shown;
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        case kFileDialogSizeColumn:
            return FrenchFileSize(files->size(source));
        case kFileDialogTypeColumn:
            return FrenchFileType(files->fileInfo(source));
        case kFileDialogDateColumn:
            return FrenchFileDate(files->lastModified(source));
        default:
            return shown;
        }
    }
};

// The width the list needs to show every caption whole beside a usual entry: a name of two
// dozen characters, a size below a megabyte, a type of three letters, a date. The list, and so
// the dialog, is at least that wide.
int UsualDetailsWidth(const QTreeView& view)
{
    const QString usual[] = {QString(24, u'n'), FrenchFileSize(999 * 1024),
                             QStringLiteral("Fichier XYZ"), FrenchFileDate(QDateTime(QDate(2000, 12, 28), QTime(23, 58)))};
    const QStyle& style = *view.style();
    const int margins = 2 * (style.pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
    const int icon = style.pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view) + margins;
    const QHeaderView& header = *view.header();
    int width = 2 * view.frameWidth() + style.pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &view);
    for (int column = 0; column < header.count() && column < int(std::size(usual)); ++column)
        if (!header.isSectionHidden(column))
            width += std::max(header.sectionSizeHint(column), view.fontMetrics().horizontalAdvance(usual[column]) +
                                                                   margins + (column == kFileDialogNameColumn ? icon : 0));
    return width;
}

// Keeps the size, type and date as wide as their captions and what they show, and gives the
// names what is left, never less than they need: whatever widths and modes the settings held.
class TFileDialogColumnFit : public QObject {
public:
    explicit TFileDialogColumnFit(QTreeView* view) : QObject(view), FView(view)
    {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(kFileDialogNameColumn, QHeaderView::Interactive);
        FPending.setSingleShot(true);
        connect(&FPending, &QTimer::timeout, this, &TFileDialogColumnFit::Fit);
        connect(header, &QHeaderView::sectionResized, this, [this](int column) {
            if (column != kFileDialogNameColumn)
                FPending.start();
        });
        QAbstractItemModel* model = view->model();
        connect(model, &QAbstractItemModel::rowsInserted, &FPending, qOverload<>(&QTimer::start));
        connect(model, &QAbstractItemModel::dataChanged, &FPending, qOverload<>(&QTimer::start));
        connect(model, &QAbstractItemModel::layoutChanged, &FPending, qOverload<>(&QTimer::start));
        connect(model, &QAbstractItemModel::modelReset, &FPending, qOverload<>(&QTimer::start));
        view->viewport()->installEventFilter(this);
        view->setMinimumWidth(UsualDetailsWidth(*view));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            FPending.start();
        return QObject::eventFilter(watched, event);
    }

private:
    void Fit()
    {
        QHeaderView* header = FView->header();
        int others = 0;
        for (int column = 0; column < header->count(); ++column)
            if (column != kFileDialogNameColumn && !header->isSectionHidden(column))
                others += header->sectionSize(column);
        const QAbstractItemView& rows = *FView;
        const int whole = std::max(rows.sizeHintForColumn(kFileDialogNameColumn),
                                   header->sectionSizeHint(kFileDialogNameColumn));
        header->resizeSection(kFileDialogNameColumn, std::max(whole, FView->viewport()->width() - others));
    }

    QTreeView* FView;
    QTimer FPending;
};

}  // namespace

void PrepareFileDialog(QFileDialog& dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(new TFileDialogFrenchTypes(&dialog));
    dialog.setProxyModel(new TFileDialogFrenchColumns(&dialog));
    if (auto* details = dialog.findChild<QTreeView*>("treeView"))
        new TFileDialogColumnFit(details);
    if (auto* places = dialog.findChild<QListView*>("sidebar")) {
        const QAbstractItemView& rows = *places;
        const int whole = rows.sizeHintForColumn(0) + 2 * places->frameWidth();
        places->setMinimumWidth(std::min(whole, dialog.sizeHint().width() / 2));
    }
}

QString ChooseFolder(QWidget* parent, const QString& caption, const QString& start)
{
    QFileDialog dialog(parent, caption, start);
    PrepareFileDialog(dialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}
