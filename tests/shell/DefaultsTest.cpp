// The templates and the default package that the build puts beside the editor.
#include <algorithm>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/GR_ChipSet.h"
#include "TOV_RT/MapEditUtils.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_ChipSet.h"
#include "TOV_RT/ZD_DataBase.h"
#include "platform/Paths.h"
#include "tests/support/TestSupport.h"

namespace {

struct TMaterial {
    const char* Folder;
    const char* Name;
    TExtensionList Extensions;
    // The limits are inclusive, and equal ones demand an exact size: "Monde" must be 480 by 256,
    // while "Gelee" may be 16 to 200 wide and 16 to 240 high.
    int32_t MinWidth, MaxWidth, MinHeight, MaxHeight;
};

class DefaultsTest : public ::testing::Test {
protected:
    // Unlike a test that generates its package, these read the folder placed beside the program,
    // so the build must have put it there.
    void SetUp() override { SetRuntimePackagePath(ProgramFolder() + "QEL"); }
};

TEST_F(DefaultsTest, ThePackageHoldsTheNineteenFolders)
{
    for (std::string_view folder : MaterialFolders)
        EXPECT_TRUE(std::filesystem::is_directory(GetRuntimePackagePath() + std::string(folder))) << folder;
}

TEST_F(DefaultsTest, EveryPictureIsPalettedAndMeetsItsFoldersRule)
{
    const TMaterial pictures[] = {
        {"ChipSet", "Monde", PictureExtensions, 480, 480, 256, 256},
        {"CharSet", "Heros", PictureExtensions, 288, 288, 256, 256},
        {"FaceSet", "Heros", PictureExtensions, 192, 192, 192, 192},
        {"System", "Systeme", PictureExtensions, 160, 160, 80, 80},
        {"Title", "Titre", PictureExtensions, 320, 320, 240, 240},
        {"GameOver", "Fin", PictureExtensions, 320, 320, 240, 240},
        {"Backdrop", "Plaine", PictureExtensions, 320, 320, 160, 100000},
        {"Monster", "Gelee", PictureExtensions, 16, 200, 16, 240},
        {"Panorama", "Ciel", PictureExtensions, 80, 640, 80, 480},
    };
    for (const TMaterial& m : pictures) {
        const std::string file = FindMaterialFile(m.Name, m.Folder, m.Extensions);
        // Stops before the loader is given a path with no file behind it, and tells which material
        // is missing.
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << m.Folder << "/" << m.Name;
        Picture picture;
        LoadBitmapFile(picture, file);
        // Eight bits per pixel means that the pixels are indices into a palette.
        EXPECT_EQ(picture.BitsPerPixel(), 8) << file;
        EXPECT_GE(picture.Width(), m.MinWidth) << file;
        EXPECT_LE(picture.Width(), m.MaxWidth) << file;
        EXPECT_GE(picture.Height(), m.MinHeight) << file;
        EXPECT_LE(picture.Height(), m.MaxHeight) << file;
    }
}

TEST_F(DefaultsTest, TheMusicAndTheSoundAreThere)
{
    const std::string music = FindMaterialFile("Theme", "Music", MusicExtensions);
    const std::string sound = FindMaterialFile("Curseur", "Sound", SoundExtensions);
    ASSERT_TRUE(std::filesystem::is_regular_file(music));
    ASSERT_TRUE(std::filesystem::is_regular_file(sound));
    // "MThd" opens a standard MIDI file and "RIFF" a wave file, so this catches a file of the
    // wrong kind under the right name.
    EXPECT_EQ(ReadFileBytes(music).substr(0, 4), "MThd");
    EXPECT_EQ(ReadFileBytes(sound).substr(0, 4), "RIFF");
}

TEST_F(DefaultsTest, TheDatabaseTemplateLoadsWithItsRecordsAndMaterials)
{
    TZynDataBase database;
    database.LoadFromFile(ProgramFolder() + "TOV_RT.zyd.dat");
    ASSERT_FALSE(database.LoadFailed);
    // The records are linked by id from 1 on: hero 1 is the first party member, and monster group
    // 1 holds monster 1. The material names are those whose files the tests above look for.
    const TZynPlayerItem& hero = *DBPlayer->FindItem(1);
    EXPECT_FALSE(hero.Name.empty());
    EXPECT_EQ(hero.CharSetName, "Heros");
    EXPECT_EQ(hero.FaceName, "Heros");
    EXPECT_EQ(DBChipSet->FindItem(1)->PictureName, "Monde");
    EXPECT_EQ(DBMonster->FindItem(1)->PictureName, "Gelee");
    const TZynMonGroupItem& group = *DBMonGroup->FindItem(1);
    ASSERT_EQ(group.Members->Count(), 1);
    EXPECT_EQ(group.Members->GetItem(0)->MonsterId, 1);
    EXPECT_EQ(DBSystem->SystemGraphic, "Systeme");
    EXPECT_EQ(DBSystem->TitlePicture, "Titre");
    EXPECT_EQ(DBSystem->GameOverPicture, "Fin");
    EXPECT_EQ(DBSystem->TitleMusic.Name, "Theme");
    EXPECT_EQ(DBSystem->CursorSound.Name, "Curseur");
    EXPECT_EQ(DBSystem->GetPartyMember(0), 1);
}

// The default tile set drawn tile by tile, as the map views draw it.
class DefaultTileSetTest : public DefaultsTest {
protected:
    // Colour parts on the scale of 0 to 255, so that tests can compare them with plain margins.
    struct TRgb {
        int R, G, B;
        bool operator==(const TRgb&) const = default;
    };

