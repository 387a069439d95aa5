// The default package and the database template, drawn and written by the build's own
// generators into a fresh folder, then read the way a new project reads them.
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_Animation.h"
#include "TOV_RT/ZD_Animation2.h"
#include "TOV_RT/ZD_ChipSet.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Ground.h"
#include "TOV_RT/ZD_Monster.h"
#include "TOV_RT/ZD_Player.h"
#include "TOV_RT/ZD_System.h"
#include "audio/AudioOutput.h"
#include "audio/MidiPlay.h"
#include "audio/WavePlayer.h"
#include "platform/Process.h"
#include "shell/MaterialBase.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// A material named by the template, and where.
struct TNamed {
    // A view is enough here, because the folder names passed in are string literals; the other two
    // are built from records and must be copied.
    std::string_view Folder;
    std::string Name;
    std::string Where;
};

// Returns the table's own row. An unknown name throws, so a folder name misspelled in this test
// shows up as a failure instead of being skipped.
const TMaterialFolder& FolderRow(std::string_view name)
{
    for (const TMaterialFolder& folder : MaterialFolderTable)
        if (folder.Name == name)
            return folder;
    throw std::runtime_error("no material folder " + std::string(name));
}

void Generate(const fs::path& folder)
{
    // The folder has to exist before the generators run. The first is given the folder, the second
    // the full path of the template file, and each must end with exit code 0 before the test goes
    // on.
    fs::create_directories(folder);
    EXPECT_EQ(TProcess(TOV_MAKE_DEFAULT_PACKAGE, {folder.string()}, folder.string()).Wait(), 0);
    EXPECT_EQ(TProcess(TOV_MAKE_DATABASE_TEMPLATE, {(folder / "TOV_RT.zyd.dat").string()}, folder.string()).Wait(), 0);
}

// Every file of a folder tree by its path inside it, with its bytes.
std::map<std::string, std::string> Files(const fs::path& root)
{
    // The map is sorted by relative path, so two trees compare equal whatever their root folders
    // are and in whatever order the disk lists them.
    std::map<std::string, std::string> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), root).string()] = ReadFileBytes(entry.path());
    return files;
}

// Discards what it is sent: the player needs an output, but the test reads just its event count.
class MidiSink : public TMidiOutput {
public:
    void ShortMessage(uint32_t) override {}
    void LongMessage(const uint8_t*, size_t) override {}
    void Reset() override {}
    void Render(float*, int) override {}
};

// A new project: an empty folder, with the freshly drawn package as its shared package.
class DefaultPackageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Folder = TestFolder();
        // The generated files go to "editor" while "project" stays empty, so a material that is
        // found has to come from the shared package.
        Generate(Folder / "editor");
        fs::create_directories(Folder / "project");
        ProjectFolder = (Folder / "project").string() + "/";
        SetRuntimePackagePath((Folder / "editor" / "QEL").string());
    }

    // Loads a material the way the editor does, raising what the loader raises.
    static void Load(std::string_view folder, const std::string& name)
    {
        // The row's kind decides both the extensions searched for and the loader used below.
        const TMaterialFolder& row = FolderRow(folder);
        const std::string file = RequireMaterialFile(name, folder, MaterialExtensions(row.Kind));
        // A failed ASSERT leaves this function but not the caller's loop, so the remaining
        // materials are still tried.
        ASSERT_FALSE(file.empty());
        // Finding the prefix at position 0 means that the path starts with the package folder.
        ASSERT_EQ(file.rfind(GetRuntimePackagePath(), 0), 0u) << file;
        switch (row.Kind) {
        case TMaterialKind::Picture: {
            Picture picture;
            // Errors of the loader and of the rule check are left to travel up to the caller's
            // EXPECT_NO_THROW.
            LoadBitmapFile(picture, file);
            CheckImportPicture(row, picture);
            // Drawn as the previews draw it: something besides the transparent colour.
            TCorviaSheet sheet;
            sheet.SetSize(picture.Width(), picture.Height());
            sheet.LoadFromFile(file, true);
            // Pixel value 0 stands for the transparent colour. Both loops stop at the first other
            // value, so a picture that is fully transparent is the one that fails.
            bool drawn = false;
            for (int32_t y = 0; y < sheet.Height() && !drawn; ++y)
                for (int32_t x = 0; x < sheet.Width() && !drawn; ++x)
                    drawn = sheet.GetScanLine(y)[x] != 0;
            EXPECT_TRUE(drawn) << file;
            break;
        }
        case TMaterialKind::Music: {
            TManualAudioOutput output;
            TMidiPlayer player(output, std::make_unique<MidiSink>());
            player.Open(file);
            EXPECT_GT(player.EventCount(), 0) << file;
            break;
        }
        case TMaterialKind::Sound: {
            TManualAudioOutput output;
            TWavePlayer player(output);
            // There is nothing to compare afterwards: the test of a sound is that loading it does
            // not throw.
            player.MusicBuffer().LoadFromFile(file);
            break;
        }
        // A movie is not opened; its first four bytes are checked for the RIFF container tag.
        case TMaterialKind::Movie: EXPECT_EQ(ReadFileBytes(file).substr(0, 4), "RIFF") << file; break;
        }
    }

    fs::path Folder;
};

