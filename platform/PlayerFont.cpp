#include "platform/PlayerFont.h"

#include <algorithm>
#include <string_view>

#include "platform/CodePage.h"
#include "platform/Errors.h"

namespace {

constexpr size_t kLengthOffset = 26;
constexpr size_t kNameOffset = 30;

struct TFontBlock {
    uint8_t Bytes[kPlayerFontSize];
};

constexpr TFontBlock PlayerFontDefaultBlock()
{
    TFontBlock block{};
    PutPatchBlockHead(block.Bytes, kPlayerFontKind);
    const std::string_view name = kDefaultPlayerFont;  // plain ASCII: the same bytes in the code page
    block.Bytes[kLengthOffset] = static_cast<uint8_t>(name.size());
    for (size_t i = 0; i < name.size(); ++i)
        block.Bytes[kNameOffset + i] = static_cast<uint8_t>(name[i]);
    return block;
}

// Volatile, so that the name is read from the program file's bytes, which the patcher may
// have changed, and never folded into the code at build time.
[[gnu::section(".tovfont"), gnu::used]] const volatile TFontBlock kPlayerFontBlock = PlayerFontDefaultBlock();

}  // namespace

std::string ParsePlayerFontName(const uint8_t* block)
{
    const size_t length = std::min<size_t>(block[kLengthOffset], kPlayerFontRoom);
    return CodePageToUtf8(std::string_view(reinterpret_cast<const char*>(block + kNameOffset), length));
}

void WritePlayerFontName(const std::string& name, uint8_t* block)
{
    if (name.empty() || !IsCodePageText(name) || CodePageLength(name) > kPlayerFontRoom)
        throw Exception("Le nom de police « " + name + " » ne tient pas dans sa place de " +
                        std::to_string(kPlayerFontRoom) + " caractères.");
    const std::string stored = Utf8ToCodePage(name);
    block[kLengthOffset] = static_cast<uint8_t>(stored.size());
    std::copy(stored.begin(), stored.end(), block + kNameOffset);
}

const std::string& PlayerFontName()
{
    static const std::string name = [] {
        uint8_t bytes[kPlayerFontSize];
        for (size_t i = 0; i < kPlayerFontSize; ++i)
            bytes[i] = kPlayerFontBlock.Bytes[i];
        return ParsePlayerFontName(bytes);
    }();
    return name;
}
