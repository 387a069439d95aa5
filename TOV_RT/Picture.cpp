/*
 * Loads and saves BMP pictures and changes their pixel depth. LoadFromStream checks the sizes in
 * the header against the bytes at hand before it makes the pixels, fills a separate Picture and
 * moves it into place last, so a failure leaves the old picture as it was. ConvertedTo unpacks
 * paletted rows itself and leaves the reduction to 8 bits to QuantizeTo8Bits, which calls
 * MedianCut when there are more than 256 colours. Rows are held top first in memory, so the
 * bottom-up rows of a file are flipped on the way in and out.
 */
#include "TOV_RT/Picture.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <unordered_map>

#include "platform/SaveFile.h"

namespace {

bool IsPictureFormat(int bitsPerPixel)
{
    return bitsPerPixel == 1 || bitsPerPixel == 4 || bitsPerPixel == 8 || bitsPerPixel == 24 ||
           bitsPerPixel == 32;
}

// Index of pixel X of a paletted row.
uint8_t PaletteIndex(const uint8_t* row, int32_t x, int bitsPerPixel)
{
    switch (bitsPerPixel) {
    // The leftmost pixel has the highest bits: at 1 bit, pixel 10 is bit 5 of byte 1; at 4 bits,
    // pixel 3 is the low half of byte 1.
    case 1: return (row[x >> 3] >> (7 - (x & 7))) & 1;
    case 4: return (row[x >> 1] >> ((x & 1) ? 0 : 4)) & 15;
    default: return row[x];
    }
}

// Red lands in the highest of the three bytes, where MedianCut looks for channel 0. The fourth
// byte of a 32-bit pixel is not read, so pixels that differ in it alone count as one colour.
uint32_t RgbKey(const uint8_t* bgr) { return uint32_t(bgr[2]) << 16 | uint32_t(bgr[1]) << 8 | bgr[0]; }

TPaletteEntry EntryOfKey(uint32_t key)
{
    return {uint8_t(key >> 16), uint8_t(key >> 8), uint8_t(key), 0};
}

// Median cut over the distinct colours weighted by their pixel counts: the box with the widest
// channel is split at its weighted median until 256 boxes exist; each box's colour is its mean.
std::vector<TPaletteEntry> MedianCut(std::vector<uint32_t>& colors,
                                     const std::unordered_map<uint32_t, uint32_t>& counts,
                                     std::unordered_map<uint32_t, uint8_t>& indexOf)
{
    // A half-open range of the colors vector. The boxes never overlap, and a split sorts its own
    // range only, so the other boxes stay valid.
    struct Box {
        size_t Begin;
        size_t End;
        int Range = 0;    // of its widest channel; 0 for a single colour
        int Channel = 0;
    };
    auto channel = [](uint32_t key, int c) { return int((key >> (16 - 8 * c)) & 0xFF); };
    auto measure = [&](Box box) {
        for (int c = 0; c < 3; ++c) {
            int low = 255, high = 0;
            for (size_t i = box.Begin; i < box.End; ++i) {
                low = std::min(low, channel(colors[i], c));
                high = std::max(high, channel(colors[i], c));
            }
            // The strict comparison lets the earlier channel win a tie: red, then green, then
            // blue.
            if (high - low > box.Range) {
                box.Range = high - low;
                box.Channel = c;
            }
        }
        return box;
    };

    std::vector<Box> boxes{measure({0, colors.size()})};
    while (boxes.size() < 256) {
        const auto widest = std::max_element(boxes.begin(), boxes.end(),
                                             [](const Box& a, const Box& b) { return a.Range < b.Range; });
        // The colours are distinct, so a range of 0 everywhere means one colour a box and nothing
        // left to split.
        if (widest->Range == 0)
            break;
        // Copied because *widest is overwritten below while box.End is still needed. The push_back
        // has to come after that write, as it may move the vector and invalidate the iterator.
        const Box box = *widest;
        // Equal channel values are ordered by the whole key, so the split does not depend on how
        // std::sort places ties.
        std::sort(colors.begin() + box.Begin, colors.begin() + box.End, [&](uint32_t a, uint32_t b) {
            const int ca = channel(a, box.Channel), cb = channel(b, box.Channel);
            return ca != cb ? ca < cb : a < b;
        });
        uint64_t total = 0;
        for (size_t i = box.Begin; i < box.End; ++i)
            total += counts.at(colors[i]);
        uint64_t running = 0;
        size_t split = box.Begin + 1;
        // Stops before the last colour so that neither half is empty. Counts 5, 1, 1 split after
        // the first colour, since 5 x 2 reaches the total of 7; counts 1, 1, 5 never get there and
        // split before the last.
        for (size_t i = box.Begin; i + 1 < box.End; ++i) {
            running += counts.at(colors[i]);
            split = i + 1;
            if (running * 2 >= total)
                break;
        }
        *widest = measure({box.Begin, split});
        boxes.push_back(measure({split, box.End}));
    }

    std::vector<TPaletteEntry> palette;
    for (const Box& box : boxes) {
        uint64_t total = 0, sum[3] = {0, 0, 0};
        for (size_t i = box.Begin; i < box.End; ++i) {
            const uint32_t n = counts.at(colors[i]);
            total += n;
            for (int c = 0; c < 3; ++c)
                sum[c] += uint64_t(channel(colors[i], c)) * n;
            indexOf[colors[i]] = static_cast<uint8_t>(palette.size());
        }
        // Half the total is added to round to the nearest: two pixels of 10 and one of 12 give (32
        // + 1) / 3 = 11.
        auto mean = [&](int c) { return static_cast<uint8_t>((sum[c] + total / 2) / total); };
        palette.push_back({mean(0), mean(1), mean(2), 0});
    }
    return palette;
}

// BMP --------------------------------------------------------------------------------------

constexpr uint32_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kCoreHeaderSize = 12;
constexpr uint32_t kRgbCompression = 0;
constexpr uint32_t kRle8Compression = 1;

// Rows are padded to 4 bytes: 5 pixels of 24 bits fill 15 bytes and take 16. The 64-bit arithmetic
// keeps a large width from overflowing.
uint64_t BmpStride(uint64_t width, int bitsPerPixel) { return (width * bitsPerPixel + 31) / 32 * 4; }

[[noreturn]] void InvalidBitmap() { throw EInvalidGraphic(kInvalidBitmap); }

// Run-length encoded 8-bit rows, bottom-up. Runs and deltas past a row's end are cut off;
// data after the last row is ignored.
void DecodeRle8(TPictureReader& reader, Picture& picture)
{
    const int32_t width = picture.Width(), height = picture.Height();
    int32_t x = 0, y = 0;
    // Guards the end of the row; the loop below keeps y inside the picture.
    auto put = [&](uint8_t index) {
        if (x < width)
            picture.ScanLine(height - 1 - y)[x++] = index;
    };
    // Data that runs out between two pairs ends the picture without an error, and the pixels not
    // reached keep the index 0 that SetFormat gave them.
    while (y < height && reader.Remaining() > 0) {
        const uint8_t count = reader.ReadByte();
        const uint8_t code = reader.ReadByte();
        // A count above 0 is a run: the bytes 5, 7 give five pixels of index 7. With a count of 0
        // the second byte is a command, or the length of a literal run when it is 3 or more.
        if (count > 0) {
            for (int i = 0; i < count && x < width; ++i)
                put(code);
            continue;
        }
        switch (code) {
        case 0:
            x = 0;
            ++y;
            break;
        case 1: return;
        case 2: {
            const uint8_t dx = reader.ReadByte();
            const uint8_t dy = reader.ReadByte();
            // The pixels jumped over are not written and stay at index 0. A dy that leads past the
            // last row ends the loop.
            x = std::min(x + dx, width);
            y += dy;
            break;
        }
        default: {
            const std::string_view run = reader.Read(code);
            for (size_t i = 0; i < run.size() && x < width; ++i)
                put(static_cast<uint8_t>(run[i]));
            // Literal runs are padded to an even length, so 3 indices take 4 bytes; without the
            // skip the following pairs would be read one byte off.
            if (code & 1)
                reader.Skip(1);
            break;
        }
        }
    }
}

}  // namespace