// Every material name that the template's records hold, empty names and "(OFF)" left out.
std::vector<TNamed> NamedMaterials()
{
    // Reads the global tables, so a database must have been loaded before. A material used by
    // several records is listed once for each use, with its own note of where it was named.
    std::vector<TNamed> named;
    const auto add = [&named](std::string_view folder, const std::string& name, const std::string& where) {
        // An empty name and the "no sound" name mean that nothing is to be played or shown, so
        // there is no file to look for.
        if (!name.empty() && name != kNoSoundName)
            named.push_back({folder, name, where});
    };
    // GetItem goes by position, from 0 to Count() - 1, so gaps in the ids do not matter here.
    for (int32_t i = 0; i < DBPlayer->Count(); ++i) {
        const TZynPlayerItem& hero = *DBPlayer->GetItem(i);
        add("CharSet", hero.CharSetName, "hero " + hero.Name);
        add("FaceSet", hero.FaceName, "hero " + hero.Name);
    }
    for (int32_t i = 0; i < DBMonster->Count(); ++i)
        add("Monster", DBMonster->GetItem(i)->PictureName, "monster");
    for (int32_t i = 0; i < DBChipSet->Count(); ++i)
        add("ChipSet", DBChipSet->GetItem(i)->PictureName, "tile set");
    for (int32_t i = 0; i < DBGround->Count(); ++i) {
        const TZynGroundItem& ground = *DBGround->GetItem(i);
        add("Backdrop", ground.BackdropName, "terrain");
        add("Frame", ground.BackgroundName, "terrain");
        add("Frame", ground.ForegroundName, "terrain");
        add("Sound", ground.Sound.Name, "terrain");
    }
    for (int32_t i = 0; i < DBAnimation->Count(); ++i) {
        const TZynAnimationItem& animation = *DBAnimation->GetItem(i);
        // The animation's size decides which of the two sheet folders its picture is looked up in.
        add(animation.Large ? "Battle2" : "Battle", animation.PictureName, "battle animation " + animation.Name);
        for (int32_t t = 0; t < animation.Timings->Count(); ++t)
            add("Sound", animation.Timings->GetItem(t)->Sound.Name, "battle animation " + animation.Name);
    }
    for (int32_t i = 0; i < DBAnimation2->Count(); ++i) {
        const TZynAnimation2Item& set = *DBAnimation2->GetItem(i);
        for (int32_t p = 0; p < set.Poses->Count(); ++p)
            add("BattleCharSet", set.Poses->GetItem(p)->PictureName, "hero battle animation " + set.Name);
        for (int32_t w = 0; w < set.Weapons->Count(); ++w)
            add("BattleWeapon", set.Weapons->GetItem(w)->PictureName, "hero battle animation " + set.Name);
    }
    const TZynSystem& system = *DBSystem;
    add("CharSet", system.RaftCharSet, "raft");
    add("CharSet", system.BoatCharSet, "ship");
    add("CharSet", system.AirshipCharSet, "airship");
    add("Title", system.TitlePicture, "system");
    add("GameOver", system.GameOverPicture, "system");
    add("System", system.SystemGraphic, "system");
    add("System2", system.BattleSystemGraphic, "system");
    add("Backdrop", system.PreviewBackdrop, "system");
    add("Frame", system.FramePicture, "system");
    // A list of pointers avoids copying the records just to read their names.
    for (const TZynMusic* music : {&system.TitleMusic, &system.BattleMusic, &system.VictoryMusic, &system.InnMusic,
                                   &system.RaftMusic, &system.BoatMusic, &system.AirshipMusic, &system.GameOverMusic})
        add("Music", music->Name, "system");
    for (const TZynSound* sound : {&system.CursorSound, &system.DecisionSound, &system.CancelSound,
                                   &system.BuzzerSound, &system.BattleStartSound, &system.EscapeSound,
                                   &system.EnemyAttackSound, &system.EnemyHitSound, &system.AllyHitSound,
                                   &system.EvasionSound, &system.EnemyDefeatedSound, &system.ItemUsedSound})
        add("Sound", sound->Name, "system");
    return named;
}

}  // namespace

