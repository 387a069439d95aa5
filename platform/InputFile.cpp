#include "platform/InputFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <string_view>
#include <fcntl.h>
#include <new>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/Errors.h"

namespace {

[[noreturn]] void InputFileFailed(const std::string& path, const std::string& reason)
{
    throw Exception("Impossible de lire le fichier « " + path + " » : " + reason + ".");
}

[[noreturn]] void InputFileFailed(const std::string& path, int error)
{
    InputFileFailed(path, SystemErrorText(error));
}

// Refuses anything but a regular file of at most maxSize bytes.
void CheckInputKind(const std::string& path, const struct stat& info, uint64_t maxSize)
{
    if (S_ISDIR(info.st_mode))
        InputFileFailed(path, EISDIR);
    if (!S_ISREG(info.st_mode))
        InputFileFailed(path, "ce n'est pas un fichier ordinaire");
    if (static_cast<uint64_t>(info.st_size) > maxSize)
        InputFileFailed(path, EFBIG);
}

// The open descriptor of the regular file at Path and its status; -1 when nothing is there.
// The kind is looked at before opening, so that no device is ever opened, and again on the
// descriptor, in case the file was swapped for another between the two.
int OpenRegularFile(const std::string& path, uint64_t maxSize, struct stat& info)
{
    if (stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return -1;
        InputFileFailed(path, errno);
    }
    CheckInputKind(path, info, maxSize);
    // Not blocking: a FIFO put in its place meanwhile must not make the open wait for a writer.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return -1;
        InputFileFailed(path, errno);
    }
    try {
        if (fstat(fd, &info) != 0)
            InputFileFailed(path, errno);
        CheckInputKind(path, info, maxSize);
        if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
            InputFileFailed(path, errno);
    } catch (...) {
        close(fd);
        throw;
    }
    return fd;
}