void Picture::SetFormat(int32_t width, int32_t height, int bitsPerPixel)
{
    SetFormatForOverwrite(width, height, bitsPerPixel);
    std::fill(FPixels.begin(), FPixels.end(), 0);
}

// Writing the pixels is up to the caller; SetFormat is the variant that zeroes them. Neither
// touches Palette, so it may be filled before or after the call.
void Picture::SetFormatForOverwrite(int32_t width, int32_t height, int bitsPerPixel)
{
    TOV_ASSERT(width >= 0 && height >= 0 && IsPictureFormat(bitsPerPixel));
    FWidth = width;
    FHeight = height;
    FBitsPerPixel = bitsPerPixel;
    FPixels.clear();
    FPixels.resize(RowBytes() * static_cast<size_t>(height));
}

Picture Picture::ConvertedTo(int bitsPerPixel) const
{
    TOV_ASSERT(bitsPerPixel == 8 || bitsPerPixel == 24);
    if (bitsPerPixel == FBitsPerPixel)
        return *this;
    if (bitsPerPixel == 8 && FBitsPerPixel > 8)
        return QuantizeTo8Bits(*this);

    // What remains is a paletted source, or 32 bits going to 24.
    Picture copy;
    copy.Palette = Palette;
    copy.SetFormat(FWidth, FHeight, bitsPerPixel);
    for (int32_t y = 0; y < FHeight; ++y) {
        const uint8_t* source = ScanLine(y);
        uint8_t* target = copy.ScanLine(y);
        for (int32_t x = 0; x < FWidth; ++x) {
            if (FBitsPerPixel == 32) {
                // Drops the fourth byte of the pixel; the blue, green, red order is the same in
                // both formats.
                std::copy_n(source + 4 * x, 3, target + 3 * x);
                continue;
            }
            const uint8_t index = PaletteIndex(source, x, FBitsPerPixel);
            if (bitsPerPixel == 8) {
                target[x] = index;
            } else if (index < Palette.size()) {
                // An index beyond the palette does not get here, and its pixel stays black because
                // SetFormat zeroed the copy.
                target[3 * x] = Palette[index].Blue;
                target[3 * x + 1] = Palette[index].Green;
                target[3 * x + 2] = Palette[index].Red;
            }
        }
    }
    return copy;
}

