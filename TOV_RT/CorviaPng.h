#pragma once
// PNG pictures of 8-bit palette or 24-bit colour, not interlaced.
#include <string>
#include <string_view>

#include "TOV_RT/Picture.h"

inline constexpr const char* kInvalidPng = "Image PNG invalide.";
inline constexpr const char* kUnsupportedPng = "Image PNG non supportée.";

// Replaces Picture's content; on failure the picture is left as it was.
void ReadPng(std::string_view bytes, Picture& picture);
// 1-, 4- and 8-bit pictures are written with an 8-bit palette, the others as 24-bit colour.
std::string WritePng(const Picture& picture);

class TCorviaPng : public Picture {
public:
    void LoadFromStream(std::string_view bytes) override { ReadPng(bytes, *this); }
    std::string SaveToStream() const override { return WritePng(*this); }
};
