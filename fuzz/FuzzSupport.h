#pragma once
// What the fuzz targets share: a broken property stops the run where it broke, and a private
// folder for the targets that read and write files.
#include <cstdlib>
#include <string>

#include <unistd.h>

inline void Check(bool condition)
{
    if (!condition)
        std::abort();
}

// A folder of the running target's own, made at the first call under the target's name; it
// lies in memory, so that no run waits on a disk flush.
inline const std::string& FuzzFolder(const char* target)
{
    static const std::string folder = [target] {
        std::string pattern = std::string("/dev/shm/") + target + "-XXXXXX";
        if (!mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    return folder;
}
