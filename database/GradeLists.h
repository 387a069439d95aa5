#pragma once
// The resistance lists of the heroes and classes pages: one row per state or attribute with its
// grade, A to E.
#include "TOV_RT/ZD_StateAttribute.h"

class TCatalog;
class TMarkListBox;

enum class TGradeKind { State, Attribute };

// A grade list of the names of the table's records, the first row selected.
void FillGradeList(TMarkListBox* box, const TCatalog* catalog);
// Row i shows the grade of state (or attribute) i + 1.
void ShowGrades(TMarkListBox* box, const TZynStateAttributeItem& record, TGradeKind kind);
// The record's grades as many as the rows, each the mark of its row.
void StoreGrades(TMarkListBox* box, TZynStateAttributeItem& record, TGradeKind kind);