Picture QuantizeTo8Bits(const Picture& picture)
{
    TOV_ASSERT(picture.BitsPerPixel() == 24 || picture.BitsPerPixel() == 32);
    const int step = picture.BitsPerPixel() / 8;
    std::unordered_map<uint32_t, uint32_t> counts;
    std::vector<uint32_t> colors;
    for (int32_t y = 0; y < picture.Height(); ++y) {
        const uint8_t* row = picture.ScanLine(y);
        for (int32_t x = 0; x < picture.Width(); ++x) {
            const uint32_t key = RgbKey(row + step * x);
            // A colour is listed at its first sighting, so the list has no duplicates; MedianCut
            // relies on that to end its splitting.
            if (counts[key]++ == 0)
                colors.push_back(key);
        }
    }

    Picture result;
    std::unordered_map<uint32_t, uint8_t> indexOf;
    // Up to 256 colours are kept exactly, in the order they first appear from the top row down.
    if (colors.size() <= 256) {
        for (uint32_t key : colors) {
            indexOf[key] = static_cast<uint8_t>(result.Palette.size());
            result.Palette.push_back(EntryOfKey(key));
        }
    } else {
        result.Palette = MedianCut(colors, counts, indexOf);
    }
    result.SetFormat(picture.Width(), picture.Height(), 8);
    // Both branches above entered each listed colour in indexOf, so the lookup finds an index for
    // every pixel.
    for (int32_t y = 0; y < picture.Height(); ++y) {
        const uint8_t* row = picture.ScanLine(y);
        uint8_t* target = result.ScanLine(y);
        for (int32_t x = 0; x < picture.Width(); ++x)
            target[x] = indexOf.at(RgbKey(row + step * x));
    }
    return result;
}

