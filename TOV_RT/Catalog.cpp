#include "TOV_RT/Catalog.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>
#include <unordered_map>
#include <utility>

#include "TOV_RT/CatalogCheck.h"
#include "TOV_RT/CatalogChunks.h"
#include "TOV_RT/FileBounds.h"
#include "platform/Clipboard.h"
#include "platform/EditorLimits.h"
#include "platform/Hourglass.h"
#include "platform/Numbers.h"

// The chunks of a record that fit a small buffer, and its end byte, gathered so that a
// record's run of them reaches the stream in one write.
class TChunkRun {
public:
    // The largest block, and string, gathered; larger ones go straight to the stream.
    static constexpr size_t kLargest = 32;
    static constexpr size_t kLargestString = 160;
    // The most bytes Room gives at once.
    static constexpr size_t kRoom = 256;

    explicit TChunkRun(TMemoryStream& stream) : FStream(stream) {}

    // Where the next byte goes.
    uint8_t* At() { return FBytes + FUsed; }
    // At, the writer's own position (kept out of the run while it writes, so that the
    // compiler holds it in a register), or the start after a flush: room for Count bytes (at
    // most kRoom).
    uint8_t* Room(uint8_t* at, size_t count)
    {
        if (static_cast<size_t>(FBytes + sizeof(FBytes) - at) >= count)
            return at;
        Used(at);
        Flush();
        return FBytes;
    }
    // The bytes gathered end at At.
    void Used(const uint8_t* at) { FUsed = static_cast<size_t>(at - FBytes); }
    void Flush()
    {
        FStream.Write(FBytes, FUsed);
        FUsed = 0;
    }
    // A chunk whose data is gathered, as BeginChunk and EndChunk write one in a stream:
    // BeginChunk answers where the data starts, in the bytes of the stream and the run.
    size_t BeginChunk(int32_t id)
    {
        uint8_t* at = Room(At(), 6);
        at += PutInteger(at, id);
        *at++ = 0;
        Used(at);
        return FStream.Position() + FUsed;
    }
    void EndChunk(size_t dataStart)
    {
        const size_t size = FStream.Position() + FUsed - dataStart;
        if (dataStart > FStream.Position() && size < 0x80) {
            FBytes[dataStart - FStream.Position() - 1] = static_cast<uint8_t>(size);
            return;
        }
        Flush();
        ::EndChunk(FStream, dataStart);
    }
    // The stream, for a chunk written straight into it after those gathered.
    TMemoryStream& Stream()
    {
        Flush();
        return FStream;
    }

private:
    TMemoryStream& FStream;
    uint8_t FBytes[kRoom];
    size_t FUsed = 0;
};

