/*
 * Converts text between UTF-8 and the single-byte code page through code points. NextCodePoint
 * decodes one character and advances the position; UnicodeToCodePage then finds its byte, or -1.
 * The conversion, the test and the count agree on where each character ends, even in malformed
 * text. In the other direction CodePageToUnicode looks the byte up and AppendUtf8 writes the
 * result.
 */
#include "platform/CodePage.h"

#include <array>

namespace {

// 0x80..0x9F; the five bytes the code page leaves undefined map to the C1 controls.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

size_t Utf8Length(char32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; }

}  // namespace

void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Needs pos below s.size(), since the first byte is read unchecked. Every path moves pos by at
// least one, so loops over a text end.
char32_t NextCodePoint(std::string_view s, size_t& pos)
{
    const auto b0 = static_cast<uint8_t>(s[pos]);
    int extra = 0;
    char32_t cp = 0;
    if (b0 < 0x80) {
        ++pos;
        return b0;
    } else if ((b0 & 0xE0) == 0xC0) {
        extra = 1;
        cp = b0 & 0x1F;
    } else if ((b0 & 0xF0) == 0xE0) {
        extra = 2;
        cp = b0 & 0x0F;
    } else if ((b0 & 0xF8) == 0xF0) {
        extra = 3;
        cp = b0 & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // With pos 0 and a three-byte lead, extra is 2: a text of two bytes gives 2 >= 2 and is
    // refused as cut off.
    if (pos + extra >= s.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        const auto b = static_cast<uint8_t>(s[pos + i]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // The least code point that needs each length. An overlong form such as C0 80 decodes to 0,
    // below 0x80, and is refused; so are surrogates.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += extra + 1;
    return cp;
}

char32_t CodePageToUnicode(uint8_t byte)
{
    if (byte >= 0x80 && byte < 0xA0)
        return kHighControls[byte - 0x80];
    return byte;
}

int UnicodeToCodePage(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<int>(cp);
    // Bytes 0x80 to 0x9F follow no formula, so the table is searched: U+20AC sits at index 0 and
    // gives 0x80. U+0080 is not in it and gives -1.
    for (size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == cp)
            return static_cast<int>(0x80 + i);
    return -1;
}

std::string CodePageToUtf8(std::string_view bytes)
{
    // Sized exactly: texts read from a file are kept as long as the project is open.
    size_t length = 0;
    for (char c : bytes)
        length += Utf8Length(CodePageToUnicode(static_cast<uint8_t>(c)));
    std::string out;
    out.reserve(length);
    size_t pos = 0;
    while (pos < bytes.size()) {
        // Runs of ASCII are the same bytes in UTF-8.
        size_t end = pos;
        while (end < bytes.size() && static_cast<uint8_t>(bytes[end]) < 0x80)
            ++end;
        out.append(bytes.data() + pos, end - pos);
        if (end < bytes.size())
            AppendUtf8(out, CodePageToUnicode(static_cast<uint8_t>(bytes[end++])));
        pos = end;
    }
    return out;
}

size_t Utf8ToCodePage(std::string_view utf8, char* out)
{
    char* const start = out;
    size_t pos = 0;
    while (pos < utf8.size()) {
        const auto c = static_cast<uint8_t>(utf8[pos]);
        if (c < 0x80) {
            *out++ = static_cast<char>(c);
            ++pos;
            continue;
        }
        // U+00A0 to U+00FF, most accented letters, are their own code-page bytes.
        if ((c == 0xC2 || c == 0xC3) && pos + 1 < utf8.size()) {
            const auto next = static_cast<uint8_t>(utf8[pos + 1]);
            // The cast keeps the low eight bits: C3 A9 gives 0x30E9, hence E9. C2 80 to C2 9F stay
            // below 0xA0 and go through the table instead.
            const auto cp = static_cast<uint8_t>((c << 6) | (next & 0x3F));
            if ((next & 0xC0) == 0x80 && cp >= 0xA0) {
                *out++ = static_cast<char>(cp);
                pos += 2;
                continue;
            }
        }
        const int b = UnicodeToCodePage(NextCodePoint(utf8, pos));
        *out++ = b < 0 ? '?' : static_cast<char>(b);
    }
    return static_cast<size_t>(out - start);
}

std::string Utf8ToCodePage(std::string_view utf8)
{
    std::string out(utf8.size(), '\0');
    // Shrinks the buffer to what was written: the four bytes of an emoji become one '?'.
    out.resize(Utf8ToCodePage(utf8, out.data()));
    return out;
}

// Malformed text fails too, as U+FFFD has no byte in the code page.
bool IsCodePageText(std::string_view utf8)
{
    size_t pos = 0;
    while (pos < utf8.size())
        if (UnicodeToCodePage(NextCodePoint(utf8, pos)) < 0)
            return false;
    return true;
}

size_t CodePageLength(std::string_view utf8)
{
    size_t count = 0;
    size_t pos = 0;
    while (pos < utf8.size()) {
        // A malformed byte counts as one, just as it yields one '?' in the conversion.
        NextCodePoint(utf8, pos);
        ++count;
    }
    return count;
}
