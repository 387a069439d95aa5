#pragma once
// The record framework's records. A record class describes its stored fields in one table of
// TCatalogVarData, one entry per chunk id; the framework reads, writes, copies, resets and
// clipboards every record from that table alone (the lists of records: Catalog.h).
//
// A record is stored as chunks (id, byte size, data) with ascending ids, fields at their default
// left out, ended by the id 0.
//
//   const TCatalogFields& TZynMusic::GetFields() const
//   {
//       using F = TCatalogVarData;
//       static const TCatalogFields fields{
//           F::String<&TZynMusic::Name>(1, false, "(OFF)"),
//           F::Integer<&TZynMusic::FadeIn>(2, 0),
//       };
//       return fields;
//   }
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/StreamUtils.h"
#include "platform/Errors.h"

class TCatalogBaseItem;
class TCatalog;
class TChunkRun;

enum class TCatalogKind : uint8_t {
    Integer = 0,        // int32_t, stored as a variable-length integer
    FixedBlock = 1,     // Size bytes in place (uint8_t or std::array<uint8_t, N>)
    VariableBlock = 2,  // std::string of bytes, sized by a count field of the record
    String = 3,         // std::string (UTF-8 in memory, code page on disk)
    List = 4,           // a TCatalog (or a std::unique_ptr to one)
    Record = 5,         // a TCatalogBaseItem (or a std::unique_ptr to one)
    Byte = 6,           // uint8_t, left out when equal to ByteDefault
    Float = 7,          // double, 8 bytes
    None = 8,
};

// Member pointer traits for the table builders.
template <class T>
struct TCatalogMember;
template <class C, class M>
struct TCatalogMember<M C::*> {
    using Class = C;
    using Type = M;
};

template <class T>
class TInPlace;

// The object a field's member holds: itself, or what it points to or holds in place.
template <class T>
struct THeldBy {
    using Type = T;
};
template <class T>
struct THeldBy<std::unique_ptr<T>> {
    using Type = T;
};
template <class T>
struct THeldBy<TInPlace<T>> {
    using Type = T;
};

// Whether records of class T, or the lists of class L and their records, are read and saved by
// their tables alone (defined below).
template <class T>
constexpr bool RecordSavedByTable();
template <class L>
constexpr bool ListSavedByTable();
template <class T>
constexpr bool NameReadByTable();

// Whether a member of type T is the field itself, or holds it in place, rather than pointing to
// it.
template <class T>
inline constexpr bool kHeldInPlace = !requires(T& member) { member.get(); };
template <class T>
inline constexpr bool kHeldInPlace<TInPlace<T>> = true;

// The class that declares Function's nearest override.
template <auto Function>
using TDeclaringClass = typename TCatalogMember<decltype(Function)>::Class;

// Whether class T keeps the SaveToStream of TBase.
template <class T, class TBase>
inline constexpr bool kSavesAsBase = std::is_same_v<TDeclaringClass<&T::SaveToStream>, TBase>;

// The description of one stored field.
struct TCatalogVarData {
    // Where the field lives in a record; Index selects an entry for fields kept in arrays.
    using TPlace = void* (*)(TCatalogBaseItem& record, int32_t index);
    // Whether the record's field stands at its default though its value is not a plain one.
    using TAtDefault = bool (*)(const TCatalogBaseItem& record);

    int32_t Id = 0;
    TCatalogKind Kind = TCatalogKind::None;
    TPlace Data = nullptr;
    int32_t Index = 0;
    // Bytes of a fixed block, byte or float; bytes per counted entry of a variable block.
    int32_t Size = 0;
    int32_t IntDefault = 0;
    uint8_t ByteDefault = 0;
    double FloatDefault = 0;
    bool OmitIfEmpty = false;
    // An integer stored even when it equals IntDefault.
    bool AlwaysStored = false;
    // Reset value of an integer; the byte a fixed block or a byte field is filled with.
    int32_t IntReset = 0;
    const char* TextReset = "";
    // The count field (int32_t) that sizes a variable block.
    TPlace CountData = nullptr;
    // Saving leaves the field out when this answers true.
    TAtDefault LeftOutWhen = nullptr;
    // A list or record held in place whose class saves as the base class does: a save writes
    // it among the bytes it gathers for the record that holds it.
    bool SavedAsBase = false;
    // The field is a member of the record itself, not reached through a pointer: it lies at the
    // same offset in every record that the table describes. The first record asked for gives
    // the offset, and later ones are found without calling Data (records are read and written
    // on one thread).
    bool AtFixedOffset = false;
    mutable int32_t Offset = -1;
    // A list or record field whose object is read and saved by its table alone.
    bool SavedByTable = false;

