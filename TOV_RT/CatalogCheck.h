#pragma once
// Telling, from an untouched record's stored bytes alone, whether decoding the record and saving
// it again writes those very bytes: then a save copies them instead.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TOV_RT/Catalog.h"

// The check for the records of one class that is read and saved by its table alone
// (RecordSavedByTable). It learns what saving writes from a record of the class at its reset
// values, which is where a decoded record starts: a field left out of the bytes keeps its reset
// value, and is saved unless that value is left out.
class TStoredRecordCheck {
public:
    // Reference: a record of the class just made, at its reset values.
    explicit TStoredRecordCheck(std::unique_ptr<TCatalogBaseItem> reference);
    ~TStoredRecordCheck();
    TStoredRecordCheck(const TStoredRecordCheck&) = delete;
    TStoredRecordCheck& operator=(const TStoredRecordCheck&) = delete;

    // Whether the record at the stream's position, filling its window exactly, saves as these
    // bytes. True only when sure; false for anything else, bytes that do not read included.
    bool SavesAsStored(TMemoryStream& stream) const;

private:
    struct TField;

    // A check for the record Reference, which its owner keeps alive.
    explicit TStoredRecordCheck(TCatalogBaseItem& reference);
    void Learn();

    // Reads the record's chunks and its end byte.
    bool RecordSaves(TMemoryStream& stream) const;
    // Reads a list's count, then each record with its id, up to the window's end.
    bool ListSaves(TMemoryStream& stream) const;
    bool ListRecordsSave(TMemoryStream& stream) const;
    // RecordSaves for a record of a list, answered at once when its bytes repeat those of the
    // last one found to save as stored.
    bool ListRecordSaves(TMemoryStream& stream) const;
    struct TCounted;
    bool ChunkSaves(const TField& field, TMemoryStream& stream, size_t start, int32_t size,
                    TCounted* counted) const;

    std::unique_ptr<TCatalogBaseItem> FOwned;
    TCatalogBaseItem& FReference;
    // In table order, that is by ascending id.
    std::vector<TField> FFields;
    // The position in FFields of each chunk id's field.
    std::vector<uint16_t> FPositionById;
    // For each position, the first field from it on that saving always writes (the number of
    // fields for none), one more for the position past the last.
    std::vector<size_t> FNextNeeded;
    // The count fields of the table that size a variable block, one per block.
    std::vector<const TCatalogVarData*> FCounts;
    // False for a table this check cannot follow: every answer is false.
    bool FFollowed = true;
    // The stored bytes of the last list, and of the last record of a list, found to save as
    // stored: lists often hold records at their defaults, many alike, and the records of a
    // table lists alike.
    mutable std::string FLastSavedList;
    mutable std::string FLastSavedRecord;
};
