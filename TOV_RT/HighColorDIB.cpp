/*
 * Owns a 16-bit pixel buffer and hands out its rows. SetSize fixes the size and stride that
 * GetScanLine computes with and frees the old buffer, so a row pointer taken before a size change
 * must not be used after it.
 */
#include "TOV_RT/HighColorDIB.h"

#include <algorithm>
#include <new>

namespace {

constexpr const char* kLowResources = "Operation could not be completed due to low system resources.";
// The largest surface made: rows of a 32-bit signed stride, under 2 GB in all.
constexpr int64_t kLargestBytes = INT32_MAX;

}  // namespace

void THighColorDIB::SetSize(int32_t width, int32_t height)
{
    if (width == FWidth && height == FHeight)
        return;
    FBits.clear();
    FBits.shrink_to_fit();
    FWidth = FHeight = FStride = 0;
    if (int64_t(width) * height == 0)
        return;
    // A width of 3 takes 6 bytes, rounded up to 8, or two of the 32-bit units.
    const int64_t stride = (int64_t(width) * 2 + 3) / 4 * 4;
    // Signs are tested on their own: two negative sizes have a positive product and pass the zero
    // test above.
    if (width < 0 || height < 0 || stride * height > kLargestBytes)
        throw EOutOfResources(kLowResources);
    try {
        FBits.resize(static_cast<size_t>(stride / 4 * height));
    } catch (const std::bad_alloc&) {
        throw EOutOfResources(kLowResources);
    }
    FWidth = width;
    FHeight = height;
    FStride = static_cast<int32_t>(stride);
}

uint16_t* THighColorDIB::GetScanLine(int32_t row)
{
    if (row < 0 || row >= FHeight)
        throw EInvalidGraphicOperation("Subscript out of range.");
    return reinterpret_cast<uint16_t*>(GetBits() + static_cast<size_t>(row) * FStride);
}

void THighColorDIB::Clear() { std::fill(FBits.begin(), FBits.end(), 0); }
