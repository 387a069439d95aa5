#pragma once
// The record framework's lists: an owning list of records of one class, kept sorted by id,
// stored as its record count, then the id and the record of each.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "TOV_RT/CatalogItem.h"
#include "TOV_RT/EditorMode.h"
#include "TOV_RT/StreamUtils.h"
#include "platform/Errors.h"

class TStoredRecordCheck;

// An index outside a list.
class EListError : public Exception {
public:
    explicit EListError(int64_t index);
};

// The bytes of a file that lists were read from, shared by every list whose untouched records
// they still stand for.
using TStoredSource = std::shared_ptr<TMemoryStream>;

// An owning list of records of one class, kept sorted by ascending id.
class TCatalog {
    struct TRecordSlab;

public:
    using TItemClass = std::unique_ptr<TCatalogItem> (*)(int32_t id);
    using TCompare = std::function<int(const TCatalogItem&, const TCatalogItem&)>;
    // How to make a record of the list's class in memory the list provides.
    struct TItemLayout {
        size_t Size;
        TCatalogItem* (*Construct)(void* place, int32_t id);
        // The class's records are read and saved by its table alone.
        bool SavedByTable;
        // The class saves as the base record does: the list writes its records one after the
        // other without a call of SaveToStream each.
        bool BaseSave;
        // A record of the class decoded has the name of its last name chunk, else its reset
        // text (see NameReadByTable).
        bool NameByTable;
    };

    explicit TCatalog(TItemClass itemClass, const TItemLayout* layout = nullptr);
    TCatalog(const TCatalog&) = delete;
    TCatalog& operator=(const TCatalog&) = delete;
    virtual ~TCatalog();

    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // A record of the list's class with this id, apart from the list.
    std::unique_ptr<TCatalogItem> MakeItem(int32_t id) const { return FItemClass(id); }
    // The record at list position Index, nullptr at or past the end; a negative index raises.
    TCatalogItem* GetItem(int32_t index) const;
    // The id and the name of the record at list position Index (below Count), without decoding
    // a record still stored when its class reads its name from its table: lists of names then
    // cost no more than their names.
    int32_t IdAt(size_t index) const;
    std::string NameAt(int32_t index) const;
    // The record at list position Index (below Count) as far as the fields of chunks Ids go:
    // the record itself once decoded, else Scratch, a record of the list's class, given those
    // fields as decoding would give them, read from the stored bytes alone (when the class's
    // load is its table's). A page that needs a field or two of every record then decodes none.
    const TCatalogItem& FieldsAt(int32_t index, std::span<const int32_t> ids, TCatalogItem& scratch) const;
    TCatalogItem* FindItem(int32_t id) const;
    // The list position of the record of that id, -1 when none has it; nothing is decoded.
    int32_t PositionOf(int32_t id) const;
    // How many records have an id below Id: the position of a record of that id, held or made.
    int32_t PositionFor(int32_t id) const { return static_cast<int32_t>(LowerBound(id)); }
    TCatalogItem* GetOrCreate(int32_t id);
    void Delete(int32_t id);
    TCatalogItem* Append();
    // A new record with this id; the ids from it on move up by one.
    TCatalogItem* InsertAt(int32_t id);
    // A new record at list position Index, whatever gaps the ids leave: it takes the id of the
    // record there, whose id and the later ones move up by one; at the end it follows the last.
    TCatalogItem* InsertBefore(int32_t index);
    // Removes the record with this id; the later ids move down by one.
    void RemoveAt(int32_t id);
    // Gives the records the ids 1 to Count in their order: for lists whose ids are their
    // positions, after an insertion or a removal among ids that left gaps.
    void Renumber();
    void Clear();
    // Clear, then records 1 to Count at their defaults.
    void Reset(int32_t count);
    // Removes the last records, or adds records after the last id, until the list holds Count;
    // the others stay untouched, whatever gaps their ids leave. New ids stay within the largest
    // record count of the editor's limits while free ones remain. Shows the hourglass meanwhile.
    bool SetCount(int32_t count);
    // Sorts by Compare (negative, zero, positive) and renumbers the ids 1 to Count.
    void Sort(const TCompare& compare);
    // Deletes every record for which Drop answers true, keeping the others' order.
    void DeleteIf(const std::function<bool(const TCatalogItem&)>& drop);
    // The next Count records made share one block of memory: a load makes hundreds of
    // thousands of small records, and one allocation each costs more than decoding them.
    // Count 0 gives up the room left.
    void ReserveRecords(int32_t count);
    // True while a list constructs a record that it loads at once (not for the records made
    // inside that one): its reset may leave out what its stored fields replace. Its lists stay
    // empty until its load: those it does not read are then given their content.
    static bool MakingForLoad();

    // While one lives on a thread, the lists of records of Layout's class that loads read there
    // make those records in blocks it shares among them, BlockSize records a block: many small
    // lists (the pages of a map's events) then cost an allocation a block, not one a record.
    class TSharedBlocks {
    public:
        TSharedBlocks(const TItemLayout* layout, int32_t blockSize);
        ~TSharedBlocks();
        TSharedBlocks(const TSharedBlocks&) = delete;
        TSharedBlocks& operator=(const TSharedBlocks&) = delete;

