#pragma once
// Combo boxes that choose a record of a table by its id. A table's ids may leave gaps (a
// database made elsewhere), so a row is never taken for an id: each row keeps its record's id.
#include <cstdint>

#include <QStringList>

class QComboBox;
class QListWidget;
class TCatalog;

// Fills the box with the names of the table's records in table order, after the rows of First,
// which stand for ids 0, -1, -2 and so on (0 is "none").
void FillRecordBox(QComboBox* box, const TCatalog* table, const QStringList& first = {});
// Fills the box with Names, rows without data, at once and sized as FillRecordBox sizes.
void FillNameBox(QComboBox* box, const QStringList& names);
// Selects the row of the record Id; no row when the box has none, so nothing is taken for it.
void ShowRecordId(QComboBox* box, int32_t id);
// Selects the row of the record Id. A positive Id that no row has becomes the first row's id
// first (1 when the box is empty); an Id that no row stands for (0 or below, unless a row of
// First does) selects none and stays.
void SelectRecord(QComboBox* box, int32_t& id);
// The id of the selected row; Fallback when no row is selected.
int32_t ChosenRecordId(const QComboBox* box, int32_t fallback = 0);

// The same by the records' display names ("%.4d:%s"), in a box or in a list box.
void FillRecordDisplayBox(QComboBox* box, const TCatalog* table);
void FillRecordList(QListWidget* list, const TCatalog* table);
void ShowRecordId(QListWidget* list, int32_t id);
int32_t ChosenRecordId(const QListWidget* list, int32_t fallback = 0);

// A reference past what the table holds, which the pages repair: a positive id that no record
// of the table has (the largest id is not the record count when the ids leave gaps).
bool IsMissingRecord(const TCatalog* table, int32_t id);
// The largest id of the table's records, 0 for none: lists whose rows stand for the ids 1 to the
// largest (the switch and variable pickers) hold that many rows, whatever gaps the ids leave.
int32_t LargestRecordId(const TCatalog* table);
// Id when a record of the table has it, else the first record's id (1 for an empty table).
int32_t RecordIdOrFirst(const TCatalog* table, int32_t id);
