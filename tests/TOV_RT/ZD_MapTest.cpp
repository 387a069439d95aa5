/*
 * Checks how a map is written to a file and read back: its settings, two tile layers, events and
 * the pictures it brings in. Typically a test builds a map in memory or a raw file from hex, loads
 * it into a TZynMap and compares the result. The fixture sets up a folder and a table of five tile
 * sets, because loading looks at the global DBChipSet and the project calls at the global
 * ProjectFolder. Several tests load a bad file in both modes: outside the editor it raises, inside
 * it the load returns.
 */
#include "TOV_RT/ZD_Map.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/GR_CharSet.h"
#include "TOV_RT/GR_ChipSet.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "tests/TOV_RT/ChipSetFixture.h"
#include "tests/TOV_RT/RecordBytes.h"

namespace {

namespace fs = std::filesystem;

// The space after each copy keeps the bytes apart when results are joined: two copies of 10 27
// give "10 27 10 27 ".
std::string Repeat(std::string_view hex, int count)
{
    std::string all;
    for (int i = 0; i < count; ++i)
        all += std::string(hex) + " ";
    return all;
}

std::string Zeros(int count) { return Repeat("00", count); }

// The bytes of a map file with the record's chunks in Hex.
std::string MapFile(std::string_view hex) { return HexToBytes("0A \"ZynMapUnit\" " + std::string(hex)); }

// A database whose tile-set table holds Count tile sets, made the global table while it lives.
class TChipSets {
public:
    // FPrevious takes the old pointer before the body replaces it, and the destructor puts it
    // back, so DBChipSet does not point at FTable once that is gone.
    explicit TChipSets(int32_t count) : FPrevious(DBChipSet)
    {
        FTable.Reset(count);
        DBChipSet = &FTable;
    }
    ~TChipSets() { DBChipSet = FPrevious; }
    TZynChipSet& Table() { return FTable; }

private:
    TZynChipSet FTable;
    TZynChipSet* FPrevious;
};

class MapFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Folder = TestFolder();
        // SaveToProject and LoadFromProject take only a map number and work in this folder, so
        // Path("Map0012.zym") finds what SaveToProject(12) wrote.
        ProjectFolder = Folder.string() + "/";
        fs::create_directories(MapWorkFolder());
    }

    std::string Path(const std::string& name) const { return (Folder / name).string(); }

    fs::path Folder;
    // Ids 1 to 5 exist. A map that names another one loads with tile set 1, so the tests that
    // check ChipSetId depend on this count.
    TChipSets ChipSets{5};
};

}  // namespace

TEST_F(MapFileTest, ANewMapSavesTheChunksThatAreNeverLeftOut)
{
    TZynMap map(3);
    map.Reset();
    map.SaveToFile(Path("Map0003.zym"));
    // Lengths take seven bits per byte, with the high bit set on all but the last: 84 58 is 4 *
    // 128 + 88 = 600, two bytes for each of the 20 x 15 cells. Cells are stored low byte first, so
    // 10 27 is 10000, the base value of the upper layer; that of the lower layer is 0.
    EXPECT_EQ(HexBytes(ReadFileBytes(Path("Map0003.zym"))),
              NormalHex("0A \"ZynMapUnit\"  0B 01 00  32 01 02  3C 24 " + Zeros(36) + " 3D 24 " + Zeros(36) +
                        " 3E 24 " + Zeros(36) + " 47 84 58 " + Zeros(600) + " 48 84 58 " + Repeat("10 27", 300) +
                        " 51 01 00  5B 01 01  00"));
    EXPECT_EQ(map.SaveCount, 1);
    EXPECT_FALSE(map.Modified);
}

