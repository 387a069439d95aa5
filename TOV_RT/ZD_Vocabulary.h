#pragma once
// The vocabulary: every fixed text the game shows. All of it is strings, always stored, empty
// after a reset.
#include <array>
#include <string>

#include "TOV_RT/Catalog.h"

// The eleven messages of a shop (the first is the welcome).
struct TZynVocabularyShop {
    std::array<std::string, 11> Texts;
};

// The five messages of an inn (the first three are the greeting around the price).
struct TZynVocabularyInn {
    std::array<std::string, 5> Texts;
};

class TZynVocabulary : public TCatalogBaseItem {
public:
    TZynVocabulary() { Reset(); }
    const TCatalogFields& GetFields() const override;

    // Shop 0, 1 or 2; nullptr otherwise.
    TZynVocabularyShop* GetShop(int32_t index);
    // Inn 0 or 1; nullptr otherwise.
    TZynVocabularyInn* GetInn(int32_t index);

    // The texts outside the shops and inns, by chunk id (2, 4 to 39, 92, 93, 95, 101 to 108,
    // 110, 112, 114, 115, 117 to 140, 146 to 148, 151 to 153); other entries are not stored.
    std::array<std::string, 154> Texts;
    std::array<TZynVocabularyShop, 3> Shops;  // chunks 41, 54 and 67 on
    std::array<TZynVocabularyInn, 2> Inns;    // chunks 80 and 85 on
};
