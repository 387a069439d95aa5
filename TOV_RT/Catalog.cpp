/*
 * Keeps an owning list of records in ascending id order, where a record is either a decoded object
 * or, while its slot in FItems is null, a byte range of a shared source described at the same
 * position of FStored. LoadFromSource checks the bytes and notes the ranges; GetItem decodes a
 * record when it is reached, and a save copies or re-encodes those still stored. FStored is either
 * empty or as long as FItems, so insertions and removals must change both, and it goes away with
 * the source once FStoredLeft is zero. New records pass through MakeItem, which places them in a
 * reference-counted block when room was reserved and allocates them singly otherwise.
 */
#include "TOV_RT/Catalog.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "TOV_RT/CatalogCheck.h"
#include "TOV_RT/CatalogChunks.h"
#include "TOV_RT/CatalogMaking.h"
#include "TOV_RT/FileBounds.h"
#include "platform/EditorLimits.h"
#include "platform/Hourglass.h"
#include "platform/Numbers.h"

namespace {

// The innermost shared blocks alive on the thread.
thread_local TCatalog::TSharedBlocks* gSharedBlocks = nullptr;

// One hook serves the lists of all threads, unlike the shared blocks above, which belong to a
// thread.
TCatalog::TMakingIdsHook gMakingIdsHook = nullptr;

// Marks the records constructed meanwhile as made by a list, for loading or not.
class TMakingForLoad {
public:
    // The exchange keeps the outer flags, so that records whose construction makes other lists'
    // records can nest these scopes; the destructor puts the outer values back, also when a
    // constructor throws.
    explicit TMakingForLoad(bool forLoad)
        : FOuter(std::exchange(TCatalogMaking::ForLoad, forLoad)), FOuterInList(std::exchange(TCatalogMaking::InList, true))
    {
    }
    ~TMakingForLoad()
    {
        TCatalogMaking::ForLoad = FOuter;
        TCatalogMaking::InList = FOuterInList;
    }
    TMakingForLoad(const TMakingForLoad&) = delete;
    TMakingForLoad& operator=(const TMakingForLoad&) = delete;

private:
    bool FOuter;
    bool FOuterInList;
};

// Where a list being read puts each record. Ascending ids are appended. An id not above the
// largest so far may be a repeat: it is looked up in an index built at the first such id; a new
// one is appended and the list sorted at the end, so any order loads in n log n.
class TReadOrder {
public:
    // No position can reach this value, so it cannot be confused with a record found.
    static constexpr size_t kNew = SIZE_MAX;

    // The position of the record read before under Id, else kNew: the record is then appended.
    template <class TIdAt>
    size_t Find(int32_t id, size_t count, const TIdAt& idAt)
    {
        // The test of the count comes first because FLargest means nothing before the first
        // record. For the ids 3, 1, 3: the first 3 is new, 1 is not above 3 and builds the index
        // {3: 0}, and the second 3 is then found at position 0.
        if (count == 0 || id > FLargest)
            return kNew;
        if (!FIndexed) {
            for (size_t k = 0; k < count; ++k)
                FById.emplace(idAt(k), k);
            FIndexed = true;
        }
        if (const auto found = FById.find(id); found != FById.end())
            return found->second;
        // A new id below the largest lands out of place at the end, which the caller must repair
        // by sorting after the last record. Sorting earlier would make the positions in the index
        // wrong.
        FSorted = false;
        return kNew;
    }
    void Appended(int32_t id, size_t position)
    {
        // Once the index exists, ascending ids must enter it too, since Find no longer rebuilds it
        // and a later repeat of them would pass for new.
        if (FIndexed)
            FById.emplace(id, position);
        // The first id replaces the initial 0 instead of being compared with it, so a list that
        // starts at -5 has -5 as its largest id.
        FLargest = position == 0 ? id : std::max(FLargest, id);
    }
    bool Sorted() const { return FSorted; }

private:
    std::unordered_map<int32_t, size_t> FById;
    bool FIndexed = false;
    bool FSorted = true;
    int32_t FLargest = 0;
};

}  // namespace

