/*
 * Reads and writes PNG data in memory. ReadPng walks the chunks once in file order: IHDR fixes the
 * size and creates a TPngDecoder bound to a local picture, each IDAT is fed to it, and the result
 * replaces the caller's picture only after IEND. The decoder keeps its zlib stream and a partly
 * filled row between calls, so it must get the IDAT chunks in order. WritePng goes the other way:
 * the rows pass through one deflate stream into a fixed buffer, which becomes an IDAT chunk
 * whenever it is full.
 */
#include "TOV_RT/CorviaPng.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <memory>
#include <vector>

#include "TOV_RT/ZlibStream.h"

namespace {

constexpr std::string_view kSignature{"\x89PNG\r\n\x1A\n", 8};
// The sides the other picture formats hold: what is written here reads back.
constexpr uint32_t kLargestSide = 65535;
constexpr size_t kHeaderSize = 13;
constexpr size_t kPaletteTableSize = 768;
constexpr size_t kIdatChunkSize = 65536;

[[noreturn]] void InvalidPng() { throw EInvalidGraphic(kInvalidPng); }

// The image data bytes of all IDAT chunks, as far as the chunk lengths can be followed.
uint64_t ImageDataSize(std::string_view bytes)
{
    TPictureReader reader(bytes);
    reader.Skip(kSignature.size());
    uint64_t total = 0;
    // A chunk without data takes 12 bytes: length, type and CRC. After the eight bytes read below,
    // at least four remain, so Remaining() - 4 cannot wrap.
    while (reader.Remaining() >= 12) {
        const uint32_t length = reader.ReadLongBE();
        const std::string_view type = reader.Read(4);
        if (length > reader.Remaining() - 4 || type == "IEND")
            break;
        if (type == "IDAT")
            total += length;
        reader.Skip(length + 4);
    }
    return total;
}

// Picks whichever of left (a), above (b) and upper left (c) is closest to a + b - c. With 100, 50
// and 60 the estimate is 90, the distances are 10, 40 and 30, and a wins. Ties must go to a, then
// b, as in the encoder, or the rest of the picture comes out wrong.
uint8_t Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc)
        return static_cast<uint8_t>(a);
    return static_cast<uint8_t>(pb <= pc ? b : c);
}

// Undoes the row filter in place; Row[0] is the filter type, Previous the unfiltered row above
// (zero on the first row). Unknown filter types leave the row as it is.
void Unfilter(uint8_t* row, const uint8_t* previous, size_t length, size_t bpp)
{
    // Both pointers skip the filter byte, so i is the same pixel byte in both rows and i - bpp the
    // same channel one pixel to the left. The sums below wrap at 256, as the filters require.
    uint8_t* x = row + 1;
    const uint8_t* b = previous + 1;
    switch (row[0]) {
    case 1:
        for (size_t i = bpp; i < length; ++i)
            x[i] = static_cast<uint8_t>(x[i] + x[i - bpp]);
        break;
    case 2:
        for (size_t i = 0; i < length; ++i)
            x[i] = static_cast<uint8_t>(x[i] + b[i]);
        break;
    case 3:
        // The first pixel has no left neighbour; it counts as zero, so only half of the byte above
        // is added.
        for (size_t i = 0; i < bpp && i < length; ++i)
            x[i] = static_cast<uint8_t>(x[i] + b[i] / 2);
        for (size_t i = bpp; i < length; ++i)
            x[i] = static_cast<uint8_t>(x[i] + (x[i - bpp] + b[i]) / 2);
        break;
    case 4:
        // With left and upper left both zero, Paeth would pick the byte above, so it is added
        // directly.
        for (size_t i = 0; i < bpp && i < length; ++i)
            x[i] = static_cast<uint8_t>(x[i] + b[i]);
        for (size_t i = bpp; i < length; ++i)
            x[i] = static_cast<uint8_t>(x[i] + Paeth(x[i - bpp], b[i], b[i - bpp]));
        break;
    default: break;
    }
}

// Rows are inflated one at a time into Current (filter byte and pixels), then unfiltered
// against Previous and stored; IDAT chunks may end anywhere, also in the middle of a row.
class TPngDecoder {
public:
    // FRowSize is declared before the two row buffers because their sizes are initialised from it.
    // The picture must already have its format and must outlive the decoder, which keeps a
    // reference to it.
    TPngDecoder(Picture& picture, int bytesPerPixel)
        : FPicture(picture), FBpp(bytesPerPixel), FRowSize(picture.RowBytes() + 1),
          FCurrent(FRowSize, 0), FPrevious(FRowSize, 0)
    {
    }

    bool Done() const { return FRow == FPicture.Height(); }
    bool InsideRow() const { return FFill > 0; }

