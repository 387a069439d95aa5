#pragma once
// Byte helpers of the record tests: records are compared with the bytes they store as hex text.
#include <string>
#include <string_view>

#include "TOV_RT/Catalog.h"
#include "tests/support/TestSupport.h"

// "0B 5A 79" to the bytes; text in double quotes inside is taken as it stands ("ab" 00).
inline std::string HexToBytes(std::string_view hex)
{
    std::string bytes;
    for (size_t i = 0; i < hex.size();) {
        if (hex[i] == ' ') {
            ++i;
        } else if (hex[i] == '"') {
            const size_t end = hex.find('"', i + 1);
            bytes.append(hex.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
            i += 2;
        }
    }
    return bytes;
}

// One chunk as records store it: its id, its size, its bytes.
inline std::string ChunkBytes(int32_t id, std::string_view data)
{
    TMemoryStream stream;
    WriteInteger(stream, id);
    WriteInteger(stream, static_cast<int32_t>(data.size()));
    stream.Write(data.data(), data.size());
    return stream.TakeBytes();
}

inline std::string SaveHex(TCatalogBaseItem& record)
{
    TMemoryStream stream;
    record.SaveToStream(stream);
    return HexBytes(stream.Bytes());
}

inline std::string SaveHex(TCatalog& list)
{
    TMemoryStream stream;
    list.SaveToStream(stream);
    return HexBytes(stream.Bytes());
}

// Loads the record from the bytes and checks that they were read to their end.
inline void LoadHex(TCatalogBaseItem& record, std::string_view hex)
{
    TMemoryStream stream(HexToBytes(hex));
    record.LoadFromStream(stream);
    if (!stream.AtEnd())
        throw std::logic_error("record bytes not read to the end");
}

// The hex text of HexToBytes in HexBytes' form, for comparisons with SaveHex.
inline std::string NormalHex(std::string_view hex) { return HexBytes(HexToBytes(hex)); }