EListError::EListError(int64_t index)
    : Exception(Format("Index de liste hors limites (%d).", index))
{
}

// ---------------------------------------------------------------------------------------------

TCatalogItem* TCatalog::GetItem(int32_t index) const
{
    if (index < 0)
        throw EListError(index);
    if (index >= Count())
        return nullptr;
    // Decoding goes through mutable members, so this const call may change the list's storage, and
    // an error of the decoding reaches the caller.
    if (IsStored(index))
        Materialize(index);
    return FItems[index].get();
}

TCatalogItem* TCatalog::FindItem(int32_t id) const
{
    if (FItems.empty() || id > IdAt(FItems.size() - 1))
        return nullptr;
    size_t position;
    // In a list without gaps the record of id 7 is at position 6, so one comparison finds it;
    // other ids need the binary search. The range test must come before IdAt, which does not check
    // its index.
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
    // Once a record is decoded its own Id counts; the entry left in FStored is no longer kept up
    // to date.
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
    // The window bounds the source to this record's bytes while its chunks are walked.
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
    // Reading single fields gives the decoded result when the table alone loads the class;
    // otherwise the whole record is decoded.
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
    // Runs after the chunks are in, since their order in the bytes is not known beforehand.
    scratch.ReconcileCounts(fields);
    scratch.Id = stored.Id;
    return scratch;
}

size_t TCatalog::LowerBound(int32_t id) const
{
    // The answer stays within First to First + Count. With the ids 2, 5, 9 and Id 6: 5 is below 6,
    // so First becomes 2 with one record left; 9 is not below 6, Count falls to 0 and the answer
    // is 2. An id above them all gives the size of the list.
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
    // The entry and the shared pointer are copied, so the bytes stay alive for the whole decoding
    // whatever becomes of the list's own members.
    const TStoredRecord stored = FStored[index];
    const TStoredSource source = FSource;
    // The window runs to the end of the one the list was read in, not to the end of this record,
    // so the record meets the same bound as in a direct load.
    const TSourceWindow window(*source, stored.Start, FSourceEnd);
    TOwnedItem item;
    {
        // The flags cover the construction alone; the scope ends before the record loads its
        // fields.
        const TMakingForLoad making(true);
        item.reset(FItemClass(stored.LoadId).release());
    }
    // Marks the record as fresh during its first load. It is cleared on both ways out, since a
    // failed load destroys the record and would leave the pointer dangling.
    TCatalogMaking::JustMade = item.get();
    try {
        item->LoadFromStream(*source);
    } catch (...) {
        TCatalogMaking::JustMade = nullptr;
        throw;
    }
    TCatalogMaking::JustMade = nullptr;
    // The record is decoded under the id it was read with, since its decoding may depend on it,
    // and takes its present id afterwards.
    if (stored.Id != stored.LoadId)
        item->SetId(stored.Id);
    return item;
}

void TCatalog::Materialize(size_t index) const
{
    // When decoding throws, the slot is still null and the count unchanged, so the record stays
    // stored and can be tried again.
    FItems[index] = DecodeStored(index);
    --FStoredLeft;
    ReleaseSourceIfDone();
}

void TCatalog::MaterializeAll() const
{
    // The loop stops as soon as nothing is stored, without walking the decoded records at the end.
    for (size_t i = 0; FStoredLeft > 0 && i < FItems.size(); ++i)
        if (IsStored(i))
            Materialize(i);
}

void TCatalog::ReleaseSourceIfDone() const
{
    if (FStoredLeft > 0)
        return;
    // The other methods take an empty FStored as the sign that all records are decoded, so it is
    // emptied together with the source.
    FStored.clear();
    FStored.shrink_to_fit();
    FSource.reset();
}

