/*
 * Builds game disks in the test's folder, installs from them, and compares the installed tree or
 * the refusal word for word. PackProject turns a project folder into archive bytes, WriteDisk lays
 * those out whole or in numbered pieces beside Setup.ini and Setup.exe, and MakeDisk joins the two
 * steps. Some tests then start the disk's Setup.exe as a process, while others call TGameDisk
 * directly to compare its exception text. Disks meant to fail go through ExpectRefused, which
 * gives each case its own folder.
 */
#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

#include "platform/Errors.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"
#include "platform/Process.h"
#include "platform/unlha/LhaHeader.h"
#include "platform/unlha/Unlha.h"
#include "tests/platform/ArchiveSamples.h"
#include "tests/support/TestSupport.h"
#include "tools/setup/GameDisk.h"

namespace fs = std::filesystem;

namespace {

// A disk folder as the packer writes it: the installer, Setup.ini and the archive's bytes,
// whole or as the given pieces.
fs::path WriteDisk(const fs::path& disk, const std::vector<std::string>& pieces, bool whole)
{
    // A disk folder must be new or at least hold no Setup.exe: the copy_file below throws when its
    // target exists.
    fs::create_directories(disk);
    // A whole archive uses only the first element, and at() throws if the list is empty.
    if (whole)
        WriteFileBytes(disk / "Mon Jeu.lzh", pieces.at(0));
    // Pieces are numbered from 1 with three digits, so two pieces become "Mon Jeu.001" and "Mon
    // Jeu.002".
    for (size_t i = 0; !whole && i < pieces.size(); ++i)
        WriteFileBytes(disk / ("Mon Jeu" + Format(".%.3d", static_cast<int>(i + 1))), pieces[i]);
    // DiskNumber is 0 for a whole archive and the piece count otherwise. The title is written in a
    // single-byte encoding, where \xEA is ê; the escape ends before the t, which is not a hex
    // digit.
    WriteFileBytes(disk / "Setup.ini", "[Setup]\r\nProjectName=Mon Jeu\r\nGameTitle=La Qu\xEAte\r\nDiskNumber=" +
                                           std::to_string(whole ? 0 : pieces.size()) + "\r\n");
    fs::copy_file(ProgramFolder() + "Setup.exe.dat", disk / "Setup.exe");
    return disk;
}

// The project's archive as the packer makes it.
std::string PackProject(const fs::path& folder, const fs::path& project)
{
    WriteFileBytes(folder / "Response.lst",
                   "\"" + project.string() +
                       "/\"\r\nMusic\r\nMovie\r\nPicture\r\nCharSet\r\nTOV_RT.*\r\nMap????.zym\r\n");
    const fs::path archive = folder / "Mon Jeu.lzh";
    // ASSERT_EQ can't be used in a function that returns a value. If packing leaves no archive,
    // ReadFileBytes throws just after.
    EXPECT_EQ(Unlha(nullptr, PackerCommand(archive, folder / "Response.lst").c_str(), nullptr, 0), 0);
    return ReadFileBytes(archive);
}

// The packer's disk of the project, its archive whole (a piece size of 0) or cut into pieces.
fs::path MakeDisk(const fs::path& folder, const fs::path& project, size_t pieceSize)
{
    const std::string bytes = PackProject(folder, project);
    // Zero has to leave here, as the loop below would never advance.
    if (pieceSize == 0)
        return WriteDisk(folder / "disk", {bytes}, true);
    std::vector<std::string> pieces;
    // substr stops at the end of the bytes, so the last piece may be shorter: 250000 bytes cut by
    // 100000 give 100000, 100000 and 50000.
    for (size_t at = 0; at < bytes.size(); at += pieceSize)
        pieces.push_back(bytes.substr(at, pieceSize));
    return WriteDisk(folder / "disk", pieces, false);
}

// Returns Setup's exit code, which the tests expect to be 0 after an install and 1 after a
// refusal. ExpectRefused uses RunProgram instead because it needs the output too.
int RunSetup(const fs::path& disk, const fs::path& destination)
{
    TProcess setup((disk / "Setup.exe").string(), {destination.string()}, disk.string());
    return setup.Wait();
}

// A disk spoilt after it was written, and what Setup must say of it.
struct TSpoiltDisk {
    // Also the name of the case's folder, so it must be unique within a test and valid as a file
    // name.
    const char* Case;
    // Receives a path that doesn't exist yet; the makers create it through WriteDisk before they
    // spoil anything.
    std::function<void(const fs::path& disk)> Make;
    std::string Says;  // a line of the message, "{disk}" standing for the disk's folder
};

// Setup fails on each disk with a message naming what it could not use, and installs nothing.
void ExpectRefused(const std::vector<TSpoiltDisk>& cases)
{
    for (const TSpoiltDisk& spoilt : cases) {
        SCOPED_TRACE(spoilt.Case);
        const fs::path folder = TestFolder() / spoilt.Case;
        const fs::path disk = folder / "disk";
        spoilt.Make(disk);
        std::string says = spoilt.Says;
        // Only the first "{disk}" is replaced, 6 being its length. A message without it makes
        // replace throw std::out_of_range, so every case must name the disk.
        says.replace(says.find("{disk}"), 6, disk.string());
        const TProgramRun run = RunProgram({(disk / "Setup.exe").string(), (folder / "installed").string()}, disk);
        EXPECT_EQ(run.ExitCode, 1);
        // The whole output is compared, so an extra line fails the case as surely as a wrong
        // message.
        EXPECT_EQ(run.Output, says + "\n");
        EXPECT_FALSE(fs::exists(folder / "installed"));
    }
}

}  // namespace

