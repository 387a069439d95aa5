#pragma once
// zlib streams with the zlib header, ended on every path. Only the picture codecs include it.
#include <zlib.h>

#include "platform/Errors.h"

inline constexpr const char* kZlibError = "Erreur de la librairie Zlib.";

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