void TCatalog::EraseAt(size_t position)
{
    FInFileOrder = false;
    if (!FStored.empty()) {
        // IsStored looks at the slot in FItems, so the count must be adjusted before that slot is
        // erased.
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
    // The bytes are copied when the list's class vouches for them or when CopiesStored finds that
    // encoding the record would give them back.
    if (StoredIsEncoding() || CopiesStored(index)) {
        stream.Write(bytes, size);
        return true;
    }
    // Saved as it would be had it been decoded on load, into a record of its own: a reset keeps
    // some fields of the record reset. When that gives back its bytes, the next saves under
    // the same id and context copy them.
    const size_t at = stream.Position();
    DecodeStored(index)->SaveToStream(stream);
    // The comparison needs the output's bytes taken anew after the save, as writing may have moved
    // them. A changed id rules copying out, because the stored bytes belong to the id they were
    // read under.
    stored.Verified = stored.Id == stored.LoadId && stream.Position() - at == size &&
                      std::memcmp(stream.Bytes().data() + at, bytes, size) == 0;
    // FScratch exists here, since CopiesStored ran just before and makes it.
    stored.Context = FScratch->EncodingContext();
    return true;
}

bool TCatalog::CopiesStored(size_t index)
{
    TStoredRecord& stored = FStored[index];
    if (!FScratch)
        FScratch = FItemClass(stored.LoadId);
    const uint64_t context = FScratch->EncodingContext();
    // An earlier answer holds for the context it was found under: a record verified under context
    // 3 is checked again under context 4.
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
    // The checker is made once and serves the following records until the end of the save or a
    // Clear.
    if (!FStoredCheck)
        FStoredCheck = std::make_unique<TStoredRecordCheck>(FItemClass(0));
    const TSourceWindow window(*FSource, stored.Start, stored.End);
    return FStoredCheck->SavesAsStored(*FSource);
}

// A block of records made together, followed by their memory. Live counts the records alive,
// plus one while the list may still make records in it.
struct alignas(std::max_align_t) TCatalog::TRecordSlab {
    // The initial one is the hold of whoever reserves the block, so it survives while still empty.
    int32_t Live = 1;
    int32_t Used = 0;
    int32_t Capacity = 0;

    // A block of Count records of Size bytes, held once; nullptr when their offsets would not
    // fit a record's field.
    static TRecordSlab* Make(int32_t count, size_t size)
    {
        // The division avoids an overflow of the product. With a header of 16 bytes and records of
        // 200, up to 10737418 records fit, and the last offset stays within an int32_t.
        if (static_cast<size_t>(count) > (std::numeric_limits<int32_t>::max() - sizeof(TRecordSlab)) / size)
            return nullptr;
        auto* block = new (::operator new(sizeof(TRecordSlab) + count * size)) TRecordSlab;
        block->Capacity = count;
        return block;
    }
    // The block's alignment makes the memory after its header fit for records. Record 3 of 200
    // bytes starts 600 bytes after the header.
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
    // Zero marks a record allocated alone; one in a block lies behind the header, so its offset is
    // above zero.
    if (item->FBlockOffset == 0) {
        delete item;
        return;
    }
    // The block must be found before the destructor runs, as the offset is a member of the record,
    // and released after it, as that may free the memory the record lies in.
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
    // Gives up the list's hold; the block lives on while records in it do.
    if (FReserve)
        std::exchange(FReserve, nullptr)->Release();
}

void TCatalog::ReserveRecords(int32_t count)
{
    DropReserve();
    if (count <= 0)
        return;
    FItems.reserve(FItems.size() + count);
    // A single record gains nothing from a block. Without a layout, or when Make returns nullptr,
    // FReserve stays null and MakeItem allocates singly.
    if (FLayout && count >= 2)
        FReserve = TRecordSlab::Make(count, FLayout->Size);
}

void TCatalog::ReserveForLoad(int32_t count)
{
    TSharedBlocks* shared = gSharedBlocks;
    // A list of another class, or one larger than a shared block, reserves for itself.
    if (!shared || shared->FLayout != FLayout || count < 1 || count > shared->FBlockSize) {
        ReserveRecords(count);
        return;
    }
    DropReserve();
    FItems.reserve(FItems.size() + count);
    // The list must fit in the rest of the block: with 60 of 64 places used, a list of 5 starts a
    // new block and the last 4 places stay empty. The old block loses the hold of the sharing
    // scope but stays for its records.
    if (!shared->FBlock || shared->FBlock->Capacity - shared->FBlock->Used < count) {
        if (shared->FBlock)
            shared->FBlock->Release();
        shared->FBlock = TRecordSlab::Make(shared->FBlockSize, FLayout->Size);
        if (!shared->FBlock)
            return;
    }
    FReserve = shared->FBlock;
    // The list takes a hold of its own, which DropReserve gives back, so the block can outlast the
    // sharing scope.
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

bool TCatalog::MakingForLoad() { return TCatalogMaking::ForLoad; }

TCatalog::TOwnedItem TCatalog::MakeItem(int32_t id, bool forLoad)
{
    const TMakingForLoad making(forLoad);
    if (!FReserve)
        return TOwnedItem(FItemClass(id).release());
    TRecordSlab* block = FReserve;
    char* place = block->Place(block->Used, FLayout->Size);
    // The counts change after the construction, so a constructor that throws leaves the place free
    // for the next record.
    TCatalogItem* item = FLayout->Construct(place, id);
    item->FBlockOffset = static_cast<int32_t>(reinterpret_cast<char*>(item) - reinterpret_cast<char*>(block));
    // The record's hold is taken before DropReserve can give up the list's, otherwise filling the
    // last place could free the block under its records.
    ++block->Live;
    if (++block->Used == block->Capacity)
        DropReserve();
    return TOwnedItem(item);
}

TCatalogItem* TCatalog::InsertNew(size_t position, int32_t id, bool forLoad)
{
    // The record is made before the list changes, so a constructor that throws leaves the list as
    // it was.
    TOwnedItem item = MakeItem(id, forLoad);
    FInFileOrder = false;
    if (!FStored.empty())
        FStored.insert(FStored.begin() + static_cast<ptrdiff_t>(position), TStoredRecord{});
    return FItems.insert(FItems.begin() + static_cast<ptrdiff_t>(position), std::move(item))->get();
}

TCatalogItem* TCatalog::GetOrCreate(int32_t id)
{
    // The hook hears of the id before the list holds it, and the list is searched again
    // afterwards.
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
    // An id past the last one is appended without a search, which makes filling a list in
    // ascending order cheap.
    if (FItems.empty() || id > IdAt(FItems.size() - 1))
        return InsertNew(FItems.size(), id);
    if (TCatalogItem* found = FindItem(id))
        return found;
    return InsertNew(LowerBound(id), id);
}

void TCatalog::Delete(int32_t id)
{
    // Leaves a gap in the ids, unlike RemoveAt; an id the list does not hold changes nothing.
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
        // A stored record moves by its entry alone and keeps LoadId, so it is not decoded here.
        // With the ids 1, 2, 3 and Id 2, the old 2 and 3 become 3 and 4 behind the new record.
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
    // With the ids 10, 20, 30 and Index 1, the new record takes 20 and the later ones become 21
    // and 31.
    return index < Count() ? InsertAt(IdAt(index)) : Append();
}

void TCatalog::RemoveAt(int32_t id)
{
    const size_t position = LowerBound(id);
    if (position >= FItems.size() || IdAt(position) != id)
        return;
    EraseAt(position);
    // After the erasure, Position is that of the first record that followed. Removing 2 from 1, 2,
    // 3, 4 leaves 1, 2, 3.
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
    // Zeroing the count lets ReleaseSourceIfDone drop the entries and this list's share of the
    // source.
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
    // New ids follow the last one while they stay within the limit. With the limit 5 and the ids 1
    // and 4, asking for 5 records takes 5 here, then 2 and 3 from the loop below.
    const int32_t first = FItems.empty() ? 1 : IdAt(FItems.size() - 1) + 1;
    int32_t next = first;
    for (; ids.size() < added && next <= largest; ++next)
        ids.push_back(next);
    // A list that reaches the largest id takes the free ids below it, lowest first.
    for (int32_t id = 1; ids.size() < added; ++id)
        if ((id < first || id >= next) && PositionOf(id) < 0)
            ids.push_back(id);
    // The hook is promised ascending ids, and those that fill gaps were added after the higher
    // ones.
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
    // The comparison needs decoded records, and with FStored then empty, FItems can be reordered
    // alone. Records that compare equal may change places, as std::sort is not stable.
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
    // Leaves FStored empty, so erasing from FItems alone cannot put the two out of step.
    MaterializeAll();
    std::erase_if(FItems, [&drop](const TOwnedItem& item) { return drop(*item); });
}

void TCatalog::LoadItem(int32_t index, TMemoryStream& stream)
{
    // A record still stored is decoded first, then the stream is read over it.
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
    // Clearing would empty the source as well if it were this list.
    if (&source == this)
        return;
    Clear();
    ReserveRecords(source.Count());
    for (int32_t i = 0; i < source.Count(); ++i) {
        TCatalogItem* item = source.GetItem(i);
        // The source's ids ascend, so its records are appended in turn. Reaching them decodes
        // those the source still had stored.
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
                // A repeated id is not marked as just made: its record holds what the earlier one
                // loaded, and the new one loads over it.
                TCatalogMaking::JustMade = item;
            } else {
                item = FItems[position].get();
            }
            item->LoadFromStream(stream);
            TCatalogMaking::JustMade = nullptr;
        }
        if (!order.Sorted())
            std::sort(FItems.begin(), FItems.end(),
                      [](const TOwnedItem& a, const TOwnedItem& b) {
                          return a->Id < b->Id;
                      });
        DropReserve();
    } catch (...) {
        // The record being loaded is about to be destroyed by Clear, so the pointer to it goes
        // first.
        TCatalogMaking::JustMade = nullptr;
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
        // The record takes the id read, as its check may depend on it; one record serves for them
        // all, so nothing of the list is touched.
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
    // The length is tested before the comparison, which would otherwise read past the stream's
    // end.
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
        // Each range moves with the list: when the list began at 100 and now begins at 300, a
        // record at 120 to 150 goes to 320 to 350. FSourceStart must keep its old value until the
        // loop ends.
        stored.Start = stored.Start - FSourceStart + start;
        stored.End = stored.End - FSourceStart + start;
        stored.Id = stored.LoadId;
        if (!IsStored(i)) {
            // Decoded records are discarded with any changes made to them, so pointers to them do
            // not survive a reload.
            FItems[i].reset();
            ++FStoredLeft;
        }
    }
    FSource = source;
    FSourceStart = start;
    FListEnd = start + length;
    FSourceEnd = stream.End();
    // The stream is left after the list, where a full reading would have ended.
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
            // The bytes noted begin after the id, which the entry itself holds, and end where the
            // check stopped.
            const TStoredRecord stored{id, id, start, stream.Position()};
            const size_t position = order.Find(id, FStored.size(), [this](size_t k) { return FStored[k].Id; });
            if (position == TReadOrder::kNew) {
                order.Appended(id, FStored.size());
                FStored.push_back(stored);
                FItems.emplace_back();
            } else {
                // The reading goes on, so the remaining records are still checked before the list
                // is read again.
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
        // An empty list has nothing stored and lets go of the source at once.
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
        // The id comes from IdAt, so a stored record moved to another id is written under its
        // present one without being decoded for it.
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
    // The helpers are dropped after each save, so lists do not keep a spare record between saves.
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
    // With the limit 100, Index 98 and a block of 5 records, there is room for 2, which take the
    // ids 99 and 100.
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
        // Index counts ids here, not positions, so the record's position is looked up. LoadItem is
        // virtual, which lets a list's class adapt the transfer.
        LoadItem(static_cast<int32_t>(LowerBound(id)), data);
    }
    return count;
}

void TCatalog::CopyToClipboard(uint32_t format, int32_t index, int32_t count)
{
    TOV_ASSERT(index >= 0 && count >= 0 && index + count <= Count());
    TMemoryStream scratch;
    // Goes through the virtual SaveItem, the counterpart of the LoadItem used by the paste;
    // records still stored are decoded by it.
    for (int32_t i = index; i < index + count; ++i)
        SaveItem(i, scratch);
    PutRecordBlock(format, scratch.Bytes(), count);
}
