#include "shell/RecordBoxes.h"

#include <algorithm>

#include <QComboBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStandardItemModel>

#include "TOV_RT/RecordNames.h"
#include "platform/Errors.h"
#include "platform/qt/QtStrings.h"

namespace {

// Sized once, as by its first showing, but from the longest name's length: measuring each of
// thousands of rows would cost more than filling them. A length the form gives is kept; the
// rows have no icons, so no room is kept for one.
void SizeToLongestName(QComboBox* box, qsizetype longest)
{
    if (box->sizeAdjustPolicy() == QComboBox::AdjustToContentsOnFirstShow) {
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setIconSize({0, 0});
        if (box->minimumContentsLength() == 0)
            box->setMinimumContentsLength(static_cast<int>(longest));
    }
}

}  // namespace

void FillRecordBox(QComboBox* box, const TCatalog* table, const QStringList& first)
{
    box->clear();
    // The rows go in at once, as a table may hold thousands of records; each holds its id as
    // QComboBox::addItem would.
    QList<QStandardItem*> rows;
    rows.reserve(first.size() + (table ? table->Count() : 0));
    qsizetype longest = 1;
    const auto add = [&rows, &longest](const QString& text, int32_t id) {
        auto* row = new QStandardItem(text);
        row->setData(id, Qt::UserRole);
        rows.append(row);
        longest = std::max(longest, text.size());
    };
    for (int row = 0; row < first.size(); ++row)
        add(first[row], -row);
    for (int32_t index = 0; table && index < table->Count(); ++index)
        add(ToQString(table->NameAt(index)), table->IdAt(index));
    auto* model = qobject_cast<QStandardItemModel*>(box->model());
    TOV_ASSERT(model);
    model->invisibleRootItem()->appendRows(rows);
    SizeToLongestName(box, longest);
}

void FillNameBox(QComboBox* box, const QStringList& names)
{
    box->clear();
    box->addItems(names);
    qsizetype longest = 1;
    for (const QString& name : names)
        longest = std::max(longest, name.size());
    SizeToLongestName(box, longest);
}

void ShowRecordId(QComboBox* box, int32_t id) { box->setCurrentIndex(box->findData(id)); }

void SelectRecord(QComboBox* box, int32_t& id)
{
    // Ids may leave gaps, so a missing one is told by the rows' ids, not by the row count.
    if (id > 0 && box->findData(id) < 0)
        id = box->count() > 0 ? box->itemData(0).toInt() : 1;
    ShowRecordId(box, id);
}

int32_t ChosenRecordId(const QComboBox* box, int32_t fallback)
{
    const QVariant id = box->currentData();
    return id.isValid() ? id.toInt() : fallback;
}

void FillRecordDisplayBox(QComboBox* box, const TCatalog* table)
{
    box->clear();
    QList<QStandardItem*> rows;
    rows.reserve(table ? table->Count() : 0);
    qsizetype longest = 1;
    for (int32_t index = 0; table && index < table->Count(); ++index) {
        auto* row = new QStandardItem(ToQString(ItemDisplayName(*table, index)));
        row->setData(table->IdAt(index), Qt::UserRole);
        longest = std::max(longest, row->text().size());
        rows.append(row);
    }
    auto* model = qobject_cast<QStandardItemModel*>(box->model());
    TOV_ASSERT(model);
    model->invisibleRootItem()->appendRows(rows);
    SizeToLongestName(box, longest);
}

void FillRecordList(QListWidget* list, const TCatalog* table)
{
    list->clear();
    // Every row is one line of the same height: the list lays out thousands of rows from the
    // first one's size. The rows go in at once, then each takes its id; nothing shows an id, so
    // no view is told.
    list->setUniformItemSizes(true);
    const int32_t count = table ? table->Count() : 0;
    QStringList texts;
    texts.reserve(count);
    for (int32_t index = 0; index < count; ++index)
        texts.append(ToQString(ItemDisplayName(*table, index)));
    list->addItems(texts);
    const QSignalBlocker quiet(list->model());
    for (int32_t index = 0; index < count; ++index)
        list->item(index)->setData(Qt::UserRole, table->IdAt(index));
}

void ShowRecordId(QListWidget* list, int32_t id)
{
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->data(Qt::UserRole).toInt() == id) {
            list->setCurrentRow(row);
            return;
        }
    list->setCurrentRow(-1);
}

int32_t ChosenRecordId(const QListWidget* list, int32_t fallback)
{
    const QListWidgetItem* row = list->currentItem();
    return row ? row->data(Qt::UserRole).toInt() : fallback;
}

bool IsMissingRecord(const TCatalog* table, int32_t id) { return id > 0 && !FindRecord(table, id); }

int32_t LargestRecordId(const TCatalog* table)
{
    return table && table->Count() > 0 ? table->IdAt(table->Count() - 1) : 0;
}

int32_t RecordIdOrFirst(const TCatalog* table, int32_t id)
{
    if (!table || FindRecord(table, id))
        return id;
    return table->Count() > 0 ? table->GetItem(0)->Id : 1;
}
