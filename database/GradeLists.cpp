/*
 * Fills mark lists from a table and carries marks between their rows and a record's per-id arrays.
 * FillMarkList puts an id on each row, and the functions that show and store marks read it back,
 * so the box must have been filled that way first. The grade functions are the general ones with
 * the accessors chosen by TGradeKind.
 */
#include "database/GradeLists.h"

#include <algorithm>

#include <QListWidgetItem>
#include <QSignalBlocker>

#include "TOV_RT/Catalog.h"
#include "platform/qt/QtStrings.h"

namespace {

int32_t MarkRowId(const TMarkListBox* box, int row) { return box->item(row)->data(Qt::UserRole).toInt(); }

int32_t GradeOfId(const TZynStateAttributeItem& record, TGradeKind kind, int32_t id)
{
    return kind == TGradeKind::State ? record.GetCondition(id) : record.GetAttribute(id);
}

void SetGradeOfId(TZynStateAttributeItem& record, TGradeKind kind, int32_t id, int32_t grade)
{
    if (kind == TGradeKind::State)
        record.SetCondition(id, grade);
    else
        record.SetAttribute(id, grade);
}

void SizeGrades(TZynStateAttributeItem& record, TGradeKind kind, int32_t count)
{
    if (kind == TGradeKind::State)
        record.SetConditionCount(count);
    else
        record.SetAttributeCount(count);
}

}  // namespace

void FillMarkList(TMarkListBox* box, TMarkMode mode, const TCatalog* table, const QStringList& first)
{
    box->SetMode(mode);
    box->clear();
    // Every row is one line of the same height: the list lays out thousands of rows from the
    // first one's size.
    box->setUniformItemSizes(true);
    const int32_t count = table ? table->Count() : 0;
    QStringList texts = first;
    texts.reserve(first.size() + count);
    for (int32_t index = 0; index < count; ++index)
        texts.append(ToQString(table->NameAt(index)));
    // The rows go in at once, then each takes its id; nothing shows an id, so no view is told.
    box->addItems(texts);
    const QSignalBlocker quiet(box->model());
    // Two first rows take the ids 0 and -1, and the table's first record then sits in row 2.
    for (int row = 0; row < first.size(); ++row)
        box->item(row)->setData(Qt::UserRole, -row);
    for (int32_t index = 0; index < count; ++index)
        box->item(static_cast<int>(first.size()) + index)->setData(Qt::UserRole, table->IdAt(index));
}

void FillGradeList(TMarkListBox* box, const TCatalog* catalog)
{
    FillMarkList(box, mmRank, catalog);
    box->SetItemIndex(0);
}

void FillCheckList(TMarkListBox* box, const TCatalog* catalog)
{
    FillMarkList(box, mmCheck, catalog);
    box->SetItemIndex(0);
}

void ShowMarks(TMarkListBox* box, const std::function<int32_t(int32_t id)>& mark)
{
    for (int row = 0; row < box->count(); ++row)
        box->SetMark(row, mark(MarkRowId(box, row)));
}

void StoreMarks(TMarkListBox* box, const std::function<void(int32_t largestId)>& resize,
                const std::function<void(int32_t id, int32_t mark)>& store)
{
    // The ids of the first rows are 0 or less and never raise the maximum; an empty box gives a
    // size of 0.
    int32_t largest = 0;
    for (int row = 0; row < box->count(); ++row)
        largest = std::max(largest, MarkRowId(box, row));
    // The array must have its size before the marks go in. Rows with ids 1, 2 and 5 ask for a size
    // of 5; ids 3 and 4 have no row, so nothing is stored for them.
    resize(largest);
    for (int row = 0; row < box->count(); ++row)
        store(MarkRowId(box, row), box->GetMark(row));
}

void ShowGrades(TMarkListBox* box, const TZynStateAttributeItem& record, TGradeKind kind)
{
    const bool checks = box->Mode() == mmCheck;
    ShowMarks(box, [&record, kind, checks](int32_t id) {
        const int32_t grade = GradeOfId(record, kind, id);
        // A check list shows only on or off, so a grade of 3 becomes 1; a grade list gets the 3
        // unchanged.
        return checks ? (grade != 0 ? 1 : 0) : grade;
    });
}

void StoreGrades(TMarkListBox* box, TZynStateAttributeItem& record, TGradeKind kind)
{
    StoreMarks(
        box, [&record, kind](int32_t largestId) { SizeGrades(record, kind, largestId); },
        [&record, kind](int32_t id, int32_t mark) { SetGradeOfId(record, kind, id, mark); });
}

// Sizes the target from the largest id in the box, then copies the ids that have a row. Marks
// changed on screen but not yet stored have no effect.
void CopyGrades(TMarkListBox* box, const TZynStateAttributeItem& from, TZynStateAttributeItem& to, TGradeKind kind)
{
    // The rows give the ids, not the marks.
    StoreMarks(
        box, [&to, kind](int32_t largestId) { SizeGrades(to, kind, largestId); },
        [&from, &to, kind](int32_t id, int32_t) { SetGradeOfId(to, kind, id, GradeOfId(from, kind, id)); });
}