void Picture::LoadFromStream(std::string_view bytes)
{
    TPictureReader reader(bytes);
    if (reader.Read(2) != "BM")
        InvalidBitmap();
    // The file size and reserved fields are passed over; the checks below use the bytes really
    // there.
    reader.Skip(8);
    const uint32_t pixelOffset = reader.ReadLongLE();
    const uint32_t headerSize = reader.ReadLongLE();

    int64_t width = 0, height = 0;
    int bits = 0;
    uint32_t compression = kRgbCompression, colorsUsed = 0;
    size_t entrySize = 4;
    if (headerSize == kCoreHeaderSize) {
        width = reader.ReadWordLE();
        // Read as signed, so a height of 0xFFF0 is -16 and marks a top-down picture here too.
        height = static_cast<int16_t>(reader.ReadWordLE());
        reader.Skip(2);
        bits = reader.ReadWordLE();
        entrySize = 3;
    } else if (headerSize >= kInfoHeaderSize) {
        width = static_cast<int32_t>(reader.ReadLongLE());
        height = static_cast<int32_t>(reader.ReadLongLE());
        reader.Skip(2);
        bits = reader.ReadWordLE();
        compression = reader.ReadLongLE();
        reader.Skip(12);
        colorsUsed = reader.ReadLongLE();
        // Passes the fields of a longer header that are not read here: with a size of 124 the
        // palette starts at byte 138.
        reader.Seek(kFileHeaderSize + uint64_t(headerSize));
    } else {
        InvalidBitmap();
    }

    const bool topDown = height < 0;
    // In 64 bits even the lowest 32-bit height can be negated; the result, 2147483648, is then
    // refused by the range test.
    height = std::abs(height);
    const bool rle = compression == kRle8Compression;
    // Run-length data is accepted bottom-up only, the order in which DecodeRle8 fills the rows.
    if (!IsPictureFormat(bits) || width < 1 || width > INT32_MAX || height < 1 ||
        height > INT32_MAX || !(compression == kRgbCompression || (rle && bits == 8 && !topDown)))
        InvalidBitmap();

    std::vector<TPaletteEntry> palette;
    if (bits <= 8) {
        const uint32_t capacity = 1u << bits;
        // A stored count of 0 stands for the full palette of 2, 16 or 256 entries.
        const uint32_t count = colorsUsed ? colorsUsed : capacity;
        if (count > capacity)
            InvalidBitmap();
        const std::string_view entries = reader.Read(count * entrySize);
        for (uint32_t i = 0; i < count; ++i) {
            // Entries are stored blue, green, red; the fourth byte, absent after the 12-byte
            // header, is ignored.
            const auto* e = reinterpret_cast<const uint8_t*>(entries.data() + i * entrySize);
            palette.push_back({e[2], e[1], e[0], 0});
        }
    }
    // With an offset of 0 the pixels are read from right behind the palette.
    if (pixelOffset != 0)
        reader.Seek(pixelOffset);

    // The last row may lack its padding: a 24-bit picture of 3 x 2 has 9 bytes a row and a stride
    // of 12, so 21 bytes are enough. The check divides the remaining bytes instead of multiplying
    // height by stride, which keeps huge sizes from overflowing.
    const uint64_t rowBytes = (uint64_t(width) * bits + 7) / 8;
    const uint64_t stride = BmpStride(width, bits);
    if (rle) {
        // Run-length data has no fixed size, so the pixel count is held against a bound on what
        // the remaining bytes can expand to, before memory is taken for it.
        if (uint64_t(width) * uint64_t(height) > MaxExpandedSize(reader.Remaining()))
            InvalidBitmap();
    } else if (rowBytes > reader.Remaining() ||
               uint64_t(height) - 1 > (reader.Remaining() - rowBytes) / stride) {
        throw EReadError(kStreamReadError);
    }

    Picture loaded;
    loaded.Palette = std::move(palette);
    loaded.SetFormat(static_cast<int32_t>(width), static_cast<int32_t>(height), bits);
    if (rle) {
        DecodeRle8(reader, loaded);
    } else {
        const size_t start = reader.Position();
        for (int32_t i = 0; i < loaded.FHeight; ++i) {
            // Seeking to the start of each row, rather than skipping the padding after it, never
            // asks for padding behind the last one.
            reader.Seek(start + i * stride);
            const std::string_view row = reader.Read(rowBytes);
            const int32_t target = topDown ? i : loaded.FHeight - 1 - i;
            std::copy(row.begin(), row.end(), loaded.ScanLine(target));
        }
    }
    *this = std::move(loaded);
}