// Up to Count bytes, from Offset on or from the descriptor's place when Offset is negative;
// fewer only at the end of the file.
size_t ReadSome(int fd, const std::string& path, char* buffer, size_t count, int64_t offset = -1)
{
    size_t got = 0;
    while (got < count) {
        const ssize_t n = offset < 0 ? read(fd, buffer + got, count - got)
                                     : pread(fd, buffer + got, count - got, offset + static_cast<int64_t>(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            InputFileFailed(path, errno);
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    return got;
}

// The number of the line of Table that begins with Key, times Unit; nothing without one.
std::optional<uint64_t> TableNumber(const std::string& table, std::string_view key, uint64_t unit)
{
    for (size_t at = 0; at < table.size();) {
        const size_t end = std::min(table.find('\n', at), table.size());
        const std::string_view line(table.data() + at, end - at);
        if (line.starts_with(key)) {
            uint64_t value = 0;
            const char* first = line.data() + key.size();
            while (first < line.data() + line.size() && *first == ' ')
                ++first;
            const auto [last, error] = std::from_chars(first, line.data() + line.size(), value);
            if (error != std::errc() || last == first)
                return std::nullopt;
            return value > UINT64_MAX / unit ? UINT64_MAX : value * unit;
        }
        at = end + 1;
    }
    return std::nullopt;
}

std::optional<uint64_t> FileNumber(const std::string& path)
{
    try {
        return TableNumber(ReadSystemTable(path, 4096).value_or(""), "", 1);
    } catch (const Exception&) {
        return std::nullopt;
    }
}

// What the control group's limit leaves, or nothing when it sets none. The files the group
// keeps in memory count in its usage but are given back on demand, as the system's estimate
// counts them available.
std::optional<uint64_t> ControlGroupRoom()
{
    struct TFiles {
        const char* Limit;
        const char* Usage;
        const char* Stat;
        const char* InactiveFiles;
        const char* ActiveFiles;
    };
    for (const TFiles files :
         {TFiles{"/sys/fs/cgroup/memory.max", "/sys/fs/cgroup/memory.current", "/sys/fs/cgroup/memory.stat",
                 "inactive_file ", "active_file "},
          TFiles{"/sys/fs/cgroup/memory/memory.limit_in_bytes", "/sys/fs/cgroup/memory/memory.usage_in_bytes",
                 "/sys/fs/cgroup/memory/memory.stat", "total_inactive_file ", "total_active_file "}}) {
        // "max" or a number past any machine's memory: no limit.
        const std::optional<uint64_t> limit = FileNumber(files.Limit);
        const std::optional<uint64_t> usage = FileNumber(files.Usage);
        if (!limit || !usage || *limit >= (1ull << 60))
            continue;
        std::string stat;
        try {
            stat = ReadSystemTable(files.Stat, 1 << 16).value_or("");
        } catch (const Exception&) {
        }
        const uint64_t cached = std::min(*usage, TableNumber(stat, files.InactiveFiles, 1).value_or(0) +
                                                     TableNumber(stat, files.ActiveFiles, 1).value_or(0));
        const uint64_t used = *usage - cached;
        return *limit > used ? *limit - used : 0;
    }
    return std::nullopt;
}

}  // namespace

uint64_t AvailableMemory()
{
    uint64_t available = static_cast<uint64_t>(sysconf(_SC_PHYS_PAGES)) * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
    try {
        if (const std::optional<uint64_t> estimate =
                TableNumber(ReadSystemTable("/proc/meminfo", 1 << 20).value_or(""), "MemAvailable:", 1024))
            available = *estimate;
    } catch (const Exception&) {
    }
    if (const std::optional<uint64_t> room = ControlGroupRoom())
        available = std::min(available, *room);
    return available;
}

std::optional<TInputFile> TInputFile::Open(const std::string& path, uint64_t maxSize)
{
    struct stat info {};
    const int fd = OpenRegularFile(path, maxSize, info);
    if (fd < 0)
        return std::nullopt;
    return TInputFile(path, fd, info);
}

TInputFile::TInputFile(std::string path, int fd, const struct stat& info) : FPath(std::move(path)), FFd(fd), FInfo(info)
{}

TInputFile::TInputFile(TInputFile&& other) noexcept
    : FPath(std::move(other.FPath)), FFd(other.FFd), FInfo(other.FInfo), FOffset(other.FOffset)
{
    other.FFd = -1;
}

TInputFile& TInputFile::operator=(TInputFile&& other) noexcept
{
    if (this != &other) {
        if (FFd >= 0)
            close(FFd);
        FPath = std::move(other.FPath);
        FFd = other.FFd;
        FInfo = other.FInfo;
        FOffset = other.FOffset;
        other.FFd = -1;
    }
    return *this;
}

TInputFile::~TInputFile()
{
    if (FFd >= 0)
        close(FFd);
}

size_t TInputFile::Read(char* buffer, size_t count)
{
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(count, Size() - FOffset));
    const size_t got = ReadSome(FFd, FPath, buffer, wanted);
    FOffset += got;
    return got;
}

size_t TInputFile::ReadAt(uint64_t offset, char* buffer, size_t count) const
{
    if (offset >= Size())
        return 0;
    const size_t wanted = static_cast<size_t>(std::min<uint64_t>(count, Size() - offset));
    return ReadSome(FFd, FPath, buffer, wanted, static_cast<int64_t>(offset));
}

std::string TInputFile::ReadRest()
{
    // One allocation of the file's size, not a chain of growing copies. A file larger than the
    // memory available (a sparse one takes no disk) is refused before its bytes are asked for:
    // the system could promise them and then end this program or another.
    constexpr const char* kTooLarge = "il est trop grand pour la mémoire disponible";
    const uint64_t size = Size() - FOffset;
    if (size > AvailableMemory())
        InputFileFailed(FPath, kTooLarge);
    std::string bytes;
    try {
        bytes.reserve(static_cast<size_t>(size));
    } catch (const std::bad_alloc&) {
        InputFileFailed(FPath, kTooLarge);
    }
    // Fresh memory is paid for page by page when first touched: large pages make it a few.
    constexpr uintptr_t kLargePage = 2 << 20;
    const auto first = (reinterpret_cast<uintptr_t>(bytes.data()) + kLargePage - 1) & ~(kLargePage - 1);
    const auto last = (reinterpret_cast<uintptr_t>(bytes.data()) + bytes.capacity()) & ~(kLargePage - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    bytes.resize(static_cast<size_t>(size));
    bytes.resize(Read(bytes.data(), bytes.size()));
    return bytes;
}

void TInputFile::Rewind()
{
    if (lseek(FFd, 0, SEEK_SET) != 0)
        InputFileFailed(FPath, errno);
    FOffset = 0;
}

std::optional<std::string> ReadSystemTable(const std::string& path, size_t maxSize)
{
    struct stat info {};
    const int fd = OpenRegularFile(path, kAnyFileSize, info);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    try {
        char buffer[65536];
        for (;;) {
            const size_t got = ReadSome(fd, path, buffer, sizeof buffer);
            if (bytes.size() + got > maxSize)
                InputFileFailed(path, EFBIG);
            bytes.append(buffer, got);
            if (got < sizeof buffer)
                break;
        }
    } catch (...) {
        close(fd);
        throw;
    }
    close(fd);
    return bytes;
}
