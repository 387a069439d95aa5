#pragma once
// Small helpers every test program shares.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>

// A fresh, empty folder for the running test, removed with the program's folder tree.
std::filesystem::path TestFolder();

// The root of the program's private folder tree (HOME, TMPDIR, the registry file live there).
std::filesystem::path TestRoot();

std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, std::string_view bytes);

// The message of the Exception the action raises, or "no error".
std::string ErrorText(const std::function<void()>& action);

// "0B 5A 79" style dump, for readable byte comparisons.
std::string HexBytes(std::string_view bytes);

// The names in a folder, sorted.
std::vector<std::string> FolderNames(const std::filesystem::path& folder);

// For a death test's child: the process dies by SIGXFSZ once it writes past `bytes` into a file,
// as a kill in the middle of that write would leave it.
void DieOnWritingPast(rlim_t bytes);

// Lets the process write at most `bytes` bytes into any file while it lives, as a full disk would.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes);
    ~TFileSizeLimit();
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit FSaved{};
    void (*FOldHandler)(int) = nullptr;
};

// What may stand at a file's place without being one (a project copied from an archive brings
// such things): every reader must refuse it at once, with a message naming it. Put makes it at
// Path, replacing what is there; Reason ends the refusal's message.
struct TNotAFile {
    const char* Name;
    const char* Reason;
    void (*Put)(const std::filesystem::path& path);
};
// A FIFO that nobody writes to, a link to /dev/zero (endless), a folder, a link to a FIFO.
const std::vector<TNotAFile>& NotAFiles();
// The kinds above and a link to itself, with the cause each gives a reader.
const std::vector<TNotAFile>& UnreadableFiles();

// A file of `size` bytes that takes no room on the disk, for the readers' size limits.
void PutSparseFile(const std::filesystem::path& path, uint64_t size);

// How much more memory the program held at its peak while one lived than when it was made:
// a reader that allocates a file's size shows here, however soon it lets go.
class TMemoryGrowth {
public:
    TMemoryGrowth();
    uint64_t Bytes() const;

private:
    uint64_t FStart = 0;
};

// Ends the test program with a message when the scope lasts longer than a minute: a reader
// that waited for a FIFO's writer would otherwise hang the whole run.
class TNoWaitGuard {
public:
    TNoWaitGuard();
    ~TNoWaitGuard();
    TNoWaitGuard(const TNoWaitGuard&) = delete;
    TNoWaitGuard& operator=(const TNoWaitGuard&) = delete;
};