    void* Place(TCatalogBaseItem& record) const
    {
        if (Offset >= 0)
            return reinterpret_cast<char*>(&record) + Offset;
        return FirstPlace(record);
    }

    // Builders, one per kind. Member is a pointer to the field's member.
    template <auto Member>
    static TCatalogVarData Integer(int32_t id, int32_t defaultValue)
    {
        return Integer<Member>(id, defaultValue, defaultValue);
    }
    template <auto Member>
    static TCatalogVarData Integer(int32_t id, int32_t defaultValue, int32_t resetValue)
    {
        static_assert(std::is_same_v<MemberType<Member>, int32_t>);
        TCatalogVarData v = MakeAt<Member, int32_t>(id, TCatalogKind::Integer);
        v.IntDefault = defaultValue;
        v.IntReset = resetValue;
        return v;
    }
    template <auto Member>
    static TCatalogVarData Boolean(int32_t id, uint8_t defaultValue)
    {
        return Boolean<Member>(id, defaultValue, defaultValue);
    }
    template <auto Member>
    static TCatalogVarData Boolean(int32_t id, uint8_t defaultValue, uint8_t resetValue)
    {
        static_assert(std::is_same_v<MemberType<Member>, uint8_t>);
        TCatalogVarData v = MakeAt<Member, uint8_t>(id, TCatalogKind::Byte);
        v.Size = 1;
        v.ByteDefault = defaultValue;
        v.IntReset = resetValue;
        return v;
    }
    template <auto Member>
    static TCatalogVarData String(int32_t id, bool omitIfEmpty, const char* resetValue = "")
    {
        static_assert(std::is_same_v<MemberType<Member>, std::string>);
        TCatalogVarData v = MakeAt<Member, std::string>(id, TCatalogKind::String);
        v.OmitIfEmpty = omitIfEmpty;
        v.TextReset = resetValue;
        return v;
    }
    // A fixed block, always written, reset to Fill in every byte.
    template <auto Member>
    static TCatalogVarData Block(int32_t id, uint8_t fill = 0)
    {
        using Type = MemberType<Member>;
        TCatalogVarData v = MakeAt<Member, uint8_t>(id, TCatalogKind::FixedBlock);
        if constexpr (std::is_same_v<Type, uint8_t>)
            v.Size = 1;
        else
            v.Size = static_cast<int32_t>(std::tuple_size_v<Type>);
        v.IntReset = fill;
        return v;
    }
    // A variable block and the count field that sizes it (EntrySize bytes per counted entry).
    // After a load and before a save the count is made to match what the block holds.
    template <auto Member, auto Count>
    static TCatalogVarData VariableBlock(int32_t id, int32_t entrySize)
    {
        static_assert(std::is_same_v<MemberType<Member>, std::string>);
        static_assert(std::is_same_v<MemberType<Count>, int32_t>);
        TCatalogVarData v = MakeAt<Member, std::string>(id, TCatalogKind::VariableBlock);
        v.Size = entrySize;
        v.CountData = &PlaceOf<Count, int32_t>;
        return v;
    }
    template <auto Member>
    static TCatalogVarData List(int32_t id)
    {
        TCatalogVarData v = MakeAt<Member, TCatalog>(id, TCatalogKind::List);
        v.SavedByTable = ListSavedByTable<HeldType<Member>>();
        v.SavedAsBase = HeldSavesAsBase<Member, TCatalog>();
        return v;
    }
    template <auto Member>
    static TCatalogVarData Record(int32_t id)
    {
        TCatalogVarData v = MakeAt<Member, TCatalogBaseItem>(id, TCatalogKind::Record);
        v.SavedByTable = RecordSavedByTable<HeldType<Member>>();
        v.SavedAsBase = HeldSavesAsBase<Member, TCatalogBaseItem>();
        return v;
    }
    template <auto Member>
    static TCatalogVarData Float(int32_t id, double defaultValue)
    {
        static_assert(std::is_same_v<MemberType<Member>, double>);
        TCatalogVarData v = MakeAt<Member, double>(id, TCatalogKind::Float);
        v.Size = 8;
        v.FloatDefault = defaultValue;
        return v;
    }
    // This integer, stored whatever its value.
    TCatalogVarData Stored() const
    {
        TCatalogVarData v = *this;
        v.AlwaysStored = true;
        return v;
    }
    // This field, left out of a save when AtDefault answers true for the record.
    TCatalogVarData LeftOutAt(TAtDefault atDefault) const
    {
        TCatalogVarData v = *this;
        v.LeftOutWhen = atDefault;
        return v;
    }
    // A string found through a place function of the record's own (texts kept in arrays).
    static TCatalogVarData StringAt(int32_t id, TPlace place, int32_t index, bool omitIfEmpty)
    {
        TCatalogVarData v = Make(id, TCatalogKind::String, place);
        v.Index = index;
        v.OmitIfEmpty = omitIfEmpty;
        return v;
    }

private:
    template <auto Member>
    using MemberType = typename TCatalogMember<decltype(Member)>::Type;
    template <auto Member>
    using HeldType = typename THeldBy<std::remove_cv_t<MemberType<Member>>>::Type;