    private:
        friend class TCatalog;
        const TItemLayout* FLayout;
        int32_t FBlockSize;
        TRecordSlab* FBlock = nullptr;
        TSharedBlocks* FOuter;
    };

    // The clipboard's transfers of the record at Index; a list's own load and save reach its
    // records directly.
    virtual void LoadItem(int32_t index, TMemoryStream& stream);
    virtual void SaveItem(int32_t index, TMemoryStream& stream);
    virtual void Assign(TCatalog& source);
    // What the list holds when the record that holds it is reset: nothing, unless the list's
    // class gives it records of its own.
    virtual void ResetContent() { Clear(); }
    // Clears, then reads the list; a corrupt list raises EReadError and leaves the list empty.
    virtual void LoadFromStream(TMemoryStream& stream);
    // Reads past the list as LoadFromStream does, raising EReadError exactly when it would,
    // with the records' CheckStream: the list is left as it was.
    void CheckStream(TMemoryStream& stream);
    // Reads the list at the source's position as a cleared list's LoadFromStream does, with the
    // same checks and errors, but keeps each record as where it lies in the source: a record is
    // decoded the first time anything reaches it, and one never reached is saved from its bytes.
    // A file's tables then cost little more memory than the file.
    void LoadFromSource(const TStoredSource& source);
    // Whether the bytes at the stream's position are the ones the list was read from, which
    // were checked then: while it keeps records not decoded yet.
    bool WasReadFrom(const TMemoryStream& stream) const;
    // Records not decoded yet.
    int32_t StoredCount() const { return FStoredLeft; }
    virtual void SaveToStream(TMemoryStream& stream);
    // Loads the records of the clipboard's block into ids Index + 1, Index + 2 and on, created
    // where the list has none, none above the largest record count of the editor's limits or
    // above the list's last id when that is larger;
    // answers how many. The list may hold any ids: no other record changes. Nothing changes when
    // the block does not decode whole (EReadError); 0 when the clipboard holds no block of Format.
    virtual int32_t PasteFromClipboard(uint32_t format, int32_t index);
    virtual void CopyToClipboard(uint32_t format, int32_t index, int32_t count);

    // Before an edit makes records under ids the list does not hold (Append, GetOrCreate,
    // SetCount, a paste, and InsertAt, which makes one id past the last), Hook is given the list
    // and those ids, ascending: records elsewhere that keep an entry per id of the list then give
    // the new ids their defaults. Loads, Reset and Assign, which make a list anew, tell nothing.
    using TMakingIdsHook = void (*)(const TCatalog& list, std::span<const int32_t> ids);
    static void SetMakingIdsHook(TMakingIdsHook hook);

protected:
    // Writes the record at Index as saving it writes, when it has not been decoded yet; false
    // otherwise.
    bool SaveStored(int32_t index, TMemoryStream& stream);
    // Whether saving an untouched record writes the very bytes it was read from; otherwise it
    // is decoded and encoded again when saved, as its encoding may follow the other tables.
    virtual bool StoredIsEncoding() const { return false; }

private:
    friend class TCatalogBaseItem;
    friend struct TRecordDeleter;
    friend class TStoredRecordCheck;
    using TOwnedItem = std::unique_ptr<TCatalogItem, TRecordDeleter>;
    // A record not decoded yet: its id, the id it was read under (its decoding may depend on
    // it) and where its bytes lie in the source.
    struct TStoredRecord {
        int32_t Id = 0;
        int32_t LoadId = 0;
        size_t Start = 0;
        size_t End = 0;
        // A save under Context found that encoding the record gives back its bytes.
        bool Verified = false;
        uint64_t Context = 0;
    };

    // Whether saving the stored record decoded writes its bytes back, told from the bytes alone.
    bool SavesAsStored(const TStoredRecord& stored);
    // Whether saving the record at Index, still stored, copies its bytes under the present
    // context; remembered for the next saves under it.
    bool CopiesStored(size_t index);
    // Tells the hook of the ids about to be made.
    void MakingIds(std::span<const int32_t> ids) const;
    // GetOrCreate, telling nothing.
    TCatalogItem* FindOrInsert(int32_t id);
    // The base SaveToStream's bytes, after those gathered in Run.
    void SaveRecords(TChunkRun& run);
    // Position of the first record whose id is at least Id.
    size_t LowerBound(int32_t id) const;
    TCatalogItem* InsertNew(size_t position, int32_t id, bool forLoad = false);
    // ReserveRecords for a load, in the shared blocks of the list's class when there are some.
    void ReserveForLoad(int32_t count);
    TOwnedItem MakeItem(int32_t id, bool forLoad);
    // Gives up the room left in the reserved block.
    void DropReserve();
    bool IsStored(size_t index) const { return !FItems[index]; }
    // A record decoded from the stored bytes at Index, as a list decoding them on load makes it.
    TOwnedItem DecodeStored(size_t index) const;
    // Makes the record at Index from its stored bytes.
    void Materialize(size_t index) const;
    // Decodes every record still stored, for the operations that reach them all.
    void MaterializeAll() const;
    void EraseAt(size_t position);
    // The field a record of the list's class loads its name from, when its table reads it.
    const TCatalogVarData* FindNameField(TCatalogItem& record) const;
    // Forgets the source once no record needs it.
    void ReleaseSourceIfDone() const;
    // When the list's bytes in the source are the ones it was read from, and no record was
    // added, removed or renumbered since, every record goes back to its stored bytes without
    // being checked again: what a reload of an unchanged file does.
    bool ReuseStored(const TStoredSource& source);

