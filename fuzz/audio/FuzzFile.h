#pragma once
// The players read files: each input is written to one file in the target's own folder, which
// goes with the run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/SaveFile.h"

inline std::string FuzzFile(const char* target, const uint8_t* data, size_t size, const char* extension)
{
    const std::string path = FuzzFolder(target) + "/input" + extension;
    SaveFile(path, std::string_view(reinterpret_cast<const char*>(data), size));
    return path;
}
