#pragma once
// Draws tile values from a tile set's picture: water and animated tiles with their frames,
// autotiles shaped from quarters, plain lower tiles and upper tiles.
//
// The picture is held in a 480 x 256 sheet:
//   water (kinds 0 to 2)       x 0..96, y 0..128
//   animated tiles 3, 4, 5     the columns at x 48, 64, 80 from y 64, four frames downwards
//   autotiles 6 to 17          48 x 64 blocks: the 16 x 16 sample at (0, 0), a link block at
//                              (16, 0), the inner-corner quarters at (32, 0) and a 3 x 3 pattern
//                              of 16 x 16 blocks below
//   lower tiles 18 to 161      six columns of 16 x 16 tiles from x 192
//   upper tiles 0 to 143       six columns of 16 x 16 tiles from x 288, y 128
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/MapEditUtils.h"

class TZynChipSetItem;

class TZynChipSetGraphic {
public:
    static constexpr int32_t kSheetWidth = 480;
    static constexpr int32_t kSheetHeight = 256;

    // Inside the editor a dimmed copy of the picture is kept for the layer not being edited.
    TZynChipSetGraphic();

    // Forgets the tile set and its picture.
    void Clear();
    // Keeps the record (null allowed) and loads its picture.
    void SetChipSet(TZynChipSetItem* item);
    // Loads the tile-set picture Name unless it is the one held. Outside the editor a picture
    // that does not load raises; inside it the sheets stay empty, and a picture that is there
    // but cannot be shown is told in a message naming its file.
    void LoadSheet(const std::string& name);

    // The autotile (6 to 17) that autotile Index joins: the first whose sample repeats the
    // link block of Index. -1 when none does, and for any other index.
    int32_t GetAutoTileLink(int32_t index) const;
    // The same for every index; the layers of the map that owns the graphic read it.
    const TAutoTileLinks& AutoTileLinks() const { return FAutoTileLinks; }

    // Index 0 of the picture is left out while transparent.
    void SetTransparent(bool flag);
    // Opacity 255 - 30 x Level.
    void SetTranslucency(int32_t level);

    // Draws Value into the Size x Size square at (X, Y). Counter drives the animated frames.
    // Values that name no tile draw nothing.
    void DrawTile(TCorviaBoard& board, int32_t x, int32_t y, int32_t size, bool dim, int32_t value, int32_t counter);

    TZynChipSetItem* ChipSet = nullptr;
    std::string PictureName;
    TCorviaSheet Sheet;
    std::unique_ptr<TCorviaSheet> DimSheet;

private:
    // Quarter positions in the sheet: top-left, top-right, bottom-left, bottom-right.
    using TQuarters = std::array<TPoint, 4>;

    // Reads and decodes File into the sheets; a file read that does not decode raises
    // EInvalidGraphic naming it.
    void LoadPicture(const std::string& file);
    void FillTileTable();
    void DrawAutoTile(TCorviaBoard& board, TCorviaSheet& sheet, const TRect& target, int32_t index, int32_t shape);
    void DrawWater(TCorviaBoard& board, TCorviaSheet& sheet, const TRect& target, int32_t value, int32_t counter);
    void DrawTileAt(TCorviaBoard& board, TCorviaSheet& sheet, const TRect& target, TPoint source);
    void DrawQuarters(TCorviaBoard& board, TCorviaSheet& sheet, const TRect& target, const TQuarters& quarters);

    TAutoTileLinks FAutoTileLinks = kNoAutoTileLinks;
    std::array<bool, 144> FLowerEmpty{};
    std::array<bool, 144> FUpperEmpty{};
};