TEST_F(MapFileTest, EveryFieldRoundTrips)
{
    TZynMap map(12);
    map.Reset();
    map.ChipSetId = 4;
    // The size is set before the tiles: cell 30, 16 below is the last one of a 31 x 17 layer and
    // lies outside the base 20 x 15.
    map.SetWidth(31);
    map.SetHeight(17);
    map.SetRepeatType(3);
    map.PanoramaOn = 1;
    map.PanoramaName = "Ciel é";
    map.PanoramaHSpeed = -8;
    map.PanoramaVAuto = 1;
    map.GeneratorOn = 1;
    map.GeneratorMode = 2;
    map.TopLevel = 1;
    map.GeneratorReserved3 = 77;
    map.RoomWidth = 6;
    map.RoomHeight = 3;
    map.UseFloorC = 0;
    map.SetGeneratorChipX(8, 5);
    map.SetGeneratorChipY(0, 23);
    map.SetGeneratorChip(17, 10143);
    map.LowerLayer->SetChip(30, 16, 4046);
    // 65000 does not fit a signed 16-bit number, so this fails if a cell is ever read as one.
    map.LowerLayer->SetChip(0, 0, 65000);
    map.UpperLayer->SetChip(5, 6, 10077);
    TZynEventItem* event = map.Events.GetOrCreate(7);
    event->Name = "Porte";
    event->X = 30;
    event->Y = 16;
    map.Modified = true;
    map.SaveToProject(12);

    TZynMap loaded(0);
    loaded.LoadFromProject(12);
    EXPECT_EQ(loaded.Id, 12);
    EXPECT_EQ(loaded.ChipSetId, 4);
    EXPECT_EQ(loaded.Width, 31);
    EXPECT_EQ(loaded.LowerLayer->Width(), 31);
    EXPECT_EQ(loaded.UpperLayer->Height(), 17);
    EXPECT_TRUE(loaded.LowerLayer->HorzWrap);
    EXPECT_TRUE(loaded.UpperLayer->VertWrap);
    EXPECT_EQ(loaded.PanoramaName, "Ciel é");
    EXPECT_EQ(loaded.PanoramaHSpeed, -8);
    EXPECT_EQ(loaded.GeneratorReserved3, 77);
    EXPECT_EQ(loaded.UseFloorC, 0);
    EXPECT_EQ(loaded.GetGeneratorChipX(8), 5);
    EXPECT_EQ(loaded.GetGeneratorChipY(0), 23);
    EXPECT_EQ(loaded.GetGeneratorChip(17), 10143);
    EXPECT_EQ(loaded.LowerLayer->GetChip(30, 16), 4046);
    EXPECT_EQ(loaded.LowerLayer->GetChip(0, 0), 65000);
    EXPECT_EQ(loaded.UpperLayer->GetChip(5, 6), 10077);
    EXPECT_EQ(loaded.UpperLayer->GetChip(0, 0), 10000);
    ASSERT_NE(loaded.Events.FindItem(7), nullptr);
    EXPECT_EQ(loaded.Events.FindItem(7)->Name, "Porte");
    EXPECT_EQ(loaded.SaveCount, 1);

    const std::string first = ReadFileBytes(Path("Map0012.zym"));
    loaded.SaveToFile(Path("again.zym"));
    loaded.SaveToFile(Path("again.zym"));
    TZynMap third(0);
    third.LoadFromFile(Path("again.zym"));
    // The project save made the count 1, and the two saves to again.zym made it 3.
    EXPECT_EQ(third.SaveCount, 3);
    // Apart from the save count, the same bytes.
    third.SaveCount = 0;
    // Saving raises the count from 0 to 1, the value in the first file, so the two files can be
    // compared byte for byte.
    third.SaveToFile(Path("same.zym"));
    EXPECT_EQ(HexBytes(ReadFileBytes(Path("same.zym"))), HexBytes(first));
}

// A map file cut short anywhere is refused: it never passes for a whole map.
TEST_F(MapFileTest, NoPrefixOfAMapLoads)
{
    TZynMap map(2);
    map.Reset();
    map.PanoramaName = "Ciel";
    map.LowerLayer->SetChip(3, 4, 4046);
    TZynEventItem* event = map.Events.GetOrCreate(7);
    event->Name = "Porte";
    event->Pages.GetItem(0)->Commands.Add({10110, 0, "Bonjour", {}});
    map.SaveToFile(Path("whole.zym"));
    const std::string whole = ReadFileBytes(Path("whole.zym"));
    std::vector<size_t> loaded;
    TZynMap outside(0);
    TZynMap inside(0);
    // The lengths run from an empty file to one byte short of the whole, where only the closing 00
    // is missing.
    for (size_t size = 0; size < whole.size(); ++size) {
        WriteFileBytes(Path("cut.zym"), whole.substr(0, size));
        EXPECT_THROW(outside.LoadFromFile(Path("cut.zym")), Exception) << size;
        SetInsideEditor(true);
        inside.LoadFromFile(Path("cut.zym"));
        SetInsideEditor(false);
        // Inside the editor nothing is raised, so a refusal shows as a LoadError and no events.
        // Collecting the sizes lets one failure list all the cuts that passed.
        if (inside.LoadError.empty() || inside.Events.Count() != 0)
            loaded.push_back(size);
    }
    EXPECT_EQ(loaded, std::vector<size_t>{});
}

