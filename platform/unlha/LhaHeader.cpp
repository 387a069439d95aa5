/*
 * Builds and reads level 2 LHA headers: a fixed base of 26 bytes, then a chain of extended headers
 * holding the CRC, names and Unix mode. EncodeLhaHeader splits a path into folders and name, and
 * DecodeLhaHeader joins them again with '/'. Both compute the header's CRC with its own field at
 * zero. A reader first takes two bytes for LhaHeaderSize and then gives DecodeLhaHeader exactly
 * that many. Crc16 takes a starting value, so it can also run over data that comes in pieces.
 */
#include "platform/unlha/LhaHeader.h"

#include <array>
#include <vector>

#include "platform/Errors.h"

namespace {

constexpr size_t kBaseSize = 26;  // the base and the size of the first extended header
constexpr uint8_t kLevel = 2;
constexpr char kSystemUnix = 'U';

enum : uint8_t {
    kExtCommon = 0x00,  // the header's CRC
    kExtFileName = 0x01,
    kExtFolderName = 0x02,
    kExtUnixMode = 0x50,
};
constexpr char kFolderSeparator = '\xFF';

// What eight single-bit steps do to each byte value, so that Crc16 can take a whole byte at once.
// The entry for 1, for instance, is 0xC0C1.
const std::array<uint16_t, 256> kCrcTable = [] {
    std::array<uint16_t, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
        table[i] = static_cast<uint16_t>(crc);
    }
    return table;
}();

void Put16(std::string& out, uint16_t value)
{
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8);
}

void Put32(std::string& out, uint32_t value)
{
    Put16(out, static_cast<uint16_t>(value & 0xFFFF));
    Put16(out, static_cast<uint16_t>(value >> 16));
}

void Set16(std::string& out, size_t at, uint16_t value)
{
    out[at] = static_cast<char>(value & 0xFF);
    out[at + 1] = static_cast<char>(value >> 8);
}

uint16_t Get16(std::string_view bytes, size_t at)
{
    // Through uint8_t first: where char is signed, a byte of 0x80 or more would otherwise spread
    // ones over the high byte.
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
}

uint32_t Get32(std::string_view bytes, size_t at)
{
    return Get16(bytes, at) | static_cast<uint32_t>(Get16(bytes, at + 2)) << 16;
}

[[noreturn]] void CorruptHeader() { throw EReadError("L'archive est endommagée : un en-tête est illisible."); }

struct TExtension {
    uint8_t Type;
    std::string Data;
};

// Appends the parts of a name, split at any of separators, to path.
void AppendParts(std::string& path, std::string_view name, std::string_view separators)
{
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find_first_of(separators, start);
        if (end == std::string_view::npos)
            end = name.size();
        if (end > start) {
            if (!path.empty())
                path += '/';
            path.append(name.substr(start, end - start));
        }
        start = end + 1;
    }
}

}  // namespace

// Passing the result of one piece as `crc` for the next gives the same value as one call over
// both.
uint16_t Crc16(std::string_view bytes, uint16_t crc)
{
    for (const char c : bytes)
        crc = static_cast<uint16_t>(kCrcTable[(crc ^ static_cast<uint8_t>(c)) & 0xFF] ^ (crc >> 8));
    return crc;
}

std::string EncodeLhaHeader(const TLhaHeader& header)
{
    TOV_ASSERT(header.Method.size() == 5);
    // A file's name goes to the file-name header and its folders to the folder header, each
    // folder followed by 0xFF; a folder entry keeps its whole path in the folder header.
    std::string folders;
    std::string name = header.Path;
    if (!header.IsFolder()) {
        const size_t slash = name.rfind('/');
        // The final slash stays with the folders: "a/b/c.txt" splits into "a/b/" and "c.txt".
        folders = slash == std::string::npos ? "" : name.substr(0, slash + 1);
        name.erase(0, folders.size());
    } else {
        folders = name.empty() ? "" : name + '/';
        name.clear();
    }
    for (char& c : folders)
        if (c == '/')
            c = kFolderSeparator;

    // The CRC field starts as two zero bytes, the value it must have while the CRC is computed. A
    // folder entry still gets a file-name header, with no data.
    std::vector<TExtension> extensions = {{kExtCommon, std::string(2, '\0')}, {kExtFileName, name}};
    if (!folders.empty())
        extensions.push_back({kExtFolderName, folders});
    if (header.Mode != 0) {
        std::string mode;
        Put16(mode, header.Mode);
        extensions.push_back({kExtUnixMode, mode});
    }

    std::string out;
    Put16(out, 0);  // the size, set below
    out += header.Method;
    Put32(out, header.PackedSize);
    Put32(out, header.OriginalSize);
    Put32(out, header.Time);
    out += '\x20';  // the MS-DOS archive attribute, as level 2 keeps it
    out += static_cast<char>(kLevel);
    Put16(out, header.Crc);
    out += kSystemUnix;
    size_t crcAt = 0;
    for (const TExtension& extension : extensions) {
        if (extension.Data.size() > 0xFFFF - 3)
            throw Exception("Le nom « " + header.Path + " » est trop long pour l'archive.");
        // The size counts the type byte, the data and the two-byte size of the next header, hence
        // the 3. A five-letter name gives 8.
        Put16(out, static_cast<uint16_t>(extension.Data.size() + 3));
        if (extension.Type == kExtCommon)
            crcAt = out.size() + 1;
        out += static_cast<char>(extension.Type);
        out += extension.Data;
    }
    // A next size of zero ends the chain.
    Put16(out, 0);
    // A size whose low byte is zero would read as the end of the archive.
    if ((out.size() & 0xFF) == 0)
        out += '\0';
    if (out.size() > 0xFFFF)
        throw Exception("Le nom « " + header.Path + " » est trop long pour l'archive.");
    // The size has to be in place before the CRC is taken, because the CRC covers it.
    Set16(out, 0, static_cast<uint16_t>(out.size()));
    Set16(out, crcAt, Crc16(out));
    return out;
}

