/*
 * Pins down the byte format of stored records: integers in seven-bit groups, strings and chunks
 * with a length in front, and the errors raised when data ends too early. Values go through a
 * memory stream and are compared as hex text, mostly in both directions. The faster ways of
 * writing, chunks filled in place and the buffered writer, are held against a second stream
 * written piece by piece. Both must agree in bytes and in final position.
 */
#include "TOV_RT/StreamUtils.h"

#include <gtest/gtest.h>

#include "tests/TOV_RT/RecordBytes.h"

namespace {

std::string WrittenInteger(int32_t value, bool withCount = false)
{
    TMemoryStream stream;
    WriteInteger(stream, value, withCount);
    return HexBytes(stream.Bytes());
}

int32_t ReadHexInteger(std::string_view hex)
{
    TMemoryStream stream(HexToBytes(hex));
    const int32_t value = ReadInteger(stream);
    // The reader must use up exactly the bytes of the value, or whatever is stored next would be
    // misread.
    EXPECT_TRUE(stream.AtEnd());
    return value;
}

}  // namespace

TEST(StreamUtils, IntegersEncodeAsSevenBitGroupsMostSignificantFirst)
{
    // Each byte carries seven bits, and the high bit says that more follow: 300 is 2 * 128 + 44,
    // so 82 2C. Negative values are taken as 32 unsigned bits; the first of five groups then holds
    // the top four bits, which makes 8F for -1 and 88 for INT32_MIN.
    const struct {
        int32_t Value;
        const char* Bytes;
    } cases[] = {
        {0, "00"},          {127, "7F"},       {128, "81 00"},          {300, "82 2C"},
        {2000, "8F 50"},    {5000, "A7 08"},   {16383, "FF 7F"},        {16384, "81 80 00"},
        {-1, "8F FF FF FF 7F"}, {-2, "8F FF FF FF 7E"}, {1 << 28, "81 80 80 80 00"},
        {INT32_MIN, "88 80 80 80 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(WrittenInteger(c.Value), c.Bytes);
        EXPECT_EQ(ReadHexInteger(c.Bytes), c.Value);
        EXPECT_EQ(IntegerGroupCount(c.Value), static_cast<int>(HexToBytes(c.Bytes).size()));
    }
}

TEST(StreamUtils, CountOptionWritesTheGroupCountFirst)
{
    EXPECT_EQ(WrittenInteger(0, true), "01 00");
    EXPECT_EQ(WrittenInteger(300, true), "02 82 2C");
    EXPECT_EQ(WrittenInteger(-1, true), "05 8F FF FF FF 7F");
}

TEST(StreamUtils, ReadingHasNoByteLimitAndDropsBitsAbove32)
{
    // Six groups of ones: 42 bits, of which the low 32 stay.
    EXPECT_EQ(ReadHexInteger("FF FF FF FF FF 7F"), -1);
    // A one shifted 42 bits up falls off entirely.
    EXPECT_EQ(ReadHexInteger("81 80 80 80 80 80 00"), 0);
}

TEST(StreamUtils, ReadingPastTheEndRaisesTheReadError)
{
    // Both bytes have the high bit set, so the reader still waits for a third.
    TMemoryStream cut(HexToBytes("81 80"));
    EXPECT_THROW(ReadInteger(cut), EReadError);
    TMemoryStream empty;
    EXPECT_THROW(ReadInteger(empty), EReadError);
    std::string text;
    // The length promises five bytes and three are left.
    TMemoryStream shortString(HexToBytes("05 \"abc\""));
    EXPECT_THROW(ReadString(shortString, text), EReadError);
}

TEST(StreamUtils, StringsAreTheirStoredLengthThenTheCodePageBytes)
{
    TMemoryStream stream;
    WriteString(stream, "");
    WriteString(stream, "abc");
    WriteString(stream, "Régné €");  // é and € take one stored byte each
    // The length 07 counts stored bytes; the same text takes 11 bytes in UTF-8.
    EXPECT_EQ(HexBytes(stream.Bytes()), NormalHex("00 03 \"abc\" 07 52 E9 67 6E E9 20 80"));

    stream.SetPosition(0);
    // Starts filled, to show that reading an empty string clears the target.
    std::string text = "old";
    ReadString(stream, text);
    EXPECT_EQ(text, "");
    ReadString(stream, text);
    EXPECT_EQ(text, "abc");
    ReadString(stream, text);
    EXPECT_EQ(text, "Régné €");
}

TEST(StreamUtils, EveryStoredByteSurvivesAReadAndAWrite)
{
    std::string all;
    // Covers all 256 values, so bytes the code page gives no character must also survive the way
    // through UTF-8 and back.
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    TMemoryStream stored;
    WriteInteger(stored, static_cast<int32_t>(all.size()));
    stored.Write(all.data(), all.size());
    stored.SetPosition(0);
    std::string text;
    ReadString(stored, text);
    TMemoryStream again;
    WriteString(again, text);
    EXPECT_EQ(again.Bytes(), stored.Bytes());
}

TEST(StreamUtils, ReadingTellsWhetherWritingTheValueBackGivesTheSameBytes)
{
    // A leading 80 adds an empty group: 80 05 reads as 5 but is written back as 05. 90 80 80 80 00
    // has its single one at bit 32, which falls off, so it reads as 0 and is not shortest either.
    const char* integers[] = {
        "05", "00", "81 00", "80 05", "80 80 00", "8F FF FF FF 7F", "90 80 80 80 00",
        "FF FF FF FF 7F", "80 8F FF FF FF 7F", "81 80 80 80 80 00",
    };
    for (const char* hex : integers) {
        SCOPED_TRACE(hex);
        TMemoryStream stream(HexToBytes(std::string(hex) + " 01"));
        // The caller sets the flag to true and a read can only clear it, so one flag can be
        // carried through a whole record.
        bool shortest = true;
        const int32_t value = ReadInteger(stream, shortest);
        EXPECT_EQ(value, ReadHexInteger(hex));
        EXPECT_EQ(shortest, WrittenInteger(value) == NormalHex(hex));
        EXPECT_EQ(ReadInteger(stream, shortest), 1);  // the next one starts where it ends
        EXPECT_EQ(shortest, WrittenInteger(value) == NormalHex(hex));  // and never sets it back
    }
    // The first length is 2 with an empty group in front. After its two bytes are skipped, the
    // next length asks for three bytes with one left.
    TMemoryStream lengths(HexToBytes("80 02 01 02 03 01"));
    bool shortest = true;
    EXPECT_EQ(ReadLength(lengths, shortest), 2);
    EXPECT_FALSE(shortest);
    lengths.Skip(2);
    EXPECT_THROW(ReadLength(lengths, shortest), EReadError);
}

TEST(StreamUtils, LengthsMustFitTheBytesThatRemain)
{
    TMemoryStream fits(HexToBytes("03 01 02 03"));
    EXPECT_EQ(ReadLength(fits), 3);
    TMemoryStream tooLong(HexToBytes("04 01 02 03"));
    EXPECT_THROW(ReadLength(tooLong), EReadError);
    // Read as -1; a negative length must be refused before it is used as a size.
    TMemoryStream negative(HexToBytes("8F FF FF FF 7F 00"));
    EXPECT_THROW(ReadLength(negative), EReadError);
    // Two bytes per unit: three units need six bytes.
    TMemoryStream units(HexToBytes("03 00 00 00 00 00"));
    EXPECT_THROW(ReadLength(units, 2), EReadError);
}

TEST(StreamUtils, AWindowStopsReadsAtItsEnd)
{
    TMemoryStream stream(HexToBytes("01 02 03 04"));
    {
        // The window limits reading for as long as it lives. Neither failed call moves the
        // position, so after the block the stream goes on with the third byte.
        TStreamWindow window(stream, 2);
        EXPECT_EQ(stream.Remaining(), 2u);
        EXPECT_EQ(stream.ReadByte(), 1);
        EXPECT_EQ(stream.ReadByte(), 2);
        EXPECT_THROW(stream.ReadByte(), EReadError);
        EXPECT_THROW(stream.SetPosition(3), EReadError);
    }
    EXPECT_EQ(stream.ReadByte(), 3);
    // One byte is left, so a window of two cannot be opened.
    EXPECT_THROW(TStreamWindow(stream, 2), EReadError);
}

TEST(StreamUtils, WritesInsideTheBufferOverwriteAndExtend)
{
    TMemoryStream stream(HexToBytes("01 02 03"));
    // From position 2 the first byte replaces 03 and the second makes the stream longer.
    stream.SetPosition(2);
    stream.Write("\x09\x08", 2);
    EXPECT_EQ(HexBytes(stream.Bytes()), "01 02 09 08");
    EXPECT_EQ(stream.Position(), 4u);
}

TEST(StreamUtils, AChunkWrittenInPlaceIsItsIdSizeAndData)
{
    // Sizes on both sides of each group boundary of the size; written at the end of a stream
    // and over bytes already there, which the chunk overwrites as writing its pieces would.
    for (const size_t size : {size_t{0}, size_t{127}, size_t{128}, size_t{16383}, size_t{16384},
                              size_t{2097152}}) {
        for (const size_t held : {size_t{0}, size_t{300}}) {
            SCOPED_TRACE(testing::Message() << "size " << size << ", bytes held after " << held);
            std::string data(size, '\0');
            // Seven and 256 share no factor, so all byte values occur before the pattern repeats,
            // and data moved by a few bytes would show.
            for (size_t i = 0; i < size; ++i)
                data[i] = static_cast<char>(i * 7);
            const std::string before = "ab" + std::string(held, 'z');

            TMemoryStream pieces(before);
            pieces.SetPosition(2);
            WriteInteger(pieces, 300);
            WriteInteger(pieces, static_cast<int32_t>(size));
            pieces.Write(data.data(), size);

            TMemoryStream inPlace(before);
            inPlace.SetPosition(2);
            // The size is not known until EndChunk, which needs the returned start to put it in
            // front of the data. With size 0 and 300 bytes held, the chunk is 82 2C 00: three of
            // the held bytes are replaced and the other 297 must stay.
            const size_t start = BeginChunk(inPlace, 300);
            inPlace.Write(data.data(), size);
            EndChunk(inPlace, start);

            EXPECT_EQ(inPlace.Bytes(), pieces.Bytes());
            EXPECT_EQ(inPlace.Position(), pieces.Position());
        }
    }
}

TEST(StreamUtils, AWriterPutsTheBytesOfWritingEachValue)
{
    // Texts on both sides of the length's group boundary, in UTF-8 and stored: 100 é take 200
    // bytes in memory and 100 stored, so the stored length takes one byte less than room was
    // left for. Enough records that the writer's room is reopened many times.
    const std::string texts[] = {
        "", "abc", "Régné €", std::string(100, 'a') + "é", std::string(127, 'b'),
        std::string(128, 'c'), [] {
            std::string text;
            for (int i = 0; i < 100; ++i)
                text += "é";
            return text;
        }(),
        "\xFF\xC3 ok", "日本",  // a malformed byte and characters the code page lacks become '?'
    };
    const int32_t integers[] = {0, 127, 128, 16384, -1, INT32_MIN};
    for (const size_t held : {size_t{0}, size_t{5}, size_t{100000}}) {
        SCOPED_TRACE(testing::Message() << "bytes held after " << held);
        const std::string before = "ab" + std::string(held, 'z');
        TMemoryStream pieces(before);
        pieces.SetPosition(2);
        TMemoryStream written(before);
        written.SetPosition(2);
        {
            TStreamWriter writer(written);
            // The writer hands out a raw position that the caller moves along while filling the
            // room.
            char* at = writer.End();
            for (int record = 0; record < 3000; ++record) {
                const std::string& text = texts[record % std::size(texts)];
                const int32_t value = integers[record % std::size(integers)];
                WriteInteger(pieces, value);
                // The reference converts first and measures the stored text, since its length can
                // differ from the one in memory.
                const std::string stored = TextToStored(text);
                WriteInteger(pieces, static_cast<int32_t>(stored.size()));
                pieces.Write(stored.data(), stored.size());
                // Room is asked for the largest possible size of both values before either is put.
                // The returned position has to replace the old one, as the buffer may have been
                // reopened.
                at = writer.Room(at, kIntegerBound + StringBound(text));
                at = PutStoredString(PutStoredInteger(at, value), text);
            }
            // Commit tells the stream where the written bytes really end, because the room asked
            // for is larger than what was used.
            writer.Commit(at);
        }
        EXPECT_EQ(written.Bytes(), pieces.Bytes());
        EXPECT_EQ(written.Position(), pieces.Position());
    }
    TMemoryStream stream;
    WriteString(stream, texts[6]);
    // Hex 64 is 100, the count of stored bytes and not the 200 held in memory.
    std::string hex = "64";
    for (int i = 0; i < 100; ++i)
        hex += " E9";
    EXPECT_EQ(HexBytes(stream.Bytes()), hex);
    TMemoryStream unknown;
    WriteString(unknown, texts[8]);
    // One question mark for each character, not for each of its UTF-8 bytes.
    EXPECT_EQ(HexBytes(unknown.Bytes()), NormalHex("02 \"??\""));
}

TEST(StreamUtils, LittleEndianHelpers)
{
    uint8_t bytes[4];
    SetWordLE(bytes, 0xBEEF);
    // The low byte comes first.
    EXPECT_EQ(bytes[0], 0xEF);
    EXPECT_EQ(GetWordLE(bytes), 0xBEEF);
    SetInt32LE(bytes, -2);
    EXPECT_EQ(HexBytes(std::string_view(reinterpret_cast<char*>(bytes), 4)), "FE FF FF FF");
    EXPECT_EQ(GetInt32LE(bytes), -2);
}