TEST(GameDisk, SetupIniNamesTheGameAndItsPieces)
{
    const fs::path folder = TestFolder();
    // The file names differ in case from those WriteDisk uses. Setup.ini must be found all the
    // same, and ArchiveFiles must give piece 1 as it is spelt on disk, while the absent pieces 2
    // and 3 get the name built from ProjectName.
    WriteFileBytes(folder / "setup.INI", "[Setup]\r\nProjectName=Mon Jeu\r\nGameTitle=La Qu\xEAte\r\nDiskNumber=3\r\n");
    WriteFileBytes(folder / "MON JEU.001", "found in another case");
    const TGameDisk disk = TGameDisk::Read(folder.string());
    EXPECT_EQ(disk.ProjectName, "Mon Jeu");
    EXPECT_EQ(disk.GameTitle, "La Quête");
    EXPECT_EQ(disk.ArchiveFiles(),
              (std::vector<std::string>{folder.string() + "/MON JEU.001", folder.string() + "/Mon Jeu.002",
                                        folder.string() + "/Mon Jeu.003"}));

    // Without GameTitle the project's name serves as the title, and without DiskNumber the archive
    // is a single .lzh.
    WriteFileBytes(folder / "setup.INI", "[Setup]\r\nProjectName=Mon Jeu\r\n");
    const TGameDisk whole = TGameDisk::Read(folder.string());
    EXPECT_EQ(whole.GameTitle, "Mon Jeu");
    EXPECT_EQ(whole.ArchiveFiles(), std::vector<std::string>{folder.string() + "/Mon Jeu.lzh"});

    // Three settings that describe no game: a project name that leads out of the folder, no
    // project name at all, and a negative piece count.
    for (const char* settings : {"[Setup]\r\nProjectName=../Mon Jeu\r\n", "[Setup]\r\nGameTitle=Sans nom\r\n",
                                 "[Setup]\r\nProjectName=Jeu\r\nDiskNumber=-1\r\n"}) {
        WriteFileBytes(folder / "setup.INI", settings);
        EXPECT_NE(ErrorText([&] { TGameDisk::Read(folder.string()); }).find("ne décrit pas de jeu"), std::string::npos);
    }
    // The "empty" folder is never created, so a missing folder gets the same message as one
    // without Setup.ini.
    EXPECT_EQ(ErrorText([&] { TGameDisk::Read((folder / "empty").string()); }),
              "Le fichier « Setup.ini » est introuvable dans « " + (folder / "empty").string() +
                  "/ » : ce dossier n'est pas un disque de jeu.");
}

