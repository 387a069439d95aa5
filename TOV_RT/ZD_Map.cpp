/*
 * Reads, writes and edits map files: the base unit handles files, folders and errors, and TZynMap
 * adds the two tile layers, the graphics and the generator settings. A load reads the whole file
 * into memory, checks its signature and decodes the record. The layers' bytes are only noted as
 * views meanwhile, and become cells once the size is known. Repeat flags, tile set and character
 * sets follow, since they depend on the loaded fields and events. Width, Height and RepeatType are
 * kept both in the record and in the layers, so changes go through the setters.
 */
#include "TOV_RT/ZD_Map.h"

#include <cerrno>
#include <cstdio>
#include <optional>
#include <utility>

#include "TOV_RT/DataBaseTables.h"
#include "TOV_RT/FileBounds.h"
#include "TOV_RT/GR_CharSet.h"
#include "TOV_RT/GR_ChipSet.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_ChipSet.h"
#include "platform/Errors.h"
#include "platform/Hourglass.h"
#include "platform/Paths.h"
#include "platform/SaveFile.h"

namespace {

constexpr const char* kMapSignature = "ZynMapUnit";
// The two layer numbers must stay consecutive: the lower one is subtracted to index FLayerChunks,
// so 71 gives entry 0 and 72 entry 1.
constexpr int32_t kLowerLayerChunk = 71;
constexpr int32_t kUpperLayerChunk = 72;
constexpr int32_t kUpperBaseValue = 10000;

// The existing file whatever the case of its name, else the name itself.
std::string ExistingOrExact(const std::string& path) { return ResolvePath(path).value_or(path); }

// Files are judged by what any editor can write, patched or not, never by this program's own
// limits: those only bound what the map dialog offers.
bool IsValidMapSize(int32_t width, int32_t height)
{
    // Zero is valid, as Clear leaves a map of 0 by 0.
    return width >= 0 && height >= 0 && width <= kMaxMapFileSide && height <= kMaxMapFileSide;
}

// The tile set of an id, without raising for a missing one.
TZynChipSetItem* FindChipSet(int32_t id)
{
    // The qualified name picks TCatalogOf's own lookup, whatever the table's class declares under
    // that name. Callers must be ready for nullptr.
    return DBChipSet ? DBChipSet->TCatalogOf<TZynChipSetItem>::FindItem(id) : nullptr;
}

// A generator slot's palette cell: nine int32 values in a block.
int32_t SlotCell(const std::array<uint8_t, 36>& cells, int32_t index)
{
    // Index 8 covers bytes 32 to 35, the last of the 36.
    TOV_ASSERT(index >= 0 && index < 9);
    return GetInt32LE(cells.data() + 4 * index);
}

void SetSlotCell(std::array<uint8_t, 36>& cells, int32_t index, int32_t value)
{
    TOV_ASSERT(index >= 0 && index < 9);
    SetInt32LE(cells.data() + 4 * index, value);
}

}  // namespace

// The id is padded to four digits and longer ones are kept whole: 12 gives Map0012.zym, 12345
// gives Map12345.zym.
std::string MapFileName(int32_t id) { return Format("Map%.4d.zym", id); }

// The temporary folder's name must already end with a delimiter, as nothing is put between the
// two. The result ends with one too, so a file name can be appended directly.
std::string MapWorkFolder() { return GetTempFolder() + "TOV_TEMP" + PathDelimiter; }

void DeleteMapFile(const std::string& folder, int32_t id)
{
    // The result of remove is ignored, so deleting a map that has no file is not an error.
    std::remove(ExistingOrExact(folder + MapFileName(id)).c_str());
}

// ---------------------------------------------------------------------------------------------

void TZynBaseMapUnit::LoadFromFile(const std::string& fileName)
{
    // Inside the editor a failure is left in LoadError for the caller to look at; elsewhere it is
    // raised.
    LoadRecordFromFile(fileName, !InsideEditor());
}

