#pragma once
// Lists of small records held by value in one array. A project holds hundreds of thousands of
// the records nested in its animations: one array a list costs an allocation where a list of
// owned records costs one a record, and a record has no name it never stores.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "TOV_RT/Catalog.h"

// The table of a record with no fields of its own.
const TCatalogFields& NoCatalogFields();

// The records of class TItem (a TCatalogBaseItem with an int32_t Id, copyable, made at its
// reset values), in ascending ids, stored as a list of records is stored. The list is a record
// itself, held in place by the record that holds it, and starts with records 1 to
// DefaultCount. A pointer to a record holds until the list changes.
template <class TItem, int32_t DefaultCount = 0>
class TValueListOf : public TCatalogBaseItem {
public:
    TValueListOf() { Reset(DefaultCount); }
    TValueListOf(const TValueListOf&) = default;
    TValueListOf& operator=(const TValueListOf&) = default;

    // No fields of its own: the list is the whole record.
    const TCatalogFields& GetFields() const override { return NoCatalogFields(); }
    // Records 1 to DefaultCount.
    void Reset() override { Reset(DefaultCount); }
    // Clears, then reads the list as a list of records reads it: a repeated id loads over the
    // record before it, and any order of ids loads. A corrupt list raises EReadError and leaves
    // the list empty.
    void LoadFromStream(TMemoryStream& stream) override;
    void CheckStream(TMemoryStream& stream) override;
    void SaveToStream(TMemoryStream& stream) override;

    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    // The record at list position Index, nullptr at or past the end; a negative index raises.
    TItem* GetItem(int32_t index) const
    {
        if (index < 0)
            throw EListError(index);
        return index < Count() ? &FItems[index] : nullptr;
    }
    TItem* FindItem(int32_t id) const
    {
        const size_t position = LowerBound(id);
        return position < FItems.size() && FItems[position].Id == id ? &FItems[position] : nullptr;
    }
    TItem* GetOrCreate(int32_t id)
    {
        const size_t position = LowerBound(id);
        if (position < FItems.size() && FItems[position].Id == id)
            return &FItems[position];
        return &*FItems.emplace(FItems.begin() + position, id);
    }
    // A record with the id after the last one.
    TItem* Append() { return &FItems.emplace_back(FItems.empty() ? 1 : FItems.back().Id + 1); }
    // A new record with this id; the ids from it on move up by one.
    TItem* InsertAt(int32_t id)
    {
        const size_t position = LowerBound(id);
        for (size_t i = position; i < FItems.size(); ++i)
            ++FItems[i].Id;
        return &*FItems.emplace(FItems.begin() + position, id);
    }
    // A new record at list position Index, whatever gaps the ids leave: it takes the id of the
    // record there, whose id and the later ones move up by one; at the end it follows the last.
    TItem* InsertBefore(int32_t index)
    {
        if (index < 0)
            throw EListError(index);
        return index < Count() ? InsertAt(FItems[index].Id) : Append();
    }
    // Removes the record with this id; the later ids move down by one.
    void RemoveAt(int32_t id)
    {
        const size_t position = LowerBound(id);
        if (position >= FItems.size() || FItems[position].Id != id)
            return;
        FItems.erase(FItems.begin() + position);
        for (size_t i = position; i < FItems.size(); ++i)
            --FItems[i].Id;
    }
    void Clear() { FItems.clear(); }
    // Records 1 to Count at their reset values.
    void Reset(int32_t count)
    {
        Clear();
        FItems.reserve(std::max(count, 0));
        for (int32_t id = 1; id <= count; ++id)
            FItems.emplace_back(id);
    }
    // Removes the last records, or adds records after the last id, until the list holds Count;
    // the others stay untouched, whatever gaps their ids leave.
    void SetCount(int32_t count)
    {
        count = std::max(count, 0);
        if (count < Count())
            FItems.erase(FItems.begin() + count, FItems.end());
        FItems.reserve(count);
        while (Count() < count)
            Append();
    }
    void Assign(const TValueListOf& source) { FItems = source.FItems; }

private:
    // Position of the first record whose id is at least Id.
    size_t LowerBound(int32_t id) const
    {
        return std::lower_bound(FItems.begin(), FItems.end(), id,
                                [](const TItem& item, int32_t value) { return item.Id < value; }) -
               FItems.begin();
    }

    mutable std::vector<TItem> FItems;
};

template <class TItem, int32_t DefaultCount>
void TValueListOf<TItem, DefaultCount>::LoadFromStream(TMemoryStream& stream)
{
    Clear();
    try {
        // Every record takes at least its id and its end byte.
        const int32_t count = ReadLength(stream, 2);
        FItems.reserve(count);
        bool ascending = true;
        for (int32_t i = 0; i < count; ++i) {
            const int32_t id = ReadInteger(stream);
            ascending = ascending && (FItems.empty() || id > FItems.back().Id);
            FItems.emplace_back(id).LoadFromStream(stream);
        }
        if (!ascending) {
            // A record loads over whatever a record of its id held before: a load resets it
            // first, so the last one read stays.
            const auto byId = [](const TItem& a, const TItem& b) { return a.Id < b.Id; };
            std::stable_sort(FItems.begin(), FItems.end(), byId);
            const auto sameId = [](const TItem& a, const TItem& b) { return a.Id == b.Id; };
            FItems.erase(FItems.begin(), std::unique(FItems.rbegin(), FItems.rend(), sameId).base());
        }
    } catch (...) {
        Clear();
        throw;
    }
}

template <class TItem, int32_t DefaultCount>
void TValueListOf<TItem, DefaultCount>::CheckStream(TMemoryStream& stream)
{
    const int32_t count = ReadLength(stream, 2);
    TItem scratch(0);
    for (int32_t i = 0; i < count; ++i) {
        ReadInteger(stream);
        scratch.CheckStream(stream);
    }
}

template <class TItem, int32_t DefaultCount>
void TValueListOf<TItem, DefaultCount>::SaveToStream(TMemoryStream& stream)
{
    static_assert(kSavesAsBase<TItem, TCatalogBaseItem>, "the records are saved by their table, one after the other");
    SaveRecordArray(stream, FItems.data(), FItems.size(), [](void* items, size_t index, int32_t& id) -> TCatalogBaseItem& {
        TItem& item = static_cast<TItem*>(items)[index];
        id = item.Id;
        return item;
    });
}