TEST_F(DefaultPackageTest, EveryMaterialTheTemplateNamesIsInThePackageAndLoads)
{
    TZynDataBase database;
    database.LoadFromFile((Folder / "editor" / "TOV_RT.zyd.dat").string());
    // The global tables are read from here on, so a failed load ends the test at once.
    ASSERT_FALSE(database.LoadFailed);
    const std::vector<TNamed> named = NamedMaterials();
    for (const TNamed& material : named) {
        SCOPED_TRACE(std::string(material.Folder) + "/" + material.Name + " of the " + material.Where);
        // EXPECT lets the loop go on, so one run reports the failing materials together, each
        // under its trace.
        EXPECT_NO_THROW(Load(material.Folder, material.Name));
    }
    // What a new user finds filled: the hero's poses and weapons, animations on both sheets.
    std::set<std::string_view> folders;
    for (const TNamed& material : named)
        folders.insert(material.Folder);
    // Empty names were skipped above, so a template that names nothing would pass the loop. These
    // folders must have been named at least once.
    for (std::string_view folder : {"Battle", "Battle2", "BattleCharSet", "BattleWeapon", "Frame", "System2"})
        EXPECT_TRUE(folders.contains(folder)) << folder;
    // Follows the hero's own link: hero 1 gives the id of the battle animation set that is then
    // looked up.
    const TZynAnimation2Item& set = *DBAnimation2->FindItem(DBPlayer->FindItem(1)->Animation2Id);
    EXPECT_FALSE(set.Name.empty());
    EXPECT_FALSE(set.Poses->GetItem(1)->PictureName.empty());  // the right hand, which the previews show
    EXPECT_FALSE(set.Weapons->GetItem(0)->Name.empty());
    EXPECT_EQ(DBSystem->RaftIndex, 0);
    // The two vehicles must not be drawn with the same figure.
    EXPECT_NE(DBSystem->BoatIndex, DBSystem->AirshipIndex);
}

TEST_F(DefaultPackageTest, EveryFolderHasAFileItsPickerListsAndEveryPictureMeetsItsRule)
{
    for (const TMaterialFolder& folder : MaterialFolderTable) {
        SCOPED_TRACE(std::string(folder.Name));
        const std::vector<std::string> names = GetMaterialList(folder.Name, MaterialExtensions(folder.Kind));
        // Guards the loop below, which would pass without a single check on an empty list.
        ASSERT_FALSE(names.empty());
        for (const std::string& name : names) {
            // The project is empty, so a listed name must carry the suffix that marks it as coming
            // from the package. Load searches by the bare name, hence the suffix is taken off
            // first.
            ASSERT_TRUE(HasPackageSuffix(name)) << name;
            EXPECT_NO_THROW(Load(folder.Name, StripPackageSuffix(name))) << name;
        }
    }
}

TEST_F(DefaultPackageTest, TheDrawingIsTheSameOnEveryBuildAndStaysSmall)
{
    // A second run into another folder: a time or the folder's path written into a file would make
    // the bytes differ.
    Generate(Folder / "again");
    const std::map<std::string, std::string> first = Files(Folder / "editor");
    EXPECT_EQ(first, Files(Folder / "again"));
    // The sum includes the database template, which Generate writes into the same folder. The
    // limit is 262144 bytes.
    size_t total = 0;
    for (const auto& [name, bytes] : first)
        total += bytes.size();
    EXPECT_LT(total, 256u * 1024) << "the package is built on every machine";
}