    void SetUp() override
    {
        // The base goes first, because the package path has to be set before the graphic is given
        // a tile set whose picture is in that package.
        DefaultsTest::SetUp();
        ChipSet.PictureName = "Monde";
        Graphic.SetChipSet(&ChipSet);
        Board.SetSize(16, 16);
    }

    void Draw(int32_t value, int32_t counter = 0)
    {
        // Cleared first, so that pixels the tile leaves undrawn do not show the tile drawn before.
        Board.Clear();
        Graphic.DrawTile(Board, 0, 0, 16, false, value, counter);
    }

    TRgb Pixel(int32_t x, int32_t y) const
    {
        // A pixel holds 5 bits of red, 6 of green and 5 of blue. The shifts bring them to one
        // scale but leave the low bits zero: 0xFFFF gives 248, 252, 248.
        const uint16_t p = Board.GetScanLine(y)[x];
        return {(p >> 11) << 3, ((p >> 5) & 63) << 2, (p & 31) << 3};
    }

    // Blue must lead red by more than 40 and also exceed green: (40, 100, 200) is water, while
    // black is not, since 0 is not above 40.
    static bool IsWater(TRgb c) { return c.B > c.R + 40 && c.B > c.G; }

    // The pixels along the tile's four sides.
    std::vector<TRgb> Ring() const
    {
        // Gives 64 entries for 60 pixels, as the four corners come twice. That does no harm to
        // tests for one common colour.
        std::vector<TRgb> ring;
        for (int32_t i = 0; i < 16; ++i)
            for (const TPoint p : {TPoint{i, 0}, TPoint{i, 15}, TPoint{0, i}, TPoint{15, i}})
                ring.push_back(Pixel(p.X, p.Y));
        return ring;
    }

