#include "TOV_RT/ZD_Animation.h"

#include <algorithm>
#include <cstring>
#include <vector>

const TCatalogFields& TZynAnimationTimingItem::GetFields() const
{
    using F = TCatalogVarData;
    using T = TZynAnimationTimingItem;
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

const TCatalogFields& TZynAnimationCell::GetFields() const
{
    static const TCatalogFields fields{};
    return fields;
}

void TZynAnimationCell::LoadFromStream(TMemoryStream& stream)
{
    Clear();
    try {
        // Every cell takes at least its id and its end byte.
        const int32_t count = ReadLength(stream, 2);
        FCells.reserve(count);
        bool ascending = true;
        for (int32_t i = 0; i < count; ++i) {
            const int32_t id = ReadInteger(stream);
            ascending = ascending && (FCells.empty() || id > FCells.back().Id);
            FCells.emplace_back(id).LoadFromStream(stream);
        }
        if (!ascending) {
            // A cell loads over whatever a cell of its id held before: the last one read stays.
            std::stable_sort(FCells.begin(), FCells.end(),
                             [](const TZynAnimationCellItem& a, const TZynAnimationCellItem& b) { return a.Id < b.Id; });
            const auto last = std::unique(FCells.rbegin(), FCells.rend(),
                                          [](const TZynAnimationCellItem& a, const TZynAnimationCellItem& b) {
                                              return a.Id == b.Id;
                                          });
            FCells.erase(FCells.begin(), last.base());
        }
    } catch (...) {
        Clear();
        throw;
    }
}

void TZynAnimationCell::CheckStream(TMemoryStream& stream)
{
    const int32_t count = ReadLength(stream, 2);
    TZynAnimationCellItem scratch(0);
    for (int32_t i = 0; i < count; ++i) {
        ReadInteger(stream);
        scratch.CheckStream(stream);
    }
}

void TZynAnimationCell::SaveToStream(TMemoryStream& stream)
{
    SaveRecordArray(stream, FCells.data(), FCells.size(), [](void* cells, size_t index, int32_t& id) -> TCatalogBaseItem& {
        TZynAnimationCellItem& cell = static_cast<TZynAnimationCellItem*>(cells)[index];
        id = cell.Id;
        return cell;
    });
}

TZynAnimationCellItem* TZynAnimationCell::GetItem(int32_t index) const
{
    if (index < 0)
        throw EListError(index);
    return index < Count() ? &FCells[index] : nullptr;
}

size_t TZynAnimationCell::LowerBound(int32_t id) const
{
    return std::lower_bound(FCells.begin(), FCells.end(), id,
                            [](const TZynAnimationCellItem& cell, int32_t value) { return cell.Id < value; }) -
           FCells.begin();
}

TZynAnimationCellItem* TZynAnimationCell::FindItem(int32_t id) const
{
    const size_t position = LowerBound(id);
    return position < FCells.size() && FCells[position].Id == id ? &FCells[position] : nullptr;
}

TZynAnimationCellItem* TZynAnimationCell::GetOrCreate(int32_t id)
{
    const size_t position = LowerBound(id);
    if (position < FCells.size() && FCells[position].Id == id)
        return &FCells[position];
    return &*FCells.emplace(FCells.begin() + position, id);
}

TZynAnimationCellItem* TZynAnimationCell::Append()
{
    return &FCells.emplace_back(FCells.empty() ? 1 : FCells.back().Id + 1);
}

void TZynAnimationCell::RemoveAt(int32_t id)
{
    const size_t position = LowerBound(id);
    if (position >= FCells.size() || FCells[position].Id != id)
        return;
    FCells.erase(FCells.begin() + position);
    for (size_t i = position; i < FCells.size(); ++i)
        --FCells[i].Id;
}

void TZynAnimationCell::Reset(int32_t count)
{
    Clear();
    FCells.reserve(std::max(count, 0));
    for (int32_t id = 1; id <= count; ++id)
        FCells.emplace_back(id);
}

void TZynAnimationCell::SetCount(int32_t count)
{
    count = std::max(count, 0);
    for (int32_t id = Count() + 1; id <= count; ++id)
        GetOrCreate(id);
    FCells.erase(FCells.begin() + LowerBound(count + 1), FCells.end());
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
        F::List<&A::Frames>(12),
    };
    return fields;
}

void TZynAnimationItem::Reset()
{
    TCatalogItem::Reset();
    Modified = true;
}

void TZynAnimationItem::LoadFromStream(TMemoryStream& stream)
{
    const size_t start = stream.Position();
    // The stored bytes are compared before they are skipped: a file changed behind the
    // database's back is decoded, never misread.
    if (!Modified && stream.Remaining() >= Stored.size() &&
        std::memcmp(stream.Bytes().data() + start, Stored.data(), Stored.size()) == 0) {
        stream.Skip(Stored.size());
        return;
    }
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
    item->Modified = true;
    item->LoadFromStream(stream);
    item->Modified = true;
}

void TZynAnimation::SaveItem(int32_t index, TMemoryStream& stream)
{
    TZynAnimationItem* item = GetItem(index);
    TOV_ASSERT(item);
    item->Modified = true;
    item->SaveToStream(stream);
    item->Modified = true;
}