TEST(GameDisk, SetupInstallsTheGameFromAWholeArchiveOrItsPieces)
{
    const fs::path folder = TestFolder();
    MakeSampleProject(folder / "project");
    // Taken from the project before packing, this is what every complete install below must equal.
    const auto project = TreeContents(folder / "project");

    const fs::path whole = MakeDisk(folder / "whole", folder / "project", 0);
    EXPECT_EQ(RunSetup(whole, folder / "installed whole"), 0);
    EXPECT_EQ(TreeContents(folder / "installed whole"), project);
    // The tree comparison is made against a map of names and contents, so the player's execute
    // permission is checked apart.
    EXPECT_NE(fs::status(folder / "installed whole" / "TOV_RT.exe").permissions() & fs::perms::owner_exec,
              fs::perms::none);

    // The piece size must be small enough to give more than three pieces, which the ASSERT_GT
    // further down requires.
    const fs::path pieces = MakeDisk(folder / "pieces", folder / "project", 100000);
    EXPECT_EQ(RunSetup(pieces, folder / "installed pieces"), 0);
    EXPECT_EQ(TreeContents(folder / "installed pieces"), project);

    // A second install over the first replaces the game's files and keeps the player's own.
    WriteFileBytes(folder / "installed pieces" / "Save01.lsd", "partie");
    // Unlike the save, this file belongs to the game: the altered text must be gone after the
    // second install.
    WriteFileBytes(folder / "installed pieces" / "TOV_RT.ini", "modifié");
    EXPECT_EQ(RunSetup(whole, folder / "installed pieces"), 0);
    auto updated = TreeContents(folder / "installed pieces");
    EXPECT_EQ(updated.at("Save01.lsd"), "partie");
    // With the player's save taken out, what is left must be exactly the project, with no stray
    // file from either install.
    updated.erase("Save01.lsd");
    EXPECT_EQ(updated, project);

    // Without its last piece the disk says it failed and installs nothing: a new folder is not
    // left behind, an existing one keeps what it held.
    const int32_t count = TGameDisk::Read(pieces.string()).DiskNumber;
    // With at least four pieces, several good ones come before the missing one, so the failure
    // isn't just that of a disk with nothing to read.
    ASSERT_GT(count, 3);
    // Must build the name as WriteDisk does, or nothing is removed and the install succeeds.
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
    // Install is called in this process, so ErrorText can take the message straight from the
    // exception.
    const TGameDisk game = TGameDisk::Read(disk.string());
    // The first target is itself a file; the second would have to be created beneath one. Both
    // must give the same reason.
    for (const fs::path& target : {folder / "un fichier", folder / "un fichier" / "Jeu"})
        EXPECT_EQ(ErrorText([&] { game.Install(target.string()); }),
                  "Impossible d'installer le jeu dans « " + target.string() +
                      " » : un élément du chemin n'est pas un dossier.");

    // What stands in the way of one of the game's files is found before any file is moved:
    // the folder keeps what it held, not half a game.
    const fs::path installed = folder / "installed";
    WriteFileBytes(installed / "Save01.lsd", "partie");
    // WriteFileBytes creates parent folders, which makes TOV_RT.exe a folder here, with a file of
    // the player's inside.
    WriteFileBytes(installed / "TOV_RT.exe" / "notes.txt", "à moi");
    const auto before = TreeContents(installed);
    EXPECT_EQ(ErrorText([&] { game.Install(installed.string()); }),
              "Impossible d'installer le jeu dans « " + installed.string() + " » : « " +
                  (installed / "TOV_RT.exe").string() +
                  " » est un dossier, que le fichier du jeu du même nom ne peut pas remplacer.");
    EXPECT_EQ(TreeContents(installed), before);
    // The first obstacle has to go, so that the next refusal can only come from Picture, a file
    // where the game needs a folder.
    fs::remove_all(installed / "TOV_RT.exe");
    WriteFileBytes(installed / "Picture", "pas un dossier");
    const auto withFile = TreeContents(installed);
    EXPECT_EQ(ErrorText([&] { game.Install(installed.string()); }),
              "Impossible d'installer le jeu dans « " + installed.string() + " » : « " +
                  (installed / "Picture").string() + " » n'est pas un dossier, alors que le jeu y range des fichiers.");
    EXPECT_EQ(TreeContents(installed), withFile);
}