    // Declared before Graphic, which is given its address, so it is destroyed after it.
    TZynChipSetItem ChipSet{1};
    TZynChipSetGraphic Graphic;
    TCorviaBoard Board;
};

TEST_F(DefaultTileSetTest, OpenWaterIsWaterInEveryPixelOfEveryFrame)
{
    // A new map is all value 0; 2000 is deep water.
    for (const int32_t value : {0, 2000})
        for (const int32_t counter : {0, 24, 48, 72}) {
            Draw(value, counter);
            for (int32_t y = 0; y < 16; ++y)
                for (int32_t x = 0; x < 16; ++x)
                    ASSERT_TRUE(IsWater(Pixel(x, y))) << value << " at " << x << "," << y << " counter " << counter;
        }
}

TEST_F(DefaultTileSetTest, WaterBesideLandShowsAShoreOnThatSideOnly)
{
    // Mask tells on which sides the neighbours are land. The pixel at Shore must then not be
    // water, and the one at Open must still be.
    struct TCase {
        int32_t Mask;
        TPoint Shore, Open;
    };
    const TCase cases[] = {
        {0xFF, {0, 8}, {8, 8}},                  // land all round: a pond
        {kNeighbourLeft, {0, 8}, {15, 8}},       // land on the left
        {kNeighbourTop, {8, 0}, {8, 15}},        // land above
        {kNeighbourBottomRight, {15, 15}, {15, 8}},  // land only at the corner
    };
    for (const TCase& c : cases) {
        // The first water starts at value 0, so its shape number is the tile value; another
        // autotile would need its base added.
        Draw(AutoTileShapeOfMask(c.Mask));
        EXPECT_FALSE(IsWater(Pixel(c.Shore.X, c.Shore.Y))) << c.Mask;
        EXPECT_TRUE(IsWater(Pixel(c.Open.X, c.Open.Y))) << c.Mask;
    }
}

TEST_F(DefaultTileSetTest, PlainTilesShowTheirOwnGroundWithoutWater)
{
    // These are the 144 plain tiles, 24 palette rows of six.
    for (int32_t value = 5000; value <= 5143; ++value) {
        Draw(value);
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t x = 0; x < 16; ++x)
                ASSERT_FALSE(IsWater(Pixel(x, y))) << value << " at " << x << "," << y;
    }
    Draw(5000);
    const TRgb grass = Pixel(0, 0);
    EXPECT_GT(grass.G, grass.R + 40);
    EXPECT_GT(grass.G, grass.B + 40);
}

TEST_F(DefaultTileSetTest, AutotilesShowAnEdgeOnlyWhereTheirNeighboursDiffer)
{
    for (int32_t index = 0; index < 12; ++index) {
        // The autotiles lie 50 values apart, so index 11 starts at 4550.
        const int32_t base = 4000 + 50 * index;
        Draw(base);  // surrounded by itself: no edge anywhere
        // The centre pixel gives the ground colour that the sides are compared with, so the test
        // does not depend on a particular colour.
        const TRgb fill = Pixel(8, 8);
        for (const TRgb& c : Ring())
            ASSERT_EQ(c, fill) << base;
        Draw(base + 46);  // alone: an edge all round
        const TRgb edge = Pixel(0, 0);
        EXPECT_NE(edge, fill) << base;
        EXPECT_EQ(Pixel(8, 8), fill) << base;
        for (const TRgb& c : Ring())
            ASSERT_EQ(c, edge) << base + 46;
        Draw(base + 49);  // as the palette shows it
        EXPECT_EQ(Pixel(8, 8), fill) << base + 49;
        EXPECT_EQ(Graphic.GetAutoTileLink(6 + index), -1) << "no autotile joins another";
    }
}

TEST_F(DefaultTileSetTest, AnimatedTilesChangeFromFrameToFrame)
{
    for (const int32_t value : {3000, 3050, 3100}) {
        Draw(value, 0);
        // Copied, because the next Draw overwrites the board. Reading 16 * 16 pixels from row 0
        // relies on the rows following one another without gaps.
        const std::vector<uint16_t> first(Board.GetScanLine(0), Board.GetScanLine(0) + 16 * 16);
        Draw(value, 6);
        EXPECT_FALSE(std::equal(first.begin(), first.end(), Board.GetScanLine(0))) << value;
    }
}

}  // namespace

TEST(HelpFileTest, EveryLinkOfTheContentsLeadsToATopic)
{
    const std::string help = ReadFileBytes(std::filesystem::path(ProgramFolder()) / "TovStudio.html");
    ASSERT_FALSE(help.empty());
    int links = 0;
    for (size_t at = help.find("href=\"#"); at != std::string::npos; at = help.find("href=\"#", at + 1)) {
        // The search text is seven characters long, so the topic starts at at + 7 and runs to the
        // closing quote: href="#map" yields map, for which id="map" must exist.
        const size_t start = at + 7;
        const std::string topic = help.substr(start, help.find('"', start) - start);
        EXPECT_NE(help.find("id=\"" + topic + "\""), std::string::npos) << topic;
        ++links;
    }
    // Without this, a page with no links at all would pass.
    EXPECT_GT(links, 0);
    // The material manager's help button opens its topic.
    EXPECT_NE(help.find("id=\"context-177\""), std::string::npos);
}
