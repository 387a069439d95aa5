/*
 * Converts between pictures and XYZ bytes held in memory. Reading fills a separate picture and
 * moves it into the caller's only once the sides, the inflated length and the stream's check value
 * have passed; the zlib stream is emptied in two steps, palette first, then pixels. Writing
 * converts to 8 bits, lays palette and pixels end to end and deflates them in one call.
 */
#include "TOV_RT/CorviaXyz.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "TOV_RT/ZlibStream.h"

namespace {

constexpr std::string_view kMagic = "XYZ1";
constexpr size_t kCorviaXyzPaletteTableSize = 768;
constexpr uint32_t kCorviaXyzLargestSide = 65535;

[[noreturn]] void InvalidXyz() { throw EInvalidGraphic(kInvalidXyz); }

}  // namespace

void ReadXyz(std::string_view bytes, Picture& picture)
{
    TPictureReader reader(bytes);
    if (reader.Read(4) != kMagic)
        InvalidXyz();
    const uint16_t width = reader.ReadWordLE();
    const uint16_t height = reader.ReadWordLE();
    const std::string_view compressed = reader.Read(reader.Remaining());

    // The stream must inflate to exactly the palette and the pixels, which go straight into
    // the picture (8-bit rows have no padding).
    if (kCorviaXyzPaletteTableSize + uint64_t(width) * height > MaxExpandedSize(compressed.size()) ||
        compressed.size() > UINT32_MAX)
        InvalidXyz();
    // The length test comes before this allocation, so a few bytes that claim 65535 x 65535 pixels
    // never get a buffer.
    Picture loaded;
    // Inflate fills every pixel or the picture is dropped.
    loaded.SetFormatForOverwrite(width, height, 8);
    std::array<uint8_t, kCorviaXyzPaletteTableSize> table{};
    const size_t pixels = size_t(width) * height;
    TInflateStream inflater;
    z_stream& z = inflater.Z;
    // The stream's check value is compared here, where it costs less than inside zlib, at
    // the same point: when the stream has ended, before its size is looked at.
    if (inflateValidate(&z, 0) != Z_OK)
        throw Exception(kZlibError);
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    z.avail_in = static_cast<uInt>(compressed.size());
    auto checkMatches = [&] {
        // total_out counts palette and pixels together: up to 768 bytes lie in the table, the rest
        // in the picture.
        const size_t inPalette = std::min<size_t>(z.total_out, table.size());
        const uint32_t check = Adler32(Adler32(1, table.data(), inPalette), loaded.ScanLine(0), z.total_out - inPalette);
        // At the end of the stream next_in stands just past its four trailer bytes, the Adler-32
        // with the high byte first.
        const uint8_t* stored = z.next_in - 4;
        return check == (uint32_t(stored[0]) << 24 | uint32_t(stored[1]) << 16 | uint32_t(stored[2]) << 8 | stored[3]);
    };
    auto fill = [&](uint8_t* target, size_t size) {
        z.next_out = target;
        z.avail_out = static_cast<uInt>(size);
        const int result = inflate(&z, Z_FINISH);
        // Z_BUF_ERROR is let through: it also comes when the target is full but the stream goes
        // on. A target left partly empty is caught by avail_out below.
        if (result == Z_DATA_ERROR || result == Z_NEED_DICT || result == Z_MEM_ERROR ||
            result == Z_STREAM_ERROR || (result == Z_STREAM_END && !checkMatches()))
            throw Exception(kZlibError);
        if (z.avail_out != 0)
            InvalidXyz();
        return result == Z_STREAM_END;
    };
    const bool paletteEnds = fill(table.data(), table.size());
    // The stream has to end exactly with the last expected byte: after the palette for a picture
    // without pixels, otherwise after the pixels. Both an early end and surplus data are refused.
    if (paletteEnds != (pixels == 0) || (pixels > 0 && !fill(loaded.ScanLine(0), pixels)))
        InvalidXyz();
    loaded.Palette.resize(256);
    for (size_t i = 0; i < 256; ++i)
        loaded.Palette[i] = {table[3 * i], table[3 * i + 1], table[3 * i + 2], 0};
    static_cast<Picture&>(picture) = std::move(loaded);
}

std::string WriteXyz(const Picture& picture)
{
    const Picture copy = picture.ConvertedTo(8);
    // The header has 16 bits for each side.
    if (uint32_t(copy.Width()) > kCorviaXyzLargestSide || uint32_t(copy.Height()) > kCorviaXyzLargestSide)
        InvalidXyz();
    TDeflateStream deflater;
    z_stream& z = deflater.Z;

    // Zeroed, so a palette shorter than 256 entries is filled up with black.
    std::vector<uint8_t> content(kCorviaXyzPaletteTableSize + size_t(copy.Width()) * copy.Height(), 0);
    for (size_t i = 0; i < 256 && i < copy.Palette.size(); ++i) {
        content[3 * i] = copy.Palette[i].Red;
        content[3 * i + 1] = copy.Palette[i].Green;
        content[3 * i + 2] = copy.Palette[i].Blue;
    }
    for (int32_t y = 0; y < copy.Height(); ++y)
        std::copy_n(copy.ScanLine(y), copy.Width(),
                    content.begin() + kCorviaXyzPaletteTableSize + y * size_t(copy.Width()));

    std::string out(kMagic);
    AppendWordLE(out, copy.Width());
    AppendWordLE(out, copy.Height());
    // deflateBound gives room for the worst case, so a single Z_FINISH call must reach the
    // stream's end.
    std::vector<uint8_t> compressed(deflateBound(&z, content.size()));
    z.next_in = content.data();
    z.avail_in = static_cast<uInt>(content.size());
    z.next_out = compressed.data();
    z.avail_out = static_cast<uInt>(compressed.size());
    if (deflate(&z, Z_FINISH) != Z_STREAM_END)
        throw Exception(kZlibError);
    out.append(reinterpret_cast<const char*>(compressed.data()), compressed.size() - z.avail_out);
    return out;
}
