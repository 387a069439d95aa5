#include "tools/setup/GameDisk.h"

#include "platform/Errors.h"
#include "platform/IniFile.h"
#include "platform/Numbers.h"
#include "platform/Paths.h"

namespace {

constexpr int32_t kMostPieces = 999;

// Disks written on another system may show their names in another case.
std::string OnDisk(const std::string& path) { return ResolvePath(path).value_or(path); }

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
    TLhaReader reader(ArchiveFiles(), std::move(waiter));
    return ExtractLhaArchive(reader, destination);
}
