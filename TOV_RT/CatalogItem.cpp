/*
 * Resets, loads, checks and saves records by walking a table that gives each field's id, kind,
 * place and default. The stored form is a row of chunks, each an id, a size and the data, ended by
 * the id 0. Saving follows a plan worked out from the table, gathers small chunks in a TChunkRun
 * and leaves out fields found at their defaults; loading starts from reset values, so a field
 * without a chunk keeps its own. Count fields are set again from their variable blocks after a
 * load and before a save, so the block's length decides. The last functions edit entries of such
 * blocks and wrap stored data for the clipboard.
 */
#include "TOV_RT/CatalogItem.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <utility>

#include "TOV_RT/Catalog.h"
#include "TOV_RT/CatalogChunks.h"
#include "TOV_RT/CatalogMaking.h"
#include "TOV_RT/FileBounds.h"
#include "platform/Clipboard.h"
#include "platform/Numbers.h"

// Per-thread marks read by Reset and LoadFromStream. JustMade names a record that LoadFromStream
// may fill without resetting it first; ForLoad makes Reset pass over the content of lists, and
// InList makes it pass over inner records.
thread_local const TCatalogBaseItem* TCatalogMaking::JustMade = nullptr;
thread_local bool TCatalogMaking::ForLoad = false;
thread_local bool TCatalogMaking::InList = false;

