#include "platform/SaveFile.h"

#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Errors.h"

namespace {

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string RandomSuffix()
{
    static std::mt19937 generator(std::random_device{}());
    static const char digits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string s;
    for (int i = 0; i < 8; ++i)
        s += digits[generator() % 36];
    return s;
}

[[noreturn]] void ReadFailed(const std::string& path, int error)
{
    throw Exception("Impossible de lire le fichier « " + path + " » : " + SystemErrorText(error) + ".");
}

}  // namespace

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        ReadFailed(path, errno);
    }
    std::string bytes;
    // One allocation of the file's size, not a chain of growing copies.
    struct stat st;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t count = read(fd, buffer, sizeof buffer);
        if (count == 0)
            break;
        if (count < 0) {
            if (errno == EINTR)
                continue;
            const int error = errno;
            close(fd);
            ReadFailed(path, error);
        }
        bytes.append(buffer, static_cast<size_t>(count));
    }
    close(fd);
    return bytes;
}

TSaveFileWriter::TSaveFileWriter(const std::string& path) : FPath(path)
{
    const std::string folder = FolderOf(path);
    const std::string name = path.substr(path.find_last_of('/') + 1);
    for (int attempt = 0; attempt < 100 && FFd < 0; ++attempt) {
        FTempPath = folder + "/." + name + ".tmp-" + RandomSuffix();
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
    const int fd = FFd;
    FFd = -1;
    if (close(fd) != 0)
        Fail(errno);
    if (rename(FTempPath.c_str(), FPath.c_str()) != 0)
        Fail(errno);
    FTempPath.clear();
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
