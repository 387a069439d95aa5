/*
 * Tests the player from its command line to the drawn scene. ParsePlayerCommand turns arguments
 * into a command, RenderPlayerScene draws the project in a folder for it, and the player program
 * itself is run to see how it ends on bad input. The fixture writes a small project on disk, and
 * tests change its files before rendering. Loading and saving go through the global ProjectFolder,
 * which is set for that work and cleared before rendering, so the scene has only the folder passed
 * to it.
 */
#include <filesystem>

#include <QProcess>

#include <gtest/gtest.h>

#include "TOV_RT/CorviaPng.h"
#include "TOV_RT/Picture.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Ground.h"
#include "TOV_RT/ZD_MonGroup.h"
#include "TOV_RT/ZD_Monster.h"
#include "TOV_RT/ZD_System.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "platform/Errors.h"
#include "platform/Paths.h"
#include "player/PlayerScene.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// A project made from the database template, its tree starting the party on map 1 at (3, 4).
class PlayerSceneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::copy_file(ProgramFolder() + "TOV_RT.zyd.dat", Folder / "TOV_RT.zyd");
        // The folder ends with a slash, like the one passed to RenderPlayerScene.
        ProjectFolder = Folder.string() + "/";
        TZynMapTree tree;
        tree.AddItem(0, 0);
        tree.AddItem(0, 1);
        tree.TCatalogOf::FindItem(1)->Kind = kMapTreeMap;
        tree.StartPositions->PartyMapId = 1;
        tree.StartPositions->PartyX = 3;
        tree.StartPositions->PartyY = 4;
        tree.SaveToProject();
        // Saved as number 1, the map that PartyMapId names; it becomes Map0001.zym.
        TZynMap map(0);
        map.Reset();
        map.SaveToProject(1);
        ProjectFolder.clear();
    }

    // Runs the player as a process of its own and gives its exit code with what it wrote to
    // standard error. The project is its working directory, as no argument names a folder.
    std::pair<int, std::string> RunPlayer(const QStringList& arguments)
    {
        QProcess player;
        player.setWorkingDirectory(QString::fromStdString(Folder.string()));
        player.start(QString::fromStdString(ProgramFolder() + "TOV_RT.exe.dat"), arguments);
        EXPECT_TRUE(player.waitForFinished(20000));
        return {player.exitCode(), player.readAllStandardError().toStdString()};
    }

    const fs::path Folder = TestFolder();
};

}  // namespace

TEST(PlayerCommandTest, CommandLines)
{
    using Args = std::vector<std::string>;
    // TestPlay takes three words: the mode, the title and the window.
    const auto play = ParsePlayerCommand({"TestPlay", "ShowTitle", "Window"});
    ASSERT_TRUE(play);
    EXPECT_EQ(play->Mode, TPlayerMode::TestPlay);
    EXPECT_TRUE(play->ShowTitle);
    EXPECT_FALSE(play->FullScreen);
    // Four numbers follow for a battle: the first is the group (12), the third the condition (3)
    // and the fourth the terrain (7).
    const auto battle = ParsePlayerCommand({"BattleTest", "HideTitle", "FullScreen", "12", "0", "3", "7"});
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->Mode, TPlayerMode::BattleTest);
    EXPECT_TRUE(battle->FullScreen);
    EXPECT_EQ(battle->GroupId, 12);
    EXPECT_EQ(battle->Condition, 3);
    EXPECT_EQ(battle->TerrainId, 7);
    const auto bare = ParsePlayerCommand({});
    ASSERT_TRUE(bare) << "the game as its players start it";
    EXPECT_EQ(bare->Mode, TPlayerMode::TestPlay);
    EXPECT_TRUE(bare->ShowTitle);
    EXPECT_FALSE(bare->FullScreen);
    // One fault each: a missing word, an unknown word, wrong case, a word too many, a battle with
    // the title shown, a negative number and a number too few.
    for (const Args& wrong : {Args{"TestPlay", "HideTitle"}, Args{"TestPlay", "Title", "Window"},
                              Args{"testplay", "HideTitle", "Window"}, Args{"TestPlay", "HideTitle", "Window", "x"},
                              Args{"BattleTest", "ShowTitle", "Window", "1", "0", "0", "0"},
                              Args{"BattleTest", "HideTitle", "Window", "-1", "0", "0", "0"},
                              Args{"BattleTest", "HideTitle", "Window", "1", "0", "0"}})
        EXPECT_FALSE(ParsePlayerCommand(wrong)) << wrong.size();
}

