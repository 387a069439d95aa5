/*
 * Tests the PNG reader and writer against libpng, so that a mistake the two might share does not
 * go unseen. Pictures written here are decoded by libpng, and files encoded by libpng are read
 * here. For broken or unusual files the tests take a good file apart into chunks, change, split or
 * drop some of them and join the rest again. Rejected files must raise EInvalidGraphic with one of
 * two messages, one for invalid and one for unsupported pictures, and a failed load must leave the
 * target picture as it was.
 */
#include "TOV_RT/CorviaPng.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "tests/TOV_RT/ImageChecks.h"
#include "tests/TOV_RT/PictureFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

// The pixels of Picture in libpng's sample order.
void ExpectSamePixels(const Picture& picture, const TPngImage& image)
{
    const TPngImage expected = ToPngImage(picture);
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_EQ(image.Width, expected.Width);
    ASSERT_EQ(image.Height, expected.Height);
    EXPECT_EQ(image.ColorType, expected.ColorType);
    EXPECT_EQ(image.BitDepth, 8);
    // Compared inside EXPECT_TRUE, so a mismatch does not print the whole sample buffers.
    EXPECT_TRUE(image.Samples == expected.Samples);
}

// Loads into a TCorviaPng and returns its Picture part, which is what the comparisons need.
Picture Read(std::string_view bytes)
{
    TCorviaPng picture;
    picture.LoadFromStream(bytes);
    return picture;
}

void ExpectReadError(std::string_view bytes, const char* message)
{
    // Just EInvalidGraphic is caught. Any other exception goes on to the test framework and fails
    // the test, as does a read that succeeds.
    try {
        Read(bytes);
        ADD_FAILURE() << "no error, expected " << message;
    } catch (const EInvalidGraphic& e) {
        EXPECT_STREQ(e.what(), message);
    }
}

// Builds the 13 bytes of an IHDR chunk: two big-endian sides, depth, colour type, compression and
// filter method, both 0, and interlacing. The defaults describe an 8-bit paletted picture, colour
// type 3, so that a case can change the sides alone.
std::string Header(uint32_t width, uint32_t height, uint8_t depth = 8, uint8_t colorType = 3,
                   uint8_t interlace = 0)
{
    std::string data;
    AppendLongBE(data, width);
    AppendLongBE(data, height);
    data += {char(depth), char(colorType), 0, 0, char(interlace)};
    return data;
}

// Content (filter bytes and pixels) as one zlib stream.
std::string Zipped(std::string_view content)
{
    // compress needs the room of compressBound at the start and stores the length really used in
    // size, to which the string is then cut.
    uLongf size = compressBound(content.size());
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size,
             reinterpret_cast<const Bytef*>(content.data()), content.size());
    packed.resize(size);
    return packed;
}

// A small paletted PNG written by us, as chunks.
std::vector<TPngChunk> SmallPngChunks()
{
    return SplitChunks(WritePng(MakePicture(5, 4, 8)));
}

}  // namespace

TEST(CorviaPng, WrittenPicturesReadBackByLibpngWithTheSamePixels)
{
    for (int bits : {8, 24}) {
        SCOPED_TRACE(bits);
        const Picture picture = MakePicture(37, 23, bits);
        TPngImage image;
        // LibpngDecode must succeed before its result is compared, as a failed decode leaves
        // nothing useful in image.
        ASSERT_TRUE(LibpngDecode(WritePng(picture), image));
        ExpectSamePixels(picture, image);
        if (bits == 8) {
            ASSERT_EQ(image.Palette.size(), 256u);
            for (size_t i = 0; i < 256; ++i) {
                EXPECT_EQ(image.Palette[i].red, picture.Palette[i].Red);
                EXPECT_EQ(image.Palette[i].blue, picture.Palette[i].Blue);
            }
        }
    }
}

TEST(CorviaPng, LibpngFilesReadWithTheSamePixelsUnderEveryFilter)
{
    // PNG_ALL_FILTERS lets libpng choose a filter row by row, so one picture can mix them; the
    // single filters make sure that none is left out.
    const int filters[] = {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_AVG,
                           PNG_FILTER_PAETH, PNG_ALL_FILTERS};
    for (int bits : {8, 24}) {
        for (int filter : filters) {
            SCOPED_TRACE(testing::Message() << bits << " bits, filter " << filter);
            const Picture picture = MakePicture(41, 19, bits, filter);
            TPngWriteOptions options;
            options.Filters = filter;
            options.CompressionBufferSize = 97;  // many small IDAT chunks, split inside rows
            const std::string png = LibpngEncode(ToPngImage(picture), options);
            ASSERT_FALSE(png.empty());
            ExpectSamePictures(Read(png), picture);
        }
    }
}