TEST(GameDisk, AnEmptyOrCutArchiveIsNeverTakenForTheWholeGame)
{
    const fs::path folder = TestFolder();
    WriteFileBytes(folder / "project" / "TOV_RT.exe", "player");
    WriteFileBytes(folder / "project" / "TOV_RT.zyd", CompressibleBytes(5000, 1));
    WriteFileBytes(folder / "project" / "Map0001.zym", RandomBytes(3000, 2));
    const std::string archive = PackProject(folder, folder / "project");
    const TLhaHeader first = DecodeLhaHeader(std::string_view(archive).substr(0, LhaHeaderSize(archive)));
    // The offset where the second file's header begins: a 50-byte header with 3000 packed bytes
    // would give 3050.
    const size_t afterFirst = LhaHeaderSize(archive) + first.PackedSize;
    // The cut falls exactly between two files, so everything present is well formed and only the
    // missing end mark shows the loss.
    const std::string cut = archive.substr(0, afterFirst);  // as an interrupted copy leaves it
    // Both helpers return a maker that holds its own copy of the bytes, to be run later by
    // ExpectRefused.
    const auto whole = [](const std::string& bytes) { return [=](const fs::path& disk) { WriteDisk(disk, {bytes}, true); }; };
    const auto pieces = [](const std::vector<std::string>& bytes) {
        return [=](const fs::path& disk) { WriteDisk(disk, bytes, false); };
    };
    // A fault in a whole archive is told of the .lzh, one in a cut archive of the piece where it
    // shows. An empty second piece is refused even when the first already holds the complete
    // archive, since Setup.ini counts it.
    ExpectRefused({
        {"empty", whole(""), "L'archive « {disk}/Mon Jeu.lzh » est vide : elle est incomplète."},
        {"a zero byte", whole(std::string(1, '\0')),
         "L'archive « {disk}/Mon Jeu.lzh » ne contient aucun fichier : elle est incomplète."},
        {"zeros", whole(std::string(4096, '\0')),
         "L'archive « {disk}/Mon Jeu.lzh » ne contient aucun fichier : elle est incomplète."},
        {"sparse",
         [](const fs::path& disk) {
             // WriteDisk makes the rest of the disk first, then the archive is replaced by a hole
             // of 1 TiB. It reads as zeros and must get the same answer as the 4096 zeros above.
             WriteDisk(disk, {""}, true);
             PutSparseFile(disk / "Mon Jeu.lzh", uint64_t{1} << 40);
         },
         "L'archive « {disk}/Mon Jeu.lzh » ne contient aucun fichier : elle est incomplète."},
        {"cut between files", whole(cut),
         "L'archive « {disk}/Mon Jeu.lzh » s'arrête avant la marque de fin : elle est incomplète."},
        {"cut inside a file", whole(archive.substr(0, afterFirst + 40)),
         "L'archive « {disk}/Mon Jeu.lzh » s'arrête au milieu d'un fichier : elle est incomplète."},
        {"empty next piece", pieces({cut, ""}),
         "Le morceau « {disk}/Mon Jeu.002 » de l'archive est vide : l'archive est incomplète."},
        {"empty piece after the end", pieces({archive, ""}),
         "Le morceau « {disk}/Mon Jeu.002 » de l'archive est vide : l'archive est incomplète."},
        {"missing piece",
         [&](const fs::path& disk) {
             // Both pieces are written before one is removed, so Setup.ini still announces two.
             WriteDisk(disk, {cut, archive.substr(afterFirst)}, false);
             fs::remove(disk / "Mon Jeu.002");
         },
         "Le morceau « {disk}/Mon Jeu.002 » de l'archive est introuvable."},
        {"last piece cut", pieces({cut, archive.substr(afterFirst, 60)}),
         "Le morceau « {disk}/Mon Jeu.002 » de l'archive s'arrête au milieu d'un fichier : l'archive est incomplète."},
        {"bytes after the end", whole(archive + "x"),
         "L'archive « {disk}/Mon Jeu.lzh » continue après la marque de fin : elle est endommagée."},
        {"piece after the end", pieces({archive, "x"}),
         "Le morceau « {disk}/Mon Jeu.002 » de l'archive continue après la marque de fin : l'archive est endommagée."},
    });
}