std::string Picture::SaveToStream() const
{
    // A paletted picture without a palette is stored with a black one.
    uint32_t paletteCount = 0;
    if (FBitsPerPixel <= 8) {
        const uint32_t capacity = 1u << FBitsPerPixel;
        // A palette longer than the depth can address is cut, as LoadFromStream refuses a count
        // above the capacity.
        paletteCount = Palette.empty() ? capacity : std::min<uint32_t>(Palette.size(), capacity);
    }
    const uint64_t stride = BmpStride(FWidth, FBitsPerPixel);
    // For 8 bits with a full palette this is 14 + 40 + 4 x 256 = 1078.
    const uint32_t pixelOffset = kFileHeaderSize + kInfoHeaderSize + 4 * paletteCount;
    const uint64_t imageSize = stride * FHeight;

    std::string out;
    out.reserve(pixelOffset + imageSize);
    out += "BM";
    AppendLongLE(out, static_cast<uint32_t>(pixelOffset + imageSize));
    AppendLongLE(out, 0);
    AppendLongLE(out, pixelOffset);
    AppendLongLE(out, kInfoHeaderSize);
    AppendLongLE(out, FWidth);
    // A positive height declares the rows bottom-up, which the loop at the end must match by
    // starting with the last row.
    AppendLongLE(out, FHeight);
    AppendWordLE(out, 1);
    AppendWordLE(out, FBitsPerPixel);
    AppendLongLE(out, kRgbCompression);
    AppendLongLE(out, static_cast<uint32_t>(imageSize));
    AppendLongLE(out, 0);
    AppendLongLE(out, 0);
    AppendLongLE(out, paletteCount);
    AppendLongLE(out, 0);
    for (uint32_t i = 0; i < paletteCount; ++i) {
        const TPaletteEntry e = i < Palette.size() ? Palette[i] : TPaletteEntry{};
        out += {char(e.Blue), char(e.Green), char(e.Red), 0};
    }
    const std::string padding(stride - RowBytes(), '\0');
    for (int32_t y = FHeight - 1; y >= 0; --y) {
        out.append(reinterpret_cast<const char*>(ScanLine(y)), RowBytes());
        out += padding;
    }
    return out;
}

void Picture::LoadFromFile(const std::string& fileName) { LoadFromStream(ReadPictureFile(fileName)); }

void Picture::SaveToFile(const std::string& fileName) const { SaveFile(fileName, SaveToStream()); }

std::string ReadPictureFile(const std::string& fileName)
{
    // Far above the pictures a game shows; a larger file is not one.
    constexpr uint64_t kPictureFileMaxSize = 256 << 20;
    std::optional<std::string> bytes = ReadWholeFile(fileName, kPictureFileMaxSize);
    // Having no bytes is reported as a missing file, with the system's text for ENOENT.
    if (!bytes)
        throw Exception("Impossible de lire le fichier « " + fileName + " » : " + SystemErrorText(ENOENT) + ".");
    // The string inside the optional would be copied without the explicit move.
    return std::move(*bytes);
}
