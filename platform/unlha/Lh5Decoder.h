#pragma once
// Decompression of the -lh5- method (platform/unlha/Lh5.h).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

// Reads up to `size` bytes into the buffer; answers how many, 0 at the end.
using TLh5Source = std::function<size_t(char* buffer, size_t size)>;
using TLh5Sink = std::function<void(std::string_view bytes)>;

// Decodes exactly originalSize bytes from the packedSize bytes the source holds (and reads
// no more than those). Raises EReadError when the packed bytes are corrupt or end too soon.
void DecodeLh5(const TLh5Source& source, uint64_t packedSize, uint64_t originalSize, const TLh5Sink& sink);
