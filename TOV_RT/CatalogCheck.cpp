#include "TOV_RT/CatalogCheck.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "TOV_RT/CatalogChunks.h"

namespace {

// Variable blocks sized by a count field, at most, in a table the check follows.
constexpr size_t kLargestCounted = 8;

// A chunk id that no field of the table has.
constexpr uint16_t kNoField = UINT16_MAX;

// Whether the text read from Stored is saved as Stored. Text converts byte by byte, so it is
// when each of its bytes is; ASCII always is.
bool TextSavesAsStored(std::string_view stored)
{
    static const std::array<bool, 256> kByteSavesAsStored = [] {
        std::array<bool, 256> saves{};
        for (int b = 0; b < 256; ++b) {
            const std::string one(1, static_cast<char>(b));
            saves[b] = b < 0x80 || TextToStored(StoredToText(one)) == one;
        }
        return saves;
    }();
    return std::all_of(stored.begin(), stored.end(),
                       [](char c) { return kByteSavesAsStored[static_cast<uint8_t>(c)]; });
}

}  // namespace

struct TStoredRecordCheck::TField {
    int32_t Id = 0;
    const TCatalogVarData* Data = nullptr;
    // The field may be missing from the bytes: saving a record at its reset values leaves it
    // out, or it is a count field, which saves its block's entries whatever it held.
    bool MayBeMissing = false;
    // A count field.
    bool Counts = false;
    // The slot of a count field and of the block it sizes, else -1.
    int32_t Slot = -1;
    // The check of a list's records or of a record field; none when that one is not followed.
    std::unique_ptr<TStoredRecordCheck> Nested;
};

// What a record's bytes gave for one counted block; trivial, so that only the slots a table
// uses are set.
struct TStoredRecordCheck::TCounted {
    bool CountRead;
    int32_t Count;
    int32_t Entries;
};

TStoredRecordCheck::TStoredRecordCheck(std::unique_ptr<TCatalogBaseItem> reference)
    : FOwned(std::move(reference)), FReference(*FOwned)
{
    Learn();
}

TStoredRecordCheck::TStoredRecordCheck(TCatalogBaseItem& reference) : FReference(reference) { Learn(); }

TStoredRecordCheck::~TStoredRecordCheck() = default;

void TStoredRecordCheck::Learn()
{
    TMemoryStream saved;
    FReference.SaveToStream(saved);
    saved.SetPosition(0);
    std::vector<int32_t> savedIds;
    ForEachStoredChunk(saved, [&](int32_t id, size_t, int32_t) { savedIds.push_back(id); });

    for (const TCatalogVarData& data : FReference.GetFields()) {
        TField& field = FFields.emplace_back();
        field.Id = data.Id;
        field.Data = &data;
        field.MayBeMissing = std::find(savedIds.begin(), savedIds.end(), data.Id) == savedIds.end();
        if (!data.SavedByTable)
            continue;
        void* place = data.Place(FReference);
        if (data.Kind == TCatalogKind::List)
            field.Nested.reset(new TStoredRecordCheck(static_cast<TCatalog*>(place)->FItemClass(0)));
        else if (data.Kind == TCatalogKind::Record)
            field.Nested.reset(new TStoredRecordCheck(*static_cast<TCatalogBaseItem*>(place)));
    }
    for (size_t position = 0; position < FFields.size(); ++position) {
        const int32_t id = FFields[position].Id;
        if (id >= static_cast<int32_t>(FPositionById.size()))
            FPositionById.resize(id + 1, kNoField);
        FPositionById[id] = static_cast<uint16_t>(position);
    }
    for (TField& block : FFields) {
        const TCatalogVarData& data = *block.Data;
        if (data.Kind != TCatalogKind::VariableBlock)
            continue;
        const void* count = data.CountData(FReference, data.Index);
        const auto counting = std::find_if(FFields.begin(), FFields.end(), [&](const TField& field) {
            return field.Data->Kind == TCatalogKind::Integer && field.Data->Place(FReference) == count;
        });
        if (counting == FFields.end())
            continue;
        if (counting->Counts || FCounts.size() == kLargestCounted) {
            // A count of two blocks, or more blocks than slots.
            FFollowed = false;
            return;
        }
        counting->Counts = true;
        counting->MayBeMissing = true;
        counting->Slot = block.Slot = static_cast<int32_t>(FCounts.size());
        FCounts.push_back(counting->Data);
    }
    FNextNeeded.assign(FFields.size() + 1, FFields.size());
    for (size_t position = FFields.size(); position-- > 0;)
        FNextNeeded[position] = FFields[position].MayBeMissing ? FNextNeeded[position + 1] : position;
}

bool TStoredRecordCheck::SavesAsStored(TMemoryStream& stream) const
{
    try {
        return RecordSaves(stream) && stream.AtEnd();
    } catch (const EReadError&) {
        return false;
    }
}