void TZynBaseMapUnit::LoadRecordFromFile(const std::string& fileName, bool raiseErrors)
{
    // The record is emptied before anything is read. When errors are not raised, a missing file
    // returns from here with a reset record and an empty LoadError, so an empty LoadError alone
    // does not prove that a file was read.
    Reset();
    LoadError.clear();
    const std::string path = ExistingOrExact(fileName);
    const std::string damaged = "Le fichier « " + path + " » est incomplet ou endommagé.";
    try {
        std::optional<std::string> bytes = ReadSignedFile(path, kMapSignature, FileMaxSize(EditorLimits()));
        if (!bytes) {
            if (!raiseErrors)
                return;
            throw Exception("Impossible de lire le fichier « " + path + " » : " + SystemErrorText(ENOENT) + ".");
        }
        // Whatever goes wrong while decoding is reported as a damaged file. Failures of the
        // reading above go to the outer handlers, where errors other than a wrong signature keep
        // their own text.
        try {
            TMemoryStream stream(std::move(*bytes));
            std::string signature;
            // The bytes still begin with the signature, already checked, so it is read only to
            // move the stream to the record.
            ReadString(stream, signature);
            LoadFromStream(stream);
        } catch (const std::exception&) {
            if (raiseErrors)
                throw;
            LoadError = damaged;
        }
    } catch (const EReadError&) {  // not a map's signature
        if (raiseErrors)
            throw;
        LoadError = damaged;
    } catch (const std::exception& error) {
        if (raiseErrors)
            throw;
        LoadError = ExceptionMessage(error);
    }
    // Half a record would pass for the map: the reset one shows that nothing was read.
    if (!LoadError.empty())
        Reset();
}

uint64_t TZynBaseMapUnit::FileMaxSize(const TEditorLimits& limits)
{
    return StoredStringSize(kMapSignature) + RecordSizeBound(*this, limits).Total();
}

void TZynBaseMapUnit::SaveToFile(const std::string& fileName)
{
    // The record is written to memory first, so an error while encoding it comes before the file
    // on disk is touched. Modified is cleared only once SaveFile has returned without raising.
    TMemoryStream stream;
    WriteString(stream, kMapSignature);
    SaveToStream(stream);
    SaveFile(ExistingOrExact(fileName), stream.Bytes());
    Modified = false;
}

void TZynBaseMapUnit::LoadFromProject(int32_t id)
{
    LoadFromFile(ProjectFolder + MapFileName(id));
    // The id comes from the caller and is set after the load, which starts by resetting the
    // record. If the load raises, this line is not reached.
    SetId(id);
}

void TZynBaseMapUnit::SaveToProject(int32_t id)
{
    SaveToFile(ProjectFolder + MapFileName(id));
    SetId(id);
}

void TZynBaseMapUnit::DeleteFromProject(int32_t id)
{
    DeleteMapFile(ProjectFolder, id);
    SetId(id);
}

void TZynBaseMapUnit::LoadFromTemp(int32_t id)
{
    // The work folder uses the same file names as the project, so one id names a map in both
    // places.
    LoadFromFile(MapWorkFolder() + MapFileName(id));
    SetId(id);
}

void TZynBaseMapUnit::SaveToTemp(int32_t id)
{
    SaveToFile(MapWorkFolder() + MapFileName(id));
    SetId(id);
}

void TZynBaseMapUnit::DeleteFromTemp(int32_t id)
{
    DeleteMapFile(MapWorkFolder(), id);
    SetId(id);
}

// ---------------------------------------------------------------------------------------------

TZynMap::TZynMap(int32_t id)
    : TZynBaseMapUnit(id),
      LowerLayer(std::make_unique<TZynMapLayer>()),
      UpperLayer(std::make_unique<TZynMapLayer>()),
      ChipSetGraphic(std::make_unique<TZynChipSetGraphic>()),
      CharSetGraphic(std::make_unique<TZynCharSetGraphic>()),
      FLayerChunks{TLayerChunk(*LowerLayer), TLayerChunk(*UpperLayer)}
{
    // The layers keep a pointer into ChipSetGraphic, and FLayerChunks is built on the layers
    // themselves. These objects must therefore not be replaced during the map's life, only reset
    // or refilled.
    LowerLayer->AutoTileLinks = &ChipSetGraphic->AutoTileLinks();
    UpperLayer->AutoTileLinks = &ChipSetGraphic->AutoTileLinks();
    UpperLayer->BaseValue = kUpperBaseValue;
}

