#pragma once
// The players read files: each input is written to one private file first.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

inline std::string FuzzFile(const uint8_t* data, size_t size, const char* extension)
{
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("fuzz-audio-" + std::to_string(getpid()) + extension)).string();
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}