TEST(PlayerWindowTest, TheSceneShowsWholeAtTwiceItsSizeWhereThereIsRoomElseAsLargeAsFits)
{
    // The scene is 320 x 240, so twice its size is 640 x 480. In 1920 x 1080 it is centred at
    // (1920 - 640) / 2 = 640 and (1080 - 480) / 2 = 300. A width of 533 allows a height of 533 * 3
    // / 4 = 399, rounded down; a height of 300 allows a width of 400, which leaves 200 on each
    // side of 800.
    const std::pair<QSize, QRect> cases[] = {
        {{640, 480}, {0, 0, 640, 480}},
        {{1920, 1080}, {640, 300, 640, 480}},  // full screen: centred, never larger
        {{533, 400}, {0, 0, 533, 399}},
        {{800, 300}, {200, 0, 400, 300}},
        {{320, 240}, {0, 0, 320, 240}},
    };
    for (const auto& [client, shown] : cases)
        EXPECT_EQ(PlayerSceneRect(client), shown) << client.width() << "x" << client.height();
    // An 800 x 600 screen holds the doubled scene with its window's frame; a smaller one a smaller scene.
    EXPECT_EQ(PlayerWindowSize({800, 600}), QSize(640, 480));
    EXPECT_EQ(PlayerWindowSize({1024, 768}), QSize(640, 480));
    // The doubled scene would fill this screen and leave nothing for the window's frame, so the
    // size must shrink.
    const QSize small = PlayerWindowSize({640, 480});
    EXPECT_LE(small.width(), 640);
    EXPECT_LE(small.height(), 480 - 24);
    // The shape stays 4 to 3; one pixel is allowed for rounding to whole sizes.
    EXPECT_NEAR(small.width() * 3.0 / 4, small.height(), 1);
}

TEST_F(PlayerSceneTest, ShowsTheStartMapAndTheMonsterGroup)
{
    // The start is cell (3, 4) and a cell is 16 pixels wide, so the cell covers x 48 to 63 and y
    // 64 to 79. The pixel read below, (49, 72), lies beside its left edge, halfway down, where the
    // frame runs.
    const QImage map = RenderPlayerScene(Folder.string() + "/", *ParsePlayerCommand({"TestPlay", "HideTitle", "Window"}));
    EXPECT_EQ(map.size(), QSize(kPlayerScreenWidth, kPlayerScreenHeight));
    // The party's cell on a 20 x 15 map is framed in white.
    EXPECT_EQ(map.pixelColor(3 * 16 + 1, 4 * 16 + 8), QColor(Qt::white));
    // Group 1 on terrain 1 of the template; only the size is compared here, as the pixels of a
    // battle have a test of their own.
    const QImage battle =
        RenderPlayerScene(Folder.string() + "/", *ParsePlayerCommand({"BattleTest", "HideTitle", "Window", "1", "0", "0", "1"}));
    EXPECT_EQ(battle.size(), QSize(kPlayerScreenWidth, kPlayerScreenHeight));
}

// A paletted picture: a border of palette index 0 around a block of index 1.
Picture FramedPicture(int32_t width, int32_t height, TPaletteEntry border, TPaletteEntry inside)
{
    Picture picture;
    picture.Palette = {border, inside};
    picture.SetFormat(width, height, 8);
    // The border is 4 pixels wide: in a 40 x 30 picture, index 1 fills x 4 to 35 and y 4 to 25.
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width; ++x)
            picture.ScanLine(y)[x] = x > 3 && y > 3 && x < width - 4 && y < height - 4 ? 1 : 0;
    return picture;
}

