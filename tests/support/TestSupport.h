#pragma once
// Small helpers every test program shares.
#include <filesystem>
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
