#include "database/GradeLists.h"

#include "TOV_RT/Catalog.h"
#include "controls/MarkListBox.h"
#include "platform/qt/QtStrings.h"

void FillGradeList(TMarkListBox* box, const TCatalog* catalog)
{
    box->SetMode(mmRank);
    box->clear();
    const int32_t count = catalog ? catalog->Count() : 0;
    QStringList names;
    names.reserve(count);
    for (int32_t index = 0; index < count; ++index)
        names.append(ToQString(catalog->NameAt(index)));
    box->addItems(names);
    if (count > 0)
        box->SetItemIndex(0);
}

void ShowGrades(TMarkListBox* box, const TZynStateAttributeItem& record, TGradeKind kind)
{
    for (int row = 0; row < box->count(); ++row)
        box->SetMark(row, kind == TGradeKind::State ? record.GetCondition(row + 1) : record.GetAttribute(row + 1));
}

void StoreGrades(TMarkListBox* box, TZynStateAttributeItem& record, TGradeKind kind)
{
    const int rows = box->count();
    if (kind == TGradeKind::State)
        record.SetConditionCount(rows);
    else
        record.SetAttributeCount(rows);
    for (int row = 0; row < rows; ++row) {
        if (kind == TGradeKind::State)
            record.SetCondition(row + 1, box->GetMark(row));
        else
            record.SetAttribute(row + 1, box->GetMark(row));
    }
}
