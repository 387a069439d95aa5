/*
 * Answers questions about the drive a path lies on, using Linux's mount table and sysfs, and cuts
 * a file into numbered pieces. DriveOf finds the mount for a path; its folder serves the root,
 * ready and empty tests, its device the floppy test. The table is read afresh on each call, so
 * newly mounted drives are seen and nothing is shared between calls.
 */
#include "TOV_RT/HelperUtils.h"

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <filesystem>
#include <vector>

#include "platform/Errors.h"
#include "platform/InputFile.h"
#include "platform/SaveFile.h"
#include "platform/unlha/Unlha.h"

namespace {

struct TMount {
    std::string Device;
    std::string Folder;
};

// "\040" and the like stand for blanks and other bytes in the mount table.
std::string UnescapeMountField(const std::string& field)
{
    std::string out;
    for (size_t i = 0; i < field.size(); ++i) {
        // A backslash counts as an escape only with three octal digits after it; otherwise it is
        // copied as it stands. "\040" gives 0 * 64 + 4 * 8 + 0 = 32, a blank.
        if (field[i] == '\\' && i + 3 < field.size() && std::all_of(field.begin() + i + 1, field.begin() + i + 4,
                                                                         [](char c) { return c >= '0' && c <= '7'; })) {
            out += static_cast<char>((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

std::vector<TMount> MountTable()
{
    std::vector<TMount> mounts;
    // A mount table of a few thousand lines is some hundred kilobytes.
    const std::string text = ReadSystemTable("/proc/self/mounts", 64 << 20).value_or("");
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        const size_t gap = line.find(' ');
        if (gap == std::string::npos)
            continue;
        const size_t folderEnd = line.find(' ', gap + 1);
        // The fields are unescaped only after the line is split, or a blank inside a folder name
        // would end the field early.
        mounts.push_back({UnescapeMountField(line.substr(0, gap)),
                          UnescapeMountField(line.substr(gap + 1, folderEnd == std::string::npos
                                                                      ? std::string::npos
                                                                      : folderEnd - gap - 1))});
    }
    return mounts;
}

bool IsInside(const std::string& path, const std::string& folder)
{
    // The character after the folder must be a slash, so "/media/ab" does not count as inside
    // "/media/a".
    return folder == "/" || path == folder || (path.starts_with(folder) && path[folder.size()] == '/');
}

// The mount that holds the path: the deepest mount point that the path lies in.
TMount DriveOf(const std::string& path)
{
    std::error_code error;
    // The path is normalised as text only; symbolic links in it are not followed.
    const std::string absolute = std::filesystem::absolute(path, error).lexically_normal().string();
    // Used when no line matches. Its empty device is never taken for a floppy.
    TMount best{"", "/"};
    // On equal length the later line wins, since a later mount on the same folder covers the
    // earlier one.
    for (const TMount& mount : MountTable())
        if (IsInside(absolute, mount.Folder) && mount.Folder.size() >= best.Folder.size())
            best = mount;
    return best;
}

std::string SysFileText(const std::filesystem::path& file)
{
    std::string text;
    // An attribute that cannot be read counts as empty text, which makes the removable test fail.
    try {
        // A system attribute takes at most a page.
        text = ReadWholeFile(file, 4096).value_or("");
    } catch (const Exception&) {
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

bool NamesAFloppy(const std::string& name)
{
    for (const char* word : {"FD", "Floppy"}) {
        const size_t at = name.find(word);
        // The match is case-sensitive and must not be at the start: "USB Floppy" passes, "Floppy
        // USB" does not.
        if (at != std::string::npos && at >= 1)
            return true;
    }
    return false;
}

bool IsFloppyDevice(const std::string& device)
{
    if (!device.starts_with("/dev/"))
        return false;
    std::error_code error;
    // Links are resolved first because sysfs lists devices under their kernel names.
    const auto node = std::filesystem::canonical(device, error);
    if (error)
        return false;
    const std::string name = node.filename().string();
    auto block = std::filesystem::canonical("/sys/class/block/" + name, error);
    if (error)
        return false;
    // A partition's directory lacks the removable flag and the model, so the disk above it is
    // asked: for sdb1, that is sdb.
    if (std::filesystem::exists(block / "partition", error))
        block = block.parent_path();
    if (SysFileText(block / "removable") != "1")
        return false;
    return name.starts_with("fd") || NamesAFloppy(SysFileText(block / "device" / "model"));
}

[[noreturn]] void CannotRead(const std::string& fileName, int error)
{
    throw Exception("Impossible de lire le fichier « " + fileName + " » : " + SystemErrorText(error) + ".");
}

// The name without its folder, its extension replaced.
std::string PieceName(const std::string& fileName, int32_t piece)
{
    // Piece 7 of "save.dat" is named "save.007".
    std::string name = std::filesystem::path(fileName).filename().string();
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return name + Format(".%.3d", piece);
}

}  // namespace

bool IsAlpha(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }

std::string DriveRoot(const std::string& path) { return AddBackslash(DriveOf(path).Folder); }

bool IsDriveReady(const std::string& path)
{
    DIR* root = opendir(DriveOf(path).Folder.c_str());
    if (!root)
        return false;
    closedir(root);
    return true;
}

// A drive that cannot be opened also gives false, so false alone does not prove that it holds
// files.
bool IsDriveEmpty(const std::string& path)
{
    DIR* root = opendir(DriveOf(path).Folder.c_str());
    if (!root)
        return false;
    bool empty = true;
    while (const dirent* entry = readdir(root)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            empty = false;
            break;
        }
    }
    closedir(root);
    return empty;
}

bool IsFloppyDrive(const std::string& path) { return IsFloppyDevice(DriveOf(path).Device); }

void FindFloppyDrive(std::string& drive)
{
    // The first floppy in table order is taken; with none mounted, drive keeps the caller's value.
    for (const TMount& mount : MountTable()) {
        if (IsFloppyDevice(mount.Device)) {
            drive = mount.Folder;
            return;
        }
    }
}

// With sizes 1000 and 600, a file of 2500 bytes gives pieces of 1000, 600, 600 and 300 and returns
// 4. An empty file gives 0 and writes nothing.
int32_t SplitFile(const std::string& fileName, const std::string& destFolder, int32_t firstSize, int32_t nextSize)
{
    TOV_ASSERT(firstSize > 0 && nextSize > 0);
    std::optional<TInputFile> source = TInputFile::Open(fileName);
    if (!source)
        CannotRead(fileName, ENOENT);
    std::vector<char> buffer(static_cast<size_t>(std::max(firstSize, nextSize)));
    int32_t pieces = 0;
    for (;;) {
        const size_t wanted = static_cast<size_t>(pieces == 0 ? firstSize : nextSize);
        const size_t got = source->Read(buffer.data(), wanted);
        // When the file ends exactly at a piece's end, the next read gets nothing, and stopping
        // here avoids an empty last piece.
        if (got == 0)
            break;
        ++pieces;
        TSaveFileWriter piece(AddBackslash(destFolder) + PieceName(fileName, pieces));
        piece.Write(std::string_view(buffer.data(), got));
        // Each piece is committed before the next is read, so a later failure leaves the earlier
        // pieces in place.
        piece.Commit();
        if (got < wanted)
            break;
    }
    return pieces;
}

TUnlhaEntry UnlhaEntry() { return &Unlha; }