    // After the last row the stream is still inflated, into one spare byte, up to its end:
    // the inflated data must fill the rows exactly.
    void Feed(std::string_view data)
    {
        z_stream& z = FInflate.Z;
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        z.avail_in = static_cast<uInt>(data.size());
        // One chunk may complete several rows, so the loop runs until a pass neither takes input
        // nor gives output. Input after the end of the stream is ignored.
        while (!FEnded) {
            uint8_t spare;
            z.next_out = Done() ? &spare : FCurrent.data() + FFill;
            z.avail_out = Done() ? 1 : static_cast<uInt>(FRowSize - FFill);
            const uInt inBefore = z.avail_in, outBefore = z.avail_out;
            const int result = inflate(&z, Z_NO_FLUSH);
            // Z_BUF_ERROR only means that inflate could make no progress, as when the chunk is
            // used up; the next chunk carries on from there.
            if (result == Z_STREAM_END)
                FEnded = true;
            else if (result != Z_OK && result != Z_BUF_ERROR)
                InvalidPng();
            if (Done()) {
                // A filled spare byte means that the stream holds more than the picture's rows.
                if (z.avail_out == 0)
                    InvalidPng();
            } else {
                FFill = FRowSize - z.avail_out;
                if (FFill == FRowSize)
                    StoreRow();
            }
            if (z.avail_in == inBefore && z.avail_out == outBefore)
                break;
        }
    }

private:
    void StoreRow()
    {
        Unfilter(FCurrent.data(), FPrevious.data(), FRowSize - 1, FBpp);
        uint8_t* target = FPicture.ScanLine(FRow);
        std::copy(FCurrent.begin() + 1, FCurrent.end(), target);
        // PNG stores red first, the picture blue first. Only the picture's copy is swapped:
        // FCurrent must keep the file's order, because the next row is unfiltered against it.
        if (FBpp == 3) {
            for (size_t i = 0; i + 2 < FRowSize - 1; i += 3)
                std::swap(target[i], target[i + 2]);
        }
        std::swap(FCurrent, FPrevious);
        FFill = 0;
        ++FRow;
    }

    Picture& FPicture;
    const size_t FBpp;
    const size_t FRowSize;
    std::vector<uint8_t> FCurrent;
    std::vector<uint8_t> FPrevious;
    TInflateStream FInflate;
    size_t FFill = 0;
    int32_t FRow = 0;
    bool FEnded = false;
};

// The length field counts the data alone, while the CRC covers the type and the data.
void AppendChunk(std::string& out, std::string_view type, const uint8_t* data, size_t length)
{
    AppendLongBE(out, static_cast<uint32_t>(length));
    out += type;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
    // IEND passes a null pointer. For null, zlib's crc32 returns its start value, which would lose
    // the CRC of the type.
    if (length > 0) {
        out.append(reinterpret_cast<const char*>(data), length);
        crc = crc32(crc, data, static_cast<uInt>(length));
    }
    AppendLongBE(out, static_cast<uint32_t>(crc));
}

}  // namespace

void ReadPng(std::string_view bytes, Picture& picture)
{
    TPictureReader reader(bytes);
    if (reader.Read(kSignature.size()) != kSignature)
        InvalidPng();

    Picture loaded;
    std::unique_ptr<TPngDecoder> decoder;
    for (;;) {
        const uint32_t length = reader.ReadLongBE();
        const std::string_view type = reader.Read(4);
        if (decoder && decoder->InsideRow() && type != "IDAT")
            InvalidPng();
        if (type == "IHDR") {
            if (length > kHeaderSize || decoder)
                InvalidPng();
            std::array<uint8_t, kHeaderSize> header{};
            const std::string_view data = reader.Read(length);
            std::copy(data.begin(), data.end(), header.begin());
            auto field = [&](int at) {
                return uint32_t(header[at]) << 24 | header[at + 1] << 16 | header[at + 2] << 8 |
                       header[at + 3];
            };
            const uint32_t width = field(0), height = field(4);
            const uint8_t depth = header[8], colorType = header[9], interlace = header[12];
            if (depth != 8 || (colorType != 2 && colorType != 3) || interlace != 0)
                throw EInvalidGraphic(kUnsupportedPng);
            const int bytesPerPixel = colorType == 2 ? 3 : 1;
            // The claimed size is held against what the IDAT data can expand to, before SetFormat
            // is called with it. Each row counts its filter byte too. The product needs 64 bits:
            // 65535 x 65535 in 24-bit colour is about 12.9 billion bytes.
            if (width < 1 || width > kLargestSide || height < 1 || height > kLargestSide ||
                uint64_t(height) * (uint64_t(width) * bytesPerPixel + 1) >
                    MaxExpandedSize(ImageDataSize(bytes)))
                InvalidPng();
            loaded.SetFormat(static_cast<int32_t>(width), static_cast<int32_t>(height),
                             bytesPerPixel * 8);
            decoder = std::make_unique<TPngDecoder>(loaded, bytesPerPixel);
        } else if (type == "PLTE") {
            if (length > kPaletteTableSize)
                InvalidPng();
            // Entries that a short table lacks become black, so the palette has 256 entries after
            // any PLTE chunk.
            std::array<uint8_t, kPaletteTableSize> table{};
            const std::string_view data = reader.Read(length);
            std::copy(data.begin(), data.end(), table.begin());
            loaded.Palette.resize(256);
            for (size_t i = 0; i < 256; ++i)
                loaded.Palette[i] = {table[3 * i], table[3 * i + 1], table[3 * i + 2], 0};
        } else if (type == "IDAT") {
            if (!decoder)
                InvalidPng();
            decoder->Feed(reader.Read(length));
        } else if (type == "IEND") {
            if (length != 0)
                InvalidPng();
            reader.Skip(4);
            break;
        } else {
            reader.Skip(length);
        }
        reader.Skip(4);
    }
    if (!decoder || !decoder->Done())
        InvalidPng();
    // The decoder refers to loaded, so it is destroyed before loaded is moved away.
    decoder.reset();
    static_cast<Picture&>(picture) = std::move(loaded);
}

