#pragma once
// Combo boxes that choose a record of a table by its id. A table's ids may leave gaps (a
// database made elsewhere), so a row is never taken for an id: each row keeps its record's id.
#include <cstdint>

#include <QStringList>

class QComboBox;
class TCatalog;

// Fills the box with the names of the table's records in table order, after the rows of First,
// which stand for ids 0, -1, -2 and so on (0 is "none").
void FillRecordBox(QComboBox* box, const TCatalog* table, const QStringList& first = {});
// Fills the box with Names, rows without data, at once and sized as FillRecordBox sizes.
void FillNameBox(QComboBox* box, const QStringList& names);
// Selects the row of the record Id; no row when the box has none, so nothing is taken for it.
void ShowRecordId(QComboBox* box, int32_t id);
// The id of the selected row; Fallback when no row is selected.
int32_t ChosenRecordId(const QComboBox* box, int32_t fallback = 0);
// A reference past what the table holds, which the pages repair: a positive id that no record
// of the table has (the largest id is not the record count when the ids leave gaps).
bool IsMissingRecord(const TCatalog* table, int32_t id);
// Id when a record of the table has it, else the first record's id (1 for an empty table).
int32_t RecordIdOrFirst(const TCatalog* table, int32_t id);
