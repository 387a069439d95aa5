#include "shell/RecordBoxes.h"

#include <QComboBox>

#include "TOV_RT/RecordNames.h"
#include "platform/qt/QtStrings.h"

void FillRecordBox(QComboBox* box, const TCatalog* table, const QStringList& first)
{
    box->clear();
    for (int row = 0; row < first.size(); ++row)
        box->addItem(first[row], -row);
    for (int32_t index = 0; table && index < table->Count(); ++index)
        box->addItem(ToQString(table->NameAt(index)), table->IdAt(index));
}

void ShowRecordId(QComboBox* box, int32_t id) { box->setCurrentIndex(box->findData(id)); }

int32_t ChosenRecordId(const QComboBox* box, int32_t fallback)
{
    const QVariant id = box->currentData();
    return id.isValid() ? id.toInt() : fallback;
}

bool IsMissingRecord(const TCatalog* table, int32_t id) { return id > 0 && !FindRecord(table, id); }

int32_t RecordIdOrFirst(const TCatalog* table, int32_t id)
{
    if (!table || FindRecord(table, id))
        return id;
    return table->Count() > 0 ? table->GetItem(0)->Id : 1;
}
