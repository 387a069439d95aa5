#pragma once
// Maps and their files. A map is two layers of tile values, its tile set, size and wrap mode,
// a panorama, the settings of the dungeon generator and its events, stored in the project as
// Map%.4d.zym. Maps edited since the project was last saved live as work copies in the
// work folder until the map tree's project save moves them into the project.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "TOV_RT/Catalog.h"
#include "TOV_RT/MapEditUtils.h"
#include "TOV_RT/ZD_Event.h"
#include "platform/EditorLimits.h"

class TZynChipSetGraphic;
class TZynCharSetGraphic;

// The longest side a map file may give: the patcher's size edits hold three digits, so no
// editor, patched or not, makes a larger map, and two layers at this size stay small.
inline constexpr int32_t kMaxMapFileSide = 999;

// "Map0012.zym" for map 12.
std::string MapFileName(int32_t id);
// The work folder: the temporary folder's TOV_TEMP, ending with the separator.
std::string MapWorkFolder();
// Deletes the folder's file of map Id, whatever the case of its name; a missing file is no error.
void DeleteMapFile(const std::string& folder, int32_t id);

// A record stored alone in a file behind the signature "ZynMapUnit".
class TZynBaseMapUnit : public TCatalogItem {
public:
    explicit TZynBaseMapUnit(int32_t id) : TCatalogItem(id) {}

    // Resets, then reads the file. Inside the editor a missing file leaves the reset record
    // and every other error leaves it too, with LoadError set; outside it errors reach the caller.
    virtual void LoadFromFile(const std::string& fileName);
    // Writes the file whole or not at all, then clears Modified.
    virtual void SaveToFile(const std::string& fileName);
    // LoadFromFile with the errors passed on or swallowed as asked, whatever the mode.
    void LoadRecordFromFile(const std::string& fileName, bool raiseErrors);
    // The most bytes of a file of this record that an editor with these limits writes: a
    // larger file is refused before it is read.
    virtual uint64_t FileMaxSize(const TEditorLimits& limits);

    void LoadFromProject(int32_t id);
    void SaveToProject(int32_t id);
    void DeleteFromProject(int32_t id);
    void LoadFromTemp(int32_t id);
    void SaveToTemp(int32_t id);
    void DeleteFromTemp(int32_t id);

    bool Modified = false;
    // Why the last load that swallowed its error could not read the file, naming the file;
    // empty after a load that read it whole or found no file.
    std::string LoadError;
};

class TZynMap : public TZynBaseMapUnit {
public:
    // The record stays at zero (0 x 0, tile set 0) until Reset or a load.
    explicit TZynMap(int32_t id);
    ~TZynMap() override;

    const TCatalogFields& GetFields() const override;
    // Raises for the layers' chunks when the stored width and height are out of bounds.
    const TCatalogVarData* GetVarData(int32_t id) const override;
    // The new values: 20 x 15 of base values, tile set 1, no event.
    void Reset() override;
    void LoadFromStream(TMemoryStream& stream) override;
    // Then wraps the layers as stored, falls back to tile set 1 when the database lacks the
    // stored one, loads the tile set's picture and the character sets of the events.
    void LoadFromFile(const std::string& fileName) override;
    // Counts the save before writing.
    void SaveToFile(const std::string& fileName) override;
    // With both layers at the largest size a map file may give.
    uint64_t FileMaxSize(const TEditorLimits& limits) override;

    // No map at all: id 0, 0 x 0, no event, tile set 0.
    void Clear();
    void ClearChipSetGraphic();
    // Loads the picture of the map's tile set again (tile set 1 when the database lacks it).
    void RefreshChipSet();
    void LoadCharSets();

    void SetWidth(int32_t width);
    void SetHeight(int32_t height);
    void SetRepeatType(int32_t value);
    bool IsHorzRepeat() const { return RepeatType == 2 || RepeatType == 3; }
    bool IsVertRepeat() const { return RepeatType == 1 || RepeatType == 3; }
    // Moves the whole map by DX columns and DY rows, wrapping around; events move with it.
    void Shift(int32_t dx, int32_t dy);

    // Generator slots: the tile values (entries 0 to 17) and the palette cells (slots 0 to 8).
    int32_t GetGeneratorChip(int32_t index) const;
    void SetGeneratorChip(int32_t index, int32_t value);
    int32_t GetGeneratorChipX(int32_t index) const;
    void SetGeneratorChipX(int32_t index, int32_t value);
    int32_t GetGeneratorChipY(int32_t index) const;
    void SetGeneratorChipY(int32_t index, int32_t value);

    const std::unique_ptr<TZynMapLayer> LowerLayer;
    const std::unique_ptr<TZynMapLayer> UpperLayer;
    const std::unique_ptr<TZynChipSetGraphic> ChipSetGraphic;
    const std::unique_ptr<TZynCharSetGraphic> CharSetGraphic;
    TZynEvent Events;

    int32_t ChipSetId = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    uint8_t RepeatType = 0;  // 0 none, 1 top-bottom, 2 left-right, 3 both
    uint8_t PanoramaOn = 0;
    std::string PanoramaName;
    uint8_t PanoramaHScroll = 0;
    uint8_t PanoramaVScroll = 0;
    uint8_t PanoramaHAuto = 0;
    int32_t PanoramaHSpeed = 0;
    uint8_t PanoramaVAuto = 0;
    int32_t PanoramaVSpeed = 0;
    uint8_t GeneratorOn = 0;
    int32_t GeneratorMode = 0;
    uint8_t TopLevel = 0;
    int32_t GeneratorReserved1 = 0;
    int32_t GeneratorReserved2 = 0;
    int32_t GeneratorReserved3 = 0;
    int32_t GeneratorReserved4 = 0;
    int32_t GeneratorReserved5 = 0;
    int32_t CorridorWidth = 0;
    int32_t RoomWidth = 0;
    int32_t RoomHeight = 0;
    uint8_t WallAround = 0;
    uint8_t UseWallTop = 0;
    uint8_t UseFloorB = 0;
    uint8_t UseFloorC = 0;
    uint8_t UseObstacleB = 0;
    uint8_t UseObstacleC = 0;
    std::array<uint8_t, 36> GeneratorChipX{};  // nine int32, little-endian
    std::array<uint8_t, 36> GeneratorChipY{};
    std::array<uint8_t, 36> GeneratorChip{};   // eighteen int16
    int32_t SaveCount = 0;

private:
    // A layer's chunk. A load keeps a view of its bytes in the stream being read, for the layer
    // to take once the map's size is known: the cells are read once, never copied first.
    class TLayerChunk : public TCatalogBaseItem {
    public:
        explicit TLayerChunk(TZynMapLayer& layer) : Layer(layer) {}
        const TCatalogFields& GetFields() const override;
        void Reset() override { Bytes = {}; }
        void LoadFromStream(TMemoryStream& stream) override { Bytes = stream.ReadView(stream.Remaining()); }
        void SaveToStream(TMemoryStream& stream) override { Layer.WriteCells(stream); }

        TZynMapLayer& Layer;
        std::string_view Bytes;
    };
    static void* LayerChunkPlace(TCatalogBaseItem& record, int32_t index);
    // After a load, the layers take the loaded size and bytes; a size out of bounds is put back
    // to the layers' own.
    void TakeLoadedLayers();

    std::array<TLayerChunk, 2> FLayerChunks;
};
