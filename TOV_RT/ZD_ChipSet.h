#pragma once
// Tile sets: the picture of a map's tiles, with the terrain and the passage flags of each tile.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "TOV_RT/Catalog.h"

class TZynChipSetItem : public TCatalogItem {
public:
    static constexpr int32_t kLowerTiles = 162;
    static constexpr int32_t kUpperTiles = 144;

    explicit TZynChipSetItem(int32_t id) : TCatalogItem(id) { Reset(); }
    const TCatalogFields& GetFields() const override;
    // The three tile arrays are checked where they are stored: they are left out at their reset
    // values.
    bool KeepsStoredBlock(const TCatalogVarData& field, std::string_view stored) const override;
    // Every lower tile on terrain 1 and passable (15), the upper tiles 15 but tile 0 (31).
    void Reset() override;

    // The terrain id of lower tile 0 to 161; 0 outside, writes outside ignored.
    int32_t GetTerrain(int32_t index) const;
    void SetTerrain(int32_t index, int32_t value);
    // Passage flags: bits 0 to 3 passable downward, leftward, rightward, upward; 16 drawn above
    // the characters; 32 the extra passage state; 64 counter. 0 outside, writes outside ignored.
    int32_t GetLowerFlags(int32_t index) const;
    void SetLowerFlags(int32_t index, int32_t value);
    int32_t GetUpperFlags(int32_t index) const;
    void SetUpperFlags(int32_t index, int32_t value);

    std::string PictureName;
    std::array<uint8_t, kLowerTiles * 2> Terrains{};
    std::array<uint8_t, kLowerTiles> LowerFlags{};
    std::array<uint8_t, kUpperTiles> UpperFlags{};
    int32_t WaterSequence = 0;  // 0 frames 1-2-3-2, 1 frames 1-2-3
    int32_t WaterSpeed = 0;     // 0 slow, 1 fast

private:
    // The three tile arrays are stored only when they differ from their reset values.
    static bool TerrainsAtReset(const TCatalogBaseItem& record);
    static bool LowerFlagsAtReset(const TCatalogBaseItem& record);
    static bool UpperFlagsAtReset(const TCatalogBaseItem& record);
};

class TZynChipSet : public TCheckedCatalogOf<TZynChipSetItem> {
public:
    TZynChipSet() : TCheckedCatalogOf("Event script referenced a tileset that does not exist.") {}
};
