/*
 * Tests how pictures are read from and written to BMP bytes, and how they change pixel format. Bmp
 * builds files field by field, so a test can state a header that disagrees with its data; Load
 * parses them and Rows flattens the result for comparison as hex text. Round trips start from
 * generated pictures instead, and the conversion tests work on pixels in memory without any file.
 */
#include "TOV_RT/Picture.h"

#include <gtest/gtest.h>

#include "tests/TOV_RT/ImageChecks.h"
#include "tests/TOV_RT/PictureFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

// A BMP with a 40-byte header, the given palette (its size as the colour count unless one is
// given) and the pixel bytes as they are stored.
std::string Bmp(int32_t width, int32_t height, int bits, uint32_t compression,
                const std::vector<TPaletteEntry>& palette, const std::string& pixels,
                int64_t colorsUsed = -1)
{
    // A negative count means the palette's own size. Passing one explicitly lets a header announce
    // more colours than are stored, as the case with 17 colours at 4 bits does.
    if (colorsUsed < 0)
        colorsUsed = static_cast<int64_t>(palette.size());
    std::string info;
    AppendLongLE(info, 40);
    AppendLongLE(info, width);
    AppendLongLE(info, height);
    AppendWordLE(info, 1);
    AppendWordLE(info, bits);
    AppendLongLE(info, compression);
    AppendLongLE(info, pixels.size());
    AppendLongLE(info, 0);
    AppendLongLE(info, 0);
    AppendLongLE(info, colorsUsed);
    AppendLongLE(info, 0);
    for (const TPaletteEntry& e : palette)
        info += {char(e.Blue), char(e.Green), char(e.Red), 0};
    std::string file = "BM";
    AppendLongLE(file, 14 + info.size() + pixels.size());
    AppendLongLE(file, 0);
    // The info string already includes the palette, so with four colours the pixels start at 14 +
    // 40 + 16 = 70.
    AppendLongLE(file, 14 + info.size());
    return file + info + pixels;
}

// Entries are in the order red, green, blue, while the file stores blue first: {1, 2, 3, 0}
// becomes 03 02 01 00.
const std::vector<TPaletteEntry> kFourColours = {{1, 2, 3, 0}, {4, 5, 6, 0}, {7, 8, 9, 0}, {10, 11, 12, 0}};

Picture Load(std::string_view bytes)
{
    Picture picture;
    picture.LoadFromStream(bytes);
    return picture;
}

// Joins the rows from top to bottom without the file's padding, so two rows of two 8-bit pixels
// give four bytes.
std::string Rows(const Picture& picture)
{
    std::string rows;
    for (int32_t y = 0; y < picture.Height(); ++y)
        rows.append(reinterpret_cast<const char*>(picture.ScanLine(y)), picture.RowBytes());
    return rows;
}

}  // namespace

TEST(PictureBmp, EveryFormatRoundTrips)
{
    // The widths cover rows with and without padding: 8 pixels at 8 bits fill their 8 bytes, while
    // 13 pixels at 1 bit need 2 bytes padded to 4.
    for (int bits : {1, 4, 8, 24, 32}) {
        for (int32_t width : {1, 3, 8, 13}) {
            SCOPED_TRACE(testing::Message() << bits << " bits, width " << width);
            const Picture picture = MakePicture(width, 5, bits);
            const Picture read = Load(picture.SaveToStream());
            ExpectSamePictures(read, picture);
            // ExpectSamePictures compares size, depth and rows but not the palette, hence the
            // separate check.
            EXPECT_TRUE(read.Palette == picture.Palette);
        }
    }
}

TEST(PictureBmp, WrittenBytesAreBottomUpWithPaddedRows)
{
    Picture picture;
    picture.Palette = kFourColours;
    picture.SetFormat(3, 2, 8);
    std::copy_n("\x01\x02\x03", 3, picture.ScanLine(0));
    std::copy_n("\x04\x05\x06", 3, picture.ScanLine(1));
    EXPECT_EQ(HexBytes(picture.SaveToStream()),
              HexBytes(Bmp(3, 2, 8, 0, kFourColours, std::string("\x04\x05\x06\0\x01\x02\x03\0", 8))));
}

