/*
 * Builds the table that tests compare the vocabulary edits with. Single edits are listed by hand;
 * those of the three shops and two inns are generated, since each shop or inn repeats the same
 * layout. The result points into the vocabulary passed in, so that object must outlive it and keep
 * its texts in place.
 */
#pragma once
// The edits of the vocabulary sub-pages: where each stores its text, and its greatest length.
#include <string>
#include <utility>
#include <vector>

#include "TOV_RT/ZD_Vocabulary.h"

// One edit: its sub-page (the tab from 0), its name, its field and its greatest length.
struct TExpectedEdit {
    int Page;
    std::string Name;
    std::string* Place;
    int Max;
};

inline std::vector<TExpectedEdit> ExpectedEdits(TZynVocabulary& vocabulary)
{
    struct TPlain {
        int Page;
        const char* Name;
        int32_t Chunk;
        int Max;
    };
    // The chunk is an index into Texts and does not follow the names: A10 is text 38 while A20 is
    // text 2.
    const TPlain plain[] = {
        {0, "A10", 38, 30},  {0, "A20", 2, 50},   {0, "A30", 39, 8},   {0, "A40", 4, 50},   {0, "A50", 5, 50},
        {0, "A60", 6, 50},   {0, "A70", 7, 38},   {0, "A80", 8, 10},   {0, "A81", 9, 24},   {0, "A90", 10, 30},
        {1, "D80", 36, 16},  {1, "D90", 37, 26},  {3, "J10", 92, 16},  {3, "J11", 93, 16},  {3, "J12", 95, 8},
        {4, "L10", 101, 10}, {4, "L11", 102, 10}, {4, "L12", 103, 10}, {4, "L15", 106, 10}, {4, "L16", 107, 10},
        {4, "L17", 108, 12}, {4, "L18", 110, 12}, {4, "L19", 112, 12}, {4, "L20", 114, 16}, {4, "L21", 115, 16},
        {4, "L22", 117, 16}, {4, "L23", 118, 12}, {4, "L24", 119, 10}, {4, "L25", 120, 12}, {4, "L26", 121, 12},
        {4, "L27", 122, 12}, {4, "M10", 123, 10}, {4, "M11", 124, 10}, {4, "M12", 125, 10}, {4, "M13", 126, 8},
        {4, "M17", 127, 3},  {4, "M14", 128, 2},  {4, "M15", 129, 2},  {4, "M16", 130, 2},  {4, "M20", 131, 10},
        {4, "M21", 132, 10}, {4, "M22", 133, 10}, {4, "M23", 134, 10}, {4, "M24", 135, 10}, {4, "M25", 136, 10},
        {4, "M26", 137, 10}, {4, "M27", 138, 10}, {4, "M28", 139, 10}, {4, "M29", 140, 10}, {4, "N10", 146, 50},
        {4, "N20", 147, 50}, {4, "N40", 148, 10}, {4, "N30", 151, 50}, {4, "N50", 152, 10}, {4, "N60", 153, 10},
    };
    std::vector<TExpectedEdit> edits;
    // The first row becomes OverEditA10 on page 0, bound to text 38, with at most 30 characters.
    for (const TPlain& edit : plain)
        edits.push_back({edit.Page, std::string("OverEdit") + edit.Name, &vocabulary.Texts[edit.Chunk], edit.Max});
    // Suffixes and lengths run in parallel, and the loop's 11 must match both.
    const int shopSuffixes[] = {10, 20, 30, 31, 32, 40, 50, 60, 70, 80, 90};
    const int shopMax[] = {50, 50, 12, 12, 12, 50, 50, 50, 50, 50, 50};
    // Letter and page of each shop. Shop 2 with n = 4 gives OverEditG32 on page 3, text 4 of that
    // shop, at most 12 characters.
    const std::pair<char, int> shops[] = {{'E', 2}, {'F', 2}, {'G', 3}};
    for (int shop = 0; shop < 3; ++shop)
        for (int n = 0; n < 11; ++n)
            edits.push_back({shops[shop].second, "OverEdit" + std::string(1, shops[shop].first) +
                             std::to_string(shopSuffixes[n]), &vocabulary.GetShop(shop)->Texts[n], shopMax[n]});
    // Both inns are on page 3. Inn 1 with n = 3 gives OverEditI20, its text 3, at most 12
    // characters.
    const int innSuffixes[] = {10, 11, 12, 20, 21};
    const int innMax[] = {16, 20, 50, 12, 12};
    for (int inn = 0; inn < 2; ++inn)
        for (int n = 0; n < 5; ++n)
            edits.push_back({3, "OverEdit" + std::string(1, "HI"[inn]) + std::to_string(innSuffixes[n]),
                             &vocabulary.GetInn(inn)->Texts[n], innMax[n]});
    return edits;
}
