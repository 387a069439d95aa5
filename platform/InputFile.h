#pragma once
// Files opened for reading without ever waiting on them. Whatever stands at a file's place may
// be a FIFO, a device, a folder or a link to one (a project copied from an archive or a clone
// brings such things): only a regular file is opened, and it is read no further than the size
// it had when it was opened, so neither a writer that never comes nor an endless device nor a
// file that keeps growing can make a reader wait or grow. Refusals raise Exception with a
// French message naming the file.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include <sys/stat.h>

// No limit but the file's own size.
constexpr uint64_t kAnyFileSize = UINT64_MAX;

class TInputFile {
public:
    // Nothing when no file exists at Path. Raises when it is not a regular file, when it holds
    // more than maxSize bytes, or when it cannot be opened.
    static std::optional<TInputFile> Open(const std::string& path, uint64_t maxSize = kAnyFileSize);

    TInputFile(TInputFile&& other) noexcept;
    TInputFile& operator=(TInputFile&& other) noexcept;
    TInputFile(const TInputFile&) = delete;
    ~TInputFile();

    const std::string& Path() const { return FPath; }
    // The size when opened: the most that Read ever gives.
    uint64_t Size() const { return static_cast<uint64_t>(FInfo.st_size); }
    const struct stat& Status() const { return FInfo; }

    // Up to Count bytes into Buffer; fewer only at the end (earlier when the file shrank).
    size_t Read(char* buffer, size_t count);
    // The same from Offset on, leaving the place Read goes on from alone.
    size_t ReadAt(uint64_t offset, char* buffer, size_t count) const;
    // The rest of the file, up to its size when opened. Refused, before anything is allocated,
    // when it is larger than the memory available.
    std::string ReadRest();
    void Rewind();

private:
    TInputFile(std::string path, int fd, const struct stat& info);

    std::string FPath;
    int FFd = -1;
    struct stat FInfo {};
    uint64_t FOffset = 0;
};

// The memory the program may still take without making the system take it back from others:
// the system's estimate of what is available, within the control group's limit when there is one.
uint64_t AvailableMemory();

// A table that the system makes while it is read, whose size shows as 0 (/proc/self/mounts):
// read to its end, refused beyond maxSize bytes. Nothing when it does not exist.
std::optional<std::string> ReadSystemTable(const std::string& path, size_t maxSize);