    static TCatalogVarData Make(int32_t id, TCatalogKind kind, TPlace place)
    {
        TCatalogVarData v;
        v.Id = id;
        v.Kind = kind;
        v.Data = place;
        return v;
    }
    // A field that is the member itself, or that the member holds in place.
    template <auto Member, class Target>
    static TCatalogVarData MakeAt(int32_t id, TCatalogKind kind)
    {
        TCatalogVarData v = Make(id, kind, &PlaceOf<Member, Target>);
        v.AtFixedOffset = kHeldInPlace<std::remove_cv_t<MemberType<Member>>>;
        return v;
    }
    void* FirstPlace(TCatalogBaseItem& record) const;
    // Only a field held in place is known to be of its member's own class.
    template <auto Member, class TBase>
    static constexpr bool HeldSavesAsBase()
    {
        using Type = std::remove_cv_t<MemberType<Member>>;
        if constexpr (kHeldInPlace<Type>)
            return kSavesAsBase<typename THeldBy<Type>::Type, TBase>;
        else
            return false;
    }

    // The field as the pointer the stream code works with: objects held by std::unique_ptr give
    // their pointee, byte arrays their first byte.
    template <auto Member, class Target>
    static void* PlaceOf(TCatalogBaseItem& record, int32_t)
    {
        using Class = typename TCatalogMember<decltype(Member)>::Class;
        auto& field = static_cast<Class&>(record).*Member;
        Target* place;
        if constexpr (std::is_same_v<Target, uint8_t> && !std::is_same_v<MemberType<Member>, uint8_t>)
            place = field.data();
        else if constexpr (requires { field.get(); })
            place = field.get();
        else
            place = &field;
        return place;
    }
};

// A record class's fields, looked up by chunk id. Ids run from 1 to 999, each at most once.
class TCatalogFields {
public:
    TCatalogFields(std::initializer_list<TCatalogVarData> fields);
    explicit TCatalogFields(std::vector<TCatalogVarData> fields);
    // Tables are built once, and their variable blocks point into them.
    TCatalogFields(const TCatalogFields&) = delete;
    TCatalogFields& operator=(const TCatalogFields&) = delete;

    const TCatalogVarData* Find(int32_t id) const;
    std::vector<TCatalogVarData>::const_iterator begin() const { return FFields.begin(); }
    std::vector<TCatalogVarData>::const_iterator end() const { return FFields.end(); }
    // The variable blocks among the fields, whose counts loads and saves reconcile.
    const std::vector<const TCatalogVarData*>& VariableBlocks() const { return FVariableBlocks; }
    // The lists and records among the fields, in ascending ids.
    const std::vector<const TCatalogVarData*>& Containers() const { return FContainers; }

    // One field as a save writes it, worked out once from the table: a save then reads the
    // fields it can straight from the record, without a lookup or a call each.
    // What a step writes: a field of the record's own of those kinds, or any other field
    // through its description.
    enum class TSaveOp : uint8_t { Integer, Byte, String, Field };
    struct TSaveStep {
        TSaveOp Op;
        // A string stored even when empty.
        bool Always;
        // The chunk id as stored, its first byte lowest.
        uint8_t IdSize;
        uint16_t StoredId;
        // Of the field in the record, for the steps but Field.
        int32_t Offset;
        // Of an integer or a byte field; a value no field holds for one stored whatever its
        // value (integers so marked, blocks of one byte).
        int64_t Default;
        const TCatalogVarData* Field;
    };
    // The steps in ascending ids, made at the first save, of Record.
    const std::vector<TSaveStep>& SavePlan(TCatalogBaseItem& record) const
    {
        if (FSavePlan.empty() && !FFields.empty())
            MakeSavePlan(record);
        return FSavePlan;
    }
    // Once the plan is made: when its steps are all integers and bytes of the record's own, the
    // most bytes they and the end byte take (each step has room for eight); else 0.
    size_t FlatBound() const { return FFlatBound; }

private:
    void MakeSavePlan(TCatalogBaseItem& record) const;