TEST(PictureBmp, ReadsTopDownAndCoreHeaders)
{
    const std::string pixels("\x01\x02\x00\x00\x03\x00\x00\x00", 8);
    // The negative height makes the first stored row the top one; each two-pixel row is padded to
    // four bytes.
    const Picture topDown = Load(Bmp(2, -2, 8, 0, kFourColours, pixels));
    EXPECT_EQ(HexBytes(Rows(topDown)), "01 02 03 00");

    // The 12-byte header: 16-bit sizes, three-byte palette entries.
    std::string core = "BM";
    AppendLongLE(core, 0);
    AppendLongLE(core, 0);
    // The pixel offset counts the file header, the 12-byte header and two palette entries of three
    // bytes, 32 in all.
    AppendLongLE(core, 14 + 12 + 6);
    AppendLongLE(core, 12);
    AppendWordLE(core, 2);
    AppendWordLE(core, 1);
    AppendWordLE(core, 1);
    AppendWordLE(core, 1);
    core += std::string("\x00\x00\x00\xFF\xFF\xFF", 6);
    core += std::string("\x80\x00\x00\x00", 4);
    const Picture mono = Load(core);
    EXPECT_EQ(mono.BitsPerPixel(), 1);
    EXPECT_EQ(mono.Palette.size(), 2u);
    EXPECT_EQ(mono.Palette[1], (TPaletteEntry{255, 255, 255, 0}));
    // The leftmost pixel is the highest bit, so 0x80 selects entry 1, white.
    EXPECT_EQ(mono.ScanLine(0)[0], 0x80);
}

TEST(PictureBmp, RunLengthEncodedRows)
{
    // Bottom row first: a run of 3, an absolute run of 3 (padded), end of line; then a delta of
    // one column and one row, a run cut off at the row's end, end of bitmap.
    const std::string data("\x03\x07" "\x00\x03\x01\x02\x03\x00" "\x00\x00"
                           "\x00\x02\x01\x01" "\x09\x05" "\x00\x01", 18);
    // After the end of line the position is column 0 of the middle row, and the delta moves it to
    // column 1 of the top row. The run of nine is cut to the five columns left, and skipped pixels
    // stay 0. Indices 5 and 7 lie beyond the four-colour palette and are still kept as read.
    const Picture picture = Load(Bmp(6, 3, 8, 1, kFourColours, data));
    EXPECT_EQ(HexBytes(Rows(picture)), "00 05 05 05 05 05 "
                                       "00 00 00 00 00 00 "
                                       "07 07 07 01 02 03");
}

// Two kinds of failure are kept apart: headers that describe an unsupported or impossible picture
// raise EInvalidGraphic, while data that ends too early or an offset outside the file raises
// EReadError. The 30000 x 30000 case would need 900 million pixels from two bytes of data.
TEST(PictureBmp, HostileHeadersAndDataAreRefused)
{
    const std::string row4("\x00\x00\x00\x00", 4);
    struct Case {
        const char* Name;
        std::string Bytes;
    } invalid[] = {
        {"signature", "BN" + Bmp(1, 1, 8, 0, kFourColours, row4).substr(2)},
        {"16 bits", Bmp(1, 1, 16, 0, {}, row4)},
        {"bit fields", Bmp(1, 1, 32, 3, {}, row4)},
        {"run length on 24 bits", Bmp(1, 1, 24, 1, {}, row4)},
        {"run length top-down", Bmp(1, -1, 8, 1, kFourColours, row4)},
        {"width 0", Bmp(0, 1, 8, 0, kFourColours, row4)},
        {"height 0", Bmp(1, 0, 8, 0, kFourColours, row4)},
        {"palette above 2^bits", Bmp(1, 1, 4, 0, kFourColours, row4, 17)},
        {"huge run-length picture from little data", Bmp(30000, 30000, 8, 1, kFourColours, std::string("\x00\x01", 2))},
        {"header size 20", [&] {
             std::string b = Bmp(1, 1, 8, 0, kFourColours, row4);
             // Byte 14 is the low byte of the info header's size field, which turns 40 into 20.
             b[14] = 20;
             return b;
         }()},
    };
    for (const Case& c : invalid) {
        SCOPED_TRACE(c.Name);
        try {
            Load(c.Bytes);
            // ADD_FAILURE does not leave the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const EInvalidGraphic& e) {
            EXPECT_STREQ(e.what(), kInvalidBitmap);
        }
    }

    // The lengths are chosen to end inside one part: 60 bytes leave 6 of the 16 palette bytes, 15
    // pixel bytes are one short of four rows of four, and the absolute run announces four pixels
    // but holds two.
    const Case truncated[] = {
        {"no header", "BM\x10"},
        {"palette cut", Bmp(1, 1, 8, 0, kFourColours, "").substr(0, 60)},
        {"pixels cut", Bmp(4, 4, 8, 0, kFourColours, std::string(15, '\x01'))},
        {"absolute run cut", Bmp(4, 1, 8, 1, kFourColours, std::string("\x00\x04\x01\x02", 4))},
        {"pixel offset outside", [&] {
             std::string b = Bmp(1, 1, 8, 0, kFourColours, row4);
             // Changes the low byte of the pixel offset, so 70 becomes 240 in a file of 74 bytes.
             b[10] = char(0xF0);
             return b;
         }()},
    };
    for (const Case& c : truncated) {
        SCOPED_TRACE(c.Name);
        EXPECT_THROW(Load(c.Bytes), EReadError);
    }
}

