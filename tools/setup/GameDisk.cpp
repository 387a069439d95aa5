#include "tools/setup/GameDisk.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"

namespace {

constexpr int32_t kMostPieces = 999;
// The packer cuts an archive into pieces that each fill at most one 1.44 MB floppy.
constexpr uint64_t kLargestPiece = 1440000;
// The game's program, what a player starts: put in place last, so that an installation cut
// short while its files are moved leaves no new game that starts as if it were whole.
constexpr const char* kGameProgram = "TOV_RT.exe";

// Disks written on another system may show their names in another case.
std::string OnDisk(const std::string& path) { return ResolvePath(path).value_or(path); }

namespace fs = std::filesystem;

Exception CannotInstall(const fs::path& target, int error)
{
    return Exception("Impossible d'installer le jeu dans « " + target.string() + " » : " + SystemErrorText(error) + ".");
}

// Refuses, before anything is moved, what in the target would stop the move midway and
// leave the game half in place: a folder where the game has a file, anything else where it
// has a folder. The extraction makes nothing but files and folders.
void CheckInto(const fs::path& from, const fs::path& target, const fs::path& top)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const fs::path to = target / entry.path().filename();
        const fs::file_status there = fs::symlink_status(to);
        if (!fs::exists(there))
            continue;
        if (entry.is_directory() && fs::is_directory(there))
            CheckInto(entry.path(), to, top);
        else if (entry.is_directory() || fs::is_directory(there))
            throw Exception("Impossible d'installer le jeu dans « " + top.string() + " » : « " + to.string() + " » " +
                            (entry.is_directory() ? "n'est pas un dossier, alors que le jeu y range des fichiers."
                                                  : "est un dossier, que le fichier du jeu du même nom ne peut pas remplacer."));
    }
}

// Moves what the extraction made into the target; folders already there are merged, files replaced.
void MoveInto(const fs::path& from, const fs::path& target)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const fs::path to = target / entry.path().filename();
        if (entry.path().filename() == kGameProgram)
            continue;
        if (entry.is_directory() && fs::is_directory(fs::symlink_status(to)))
            MoveInto(entry.path(), to);
        else
            fs::rename(entry.path(), to);
    }
    if (fs::exists(fs::symlink_status(from / kGameProgram)))
        fs::rename(from / kGameProgram, target / kGameProgram);
}

}  // namespace

TGameDisk TGameDisk::Read(const std::string& folder)
{
    TGameDisk disk;
    disk.Folder = AddBackslash(folder);
    const auto settings = ResolvePath(disk.Folder + "Setup.ini");
    if (!settings)
        throw Exception("Le fichier « Setup.ini » est introuvable dans « " + disk.Folder +
                        " » : ce dossier n'est pas un disque de jeu.");
    const TIniFile ini(*settings);
    disk.ProjectName = ini.ReadString("Setup", "ProjectName", "");
    disk.GameTitle = ini.ReadString("Setup", "GameTitle", "");
    disk.DiskNumber = ini.ReadInteger("Setup", "DiskNumber", 0);
    if (!IsSafeFileName(disk.ProjectName) || disk.DiskNumber < 0 || disk.DiskNumber > kMostPieces)
        throw Exception("Le fichier « " + *settings + " » ne décrit pas de jeu à installer.");
    if (disk.GameTitle.empty())
        disk.GameTitle = disk.ProjectName;
    return disk;
}

std::vector<std::string> TGameDisk::ArchiveFiles() const
{
    if (DiskNumber == 0)
        return {OnDisk(Folder + ProjectName + ".lzh")};
    std::vector<std::string> pieces;
    for (int32_t piece = 1; piece <= DiskNumber; ++piece)
        pieces.push_back(OnDisk(Folder + ProjectName + Format(".%.3d", piece)));
    return pieces;
}

TLhaExtraction TGameDisk::Install(const std::string& destination, TLhaPieceWaiter waiter) const
{
    std::error_code error;
    const fs::path target = fs::absolute(destination, error);
    if (error)
        throw CannotInstall(destination, error.value());
    const bool made = !fs::exists(fs::symlink_status(target, error));
    fs::create_directories(target, error);
    if (error || !fs::is_directory(target))
        throw CannotInstall(target, error ? error.value() : ENOTDIR);
    // The archive is unpacked into a hidden folder of the target and moved into place once
    // whole, so a damaged or missing piece leaves the target as it was.
    std::string staging = (target / ".installation-XXXXXX").string();
    if (mkdtemp(staging.data()) == nullptr)
        throw CannotInstall(target, errno);
    try {
        TLhaReader reader(ArchiveFiles(), std::move(waiter), DiskNumber == 0 ? kAnyFileSize : kLargestPiece);
        const TLhaExtraction result = ExtractLhaArchive(reader, staging);
        try {
            CheckInto(staging, target, target);
            MoveInto(staging, target);
        } catch (const fs::filesystem_error& failure) {
            throw CannotInstall(target, failure.code().value());
        }
        fs::remove_all(staging, error);
        return result;
    } catch (...) {
        fs::remove_all(staging, error);
        if (made)
            fs::remove_all(target, error);
        throw;
    }
}