    std::vector<TCatalogVarData> FFields;  // ascending ids
    std::vector<int16_t> FIndexById;       // position in FFields, -1 for none
    std::vector<const TCatalogVarData*> FVariableBlocks;
    std::vector<const TCatalogVarData*> FContainers;
    // Records are written on one thread.
    mutable std::vector<TSaveStep> FSavePlan;
    mutable size_t FFlatBound = 0;
};

// The base of every stored record. Concrete classes call Reset at the end of their constructor.
class TCatalogBaseItem {
public:
    TCatalogBaseItem() = default;
    virtual ~TCatalogBaseItem() = default;

    virtual const TCatalogFields& GetFields() const = 0;
    // The field a load reads from chunk Id, or nullptr: the chunk is skipped. A save writes the
    // fields of GetFields that are not at their default (see TCatalogVarData::LeftOutAt).
    virtual const TCatalogVarData* GetVarData(int32_t id) const;

    // Every described field to its reset value.
    virtual void Reset();
    // Copies every field that both records describe, through the encoding.
    virtual void Assign(TCatalogBaseItem& source);
    // Resets, then reads chunks up to the id 0. A corrupt record raises EReadError and keeps the
    // fields read so far.
    virtual void LoadFromStream(TMemoryStream& stream);
    // Reads past the record as LoadFromStream does, and raises EReadError exactly when it
    // would, without decoding anything: the record is left as it was. A class whose
    // LoadFromStream checks more than its chunks overrides it.
    virtual void CheckStream(TMemoryStream& stream);
    virtual void SaveToStream(TMemoryStream& stream);
    // What SaveToStream's bytes depend on besides the record itself: a record saved twice under
    // the same context is encoded the same.
    virtual uint64_t EncodingContext() const { return 0; }
    // Whether saving the record, once the chunk of Field (a fixed or variable block) was read
    // from Stored, writes that chunk back unchanged. A class whose save adjusts blocks answers
    // here and names itself in TSavedByTableWith (see RecordSavedByTable).
    virtual bool KeepsStoredBlock(const TCatalogVarData& field, std::string_view stored) const;
    // Loads the record of the clipboard's record block under Format; false when the clipboard
    // holds none. A block that does not decode whole raises EReadError and changes nothing.
    virtual bool PasteFromClipboard(uint32_t format);
    virtual void CopyToClipboard(uint32_t format);

    // Saves Count records as a list saves them after its count: each one's id, then what its
    // SaveToStream writes. For records of a class that keeps this class's save, which a list
    // holds by value; At gives the record at Index and its id.
    using TRecordAt = TCatalogBaseItem& (*)(void* records, size_t index, int32_t& id);
    static void SaveRecordArray(TMemoryStream& stream, void* records, size_t count, TRecordAt at);

protected:
    // Only a class that holds its records by value copies them: copying a record through this
    // class would slice it.
    TCatalogBaseItem(const TCatalogBaseItem&) = default;
    TCatalogBaseItem& operator=(const TCatalogBaseItem&) = default;

    // CheckStream's walk of the chunks. When the last chunk of the variable block at Kept is
    // one read, CheckKept then reads that chunk's bytes, alone in the stream's window: what a
    // class decodes from a block after its load.
    void CheckChunks(TMemoryStream& stream, const std::string* kept = nullptr,
                     void (*checkKept)(TMemoryStream& block) = nullptr);

private:
    friend class TCatalog;
    // The base SaveToStream's bytes, after those gathered in Run.
    void SaveFields(TChunkRun& run);
    // A field SavedAsBase, at Place, as a chunk after those gathered in Run.
    static void SaveAsBase(const TCatalogVarData& field, void* place, TChunkRun& run);
    // Fresh: the field's record, if it is one, is at its reset values.
    void LoadField(const TCatalogVarData& field, TMemoryStream& stream, int32_t size, bool fresh);
    void CheckField(const TCatalogVarData& field, TMemoryStream& stream, int32_t size);
    // Every count field to the number of entries its variable block holds.
    void ReconcileCounts(const TCatalogFields& fields);
    // The list of Field in Record, or the lists inside its record, given what a reset gives
    // them: for a record made for loading, whose load did not read them.
    static void GiveResetContent(const TCatalogVarData& field, TCatalogBaseItem& record);
};