TEST_F(PlayerSceneTest, TheBattleTestDrawsTheMonstersWithTheirTransparentColourOnTheChosenBackground)
{
    const auto write = [this](const char* file, const Picture& picture) {
        fs::create_directories((Folder / file).parent_path());
        WriteFileBytes(Folder / file, WritePng(picture));
    };
    // Index 0, the border, is the transparent colour. Each picture has its own colours, so a pixel
    // of the scene tells which picture it came from: red for the monster, blue for the backdrop,
    // green for the frame's background and yellow for its foreground.
    write("Monster/Gluant.png", FramedPicture(40, 30, {255, 0, 255, 0}, {255, 0, 0, 0}));
    write("Backdrop/Prairie.png", FramedPicture(320, 240, {0, 0, 255, 0}, {0, 0, 255, 0}));
    write("Frame/Fond.png", FramedPicture(320, 240, {0, 255, 0, 0}, {0, 255, 0, 0}));
    // The black border should never show; where it lies, the background must come through.
    write("Frame/Avant.png", FramedPicture(320, 240, {0, 0, 0, 0}, {255, 255, 0, 0}));
    // Rewrites the project's database with one monster in group 1 and the given preview settings.
    // It loads what the last call saved, so it can be called again with other values.
    const auto prepare = [this](const std::string& backdrop, int32_t frameTerrain) {
        ProjectFolder = Folder.string() + "/";
        TZynDataBase database;
        database.LoadFromProject();
        DBMonster->TCatalogOf<TZynMonsterItem>::FindItem(1)->PictureName = "Gluant";
        TZynMonGroupItem& group = *DBMonGroup->TCatalogOf<TZynMonGroupItem>::FindItem(1);
        // Always deletes the first member left, since the list shrinks with each Delete; on a
        // second call this removes the monster the first one added.
        while (group.Members->Count() > 0)
            group.Members->Delete(group.Members->GetItem(0)->Id);
        TZynMonGroupMonsterItem& member = *group.Members->Append();
        member.MonsterId = 1;
        member.X = 100;
        member.Y = 80;
        // These two settings choose what lies behind the monsters when the command's own terrain
        // is 0, as it is in battle below.
        DBSystem->PreviewBackdrop = backdrop;
        DBSystem->PreviewTerrainId = frameTerrain;
        // Terrain 1 gets its frames on every call, but they show only when frameTerrain is 1.
        TZynGroundItem& terrain = *DBGround->TCatalogOf<TZynGroundItem>::FindItem(1);
        terrain.FrameBackdrop = 1;
        terrain.BackgroundName = "Fond";
        terrain.ForegroundName = "Avant";
        terrain.UseForeground = 1;
        ASSERT_TRUE(database.SaveToProject());
        // Cleared after the save, which still needs it.
        ProjectFolder.clear();
    };
    const auto battle = [this] {
        return RenderPlayerScene(Folder.string() + "/",
                                 *ParsePlayerCommand({"BattleTest", "HideTitle", "Window", "1", "0", "0", "0"}));
    };
    // The monster's 40 x 30 picture is centred on (100, 80): its border lets the backdrop through.
    prepare("Prairie", 0);
    QImage scene = battle();
    // A 40 x 30 picture centred on (100, 80) starts at (80, 65). So (100, 80) is its pixel (20,
    // 15), inside the block, and (81, 66) is its pixel (1, 1), in the border.
    EXPECT_EQ(scene.pixelColor(100, 80), QColor(255, 0, 0));
    EXPECT_EQ(scene.pixelColor(81, 66), QColor(0, 0, 255));
    EXPECT_EQ(scene.pixelColor(5, 5), QColor(0, 0, 255));

    // A terrain with frames: the background, then the foreground keyed on it.
    prepare("Prairie", 1);
    scene = battle();
    // Still red, so the monster is drawn after the foreground, whose yellow block covers this
    // place too.
    EXPECT_EQ(scene.pixelColor(100, 80), QColor(255, 0, 0));
    // (2, 2) lies in the foreground's border and shows the background's green; (200, 200) lies in
    // its block and shows yellow.
    EXPECT_EQ(scene.pixelColor(2, 2), QColor(0, 255, 0));
    EXPECT_EQ(scene.pixelColor(200, 200), QColor(255, 255, 0));
}