TEST_F(MapFileTest, ALayerChunkOfTheWrongSizeLeavesBaseValues)
{
    // 84 56 is 598 bytes, one cell fewer than 20 x 15 needs. The lower layer then takes none of
    // the stored 05 bytes, while the full upper chunk after it is still read.
    WriteFileBytes(Path("short.zym"), MapFile("47 84 56 " + Repeat("05", 598) + " 48 84 58 " + Repeat("11 27", 300) + " 00"));
    TZynMap map(0);
    map.LoadFromFile(Path("short.zym"));
    ASSERT_EQ(map.LowerLayer->Width(), 20);
    ASSERT_EQ(map.LowerLayer->Height(), 15);
    for (uint16_t cell : map.LowerLayer->Cells())
        ASSERT_EQ(cell, 0);
    EXPECT_EQ(map.UpperLayer->GetChip(19, 14), 10001);
}

TEST_F(MapFileTest, LayersTakeTheStoredSize)
{
    // 2 x 1, the layers after the size.
    WriteFileBytes(Path("small.zym"), MapFile("02 01 02 03 01 01 47 04 88 13 89 13 48 04 10 27 11 27 00"));
    TZynMap map(0);
    map.LoadFromFile(Path("small.zym"));
    EXPECT_EQ(map.Width, 2);
    EXPECT_EQ(map.Height, 1);
    // Chunk 47 is the lower layer and 48 the upper one; 88 13 is 0x1388, or 5000.
    EXPECT_EQ(map.LowerLayer->Cells(), (std::vector<uint16_t>{5000, 5001}));
    EXPECT_EQ(map.UpperLayer->Cells(), (std::vector<uint16_t>{10000, 10001}));
}

