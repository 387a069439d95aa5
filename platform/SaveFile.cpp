#include "platform/SaveFile.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <random>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Errors.h"
#include "platform/InputFile.h"

namespace {

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

constexpr std::string_view kTempInfix = ".tmp-";
constexpr size_t kSuffixLength = 8;
constexpr std::string_view kSuffixDigits = "abcdefghijklmnopqrstuvwxyz0123456789";

std::string RandomSuffix()
{
    static std::mt19937 generator(std::random_device{}());
    std::string s;
    for (size_t i = 0; i < kSuffixLength; ++i)
        s += kSuffixDigits[generator() % kSuffixDigits.size()];
    return s;
}

// The file a temporary name stands in for ("." name ".tmp-" and the suffix); empty for
// any other name.
std::string_view SavedNameOf(std::string_view entry)
{
    if (entry.size() < 1 + 1 + kTempInfix.size() + kSuffixLength || entry[0] != '.')
        return {};
    const size_t infix = entry.size() - kSuffixLength - kTempInfix.size();
    if (entry.substr(infix, kTempInfix.size()) != kTempInfix ||
        entry.find_first_not_of(kSuffixDigits, infix + kTempInfix.size()) != std::string_view::npos)
        return {};
    return entry.substr(1, infix - 1);
}

// Removes the temporary file Name of Folder when no writer holds its lock: the save that made
// it has ended without renaming it.
void RemoveIfStale(const std::string& folder, const std::string& name)
{
    const std::string path = folder + "/" + name;
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0)
        unlink(path.c_str());
    close(fd);
}

// Every stale temporary file of Folder, or only those of the file named Saved.
void RemoveStale(const std::string& folder, std::string_view saved)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view of = SavedNameOf(entry->d_name);
        if (!of.empty() && (saved.empty() || of == saved))
            RemoveIfStale(folder, entry->d_name);
    }
    closedir(dir);
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path, uint64_t maxSize)
{
    std::optional<TInputFile> file = TInputFile::Open(path, maxSize);
    if (!file)
        return std::nullopt;
    return file->ReadRest();
}

bool CopyFileContents(const std::string& source, const std::string& target, uint64_t maxSize)
{
    std::optional<TInputFile> in = TInputFile::Open(source, maxSize);
    if (!in)
        return false;
    TSaveFileWriter writer(target);
    std::string piece(1 << 20, '\0');
    uint64_t copied = 0;
    while (const size_t got = in->Read(piece.data(), piece.size())) {
        writer.Write(std::string_view(piece.data(), got));
        copied += got;
    }
    // Half a file must not pass for the file.
    if (copied != in->Size())
        throw Exception("Impossible de lire le fichier « " + source + " » : il a raccourci pendant la copie.");
    writer.Commit();
    return true;
}

TSaveFileWriter::TSaveFileWriter(const std::string& path) : FPath(path)
{
    const std::string folder = FolderOf(path);
    const std::string name = path.substr(path.find_last_of('/') + 1);
    if (!name.empty())
        RemoveStale(folder, name);
    for (int attempt = 0; attempt < 100 && FFd < 0; ++attempt) {
        FTempPath = folder + "/." + name + std::string(kTempInfix) + RandomSuffix();
        FFd = open(FTempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (FFd < 0 && errno != EEXIST) {
            FTempPath.clear();
            Fail(errno);
        }
    }
    if (FFd < 0) {
        FTempPath.clear();
        Fail(EEXIST);
    }
    // Held until the file is renamed: a temporary file nobody locks is left from a save that died.
    if (flock(FFd, LOCK_EX | LOCK_NB) != 0)
        Fail(errno);
    // A replaced file keeps its permissions.
    struct stat old {};
    if (stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        fchmod(FFd, old.st_mode & 07777);
}

TSaveFileWriter::~TSaveFileWriter() { Discard(); }

void TSaveFileWriter::Write(std::string_view bytes)
{
    TOV_ASSERT(FFd >= 0);
    WriteBytesAt(FWritten, bytes);
    FWritten += bytes.size();
}

void TSaveFileWriter::WriteAt(uint64_t offset, std::string_view bytes)
{
    TOV_ASSERT(FFd >= 0 && offset + bytes.size() <= FWritten);
    WriteBytesAt(offset, bytes);
}

void TSaveFileWriter::Truncate(uint64_t length)
{
    TOV_ASSERT(FFd >= 0 && length <= FWritten);
    if (ftruncate(FFd, static_cast<off_t>(length)) != 0)
        Fail(errno);
    FWritten = length;
}

void TSaveFileWriter::WriteBytesAt(uint64_t offset, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = pwrite(FFd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            Fail(errno);
        }
        bytes.remove_prefix(static_cast<size_t>(written));
        offset += static_cast<uint64_t>(written);
    }
}

void TSaveFileWriter::Commit()
{
    TOV_ASSERT(FFd >= 0);
    if (fsync(FFd) != 0)
        Fail(errno);
    // Renamed while still locked; the bytes are on the disk, so closing can no longer lose them.
    if (rename(FTempPath.c_str(), FPath.c_str()) != 0)
        Fail(errno);
    FTempPath.clear();
    close(FFd);
    FFd = -1;
    // Make the rename itself durable; a failure here no longer risks the file.
    const int folder = open(FolderOf(FPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        close(folder);
    }
}

void TSaveFileWriter::Fail(int error)
{
    Discard();
    throw Exception("Impossible d'enregistrer le fichier « " + FPath + " » : " + SystemErrorText(error) +
                    ".");
}

void TSaveFileWriter::Discard()
{
    if (FFd >= 0) {
        close(FFd);
        FFd = -1;
    }
    if (!FTempPath.empty()) {
        unlink(FTempPath.c_str());
        FTempPath.clear();
    }
}

void SaveFile(const std::string& path, std::string_view bytes)
{
    TSaveFileWriter writer(path);
    writer.Write(bytes);
    writer.Commit();
}

void RemoveStaleSaveFiles(const std::string& folder) { RemoveStale(folder, {}); }