TEST(PictureBmp, FailedLoadLeavesThePictureAsItWas)
{
    Picture picture = MakePicture(3, 3, 24);
    const Picture before = picture;
    // The headers are valid and only the pixels fall short, 2 bytes of 16, so the load fails after
    // the new size and format are known.
    EXPECT_THROW(picture.LoadFromStream(Bmp(4, 4, 8, 0, kFourColours, "xx")), EReadError);
    ExpectSamePictures(picture, before);
}

TEST(PictureConversion, PalettedPixelsWidenAndTrueColourNarrows)
{
    const Picture four = MakePicture(5, 2, 4);
    const Picture eight = four.ConvertedTo(8);
    ASSERT_EQ(eight.BitsPerPixel(), 8);
    // Two 4-bit pixels share a byte, the left one in the high half.
    EXPECT_EQ(eight.ScanLine(1)[0], four.ScanLine(1)[0] >> 4);
    EXPECT_EQ(eight.ScanLine(1)[1], four.ScanLine(1)[0] & 15);
    EXPECT_TRUE(eight.Palette == four.Palette);

    const Picture rgb = eight.ConvertedTo(24);
    const TPaletteEntry& e = eight.Palette[eight.ScanLine(1)[3]];
    // Pixel 3 of a 24-bit row starts at byte 9, with its blue byte first.
    EXPECT_EQ(HexBytes({reinterpret_cast<const char*>(rgb.ScanLine(1) + 9), 3}),
              HexBytes(std::string{char(e.Blue), char(e.Green), char(e.Red)}));

    const Picture wide = MakePicture(3, 1, 32);
    const Picture narrow = wide.ConvertedTo(24);
    // Both offsets address pixel 1, at three and four bytes per pixel; the fourth byte is dropped.
    EXPECT_EQ(HexBytes({reinterpret_cast<const char*>(narrow.ScanLine(0) + 3), 3}),
              HexBytes({reinterpret_cast<const char*>(wide.ScanLine(0) + 4), 3}));
}

TEST(PictureConversion, QuantizingKeepsFewColoursExactlyAndApproximatesMany)
{
    Picture few;
    few.SetFormat(3, 1, 24);
    std::copy_n("\x10\x20\x30\x40\x50\x60\x10\x20\x30", 9, few.ScanLine(0));
    const Picture small = QuantizeTo8Bits(few);
    ASSERT_EQ(small.Palette.size(), 2u);
    // Palette entries follow the order in which colours first appear, and the repeated third pixel
    // reuses index 0.
    EXPECT_EQ(small.Palette[0], (TPaletteEntry{0x30, 0x20, 0x10, 0}));
    EXPECT_EQ(HexBytes({reinterpret_cast<const char*>(small.ScanLine(0)), 3}), "00 01 00");

    // 4096 colours of a smooth gradient fold into 256 close ones.
    Picture many;
    many.SetFormat(64, 64, 24);
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            uint8_t* p = many.ScanLine(y) + 3 * x;
            // Blue depends only on x and green only on y, in steps of 4 up to 252, so all 4096
            // pixels differ in colour.
            p[0] = uint8_t(x * 4), p[1] = uint8_t(y * 4), p[2] = uint8_t((x + y) * 2);
        }
    const Picture folded = QuantizeTo8Bits(many);
    ASSERT_EQ(folded.Palette.size(), 256u);
    int worst = 0;
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            const TPaletteEntry& e = folded.Palette[folded.ScanLine(y)[x]];
            const uint8_t* p = many.ScanLine(y) + 3 * x;
            // Keeps the largest error of a single channel over the whole picture, so one badly
            // matched pixel is enough to fail the bound.
            worst = std::max({worst, std::abs(e.Blue - p[0]), std::abs(e.Green - p[1]), std::abs(e.Red - p[2])});
        }
    EXPECT_LE(worst, 24);
}
