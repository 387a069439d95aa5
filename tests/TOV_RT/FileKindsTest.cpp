// Whatever stands at the place of a project's file, each reader answers at once and names it.
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/EditorMode.h"
#include "TOV_RT/HelperUtils.h"
#include "TOV_RT/Picture.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "platform/Errors.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// The reader's message: what it raised, or the error it keeps.
struct TProjectReader {
    const char* Name;
    const char* FileName;
    std::function<std::string(const std::string& path)> Read;
};

const std::vector<TProjectReader>& ProjectReaders()
{
    static const std::vector<TProjectReader> readers = {
        {"the database", "TOV_RT.zyd",
         [](const std::string& path) { return ErrorText([&] { TZynDataBase().LoadFromFile(path); }); }},
        {"the database in the editor", "TOV_RT.zyd",
         [](const std::string& path) {
             SetInsideEditor(true);
             TZynDataBase database;
             database.LoadFromFile(path);
             SetInsideEditor(false);
             return database.LoadFailed ? database.LoadError : "loaded";
         }},
        {"a map", "Map0001.zym", [](const std::string& path) { return ErrorText([&] { TZynMap(0).LoadFromFile(path); }); }},
        {"a map in the editor", "Map0001.zym",
         [](const std::string& path) {
             TZynMap map(0);
             map.LoadRecordFromFile(path, false);
             return map.LoadError;
         }},
        {"the map tree", "TOV_RT.zyt", [](const std::string&) { return ErrorText([] { TZynMapTree().LoadFromProject(); }); }},
        {"a picture", "Hero.png", [](const std::string& path) { return ErrorText([&] { Picture().LoadFromFile(path); }); }},
        {"a sheet's picture", "Hero.png",
         [](const std::string& path) { return ErrorText([&] { TCorviaSheet().LoadFromFile(path, true); }); }},
        {"the game title", "TOV_RT.ini",
         [](const std::string&) { return ErrorText([] { ReadGameTitle(ProjectFolder); }); }},
        {"a game disk cut into pieces", "Game.lzh",
         [](const std::string& path) { return ErrorText([&] { SplitFile(path, TestFolder().string(), 10, 10); }); }},
    };
    return readers;
}

}  // namespace

TEST(FileKinds, EveryProjectReaderRefusesWhatIsNotARegularFileAtOnceWithItsName)
{
    const TNoWaitGuard guard;
    const fs::path project = TestFolder() / "Jeu";
    fs::create_directories(project);
    ProjectFolder = project.string() + "/";
    fs::create_directories(MapWorkFolder());
    for (const TProjectReader& reader : ProjectReaders()) {
        const std::string path = (project / reader.FileName).string();
        for (const TNotAFile& kind : NotAFiles()) {
            SCOPED_TRACE(std::string(reader.Name) + ", " + kind.Name);
            kind.Put(path);
            EXPECT_EQ(reader.Read(path), "Impossible de lire le fichier « " + path + " » : " + kind.Reason + ".");
        }
        fs::remove_all(path);
    }
    EXPECT_TRUE(FolderNames(TestFolder()) == std::vector<std::string>{"Jeu"}) << "no piece was cut";
}

TEST(FileKinds, AProjectFileLargerThanMemoryIsRefusedWithItsName)
{
    // Sparse: it takes no disk, but no machine has the memory its bytes would take, nor does any
    // project hold such a file. The editor reopens its last project at every start, so running
    // out of memory there would end every start.
    const fs::path project = TestFolder() / "Jeu";
    fs::create_directories(project);
    ProjectFolder = project.string() + "/";
    for (const TProjectReader& reader : ProjectReaders()) {
        if (std::string(reader.FileName) != "TOV_RT.zyd" && std::string(reader.FileName) != "Map0001.zym")
            continue;
        SCOPED_TRACE(reader.Name);
        const std::string path = (project / reader.FileName).string();
        PutSparseFile(path, 2ull << 40);
        EXPECT_EQ(reader.Read(path), "Impossible de lire le fichier « " + path + " » : le fichier est trop grand.");
        fs::remove(path);
    }
}

TEST(FileKinds, APictureFarLargerThanAnyIsRefusedBeforeItIsRead)
{
    // Sparse: it takes no disk, but would take four gigabytes of memory.
    const std::string path = (TestFolder() / "Panorama.png").string();
    PutSparseFile(path, 4ull << 30);
    const std::string refusal = "Impossible de lire le fichier « " + path + " » : le fichier est trop grand.";
    EXPECT_EQ(ErrorText([&] { Picture().LoadFromFile(path); }), refusal);
    EXPECT_EQ(ErrorText([&] { TCorviaSheet().LoadFromFile(path, true); }), refusal);
}
