#pragma once
// The routines every record list shares: display names of records by id, filling and keeping
// the position of the database pages' lists, and the two dialogs that change a table's number of
// records and copy several records at once.
#include <cstdint>
#include <string>

#include "TOV_RT/Catalog.h"

class QWidget;
class TCustomListBox;

// The record of a table by id, or nullptr; never raises, also for a missing table.
const TCatalogItem* FindRecord(const TCatalog* catalog, int32_t id);
// The record's name, "?" when there is none.
std::string RecordName(const TCatalog* catalog, int32_t id);

// Names by id for the texts of the event lines and the dialogs; "?" for a missing record.
// Switches and variables show their display name ("%.4d:%s", or the id alone when unnamed).
std::string SwitchName(int32_t id);
std::string VariableName(int32_t id);
std::string PlayerName(int32_t id);
std::string SkillName(int32_t id);
std::string ItemName(int32_t id);
std::string MonGroupName(int32_t id);
std::string StatusName(int32_t id);
std::string AnimationName(int32_t id);
std::string JobName(int32_t id);
std::string BattleCMDName(int32_t id);
std::string GroundName(int32_t id);
std::string ChipSetName(int32_t id);
std::string CommonEventName(int32_t id);

// "%.4d:%s" of the id and the name of the record at list position Index; empty past the end.
std::string ItemDisplayName(const TCatalog& catalog, int32_t index);

// Refills the box with the display name of every record, keeping its top row and its selected
// row (the last row when the list shrank below it). A table without records first gets record 1.
void FillList(TCustomListBox* box, TCatalog& catalog);
// Sets the top row, then the selected row; row 0 when that selects nothing.
void RestoreListPosition(TCustomListBox* box, int32_t topIndex, int32_t itemIndex);
// Rewrites the selected row from the record at that position.
void UpdateListItem(TCustomListBox* box, const TCatalog& catalog);

// Asks for the table's number of records ("Nombre max d'éléments", placed at (page's left + 14,
// 410) of the page's window), then creates or deletes records at the end and refills the box.
// False when cancelled.
bool ChangeMaxCount(QWidget* page, TCustomListBox* box, TCatalog& catalog);
// Asks how many records from Item on go to the clipboard under Format as one record block
// ("Multi-Copie", at (page's left + 14, 32)), copies them and refills the box. The table does
// not change. False when cancelled.
bool MultiCopy(QWidget* page, TCustomListBox* box, TCatalog& catalog, uint32_t format,
               const TCatalogItem* item);
