#pragma once
// XYZ pictures: "XYZ1", width and height as 16-bit values, then one zlib stream holding the
// 768-byte palette and the 8-bit pixels.
#include <string>
#include <string_view>

#include "TOV_RT/Picture.h"

inline constexpr const char* kInvalidXyz = "Image XYZ invalide.";

// Replaces Picture's content; on failure the picture is left as it was.
void ReadXyz(std::string_view bytes, Picture& picture);
// Pictures of other formats are stored as their 8-bit conversion.
std::string WriteXyz(const Picture& picture);

class TCorviaXyz : public Picture {
public:
    void LoadFromStream(std::string_view bytes) override { ReadXyz(bytes, *this); }
    std::string SaveToStream() const override { return WriteXyz(*this); }
};
