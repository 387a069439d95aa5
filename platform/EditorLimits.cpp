#include "platform/EditorLimits.h"

#include <algorithm>

#include "platform/CodePage.h"

namespace {

struct TLimitsBlock {
    uint8_t Bytes[kEditorLimitsSize];
};

struct TNumberPlace {
    size_t Offset;
    size_t Width;
    int32_t TEditorLimits::*Field;
};

constexpr TNumberPlace kNumbers[] = {
    {16, 2, &TEditorLimits::MaxRecordCount}, {18, 2, &TEditorLimits::MaxLabelNumber},
    {20, 1, &TEditorLimits::MaxNumberDigits}, {21, 2, &TEditorLimits::MaxWaitTime},
    {23, 2, &TEditorLimits::MaxMapWidth},     {25, 2, &TEditorLimits::MaxMapHeight},
    {27, 1, &TEditorLimits::MinMapWidth},     {28, 1, &TEditorLimits::MinMapHeight},
    {29, 2, &TEditorLimits::MaxAnimationFrames}, {31, 2, &TEditorLimits::SplashTime},
};

constexpr TLimitsBlock DefaultBlock()
{
    TLimitsBlock block{};
    const TEditorLimits defaults;
    for (size_t i = 0; i < kEditorLimitsSignature.size(); ++i)
        block.Bytes[i] = static_cast<uint8_t>(kEditorLimitsSignature[i]);
    for (const TNumberPlace& place : kNumbers) {
        const auto value = static_cast<uint32_t>(defaults.*place.Field);
        for (size_t i = 0; i < place.Width; ++i)
            block.Bytes[place.Offset + i] = static_cast<uint8_t>(value >> (8 * i));
    }
    const std::string& title = defaults.ApplicationTitle;
    for (size_t i = 0; i < kEditorLimitsTitleLength; ++i)
        block.Bytes[kEditorLimitsTitleOffset + i] = i < title.size() ? static_cast<uint8_t>(title[i]) : ' ';
    const auto putFont = [&block](size_t offset, const std::string& font) {
        block.Bytes[offset] = static_cast<uint8_t>(font.size());
        for (size_t i = 0; i < font.size(); ++i)
            block.Bytes[offset + 1 + i] = static_cast<uint8_t>(font[i]);
    };
    putFont(kEditorLimitsDefaultFontOffset, defaults.DefaultFontName);
    putFont(kEditorLimitsHintFontOffset, defaults.HintFontName);
    return block;
}

// Volatile, so that every value is read from the program file's bytes, which the patcher
// may have changed, and never folded into the code at build time.
[[gnu::section(".tovlimits"), gnu::used]] const volatile TLimitsBlock kEditorLimitsBlock = DefaultBlock();

std::string FontName(const uint8_t* block, size_t offset)
{
    const size_t length = std::min<size_t>(block[offset], kEditorLimitsFontRoom);
    return CodePageToUtf8(std::string_view(reinterpret_cast<const char*>(block + offset + 1), length));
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
    std::string_view title(reinterpret_cast<const char*>(block + kEditorLimitsTitleOffset), kEditorLimitsTitleLength);
    while (title.size() > 1 && title.back() == ' ')
        title.remove_suffix(1);
    limits.ApplicationTitle = CodePageToUtf8(title);
    limits.DefaultFontName = FontName(block, kEditorLimitsDefaultFontOffset);
    limits.HintFontName = FontName(block, kEditorLimitsHintFontOffset);
    return limits;
}

const TEditorLimits& EditorLimits()
{
    static const TEditorLimits limits = [] {
        uint8_t bytes[kEditorLimitsSize];
        for (size_t i = 0; i < kEditorLimitsSize; ++i)
            bytes[i] = kEditorLimitsBlock.Bytes[i];
        return ParseEditorLimits(bytes);
    }();
    return limits;
}
