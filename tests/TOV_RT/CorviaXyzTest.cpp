/*
 * Checks the XYZ reader and writer against zlib itself, so that a mistake shared by both can't
 * hide. XyzFile packs chosen content behind a hand-made header for TCorviaXyz to load, and
 * Inflated unpacks what WriteXyz made. Round trips then join the two ends, and ExpectError pins
 * the message for each bad file in a table.
 */
#include "TOV_RT/CorviaXyz.h"

#include <zlib.h>

#include <gtest/gtest.h>

#include "TOV_RT/ZlibStream.h"
#include "tests/TOV_RT/PictureFixtures.h"
#include "tests/support/TestSupport.h"

namespace {

// An XYZ file of the given size around Content, compressed by zlib itself.
std::string XyzFile(uint16_t width, uint16_t height, const std::string& content)
{
    std::string file = "XYZ1";
    AppendWordLE(file, width);
    AppendWordLE(file, height);
    // compressBound gives the worst-case length and compress puts the true one in size; without
    // the cut below, spare zero bytes would follow the stream.
    uLongf size = compressBound(content.size());
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size,
             reinterpret_cast<const Bytef*>(content.data()), content.size());
    return file + packed.substr(0, size);
}

std::string Inflated(std::string_view stream, size_t size)
{
    std::string out(size, '\0');
    // length goes in as the room in out and comes back as the bytes written, so a shorter stream
    // gives a shorter string and a longer one fails the Z_OK check.
    uLongf length = size;
    EXPECT_EQ(uncompress(reinterpret_cast<Bytef*>(out.data()), &length,
                         reinterpret_cast<const Bytef*>(stream.data()), stream.size()),
              Z_OK);
    out.resize(length);
    return out;
}

void ExpectError(std::string_view bytes, const char* message)
{
    TCorviaXyz picture;
    try {
        picture.LoadFromStream(bytes);
        // Reached only when loading did not throw; it records the failure and lets the remaining
        // cases run.
        ADD_FAILURE() << "no error, expected " << message;
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), message);
    }
}

}  // namespace

TEST(CorviaXyz, HeaderBytesAndStreamContent)
{
    const Picture picture = MakePicture(3, 2, 8);
    const std::string file = WriteXyz(picture);
    EXPECT_EQ(HexBytes(file.substr(0, 8)), "58 59 5A 31 03 00 02 00");
    // The room is one byte more than the 768 palette bytes and 3 x 2 = 6 pixels, so a stream of
    // 775 bytes still unpacks and is caught by the size check.
    const std::string content = Inflated(file.substr(8), 768 + 6 + 1);
    ASSERT_EQ(content.size(), 768u + 6);
    std::string expected;
    for (const TPaletteEntry& e : picture.Palette)
        expected += {char(e.Red), char(e.Green), char(e.Blue)};
    for (int32_t y = 0; y < 2; ++y)
        expected.append(reinterpret_cast<const char*>(picture.ScanLine(y)), 3);
    EXPECT_EQ(content, expected);
}

TEST(CorviaXyz, RoundTripKeepsIndicesAndPalette)
{
    for (int bits : {1, 4, 8}) {
        SCOPED_TRACE(bits);
        const Picture picture = MakePicture(33, 17, bits);
        TCorviaXyz read;
        read.LoadFromStream(WriteXyz(picture));
        const Picture expected = picture.ConvertedTo(8);
        ASSERT_EQ(read.BitsPerPixel(), 8);
        ASSERT_EQ(read.Width(), 33);
        ASSERT_EQ(read.Palette.size(), 256u);
        for (size_t i = 0; i < expected.Palette.size(); ++i)
            EXPECT_EQ(read.Palette[i], expected.Palette[i]);
        for (int32_t y = 0; y < 17; ++y)
            EXPECT_EQ(0, std::memcmp(read.ScanLine(y), expected.ScanLine(y), 33));
    }
}