TEST(CorviaPng, ImageDataSplitAtAnyByteReadsLikeOneChunk)
{
    const Picture picture = MakePicture(9, 6, 24);
    std::vector<TPngChunk> chunks = SplitChunks(WritePng(picture));
    // A 24-bit picture is written without a palette chunk, so its image data comes directly after
    // IHDR.
    ASSERT_EQ(chunks[1].Type, "IDAT");
    const std::string data = chunks[1].Data;
    // The first and the last round, split 0 and split data.size(), make one of the two chunks
    // empty. The reader has to accept an empty IDAT although the writer never makes one.
    for (size_t split = 0; split <= data.size(); ++split) {
        SCOPED_TRACE(split);
        const std::vector<TPngChunk> parts = {chunks[0], {"IDAT", data.substr(0, split)},
                                              {"IDAT", data.substr(split)}, chunks.back()};
        ExpectSamePictures(Read(JoinChunks(parts)), picture);
    }
}

TEST(CorviaPng, AncillaryChunksAreSkippedAndCrcsNotChecked)
{
    const Picture picture = MakePicture(12, 7, 8);
    TPngWriteOptions options;
    options.AncillaryChunks = true;
    const std::string png = LibpngEncode(ToPngImage(picture), options);
    // Makes sure that the file really holds these chunks; without them the comparison below would
    // prove nothing.
    ASSERT_NE(png.find("gAMA"), std::string::npos);
    ASSERT_NE(png.find("tRNS"), std::string::npos);
    ExpectSamePictures(Read(png), picture);
    // JoinChunks writes every CRC as zero.
    ExpectSamePictures(Read(JoinChunks(SplitChunks(png))), picture);
}

TEST(CorviaPng, ShortPaletteLeavesTheRestBlack)
{
    Picture picture = MakePicture(4, 4, 4);  // 16 colours
    TPngImage image = ToPngImage(picture.ConvertedTo(8));
    // Cuts the palette to the 16 colours in use, so the file's PLTE is shorter than the 256
    // entries that 8 bits can address.
    image.Palette.resize(16);
    const Picture read = Read(LibpngEncode(image));
    ASSERT_EQ(read.Palette.size(), 256u);
    // Entry 15 is the last one the file holds, entry 16 the first that must come out black.
    EXPECT_EQ(read.Palette[15], picture.Palette[15]);
    for (size_t i = 16; i < 256; ++i)
        EXPECT_EQ(read.Palette[i], TPaletteEntry{}) << i;
}

TEST(CorviaPng, GreyDeepAndInterlacedPicturesAreUnsupported)
{
    // The reader takes 8-bit paletted and 8-bit RGB pictures without interlacing. A case here
    // departs from that in one property, so a check that is missing shows up by itself.
    struct Case {
        int Depth;
        int ColorType;
        int Interlace;
    } cases[] = {
        {8, PNG_COLOR_TYPE_GRAY, PNG_INTERLACE_NONE},
        {16, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE},
        {4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE},
        {8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE},
        {8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_ADAM7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Depth << "/" << c.ColorType << "/" << c.Interlace);
        TPngImage image;
        image.Width = 6;
        image.Height = 3;
        image.BitDepth = c.Depth;
        image.ColorType = c.ColorType;
        if (c.ColorType == PNG_COLOR_TYPE_PALETTE)
            image.Palette.assign(16, png_color{1, 2, 3});
        // Three rows of zeros; RowBytes follows from the width, depth and colour type set above.
        image.Samples.assign(image.RowBytes() * 3, 0);
        TPngWriteOptions options;
        options.Interlace = c.Interlace;
        ExpectReadError(LibpngEncode(image, options), kUnsupportedPng);
    }
}

TEST(CorviaPng, WriterMakesPalettedOrTrueColourCopiesAndLeavesTheCallersPicture)
{
    // 1 and 4 bits widen to an 8-bit palette; 32 bits narrow to 24.
    const Picture four = MakePicture(7, 3, 4);
    const Picture readFour = Read(WritePng(four));
    ASSERT_EQ(readFour.BitsPerPixel(), 8);
    EXPECT_EQ(readFour.ScanLine(2)[5], four.ConvertedTo(8).ScanLine(2)[5]);

    const Picture wide = MakePicture(5, 2, 32);
    // Kept to show that WritePng converts a copy: the 32-bit picture must still be 32 bits wide
    // afterwards.
    const Picture before = wide;
    const Picture readWide = Read(WritePng(wide));
    ASSERT_EQ(readWide.BitsPerPixel(), 24);
    ExpectSamePictures(readWide, wide.ConvertedTo(24));
    ExpectSamePictures(wide, before);
}

