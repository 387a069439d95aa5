#pragma once
// The image library's drawing core: 8-bit paletted sheets whose two colour controls and
// brightness are folded into a 16-bit (5-6-5) palette, the 16-bit boards they are drawn on,
// the clipping shared by every copy, byte-angle sine tables and picture-file loading.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "TOV_RT/Picture.h"
#include "platform/Geometry.h"

class TCorviaSheet;

// A tone with saturation (percentages, 100 neutral) and a flash (colour on the 5-bit scale,
// strength 0..32) applied to a sheet's folded palette. Values are stored unclamped.
class TCorviaColorControl {
public:
    explicit TCorviaColorControl(TCorviaSheet* sheet);
    TCorviaColorControl(const TCorviaColorControl&) = delete;
    TCorviaColorControl& operator=(const TCorviaColorControl&) = delete;

    void Reset(bool update);
    void SetTone(int32_t red, int32_t green, int32_t blue, int32_t saturation, bool update);
    void SetFlash(int32_t red, int32_t green, int32_t blue, int32_t strength, bool update);
    // Nothing at all happens when every value is already stored; otherwise all are stored and,
    // with Update, the sheet refolds its palette.
    void SetAll(int32_t red, int32_t green, int32_t blue, int32_t saturation, int32_t flashRed,
                int32_t flashGreen, int32_t flashBlue, int32_t flashStrength, bool update);

    TCorviaSheet* const Sheet;
    int32_t Red = 100;
    int32_t Green = 100;
    int32_t Blue = 100;
    int32_t Saturation = 100;
    int32_t FlashRed = 0;
    int32_t FlashGreen = 0;
    int32_t FlashBlue = 0;
    int32_t FlashStrength = 0;
};

// Palette indices, rows top to bottom, Width bytes a row.
class TCorviaSheet {
public:
    TCorviaSheet();
    TCorviaSheet(const TCorviaSheet&) = delete;
    TCorviaSheet& operator=(const TCorviaSheet&) = delete;

    int32_t Width() const { return FWidth; }
    int32_t Height() const { return FHeight; }
    const std::vector<uint8_t>& Pixels() const { return FPixels; }

    // Nothing when the size is unchanged; otherwise new zeroed pixels. The palettes are kept.
    void SetSize(int32_t width, int32_t height);
    // Zeroes the pixels and both palettes (a cleared sheet draws black).
    void Clear();
    void FreePixels();
    void UpdatePalette();
    // Rotates the hue of entries 1 to 255 (entry 0 is the transparent colour) and refolds.
    void ShiftHue(int32_t degrees);
    TRect GetBoundsRect() const { return {0, 0, FWidth, FHeight}; }
    // No range check: Row stays in 0..Height-1.
    uint8_t* GetScanLine(int32_t row) { return FPixels.data() + static_cast<size_t>(row) * FWidth; }
    const uint8_t* GetScanLine(int32_t row) const
    {
        return FPixels.data() + static_cast<size_t>(row) * FWidth;
    }

    // Copies the sheet's size (the picture's with AutoSize) from Origin of an 8-bit picture,
    // then its palette entries, and refolds.
    void LoadFromBitmap(const Picture& bitmap, TPoint origin);
    // Clears, then loads a BMP, PNG or XYZ file from Origin. With RaiseErrors false a failure
    // is swallowed and the sheet stays as far as it got.
    void LoadFromFileAt(const std::string& fileName, TPoint origin, bool raiseErrors);
    void LoadFromFile(const std::string& fileName, bool raiseErrors)
    {
        LoadFromFileAt(fileName, {0, 0}, raiseErrors);
    }

    void FlipHorizontal();
    // The rectangles lie inside the sheet.
    bool SameArea(const TRect& a, const TRect& b) const;
    bool IsAreaEmpty(const TRect& rect) const;
    bool IsAreaFull(const TRect& rect) const;
    // Copies indices of a region of Source, clipped; a transparent source skips index 0.
    void Draw(int32_t x, int32_t y, const TCorviaSheet& source, const TRect& sourceRect);

    std::array<TPaletteEntry, 256> Palette{};
    std::array<uint16_t, 256> HighPalette{};
    bool Transparent = false;
    int32_t Opacity = 255;
    bool AutoSize = false;
    const std::unique_ptr<TCorviaColorControl> ColorControl1;
    const std::unique_ptr<TCorviaColorControl> ColorControl2;
    int32_t Brightness = 100;

private:
    // True when Test holds for every pixel of Rect.
    template <typename Test>
    bool AllPixels(const TRect& rect, Test test) const;