// A record with an id (1-based inside a list) and a name.
class TCatalogItem : public TCatalogBaseItem {
public:
    explicit TCatalogItem(int32_t id) : Id(id) {}
    // A list owns its records: they are made in its blocks of memory and never copied.
    TCatalogItem(const TCatalogItem&) = delete;
    TCatalogItem& operator=(const TCatalogItem&) = delete;

    virtual void SetId(int32_t id) { Id = id; }

    int32_t Id;

private:
    friend class TCatalog;
    friend struct TRecordDeleter;
    // Bytes back to the block of records this one was made in; 0 for a record made alone.
    // It fills the padding after Id, so records keep their size.
    int32_t FBlockOffset = 0;

public:
    std::string Name;
};

// Frees a list's record: alone, or as one of a block of records made together, whose memory
// goes with its last record.
struct TRecordDeleter {
    void operator()(TCatalogItem* item) const;
};

// "%.4d:%s" of an id and a name, or "%.4d" alone when the name is empty.
std::string FormatDisplayName(int32_t id, const std::string& name);

// The class a record class names as the one whose save adjusts blocks as KeepsStoredBlock says.
template <class T>
struct TSavedByTableWith {
    using Type = TCatalogBaseItem;
};
template <class T>
    requires requires { typename T::TSavedByTableWith; }
struct TSavedByTableWith<T> {
    using Type = typename T::TSavedByTableWith;
};

// Whether Function's nearest override is TCatalogBaseItem's or With's.
template <auto Function, class TWith>
inline constexpr bool kDeclaredIn = std::is_same_v<TDeclaringClass<Function>, TCatalogBaseItem> ||
                                    std::is_same_v<TDeclaringClass<Function>, TWith>;

// A record's load, check and save are its table's when none of the functions that read or write
// it is overridden, but in TCatalogBaseItem or in the class it names: a class that later
// overrides one stops being checked without anyone having to say so.
template <class T>
constexpr bool RecordSavedByTable()
{
    using TWith = typename TSavedByTableWith<T>::Type;
    return kDeclaredIn<&T::LoadFromStream, TWith> && kDeclaredIn<&T::CheckStream, TWith> &&
           kDeclaredIn<&T::SaveToStream, TWith> && kDeclaredIn<&T::GetVarData, TWith> &&
           kDeclaredIn<&T::EncodingContext, TWith>;
}

// A record's name is read by its table when its whole load is, or when its class, whose load
// does more, says with kLoadReadsNameByTable that the name is left as the table reads it.
template <class T>
constexpr bool NameReadByTable()
{
    if constexpr (requires { T::kLoadReadsNameByTable; })
        return T::kLoadReadsNameByTable && kDeclaredIn<&T::GetVarData, TCatalogBaseItem>;
    else
        return RecordSavedByTable<T>();
}

// A list held inside the record that owns it rather than on the heap, reached as the pointer it
// replaces (constness as shallow as a pointer's).
template <class T>
class TInPlace {
public:
    T* get() const { return &FValue; }
    T* operator->() const { return &FValue; }
    T& operator*() const { return FValue; }

private:
    mutable T FValue;
};

// Entries of a variable block sized by a count field, EntrySize (1, 2 or 4) bytes each,
// little-endian. Reads outside 0..count-1 answer Outside; writes outside are ignored.
int32_t GetBlockEntry(const std::string& block, int32_t index, int32_t entrySize, int32_t outside);
void SetBlockEntry(std::string& block, int32_t index, int32_t entrySize, int32_t value);
// Resizes the block to Count entries (new entries Fill) and sets the count field.
void SetBlockCount(std::string& block, int32_t& countField, int32_t count, int32_t entrySize,
                   int32_t fill);

// Clipboard blocks. A record block is the int32 byte size N of the data, the int32 record count,
// then N bytes of records; a stream block is the int32 byte size N, then N bytes. Reading a block
// whose sizes do not fit the data held raises EReadError, one of more than maxSize bytes the
// clipboard's refusal; nullopt when there is no block.
struct TRecordBlock {
    std::string Data;
    int32_t Count = 0;
};
void PutRecordBlock(uint32_t format, const std::string& data, int32_t count);
std::optional<TRecordBlock> GetRecordBlock(uint32_t format, uint64_t maxSize);
void PutStreamBlock(uint32_t format, const std::string& data);
std::optional<std::string> GetStreamBlock(uint32_t format, uint64_t maxSize);
