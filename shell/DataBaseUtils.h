#pragma once
// The routines every record list shares: filling and keeping the position of the database pages'
// lists, and the two dialogs that change a table's number of records and copy several records at
// once. The names of records by id are in TOV_RT/RecordNames.h.
#include <cstdint>

#include "TOV_RT/Catalog.h"

class QWidget;
class TCustomListBox;

// The first row shown; the list scrolls by whole rows.
int32_t ListTopIndex(const TCustomListBox* box);
// Refills the box with the display name of every record, keeping its top row and its selected
// row (the last row when the list shrank below it). A table without records first gets record 1.
void FillList(TCustomListBox* box, TCatalog& catalog);
// Sets the top row, then the selected row; row 0 when that selects nothing.
void RestoreListPosition(TCustomListBox* box, int32_t topIndex, int32_t itemIndex);
// Rewrites the selected row from the record at that position.
void UpdateListItem(TCustomListBox* box, const TCatalog& catalog);

// The letters of a name that a list of records shows whole beside its id: a hero's or a
// class's longest name.
constexpr int kRecordNameLetters = 12;
// Widens the box, never below the width it was made with, to show a row of an id and a name of
// kRecordNameLetters letters in its font, with its frame and its scroll bar.
void FitRecordList(TCustomListBox* box);

// Asks for the table's number of records ("Nombre max d'éléments", placed at (page's left + 14,
// 410) of the page's window), then creates or deletes records at the end and refills the box.
// False when cancelled.
bool ChangeMaxCount(QWidget* page, TCustomListBox* box, TCatalog& catalog);
// Asks how many records from Item on go to the clipboard under Format as one record block
// ("Multi-Copie", at (page's left + 14, 32)), copies them and refills the box. The table does
// not change. False when cancelled.
bool MultiCopy(QWidget* page, TCustomListBox* box, TCatalog& catalog, uint32_t format,
               const TCatalogItem* item);
