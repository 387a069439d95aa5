/*
 * Builds the field table of the vocabulary by loops over chunk ranges instead of naming each text.
 * Every field carries a place function and an index, from which the function finds the string
 * inside the given record. Texts outside shops and inns use their chunk id as the index; the
 * others use a running number.
 */
#include "TOV_RT/ZD_Vocabulary.h"

#include <utility>
#include <vector>

namespace {

constexpr int32_t kShopTexts = 11;
constexpr int32_t kInnTexts = 5;
// With eleven texts each, the shops take chunks 41 to 51, 54 to 64 and 67 to 77, clear of the
// other ranges.
constexpr int32_t kFirstShopChunk[3] = {41, 54, 67};
constexpr int32_t kFirstInnChunk[2] = {80, 85};

// Ranges of the texts kept by chunk id.
constexpr std::pair<int32_t, int32_t> kTextChunks[] = {
    {2, 2},     {4, 39},    {92, 93},   {95, 95},   {101, 108}, {110, 110}, {112, 112},
    {114, 115}, {117, 140}, {146, 148}, {151, 153},
};

// The cast is unchecked: the place functions may serve only this class's table.
TZynVocabulary& Vocabulary(TCatalogBaseItem& record) { return static_cast<TZynVocabulary&>(record); }

void* TextPlace(TCatalogBaseItem& record, int32_t chunk) { return &Vocabulary(record).Texts[chunk]; }

void* ShopTextPlace(TCatalogBaseItem& record, int32_t index)
{
    // Index 25 gives shop 2, text 3.
    return &Vocabulary(record).Shops[index / kShopTexts].Texts[index % kShopTexts];
}

void* InnTextPlace(TCatalogBaseItem& record, int32_t index)
{
    return &Vocabulary(record).Inns[index / kInnTexts].Texts[index % kInnTexts];
}

std::vector<TCatalogVarData> VocabularyFields()
{
    using F = TCatalogVarData;
    std::vector<TCatalogVarData> fields;
    for (const auto& [first, last] : kTextChunks)
        for (int32_t chunk = first; chunk <= last; ++chunk)
            fields.push_back(F::StringAt(chunk, &TextPlace, chunk, false));
    // Chunk and index run apart: text 3 of shop 1 has chunk 57 but index 14.
    for (int32_t shop = 0; shop < 3; ++shop)
        for (int32_t i = 0; i < kShopTexts; ++i)
            fields.push_back(F::StringAt(kFirstShopChunk[shop] + i, &ShopTextPlace,
                                         shop * kShopTexts + i, false));
    for (int32_t inn = 0; inn < 2; ++inn)
        for (int32_t i = 0; i < kInnTexts; ++i)
            fields.push_back(F::StringAt(kFirstInnChunk[inn] + i, &InnTextPlace,
                                         inn * kInnTexts + i, false));
    return fields;
}

}  // namespace

const TCatalogFields& TZynVocabulary::GetFields() const
{
    static const TCatalogFields fields(VocabularyFields());
    return fields;
}

TZynVocabularyShop* TZynVocabulary::GetShop(int32_t index)
{
    // The pointer leads into this record and is valid only as long as the record lives.
    return index >= 0 && index < static_cast<int32_t>(Shops.size()) ? &Shops[index] : nullptr;
}

TZynVocabularyInn* TZynVocabulary::GetInn(int32_t index)
{
    return index >= 0 && index < static_cast<int32_t>(Inns.size()) ? &Inns[index] : nullptr;
}