namespace {

constexpr int32_t kLargestChunkId = 999;

// The record a list has just made for loading: its constructor reset it, so its load does not
// reset it again.
thread_local const TCatalogBaseItem* gJustMade = nullptr;

// Whether the record being constructed is one a list loads at once.
thread_local bool gMakingForLoad = false;

// Whether a list is constructing a record: the records inside it were reset by their own
// constructors, so the reset of its constructor leaves them alone.
thread_local bool gMakingInList = false;

// The innermost shared blocks alive on the thread.
thread_local TCatalog::TSharedBlocks* gSharedBlocks = nullptr;

TCatalog::TMakingIdsHook gMakingIdsHook = nullptr;

// Marks the records constructed meanwhile as made by a list, for loading or not.
class TMakingForLoad {
public:
    explicit TMakingForLoad(bool forLoad)
        : FOuter(std::exchange(gMakingForLoad, forLoad)), FOuterInList(std::exchange(gMakingInList, true))
    {
    }
    ~TMakingForLoad()
    {
        gMakingForLoad = FOuter;
        gMakingInList = FOuterInList;
    }
    TMakingForLoad(const TMakingForLoad&) = delete;
    TMakingForLoad& operator=(const TMakingForLoad&) = delete;

private:
    bool FOuter;
    bool FOuterInList;
};

// The count field and block of a variable-block field.
int32_t& CountOf(const TCatalogVarData& field, TCatalogBaseItem& record)
{
    return *static_cast<int32_t*>(field.CountData(record, field.Index));
}

void WriteChunk(TMemoryStream& stream, int32_t id, const void* data, size_t size)
{
    uint8_t header[10];
    const int idBytes = PutInteger(header, id);
    stream.Write(header, idBytes + PutInteger(header + idBytes, static_cast<int32_t>(size)));
    stream.Write(data, size);
}

// Whether saving leaves the field at Place out, as at its default.
bool LeftOut(const TCatalogVarData& field, const void* place)
{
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
    uint8_t* bytes = run.Room(run.At(), 10 + size);
    int n = PutInteger(bytes, id);
    n += PutInteger(bytes + n, static_cast<int32_t>(size));
    std::memcpy(bytes + n, data, size);
    run.Used(bytes + n + size);
}

// Up to eight bytes, the lowest first; the room holds eight.
void PutWordLE(uint8_t* bytes, uint64_t word)
{
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    std::memcpy(bytes, &word, 8);
}

// An integer chunk of a save step (id, group count, groups), put as one word at At, which has
// room for eight bytes; answers the end of the chunk.
uint8_t* PutIntegerChunk(uint8_t* at, const TCatalogFields::TSaveStep& step, int32_t value)
{
    const auto v = static_cast<uint32_t>(value);
    const int idBits = 8 * step.IdSize;
    uint64_t groups;
    size_t count;
    if (v < 0x80) {
        groups = v;
        count = 1;
    } else {
        count = (std::bit_width(v) + 6) / 7;
        // The 7-bit groups, the lowest in the lowest byte; then turned round, most significant
        // first, each but the last marked as followed by another.
        const uint64_t spread = (v & 0x7F) | (uint64_t{(v >> 7) & 0x7F} << 8) |
                                (uint64_t{(v >> 14) & 0x7F} << 16) | (uint64_t{(v >> 21) & 0x7F} << 24) |
                                (uint64_t{v >> 28} << 32);
        groups = (__builtin_bswap64(spread) >> (64 - 8 * count)) |
                 (0x8080808080ULL & ((uint64_t{1} << (8 * (count - 1))) - 1));
    }
    PutWordLE(at, step.StoredId | (uint64_t{count} << idBits) | (groups << (idBits + 8)));
    return at + step.IdSize + 1 + count;
}

uint8_t* PutByteChunk(uint8_t* at, const TCatalogFields::TSaveStep& step, uint8_t value)
{
    const int idBits = 8 * step.IdSize;
    PutWordLE(at, step.StoredId | (uint64_t{1} << idBits) | (uint64_t{value} << (idBits + 8)));
    return at + step.IdSize + 2;
}

// An integer or a one-byte step at Place, put at At (room for eight bytes) unless it holds its
// default; answers the end of what was put.
inline uint8_t* PutPlainStep(uint8_t* at, const TCatalogFields::TSaveStep& step, const char* place)
{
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
    if (text.size() > TChunkRun::kLargestString) {
        run.Used(at);
        TMemoryStream& stream = run.Stream();
        WriteInteger(stream, step.Field->Id);
        WriteString(stream, text);  // the stored length is the chunk size
        return run.At();
    }
    uint8_t* bytes = run.Room(at, step.IdSize + StringBound(text));
    bytes[0] = static_cast<uint8_t>(step.StoredId);
    bytes[1] = static_cast<uint8_t>(step.StoredId >> 8);
    char* const stored = reinterpret_cast<char*>(bytes + step.IdSize);
    return reinterpret_cast<uint8_t*>(PutStoredString(stored, text));
}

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

// Where a list being read puts each record. Ascending ids are appended. An id not above the
// largest so far may be a repeat: it is looked up in an index built at the first such id; a new
// one is appended and the list sorted at the end, so any order loads in n log n.
class TReadOrder {
public:
    static constexpr size_t kNew = SIZE_MAX;

    // The position of the record read before under Id, else kNew: the record is then appended.
    template <class TIdAt>
    size_t Find(int32_t id, size_t count, const TIdAt& idAt)
    {
        if (count == 0 || id > FLargest)
            return kNew;
        if (!FIndexed) {
            for (size_t k = 0; k < count; ++k)
                FById.emplace(idAt(k), k);
            FIndexed = true;
        }
        if (const auto found = FById.find(id); found != FById.end())
            return found->second;
        FSorted = false;
        return kNew;
    }
    void Appended(int32_t id, size_t position)
    {
        if (FIndexed)
            FById.emplace(id, position);
        FLargest = position == 0 ? id : std::max(FLargest, id);
    }
    bool Sorted() const { return FSorted; }

private:
    std::unordered_map<int32_t, size_t> FById;
    bool FIndexed = false;
    bool FSorted = true;
    int32_t FLargest = 0;
};

// Walks a record's chunks up to the id 0, handing each field the record describes to Visit with
// its chunk's start and size; the stream then moves past the chunk, whatever Visit read.
template <class TVisit>
void ForEachChunk(const TCatalogBaseItem& record, TMemoryStream& stream, const TVisit& visit)
{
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
    if ((field.Kind == TCatalogKind::FixedBlock || field.Kind == TCatalogKind::Byte) && size == 1 && field.Size == 1) {
        *static_cast<uint8_t*>(place) = stream.ReadByte();
        return true;
    }
    return false;
}

// Where a stream reads for a while: a stored record's decode, which may reach other stored
// records of the same source, or a block checked alone.
class TSourceWindow {
public:
    TSourceWindow(TMemoryStream& source, size_t position, size_t end)
        : FSource(source), FPosition(source.Position()), FEnd(source.End())
    {
        FSource.SetWindow(position, end);
    }
    ~TSourceWindow() { FSource.SetWindow(FPosition, FEnd); }
    TSourceWindow(const TSourceWindow&) = delete;
    TSourceWindow& operator=(const TSourceWindow&) = delete;

private:
    TMemoryStream& FSource;
    size_t FPosition;
    size_t FEnd;
};

}  // namespace

EListError::EListError(int64_t index)
    : Exception(Format("Index de liste hors limites (%d).", index))
{
}

// ---------------------------------------------------------------------------------------------