TEST(CorviaPng, WriterCutsImageDataIntoFullChunksAndNeverAnEmptyOne)
{
    // Noise hardly compresses: well over 65536 bytes of image data.
    const Picture picture = MakePicture(300, 300, 24, 7);
    Picture noisy = picture;
    // A linear congruential generator on 32-bit unsigned numbers, whose overflow simply wraps. The
    // top byte is used because the low bits of such a generator repeat quickly. The fixed start
    // gives the same noise in any run.
    uint32_t n = 99;
    for (int32_t y = 0; y < noisy.Height(); ++y)
        for (size_t i = 0; i < noisy.RowBytes(); ++i)
            noisy.ScanLine(y)[i] = uint8_t((n = n * 1664525 + 1013904223) >> 24);
    const std::vector<TPngChunk> chunks = SplitChunks(WritePng(noisy));
    std::vector<size_t> idat;
    for (const TPngChunk& c : chunks)
        if (c.Type == "IDAT")
            idat.push_back(c.Data.size());
    // There are 300 rows of a filter byte and 900 pixel bytes, 270300 bytes in all. Uncompressed
    // that is a little more than four chunks of 65536.
    ASSERT_GE(idat.size(), 4u);
    for (size_t i = 0; i + 1 < idat.size(); ++i)
        EXPECT_EQ(idat[i], 65536u);
    // An empty last chunk would follow if the writer flushed its buffer once more after the data
    // had ended exactly at a chunk border.
    EXPECT_GT(idat.back(), 0u);
    EXPECT_LE(idat.back(), 65536u);
    EXPECT_EQ(chunks.back().Type, "IEND");
    EXPECT_TRUE(chunks.back().Data.empty());
    ExpectSamePictures(Read(JoinChunks(chunks)), noisy);
}

TEST(CorviaPng, WriterHeaderAndCrcs)
{
    const std::string png = WritePng(MakePicture(3, 2, 8));
    // The 29 bytes are the signature (8), the chunk length 13 (4), the type IHDR (4) and its data
    // (13): width 3, height 2, depth 8, colour type 3 and three zeros.
    EXPECT_EQ(HexBytes(png.substr(0, 29)),
              "89 50 4E 47 0D 0A 1A 0A 00 00 00 0D 49 48 44 52 00 00 00 03 00 00 00 02 08 03 00 00 00");
    // IEND is the same in any PNG: length 0, the type and the CRC of the type alone.
    EXPECT_EQ(HexBytes(png.substr(png.size() - 12)), "00 00 00 00 49 45 4E 44 AE 42 60 82");
    TPngImage image;
    EXPECT_TRUE(LibpngDecode(png, image));  // libpng checks every CRC
}