TEST_F(PlayerSceneTest, AStartOffTheMapShowsAtItsNearestCell)
{
    // The map is 20 x 15, so columns end at 19 and rows at 14. Each coordinate is brought in by
    // itself: (-1, 15), one cell off both ways, shows at (0, 14). The extremes of int32_t would
    // overflow if they were multiplied by the cell size before being limited.
    const struct {
        int32_t X, Y;
        int Column, Row;
    } cases[] = {{INT32_MAX, INT32_MIN, 19, 0}, {INT32_MIN, INT32_MAX, 0, 14}, {-1, 15, 0, 14}};
    for (const auto& c : cases) {
        ProjectFolder = Folder.string() + "/";
        TZynMapTree tree;
        // The saved tree is loaded and changed, so the map entry and its start map stay as SetUp
        // made them.
        tree.LoadFromProject();
        tree.StartPositions->PartyX = c.X;
        tree.StartPositions->PartyY = c.Y;
        tree.SaveToProject();
        ProjectFolder.clear();
        const QImage map = RenderPlayerScene(Folder.string() + "/", *ParsePlayerCommand({"TestPlay", "HideTitle", "Window"}));
        EXPECT_EQ(map.pixelColor(c.Column * 16 + 1, c.Row * 16 + 8), QColor(Qt::white)) << c.X << ", " << c.Y;
    }
}

TEST_F(PlayerSceneTest, MapsMadeByAPatchedEditorArePlayed)
{
    // Replaces map 1 with larger ones; the three sizes differ in shape, and one has an odd width.
    for (const auto& [width, height] : {std::pair{600, 600}, std::pair{501, 400}, std::pair{800, 600}}) {
        ProjectFolder = Folder.string() + "/";
        TZynMap map(0);
        map.Reset();
        map.SetWidth(width);
        map.SetHeight(height);
        map.SaveToProject(1);
        ProjectFolder.clear();
        // Declared outside the macro, whose statement has a scope of its own, so that the scene
        // can be checked afterwards.
        QImage scene;
        ASSERT_NO_THROW(scene = RenderPlayerScene(Folder.string() + "/",
                                                  *ParsePlayerCommand({"TestPlay", "HideTitle", "Window"})))
            << width << " x " << height;
        // The start is near the top left corner, so its cell is framed at the same pixel as on the
        // small map.
        EXPECT_EQ(scene.pixelColor(3 * 16 + 1, 4 * 16 + 8), QColor(Qt::white));
    }
}

TEST_F(PlayerSceneTest, AProjectThatDoesNotLoadFails)
{
    const TPlayerCommand play = *ParsePlayerCommand({"TestPlay", "HideTitle", "Window"});
    // The damage adds up from here: first the map is missing, then the tree as well, then the
    // database is no database.
    fs::remove(Folder / "Map0001.zym");
    EXPECT_THROW(RenderPlayerScene(Folder.string() + "/", play), std::exception);
    fs::remove(Folder / "TOV_RT.zyt");
    EXPECT_THROW(RenderPlayerScene(Folder.string() + "/", play), std::exception);
    WriteFileBytes(Folder / "TOV_RT.zyd", "pas une base");
    EXPECT_THROW(RenderPlayerScene(Folder.string() + "/", play), std::exception);
    const TPlayerCommand battle = *ParsePlayerCommand({"BattleTest", "HideTitle", "Window", "1", "0", "0", "1"});
    // The template's database is put back over the bad one, while the map and the tree stay
    // missing.
    fs::copy_file(ProgramFolder() + "TOV_RT.zyd.dat", Folder / "TOV_RT.zyd", fs::copy_options::overwrite_existing);
    // The database loads again, so what fails is the group: there is no 9999.
    EXPECT_THROW(RenderPlayerScene(Folder.string() + "/", *ParsePlayerCommand({"BattleTest", "HideTitle", "Window",
                                                                               "9999", "0", "0", "1"})),
                 std::exception);
    // The same project with group 1 plays, so a battle test needs neither the tree nor a map.
    EXPECT_NO_THROW(RenderPlayerScene(Folder.string() + "/", battle));
}