void* TCatalogVarData::FirstPlace(TCatalogBaseItem& record) const
{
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
    std::sort(FFields.begin(), FFields.end(),
              [](const TCatalogVarData& a, const TCatalogVarData& b) { return a.Id < b.Id; });
    const int32_t last = FFields.empty() ? 0 : FFields.back().Id;
    TOV_ASSERT(last <= kLargestChunkId);
    FIndexById.assign(last + 1, -1);
    for (size_t i = 0; i < FFields.size(); ++i) {
        const TCatalogVarData& field = FFields[i];
        TOV_ASSERT(field.Id >= 1 && FIndexById[field.Id] < 0);
        TOV_ASSERT(field.Data && field.Kind != TCatalogKind::None);
        TOV_ASSERT(field.Kind != TCatalogKind::VariableBlock || (field.CountData && field.Size > 0));
        FIndexById[field.Id] = static_cast<int16_t>(i);
        if (field.Kind == TCatalogKind::VariableBlock)
            FVariableBlocks.push_back(&field);
        if (field.Kind == TCatalogKind::List || field.Kind == TCatalogKind::Record)
            FContainers.push_back(&field);
    }
}

void TCatalogFields::MakeSavePlan(TCatalogBaseItem& record) const
{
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
    FFlatBound = flat ? 8 * plan.size() + 1 : 0;
    FSavePlan = std::move(plan);
}

const TCatalogVarData* TCatalogFields::Find(int32_t id) const
{
    if (id < 0 || id >= static_cast<int32_t>(FIndexById.size()) || FIndexById[id] < 0)
        return nullptr;
    return &FFields[FIndexById[id]];
}

// ---------------------------------------------------------------------------------------------

const TCatalogVarData* TCatalogBaseItem::GetVarData(int32_t id) const
{
    return GetFields().Find(id);
}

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
            if (!gMakingForLoad)
                static_cast<TCatalog*>(place)->ResetContent();
            break;
        case TCatalogKind::Record:
            if (!gMakingInList)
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
    bool fresh = gJustMade == this;
    if (fresh)
        gJustMade = nullptr;
    else
        Reset();
    const TCatalogFields& fields = GetFields();
    // While a record made for loading reads its chunks in rising ids, its lists and records
    // from Unread on were not read yet.
    auto unread = fresh ? fields.Containers().begin() : fields.Containers().end();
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
                giveResetContent(fresh ? field.Id : kLargestChunkId + 1);
                if (unread != fields.Containers().end() && (*unread)->Id == field.Id)
                    ++unread;
            }
            lastId = field.Id;
            if (!LoadSmallField(field, field.Place(*this), stream, size))
                LoadField(field, stream, size, fresh);
        });
    } catch (...) {
        giveResetContent(kLargestChunkId + 1);
        ReconcileCounts(fields);
        throw;
    }
    giveResetContent(kLargestChunkId + 1);
    ReconcileCounts(fields);
}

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
        TStreamWindow window(stream, size);
        static_cast<TCatalog*>(place)->LoadFromStream(stream);
        break;
    }
    case TCatalogKind::Record: {
        TStreamWindow window(stream, size);
        auto* record = static_cast<TCatalogBaseItem*>(place);
        gJustMade = fresh ? record : nullptr;
        try {
            record->LoadFromStream(stream);
        } catch (...) {
            gJustMade = nullptr;
            throw;
        }
        gJustMade = nullptr;
        break;
    }
    case TCatalogKind::Integer:  // read by LoadSmallField
    case TCatalogKind::None:
        break;
    }
}

void TCatalogBaseItem::CheckStream(TMemoryStream& stream) { CheckChunks(stream); }

