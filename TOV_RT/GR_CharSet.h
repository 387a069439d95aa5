#pragma once
// The cache of the character-set pictures that a map's event pages show.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TOV_RT/CorviaSheet.h"

class TZynCharSetGraphic {
public:
    // A character set: 4 x 2 characters of 72 x 128, each three frames of 24 x 32 across and
    // four directions down.
    static constexpr int32_t kSheetWidth = 288;
    static constexpr int32_t kSheetHeight = 256;

    void Clear();
    // Marks every entry unused.
    void BeginUse();
    // The cache index of Name, marked used; a name not cached yet is loaded from the CharSet
    // folder. Outside the editor a picture that does not load raises; inside it the entry gets
    // an empty sheet.
    int32_t Load(const std::string& name);
    // Drops unused entries from the front while 20 or more are cached; the last entry stays.
    void DropUnused();
    // -1 when Name is not cached.
    int32_t IndexOf(const std::string& name) const;
    TCorviaSheet& GetSheet(int32_t index) { return *Sheets.at(index); }
    int32_t Count() const { return static_cast<int32_t>(Names.size()); }

    std::vector<std::string> Names;
    std::vector<std::unique_ptr<TCorviaSheet>> Sheets;
    std::vector<bool> Used;
};
