// The templates and the default package that the build puts beside the editor.
#include <filesystem>

#include <gtest/gtest.h>

#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "platform/Paths.h"
#include "tests/support/TestSupport.h"

namespace {

struct TMaterial {
    const char* Folder;
    const char* Name;
    TExtensionList Extensions;
    int32_t MinWidth, MaxWidth, MinHeight, MaxHeight;
};

class DefaultsTest : public ::testing::Test {
protected:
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
        ASSERT_TRUE(std::filesystem::is_regular_file(file)) << m.Folder << "/" << m.Name;
        Picture picture;
        LoadBitmapFile(picture, file);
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
    EXPECT_EQ(ReadFileBytes(music).substr(0, 4), "MThd");
    EXPECT_EQ(ReadFileBytes(sound).substr(0, 4), "RIFF");
}

TEST_F(DefaultsTest, TheDatabaseTemplateLoadsWithItsRecordsAndMaterials)
{
    TZynDataBase database;
    database.LoadFromFile(ProgramFolder() + "TOV_RT.zyd.dat");
    ASSERT_FALSE(database.LoadFailed);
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

}  // namespace

TEST(HelpFileTest, EveryLinkOfTheContentsLeadsToATopic)
{
    const std::string help = ReadFileBytes(std::filesystem::path(ProgramFolder()) / "TovStudio.html");
    ASSERT_FALSE(help.empty());
    int links = 0;
    for (size_t at = help.find("href=\"#"); at != std::string::npos; at = help.find("href=\"#", at + 1)) {
        const size_t start = at + 7;
        const std::string topic = help.substr(start, help.find('"', start) - start);
        EXPECT_NE(help.find("id=\"" + topic + "\""), std::string::npos) << topic;
        ++links;
    }
    EXPECT_GT(links, 0);
    // The material manager's help button opens its topic.
    EXPECT_NE(help.find("id=\"context-177\""), std::string::npos);
}