    int32_t FWidth = 0;
    int32_t FHeight = 0;
    std::vector<uint8_t> FPixels;
};

// A 16-bit (5-6-5) surface, rows top to bottom, each padded to a multiple of 4 bytes. The UI
// paints on it and shows it through an image over GetBits.
class TCorviaBoard {
public:
    TCorviaBoard() = default;
    TCorviaBoard(const TCorviaBoard&) = delete;
    TCorviaBoard& operator=(const TCorviaBoard&) = delete;

    int32_t GetWidth() const { return FWidth; }
    int32_t GetHeight() const { return FHeight; }
    // Bytes from one row to the next; 0 while the board has fewer than two rows.
    int32_t Pitch() const { return FHeight >= 2 ? FBytesPerLine : 0; }
    int32_t BytesPerLine() const { return FBytesPerLine; }
    uint8_t* GetBits() { return reinterpret_cast<uint8_t*>(FBits.data()); }
    const uint8_t* GetBits() const { return reinterpret_cast<const uint8_t*>(FBits.data()); }

    // Resizes when the size differs; the board is black afterwards in every case.
    void SetSize(int32_t width, int32_t height);
    void Clear();
    // No range check.
    uint16_t* GetScanLine(int32_t row)
    {
        return reinterpret_cast<uint16_t*>(GetBits() + static_cast<size_t>(row) * FBytesPerLine);
    }
    const uint16_t* GetScanLine(int32_t row) const
    {
        return reinterpret_cast<const uint16_t*>(GetBits() + static_cast<size_t>(row) * FBytesPerLine);
    }

    // Copies a region of another board, pixels unchanged.
    void DrawBoard(int32_t x, int32_t y, const TCorviaBoard& source, const TRect& sourceRect);
    // Draws a sheet region through its folded palette, with its transparency and opacity.
    void DrawSheet(int32_t x, int32_t y, TCorviaSheet& sheet, const TRect& sourceRect);
    // Nearest neighbour from the unclipped rectangles; unscaled when the sizes are equal.
    void StretchDrawSheet(const TRect& destRect, TCorviaSheet& sheet, const TRect& sourceRect);
    void DrawSheetZoomed(int32_t centerX, int32_t centerY, TCorviaSheet& sheet, const TRect& sourceRect,
                         int32_t halfWidth, int32_t halfHeight, double zoom);

    // Never changed by the board itself; sheets take it before they are drawn.
    int32_t Brightness = 100;

private:
    void MatchBrightness(TCorviaSheet& sheet) const;

    int32_t FWidth = 0;
    int32_t FHeight = 0;
    int32_t FBytesPerLine = 0;
    std::vector<uint32_t> FBits;  // 32-bit units keep rows aligned for the image over them
};

// Sine and cosine of a byte angle, 256 steps a turn.
double FastSin(uint8_t angle);
double FastCos(uint8_t angle);

// Clips one axis of a copy: Pos on its own side, OtherPos on the other, Limit the size of
// Pos's side.
void ClipSpan(int32_t& pos, int32_t& otherPos, int32_t& extent, int32_t limit);
// Clips a Width x Height copy from (SourceX, SourceY) of a source to (TargetX, TargetY) of a
// target; true when something is left to copy.
bool ClipCopy(int32_t& sourceX, int32_t& sourceY, int32_t& targetX, int32_t& targetY, int32_t& width,
              int32_t& height, int32_t sourceWidth, int32_t sourceHeight, int32_t targetWidth,
              int32_t targetHeight);

// Loads a PNG, XYZ or BMP file told apart by its first bytes; an empty result raises
// EInvalidGraphic "Format du Bitmap invalide".
void LoadBitmapFile(Picture& bitmap, const std::string& fileName);
// The same from the file's bytes (ReadPictureFile), for a caller that tells a file it cannot
// read from one it cannot decode.
void LoadBitmapBytes(Picture& bitmap, std::string_view bytes);
// Writes PNG or XYZ by the name's extension (any case), else the bitmap's own format.
void SaveBitmapFile(const Picture& bitmap, const std::string& fileName);