TZynMap::~TZynMap() = default;

const TCatalogFields& TZynMap::GetFields() const
{
    using F = TCatalogVarData;
    using M = TZynMap;
    // A layer has no plain member to point at, so its field is built by hand: Data is a function
    // that finds the place from the record and Index.
    auto layerChunk = [](int32_t id) {
        F field;
        field.Id = id;
        field.Kind = TCatalogKind::Record;
        field.Data = &M::LayerChunkPlace;
        field.Index = id - kLowerLayerChunk;
        return field;
    };
    static const TCatalogFields fields{
        F::Integer<&M::ChipSetId>(1, 1),
        F::Integer<&M::Width>(2, 20),
        F::Integer<&M::Height>(3, 15),
        F::Block<&M::RepeatType>(11),
        F::Boolean<&M::PanoramaOn>(31, 0),
        F::String<&M::PanoramaName>(32, true),
        F::Boolean<&M::PanoramaHScroll>(33, 0),
        F::Boolean<&M::PanoramaVScroll>(34, 0),
        F::Boolean<&M::PanoramaHAuto>(35, 0),
        F::Integer<&M::PanoramaHSpeed>(36, 0),
        F::Boolean<&M::PanoramaVAuto>(37, 0),
        F::Integer<&M::PanoramaVSpeed>(38, 0),
        F::Boolean<&M::GeneratorOn>(40, 0),
        F::Integer<&M::GeneratorMode>(41, 0),
        F::Boolean<&M::TopLevel>(42, 0),
        F::Integer<&M::GeneratorReserved1>(43, 0),
        F::Integer<&M::GeneratorReserved2>(44, 0),
        F::Integer<&M::GeneratorReserved3>(45, 0),
        F::Integer<&M::GeneratorReserved4>(46, 0),
        F::Integer<&M::GeneratorReserved5>(47, 0),
        F::Integer<&M::CorridorWidth>(48, 0),
        F::Integer<&M::RoomWidth>(49, 4),
        F::Integer<&M::RoomHeight>(50, 1, 2),
        F::Boolean<&M::WallAround>(51, 1),
        F::Boolean<&M::UseWallTop>(52, 1),
        F::Boolean<&M::UseFloorB>(53, 1),
        F::Boolean<&M::UseFloorC>(54, 1),
        F::Boolean<&M::UseObstacleB>(55, 1),
        F::Boolean<&M::UseObstacleC>(56, 1),
        F::Block<&M::GeneratorChipX>(60),
        F::Block<&M::GeneratorChipY>(61),
        F::Block<&M::GeneratorChip>(62),
        layerChunk(kLowerLayerChunk),
        layerChunk(kUpperLayerChunk),
        F::List<&M::Events>(81),
        F::Integer<&M::SaveCount>(91, 0),
    };
    return fields;
}

void* TZynMap::LayerChunkPlace(TCatalogBaseItem& record, int32_t index)
{
    return &static_cast<TZynMap&>(record).FLayerChunks[index];
}

const TCatalogFields& TZynMap::TLayerChunk::GetFields() const
{
    // A layer's chunk has no numbered fields of its own; its content is kept as raw bytes until
    // TakeLoadedLayers.
    static const TCatalogFields none{};
    return none;
}

const TCatalogVarData* TZynMap::GetVarData(int32_t id) const
{
    // The stored size comes first in the file; a layer is never sized from a bad one.
    if ((id == kLowerLayerChunk || id == kUpperLayerChunk) && !IsValidMapSize(Width, Height))
        throw EReadError("Taille de carte invalide.");
    return TZynBaseMapUnit::GetVarData(id);
}