TEST(CorviaXyz, TrueColourIsStoredAsItsEightBitConversion)
{
    Picture picture = MakePicture(4, 2, 24);
    TCorviaXyz read;
    read.LoadFromStream(WriteXyz(picture));
    const Picture expected = QuantizeTo8Bits(picture);
    for (int32_t y = 0; y < 2; ++y)
        for (int32_t x = 0; x < 4; ++x) {
            const TPaletteEntry& e = read.Palette[read.ScanLine(y)[x]];
            // Pixels lie blue, green, red, while TPaletteEntry starts with red, hence the reversed
            // order below.
            const uint8_t* bgr = picture.ScanLine(y) + 3 * x;
            EXPECT_EQ(e, (TPaletteEntry{bgr[2], bgr[1], bgr[0], 0}));  // 8 colours: kept exactly
            EXPECT_EQ(read.ScanLine(y)[x], expected.ScanLine(y)[x]);
        }
}

TEST(CorviaXyz, StreamMustHoldExactlyThePaletteAndThePixels)
{
    const std::string palette(768, '\x11');
    // The stream's check value, its last four bytes, one bit off.
    auto badCheck = [](std::string file) {
        file.back() = static_cast<char>(file.back() ^ 1);
        return file;
    };
    // A 2 x 2 picture needs 768 + 4 = 772 bytes. A wrong check value decides the message when the
    // content is short or just right, but one byte too many is reported as an invalid file
    // instead. A 0 x 5 picture has no pixels, yet its check value still counts.
    struct Case {
        const char* Name;
        std::string Bytes;
        const char* Message;
    } cases[] = {
        {"magic", "XYZ2" + XyzFile(1, 1, palette + "a").substr(4), kInvalidXyz},
        {"one pixel short", XyzFile(2, 2, palette + "abc"), kInvalidXyz},
        {"one pixel more", XyzFile(2, 2, palette + "abcde"), kInvalidXyz},
        {"huge size from a few bytes", XyzFile(65535, 65535, palette), kInvalidXyz},
        {"stream cut", XyzFile(2, 2, palette + "abcd").substr(0, 20), kInvalidXyz},
        {"damaged stream", XyzFile(2, 2, palette + "abcd").replace(8, 2, "\x78\x9D"), "Erreur de la librairie Zlib."},
        {"no stream", XyzFile(0, 0, "").substr(0, 8), kInvalidXyz},
        {"wrong check value", badCheck(XyzFile(2, 2, palette + "abcd")), kZlibError},
        {"wrong check value, one pixel short", badCheck(XyzFile(2, 2, palette + "abc")), kZlibError},
        {"wrong check value, stream ends in the palette", badCheck(XyzFile(2, 2, palette.substr(0, 100))), kZlibError},
        {"wrong check value, one pixel more", badCheck(XyzFile(2, 2, palette + "abcde")), kInvalidXyz},
        {"wrong check value, no pixels", badCheck(XyzFile(0, 5, palette)), kZlibError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectError(c.Bytes, c.Message);
    }
    // Five bytes end inside the header's width, which is a read error. The same object must then
    // load a good file, whose second row is "cd".
    TCorviaXyz picture;
    EXPECT_THROW(picture.LoadFromStream("XYZ1\x01"), EReadError);
    picture.LoadFromStream(XyzFile(2, 2, palette + "abcd"));
    EXPECT_EQ(picture.ScanLine(1)[1], 'd');
    EXPECT_EQ(picture.Palette[255], (TPaletteEntry{0x11, 0x11, 0x11, 0}));
}

TEST(CorviaXyz, PictureTooWideForTheHeaderIsRefused)
{
    Picture picture;
    // A 16-bit header field holds at most 65535; 65536 would wrap to 0.
    picture.SetFormat(65536, 1, 8);
    EXPECT_THROW(WriteXyz(picture), EInvalidGraphic);
}