TEST(GameDisk, WhatStandsForTheDisksFilesIsRefusedAtOnceNamingIt)
{
    // Declared first so that it covers the packing and every run of Setup: a Setup stuck on a FIFO
    // would keep this process waiting too.
    const TNoWaitGuard guard;
    const fs::path folder = TestFolder();
    WriteFileBytes(folder / "project" / "TOV_RT.exe", "player");
    WriteFileBytes(folder / "project" / "Map0001.zym", RandomBytes(3000, 2));
    const std::string archive = PackProject(folder, folder / "project");
    // Makes a valid disk of two pieces, the first of 100 bytes, then swaps one file for what put
    // creates. The other files stay good, so the refusal can only concern the named one.
    const auto replaced = [&](const std::string& name, const std::function<void(const fs::path&)>& put) {
        return [=](const fs::path& disk) {
            WriteDisk(disk, {archive.substr(0, 100), archive.substr(100)}, false);
            // mkfifo and create_symlink both fail on a path that exists.
            fs::remove(disk / name);
            put(disk / name);
        };
    };
    const auto fifo = [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); };
    // A relative target is resolved in the link's own folder, so the link leads back to itself.
    const auto loop = [](const fs::path& path) { fs::create_symlink(path.filename(), path); };
    ExpectRefused({
        {"fifo archive",
         [&](const fs::path& disk) {
             // This case needs a whole archive, whereas replaced writes pieces.
             WriteDisk(disk, {archive}, true);
             fs::remove(disk / "Mon Jeu.lzh");
             fifo(disk / "Mon Jeu.lzh");
         },
         "Impossible de lire le fichier « {disk}/Mon Jeu.lzh » : ce n'est pas un fichier ordinaire."},
        {"fifo piece", replaced("Mon Jeu.002", fifo),
         "Impossible de lire le fichier « {disk}/Mon Jeu.002 » : ce n'est pas un fichier ordinaire."},
        {"fifo settings", replaced("Setup.ini", fifo),
         "Impossible de lire le fichier « {disk}/Setup.ini » : ce n'est pas un fichier ordinaire."},
        {"device piece", replaced("Mon Jeu.001", [](const fs::path& path) { fs::create_symlink("/dev/zero", path); }),
         "Impossible de lire le fichier « {disk}/Mon Jeu.001 » : ce n'est pas un fichier ordinaire."},
        // More than a floppy holds: not a piece the packer cut.
        {"huge piece",
         replaced("Mon Jeu.002",
                  [&](const fs::path& path) {
                      // The piece begins with its true bytes and is then stretched to 1 TiB, so
                      // its size alone must get it refused.
                      WriteFileBytes(path, archive.substr(100));
                      fs::resize_file(path, uint64_t{1} << 40);
                  }),
         "Impossible de lire le fichier « {disk}/Mon Jeu.002 » : le fichier est trop grand."},
        {"looping settings", replaced("Setup.ini", loop),
         "Impossible de lire le fichier « {disk}/Setup.ini » : les liens symboliques du chemin forment une boucle."},
        {"looping piece", replaced("Mon Jeu.001", loop),
         "Impossible de lire le fichier « {disk}/Mon Jeu.001 » : les liens symboliques du chemin forment une boucle."},
    });
}
