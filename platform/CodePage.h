#pragma once
// Stored text is 8-bit Windows-1252; text in memory is UTF-8. The table maps all 256 bytes
// one to one, so any stored string survives a load and a save unchanged.
#include <cstdint>
#include <string>
#include <string_view>

// Bytes of the code page to UTF-8. Never fails.
std::string CodePageToUtf8(std::string_view bytes);

// UTF-8 to bytes of the code page. A character the code page lacks, or a malformed
// sequence, becomes '?'.
std::string Utf8ToCodePage(std::string_view utf8);
// The same bytes put at Out, which has room for Utf8.size() (a character never takes fewer
// bytes in UTF-8); answers how many.
size_t Utf8ToCodePage(std::string_view utf8, char* out);

// The code point of a code-page byte, and the byte of a code point (-1 when it has none).
char32_t CodePageToUnicode(uint8_t byte);
int UnicodeToCodePage(char32_t codePoint);

// True when every character of the UTF-8 text exists in the code page.
bool IsCodePageText(std::string_view utf8);

// Number of characters of a UTF-8 text, which is its stored length in bytes.
size_t CodePageLength(std::string_view utf8);

// Decodes the UTF-8 character at pos and moves pos past it; a malformed sequence gives
// U+FFFD and moves one byte.
char32_t NextCodePoint(std::string_view utf8, size_t& pos);

// Appends the UTF-8 form of a code point.
void AppendUtf8(std::string& out, char32_t codePoint);