TEST(CorviaPng, BrokenStructureIsAnInvalidPicture)
{
    const std::vector<TPngChunk> good = SmallPngChunks();  // IHDR PLTE IDAT IEND
    // Applies one change to a fresh copy of the good chunks, so the cases do not influence each
    // other.
    auto with = [&](auto change) {
        std::vector<TPngChunk> chunks = good;
        change(chunks);
        return JoinChunks(chunks);
    };
    // Four rows of a filter byte and 5 pixels, then one byte more.
    const std::string rowsAndOneByte = Zipped(std::string(4 * 6 + 1, '\0'));
    // The counterpart that must succeed: image data packed in the same way but of the exact
    // length, 4 x 6 = 24 bytes. It shows that the cases using rowsAndOneByte fail because of their
    // extra byte.
    ASSERT_EQ(Read(with([](auto& c) { c[2].Data = Zipped(std::string(4 * 6, '\0')); })).Height(), 4);
    // The data holds 4 rows of 5 pixels. A header of 5 rows therefore asks for more than there is,
    // and one of 3 rows leaves a row over; both are errors. The sides 65535 x 65535 are allowed in
    // themselves, so that case fails for its lack of data. The signature case changes the last
    // byte from 0A to 0B.
    struct Case {
        const char* Name;
        std::string Bytes;
    } cases[] = {
        {"signature", "\x89PNG\r\n\x1A\x0B" + JoinChunks(good).substr(8)},
        {"second IHDR", with([](auto& c) { c.insert(c.begin() + 2, c[0]); })},
        {"IDAT before IHDR", with([](auto& c) { std::swap(c[0], c[2]); })},
        {"no IHDR", with([](auto& c) { c.erase(c.begin(), c.end() - 1); })},
        {"IHDR too long", with([](auto& c) { c[0].Data += '\0'; })},
        {"PLTE too long", with([](auto& c) { c[1].Data.append(3, '\0'); })},
        {"IEND with data", with([](auto& c) { c.back().Data = "x"; })},
        {"width 0", with([](auto& c) { c[0].Data = Header(0, 4); })},
        {"width 65536", with([](auto& c) { c[0].Data = Header(65536, 4); })},
        {"height 0", with([](auto& c) { c[0].Data = Header(5, 0); })},
        {"height 65536", with([](auto& c) { c[0].Data = Header(5, 65536); })},
        {"huge from little data", with([](auto& c) { c[0].Data = Header(65535, 65535); })},
        {"rows missing", with([](auto& c) { c[0].Data = Header(5, 5); })},
        {"a row past the last", with([](auto& c) { c[0].Data = Header(5, 3); })},
        {"a byte past the last row", with([&](auto& c) { c[2].Data = rowsAndOneByte; })},
        {"a byte past the last row, chunks of one byte",
         with([&](auto& c) {
             // With one byte to a chunk the surplus arrives long after the first IDAT, so the
             // reader must keep watching for it across chunks. Inserting before the last element
             // keeps IEND at the end and the bytes in order.
             c.erase(c.begin() + 2);
             for (size_t i = 0; i < rowsAndOneByte.size(); ++i)
                 c.insert(c.end() - 1, {"IDAT", rowsAndOneByte.substr(i, 1)});
         })},
        {"chunk inside a row",
         with([](auto& c) {
             // Copied first, because the chunk is shortened on the next line and the rest is still
             // needed. Image data chunks must follow each other directly, so a text chunk between
             // them is an error.
             const std::string data = c[2].Data;
             c[2].Data = data.substr(0, 8);
             c.insert(c.begin() + 3, {{"tEXt", "a"}, {"IDAT", data.substr(8)}});
         })},
        {"damaged data", with([](auto& c) { c[2].Data[3] = char(0xFF); c[2].Data[4] = char(0xFF); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectReadError(c.Bytes, kInvalidPng);
    }
}

// The reader takes every side the writer writes, as the BMP and XYZ readers do.
TEST(CorviaPng, TheLargestSidesWrittenReadBackAndLargerOnesAreNotWritten)
{
    // 32768 is the first side that no longer fits a signed 16-bit number, and 65535 the largest
    // the reader accepts.
    const struct {
        int32_t Width, Height, Bits;
    } sides[] = {{32768, 2, 8}, {65535, 1, 24}, {1, 65535, 8}};
    for (const auto& s : sides) {
        SCOPED_TRACE(testing::Message() << s.Width << " x " << s.Height);
        const Picture picture = MakePicture(s.Width, s.Height, s.Bits);
        ExpectSamePictures(Read(WritePng(picture)), picture);
    }
    for (const auto& [width, height] : {std::pair{65536, 1}, std::pair{1, 65536}}) {
        Picture picture;
        // SetFormat is outside the try block: a picture of 65536 pixels a side may exist, it is
        // the writer that must refuse it.
        picture.SetFormat(width, height, 8);
        try {
            WritePng(picture);
            ADD_FAILURE() << width << " x " << height << " written";
        } catch (const EInvalidGraphic& error) {
            EXPECT_STREQ(error.what(), kInvalidPng);
        }
    }
}

TEST(CorviaPng, ShortHeaderReadsAsZeroes)
{
    // A short IHDR is read into a zeroed record: its height becomes 0.
    std::vector<TPngChunk> chunks = SmallPngChunks();
    // Six bytes hold the width and the upper half of the height. Depth and colour type become 0 as
    // well, and the format is judged before the sides, so the message is the one for unsupported
    // pictures and not the one for a height of 0.
    chunks[0].Data.resize(6);
    ExpectReadError(JoinChunks(chunks), kUnsupportedPng);
}

TEST(CorviaPng, TruncatedFileIsAReadErrorAndTheTargetStaysWhole)
{
    const std::string png = WritePng(MakePicture(5, 4, 8));
    TCorviaPng picture;
    // Size and depth differ from those of the file, so a load that had changed the target halfway
    // would show.
    picture.SetFormat(2, 2, 24);
    // The cuts fall inside the length of the first chunk, in the middle of the file and one byte
    // before its end, within the CRC of IEND. That CRC is not checked, but it must be there.
    for (size_t length : {size_t(10), png.size() / 2, png.size() - 1}) {
        SCOPED_TRACE(length);
        EXPECT_THROW(picture.LoadFromStream(std::string_view(png).substr(0, length)), Exception);
        EXPECT_EQ(picture.Width(), 2);
        EXPECT_EQ(picture.BitsPerPixel(), 24);
    }
    // 20 bytes end after the width in IHDR, so the chunk's data is incomplete.
    EXPECT_THROW(picture.LoadFromStream(std::string_view(png).substr(0, 20)), EReadError);
}