// Needs at least two bytes.
uint16_t LhaHeaderSize(std::string_view firstTwoBytes) { return Get16(firstTwoBytes, 0); }

void CheckLhaLevel(std::string_view bytes)
{
    TOV_ASSERT(bytes.size() > kLhaLevelOffset);
    const uint8_t level = static_cast<uint8_t>(bytes[kLhaLevelOffset]);
    if (level != kLevel)
        throw EReadError("L'archive utilise des en-têtes de niveau " + std::to_string(level) +
                         ", que le programme ne lit pas.");
}

TLhaHeader DecodeLhaHeader(std::string_view bytes)
{
    // The stored size must match the bytes given, so neither a partial header nor one with data
    // behind it is accepted. The minimum of 26 makes the fixed offsets below readable.
    if (bytes.size() < kBaseSize || LhaHeaderSize(bytes) != bytes.size())
        CorruptHeader();
    CheckLhaLevel(bytes);
    TLhaHeader header;
    header.Method = std::string(bytes.substr(2, 5));
    header.PackedSize = Get32(bytes, 7);
    header.OriginalSize = Get32(bytes, 11);
    header.Time = Get32(bytes, 15);
    header.Crc = Get16(bytes, 21);

    std::string folders;
    std::string name;
    size_t crcAt = 0;
    bool hasCrc = false;
    size_t at = kBaseSize;
    size_t size = Get16(bytes, kBaseSize - 2);
    while (size != 0) {
        // A size under 3 cannot hold the type and the next size, and a larger one must not pass
        // the end. As `at` never exceeds the length, the subtraction cannot wrap.
        if (size < 3 || size > bytes.size() - at)
            CorruptHeader();
        const std::string_view data = bytes.substr(at + 1, size - 3);
        switch (static_cast<uint8_t>(bytes[at])) {
        case kExtCommon:
            if (data.size() < 2)
                CorruptHeader();
            crcAt = at + 1;
            hasCrc = true;
            break;
        case kExtFileName:
            name = data;
            break;
        case kExtFolderName:
            folders = data;
            break;
        case kExtUnixMode:
            if (data.size() < 2)
                CorruptHeader();
            header.Mode = Get16(data, 0);
            break;
        // Unknown types are skipped by their size. If a known type is repeated, the last one
        // counts.
        default:
            break;
        }
        at += size;
        // The size of the next header is the last two bytes of the one just passed.
        size = Get16(bytes, at - 2);
    }
    if (hasCrc) {
        // Works on a copy, since the view cannot be written and the stored value is still needed
        // for the comparison.
        std::string copy(bytes);
        Set16(copy, crcAt, 0);
        if (Crc16(copy) != Get16(bytes, crcAt))
            CorruptHeader();
    }
    // 0xFF separates folders only in the folder header; in a file name it is "ÿ".
    AppendParts(header.Path, folders, std::string_view("/\\\xFF", 3));
    AppendParts(header.Path, name, "/\\");
    return header;
}

// Makes a name fit to display by writing control bytes as hexadecimal: a line feed becomes \x0A.
// Bytes from 0x80 up pass unchanged, and so does a backslash, so the result cannot be turned back
// into the name.
std::string ShownLhaName(std::string_view name)
{
    constexpr char kDigits[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(name.size());
    for (const char c : name) {
        const auto byte = static_cast<uint8_t>(c);
        if (byte < 0x20 || byte == 0x7F) {
            shown += "\\x";
            shown += kDigits[byte >> 4];
            shown += kDigits[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return shown;
}
