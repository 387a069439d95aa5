#pragma once
// The arrays that the records of one table keep per record of another: items' usability by hero
// and by class, the per-hero battle-animation entries of items and skills, ranks and marks per
// state and per attribute, the terrains a monster group is met on. One list names them all;
// making ids, saving and the check of stored records follow it, so that no array or table is
// left out.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "TOV_RT/Catalog.h"

// An array of the records of one table indexed by the records of another.
struct TIdArray {
    // How an entry stands for a record of the indexing table.
    enum class TIndex : uint8_t {
        // A byte of a variable block: entry i for the id First + i.
        ById,
        // A record of a list: entry p for the record at list position p.
        ByPosition,
    };

    // The table whose records hold the array, the array's field in their class, and a record of
    // that class, at its defaults.
    TCatalog* (*Records)();
    const TCatalogVarData* Field;
    std::unique_ptr<TCatalogItem> (*MakeRecord)();
    // The table whose records index it.
    TCatalog* (*Table)();
    TIndex Index;
    // Of a byte array: the id of entry 0, and the entry a new id gets, which is what a missing
    // entry reads.
    int32_t First;
    uint8_t Fill;
    // A save cuts the array to the table's ids, then takes off its trailing fill.
    bool CutOnSave;

    // How many entries stand for records of the table as it is: its largest id less First, plus
    // one, or its count for a list by position; without a database, any number.
    size_t Limit() const;
    // The entries the array holds in Record, of the records' class.
    size_t Entries(const TCatalogBaseItem& record) const;
};

// Every array indexed by another table's records.
std::span<const TIdArray> IdArrays();
// The array that Field, of a record class, holds; nullptr when it holds none.
const TIdArray* IdArrayOf(const TCatalogVarData& field);

// Before Table makes records under Ids (ascending, none held yet): every record of the database,
// shown or not, cuts each array that Table indexes to the records it has (a count cut, a file
// made elsewhere or a record pasted from another project may leave entries for records gone),
// and the ids made below its largest one give their entries the fill (in a list by position, a
// record at its defaults comes in at each new record's position). A record still stored whose
// array reaches none of those entries is not decoded.
void GiveNewIdsTheirDefaults(const TCatalog& table, std::span<const int32_t> ids);