bool TStoredRecordCheck::RecordSaves(TMemoryStream& stream) const
{
    if (!FFollowed)
        return false;
    TCounted counted[kLargestCounted];
    std::fill_n(counted, FCounts.size(), TCounted{false, 0, 0});
    size_t next = 0;
    size_t chunkEnd = stream.Position();
    bool saves = true;
    ForEachStoredChunk(stream, [&](int32_t id, size_t start, int32_t size) {
        if (!saves)
            return;
        // Saving writes ids and sizes in their fewest bytes, and the fields in table order,
        // leaving out only those that may be missing.
        saves = start - chunkEnd == static_cast<size_t>(IntegerGroupCount(id) + IntegerGroupCount(size));
        chunkEnd = start + size;
        const size_t position =
            id >= 0 && id < static_cast<int32_t>(FPositionById.size()) ? FPositionById[id] : kNoField;
        saves = saves && position != kNoField && position >= next && FNextNeeded[next] >= position &&
                ChunkSaves(FFields[position], stream, start, size, counted);
        next = position + 1;
    });
    // The end byte alone, in its one byte.
    saves = saves && stream.Position() - chunkEnd == 1 && FNextNeeded[next] == FFields.size();
    for (size_t slot = 0; saves && slot < FCounts.size(); ++slot) {
        const TCatalogVarData& count = *FCounts[slot];
        const TCounted& read = counted[slot];
        const bool saved = read.Entries != count.IntDefault || count.AlwaysStored;
        saves = read.CountRead == saved && (!saved || read.Count == read.Entries);
    }
    return saves;
}

bool TStoredRecordCheck::ListSaves(TMemoryStream& stream) const
{
    const std::string_view bytes(stream.Bytes().data() + stream.Position(), stream.Remaining());
    if (!FLastSavedList.empty() && bytes == FLastSavedList) {
        stream.Skip(bytes.size());
        return true;
    }
    if (!ListRecordsSave(stream))
        return false;
    FLastSavedList = bytes;
    return true;
}

bool TStoredRecordCheck::ListRecordsSave(TMemoryStream& stream) const
{
    bool shortest = true;
    const int32_t count = ReadInteger(stream, shortest);
    if (count < 0)
        return false;
    int32_t last = 0;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t id = ReadInteger(stream, shortest);
        // A list's load sorts its records and keeps the last of a repeated id.
        if (!shortest || (i > 0 && id <= last) || !ListRecordSaves(stream))
            return false;
        last = id;
    }
    return shortest && stream.AtEnd();
}

bool TStoredRecordCheck::ListRecordSaves(TMemoryStream& stream) const
{
    const char* const bytes = stream.Bytes().data() + stream.Position();
    // The same bytes read to the same record, whatever its id.
    if (!FLastSavedRecord.empty() && stream.Remaining() >= FLastSavedRecord.size() &&
        std::memcmp(bytes, FLastSavedRecord.data(), FLastSavedRecord.size()) == 0) {
        stream.Skip(FLastSavedRecord.size());
        return true;
    }
    const size_t start = stream.Position();
    if (!RecordSaves(stream))
        return false;
    FLastSavedRecord.assign(bytes, stream.Position() - start);
    return true;
}

bool TStoredRecordCheck::ChunkSaves(const TField& field, TMemoryStream& stream, size_t start, int32_t size,
                                    TCounted* counted) const
{
    const TCatalogVarData& data = *field.Data;
    switch (data.Kind) {
    case TCatalogKind::Integer: {
        // Decoded from the chunk's start whatever its size, saved with its fewest groups.
        bool shortest = true;
        const int32_t value = ReadInteger(stream, shortest);
        if (!shortest || stream.Position() - start != static_cast<size_t>(size))
            return false;
        if (field.Counts) {
            counted[field.Slot].CountRead = true;
            counted[field.Slot].Count = value;
            return true;
        }
        return value != data.IntDefault || data.AlwaysStored;
    }
    case TCatalogKind::Byte:
        return size == 1 && data.Size == 1 && stream.ReadByte() != data.ByteDefault;
    case TCatalogKind::FixedBlock:
        return size == data.Size && FReference.KeepsStoredBlock(data, stream.ReadView(size));
    case TCatalogKind::Float:
        return size == 8 && ReadStoredFloat(stream) != data.FloatDefault;
    case TCatalogKind::VariableBlock:
        if (size % data.Size != 0 || !FReference.KeepsStoredBlock(data, stream.ReadView(size)))
            return false;
        if (field.Slot >= 0)
            counted[field.Slot].Entries = size / data.Size;
        return true;
    case TCatalogKind::String:
        return (size > 0 || !data.OmitIfEmpty) && TextSavesAsStored(stream.ReadView(size));
    case TCatalogKind::List: {
        if (!field.Nested)
            return false;
        const TStreamWindow window(stream, size);
        return field.Nested->ListSaves(stream);
    }
    case TCatalogKind::Record: {
        if (!field.Nested)
            return false;
        const TStreamWindow window(stream, size);
        return field.Nested->RecordSaves(stream) && stream.AtEnd();
    }
    case TCatalogKind::None:
        break;
    }
    return false;
}
