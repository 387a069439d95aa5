/*
 * Keeps the editor's adjustable limits in a fixed byte block inside the program file and
 * translates between that block and TEditorLimits. DefaultBlock lays out the compiled values with
 * PutLimits; EditorLimits copies the volatile block and parses it once. WriteEditorLimits checks
 * the values first and then uses the same PutLimits, so writing and parsing share one table of
 * number places.
 */
#include "platform/EditorLimits.h"

#include <algorithm>
#include <string_view>

#include "platform/CodePage.h"
#include "platform/Errors.h"

namespace {

struct TLimitsBlock {
    uint8_t Bytes[kEditorLimitsSize];
};

// One number of the block: where it starts, its width in bytes, and the member it belongs to. The
// table drives both directions, so a number added there is written, checked and read alike.
struct TNumberPlace {
    size_t Offset;
    size_t Width;
    int32_t TEditorLimits::*Field;
};

constexpr TNumberPlace kNumbers[] = {
    {26, 2, &TEditorLimits::MaxRecordCount}, {28, 2, &TEditorLimits::MaxLabelNumber},
    {30, 1, &TEditorLimits::MaxNumberDigits}, {31, 2, &TEditorLimits::MaxWaitTime},
    {33, 2, &TEditorLimits::MaxMapWidth},     {35, 2, &TEditorLimits::MaxMapHeight},
    {37, 1, &TEditorLimits::MinMapWidth},     {38, 1, &TEditorLimits::MinMapHeight},
    {39, 2, &TEditorLimits::MaxAnimationFrames}, {41, 2, &TEditorLimits::SplashTime},
};

// Each place starts where the one before ends: 43 + 15 is 58, 58 + 1 + 31 is 90, and 90 + 4 + 13 +
// 1 gives the block's 108 bytes.
constexpr size_t kTitleOffset = 43;
constexpr size_t kDefaultFontOffset = 58;  // the length byte; the characters follow
constexpr size_t kHintFontOffset = 90;     // the 32-bit length
constexpr size_t kHintFontCharacters = kHintFontOffset + 4;

// The texts as stored, already in the code page; the numbers come from the limits.
constexpr void PutLimits(uint8_t* block, const TEditorLimits& limits, std::string_view title,
                         std::string_view defaultFont, std::string_view hintFont)
{
    // Low byte first: 5000 is 0x1388, so offset 26 gets 0x88 and offset 27 gets 0x13. Nothing is
    // checked here: a font name longer than its room would run into the bytes behind it.
    for (const TNumberPlace& place : kNumbers) {
        const auto value = static_cast<uint32_t>(limits.*place.Field);
        for (size_t i = 0; i < place.Width; ++i)
            block[place.Offset + i] = static_cast<uint8_t>(value >> (8 * i));
    }
    for (size_t i = 0; i < kEditorLimitsTitleLength; ++i)
        block[kTitleOffset + i] = i < title.size() ? static_cast<uint8_t>(title[i]) : ' ';
    block[kDefaultFontOffset] = static_cast<uint8_t>(defaultFont.size());
    for (size_t i = 0; i < defaultFont.size(); ++i)
        block[kDefaultFontOffset + 1 + i] = static_cast<uint8_t>(defaultFont[i]);
    // Only the length's low byte: a name of 13 characters never needs the others.
    block[kHintFontOffset] = static_cast<uint8_t>(hintFont.size());
    for (size_t i = 0; i < hintFont.size(); ++i)
        block[kHintFontCharacters + i] = static_cast<uint8_t>(hintFont[i]);
}

constexpr TLimitsBlock DefaultBlock()
{
    TLimitsBlock block{};
    PutPatchBlockHead(block.Bytes, kEditorLimitsKind);
    const TEditorLimits defaults;  // plain ASCII: the same bytes in the code page
    PutLimits(block.Bytes, defaults, defaults.ApplicationTitle, defaults.DefaultFontName, defaults.HintFontName);
    return block;
}

// Volatile, so that every value is read from the program file's bytes, which the patcher
// may have changed, and never folded into the code at build time.
[[gnu::section(".tovlimits"), gnu::used]] const volatile TLimitsBlock kEditorLimitsBlock = DefaultBlock();

std::string Text(const uint8_t* block, size_t offset, size_t length)
{
    return CodePageToUtf8(std::string_view(reinterpret_cast<const char*>(block + offset), length));
}

std::string StoredText(const std::string& text, size_t room)
{
    if (!IsCodePageText(text) || CodePageLength(text) > room)
        throw Exception("Le texte « " + text + " » ne tient pas dans sa place de " + std::to_string(room) +
                        " caractères.");
    return Utf8ToCodePage(text);
}

}  // namespace

TEditorLimits ParseEditorLimits(const uint8_t* block)
{
    TEditorLimits limits;
    for (const TNumberPlace& place : kNumbers) {
        uint32_t value = 0;
        for (size_t i = 0; i < place.Width; ++i)
            value |= static_cast<uint32_t>(block[place.Offset + i]) << (8 * i);
        limits.*place.Field = static_cast<int32_t>(value);
    }
    size_t titleLength = kEditorLimitsTitleLength;
    // Stops at one character, so a title of blanks alone reads as a single blank.
    while (titleLength > 1 && block[kTitleOffset + titleLength - 1] == ' ')
        --titleLength;
    limits.ApplicationTitle = Text(block, kTitleOffset, titleLength);
    // The stored length is capped at the room, so a length byte of 200 still reads 31 characters.
    limits.DefaultFontName =
        Text(block, kDefaultFontOffset + 1, std::min<size_t>(block[kDefaultFontOffset], kEditorLimitsFontRoom));
    limits.HintFontName =
        Text(block, kHintFontCharacters, std::min<size_t>(block[kHintFontOffset], kEditorLimitsHintFontRoom));
    return limits;
}

void WriteEditorLimits(const TEditorLimits& limits, uint8_t* block)
{
    // Numbers and texts are all checked before PutLimits touches the block, which therefore stays
    // as it was when an exception is raised.
    for (const TNumberPlace& place : kNumbers) {
        const int32_t value = limits.*place.Field;
        // A one-byte place takes 0 to 255: 255 >> 8 is 0, while 256 >> 8 is 1 and is refused.
        if (value < 0 || value >> (8 * place.Width) != 0)
            throw Exception("La valeur " + std::to_string(value) + " ne tient pas dans sa place de " +
                            std::to_string(place.Width) + (place.Width == 1 ? " octet." : " octets."));
    }
    const std::string title = StoredText(limits.ApplicationTitle, kEditorLimitsTitleLength);
    const std::string defaultFont = StoredText(limits.DefaultFontName, kEditorLimitsFontRoom);
    const std::string hintFont = StoredText(limits.HintFontName, kEditorLimitsHintFontRoom);
    PutLimits(block, limits, title, defaultFont, hintFont);
}

const TEditorLimits& EditorLimits()
{
    static const TEditorLimits limits = [] {
        uint8_t bytes[kEditorLimitsSize];
        // Copied byte by byte, because each access to the volatile block must be a real read.
        for (size_t i = 0; i < kEditorLimitsSize; ++i)
            bytes[i] = kEditorLimitsBlock.Bytes[i];
        return ParseEditorLimits(bytes);
    }();
    return limits;
}
