#pragma once
// The mark lists of the database pages that show a record's per-id array: one row per record of
// a table (a state, an attribute, a terrain, a hero or a class) with its grade, A to E, or its
// check. A table's ids may leave gaps (a database made elsewhere), so a row is never taken for
// an id: each row keeps its record's id.
#include <cstdint>
#include <functional>

#include <QStringList>

#include "TOV_RT/ZD_StateAttribute.h"
#include "controls/MarkListBox.h"

class TCatalog;

// Fills the box in Mode with the rows of First, which stand for ids 0, -1, -2 and so on, then
// the names of the table's records in table order.
void FillMarkList(TMarkListBox* box, TMarkMode mode, const TCatalog* table, const QStringList& first = {});
// A grade (or check) list of the names of the table's records, the first row selected.
void FillGradeList(TMarkListBox* box, const TCatalog* catalog);
void FillCheckList(TMarkListBox* box, const TCatalog* catalog);
// Each row takes the mark of its id.
void ShowMarks(TMarkListBox* box, const std::function<int32_t(int32_t id)>& mark);
// Resize gets the largest id of the rows, the size of the array they show; then Store gets each
// row's id and mark.
void StoreMarks(TMarkListBox* box, const std::function<void(int32_t largestId)>& resize,
                const std::function<void(int32_t id, int32_t mark)>& store);

enum class TGradeKind { State, Attribute };

// Each row shows the grade of its state (or attribute); a check list checks every entry but 0.
void ShowGrades(TMarkListBox* box, const TZynStateAttributeItem& record, TGradeKind kind);
// The record's grades of the rows' ids, each the mark of its row.
void StoreGrades(TMarkListBox* box, TZynStateAttributeItem& record, TGradeKind kind);
// The grades of the rows' ids, from one record to the other.
void CopyGrades(TMarkListBox* box, const TZynStateAttributeItem& from, TZynStateAttributeItem& to, TGradeKind kind);