// A project file whose bytes are not what its format says is named in French, never by the
// reader's own words.
TEST_F(PlayerSceneTest, AFileThatIsNotWhatItsFormatSaysIsNamed)
{
    const TPlayerCommand play = *ParsePlayerCommand({"TestPlay", "HideTitle", "Window"});
    for (const char* name : {"TOV_RT.zyd", "TOV_RT.zyt", "Map0001.zym"}) {
        const fs::path path = Folder / name;
        // Kept to put the file back, so that only one file at a time is spoilt.
        const std::string bytes = ReadFileBytes(path);
        std::string signature = bytes;
        // The first byte is the signature's length and its letters follow, so that length is also
        // the index of the last letter: with a length of 10, the letters are bytes 1 to 10. The
        // cast keeps a byte above 127 from becoming a negative index.
        signature[static_cast<uint8_t>(bytes[0])] = 'x';  // the signature's last letter
        // One copy is whole but has the wrong signature; the other has the right one and ends
        // halfway.
        for (const std::string& spoilt : {signature, bytes.substr(0, bytes.size() / 2)}) {
            SCOPED_TRACE(name + std::string(spoilt == signature ? ": signature" : ": cut short"));
            WriteFileBytes(path, spoilt);
            // Caught by hand so that the whole message can be compared; an exception of another
            // type leaves the test and fails it.
            try {
                RenderPlayerScene(Folder.string() + "/", play);
                ADD_FAILURE() << "played";
            } catch (const EReadError& error) {
                EXPECT_EQ(error.what(), "Le fichier « " + path.string() + " » est incomplet ou endommagé.");
            }
        }
        WriteFileBytes(path, bytes);
    }
    // With the three files restored the project plays, so the failures above came from the spoilt
    // bytes alone.
    EXPECT_NO_THROW(RenderPlayerScene(Folder.string() + "/", play));

    // A picture cut short that the map names is no fault of the map's file.
    ProjectFolder = Folder.string() + "/";
    TZynMap map(0);
    map.Reset();
    // The picture is named by page 1 of event 1, so it is reached only through the map.
    map.Events.GetOrCreate(1)->Pages.FindItem(1)->CharSetName = "Hero";
    map.SaveToProject(1);
    ProjectFolder.clear();
    // Two bytes, the mark that opens a BMP file, with no header after it.
    WriteFileBytes(Folder / "CharSet" / "Hero.bmp", "BM");
    try {
        RenderPlayerScene(Folder.string() + "/", play);
        ADD_FAILURE() << "played";
    } catch (const std::exception& error) {
        // Only the map's name is ruled out; the error may be of any type and wording.
        EXPECT_EQ(std::string(error.what()).find("Map0001.zym"), std::string::npos) << error.what();
    }
}

TEST_F(PlayerSceneTest, ThePlayerEndsWithAMessageWhenTheProjectDoesNotLoad)
{
    fs::remove(Folder / "TOV_RT.zyt");
    // Run as a real process, as the exit code and the text on standard error are what its caller
    // gets.
    const auto [code, message] = RunPlayer({"TestPlay", "HideTitle", "Window"});
    EXPECT_EQ(code, 1);
    EXPECT_NE(message.find("Le projet n'a pas pu être chargé"), std::string::npos) << message;
    // An argument the parser refuses also ends with 1, so only the message tells the two cases
    // apart.
    const auto [wrongCode, wrongMessage] = RunPlayer({"Jouer"});
    EXPECT_EQ(wrongCode, 1);
    EXPECT_NE(wrongMessage.find("Ligne de commande invalide"), std::string::npos) << wrongMessage;
}
