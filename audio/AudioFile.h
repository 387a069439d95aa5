#pragma once
// Whole sound files read into memory.
#include <cstdint>
#include <string>
#include <vector>

// Raises Exception with a French message when the file cannot be opened or read, is not a
// regular file or is larger than 1 GB.
std::vector<uint8_t> ReadAudioFile(const std::string& fileName);
