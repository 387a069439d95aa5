#pragma once
// Pictures for the image-library tests and libpng as the PNG peer: it decodes what we write and
// encodes, with its own filters and chunking, what we read.
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "TOV_RT/Picture.h"

// A picture whose pixels vary along both axes and carry some noise, so every row filter and
// every IDAT split meets different bytes. Paletted formats get a full palette of distinct
// colours.
inline Picture MakePicture(int32_t width, int32_t height, int bitsPerPixel, uint32_t seed = 1)
{
    Picture picture;
    if (bitsPerPixel <= 8) {
        for (int i = 0; i < (1 << bitsPerPixel); ++i)
            picture.Palette.push_back({uint8_t(i * 7 + seed), uint8_t(255 - i), uint8_t(i * 3 + 1), 0});
    }
    picture.SetFormat(width, height, bitsPerPixel);
    uint32_t noise = seed;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = picture.ScanLine(y);
        for (size_t i = 0; i < picture.RowBytes(); ++i) {
            noise = noise * 1103515245 + 12345;
            row[i] = static_cast<uint8_t>(i * 5 + y * 3 + ((i / 7 + y / 5) % 2) * 90 + ((noise >> 16) & 15));
        }
    }
    return picture;
}

// A PNG as libpng sees it: rows of packed samples (palette indices or RGB), top to bottom.
struct TPngImage {
    uint32_t Width = 0;
    uint32_t Height = 0;
    int BitDepth = 8;
    int ColorType = PNG_COLOR_TYPE_PALETTE;
    std::vector<uint8_t> Samples;
    std::vector<png_color> Palette;
    size_t RowBytes() const
    {
        const int channels = ColorType == PNG_COLOR_TYPE_RGB        ? 3
                             : ColorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4
                                                                     : 1;
        return (size_t(Width) * channels * BitDepth + 7) / 8;
    }
};

// How libpng writes a test file.
struct TPngWriteOptions {
    int Filters = PNG_ALL_FILTERS;
    size_t CompressionBufferSize = 8192;  // the size of its IDAT chunks
    int Interlace = PNG_INTERLACE_NONE;
    bool AncillaryChunks = false;         // gamma, transparency and a text chunk
};

namespace png_peer {

struct TSource {
    std::string_view Bytes;
    size_t Position;
};

inline void ReadBytes(png_structp png, png_bytep target, png_size_t count)
{
    auto* source = static_cast<TSource*>(png_get_io_ptr(png));
    if (count > source->Bytes.size() - source->Position)
        png_error(png, "read past the end");
    std::copy_n(source->Bytes.data() + source->Position, count, target);
    source->Position += count;
}

inline void WriteBytes(png_structp png, png_bytep data, png_size_t count)
{
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), count);
}

inline void Flush(png_structp) {}

}  // namespace png_peer

// libpng's reading of Bytes; false when libpng refuses it. Locals live before setjmp.
inline bool LibpngDecode(std::string_view bytes, TPngImage& image)
{
    png_peer::TSource source{bytes, 0};
    std::vector<png_bytep> rows;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &source, png_peer::ReadBytes);
    png_read_info(png, info);
    int interlace = 0;
    png_get_IHDR(png, info, &image.Width, &image.Height, &image.BitDepth, &image.ColorType, &interlace,
                 nullptr, nullptr);
    if (interlace != PNG_INTERLACE_NONE)
        png_set_interlace_handling(png);
    png_read_update_info(png, info);
    image.Samples.assign(png_get_rowbytes(png, info) * image.Height, 0);
    for (uint32_t y = 0; y < image.Height; ++y)
        rows.push_back(image.Samples.data() + y * png_get_rowbytes(png, info));
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_colorp palette = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &palette, &count))
        image.Palette.assign(palette, palette + count);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// libpng's writing of Image; empty when libpng fails.
inline std::string LibpngEncode(const TPngImage& image, const TPngWriteOptions& options = {})
{
    std::string out;
    std::vector<png_bytep> rows;
    std::vector<uint8_t> alpha(image.Palette.size(), 255);
    png_text text{};
    char key[] = "Comment", value[] = "written by the peer";
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, png_peer::WriteBytes, png_peer::Flush);
    png_set_IHDR(png, info, image.Width, image.Height, image.BitDepth, image.ColorType, options.Interlace,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, options.Filters);
    png_set_compression_buffer_size(png, options.CompressionBufferSize);
    if (!image.Palette.empty())
        png_set_PLTE(png, info, image.Palette.data(), static_cast<int>(image.Palette.size()));
    if (options.AncillaryChunks) {
        png_set_gAMA(png, info, 0.45455);
        if (image.ColorType == PNG_COLOR_TYPE_PALETTE && !alpha.empty()) {
            alpha[0] = 0;
            png_set_tRNS(png, info, alpha.data(), static_cast<int>(alpha.size()), nullptr);
        }
        text.compression = PNG_TEXT_COMPRESSION_NONE;
        text.key = key;
        text.text = value;
        png_set_text(png, info, &text, 1);
    }
    for (uint32_t y = 0; y < image.Height; ++y)
        rows.push_back(const_cast<png_bytep>(image.Samples.data() + y * image.RowBytes()));
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The libpng form of an 8- or 24-bit picture (RGB samples in file order).
inline TPngImage ToPngImage(const Picture& picture)
{
    TPngImage image;
    image.Width = picture.Width();
    image.Height = picture.Height();
    image.ColorType = picture.BitsPerPixel() == 8 ? PNG_COLOR_TYPE_PALETTE : PNG_COLOR_TYPE_RGB;
    for (const TPaletteEntry& e : picture.Palette)
        image.Palette.push_back({e.Red, e.Green, e.Blue});
    for (int32_t y = 0; y < picture.Height(); ++y) {
        const uint8_t* row = picture.ScanLine(y);
        for (size_t i = 0; i < picture.RowBytes(); ++i)
            image.Samples.push_back(picture.BitsPerPixel() == 24 ? row[i - i % 3 + 2 - i % 3] : row[i]);
    }
    return image;
}

// The chunks of a PNG after its signature: type and data.
struct TPngChunk {
    std::string Type;
    std::string Data;
};

inline std::vector<TPngChunk> SplitChunks(std::string_view png)
{
    std::vector<TPngChunk> chunks;
    for (size_t at = 8; at + 12 <= png.size();) {
        const auto* p = reinterpret_cast<const uint8_t*>(png.data() + at);
        const uint32_t length = uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
        chunks.push_back({std::string(png.substr(at + 4, 4)), std::string(png.substr(at + 8, length))});
        at += 12 + length;
    }
    return chunks;
}

// A PNG made of the signature and Chunks, with CRCs of zero (the reader does not check them).
inline std::string JoinChunks(const std::vector<TPngChunk>& chunks)
{
    std::string png("\x89PNG\r\n\x1A\n", 8);
    for (const TPngChunk& chunk : chunks) {
        AppendLongBE(png, static_cast<uint32_t>(chunk.Data.size()));
        png += chunk.Type + chunk.Data;
        AppendLongBE(png, 0);
    }
    return png;
}