namespace {

// Ids up to this take at most two 7-bit groups, so a stored id fits the 16 bits of StoredId, and
// an integer chunk takes at most 2 + 1 + 5 = 8 bytes, the one word PutIntegerChunk writes. A limit
// above 16383 would break both.
constexpr int32_t kLargestChunkId = 999;

// The count field and block of a variable-block field.
int32_t& CountOf(const TCatalogVarData& field, TCatalogBaseItem& record)
{
    return *static_cast<int32_t*>(field.CountData(record, field.Index));
}

// Writes straight to the stream, so chunks gathered in a run must be flushed first or they would
// land after this one; callers get the stream from run.Stream(), which does that.
void WriteChunk(TMemoryStream& stream, int32_t id, const void* data, size_t size)
{
    // Two integers of at most five groups each.
    uint8_t header[10];
    const int idBytes = PutInteger(header, id);
    stream.Write(header, idBytes + PutInteger(header + idBytes, static_cast<int32_t>(size)));
    stream.Write(data, size);
}

// Whether saving leaves the field at Place out, as at its default.
bool LeftOut(const TCatalogVarData& field, const void* place)
{
    // Fixed blocks, variable blocks, lists and records have no default to compare with and are
    // saved even when empty, unless the field's LeftOutWhen says otherwise.
    switch (field.Kind) {
    case TCatalogKind::Integer:
        return *static_cast<const int32_t*>(place) == field.IntDefault && !field.AlwaysStored;
    case TCatalogKind::Byte:
        return *static_cast<const uint8_t*>(place) == field.ByteDefault;
    case TCatalogKind::Float:
        return *static_cast<const double*>(place) == field.FloatDefault;
    case TCatalogKind::String:
        return field.OmitIfEmpty && static_cast<const std::string*>(place)->empty();
    case TCatalogKind::None:
        return true;
    default:
        return false;
    }
}

// A small chunk: the id, the size, then Size bytes of Data.
void PutSmallChunk(TChunkRun& run, int32_t id, const void* data, size_t size)
{
    // Ten bytes cover the longest id and size. Size must stay small enough for the sum to fit
    // kRoom; SaveField sends blocks above kLargest to the stream instead.
    uint8_t* bytes = run.Room(run.At(), 10 + size);
    int n = PutInteger(bytes, id);
    n += PutInteger(bytes + n, static_cast<int32_t>(size));
    std::memcpy(bytes + n, data, size);
    run.Used(bytes + n + size);
}

// Up to eight bytes, the lowest first; the room holds eight.
void PutWordLE(uint8_t* bytes, uint64_t word)
{
    // Eight bytes are written even when the chunk is shorter. The surplus lies past the end the
    // caller returns, so the next chunk overwrites it.
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    std::memcpy(bytes, &word, 8);
}

// An integer chunk of a save step (id, group count, groups), put as one word at At, which has
// room for eight bytes; answers the end of the chunk.
uint8_t* PutIntegerChunk(uint8_t* at, const TCatalogFields::TSaveStep& step, int32_t value)
{
    // Taken as unsigned, a negative value has its top bit set and so takes the full five groups.
    const auto v = static_cast<uint32_t>(value);
    const int idBits = 8 * step.IdSize;
    uint64_t groups;
    size_t count;
    if (v < 0x80) {
        groups = v;
        count = 1;
    } else {
        // Rounds the bit count up to whole groups: 300 has 9 bits, so (9 + 6) / 7 = 2 groups.
        count = (std::bit_width(v) + 6) / 7;
        // The 7-bit groups, the lowest in the lowest byte; then turned round, most significant
        // first, each but the last marked as followed by another.
        const uint64_t spread = (v & 0x7F) | (uint64_t{(v >> 7) & 0x7F} << 8) |
                                (uint64_t{(v >> 14) & 0x7F} << 16) | (uint64_t{(v >> 21) & 0x7F} << 24) |
                                (uint64_t{v >> 28} << 32);
        // For 300, spread is 0x022C; the swap and shift give 0x2C02, and the mask marks the lowest
        // byte, giving 0x2C82. Written lowest byte first, that is 82 2C, the order ReadInteger
        // expects.
        groups = (__builtin_bswap64(spread) >> (64 - 8 * count)) |
                 (0x8080808080ULL & ((uint64_t{1} << (8 * (count - 1))) - 1));
    }
    // From the lowest byte up: the id, the group count as the chunk's size, then the groups. Id 5
    // with the value 300 becomes 05 02 82 2C, and the answer is At plus 4.
    PutWordLE(at, step.StoredId | (uint64_t{count} << idBits) | (groups << (idBits + 8)));
    return at + step.IdSize + 1 + count;
}

uint8_t* PutByteChunk(uint8_t* at, const TCatalogFields::TSaveStep& step, uint8_t value)
{
    // The same layout with a fixed size of 1: id 5 with the value 7 becomes 05 01 07. The value is
    // stored raw, not in 7-bit groups, so 200 also takes one byte.
    const int idBits = 8 * step.IdSize;
    PutWordLE(at, step.StoredId | (uint64_t{1} << idBits) | (uint64_t{value} << (idBits + 8)));
    return at + step.IdSize + 2;
}

// An integer or a one-byte step at Place, put at At (room for eight bytes) unless it holds its
// default; answers the end of what was put.
inline uint8_t* PutPlainStep(uint8_t* at, const TCatalogFields::TSaveStep& step, const char* place)
{
    // Default is compared as a wider number than the value, so the kStoredAlways of MakeSavePlan
    // matches nothing and such a field is written whatever it holds.
    if (step.Op == TCatalogFields::TSaveOp::Integer) {
        const int32_t value = *reinterpret_cast<const int32_t*>(place);
        return value != step.Default ? PutIntegerChunk(at, step, value) : at;
    }
    const uint8_t value = *reinterpret_cast<const uint8_t*>(place);
    return value != step.Default ? PutByteChunk(at, step, value) : at;
}

// A string chunk at At; answers the run's position after it.
uint8_t* PutStringChunk(TChunkRun& run, uint8_t* at, const TCatalogFields::TSaveStep& step,
                        const std::string& text)
{
    if (text.empty() && !step.Always)
        return at;
    // A long string bypasses the buffer. Used must come before Stream, so that the flush includes
    // the chunks already put at At; afterwards the position is fetched again, because the flush
    // emptied the run.
    if (text.size() > TChunkRun::kLargestString) {
        run.Used(at);
        TMemoryStream& stream = run.Stream();
        WriteInteger(stream, step.Field->Id);
        WriteString(stream, text);  // the stored length is the chunk size
        return run.At();
    }
    // Both id bytes are written without a test. For a one-byte id, the string's stored length
    // starts at the second byte and overwrites it.
    uint8_t* bytes = run.Room(at, step.IdSize + StringBound(text));
    bytes[0] = static_cast<uint8_t>(step.StoredId);
    bytes[1] = static_cast<uint8_t>(step.StoredId >> 8);
    char* const stored = reinterpret_cast<char*>(bytes + step.IdSize);
    return reinterpret_cast<uint8_t*>(PutStoredString(stored, text));
}

// Writes the field whatever its value; whether it is left out was decided by SaveFields. Fields
// come here when the plan has no direct step for them, for instance an integer with a LeftOutWhen.
void SaveField(const TCatalogFields::TSaveStep& step, void* place, TChunkRun& run)
{
    const TCatalogVarData& field = *step.Field;
    switch (field.Kind) {
    case TCatalogKind::Integer:
        run.Used(PutIntegerChunk(run.Room(run.At(), 8), step, *static_cast<int32_t*>(place)));
        break;
    case TCatalogKind::FixedBlock:
    case TCatalogKind::Byte:
        if (static_cast<size_t>(field.Size) <= TChunkRun::kLargest)
            PutSmallChunk(run, field.Id, place, field.Size);
        else
            WriteChunk(run.Stream(), field.Id, place, field.Size);
        break;
    case TCatalogKind::Float: {
        // The bits are split by shifts rather than copied, so the lowest byte comes first on any
        // machine, as ReadStoredFloat reads them.
        uint64_t bits;
        std::memcpy(&bits, place, 8);
        uint8_t bytes[8];
        for (int i = 0; i < 8; ++i)
            bytes[i] = static_cast<uint8_t>(bits >> (8 * i));
        PutSmallChunk(run, field.Id, bytes, 8);
        break;
    }
    case TCatalogKind::VariableBlock: {
        const std::string& block = *static_cast<std::string*>(place);
        WriteChunk(run.Stream(), field.Id, block.data(), block.size());
        break;
    }
    case TCatalogKind::String: {
        TMemoryStream& stream = run.Stream();
        WriteInteger(stream, field.Id);
        WriteString(stream, *static_cast<std::string*>(place));  // the stored length is the chunk size
        break;
    }
    case TCatalogKind::List:
    case TCatalogKind::Record: {
        TMemoryStream& stream = run.Stream();
        // The size is not known until the content is written, so BeginChunk notes where the data
        // starts and EndChunk completes the size from it.
        const size_t start = BeginChunk(stream, field.Id);
        if (field.Kind == TCatalogKind::List)
            static_cast<TCatalog*>(place)->SaveToStream(stream);
        else
            static_cast<TCatalogBaseItem*>(place)->SaveToStream(stream);
        EndChunk(stream, start);
        break;
    }
    case TCatalogKind::None:
        break;
    }
}

// Walks a record's chunks up to the id 0, handing each field the record describes to Visit with
// its chunk's start and size; the stream then moves past the chunk, whatever Visit read.
template <class TVisit>
void ForEachChunk(const TCatalogBaseItem& record, TMemoryStream& stream, const TVisit& visit)
{
    // An id the table does not have is passed over without an error, so data with additional
    // fields still loads; those chunks are not kept for the next save.
    ForEachStoredChunk(stream, [&](int32_t id, size_t start, int32_t size) {
        if (const TCatalogVarData* field = record.GetVarData(id))
            visit(*field, start, size);
    });
}

// Loads an integer or a one-byte field at Place from its chunk of Size bytes, most of a record's
// chunks, inline in the chunk walk; false for any other field, left to LoadField.
inline bool LoadSmallField(const TCatalogVarData& field, void* place, TMemoryStream& stream, int32_t size)
{
    if (field.Kind == TCatalogKind::Integer) {
        // Decoded from the chunk's start whatever its size.
        *static_cast<int32_t*>(place) = ReadInteger(stream);
        return true;
    }
    // Both sizes must be 1. A one-byte chunk for a larger block is refused here, and LoadField
    // then ignores it.
    if ((field.Kind == TCatalogKind::FixedBlock || field.Kind == TCatalogKind::Byte) && size == 1 && field.Size == 1) {
        *static_cast<uint8_t*>(place) = stream.ReadByte();
        return true;
    }
    return false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void* TCatalogVarData::FirstPlace(TCatalogBaseItem& record) const
{
    // For a field at a fixed offset, the distance from the record's start is remembered.
    // MakeSavePlan copies it into its steps, so it must hold for each record of the class, counted
    // from the TCatalogBaseItem address.
    void* place = Data(record, Index);
    if (AtFixedOffset)
        Offset = static_cast<int32_t>(static_cast<char*>(place) - reinterpret_cast<char*>(&record));
    return place;
}

TCatalogFields::TCatalogFields(std::initializer_list<TCatalogVarData> fields)
    : TCatalogFields(std::vector<TCatalogVarData>(fields))
{
}

TCatalogFields::TCatalogFields(std::vector<TCatalogVarData> fields) : FFields(std::move(fields))
{
    // Ascending ids are the order of saving, and LoadFromStream relies on it to tell which
    // containers a rising row of chunks has passed.
    std::sort(FFields.begin(), FFields.end(),
              [](const TCatalogVarData& a, const TCatalogVarData& b) { return a.Id < b.Id; });
    const int32_t last = FFields.empty() ? 0 : FFields.back().Id;
    TOV_ASSERT(last <= kLargestChunkId);
    FIndexById.assign(last + 1, -1);
    for (size_t i = 0; i < FFields.size(); ++i) {
        const TCatalogVarData& field = FFields[i];
        // Id 0 ends a record, so it cannot name a field, and a second field with the same id is
        // refused.
        TOV_ASSERT(field.Id >= 1 && FIndexById[field.Id] < 0);
        TOV_ASSERT(field.Data && field.Kind != TCatalogKind::None);
        TOV_ASSERT(field.Kind != TCatalogKind::VariableBlock || (field.CountData && field.Size > 0));
        FIndexById[field.Id] = static_cast<int16_t>(i);
        // These lists point into FFields, which must not grow or be reordered from here on. Filled
        // in this loop, they are in ascending id order too.
        if (field.Kind == TCatalogKind::VariableBlock)
            FVariableBlocks.push_back(&field);
        if (field.Kind == TCatalogKind::List || field.Kind == TCatalogKind::Record)
            FContainers.push_back(&field);
    }
}

// Turns the table into steps that SaveFields can carry out from an offset alone. The record serves
// to learn the offsets, so one of the class is enough, and its values do not matter.
void TCatalogFields::MakeSavePlan(TCatalogBaseItem& record) const
{
    // Below the range of an int32_t or a byte, so no value equals it.
    constexpr int64_t kStoredAlways = std::numeric_limits<int64_t>::min();
    std::vector<TSaveStep> plan;
    plan.reserve(FFields.size());
    for (const TCatalogVarData& field : FFields) {
        TSaveStep step{};
        uint8_t id[5];
        step.IdSize = static_cast<uint8_t>(PutInteger(id, field.Id));
        step.StoredId = static_cast<uint16_t>(id[0] | (step.IdSize > 1 ? id[1] << 8 : 0));
        step.Field = &field;
        step.Op = TSaveOp::Field;
        // Learns the offset of a field at one.
        field.Place(record);
        // A direct step needs an offset valid for each record and no condition that looks at the
        // record; otherwise the step stays a Field one, which asks Place and LeftOutWhen at each
        // save.
        if (field.Offset >= 0 && !field.LeftOutWhen) {
            switch (field.Kind) {
            case TCatalogKind::Integer:
                step.Op = TSaveOp::Integer;
                step.Default = field.AlwaysStored ? kStoredAlways : field.IntDefault;
                break;
            case TCatalogKind::Byte:
            case TCatalogKind::FixedBlock:
                if (field.Size == 1) {
                    step.Op = TSaveOp::Byte;
                    // A one-byte fixed block is written even at zero, as LeftOut has no default
                    // for fixed blocks; a Byte field is left out at its ByteDefault.
                    step.Default = field.Kind == TCatalogKind::FixedBlock ? kStoredAlways : field.ByteDefault;
                }
                break;
            case TCatalogKind::String:
                step.Op = TSaveOp::String;
                step.Always = !field.OmitIfEmpty;
                break;
            default:
                break;
            }
        }
        if (step.Op != TSaveOp::Field)
            step.Offset = field.Offset;
        plan.push_back(step);
    }
    const bool flat = std::all_of(plan.begin(), plan.end(), [](const TSaveStep& step) {
        return step.Op == TSaveOp::Integer || step.Op == TSaveOp::Byte;
    });
    // At most eight bytes a step and one end byte: 10 fields give 81. Zero means that some step is
    // neither an integer nor a byte, so SaveRecordArray must go through SaveFields.
    FFlatBound = flat ? 8 * plan.size() + 1 : 0;
    FSavePlan = std::move(plan);
}

const TCatalogVarData* TCatalogFields::Find(int32_t id) const
{
    // The index holds -1 for an id within range that no field has, and stops at the table's
    // largest id.
    if (id < 0 || id >= static_cast<int32_t>(FIndexById.size()) || FIndexById[id] < 0)
        return nullptr;
    return &FFields[FIndexById[id]];
}

// ---------------------------------------------------------------------------------------------

const TCatalogVarData* TCatalogBaseItem::GetVarData(int32_t id) const
{
    return GetFields().Find(id);
}

// Integers, bytes and fixed blocks start at IntReset, which the table keeps apart from the
// IntDefault and ByteDefault that saving compares with; floats use one value for both.
void TCatalogBaseItem::Reset()
{
    for (const TCatalogVarData& field : GetFields()) {
        void* place = field.Place(*this);
        switch (field.Kind) {
        case TCatalogKind::Integer:
            *static_cast<int32_t*>(place) = field.IntReset;
            break;
        case TCatalogKind::FixedBlock:
        case TCatalogKind::Byte:
            // Most are single bytes: stored without a call.
            if (field.Size == 1)
                *static_cast<uint8_t*>(place) = static_cast<uint8_t>(field.IntReset);
            else
                std::memset(place, field.IntReset, field.Size);
            break;
        case TCatalogKind::VariableBlock:
            // The block and its count are emptied together, so the count does not speak of entries
            // that are gone.
            static_cast<std::string*>(place)->clear();
            CountOf(field, *this) = 0;
            break;
        case TCatalogKind::String:
            if (*field.TextReset)
                *static_cast<std::string*>(place) = field.TextReset;
            else
                static_cast<std::string*>(place)->clear();
            break;
        case TCatalogKind::List:
            // A record made for loading gets the content of a list its load does not read at
            // the end of the load, not content the load would replace.
            if (!TCatalogMaking::ForLoad)
                static_cast<TCatalog*>(place)->ResetContent();
            break;
        case TCatalogKind::Record:
            if (!TCatalogMaking::InList)
                static_cast<TCatalogBaseItem*>(place)->Reset();
            break;
        case TCatalogKind::Float:
            *static_cast<double*>(place) = field.FloatDefault;
            break;
        case TCatalogKind::None:
            break;
        }
    }
}

// Copies by saving and loading, so what the source's save writes is what arrives. The source must
// be another record, since this one is reset before the source is saved; that save may also
// correct the source's counts.
void TCatalogBaseItem::Assign(TCatalogBaseItem& source)
{
    Reset();
    TMemoryStream scratch;
    source.SaveToStream(scratch);
    scratch.SetPosition(0);
    LoadFromStream(scratch);
}

void TCatalogBaseItem::LoadFromStream(TMemoryStream& stream)
{
    // The records inside a record just made stay at their reset values until a chunk loads
    // one: while the ids read rise, none was loaded twice, and none is reset again.
    bool fresh = TCatalogMaking::JustMade == this;
    // The mark serves one load. Were it left set, a second load of the same record would skip the
    // Reset and mix old values with new ones.
    if (fresh)
        TCatalogMaking::JustMade = nullptr;
    else
        Reset();
    const TCatalogFields& fields = GetFields();
    // While a record made for loading reads its chunks in rising ids, its lists and records
    // from Unread on were not read yet.
    auto unread = fresh ? fields.Containers().begin() : fields.Containers().end();
    // Fills the unread containers with ids below BelowId. With containers 5, 9 and 12 and chunks
    // 3, 9 and 14, chunk 9 gives 5 its reset content and steps past 9, and chunk 14 does the same
    // for 12.
    const auto giveResetContent = [&](int32_t belowId) {
        for (; unread != fields.Containers().end() && (*unread)->Id < belowId; ++unread)
            GiveResetContent(**unread, *this);
    };
    try {
        int32_t lastId = 0;
        ForEachChunk(*this, stream, [&](const TCatalogVarData& field, size_t, int32_t size) {
            if (fresh) {
                // Past the chunks in rising ids, the rest loads over what a reset gives.
                fresh = field.Id > lastId;
                // On the first id that does not rise, the limit lies above any id the table can
                // have, so the remaining containers are filled before the chunk loads over them.
                // From then on inner records reset themselves before loading.
                giveResetContent(fresh ? field.Id : kLargestChunkId + 1);
                if (unread != fields.Containers().end() && (*unread)->Id == field.Id)
                    ++unread;
            }
            lastId = field.Id;
            if (!LoadSmallField(field, field.Place(*this), stream, size))
                LoadField(field, stream, size, fresh);
        });
    } catch (...) {
        // A failed load still leaves lists with content and counts that match their blocks. Fields
        // read before the error keep their new values; a caller that wants the old ones must
        // restore them, as PasteFromClipboard does.
        giveResetContent(kLargestChunkId + 1);
        ReconcileCounts(fields);
        throw;
    }
    giveResetContent(kLargestChunkId + 1);
    ReconcileCounts(fields);
}

// Goes down through inner records to the lists in them. Plain fields of an inner record are not
// touched, as they already hold their reset values.
void TCatalogBaseItem::GiveResetContent(const TCatalogVarData& field, TCatalogBaseItem& record)
{
    void* place = field.Place(record);
    if (field.Kind == TCatalogKind::List) {
        static_cast<TCatalog*>(place)->ResetContent();
        return;
    }
    auto& inner = *static_cast<TCatalogBaseItem*>(place);
    for (const TCatalogVarData* container : inner.GetFields().Containers())
        GiveResetContent(*container, inner);
}

void TCatalogBaseItem::LoadField(const TCatalogVarData& field, TMemoryStream& stream, int32_t size, bool fresh)
{
    void* place = field.Place(*this);
    if (LoadSmallField(field, place, stream, size))
        return;
    // A fixed block or float whose chunk has another size is ignored and keeps its value; the
    // chunk walk moves past it all the same. A variable block takes any size, and ReconcileCounts
    // later cuts off an incomplete last entry.
    switch (field.Kind) {
    case TCatalogKind::FixedBlock:
    case TCatalogKind::Byte:
        if (size == field.Size)
            stream.Read(place, size);
        break;
    case TCatalogKind::Float:
        if (size == 8)
            *static_cast<double*>(place) = ReadStoredFloat(stream);
        break;
    case TCatalogKind::VariableBlock:
        static_cast<std::string*>(place)->assign(stream.ReadView(size));
        break;
    case TCatalogKind::String:
        *static_cast<std::string*>(place) = StoredToText(stream.ReadView(size));
        break;
    case TCatalogKind::List: {
        // The window ends at the chunk's end, so a damaged list cannot read on into the chunks
        // that follow.
        TStreamWindow window(stream, size);
        static_cast<TCatalog*>(place)->LoadFromStream(stream);
        break;
    }
    case TCatalogKind::Record: {
        TStreamWindow window(stream, size);
        auto* record = static_cast<TCatalogBaseItem*>(place);
        // Tells the inner load that its record is still at reset values. It is cleared again on
        // both ways out, so that the mark does not outlast this call.
        TCatalogMaking::JustMade = fresh ? record : nullptr;
        try {
            record->LoadFromStream(stream);
        } catch (...) {
            TCatalogMaking::JustMade = nullptr;
            throw;
        }
        TCatalogMaking::JustMade = nullptr;
        break;
    }
    case TCatalogKind::Integer:  // read by LoadSmallField
    case TCatalogKind::None:
        break;
    }
}

void TCatalogBaseItem::CheckStream(TMemoryStream& stream) { CheckChunks(stream); }

// Walks the chunks as a load does but leaves the record's fields alone. A variable block whose
// string is Kept is not checked during the walk; its place is noted and handed to checkKept
// afterwards.
void TCatalogBaseItem::CheckChunks(TMemoryStream& stream, const std::string* kept,
                                   void (*checkKept)(TMemoryStream& block))
{
    std::optional<std::pair<size_t, size_t>> keptChunk;
    ForEachChunk(*this, stream, [&](const TCatalogVarData& field, size_t start, int32_t size) {
        // If the block's chunk is repeated, the last place replaces the earlier one, just as a
        // load keeps the last content.
        if (kept && field.Kind == TCatalogKind::VariableBlock && field.Place(*this) == kept)
            keptChunk.emplace(start, start + size);
        else
            CheckField(field, stream, size);
    });
    if (keptChunk) {
        // The walk has moved past the record's end by now. The window goes back to the noted
        // chunk, and its destructor restores the position and end for the caller.
        const TSourceWindow window(stream, keptChunk->first, keptChunk->second);
        checkKept(stream);
    }
}

void TCatalogBaseItem::CheckField(const TCatalogVarData& field, TMemoryStream& stream, int32_t size)
{
    switch (field.Kind) {
    case TCatalogKind::Integer:
        // Decoded from the chunk's start whatever its size, so it may read past the chunk.
        ReadInteger(stream);
        break;
    case TCatalogKind::List: {
        TStreamWindow window(stream, size);
        static_cast<TCatalog*>(field.Place(*this))->CheckStream(stream);
        break;
    }
    case TCatalogKind::Record: {
        TStreamWindow window(stream, size);
        static_cast<TCatalogBaseItem*>(field.Place(*this))->CheckStream(stream);
        break;
    }
    default:
        // Blocks, bytes, floats and strings are read whole from a chunk that fits, or not at all.
        break;
    }
}

// SaveFields may leave bytes in the run, so without the flush the end of the record would be lost.
void TCatalogBaseItem::SaveToStream(TMemoryStream& stream)
{
    TChunkRun run(stream);
    SaveFields(run);
    run.Flush();
}

void TCatalogBaseItem::SaveFields(TChunkRun& run)
{
    const TCatalogFields& fields = GetFields();
    // Must come before the steps: a count field is written as a plain integer, and its id may be
    // lower than its block's.
    ReconcileCounts(fields);
    char* const record = reinterpret_cast<char*>(this);
    // The position is held here and not in the run while steps write. It must be handed over with
    // Used before other code touches the run, and fetched with At afterwards, or gathered bytes
    // would be overwritten or dropped.
    uint8_t* at = run.At();
    for (const TCatalogFields::TSaveStep& step : fields.SavePlan(*this)) {
        // Meaningful for direct steps; a Field step has no offset and finds its data through
        // Place.
        const char* place = record + step.Offset;
        // Integers and bytes first: records hold mostly those.
        if (step.Op == TCatalogFields::TSaveOp::Integer || step.Op == TCatalogFields::TSaveOp::Byte) {
            at = PutPlainStep(run.Room(at, 8), step, place);
            continue;
        }
        switch (step.Op) {
        case TCatalogFields::TSaveOp::Integer:  // written above
        case TCatalogFields::TSaveOp::Byte:
            break;
        case TCatalogFields::TSaveOp::String:
            at = PutStringChunk(run, at, step, *reinterpret_cast<const std::string*>(place));
            break;
        case TCatalogFields::TSaveOp::Field: {
            const TCatalogVarData& field = *step.Field;
            void* const data = field.Place(*this);
            if (!LeftOut(field, data) && !(field.LeftOutWhen && field.LeftOutWhen(*this))) {
                run.Used(at);
                if (field.SavedAsBase)
                    SaveAsBase(field, data, run);
                else
                    SaveField(step, data, run);
                at = run.At();
            }
            break;
        }
        }
    }
    // The id 0 that ends the record. It stays in the run, so the caller must flush or go on with
    // the next record.
    at = run.Room(at, 1);
    *at++ = 0;
    run.Used(at);
}

// Writes the count, then each record's id and fields, in the order of the array. At gives the
// record at an index and sets its id; a list's load expects rising ids, so the array should be in
// that order.
void TCatalogBaseItem::SaveRecordArray(TMemoryStream& stream, void* records, size_t count, TRecordAt at)
{
    TChunkRun run(stream);
    uint8_t* bytes = run.Room(run.At(), 5);
    bytes += PutInteger(bytes, static_cast<int32_t>(count));
    int32_t id;
    // The records are of one class: its plan serves them all.
    const std::vector<TCatalogFields::TSaveStep>* plan = nullptr;
    size_t bound = 0;
    if (count > 0) {
        TCatalogBaseItem& first = at(records, 0, id);
        const TCatalogFields& fields = first.GetFields();
        plan = &fields.SavePlan(first);
        bound = fields.FlatBound();
    }
    // One room must hold an id of up to five bytes and a whole record: 31 fields need 5 + 249 =
    // 254 bytes and fit the 256, while 32 need 262 and take the other branch. ReconcileCounts can
    // be skipped, since a table with a variable block has no flat bound.
    if (bound > 0 && 5 + bound <= TChunkRun::kRoom) {
        // Integers and bytes alone, as SaveFields writes them, with one room for a record.
        for (size_t i = 0; i < count; ++i) {
            const char* record = reinterpret_cast<const char*>(&at(records, i, id));
            bytes = run.Room(bytes, 5 + bound);
            bytes += PutInteger(bytes, id);
            for (const TCatalogFields::TSaveStep& step : *plan)
                bytes = PutPlainStep(bytes, step, record + step.Offset);
            *bytes++ = 0;
        }
        run.Used(bytes);
    } else {
        run.Used(bytes);
        for (size_t i = 0; i < count; ++i) {
            TCatalogBaseItem& record = at(records, i, id);
            bytes = run.Room(run.At(), 5);
            run.Used(bytes + PutInteger(bytes, id));
            record.SaveFields(run);
        }
    }
    run.Flush();
}

void TCatalogBaseItem::SaveAsBase(const TCatalogVarData& field, void* place, TChunkRun& run)
{
    // The start counts the stream's bytes and the gathered ones together, so it stays right if the
    // run is flushed while the content is written. EndChunk then sets the size byte in the run or,
    // for a flushed or larger chunk, in the stream.
    const size_t start = run.BeginChunk(field.Id);
    if (field.Kind == TCatalogKind::List) {
        static_cast<TCatalog*>(place)->SaveRecords(run);
    } else {
        static_cast<TCatalogBaseItem*>(place)->SaveFields(run);
    }
    run.EndChunk(start);
}

// Cuts a block to whole entries and sets its count from them, whatever count was loaded: 10 bytes
// with entries of 4 become 8 bytes and a count of 2.
void TCatalogBaseItem::ReconcileCounts(const TCatalogFields& fields)
{
    for (const TCatalogVarData* variable : fields.VariableBlocks()) {
        const TCatalogVarData& field = *variable;
        auto& block = *static_cast<std::string*>(field.Place(*this));
        const size_t entries = block.size() / field.Size;
        block.resize(entries * field.Size);
        CountOf(field, *this) = static_cast<int32_t>(entries);
    }
}

// TStoredRecordCheck asks this before it takes a block's stored bytes as what a save would write;
// here the answer is yes for any block.
bool TCatalogBaseItem::KeepsStoredBlock(const TCatalogVarData&, std::string_view) const { return true; }

bool TCatalogBaseItem::PasteFromClipboard(uint32_t format)
{
    // False means that the clipboard gave no block of this format, and the record is untouched. A
    // block that does not read throws instead.
    std::optional<TRecordBlock> block = GetRecordBlock(format, RecordBlockMaxSize(*this, 1));
    if (!block)
        return false;
    // Taken before the load, which resets the record at once. On an error the old state is loaded
    // back, and the error still reaches the caller.
    TMemoryStream backup;
    SaveToStream(backup);
    TMemoryStream data(std::move(block->Data));
    try {
        LoadFromStream(data);
    } catch (...) {
        backup.SetPosition(0);
        LoadFromStream(backup);
        throw;
    }
    return true;
}

void TCatalogBaseItem::CopyToClipboard(uint32_t format)
{
    TMemoryStream scratch;
    SaveToStream(scratch);
    PutRecordBlock(format, scratch.Bytes(), 1);
}

// ---------------------------------------------------------------------------------------------

std::string FormatDisplayName(int32_t id, const std::string& name)
{
    // The id is padded to four digits: 7 gives "0007", or "0007:Axe" with the name "Axe".
    return name.empty() ? Format("%.4d", id) : Format("%.4d:%s", id, name);
}

// ---------------------------------------------------------------------------------------------

int32_t GetBlockEntry(const std::string& block, int32_t index, int32_t entrySize, int32_t outside)
{
    // Whole entries count, so in 6 bytes with entries of 4, index 1 is already outside. EntrySize
    // must not be zero.
    if (index < 0 || static_cast<size_t>(index) >= block.size() / entrySize)
        return outside;
    const char* entry = block.data() + static_cast<size_t>(index) * entrySize;
    // A byte is widened without a sign, so 0xFF gives 255. Sizes other than 1 and 2 read four
    // bytes.
    switch (entrySize) {
    case 1:
        return static_cast<uint8_t>(*entry);
    case 2:
        return GetWordLE(entry);
    default:
        return GetInt32LE(entry);
    }
}

void SetBlockEntry(std::string& block, int32_t index, int32_t entrySize, int32_t value)
{
    // An index outside the block is ignored; the block does not grow, which is left to
    // SetBlockCount.
    if (index < 0 || static_cast<size_t>(index) >= block.size() / entrySize)
        return;
    char* entry = block.data() + static_cast<size_t>(index) * entrySize;
    // A value too large for its entry loses its high bits: 300 in a one-byte entry is stored as
    // 44.
    switch (entrySize) {
    case 1:
        *entry = static_cast<char>(value);
        break;
    case 2:
        SetWordLE(entry, static_cast<uint16_t>(value));
        break;
    default:
        SetInt32LE(entry, value);
        break;
    }
}

void SetBlockCount(std::string& block, int32_t& countField, int32_t count, int32_t entrySize,
                   int32_t fill)
{
    count = std::max(count, 0);
    // Taken before the resize, as it marks where the new entries begin. Growing two entries of 2
    // bytes to four with a fill of -1 keeps the first two and sets the others to FF FF; when
    // shrinking, the loop does not run.
    const int32_t old = static_cast<int32_t>(block.size() / entrySize);
    block.resize(static_cast<size_t>(count) * entrySize);
    for (int32_t i = old; i < count; ++i)
        SetBlockEntry(block, i, entrySize, fill);
    countField = count;
}

// ---------------------------------------------------------------------------------------------

void PutRecordBlock(uint32_t format, const std::string& data, int32_t count)
{
    // The head is the data's size and then the record count, four bytes each, lowest byte first;
    // GetRecordBlock reads it back.
    std::string block(8, '\0');
    SetInt32LE(block.data(), static_cast<int32_t>(data.size()));
    SetInt32LE(block.data() + 4, count);
    block += data;
    Clipboard().SetData(format, block);
}

namespace {

// The N bytes of a block whose head is Head bytes long, N first, in the held bytes' own memory.
std::string ClipboardBlockData(std::string held, size_t head)
{
    // Checked first, so that the subtraction below cannot wrap round and the size can be read.
    if (held.size() < head)
        throw EReadError(kStreamReadError);
    const int32_t size = GetInt32LE(held.data());
    if (size < 0 || static_cast<size_t>(size) > held.size() - head)
        throw EReadError(kStreamReadError);
    // Bytes after the stated size are dropped, so a clipboard that returns more than was put does
    // no harm: 20 bytes with a head of 8 and a size of 10 are cut to 18, then to the 10 of data.
    held.resize(head + static_cast<size_t>(size));
    held.erase(0, head);
    return held;
}

}  // namespace

std::optional<TRecordBlock> GetRecordBlock(uint32_t format, uint64_t maxSize)
{
    std::optional<std::string> held = Clipboard().GetData(format, maxSize);
    if (!held)
        return std::nullopt;
    // Read before the bytes are moved away on the next line. With less than a full head the 0 is a
    // placeholder, as ClipboardBlockData then throws.
    const int32_t count = held->size() < 8 ? 0 : GetInt32LE(held->data() + 4);
    TRecordBlock block{ClipboardBlockData(std::move(*held), 8), count};
    // Every record takes at least its end byte.
    if (count < 0 || static_cast<size_t>(count) > block.Data.size())
        throw EReadError(kStreamReadError);
    return block;
}

void PutStreamBlock(uint32_t format, const std::string& data)
{
    // This head has the size alone, without a count, so GetStreamBlock must read it with a head of
    // 4.
    std::string block(4, '\0');
    SetInt32LE(block.data(), static_cast<int32_t>(data.size()));
    block += data;
    Clipboard().SetData(format, block);
}

std::optional<std::string> GetStreamBlock(uint32_t format, uint64_t maxSize)
{
    std::optional<std::string> held = Clipboard().GetData(format, maxSize);
    // No block of the format is a normal answer, not an error; a block with a wrong size throws
    // EReadError.
    if (!held)
        return std::nullopt;
    return ClipboardBlockData(std::move(*held), 4);
}