    // The members a save reaches come first, in the cache line a save of a nested list touches.
    // Null where a record is still only stored.
    mutable std::vector<TOwnedItem> FItems;
    // A record of the list's class: saves ask it for the encoding context, checks read records
    // with it.
    std::unique_ptr<TCatalogItem> FScratch;
    TItemClass FItemClass;
    const TItemLayout* FLayout;
    TRecordSlab* FReserve = nullptr;
    // Beside FItems while any record is stored, else empty.
    mutable std::vector<TStoredRecord> FStored;
    mutable int32_t FStoredLeft = 0;
    mutable TStoredSource FSource;
    // Where the list was read in the source: its first byte, the end of its bytes and the end
    // of the window it was read in.
    size_t FSourceStart = 0;
    size_t FListEnd = 0;
    size_t FSourceEnd = 0;
    // No record added, removed or renumbered since the list was read from the source.
    bool FInFileOrder = false;
    // Made by a save's first stored record that a check can answer for, dropped with FScratch.
    std::unique_ptr<TStoredRecordCheck> FStoredCheck;
    // The field of the records' name, found when the list was read from a source; null when the
    // class's table does not read its name.
    const TCatalogVarData* FNameField = nullptr;
};

// A list of TItem records, with lookups of that type.
template <class TItem>
class TCatalogOf : public TCatalog {
public:
    TCatalogOf() : TCatalog(&CreateItem, &kLayout) {}

    TItem* GetItem(int32_t index) const { return static_cast<TItem*>(TCatalog::GetItem(index)); }
    TItem* FindItem(int32_t id) const { return static_cast<TItem*>(TCatalog::FindItem(id)); }
    TItem* GetOrCreate(int32_t id) { return static_cast<TItem*>(TCatalog::GetOrCreate(id)); }
    TItem* Append() { return static_cast<TItem*>(TCatalog::Append()); }
    TItem* InsertAt(int32_t id) { return static_cast<TItem*>(TCatalog::InsertAt(id)); }
    TItem* InsertBefore(int32_t index) { return static_cast<TItem*>(TCatalog::InsertBefore(index)); }
    static const TItemLayout* Layout() { return &kLayout; }

    using TItemType = TItem;

private:
    static std::unique_ptr<TCatalogItem> CreateItem(int32_t id) { return std::make_unique<TItem>(id); }
    static TCatalogItem* ConstructItem(void* place, int32_t id)
    {
        static_assert(alignof(TItem) <= alignof(std::max_align_t));
        return new (place) TItem(id);
    }
    static constexpr TItemLayout kLayout{sizeof(TItem), &ConstructItem, RecordSavedByTable<TItem>(),
                                         kSavesAsBase<TItem, TCatalogBaseItem>, NameReadByTable<TItem>()};
};

// A list loads as TCatalog does (or as a class that says it loads to the same records, naming
// itself in TLoadsAsList), saves as TCatalog does, and holds records saved by their table.
template <class L>
constexpr bool ListSavedByTable()
{
    if constexpr (requires { typename L::TItemType; }) {
        using TLoad = TDeclaringClass<&L::LoadFromStream>;
        bool loadsAsList = std::is_same_v<TLoad, TCatalog>;
        if constexpr (requires { typename L::TLoadsAsList; })
            loadsAsList = loadsAsList || std::is_same_v<TLoad, typename L::TLoadsAsList>;
        return loadsAsList && std::is_same_v<TDeclaringClass<&L::SaveToStream>, TCatalog> &&
               std::is_same_v<TDeclaringClass<&L::SaveItem>, TCatalog> &&
               RecordSavedByTable<typename L::TItemType>();
    } else {
        return false;
    }
}

// The lookup of a missing record: nothing inside the editor, else an Exception with Message.
template <class T>
T* CheckedLookup(T* found, const char* message)
{
    if (!found && !InsideEditor())
        throw Exception(message);
    return found;
}

// A list whose GetItem and FindItem are checked lookups.
template <class TItem>
class TCheckedCatalogOf : public TCatalogOf<TItem> {
public:
    explicit TCheckedCatalogOf(const char* message) : FMessage(message) {}

    TItem* GetItem(int32_t index) const { return CheckedLookup(TCatalogOf<TItem>::GetItem(index), FMessage); }
    TItem* FindItem(int32_t id) const { return CheckedLookup(TCatalogOf<TItem>::FindItem(id), FMessage); }

private:
    const char* FMessage;
};
