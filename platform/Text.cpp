/*
 * Folds case and orders names in UTF-8 text, one code point at a time, by fixed rules rather than
 * the locale's, so results don't change with the user's settings. FoldCase and CompareFileNames
 * share LowerCase; the class and base letter helpers expect its output, so lower-casing must come
 * first.
 */
#include "platform/Text.h"

#include "platform/CodePage.h"

namespace {

char32_t LowerCase(char32_t c)
{
    if (c >= 'A' && c <= 'Z')
        return c + 32;
    // Latin-1 capitals lie 32 below their small letters, as 0xC9 does below 0xE9; 0xD7 is the
    // multiplication sign and has no case.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7)
        return c + 32;
    switch (c) {
    case 0x152: return 0x153;  // OE
    case 0x160: return 0x161;  // S caron
    case 0x17D: return 0x17E;  // Z caron
    case 0x178: return 0xFF;   // Y diaeresis
    default: return c;
    }
}

// The base letter of a lower-case accented letter of the code page.
char32_t BaseLetter(char32_t c)
{
    if (c < 0xDF || c == 0xF7)
        return c;
    // The '/' only fills the place of 0xF7, which has already returned. 0xE9 is index 10, an 'e'.
    static constexpr char kLatin1[] = "saaaaaaaceeeeiiiidnooooo/ouuuuyty";  // 0xDF..0xFF
    if (c <= 0xFF)
        return static_cast<unsigned char>(kLatin1[c - 0xDF]);
    switch (c) {
    case 0x153: return 'o';
    case 0x161: return 's';
    case 0x17E: return 'z';
    default: return c;
    }
}

bool IsLetter(char32_t lower)
{
    if (lower >= 0x2000 && lower < 0x2C00)  // punctuation, currency and other symbols
        return false;
    return (lower >= 'a' && lower <= 'z') || (lower >= 0xDF && lower <= 0xFF && lower != 0xF7) ||
           lower == 0x153 || lower == 0x161 || lower == 0x17E || lower > 0x17F;
}

// Punctuation and symbols, then digits, then letters.
int CharacterClass(char32_t lower)
{
    if (lower >= '0' && lower <= '9')
        return 1;
    return IsLetter(lower) ? 2 : 0;
}

}  // namespace

std::string FoldCase(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        const size_t start = pos;
        const char32_t c = NextCodePoint(utf8, pos);
        // A genuine U+FFFD takes three bytes, so a step of one byte marks a malformed one.
        if (c == 0xFFFD && pos == start + 1 && static_cast<uint8_t>(utf8[start]) >= 0x80)
            out += utf8[start];  // keep malformed bytes as they are
        else
            AppendUtf8(out, LowerCase(c));
    }
    return out;
}

bool SameText(std::string_view a, std::string_view b) { return FoldCase(a) == FoldCase(b); }

int CompareFileNames(std::string_view a, std::string_view b)
{
    // First by class and base letter; names that differ only in accents then by the
    // accented letters.
    int accentOrder = 0;
    size_t i = 0;
    size_t j = 0;
    while (i < a.size() && j < b.size()) {
        const char32_t ca = LowerCase(NextCodePoint(a, i));
        const char32_t cb = LowerCase(NextCodePoint(b, j));
        const int classA = CharacterClass(ca);
        const int classB = CharacterClass(cb);
        if (classA != classB)
            return classA < classB ? -1 : 1;
        const char32_t baseA = BaseLetter(ca);
        const char32_t baseB = BaseLetter(cb);
        if (baseA != baseB)
            return baseA < baseB ? -1 : 1;
        // Only the first accent difference is kept, and it decides only between names of equal
        // length in letters: "coté" still comes before "cotes".
        if (accentOrder == 0 && ca != cb)
            accentOrder = ca < cb ? -1 : 1;
    }
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return accentOrder;
}

// The result points into the caller's text and must not outlive it.
std::string_view TrimBlanks(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}
