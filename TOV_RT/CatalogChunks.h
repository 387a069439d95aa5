#pragma once
// The walk over a stored record's chunks that reading, checking and saving untouched records
// share.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "TOV_RT/StreamUtils.h"

// Hands every chunk up to the id 0 to Visit with its id, the start of its data and its size;
// the stream then moves past the chunk, whatever Visit read, and ends past the id 0.
template <class TVisit>
void ForEachStoredChunk(TMemoryStream& stream, const TVisit& visit)
{
    for (;;) {
        // Most chunks have an id and a size below 128, a byte each: read without the general loop.
        const auto* header = reinterpret_cast<const uint8_t*>(stream.Bytes().data()) + stream.Position();
        const size_t left = stream.Remaining();
        int32_t id;
        int32_t size;
        if (left >= 2 && header[0] < 0x80 && header[1] < 0x80) {
            id = header[0];
            if (id == 0) {
                stream.Skip(1);
                return;
            }
            stream.Skip(2);
            size = CheckedStreamLength(stream, header[1], 1);
        } else {
            id = ReadInteger(stream);
            if (id == 0)
                return;
            size = ReadLength(stream);
        }
        const size_t start = stream.Position();
        visit(id, start, size);
        stream.SetPosition(start + size);
    }
}

// A float chunk's 8 bytes, the lowest first.
inline double ReadStoredFloat(TMemoryStream& stream)
{
    uint8_t bytes[8];
    stream.Read(bytes, 8);
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = (bits << 8) | bytes[i];
    double value;
    std::memcpy(&value, &bits, 8);
    return value;
}
