#pragma once
// The platform bitmap every picture codec fills: a size, a pixel format of 1, 4, 8, 24 or 32
// bits, a palette and rows of pixels. Its own stream format is BMP.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TOV_RT/StreamUtils.h"
#include "platform/Errors.h"

// A picture file that cannot be read or written as it claims to be.
class EInvalidGraphic : public Exception {
public:
    explicit EInvalidGraphic(const std::string& message) : Exception(message) {}
};

// A drawing-surface call outside the surface.
class EInvalidGraphicOperation : public Exception {
public:
    explicit EInvalidGraphicOperation(const std::string& message) : Exception(message) {}
};

// The message of an invalid or unsupported BMP.
inline constexpr const char* kInvalidBitmap = "Format du Bitmap invalide";

// Red first, as a Windows palette entry.
struct TPaletteEntry {
    uint8_t Red = 0;
    uint8_t Green = 0;
    uint8_t Blue = 0;
    uint8_t Flags = 0;
    friend bool operator==(const TPaletteEntry&, const TPaletteEntry&) = default;
};

// Gives new pixel bytes no value, so that a decoder that writes every pixel does not pay for
// zeroing them first.
template <typename T>
struct TPixelAllocator : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = TPixelAllocator<U>;
    };
    TPixelAllocator() = default;
    template <typename U>
    TPixelAllocator(const TPixelAllocator<U>&) noexcept {}
    template <typename U>
    void construct(U* p) noexcept
    {
        ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... TArgs>
    void construct(U* p, TArgs&&... args)
    {
        ::new (static_cast<void*>(p)) U(std::forward<TArgs>(args)...);
    }
};

// Rows run top to bottom without padding. 1- and 4-bit rows hold their pixels from the most
// significant bits; 24-bit pixels are blue, green, red; 32-bit pixels blue, green, red, unused.
class Picture {
public:
    Picture() = default;
    virtual ~Picture() = default;
    Picture(const Picture&) = default;
    Picture& operator=(const Picture&) = default;
    Picture(Picture&&) = default;
    Picture& operator=(Picture&&) = default;

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    int BitsPerPixel() const { return FBitsPerPixel; }
    bool Empty() const { return FWidth == 0 || FHeight == 0; }

    // Gives the picture a new size and format with zeroed pixels; the palette is kept.
    // Sizes are at least 0; the format one of 1, 4, 8, 24, 32.
    void SetFormat(int32_t width, int32_t height, int bitsPerPixel);
    // The same with the pixels left unset, for a decoder that writes every one of them before
    // the picture is used.
    void SetFormatForOverwrite(int32_t width, int32_t height, int bitsPerPixel);

    size_t RowBytes() const { return (static_cast<size_t>(FWidth) * FBitsPerPixel + 7) / 8; }
    uint8_t* ScanLine(int32_t row) { return FPixels.data() + row * RowBytes(); }
    const uint8_t* ScanLine(int32_t row) const { return FPixels.data() + row * RowBytes(); }

    // Up to 256 entries for the paletted formats.
    std::vector<TPaletteEntry> Palette;

    // A copy in 8 or 24 bits per pixel. Paletted pixels widen to 8 bits with their palette;
    // true colour narrows to 8 bits through QuantizeTo8Bits.
    Picture ConvertedTo(int bitsPerPixel) const;

    // BMP: 1, 4, 8, 24 and 32 bits, uncompressed, and 8 bits run-length encoded.
    virtual void LoadFromStream(std::string_view bytes);
    virtual std::string SaveToStream() const;
    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName) const;

private:
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    int FBitsPerPixel = 8;
    std::vector<uint8_t, TPixelAllocator<uint8_t>> FPixels;
};

// An 8-bit copy of a 24- or 32-bit picture: its own colours when it holds at most 256 of them
// (in the order they first appear), else 256 colours chosen by median cut.
Picture QuantizeTo8Bits(const Picture& picture);

// The whole content of a file; a French message naming it when it is missing, unreadable, not
// a regular file or larger than 256 MB.
std::string ReadPictureFile(const std::string& fileName);

// The most bytes a decoder may produce from Input bytes of compressed data: zlib's deflate
// never packs more than 1032 bytes into one, and run-length pictures stay within the same
// ratio. Readers check a claimed size against it before they allocate.
constexpr uint64_t MaxExpandedSize(uint64_t inputBytes) { return inputBytes * 1032 + 1024; }

// Reads little- or big-endian fields from picture bytes; a read past the end raises
// EReadError with kStreamReadError.
class TPictureReader {
public:
    explicit TPictureReader(std::string_view bytes) : FBytes(bytes) {}

    size_t Position() const { return FPosition; }
    size_t Remaining() const { return FBytes.size() - FPosition; }
    void Seek(size_t position)
    {
        if (position > FBytes.size())
            throw EReadError(kStreamReadError);
        FPosition = position;
    }
    std::string_view Read(size_t count)
    {
        if (count > Remaining())
            throw EReadError(kStreamReadError);
        const std::string_view part = FBytes.substr(FPosition, count);
        FPosition += count;
        return part;
    }
    void Skip(size_t count) { Read(count); }
    uint8_t ReadByte() { return static_cast<uint8_t>(Read(1)[0]); }
    uint16_t ReadWordLE()
    {
        const std::string_view b = Read(2);
        return static_cast<uint16_t>(Byte(b, 0) | Byte(b, 1) << 8);
    }
    uint32_t ReadLongLE()
    {
        const std::string_view b = Read(4);
        return Byte(b, 0) | Byte(b, 1) << 8 | Byte(b, 2) << 16 | static_cast<uint32_t>(Byte(b, 3)) << 24;
    }
    uint32_t ReadLongBE()
    {
        const std::string_view b = Read(4);
        return static_cast<uint32_t>(Byte(b, 0)) << 24 | Byte(b, 1) << 16 | Byte(b, 2) << 8 | Byte(b, 3);
    }

private:
    static uint32_t Byte(std::string_view b, size_t i) { return static_cast<uint8_t>(b[i]); }

    std::string_view FBytes;
    size_t FPosition = 0;
};

// Little- and big-endian fields appended to written picture bytes.
inline void AppendWordLE(std::string& out, uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}
inline void AppendLongLE(std::string& out, uint32_t value)
{
    AppendWordLE(out, value & 0xFFFF);
    AppendWordLE(out, value >> 16);
}
inline void AppendLongBE(std::string& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
}
