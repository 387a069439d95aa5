#pragma once
// What the fuzz targets share: a broken property stops the run where it broke, and a private
// folder for the targets that read and write files.
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

inline void Check(bool condition)
{
    if (!condition)
        std::abort();
}

constexpr const char* kFuzzFolderRoot = "/dev/shm/";

// The running target's folder, removed when the process exits. A run that crashes or is
// interrupted ends without exit code: SweepDeadRuns clears its folder at the next run.
class TFuzzFolder {
public:
    explicit TFuzzFolder(const char* target)
    {
        SweepDeadRuns(target);
        Path = std::string(kFuzzFolderRoot) + target + "-" + std::to_string(getpid()) + "-XXXXXX";
        if (!mkdtemp(Path.data()))
            std::abort();
    }
    ~TFuzzFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);  // removes links, never what they point to
    }
    TFuzzFolder(const TFuzzFolder&) = delete;
    TFuzzFolder& operator=(const TFuzzFolder&) = delete;

    std::string Path;

private:
    // Folders named "<target>-<pid>-XXXXXX" of this user whose process is gone.
    static void SweepDeadRuns(const char* target)
    {
        const std::string prefix = std::string(target) + "-";
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(kFuzzFolderRoot, error)) {
            const std::string name = entry.path().filename().string();
            if (name.compare(0, prefix.size(), prefix) != 0)
                continue;
            const size_t dash = name.find('-', prefix.size());
            const std::string digits = name.substr(prefix.size(), dash - prefix.size());
            if (dash == std::string::npos || name.size() - dash != 7 || digits.empty() ||
                digits.find_first_not_of("0123456789") != std::string::npos || digits.size() > 9)
                continue;
            struct stat info {};
            if (lstat(entry.path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
                continue;
            const pid_t pid = static_cast<pid_t>(std::stol(digits));
            if (pid == getpid() || kill(pid, 0) == 0 || errno != ESRCH)
                continue;
            std::error_code ignored;
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }
};

// A folder of the running target's own, made at the first call under the target's name and
// removed at exit; it lies in memory, so that no run waits on a disk flush.
inline const std::string& FuzzFolder(const char* target)
{
    static const TFuzzFolder folder(target);
    return folder.Path;
}
