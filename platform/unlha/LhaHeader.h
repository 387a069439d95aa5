#pragma once
// Entry headers of LHA archives, level 2: a 24-byte base (size, method, packed and original
// sizes, Unix time, level, data CRC, system) and a chain of extended headers (header CRC,
// file name, folder name, Unix mode). An archive is a run of entries, each its header and
// its packed bytes, ended by one zero byte.
#include <cstdint>
#include <string>
#include <string_view>

struct TLhaHeader {
    std::string Method;  // five characters: "-lh0-" stored, "-lh5-", "-lhd-" a folder
    uint32_t PackedSize = 0;
    uint32_t OriginalSize = 0;
    uint32_t Time = 0;  // the last change, in seconds since 1970 (UTC)
    uint16_t Crc = 0;   // Crc16 of the original bytes
    uint16_t Mode = 0;  // Unix type and permission bits; 0 when the archive has none
    // The name in the archive: code-page bytes, folders separated by '/'. A folder entry's
    // name is the folder's own path.
    std::string Path;

    bool IsFolder() const { return Method == "-lhd-"; }
};

// The header's bytes. Raises Exception when the name does not fit in a header.
std::string EncodeLhaHeader(const TLhaHeader& header);

// The whole header's size from its first two bytes.
uint16_t LhaHeaderSize(std::string_view firstTwoBytes);

// Every level keeps its number at this offset: the first bytes of a header, up to and with
// the level, tell a header of another level before its size is read.
constexpr size_t kLhaLevelOffset = 20;
// Raises EReadError naming the level when the header starting bytes is not of level 2.
void CheckLhaLevel(std::string_view bytes);

// Reads a header from its bytes (exactly LhaHeaderSize of them). Raises EReadError when
// the header is corrupt, is not of level 2, or fails its CRC. The path is split at the
// separators of every system ('/', '\' and, in the folder header only, 0xFF); empty parts
// are dropped, nothing else is checked.
TLhaHeader DecodeLhaHeader(std::string_view bytes);

// A name as a message shows it: control characters, a NUL first of all (which would end the
// message there), are written as \xNN; the rest is left in its encoding.
std::string ShownLhaName(std::string_view name);

// CRC-16 (polynomial 0xA001, reflected) as LHA checks data and headers, continued from crc.
uint16_t Crc16(std::string_view bytes, uint16_t crc = 0);
