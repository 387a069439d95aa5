/*
 * Checks the conversion between UTF-8 and the single-byte code page in both directions: every byte
 * value, chosen high bytes, French text, and input that the code page cannot hold.
 */
#include "platform/CodePage.h"

#include <gtest/gtest.h>

TEST(CodePage, EveryByteRoundTrips)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    const std::string utf8 = CodePageToUtf8(all);
    EXPECT_TRUE(IsCodePageText(utf8));
    // The length counts characters: the UTF-8 text is longer than 256 bytes, as the high
    // characters take two or three each.
    EXPECT_EQ(CodePageLength(utf8), 256u);
    EXPECT_EQ(Utf8ToCodePage(utf8), all);
}

TEST(CodePage, MapsTheHighBytes)
{
    struct Case {
        uint8_t byte;
        char32_t unicode;
    };
    // 0x81 and 0x8D have no letter in Windows-1252 and keep their own number, while 0x80 becomes
    // U+20AC, the euro sign.
    for (const Case& c : {Case{0x80, 0x20AC}, Case{0x81, 0x0081}, Case{0x8D, 0x008D}, Case{0x9C, 0x0153},
                          Case{0x9F, 0x0178}, Case{0xE9, 0x00E9}, Case{0x41, 0x41}}) {
        EXPECT_EQ(CodePageToUnicode(c.byte), c.unicode) << int(c.byte);
        EXPECT_EQ(UnicodeToCodePage(c.unicode), c.byte) << int(c.byte);
    }
}

TEST(CodePage, FrenchTextBecomesSingleBytes)
{
    EXPECT_EQ(Utf8ToCodePage("Évènement €"), "\xC9v\xE8nement \x80");
    EXPECT_EQ(CodePageToUtf8("\xC9v\xE8nement \x80"), "Évènement €");
}

TEST(CodePage, RefusesCharactersOutsideTheCodePage)
{
    EXPECT_FALSE(IsCodePageText("日本"));
    EXPECT_EQ(Utf8ToCodePage("a日b"), "a?b");
    // U+009F has no byte; U+00A0 is the first of the letters that are their own byte.
    EXPECT_EQ(Utf8ToCodePage("\xC2\x9F\xC2\xA0"), "?\xA0");
    // Malformed UTF-8 never reads past the end and becomes '?'.
    EXPECT_EQ(Utf8ToCodePage("a\xC3"), "a?");
    // Each byte of a cut-off sequence gives its own '?', whereas a whole foreign character above
    // gives just one.
    EXPECT_EQ(Utf8ToCodePage("\xE2\x82"), "??");
    EXPECT_FALSE(IsCodePageText("\xC3"));
}
