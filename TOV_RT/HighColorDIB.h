#pragma once
// A 16-bit (5-6-5) surface with checked row access: shapes are painted on it through the UI's
// canvas and read back row by row as a grid of marks.
#include <cstdint>
#include <vector>

#include "TOV_RT/Picture.h"

// The surface could not be made.
class EOutOfResources : public Exception {
public:
    explicit EOutOfResources(const std::string& message) : Exception(message) {}
};

class THighColorDIB {
public:
    THighColorDIB() = default;
    THighColorDIB(const THighColorDIB&) = delete;
    THighColorDIB& operator=(const THighColorDIB&) = delete;

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    // Bytes a row: Width x 2 rounded up to a multiple of 4.
    int32_t Stride() const { return FStride; }
    uint8_t* GetBits() { return reinterpret_cast<uint8_t*>(FBits.data()); }

    // Nothing when the size is unchanged; otherwise the old pixels go and, for a size that is
    // not empty, new zeroed ones are made. A surface that cannot be made raises EOutOfResources
    // and leaves the surface empty.
    void SetSize(int32_t width, int32_t height);
    // Row 0 is the top row; a row outside the pixels raises "Subscript out of range.".
    uint16_t* GetScanLine(int32_t row);
    void Clear();

private:
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    int32_t FStride = 0;
    std::vector<uint32_t> FBits;  // 32-bit units keep rows aligned for the image over them
};