void TZynMap::Reset()
{
    Modified = false;
    TZynBaseMapUnit::Reset();
    LowerLayer->Reset();
    UpperLayer->Reset();
    // Passing the field to its own setter is not idle: it copies the restored repeat type into the
    // wrap flags of both layers.
    SetRepeatType(RepeatType);
}

void TZynMap::LoadFromStream(TMemoryStream& stream)
{
    try {
        TZynBaseMapUnit::LoadFromStream(stream);
        // Checked again after the record, because a file without layer chunks never reaches the
        // check in GetVarData.
        if (!IsValidMapSize(Width, Height))
            throw EReadError("Taille de carte invalide.");
    } catch (...) {
        // The views point into the stream, so they are used and emptied on failure too, before the
        // error goes on; none may outlive the bytes.
        TakeLoadedLayers();
        throw;
    }
    TakeLoadedLayers();
}

void TZynMap::TakeLoadedLayers()
{
    // With a bad size the record takes the lower layer's, so that record and layers agree again
    // before anything is allocated.
    if (!IsValidMapSize(Width, Height)) {
        Width = LowerLayer->Width();
        Height = LowerLayer->Height();
    }
    TZynMapLayer* layers[] = {LowerLayer.get(), UpperLayer.get()};
    for (size_t i = 0; i < 2; ++i) {
        layers[i]->SetSize(Width, Height);
        // The view lies in the stream just read: it is taken now or never.
        const std::string_view bytes = std::exchange(FLayerChunks[i].Bytes, {});
        // A cell takes two bytes: a map of 20 by 15 needs exactly 600. Bytes of another length are
        // left out, and the layer keeps what SetSize gave it.
        if (bytes.size() == static_cast<size_t>(Width) * Height * 2)
            layers[i]->ReadCells(bytes);
    }
}

void TZynMap::LoadFromFile(const std::string& fileName)
{
    std::optional<THourglass> hourglass;
    if (InsideEditor())
        hourglass.emplace();
    TZynBaseMapUnit::LoadFromFile(fileName);
    // Loading fills RepeatType directly, so the layers' wrap flags are brought in line here.
    SetRepeatType(RepeatType);
    // An unknown tile set falls back to 1. If that is missing too, SetChipSet receives nullptr.
    if (!FindChipSet(ChipSetId))
        ChipSetId = 1;
    ChipSetGraphic->SetChipSet(FindChipSet(ChipSetId));
    LoadCharSets();
}

uint64_t TZynMap::FileMaxSize(const TEditorLimits& limits)
{
    // Two layers of two bytes a cell at the largest side, added to the base's bound and computed
    // in 64 bits.
    return TZynBaseMapUnit::FileMaxSize(limits) + 2 * 2 * static_cast<uint64_t>(kMaxMapFileSide) * kMaxMapFileSide;
}

void TZynMap::SaveToFile(const std::string& fileName)
{
    // Raised before writing, so that the file holds the new count.
    ++SaveCount;
    TZynBaseMapUnit::SaveToFile(fileName);
}

void TZynMap::Clear()
{
    // Unlike Reset, which returns to the defaults of 20 by 15 and tile set 1, this leaves no
    // cells, events or tile set.
    Modified = false;
    SetId(0);
    SetWidth(0);
    SetHeight(0);
    Events.Clear();
    ChipSetId = 0;
}

void TZynMap::ClearChipSetGraphic() { ChipSetGraphic->Clear(); }

void TZynMap::RefreshChipSet()
{
    std::optional<THourglass> hourglass;
    if (InsideEditor())
        hourglass.emplace();
    if (!FindChipSet(ChipSetId))
        ChipSetId = 1;
    ChipSetGraphic->Clear();
    ChipSetGraphic->SetChipSet(FindChipSet(ChipSetId));
}

