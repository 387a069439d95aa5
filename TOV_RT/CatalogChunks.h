#pragma once
// The walk over a stored record's chunks that reading, checking and saving untouched records
// share.
#include <cstddef>
#include <cstdint>

#include "TOV_RT/StreamUtils.h"

// Hands every chunk up to the id 0 to Visit with its id, the start of its data and its size;
// the stream then moves past the chunk, whatever Visit read, and ends past the id 0.
template <class TVisit>
void ForEachStoredChunk(TMemoryStream& stream, const TVisit& visit)
{
    for (;;) {
        const int32_t id = ReadInteger(stream);
        if (id == 0)
            return;
        const int32_t size = ReadLength(stream);
        const size_t start = stream.Position();
        visit(id, start, size);
        stream.SetPosition(start + size);
    }
}
