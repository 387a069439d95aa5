#include "TOV_RT/ZD_NestedLists.h"

void ResetRecords(TCatalog& list, int32_t count)
{
    // Sorted, unique ids from 1 to Count in Count records are exactly 1..Count.
    const int32_t held = list.Count();
    if (held != count || (count > 0 && (list.GetItem(0)->Id != 1 || list.GetItem(held - 1)->Id != count))) {
        list.Reset(count);
        return;
    }
    for (int32_t i = 0; i < count; ++i)
        list.GetItem(i)->Reset();
}

void LoadRecords(TCatalog& list, TMemoryStream& stream)
{
    // The list of a record made for loading: its records are made for loading too.
    if (list.Count() == 0) {
        list.TCatalog::LoadFromStream(stream);
        return;
    }
    try {
        // Every record takes at least its id and its end byte.
        const int32_t count = ReadLength(stream, 2);
        int32_t position = 0;
        for (; position < count && position < list.Count(); ++position) {
            const size_t start = stream.Position();
            TCatalogItem* held = list.GetItem(position);
            if (ReadInteger(stream) != held->Id) {
                stream.SetPosition(start);
                break;
            }
            held->LoadFromStream(stream);
        }
        while (list.Count() > position)
            list.Delete(list.GetItem(list.Count() - 1)->Id);
        list.ReserveRecords(count - position);
        for (; position < count; ++position) {
            const int32_t id = ReadInteger(stream);
            list.GetOrCreate(id)->LoadFromStream(stream);
        }
        list.ReserveRecords(0);
    } catch (...) {
        list.Clear();
        throw;
    }
}