void TZynMap::LoadCharSets()
{
    // The destructor ends the pass on every way out, even when a Load raises, so DropUnused always
    // follows BeginUse. Names loaded between the two count as used.
    struct TDropUnused {
        TZynCharSetGraphic& Cache;
        ~TDropUnused() { Cache.DropUnused(); }
    };
    CharSetGraphic->BeginUse();
    const TDropUnused dropUnused{*CharSetGraphic};
    for (int32_t e = 0; e < Events.Count(); ++e) {
        const TZynEventPage& pages = Events.GetItem(e)->Pages;
        for (int32_t p = 0; p < pages.Count(); ++p) {
            const std::string& name = pages.GetItem(p)->CharSetName;
            if (!name.empty())
                CharSetGraphic->Load(name);
        }
    }
}

void TZynMap::SetWidth(int32_t width)
{
    // Both layers are resized before the field changes, so Width does not announce a size that a
    // failed resize never reached.
    LowerLayer->SetWidth(width);
    UpperLayer->SetWidth(width);
    Width = width;
}

void TZynMap::SetHeight(int32_t height)
{
    LowerLayer->SetHeight(height);
    UpperLayer->SetHeight(height);
    Height = height;
}

void TZynMap::SetRepeatType(int32_t value)
{
    // The field is stored first, as the wrap flags below are worked out from the map's repeat
    // type.
    RepeatType = static_cast<uint8_t>(value);
    for (TZynMapLayer* layer : {LowerLayer.get(), UpperLayer.get()}) {
        layer->HorzWrap = IsHorzRepeat();
        layer->VertWrap = IsVertRepeat();
    }
}

void TZynMap::Shift(int32_t dx, int32_t dy)
{
    for (TZynMapLayer* layer : {LowerLayer.get(), UpperLayer.get()}) {
        // Cells are read from a wrapping copy, since writing in place would overwrite cells still
        // to be read. With a width of 20 and dx 3, cell 1 takes from -2, which wraps to 18.
        TZynMapLayer copy;
        copy.CopyFrom(*layer);
        copy.HorzWrap = true;
        copy.VertWrap = true;
        for (int32_t y = 0; y < layer->Height(); ++y)
            for (int32_t x = 0; x < layer->Width(); ++x)
                layer->SetChip(x, y, copy.GetChip(x - dx, y - dy));
    }
    // An empty map has no position to wrap to, and the modulo below would divide by zero.
    if (Width <= 0 || Height <= 0)
        return;
    for (int32_t i = 0; i < Events.Count(); ++i) {
        TZynEventItem& event = *Events.GetItem(i);
        // Events move as the cells do: at width 20, an event at 18 shifted by 3 gives 41, which
        // wraps to 1. The sum is made in 64 bits so that large values do not overflow.
        event.X = static_cast<int32_t>(FloorMod(static_cast<int64_t>(dx) + event.X + Width, Width));
        event.Y = static_cast<int32_t>(FloorMod(static_cast<int64_t>(dy) + event.Y + Height, Height));
    }
}

int32_t TZynMap::GetGeneratorChip(int32_t index) const
{
    TOV_ASSERT(index >= 0 && index < 18);
    return GetWordLE(GeneratorChip.data() + 2 * index);
}

void TZynMap::SetGeneratorChip(int32_t index, int32_t value)
{
    // Eighteen entries of two bytes; only the low 16 bits of a value are kept, so 65537 is stored
    // as 1.
    TOV_ASSERT(index >= 0 && index < 18);
    SetWordLE(GeneratorChip.data() + 2 * index, static_cast<uint16_t>(value));
}

// These palette cells take indexes 0 to 8, not the 0 to 17 of GetGeneratorChip, and hold full
// 32-bit values.
int32_t TZynMap::GetGeneratorChipX(int32_t index) const { return SlotCell(GeneratorChipX, index); }

void TZynMap::SetGeneratorChipX(int32_t index, int32_t value) { SetSlotCell(GeneratorChipX, index, value); }

int32_t TZynMap::GetGeneratorChipY(int32_t index) const { return SlotCell(GeneratorChipY, index); }

void TZynMap::SetGeneratorChipY(int32_t index, int32_t value) { SetSlotCell(GeneratorChipY, index, value); }