TEST_F(MapFileTest, LayersTakeTheirLastChunkOnceTheLastStoredSizeIsKnown)
{
    struct TCase {
        const char* What;
        const char* Hex;
        bool Raises;
        std::vector<uint16_t> Lower;
    };
    // The last chunk of a layer counts, measured against the final size. In the fourth case width
    // 3 needs 6 bytes but the chunk has 4, so three base cells remain. In the fifth, chunk 48
    // announces 5 bytes and has 1: the read raises, yet the lower layer read before it is kept.
    const TCase cases[] = {
        {"layer before the size", "47 04 88 13 89 13 02 01 02 03 01 01 00", false, {5000, 5001}},
        {"a good chunk, then a short one", "02 01 02 03 01 01 47 04 88 13 89 13 47 02 88 13 00", false, {0, 0}},
        {"a short chunk, then a good one", "02 01 02 03 01 01 47 02 88 13 47 04 88 13 89 13 00", false, {5000, 5001}},
        {"the size changed after the layer", "02 01 02 03 01 01 47 04 88 13 89 13 02 01 03 00", false, {0, 0, 0}},
        {"a damaged chunk after the layer", "02 01 02 03 01 01 47 04 88 13 89 13 48 05 10", true, {5000, 5001}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        TZynMap map(0);
        {
            // The stream is gone before the map is looked at: nothing may still point into it.
            TMemoryStream stream(MapFile(c.Hex));
            std::string signature;
            // LoadFromStream starts after the signature, so it is read off first. SaveToStream
            // writes none, which is why the saved stream below loads from position 0.
            ReadString(stream, signature);
            if (c.Raises)
                EXPECT_THROW(map.LoadFromStream(stream), EReadError);
            else
                EXPECT_NO_THROW(map.LoadFromStream(stream));
        }
        EXPECT_EQ(map.LowerLayer->Cells(), c.Lower);
        // No case holds a whole upper chunk, yet the upper layer must have as many cells as the
        // lower one.
        EXPECT_EQ(map.UpperLayer->Cells().size(), c.Lower.size());
        TZynMap again(0);
        TMemoryStream saved;
        map.SaveToStream(saved);
        saved.SetPosition(0);
        again.LoadFromStream(saved);
        EXPECT_EQ(again.LowerLayer->Cells(), c.Lower);
    }
}

TEST_F(MapFileTest, MapsLargerThanThisEditorMakesLoadWhole)
{
    // Sizes an editor patched past the map dialog's 500 makes.
    const std::pair<int32_t, int32_t> sizes[] = {{501, 400}, {600, 600}, {800, 600}, {kMaxMapFileSide, kMaxMapFileSide}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        TZynMap map(0);
        map.SetWidth(width);
        map.SetHeight(height);
        // The marks sit in the last cell of one layer and near the end of the first row of the
        // other, so a lost tail or a wrong row length shows up.
        map.LowerLayer->SetChip(width - 1, height - 1, 5001);
        map.UpperLayer->SetChip(width - 2, 0, 10002);
        map.SaveToFile(Path("large.zym"));
        TZynMap read(0);
        ASSERT_NO_THROW(read.LoadFromFile(Path("large.zym")));
        EXPECT_EQ(read.Width, width);
        EXPECT_EQ(read.Height, height);
        EXPECT_EQ(read.LowerLayer->Cells(), map.LowerLayer->Cells());
        EXPECT_EQ(read.UpperLayer->Cells(), map.UpperLayer->Cells());
    }
}

TEST_F(MapFileTest, ASizeOutsideTheLimitsIsRejectedBeforeTheLayersGrow)
{
    // Sizes are packed like the lengths: 87 68 is 7 * 128 + 104 = 1000 and 8F 50 is 15 * 128 + 80
    // = 2000. The third file shows that a size is refused even when no layer would use it.
    const char* files[] = {
        "02 05 8F FF FF FF 7B 47 00 00",  // width -5
        "02 02 87 68 47 00 00",           // width 1000
        "03 02 8F 50 00",                 // height 2000, without layer chunks
    };
    for (const char* hex : files) {
        SCOPED_TRACE(hex);
        WriteFileBytes(Path("bad.zym"), MapFile(hex));
        TZynMap map(0);
        EXPECT_THROW(map.LoadFromFile(Path("bad.zym")), EReadError);
        SetInsideEditor(true);
        EXPECT_NO_THROW(map.LoadFromFile(Path("bad.zym")));
        SetInsideEditor(false);
        // The map stays what its layers are.
        EXPECT_EQ(map.Width, 20);
        EXPECT_EQ(map.Height, 15);
        EXPECT_EQ(map.LowerLayer->Width(), 20);
        EXPECT_EQ(map.UpperLayer->Height(), 15);
    }
}

TEST_F(MapFileTest, GeneratorTilesNeverCarryOverFromTheMapShownBefore)
{
    TZynMap map(1);
    map.Reset();
    map.SetGeneratorChip(0, 5005);
    map.SetGeneratorChipX(1, 3);
    map.SaveToFile(Path("first.zym"));
    // This file has only the closing 00, so nothing in it overwrites the generator tiles: the load
    // itself has to set them back to 0.
    WriteFileBytes(Path("second.zym"), MapFile("00"));
    TZynMap shown(0);
    shown.LoadFromFile(Path("first.zym"));
    ASSERT_EQ(shown.GetGeneratorChip(0), 5005);
    shown.LoadFromFile(Path("second.zym"));
    EXPECT_EQ(shown.GetGeneratorChip(0), 0);
    EXPECT_EQ(shown.GetGeneratorChipX(1), 0);
}

TEST_F(MapFileTest, MissingAndForeignFilesInAndOutsideTheEditor)
{
    // This signature is ten characters long like the right one, so only its text can give it away.
    WriteFileBytes(Path("foreign.zym"), HexToBytes("0A \"ZynMapTree\" 00"));
    TZynMap map(0);
    EXPECT_THROW(map.LoadFromFile(Path("none.zym")), Exception);
    try {
        map.LoadFromFile(Path("foreign.zym"));
        // Reached only if the load returns normally; FAIL() then ends the test here.
        FAIL();
    } catch (const EReadError& error) {
        EXPECT_STREQ(error.what(), "Invalid signature.");
    }
    SetInsideEditor(true);
    TZynMap inside(0);
    inside.Modified = true;
    // Inside the editor a missing file gives a base map, 20 wide with tile set 1, and clears
    // Modified.
    inside.LoadFromFile(Path("none.zym"));
    EXPECT_EQ(inside.Width, 20);
    EXPECT_EQ(inside.ChipSetId, 1);
    EXPECT_FALSE(inside.Modified);
    EXPECT_NO_THROW(inside.LoadFromFile(Path("foreign.zym")));
}

TEST_F(MapFileTest, AMissingTileSetFallsBackToTheFirst)
{
    WriteFileBytes(Path("seven.zym"), MapFile("01 01 07 00"));
    TZynMap map(0);
    map.LoadFromFile(Path("seven.zym"));
    EXPECT_EQ(map.ChipSetId, 1);
    // The graphic points at the table's own record, so the pointers are compared: correcting
    // ChipSetId without passing the new tile set to the graphic would fail here.
    EXPECT_EQ(map.ChipSetGraphic->ChipSet, ChipSets.Table().FindItem(1));
    WriteFileBytes(Path("five.zym"), MapFile("01 01 05 00"));
    map.LoadFromFile(Path("five.zym"));
    EXPECT_EQ(map.ChipSetId, 5);
    EXPECT_EQ(map.ChipSetGraphic->ChipSet, ChipSets.Table().FindItem(5));
}

TEST_F(MapFileTest, LoadingBringsTheTileSetPictureAndTheCharacterSets)
{
    fs::create_directories(Folder / "ChipSet");
    SyntheticChipSetPicture().SaveToFile(Path("ChipSet/Synth.bmp"));
    fs::create_directories(Folder / "CharSet");
    Picture hero;
    hero.SetFormat(288, 256, 8);
    hero.Palette.resize(256);
    hero.SaveToFile(Path("CharSet/Hero.bmp"));
    // The map stores only the tile-set id. The picture name comes from the table during the load
    // and stands for ChipSet/Synth.bmp without its extension.
    ChipSets.Table().FindItem(2)->PictureName = "Synth";

    TZynMap map(1);
    map.Reset();
    map.ChipSetId = 2;
    map.Events.GetOrCreate(1)->Pages.FindItem(1)->CharSetName = "Hero";
    map.SaveToFile(Path("Map0001.zym"));
    TZynMap loaded(0);
    loaded.LoadFromFile(Path("Map0001.zym"));
    EXPECT_EQ(loaded.ChipSetGraphic->PictureName, "Synth");
    EXPECT_EQ(loaded.CharSetGraphic->IndexOf("Hero"), 0);
    // The name could be set without any picture; a 16 x 16 area that is not empty shows that the
    // pixels arrived too.
    EXPECT_FALSE(loaded.ChipSetGraphic->Sheet.IsAreaEmpty({192, 0, 208, 16}));
    // A missing character set raises outside the editor, after the tile set loaded.
    loaded.Events.GetOrCreate(1)->Pages.FindItem(1)->CharSetName = "Nobody";
    loaded.SaveToFile(Path("Map0002.zym"));
    TZynMap other(0);
    EXPECT_THROW(other.LoadFromFile(Path("Map0002.zym")), Exception);
    SetInsideEditor(true);
    TZynMap inside(0);
    inside.LoadFromFile(Path("Map0002.zym"));
    // Inside the editor the missing set is still listed, at index 0, and the load goes on.
    EXPECT_EQ(inside.CharSetGraphic->IndexOf("Nobody"), 0);
}

TEST_F(MapFileTest, RepeatTypesSetTheLayersWrapping)
{
    TZynMap map(1);
    map.Reset();
    // The type works as two bits: 1 repeats vertically, 2 horizontally, and 3 is both.
    const std::tuple<int32_t, bool, bool> types[] = {{0, false, false}, {1, false, true}, {2, true, false}, {3, true, true}};
    for (const auto& [type, horizontal, vertical] : types) {
        map.SetRepeatType(type);
        EXPECT_EQ(map.IsHorzRepeat(), horizontal);
        EXPECT_EQ(map.IsVertRepeat(), vertical);
        for (TZynMapLayer* layer : {map.LowerLayer.get(), map.UpperLayer.get()}) {
            EXPECT_EQ(layer->HorzWrap, horizontal) << type;
            EXPECT_EQ(layer->VertWrap, vertical) << type;
        }
    }
    // Type 3 is still set from the last pass, so this shows that Reset takes the wrapping off the
    // layer as well.
    map.Reset();
    EXPECT_FALSE(map.LowerLayer->VertWrap);
}

TEST_F(MapFileTest, ShiftMovesCellsAndEventsAround)
{
    TZynMap map(1);
    map.Reset();
    map.LowerLayer->SetChip(19, 4, 5019);
    map.UpperLayer->SetChip(0, 0, 10001);
    TZynEventItem* event = map.Events.GetOrCreate(1);
    event->X = 19;
    event->Y = 14;
    // Shifting wraps even with repeat type 0. On this 20 x 15 map column 19 plus 1 becomes 0; the
    // second shift takes column 0 back to 19 and the event's row 14 on to 0.
    map.Shift(1, 0);
    EXPECT_EQ(map.LowerLayer->GetChip(0, 4), 5019);
    EXPECT_EQ(map.UpperLayer->GetChip(1, 0), 10001);
    EXPECT_EQ(event->X, 0);
    map.Shift(-1, 1);
    EXPECT_EQ(map.LowerLayer->GetChip(19, 5), 5019);
    EXPECT_EQ(event->X, 19);
    EXPECT_EQ(event->Y, 0);
    // The layers keep their own wrapping.
    EXPECT_FALSE(map.LowerLayer->HorzWrap);
}

TEST_F(MapFileTest, ClearLeavesNoMapAtAll)
{
    TZynMap map(4);
    map.Reset();
    map.Events.GetOrCreate(1);
    map.Modified = true;
    // Unlike Reset, which leaves a 20 x 15 map ready for use, Clear leaves size 0 and tile set 0.
    // The layer objects stay, without cells.
    map.Clear();
    EXPECT_EQ(map.Id, 0);
    EXPECT_EQ(map.Width, 0);
    EXPECT_EQ(map.LowerLayer->Cells().size(), 0u);
    EXPECT_EQ(map.Events.Count(), 0);
    EXPECT_EQ(map.ChipSetId, 0);
    EXPECT_FALSE(map.Modified);
}

TEST_F(MapFileTest, ProjectAndWorkCopiesAreFoundWhateverTheCaseOfTheirNames)
{
    TZynMap map(5);
    map.Reset();
    map.LowerLayer->SetChip(1, 1, 5005);
    // LoadFromProject gets only the number 5 and must still match this upper-case name.
    map.SaveToFile(Path("MAP0005.ZYM"));
    TZynMap loaded(0);
    loaded.LoadFromProject(5);
    EXPECT_EQ(loaded.LowerLayer->GetChip(1, 1), 5005);
    // Saving writes over that file rather than beside it.
    loaded.SaveToProject(5);
    EXPECT_FALSE(fs::exists(Folder / "Map0005.zym"));
    loaded.DeleteFromProject(5);
    EXPECT_FALSE(fs::exists(Folder / "MAP0005.ZYM"));
    // The file is already gone: deleting a map that has none is not an error.
    EXPECT_NO_THROW(loaded.DeleteFromProject(5));

    // SaveToTemp gives the map the number it is saved under, so Id goes from 5 to 6.
    loaded.SaveToTemp(6);
    EXPECT_EQ(loaded.Id, 6);
    EXPECT_TRUE(fs::exists(MapWorkFolder() + "Map0006.zym"));
    TZynMap work(0);
    work.LoadFromTemp(6);
    EXPECT_EQ(work.LowerLayer->GetChip(1, 1), 5005);
    work.DeleteFromTemp(6);
    EXPECT_FALSE(fs::exists(MapWorkFolder() + "Map0006.zym"));
}

TEST_F(MapFileTest, AFailedSaveKeepsTheOldFileAndTheModifiedFlag)
{
    TZynMap map(1);
    map.Reset();
    map.SaveToFile(Path("Map0001.zym"));
    const std::string before = ReadFileBytes(Path("Map0001.zym"));
    // The save above cleared the flag, so it is set again. A save may clear it only once the file
    // is written, or unsaved changes would look saved.
    map.Modified = true;
    EXPECT_THROW(map.SaveToFile(Path("missing-folder/Map0001.zym")), Exception);
    EXPECT_TRUE(map.Modified);
    EXPECT_EQ(ReadFileBytes(Path("Map0001.zym")), before);
}
