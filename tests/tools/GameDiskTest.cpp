#include <sys/stat.h>

#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/unlha/Unlha.h"
#include "tests/platform/ArchiveSamples.h"
#include "tests/support/TestSupport.h"
#include "tools/setup/GameDisk.h"

namespace fs = std::filesystem;

namespace {

// A disk folder as the packer writes it: the installer, Setup.ini and the project's archive,
// whole or cut into pieces of the given size.
fs::path MakeDisk(const fs::path& folder, const fs::path& project, size_t pieceSize)
{
    const fs::path disk = folder / "disk";
    fs::create_directories(disk);
    WriteFileBytes(folder / "Response.lst",
                   "\"" + project.string() +
                       "/\"\r\nMusic\r\nMovie\r\nPicture\r\nCharSet\r\nTOV_RT.*\r\nMap????.zym\r\n");
    const fs::path archive = folder / "Mon Jeu.lzh";
    EXPECT_EQ(Unlha(nullptr, PackerCommand(archive, folder / "Response.lst").c_str(), nullptr, 0), 0);
    const std::string bytes = ReadFileBytes(archive);
    int pieces = 0;
    if (pieceSize == 0) {
        fs::copy_file(archive, disk / "Mon Jeu.lzh");
    } else {
        for (size_t at = 0; at < bytes.size(); at += pieceSize)
            WriteFileBytes(disk / ("Mon Jeu" + Format(".%.3d", ++pieces)), bytes.substr(at, pieceSize));
    }
    WriteFileBytes(disk / "Setup.ini", "[Setup]\r\nProjectName=Mon Jeu\r\nGameTitle=La Qu\xEAte\r\nDiskNumber=" +
                                           std::to_string(pieces) + "\r\n");
    fs::copy_file(ProgramFolder() + "Setup.exe.dat", disk / "Setup.exe");
    return disk;
}

int RunSetup(const fs::path& disk, const fs::path& destination)
{
    TProcess setup((disk / "Setup.exe").string(), {destination.string()}, disk.string());
    return setup.Wait();
}

}  // namespace

TEST(GameDisk, SetupIniNamesTheGameAndItsPieces)
{
    const fs::path folder = TestFolder();
    WriteFileBytes(folder / "setup.INI", "[Setup]\r\nProjectName=Mon Jeu\r\nGameTitle=La Qu\xEAte\r\nDiskNumber=3\r\n");
    WriteFileBytes(folder / "MON JEU.001", "found in another case");
    const TGameDisk disk = TGameDisk::Read(folder.string());
    EXPECT_EQ(disk.ProjectName, "Mon Jeu");
    EXPECT_EQ(disk.GameTitle, "La Quête");
    EXPECT_EQ(disk.ArchiveFiles(),
              (std::vector<std::string>{folder.string() + "/MON JEU.001", folder.string() + "/Mon Jeu.002",
                                        folder.string() + "/Mon Jeu.003"}));

    WriteFileBytes(folder / "setup.INI", "[Setup]\r\nProjectName=Mon Jeu\r\n");
    const TGameDisk whole = TGameDisk::Read(folder.string());
    EXPECT_EQ(whole.GameTitle, "Mon Jeu");
    EXPECT_EQ(whole.ArchiveFiles(), std::vector<std::string>{folder.string() + "/Mon Jeu.lzh"});

    for (const char* settings : {"[Setup]\r\nProjectName=../Mon Jeu\r\n", "[Setup]\r\nGameTitle=Sans nom\r\n",
                                 "[Setup]\r\nProjectName=Jeu\r\nDiskNumber=-1\r\n"}) {
        WriteFileBytes(folder / "setup.INI", settings);
        EXPECT_NE(ErrorText([&] { TGameDisk::Read(folder.string()); }).find("ne décrit pas de jeu"), std::string::npos);
    }
    EXPECT_EQ(ErrorText([&] { TGameDisk::Read((folder / "empty").string()); }),
              "Le fichier « Setup.ini » est introuvable dans « " + (folder / "empty").string() +
                  "/ » : ce dossier n'est pas un disque de jeu.");
}

TEST(GameDisk, SetupInstallsTheGameFromAWholeArchiveOrItsPieces)
{
    const fs::path folder = TestFolder();
    MakeSampleProject(folder / "project");
    const auto project = TreeContents(folder / "project");

    const fs::path whole = MakeDisk(folder / "whole", folder / "project", 0);
    EXPECT_EQ(RunSetup(whole, folder / "installed whole"), 0);
    EXPECT_EQ(TreeContents(folder / "installed whole"), project);
    EXPECT_NE(fs::status(folder / "installed whole" / "TOV_RT.exe").permissions() & fs::perms::owner_exec,
              fs::perms::none);

    const fs::path pieces = MakeDisk(folder / "pieces", folder / "project", 100000);
    EXPECT_EQ(RunSetup(pieces, folder / "installed pieces"), 0);
    EXPECT_EQ(TreeContents(folder / "installed pieces"), project);

    // A second install over the first replaces the game's files and keeps the player's own.
    WriteFileBytes(folder / "installed pieces" / "Save01.lsd", "partie");
    WriteFileBytes(folder / "installed pieces" / "TOV_RT.ini", "modifié");
    EXPECT_EQ(RunSetup(whole, folder / "installed pieces"), 0);
    auto updated = TreeContents(folder / "installed pieces");
    EXPECT_EQ(updated.at("Save01.lsd"), "partie");
    updated.erase("Save01.lsd");
    EXPECT_EQ(updated, project);

    // Without its last piece the disk says it failed and installs nothing: a new folder is not
    // left behind, an existing one keeps what it held.
    const int32_t count = TGameDisk::Read(pieces.string()).DiskNumber;
    ASSERT_GT(count, 3);
    fs::remove(pieces / ("Mon Jeu" + Format(".%.3d", count)));
    EXPECT_EQ(RunSetup(pieces, folder / "installed short"), 1);
    EXPECT_FALSE(fs::exists(folder / "installed short"));
    fs::create_directories(folder / "kept");
    WriteFileBytes(folder / "kept" / "Save01.lsd", "partie");
    EXPECT_EQ(RunSetup(pieces, folder / "kept"), 1);
    EXPECT_EQ(TreeContents(folder / "kept"), (std::map<std::string, std::string>{{"Save01.lsd", "partie"}}));
}

TEST(GameDisk, AFolderThatCannotTakeTheGameIsNamedWithTheReason)
{
    const fs::path folder = TestFolder();
    MakeSampleProject(folder / "project");
    const fs::path disk = MakeDisk(folder / "whole", folder / "project", 0);
    WriteFileBytes(folder / "un fichier", "");
    const TGameDisk game = TGameDisk::Read(disk.string());
    for (const fs::path& target : {folder / "un fichier", folder / "un fichier" / "Jeu"})
        EXPECT_EQ(ErrorText([&] { game.Install(target.string()); }),
                  "Impossible d'installer le jeu dans « " + target.string() +
                      " » : un élément du chemin n'est pas un dossier.");
}