std::string WritePng(const Picture& picture)
{
    // Taken as unsigned, a negative side is very large and is refused as well.
    if (uint32_t(picture.Width()) > kLargestSide || uint32_t(picture.Height()) > kLargestSide)
        InvalidPng();
    const Picture copy = picture.ConvertedTo(picture.BitsPerPixel() <= 8 ? 8 : 24);
    const bool paletted = copy.BitsPerPixel() == 8;
    TDeflateStream deflater;
    z_stream& z = deflater.Z;

    std::string out(kSignature);
    std::array<uint8_t, kHeaderSize> header{};
    // The sides are stored high byte first: a width of 640 becomes 0, 0, 2, 128.
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<uint8_t>(uint32_t(copy.Width()) >> (24 - 8 * i));
        header[4 + i] = static_cast<uint8_t>(uint32_t(copy.Height()) >> (24 - 8 * i));
    }
    header[8] = 8;
    header[9] = paletted ? 3 : 2;
    AppendChunk(out, "IHDR", header.data(), header.size());
    if (paletted) {
        std::array<uint8_t, kPaletteTableSize> table{};
        for (size_t i = 0; i < 256 && i < copy.Palette.size(); ++i) {
            table[3 * i] = copy.Palette[i].Red;
            table[3 * i + 1] = copy.Palette[i].Green;
            table[3 * i + 2] = copy.Palette[i].Blue;
        }
        AppendChunk(out, "PLTE", table.data(), table.size());
    }

    std::vector<uint8_t> chunk(kIdatChunkSize);
    auto startChunk = [&] {
        z.next_out = chunk.data();
        z.avail_out = static_cast<uInt>(chunk.size());
    };
    auto deflateInto = [&](int flush) {
        const int result = deflate(&z, flush);
        if (result < 0)
            throw Exception(kZlibError);
        return result;
    };
    startChunk();
    std::vector<uint8_t> row(copy.RowBytes() + 1);
    for (int32_t y = 0; y < copy.Height(); ++y) {
        // Filter type 0 stores the row as it is, so no previous row has to be kept.
        row[0] = 0;
        std::copy_n(copy.ScanLine(y), copy.RowBytes(), row.begin() + 1);
        if (!paletted) {
            for (size_t i = 1; i + 2 < row.size(); i += 3)
                std::swap(row[i], row[i + 2]);
        }
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        while (z.avail_in > 0) {
            deflateInto(Z_NO_FLUSH);
            // A full buffer must be emptied before the next call: without room for output deflate
            // returns a negative code, and deflateInto throws.
            if (z.avail_out == 0) {
                AppendChunk(out, "IDAT", chunk.data(), chunk.size());
                startChunk();
            }
        }
    }
    // Z_FINISH is repeated with fresh buffers until deflate has given out everything it still
    // holds.
    while (deflateInto(Z_FINISH) != Z_STREAM_END) {
        if (z.avail_out == 0) {
            AppendChunk(out, "IDAT", chunk.data(), chunk.size());
            startChunk();
        }
    }
    AppendChunk(out, "IDAT", chunk.data(), chunk.size() - z.avail_out);
    AppendChunk(out, "IEND", nullptr, 0);
    return out;
}
