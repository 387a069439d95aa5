#pragma once
// Microsoft ADPCM (format tag 2) decoded to 16-bit PCM, in place of the system's converter.
#include <cstddef>
#include <cstdint>
#include <vector>

// Format is the whole "fmt " chunk; decodes the whole blocks of Data. Raises EAcmError
// ("ACMERR_NOTPOSSIBLE") for a format or block that cannot be converted.
std::vector<int16_t> DecodeMsAdpcm(const uint8_t* format, size_t formatSize, const uint8_t* data,
                                   size_t dataSize);