void TCatalogBaseItem::CheckChunks(TMemoryStream& stream, const std::string* kept,
                                   void (*checkKept)(TMemoryStream& block))
{
    std::optional<std::pair<size_t, size_t>> keptChunk;
    ForEachChunk(*this, stream, [&](const TCatalogVarData& field, size_t start, int32_t size) {
        if (kept && field.Kind == TCatalogKind::VariableBlock && field.Place(*this) == kept)
            keptChunk.emplace(start, start + size);
        else
            CheckField(field, stream, size);
    });
    if (keptChunk) {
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

void TCatalogBaseItem::SaveToStream(TMemoryStream& stream)
{
    TChunkRun run(stream);
    SaveFields(run);
    run.Flush();
}

void TCatalogBaseItem::SaveFields(TChunkRun& run)
{
    const TCatalogFields& fields = GetFields();
    ReconcileCounts(fields);
    char* const record = reinterpret_cast<char*>(this);
    uint8_t* at = run.At();
    for (const TCatalogFields::TSaveStep& step : fields.SavePlan(*this)) {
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
    at = run.Room(at, 1);
    *at++ = 0;
    run.Used(at);
}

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
    const size_t start = run.BeginChunk(field.Id);
    if (field.Kind == TCatalogKind::List) {
        static_cast<TCatalog*>(place)->SaveRecords(run);
    } else {
        static_cast<TCatalogBaseItem*>(place)->SaveFields(run);
    }
    run.EndChunk(start);
}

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

bool TCatalogBaseItem::KeepsStoredBlock(const TCatalogVarData&, std::string_view) const { return true; }

bool TCatalogBaseItem::PasteFromClipboard(uint32_t format)
{
    std::optional<TRecordBlock> block = GetRecordBlock(format, RecordBlockMaxSize(*this, 1));
    if (!block)
        return false;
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
    return name.empty() ? Format("%.4d", id) : Format("%.4d:%s", id, name);
}

// ---------------------------------------------------------------------------------------------

TCatalogItem* TCatalog::GetItem(int32_t index) const
{
    if (index < 0)
        throw EListError(index);
    if (index >= Count())
        return nullptr;
    if (IsStored(index))
        Materialize(index);
    return FItems[index].get();
}

TCatalogItem* TCatalog::FindItem(int32_t id) const
{
    if (FItems.empty() || id > IdAt(FItems.size() - 1))
        return nullptr;
    size_t position;
    if (id >= 1 && id <= Count() && IdAt(id - 1) == id)
        position = id - 1;
    else
        position = LowerBound(id);
    if (position >= FItems.size() || IdAt(position) != id)
        return nullptr;
    return GetItem(static_cast<int32_t>(position));
}

int32_t TCatalog::PositionOf(int32_t id) const
{
    if (FItems.empty() || id > IdAt(FItems.size() - 1))
        return -1;
    const size_t position = id >= 1 && id <= Count() && IdAt(id - 1) == id ? id - 1 : LowerBound(id);
    return position < FItems.size() && IdAt(position) == id ? static_cast<int32_t>(position) : -1;
}

int32_t TCatalog::IdAt(size_t index) const
{
    const TOwnedItem& item = FItems[index];
    return item ? item->Id : FStored[index].Id;
}

std::string TCatalog::NameAt(int32_t index) const
{
    if (index < 0 || index >= Count())
        throw EListError(index);
    if (!IsStored(index) || !FNameField)
        return GetItem(index)->Name;
    // What decoding the record gives its name: the last chunk of the name, else its reset text.
    const TStoredRecord& stored = FStored[index];
    TMemoryStream& source = *FSource;
    const TSourceWindow window(source, stored.Start, stored.End);
    std::optional<std::string_view> name;
    ForEachStoredChunk(source, [&](int32_t id, size_t, int32_t size) {
        if (id == FNameField->Id)
            name = source.ReadView(size);
    });
    return name ? StoredToText(*name) : std::string(FNameField->TextReset);
}

const TCatalogItem& TCatalog::FieldsAt(int32_t index, std::span<const int32_t> ids, TCatalogItem& scratch) const
{
    if (index < 0 || index >= Count())
        throw EListError(index);
    if (!IsStored(index) || !FLayout || !FLayout->SavedByTable)
        return *GetItem(index);
    // As decoding: reset, then the chunks read, here those of the fields asked.
    scratch.Reset();
    const TCatalogFields& fields = scratch.GetFields();
    const TStoredRecord& stored = FStored[index];
    TMemoryStream& source = *FSource;
    const TSourceWindow window(source, stored.Start, stored.End);
    ForEachStoredChunk(source, [&](int32_t id, size_t, int32_t size) {
        if (std::find(ids.begin(), ids.end(), id) != ids.end())
            if (const TCatalogVarData* field = fields.Find(id))
                scratch.LoadField(*field, source, size, false);
    });
    scratch.ReconcileCounts(fields);
    scratch.Id = stored.Id;
    return scratch;
}

size_t TCatalog::LowerBound(int32_t id) const
{
    size_t first = 0;
    size_t count = FItems.size();
    while (count > 0) {
        const size_t half = count / 2;
        if (IdAt(first + half) < id) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first;
}


TCatalog::TOwnedItem TCatalog::DecodeStored(size_t index) const
{
    const TStoredRecord stored = FStored[index];
    const TStoredSource source = FSource;
    const TSourceWindow window(*source, stored.Start, FSourceEnd);
    TOwnedItem item;
    {
        const TMakingForLoad making(true);
        item.reset(FItemClass(stored.LoadId).release());
    }
    gJustMade = item.get();
    try {
        item->LoadFromStream(*source);
    } catch (...) {
        gJustMade = nullptr;
        throw;
    }
    gJustMade = nullptr;
    if (stored.Id != stored.LoadId)
        item->SetId(stored.Id);
    return item;
}

void TCatalog::Materialize(size_t index) const
{
    FItems[index] = DecodeStored(index);
    --FStoredLeft;
    ReleaseSourceIfDone();
}

void TCatalog::MaterializeAll() const
{
    for (size_t i = 0; FStoredLeft > 0 && i < FItems.size(); ++i)
        if (IsStored(i))
            Materialize(i);
}

void TCatalog::ReleaseSourceIfDone() const
{
    if (FStoredLeft > 0)
        return;
    FStored.clear();
    FStored.shrink_to_fit();
    FSource.reset();
}

void TCatalog::EraseAt(size_t position)
{
    FInFileOrder = false;
    if (!FStored.empty()) {
        if (IsStored(position))
            --FStoredLeft;
        FStored.erase(FStored.begin() + static_cast<ptrdiff_t>(position));
    }
    FItems.erase(FItems.begin() + static_cast<ptrdiff_t>(position));
    ReleaseSourceIfDone();
}

bool TCatalog::SaveStored(int32_t index, TMemoryStream& stream)
{
    if (!IsStored(index))
        return false;
    TStoredRecord& stored = FStored[index];
    const char* bytes = FSource->Bytes().data() + stored.Start;
    const size_t size = stored.End - stored.Start;
    if (StoredIsEncoding() || CopiesStored(index)) {
        stream.Write(bytes, size);
        return true;
    }
    // Saved as it would be had it been decoded on load, into a record of its own: a reset keeps
    // some fields of the record reset. When that gives back its bytes, the next saves under
    // the same id and context copy them.
    const size_t at = stream.Position();
    DecodeStored(index)->SaveToStream(stream);
    stored.Verified = stored.Id == stored.LoadId && stream.Position() - at == size &&
                      std::memcmp(stream.Bytes().data() + at, bytes, size) == 0;
    stored.Context = FScratch->EncodingContext();
    return true;
}

bool TCatalog::CopiesStored(size_t index)
{
    TStoredRecord& stored = FStored[index];
    if (!FScratch)
        FScratch = FItemClass(stored.LoadId);
    const uint64_t context = FScratch->EncodingContext();
    const bool verified = stored.Verified && stored.Id == stored.LoadId && stored.Context == context;
    if (!verified && !SavesAsStored(stored))
        return false;
    stored.Verified = true;
    stored.Context = context;
    return true;
}

bool TCatalog::SavesAsStored(const TStoredRecord& stored)
{
    if (stored.Id != stored.LoadId || !FLayout || !FLayout->SavedByTable)
        return false;
    if (!FStoredCheck)
        FStoredCheck = std::make_unique<TStoredRecordCheck>(FItemClass(0));
    const TSourceWindow window(*FSource, stored.Start, stored.End);
    return FStoredCheck->SavesAsStored(*FSource);
}

// A block of records made together, followed by their memory. Live counts the records alive,
// plus one while the list may still make records in it.
struct alignas(std::max_align_t) TCatalog::TRecordSlab {
    int32_t Live = 1;
    int32_t Used = 0;
    int32_t Capacity = 0;

    // A block of Count records of Size bytes, held once; nullptr when their offsets would not
    // fit a record's field.
    static TRecordSlab* Make(int32_t count, size_t size)
    {
        if (static_cast<size_t>(count) > (std::numeric_limits<int32_t>::max() - sizeof(TRecordSlab)) / size)
            return nullptr;
        auto* block = new (::operator new(sizeof(TRecordSlab) + count * size)) TRecordSlab;
        block->Capacity = count;
        return block;
    }
    char* Place(int32_t index, size_t size) { return reinterpret_cast<char*>(this + 1) + index * size; }
    void Release()
    {
        if (--Live == 0) {
            this->~TRecordSlab();
            ::operator delete(this);
        }
    }
};

void TRecordDeleter::operator()(TCatalogItem* item) const
{
    if (item->FBlockOffset == 0) {
        delete item;
        return;
    }
    auto* block = reinterpret_cast<TCatalog::TRecordSlab*>(reinterpret_cast<char*>(item) - item->FBlockOffset);
    item->~TCatalogItem();
    block->Release();
}

TCatalog::TCatalog(TItemClass itemClass, const TItemLayout* layout) : FItemClass(itemClass), FLayout(layout) {}

TCatalog::~TCatalog()
{
    // The records go first; the block they share goes with the last of them.
    FItems.clear();
    DropReserve();
}

void TCatalog::DropReserve()
{
    if (FReserve)
        std::exchange(FReserve, nullptr)->Release();
}

void TCatalog::ReserveRecords(int32_t count)
{
    DropReserve();
    if (count <= 0)
        return;
    FItems.reserve(FItems.size() + count);
    if (FLayout && count >= 2)
        FReserve = TRecordSlab::Make(count, FLayout->Size);
}

void TCatalog::ReserveForLoad(int32_t count)
{
    TSharedBlocks* shared = gSharedBlocks;
    if (!shared || shared->FLayout != FLayout || count < 1 || count > shared->FBlockSize) {
        ReserveRecords(count);
        return;
    }
    DropReserve();
    FItems.reserve(FItems.size() + count);
    if (!shared->FBlock || shared->FBlock->Capacity - shared->FBlock->Used < count) {
        if (shared->FBlock)
            shared->FBlock->Release();
        shared->FBlock = TRecordSlab::Make(shared->FBlockSize, FLayout->Size);
        if (!shared->FBlock)
            return;
    }
    FReserve = shared->FBlock;
    ++FReserve->Live;
}

TCatalog::TSharedBlocks::TSharedBlocks(const TItemLayout* layout, int32_t blockSize)
    : FLayout(layout), FBlockSize(blockSize), FOuter(std::exchange(gSharedBlocks, this))
{
}

TCatalog::TSharedBlocks::~TSharedBlocks()
{
    gSharedBlocks = FOuter;
    if (FBlock)
        FBlock->Release();
}

bool TCatalog::MakingForLoad() { return gMakingForLoad; }

TCatalog::TOwnedItem TCatalog::MakeItem(int32_t id, bool forLoad)
{
    const TMakingForLoad making(forLoad);
    if (!FReserve)
        return TOwnedItem(FItemClass(id).release());
    TRecordSlab* block = FReserve;
    char* place = block->Place(block->Used, FLayout->Size);
    TCatalogItem* item = FLayout->Construct(place, id);
    item->FBlockOffset = static_cast<int32_t>(reinterpret_cast<char*>(item) - reinterpret_cast<char*>(block));
    ++block->Live;
    if (++block->Used == block->Capacity)
        DropReserve();
    return TOwnedItem(item);
}

TCatalogItem* TCatalog::InsertNew(size_t position, int32_t id, bool forLoad)
{
    TOwnedItem item = MakeItem(id, forLoad);
    FInFileOrder = false;
    if (!FStored.empty())
        FStored.insert(FStored.begin() + static_cast<ptrdiff_t>(position), TStoredRecord{});
    return FItems.insert(FItems.begin() + static_cast<ptrdiff_t>(position), std::move(item))->get();
}

TCatalogItem* TCatalog::GetOrCreate(int32_t id)
{
    if (PositionOf(id) < 0)
        MakingIds({&id, 1});
    return FindOrInsert(id);
}

void TCatalog::SetMakingIdsHook(TMakingIdsHook hook) { gMakingIdsHook = hook; }

void TCatalog::MakingIds(std::span<const int32_t> ids) const
{
    if (gMakingIdsHook && !ids.empty())
        gMakingIdsHook(*this, ids);
}

TCatalogItem* TCatalog::FindOrInsert(int32_t id)
{
    if (FItems.empty() || id > IdAt(FItems.size() - 1))
        return InsertNew(FItems.size(), id);
    if (TCatalogItem* found = FindItem(id))
        return found;
    return InsertNew(LowerBound(id), id);
}

void TCatalog::Delete(int32_t id)
{
    const size_t position = LowerBound(id);
    if (position < FItems.size() && IdAt(position) == id)
        EraseAt(position);
}

TCatalogItem* TCatalog::Append()
{
    const int32_t id = FItems.empty() ? 1 : IdAt(FItems.size() - 1) + 1;
    MakingIds({&id, 1});
    return InsertNew(FItems.size(), id);
}

TCatalogItem* TCatalog::InsertAt(int32_t id)
{
    if (FItems.empty() || id > IdAt(FItems.size() - 1)) {
        MakingIds({&id, 1});
        return InsertNew(FItems.size(), id);
    }
    // The ids from Id on move up: the one id the list did not hold is the one past the last.
    const int32_t past = IdAt(FItems.size() - 1) + 1;
    MakingIds({&past, 1});
    const size_t position = LowerBound(id);
    TCatalogItem* item = InsertNew(position, id);
    for (size_t i = position + 1; i < FItems.size(); ++i) {
        if (IsStored(i))
            ++FStored[i].Id;
        else
            FItems[i]->SetId(FItems[i]->Id + 1);
    }
    return item;
}

TCatalogItem* TCatalog::InsertBefore(int32_t index)
{
    if (index < 0)
        throw EListError(index);
    return index < Count() ? InsertAt(IdAt(index)) : Append();
}

void TCatalog::RemoveAt(int32_t id)
{
    const size_t position = LowerBound(id);
    if (position >= FItems.size() || IdAt(position) != id)
        return;
    EraseAt(position);
    for (size_t i = position; i < FItems.size(); ++i) {
        if (IsStored(i))
            --FStored[i].Id;
        else
            FItems[i]->SetId(FItems[i]->Id - 1);
    }
}

void TCatalog::Renumber()
{
    for (size_t i = 0; i < FItems.size(); ++i) {
        const auto id = static_cast<int32_t>(i + 1);
        if (IsStored(i))
            FStored[i].Id = id;
        else if (FItems[i]->Id != id)
            FItems[i]->SetId(id);
    }
}

void TCatalog::Clear()
{
    FItems.clear();
    FStoredLeft = 0;
    FInFileOrder = false;
    ReleaseSourceIfDone();
    FScratch.reset();
    FStoredCheck.reset();
    DropReserve();
}

void TCatalog::Reset(int32_t count)
{
    Clear();
    ReserveRecords(count);
    for (int32_t id = 1; id <= count; ++id)
        InsertNew(FItems.size(), id);
    DropReserve();
}

bool TCatalog::SetCount(int32_t count)
{
    const THourglass hourglass;
    count = std::max(count, 0);
    while (Count() > count)
        EraseAt(FItems.size() - 1);
    if (Count() == count)
        return true;
    const int32_t largest = EditorLimits().MaxRecordCount;
    const size_t added = static_cast<size_t>(count - Count());
    std::vector<int32_t> ids;
    ids.reserve(added);
    const int32_t first = FItems.empty() ? 1 : IdAt(FItems.size() - 1) + 1;
    int32_t next = first;
    for (; ids.size() < added && next <= largest; ++next)
        ids.push_back(next);
    // A list that reaches the largest id takes the free ids below it, lowest first.
    for (int32_t id = 1; ids.size() < added; ++id)
        if ((id < first || id >= next) && PositionOf(id) < 0)
            ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    MakingIds(ids);
    ReserveRecords(static_cast<int32_t>(added));
    for (const int32_t id : ids)
        InsertNew(LowerBound(id), id);
    DropReserve();
    return true;
}

void TCatalog::Sort(const TCompare& compare)
{
    MaterializeAll();
    std::sort(FItems.begin(), FItems.end(),
              [&compare](const TOwnedItem& a, const TOwnedItem& b) {
                  return compare(*a, *b) < 0;
              });
    for (size_t i = 0; i < FItems.size(); ++i)
        FItems[i]->SetId(static_cast<int32_t>(i + 1));
}

void TCatalog::DeleteIf(const std::function<bool(const TCatalogItem&)>& drop)
{
    MaterializeAll();
    std::erase_if(FItems, [&drop](const TOwnedItem& item) { return drop(*item); });
}

void TCatalog::LoadItem(int32_t index, TMemoryStream& stream)
{
    TCatalogItem* item = GetItem(index);
    TOV_ASSERT(item);
    item->LoadFromStream(stream);
}

void TCatalog::SaveItem(int32_t index, TMemoryStream& stream)
{
    TCatalogItem* item = GetItem(index);
    TOV_ASSERT(item);
    item->SaveToStream(stream);
}

void TCatalog::Assign(TCatalog& source)
{
    if (&source == this)
        return;
    Clear();
    ReserveRecords(source.Count());
    for (int32_t i = 0; i < source.Count(); ++i) {
        TCatalogItem* item = source.GetItem(i);
        FindOrInsert(item->Id)->Assign(*item);
    }
    DropReserve();
}

void TCatalog::LoadFromStream(TMemoryStream& stream)
{
    Clear();
    try {
        // Every record takes at least its id and its end byte.
        const int32_t count = ReadLength(stream, 2);
        ReserveForLoad(count);
        TReadOrder order;
        for (int32_t i = 0; i < count; ++i) {
            const int32_t id = ReadInteger(stream);
            const size_t position = order.Find(id, FItems.size(), [this](size_t k) { return FItems[k]->Id; });
            TCatalogItem* item;
            if (position == TReadOrder::kNew) {
                order.Appended(id, FItems.size());
                item = InsertNew(FItems.size(), id, true);
                gJustMade = item;
            } else {
                item = FItems[position].get();
            }
            item->LoadFromStream(stream);
            gJustMade = nullptr;
        }
        if (!order.Sorted())
            std::sort(FItems.begin(), FItems.end(),
                      [](const TOwnedItem& a, const TOwnedItem& b) {
                          return a->Id < b->Id;
                      });
        DropReserve();
    } catch (...) {
        gJustMade = nullptr;
        Clear();
        throw;
    }
}

void TCatalog::CheckStream(TMemoryStream& stream)
{
    // Every record takes at least its id and its end byte.
    const int32_t count = ReadLength(stream, 2);
    if (count > 0 && !FScratch)
        FScratch = FItemClass(0);
    for (int32_t i = 0; i < count; ++i) {
        FScratch->Id = ReadInteger(stream);
        FScratch->CheckStream(stream);
    }
}

const TCatalogVarData* TCatalog::FindNameField(TCatalogItem& record) const
{
    if (!FLayout || !FLayout->NameByTable)
        return nullptr;
    for (const TCatalogVarData& field : record.GetFields())
        if (field.Kind == TCatalogKind::String && field.Place(record) == &record.Name)
            return &field;
    return nullptr;
}

bool TCatalog::WasReadFrom(const TMemoryStream& stream) const
{
    const size_t length = FListEnd - FSourceStart;
    return FSource && stream.Remaining() >= length &&
           std::memcmp(FSource->Bytes().data() + FSourceStart, stream.Bytes().data() + stream.Position(), length) == 0;
}

bool TCatalog::ReuseStored(const TStoredSource& source)
{
    TMemoryStream& stream = *source;
    if (!FInFileOrder || !WasReadFrom(stream))
        return false;
    const size_t start = stream.Position();
    const size_t length = FListEnd - FSourceStart;
    for (size_t i = 0; i < FItems.size(); ++i) {
        TStoredRecord& stored = FStored[i];
        stored.Start = stored.Start - FSourceStart + start;
        stored.End = stored.End - FSourceStart + start;
        stored.Id = stored.LoadId;
        if (!IsStored(i)) {
            FItems[i].reset();
            ++FStoredLeft;
        }
    }
    FSource = source;
    FSourceStart = start;
    FListEnd = start + length;
    FSourceEnd = stream.End();
    stream.SetPosition(FListEnd);
    return true;
}

void TCatalog::LoadFromSource(const TStoredSource& source)
{
    if (ReuseStored(source))
        return;
    Clear();
    TMemoryStream& stream = *source;
    const size_t start = stream.Position();
    try {
        // The same reading as LoadFromStream's, each record checked as its decoding would
        // check it, so that a damaged record is reported now, never when first reached.
        const int32_t count = ReadLength(stream, 2);
        FItems.reserve(count);
        FStored.reserve(count);
        const std::unique_ptr<TCatalogItem> probe = FItemClass(0);
        FNameField = FindNameField(*probe);
        TReadOrder order;
        bool repeated = false;
        for (int32_t i = 0; i < count; ++i) {
            const int32_t id = ReadInteger(stream);
            const size_t start = stream.Position();
            probe->Id = id;
            probe->CheckStream(stream);
            const TStoredRecord stored{id, id, start, stream.Position()};
            const size_t position = order.Find(id, FStored.size(), [this](size_t k) { return FStored[k].Id; });
            if (position == TReadOrder::kNew) {
                order.Appended(id, FStored.size());
                FStored.push_back(stored);
                FItems.emplace_back();
            } else {
                repeated = true;
            }
        }
        if (repeated) {
            // The records of a repeated id load one over the other, and a reset may keep some
            // of what the one before held: such a list is decoded as it is read.
            Clear();
            stream.SetPosition(start);
            LoadFromStream(stream);
            return;
        }
        if (!order.Sorted())
            std::sort(FStored.begin(), FStored.end(),
                      [](const TStoredRecord& a, const TStoredRecord& b) { return a.Id < b.Id; });
        FStoredLeft = static_cast<int32_t>(FStored.size());
        FSource = source;
        FSourceStart = start;
        FListEnd = stream.Position();
        FSourceEnd = stream.End();
        FInFileOrder = true;
        ReleaseSourceIfDone();
    } catch (...) {
        Clear();
        throw;
    }
}

void TCatalog::SaveToStream(TMemoryStream& stream)
{
    TChunkRun run(stream);
    SaveRecords(run);
    run.Flush();
}

void TCatalog::SaveRecords(TChunkRun& run)
{
    uint8_t* at = run.Room(run.At(), 5);
    run.Used(at + PutInteger(at, Count()));
    // Records whose class saves as the base record does are gathered with the ids.
    const bool baseSave = FLayout && FLayout->BaseSave;
    for (int32_t i = 0; i < Count(); ++i) {
        at = run.Room(run.At(), 5);
        run.Used(at + PutInteger(at, IdAt(i)));
        if (IsStored(i)) {
            SaveStored(i, run.Stream());
            continue;
        }
        if (baseSave)
            FItems[i]->SaveFields(run);
        else
            FItems[i]->SaveToStream(run.Stream());
    }
    FScratch.reset();
    FStoredCheck.reset();
}

int32_t TCatalog::PasteFromClipboard(uint32_t format, int32_t index)
{
    TOV_ASSERT(index >= 0);
    // Records that would land above the largest id are never read. A list made past the limits
    // takes them on the records it has. A block larger than the whole list at its largest is no
    // paste of it.
    const int32_t largest = std::max(EditorLimits().MaxRecordCount, FItems.empty() ? 0 : IdAt(FItems.size() - 1));
    const std::unique_ptr<TCatalogItem> probe = FItemClass(0);
    std::optional<TRecordBlock> block = GetRecordBlock(format, RecordBlockMaxSize(*probe, largest));
    if (!block)
        return 0;
    TMemoryStream data(std::move(block->Data));
    const int32_t room = std::max(largest - index, 0);
    const int32_t count = std::min(block->Count, room);
    // The records pasted must decode before anything of the list changes.
    for (int32_t i = 0; i < count; ++i)
        probe->LoadFromStream(data);
    data.SetPosition(0);
    std::vector<int32_t> made;
    for (int32_t id = index + 1; id <= index + count; ++id)
        if (PositionOf(id) < 0)
            made.push_back(id);
    MakingIds(made);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t id = index + i + 1;
        FindOrInsert(id);
        LoadItem(static_cast<int32_t>(LowerBound(id)), data);
    }
    return count;
}

void TCatalog::CopyToClipboard(uint32_t format, int32_t index, int32_t count)
{
    TOV_ASSERT(index >= 0 && count >= 0 && index + count <= Count());
    TMemoryStream scratch;
    for (int32_t i = index; i < index + count; ++i)
        SaveItem(i, scratch);
    PutRecordBlock(format, scratch.Bytes(), count);
}

// ---------------------------------------------------------------------------------------------

int32_t GetBlockEntry(const std::string& block, int32_t index, int32_t entrySize, int32_t outside)
{
    if (index < 0 || static_cast<size_t>(index) >= block.size() / entrySize)
        return outside;
    const char* entry = block.data() + static_cast<size_t>(index) * entrySize;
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
    if (index < 0 || static_cast<size_t>(index) >= block.size() / entrySize)
        return;
    char* entry = block.data() + static_cast<size_t>(index) * entrySize;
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
    const int32_t old = static_cast<int32_t>(block.size() / entrySize);
    block.resize(static_cast<size_t>(count) * entrySize);
    for (int32_t i = old; i < count; ++i)
        SetBlockEntry(block, i, entrySize, fill);
    countField = count;
}

// ---------------------------------------------------------------------------------------------

void PutRecordBlock(uint32_t format, const std::string& data, int32_t count)
{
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
    if (held.size() < head)
        throw EReadError(kStreamReadError);
    const int32_t size = GetInt32LE(held.data());
    if (size < 0 || static_cast<size_t>(size) > held.size() - head)
        throw EReadError(kStreamReadError);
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
    const int32_t count = held->size() < 8 ? 0 : GetInt32LE(held->data() + 4);
    TRecordBlock block{ClipboardBlockData(std::move(*held), 8), count};
    // Every record takes at least its end byte.
    if (count < 0 || static_cast<size_t>(count) > block.Data.size())
        throw EReadError(kStreamReadError);
    return block;
}

void PutStreamBlock(uint32_t format, const std::string& data)
{
    std::string block(4, '\0');
    SetInt32LE(block.data(), static_cast<int32_t>(data.size()));
    block += data;
    Clipboard().SetData(format, block);
}

std::optional<std::string> GetStreamBlock(uint32_t format, uint64_t maxSize)
{
    std::optional<std::string> held = Clipboard().GetData(format, maxSize);
    if (!held)
        return std::nullopt;
    return ClipboardBlockData(std::move(*held), 4);
}
