#pragma once
// zlib streams with the zlib header, ended on every path. Only the picture codecs include it.
#include <zlib.h>

#include <cstddef>
#include <cstdint>

#include "platform/Errors.h"

inline constexpr const char* kZlibError = "Erreur de la librairie Zlib.";

// The Adler-32 check of a zlib stream, continued from Adler over Size more bytes: the value
// zlib's adler32 gives, at a fraction of its cost on large pictures.
uint32_t Adler32(uint32_t adler, const uint8_t* data, size_t size);

class TInflateStream {
public:
    TInflateStream()
    {
        if (inflateInit(&Z) != Z_OK)
            throw Exception(kZlibError);
    }
    ~TInflateStream() { inflateEnd(&Z); }
    TInflateStream(const TInflateStream&) = delete;
    TInflateStream& operator=(const TInflateStream&) = delete;

    z_stream Z{};
};

// Default compression level.
class TDeflateStream {
public:
    TDeflateStream()
    {
        if (deflateInit(&Z, Z_DEFAULT_COMPRESSION) != Z_OK)
            throw Exception(kZlibError);
    }
    ~TDeflateStream() { deflateEnd(&Z); }
    TDeflateStream(const TDeflateStream&) = delete;
    TDeflateStream& operator=(const TDeflateStream&) = delete;

    z_stream Z{};
};
