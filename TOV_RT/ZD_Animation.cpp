/*
 * Describes battle animations and their nested records to the catalog code through field tables,
 * and spares unchanged animations a decode and an encode. An animation keeps the bytes it was last
 * read from or written as, and its Modified flag decides whether they may stand in for its fields.
 * The list's load and save rely on that flag, so code that edits a field must set Modified before
 * the next save or load.
 */
#include "TOV_RT/ZD_Animation.h"

#include <algorithm>
#include <cstring>
#include <vector>

const TCatalogFields& TZynAnimationTimingItem::GetFields() const
{
    using F = TCatalogVarData;
    using T = TZynAnimationTimingItem;
    // The first number is the chunk id, the second the reset value. The constructor calls Reset,
    // so a new effect has flash components of 31, not the 0 of the member initialisers.
    static const TCatalogFields fields{
        F::Integer<&T::Frame>(1, 0),
        F::Record<&T::Sound>(2),
        F::Block<&T::FlashTarget>(3),
        F::Integer<&T::FlashRed>(4, 31),
        F::Integer<&T::FlashGreen>(5, 31),
        F::Integer<&T::FlashBlue>(6, 31),
        F::Integer<&T::FlashStrength>(7, 31),
        F::Integer<&T::ShakeTarget>(8, 0),
    };
    return fields;
}

const TCatalogFields& TZynAnimationCellItem::GetFields() const
{
    using F = TCatalogVarData;
    using C = TZynAnimationCellItem;
    // A cell's constructor does not call Reset, so these reset values must match the member
    // initialisers: change Zoom's 100 here alone and new cells would differ from reset ones.
    static const TCatalogFields fields{
        F::Boolean<&C::Visible>(1, 1),
        F::Integer<&C::Section>(2, 0),
        F::Integer<&C::X>(3, 0),
        F::Integer<&C::Y>(4, 0),
        F::Integer<&C::Zoom>(5, 100),
        F::Integer<&C::Red>(6, 100),
        F::Integer<&C::Green>(7, 100),
        F::Integer<&C::Blue>(8, 100),
        F::Integer<&C::Saturation>(9, 100),
        F::Integer<&C::Transparency>(10, 0),
    };
    return fields;
}

const TCatalogFields& TZynAnimationPatternItem::GetFields() const
{
    static const TCatalogFields fields{
        TCatalogVarData::Record<&TZynAnimationPatternItem::Cells>(1),
    };
    return fields;
}

// ---------------------------------------------------------------------------------------------

const TCatalogFields& TZynAnimationItem::GetFields() const
{
    using F = TCatalogVarData;
    using A = TZynAnimationItem;
    static const TCatalogFields fields{
        F::String<&A::Name>(1, true),
        F::String<&A::PictureName>(2, true),
        F::Boolean<&A::Large>(3, 0),
        F::List<&A::Timings>(6),
        F::Block<&A::Scope>(9),
        F::Block<&A::Anchor>(10, 2),
        F::Record<&A::Frames>(12),
    };
    return fields;
}

void TZynAnimationItem::Reset()
{
    TCatalogItem::Reset();
    // Stored may still hold the bytes of the fields just reset, so it must not be written or
    // compared until the next decode or encode.
    Modified = true;
}

void TZynAnimationItem::LoadFromStream(TMemoryStream& stream)
{
    const size_t start = stream.Position();
    // The stored bytes are compared before they are skipped: a file changed behind the
    // database's back is decoded, never misread.
    if (!Modified && stream.Remaining() >= Stored.size() &&
        std::memcmp(stream.Bytes().data() + start, Stored.data(), Stored.size()) == 0) {
        // The fields already hold what these bytes decode to, so moving past them completes the
        // load.
        stream.Skip(Stored.size());
        return;
    }
    // Set before decoding: if the decode throws, a half-read record must not pass for one that
    // matches Stored.
    Modified = true;
    TCatalogItem::LoadFromStream(stream);
    Stored.assign(stream.Bytes(), start, stream.Position() - start);
    Modified = false;
}

void TZynAnimationItem::SaveToStream(TMemoryStream& stream)
{
    if (!Modified) {
        stream.Write(Stored.data(), Stored.size());
        return;
    }
    const size_t start = stream.Position();
    TCatalogItem::SaveToStream(stream);
    // Copies what the base just wrote: a record written from position 100 to 350 keeps 250 bytes.
    Stored.assign(stream.Bytes(), start, stream.Position() - start);
    Modified = false;
}

// ---------------------------------------------------------------------------------------------

void TZynAnimation::LoadFromStream(TMemoryStream& stream)
{
    try {
        // Every record takes at least its id and its end byte.
        const int32_t count = ReadLength(stream, 2);
        std::vector<int32_t> ids;
        ids.reserve(count);
        ReserveRecords(count - Count());
        for (int32_t i = 0; i < count; ++i) {
            ids.push_back(ReadInteger(stream));
            GetOrCreate(ids.back())->LoadFromStream(stream);
        }
        ReserveRecords(0);
        // Records held whose ids the stream does not name go, as from a cleared list.
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        // Every id read is in the list by now, so equal sizes mean nothing is left over. With
        // records 1 to 5 held and ids 1, 2, 2, 3 read, 5 differs from 3, and records 4 and 5 go.
        if (static_cast<size_t>(Count()) != ids.size())
            DeleteIf([&ids](const TCatalogItem& item) { return !std::binary_search(ids.begin(), ids.end(), item.Id); });
    } catch (...) {
        Clear();
        throw;
    }
}

void TZynAnimation::SaveToStream(TMemoryStream& stream)
{
    WriteInteger(stream, Count());
    for (int32_t i = 0; i < Count(); ++i) {
        WriteInteger(stream, IdAt(i));
        if (!SaveStored(i, stream))
            TCatalogOf::GetItem(i)->SaveToStream(stream);
    }
}

void TZynAnimation::LoadItem(int32_t index, TMemoryStream& stream)
{
    TZynAnimationItem* item = GetItem(index);
    TOV_ASSERT(item);
    // Forces a decode even where the incoming bytes equal Stored.
    item->Modified = true;
    item->LoadFromStream(stream);
    // The load has just cleared the flag; setting it again makes the next save encode the record.
    item->Modified = true;
}

void TZynAnimation::SaveItem(int32_t index, TMemoryStream& stream)
{
    TZynAnimationItem* item = GetItem(index);
    TOV_ASSERT(item);
    // Forces an encode from the fields instead of a copy of Stored.
    item->Modified = true;
    item->SaveToStream(stream);
    item->Modified = true;
}
