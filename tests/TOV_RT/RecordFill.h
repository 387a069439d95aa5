#pragma once
// Helpers of the database record tests: a record with every described field away from its
// default, and the chunk ids a record stores.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TOV_RT/Catalog.h"
#include "tests/TOV_RT/RecordBytes.h"

// Sets every field the record describes (nested lists get two records, nested records are
// filled too) to a value other than its default and its reset value. Seed varies the values.
inline void FillEveryField(TCatalogBaseItem& record, int32_t seed = 1)
{
    for (const TCatalogVarData& field : record.GetFields()) {
        void* place = field.Place(record);
        switch (field.Kind) {
        case TCatalogKind::Integer: {
            int32_t value = field.Id * 7 + seed;
            if (value == field.IntDefault || value == field.IntReset)
                value = -value - 3;
            *static_cast<int32_t*>(place) = value;
            break;
        }
        case TCatalogKind::Byte:
            *static_cast<uint8_t*>(place) = field.ByteDefault == 0 ? 1 : 0;
            break;
        case TCatalogKind::FixedBlock: {
            auto* bytes = static_cast<uint8_t*>(place);
            for (int32_t i = 0; i < field.Size; ++i)
                bytes[i] = static_cast<uint8_t>(field.IntReset + 1 + (i + seed) % 5);
            break;
        }
        case TCatalogKind::VariableBlock: {
            auto& block = *static_cast<std::string*>(place);
            block.assign(3 * field.Size, static_cast<char>(5 + seed));
            *static_cast<int32_t*>(field.CountData(record, field.Index)) = 3;
            break;
        }
        case TCatalogKind::String:
            *static_cast<std::string*>(place) = "é" + std::to_string(field.Id * 10 + seed);
            break;
        case TCatalogKind::List: {
            auto& list = *static_cast<TCatalog*>(place);
            list.Clear();
            FillEveryField(*list.GetOrCreate(1), seed + 1);
            FillEveryField(*list.GetOrCreate(2), seed + 2);
            break;
        }
        case TCatalogKind::Record:
            FillEveryField(*static_cast<TCatalogBaseItem*>(place), seed + 1);
            break;
        case TCatalogKind::Float:
            *static_cast<double*>(place) = field.FloatDefault + 1;
            break;
        case TCatalogKind::None:
            break;
        }
    }
}

inline std::string SaveBytes(TCatalogBaseItem& record)
{
    TMemoryStream stream;
    record.SaveToStream(stream);
    return stream.Bytes();
}

// The chunk ids of one stored record, in their order.
inline std::vector<int32_t> ChunkIds(const std::string& bytes)
{
    TMemoryStream stream(bytes);
    std::vector<int32_t> ids;
    for (int32_t id = ReadInteger(stream); id != 0; id = ReadInteger(stream)) {
        ids.push_back(id);
        stream.Skip(ReadLength(stream));
    }
    return ids;
}

// Long byte strings compared by their first difference, shown with the bytes around it.
inline ::testing::AssertionResult SameBytes(const std::string& actual, const std::string& expected)
{
    if (actual == expected)
        return ::testing::AssertionSuccess();
    size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at])
        ++at;
    const size_t from = at < 16 ? 0 : at - 16;
    return ::testing::AssertionFailure()
           << "sizes " << actual.size() << " and " << expected.size() << ", first difference at "
           << at << ":\n  " << HexBytes(actual.substr(from, 48)) << "\n  "
           << HexBytes(expected.substr(from, 48));
}

// The described chunk ids of a record class.
inline std::vector<int32_t> DescribedIds(const TCatalogBaseItem& record)
{
    std::vector<int32_t> ids;
    for (const TCatalogVarData& field : record.GetFields())
        ids.push_back(field.Id);
    return ids;
}

// With every field changed, each described chunk is stored, and a fresh record loading the
// bytes saves them again unchanged.
template <class TRecord, class... Args>
void ExpectEveryFieldRoundTrips(Args... args)
{
    TRecord filled(args...);
    FillEveryField(filled);
    const std::string saved = SaveBytes(filled);
    EXPECT_EQ(ChunkIds(saved), DescribedIds(filled));
    TRecord loaded(args...);
    TMemoryStream stream(saved);
    loaded.LoadFromStream(stream);
    EXPECT_TRUE(stream.AtEnd());
    EXPECT_TRUE(SameBytes(SaveBytes(loaded), saved));
}
