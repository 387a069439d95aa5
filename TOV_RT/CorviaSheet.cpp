/*
 * Draws 8-bit palette sheets onto 16-bit boards with 5, 6 and 5 bits for red, green and blue.
 * UpdatePalette derives a sheet's HighPalette from its Palette, its two colour controls and its
 * brightness. Boards take their colours from HighPalette alone, so a change to those inputs shows
 * only after UpdatePalette has run. A board clips a sheet draw first, then brings the sheet to its
 * own brightness, then puts each pixel through TSheetInk. Loading chooses the file format by the
 * first bytes, saving by the extension.
 */
#include "TOV_RT/CorviaSheet.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>

#include "TOV_RT/CorviaPng.h"
#include "TOV_RT/CorviaXyz.h"
#include "platform/Numbers.h"
#include "platform/SaveFile.h"

namespace {

constexpr int32_t kRedMax = 31;
constexpr int32_t kGreenMax = 63;
constexpr int32_t kBlueMax = 31;

struct TSinCosTables {
    std::array<double, 256> Sin{};
    std::array<double, 256> Cos{};
};

// The full turn has 256 steps, so index 64 is a quarter turn with sine 1. The tables are filled on
// the first call and only read afterwards.
const TSinCosTables& SinCosTables()
{
    static const TSinCosTables tables = [] {
        TSinCosTables t;
        for (int i = 0; i < 256; ++i) {
            t.Sin[i] = std::sin(i * std::numbers::pi / 128);
            t.Cos[i] = std::cos(i * std::numbers::pi / 128);
        }
        return t;
    }();
    return tables;
}

// A colour on the folded scales: red and blue 0..31, green 0..63.
struct TFold {
    int32_t R, G, B;
};

// Closes percent - 100 hundredths of the gap to max: 10 of 31 at 150 gives 10 + 21 * 50 / 100 =
// 20. At 200 it reaches max; a larger percent would pass it.
int32_t TowardMax(int32_t value, int32_t max, int32_t percent)
{
    return value + (max - value) * (percent - 100) / 100;
}

// The two controls add up around the neutral 100, so 150 and 80 make 130. Saturation comes before
// the tones, so a picture turned grey can still be tinted.
void ApplyTone(TFold& c, const TCorviaColorControl& one, const TCorviaColorControl& two)
{
    auto combine = [](int32_t a, int32_t b) { return Clamp(a + b - 100, 0, 200); };
    const int32_t tr = combine(one.Red, two.Red);
    const int32_t tg = combine(one.Green, two.Green);
    const int32_t tb = combine(one.Blue, two.Blue);
    const int32_t s = combine(one.Saturation, two.Saturation);

    // Green has twice the steps of red and blue, so 3 * G weighs it double and grey lands on the
    // 0..31 scale: white gives 313 / 10 = 31. Green is therefore mixed with 2 * grey.
    const int32_t grey = (3 * c.R + 3 * c.G + c.B) / 10;
    if (s < 100) {
        c.R = ((100 - s) * grey + s * c.R) / 100;
        c.G = ((100 - s) * 2 * grey + s * c.G) / 100;
        c.B = ((100 - s) * grey + s * c.B) / 100;
    } else if (s > 100) {
        // These lie three times as far from grey as the colour and are fully reached at saturation
        // 200. Pure red (31, 0, 0) has grey 9 and gives 75, -36 and -18, which is why the mix is
        // clamped.
        const int32_t r = 3 * c.R - 2 * grey, g = 3 * c.G - 4 * grey, b = 3 * c.B - 2 * grey;
        c.R = Clamp(((200 - s) * c.R + (s - 100) * r) / 100, 0, kRedMax);
        c.G = Clamp(((200 - s) * c.G + (s - 100) * g) / 100, 0, kGreenMax);
        c.B = Clamp(((200 - s) * c.B + (s - 100) * b) / 100, 0, kBlueMax);
    }

    auto tone = [](int32_t value, int32_t percent, int32_t max) {
        if (percent > 100)
            return TowardMax(value, max, percent);
        return percent < 100 ? value * percent / 100 : value;
    };
    c.R = tone(c.R, tr, kRedMax);
    c.G = tone(c.G, tg, kGreenMax);
    c.B = tone(c.B, tb, kBlueMax);
}

// Mixes in the flash colour by strength / 32; at 32 it replaces the colour. Flash green is given
// on a 0..31 scale like the others, hence the doubling. Strength 8 with flash red 31 over 7 gives
// (248 + 168) / 32 = 13. A strength above 32 would make the colour's own share negative.
void ApplyFlash(TFold& c, const TCorviaColorControl& control)
{
    const int32_t s = control.FlashStrength;
    if (s <= 0)
        return;
    c.R = (control.FlashRed * s + (32 - s) * c.R) / 32;
    c.G = (2 * control.FlashGreen * s + (32 - s) * c.G) / 32;
    c.B = (control.FlashBlue * s + (32 - s) * c.B) / 32;
}

// 0 gives black, 100 changes nothing and 200 gives white. Nothing is clamped, so a brightness
// outside 0..200 would leave the scales that UpdatePalette packs.
void ApplyBrightness(TFold& c, int32_t brightness)
{
    if (brightness < 100) {
        c.R = c.R * brightness / 100;
        c.G = c.G * brightness / 100;
        c.B = c.B * brightness / 100;
    } else if (brightness > 100) {
        c.R = TowardMax(c.R, kRedMax, brightness);
        c.G = TowardMax(c.G, kGreenMax, brightness);
        c.B = TowardMax(c.B, kBlueMax, brightness);
    }
}

// H is in degrees; S and V run from 0 to 255.
struct THsv {
    double H, S, V;
};

// The largest channel sets the base hue, and the difference of the other two moves it by up to 60
// degrees either way. (200, 100, 50) has delta 150 and gives H 20, S 191, V 200.
THsv RGBToHSV(uint8_t red, uint8_t green, uint8_t blue)
{
    const int32_t max = std::max({red, green, blue});
    const int32_t min = std::min({red, green, blue});
    const int32_t delta = max - min;
    THsv hsv{0, 0, double(max)};
    hsv.S = max == 0 ? 0 : double(delta * 255 / max);
    // Grey has no hue, and returning here avoids a division by a delta of 0.
    if (hsv.S == 0)
        return hsv;
    if (red == max)
        hsv.H = 60.0 * (green - blue) / delta;
    else if (green == max)
        hsv.H = 60.0 * (2 + double(blue - red) / delta);
    else
        hsv.H = 60.0 * (4 + double(red - green) / delta);
    if (hsv.H < 0)
        hsv.H += 360;
    return hsv;
}

// v is the strongest channel and p the weakest; the third lies t above p or t below v, depending
// on the sector. H 20, S 191, V 200 gives d of about 149.8 and t of 50, which rounds to (200, 100,
// 50) again.
void HSVToRGB(const THsv& hsv, TPaletteEntry& entry)
{
    const double v = hsv.V;
    double r = v, g = v, b = v;
    if (hsv.S > 0) {
        const double d = v * hsv.S / 255;
        const double p = v - d;
        const double sector = hsv.H / 60;
        const double t = double(Round((sector - std::trunc(sector)) * d));
        switch (Trunc(sector)) {
        case 0: r = v, g = p + t, b = p; break;
        case 1: r = v - t, g = v, b = p; break;
        case 2: r = p, g = v, b = p + t; break;
        case 3: r = p, g = v - t, b = v; break;
        case 4: r = p + t, g = p, b = v; break;
        case 5: r = v, g = p, b = v - t; break;
        default: break;
        }
    }
    entry.Red = static_cast<uint8_t>(Round(r));
    entry.Green = static_cast<uint8_t>(Round(g));
    entry.Blue = static_cast<uint8_t>(Round(b));
}

// How one sheet pixel lands on a board pixel: its folded colour, copied or blended by the
// sheet's opacity; index 0 of a transparent sheet leaves the board alone.
struct TSheetInk {
    // A and B add up to 257, so the shift by 8 does not darken: two equal values v give 257 * v /
    // 256, cut to v. At opacity 0 the sheet adds at most 63 / 256 and the board keeps its colour.
    // Palette points into the sheet, which must outlive the ink.
    explicit TSheetInk(const TCorviaSheet& sheet)
        : Palette(sheet.HighPalette.data()), Transparent(sheet.Transparent),
          Blend(sheet.Opacity < 255), A(sheet.Opacity + 1), B(256 - sheet.Opacity)
    {
    }

    void Put(uint16_t& target, uint8_t index) const
    {
        if (Transparent && index == 0)
            return;
        const uint32_t s = Palette[index];
        if (!Blend) {
            target = static_cast<uint16_t>(s);
            return;
        }
        const uint32_t d = target;
        const uint32_t r = (A * (s >> 11) + B * (d >> 11)) >> 8;
        const uint32_t g = (A * ((s >> 5) & 63) + B * ((d >> 5) & 63)) >> 8;
        const uint32_t b = (A * (s & 31) + B * (d & 31)) >> 8;
        target = static_cast<uint16_t>(r << 11 | g << 5 | b);
    }

    const uint16_t* Palette;
    bool Transparent;
    bool Blend;
    uint32_t A;
    uint32_t B;
};

// One axis of a scaled draw: the destination positions inside Limit whose source position lies
// inside SourceLimit, each with that source position.
struct TAxisMap {
    std::vector<int32_t> Target;
    std::vector<int32_t> Source;
};

// Positions cut off at the start still count in the scaling: start -2, extent 8 and limit 10 over
// source 0 with extent 4 give targets 0..5 with sources 1, 1, 2, 2, 3, 3. The products are 64-bit
// against overflow, and destExtent must not be 0.
TAxisMap MapAxis(int32_t destStart, int32_t destExtent, int32_t limit, int32_t sourceStart,
                 int32_t sourceExtent, int32_t sourceLimit)
{
    TAxisMap map;
    const int32_t first = std::max(destStart, 0);
    const int32_t last = std::min<int64_t>(int64_t(destStart) + destExtent, limit);
    for (int32_t t = first; t < last; ++t) {
        const int64_t s = sourceStart + int64_t(t - destStart) * sourceExtent / destExtent;
        if (s >= 0 && s < sourceLimit) {
            map.Target.push_back(t);
            map.Source.push_back(static_cast<int32_t>(s));
        }
    }
    return map;
}

}  // namespace

// TCorviaColorControl ----------------------------------------------------------------------

TCorviaColorControl::TCorviaColorControl(TCorviaSheet* sheet) : Sheet(sheet) { Reset(false); }

// The constructor passes false because UpdatePalette reads both controls of the sheet, which is
// still creating them at that point.
void TCorviaColorControl::Reset(bool update) { SetAll(100, 100, 100, 100, 0, 0, 0, 0, update); }

void TCorviaColorControl::SetTone(int32_t red, int32_t green, int32_t blue, int32_t saturation,
                                  bool update)
{
    SetAll(red, green, blue, saturation, FlashRed, FlashGreen, FlashBlue, FlashStrength, update);
}

void TCorviaColorControl::SetFlash(int32_t red, int32_t green, int32_t blue, int32_t strength,
                                   bool update)
{
    SetAll(Red, Green, Blue, Saturation, red, green, blue, strength, update);
}

// Equal values return before the update. After a change with update false, repeating the values
// with true therefore does not refresh HighPalette; that takes a call of UpdatePalette.
void TCorviaColorControl::SetAll(int32_t red, int32_t green, int32_t blue, int32_t saturation,
                                 int32_t flashRed, int32_t flashGreen, int32_t flashBlue,
                                 int32_t flashStrength, bool update)
{
    if (red == Red && green == Green && blue == Blue && saturation == Saturation &&
        flashRed == FlashRed && flashGreen == FlashGreen && flashBlue == FlashBlue &&
        flashStrength == FlashStrength)
        return;
    Red = red;
    Green = green;
    Blue = blue;
    Saturation = saturation;
    FlashRed = flashRed;
    FlashGreen = flashGreen;
    FlashBlue = flashBlue;
    FlashStrength = flashStrength;
    if (update)
        Sheet->UpdatePalette();
}

// TCorviaSheet -----------------------------------------------------------------------------

TCorviaSheet::TCorviaSheet()
    : ColorControl1(std::make_unique<TCorviaColorControl>(this)),
      ColorControl2(std::make_unique<TCorviaColorControl>(this))
{
}

void TCorviaSheet::SetSize(int32_t width, int32_t height)
{
    TOV_ASSERT(width >= 0 && height >= 0);
    if (width == FWidth && height == FHeight)
        return;
    // The old buffer is released before the new one is allocated, so the two never exist together.
    // The new pixels all have index 0.
    FPixels.clear();
    FPixels.shrink_to_fit();
    FPixels.resize(static_cast<size_t>(width) * height, 0);
    FWidth = width;
    FHeight = height;
}

// Keeps the size and the controls. HighPalette is blackened directly, so flash and brightness do
// not show in it until the next UpdatePalette.
void TCorviaSheet::Clear()
{
    std::fill(FPixels.begin(), FPixels.end(), 0);
    Palette.fill({});
    HighPalette.fill(0);
}

// The sides go to 0 with the buffer because draws are clipped against them.
void TCorviaSheet::FreePixels()
{
    FPixels.clear();
    FPixels.shrink_to_fit();
    FWidth = 0;
    FHeight = 0;
}

// The order matters: the second flash covers the first, and brightness comes last so that it dims
// the flashes too. Packing relies on each channel staying within its scale. With neutral controls
// and brightness 100, (255, 128, 0) folds to 31, 32, 0 and packs to 31 * 2048 + 32 * 32 = 64512.
void TCorviaSheet::UpdatePalette()
{
    for (size_t i = 0; i < 256; ++i) {
        TFold c{Palette[i].Red >> 3, Palette[i].Green >> 2, Palette[i].Blue >> 3};
        ApplyTone(c, *ColorControl1, *ColorControl2);
        ApplyFlash(c, *ColorControl1);
        ApplyFlash(c, *ColorControl2);
        ApplyBrightness(c, Brightness);
        HighPalette[i] = static_cast<uint16_t>(c.R * 2048 + c.G * 32 + c.B);
    }
}

void TCorviaSheet::ShiftHue(int32_t degrees)
{
    if (degrees == 0)
        return;
    // Index 0, which a transparent sheet does not draw, keeps its colour. Palette itself is
    // rewritten, so shifts add up from call to call.
    for (size_t i = 1; i < 256; ++i) {
        THsv hsv = RGBToHSV(Palette[i].Red, Palette[i].Green, Palette[i].Blue);
        hsv.H = double(Round(degrees + hsv.H) % 360);
        HSVToRGB(hsv, Palette[i]);
    }
    UpdatePalette();
}

// Origin is the bitmap point that lands at the sheet's top left. With AutoSize the sheet takes the
// size of the whole bitmap, whatever the origin. Sheet pixels beyond the copied part are not
// written.
void TCorviaSheet::LoadFromBitmap(const Picture& bitmap, TPoint origin)
{
    if (bitmap.BitsPerPixel() != 8)
        throw EInvalidGraphic("Format de l'image invalide");
    TOV_ASSERT(origin.X >= 0 && origin.Y >= 0);
    if (AutoSize)
        SetSize(bitmap.Width(), bitmap.Height());
    const int32_t w = std::min(bitmap.Width() - origin.X, FWidth);
    const int32_t h = std::min(bitmap.Height() - origin.Y, FHeight);
    if (w > 0) {
        for (int32_t r = 0; r < h; ++r)
            std::copy_n(bitmap.ScanLine(origin.Y + r) + origin.X, w, GetScanLine(r));
    }
    // A palette of fewer than 256 colours leaves the entries after it unchanged.
    std::copy_n(bitmap.Palette.begin(), std::min<size_t>(bitmap.Palette.size(), 256), Palette.begin());
    UpdatePalette();
}

void TCorviaSheet::LoadFromFileAt(const std::string& fileName, TPoint origin, bool raiseErrors)
{
    try {
        // Clearing first means that an empty name or a failed read leaves a blank sheet of the old
        // size, not the former picture.
        Clear();
        if (fileName.empty())
            return;
        Picture bitmap;
        LoadBitmapFile(bitmap, fileName);
        LoadFromBitmap(bitmap, origin);
    } catch (const std::exception&) {
        if (raiseErrors)
            throw;
    }
}

void TCorviaSheet::FlipHorizontal()
{
    for (int32_t r = 0; r < FHeight; ++r)
        std::reverse(GetScanLine(r), GetScanLine(r) + FWidth);
}

template <typename Test>
bool TCorviaSheet::AllPixels(const TRect& rect, Test test) const
{
    // Tested before the assertion, so an empty rectangle may lie anywhere; it counts as both empty
    // and full.
    if (rect.IsEmpty())
        return true;
    TOV_ASSERT(rect.Left >= 0 && rect.Top >= 0 && rect.Right <= FWidth && rect.Bottom <= FHeight);
    for (int32_t r = rect.Top; r < rect.Bottom; ++r) {
        const uint8_t* row = GetScanLine(r);
        if (!std::all_of(row + rect.Left, row + rect.Right, test))
            return false;
    }
    return true;
}

// Compares indices, not colours: two palette entries of the same colour still differ.
bool TCorviaSheet::SameArea(const TRect& a, const TRect& b) const
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    if (a.IsEmpty())
        return true;
    TOV_ASSERT(a.Left >= 0 && a.Top >= 0 && a.Right <= FWidth && a.Bottom <= FHeight);
    TOV_ASSERT(b.Left >= 0 && b.Top >= 0 && b.Right <= FWidth && b.Bottom <= FHeight);
    for (int32_t r = 0; r < a.Height(); ++r) {
        if (std::memcmp(GetScanLine(a.Top + r) + a.Left, GetScanLine(b.Top + r) + b.Left, a.Width()) != 0)
            return false;
    }
    return true;
}

bool TCorviaSheet::IsAreaEmpty(const TRect& rect) const
{
    return AllPixels(rect, [](uint8_t p) { return p == 0; });
}

bool TCorviaSheet::IsAreaFull(const TRect& rect) const
{
    return AllPixels(rect, [](uint8_t p) { return p != 0; });
}

void TCorviaSheet::Draw(int32_t x, int32_t y, const TCorviaSheet& source, const TRect& sourceRect)
{
    int32_t sx = sourceRect.Left, sy = sourceRect.Top;
    int32_t w = sourceRect.Width(), h = sourceRect.Height();
    if (!ClipCopy(sx, sy, x, y, w, h, source.FWidth, source.FHeight, FWidth, FHeight))
        return;
    for (int32_t r = 0; r < h; ++r) {
        const uint8_t* from = source.GetScanLine(sy + r) + sx;
        uint8_t* to = GetScanLine(y + r) + x;
        if (!source.Transparent) {
            // The source may be this same sheet, and then the two spans of a row can overlap,
            // which memmove allows.
            std::memmove(to, from, w);
            continue;
        }
        for (int32_t i = 0; i < w; ++i) {
            if (from[i] != 0)
                to[i] = from[i];
        }
    }
}

// TCorviaBoard -----------------------------------------------------------------------------

void TCorviaBoard::SetSize(int32_t width, int32_t height)
{
    TOV_ASSERT(width >= 0 && height >= 0);
    if (width != FWidth || height != FHeight) {
        FBits.clear();
        FBits.shrink_to_fit();
        FWidth = width;
        FHeight = height;
        // Rows are padded to a multiple of 4 bytes: 5 pixels need 10 bytes and get 12.
        FBytesPerLine = (width * 2 + 3) / 4 * 4;
        FBits.resize(static_cast<size_t>(FBytesPerLine / 4) * height);
    }
    Clear();
}

void TCorviaBoard::Clear() { std::fill(FBits.begin(), FBits.end(), 0); }

void TCorviaBoard::DrawBoard(int32_t x, int32_t y, const TCorviaBoard& source, const TRect& sourceRect)
{
    int32_t sx = sourceRect.Left, sy = sourceRect.Top;
    int32_t w = sourceRect.Width(), h = sourceRect.Height();
    if (!ClipCopy(sx, sy, x, y, w, h, source.FWidth, source.FHeight, FWidth, FHeight))
        return;
    for (int32_t r = 0; r < h; ++r)
        std::memmove(GetScanLine(y + r) + x, source.GetScanLine(sy + r) + sx, w * sizeof(uint16_t));
}

// Changes the sheet, not the board. The palette is recomputed only when the brightness differs, so
// a sheet drawn in turn on boards of different brightness is recomputed at each switch.
void TCorviaBoard::MatchBrightness(TCorviaSheet& sheet) const
{
    if (sheet.Brightness == Brightness)
        return;
    sheet.Brightness = Brightness;
    sheet.UpdatePalette();
}

void TCorviaBoard::DrawSheet(int32_t x, int32_t y, TCorviaSheet& sheet, const TRect& sourceRect)
{
    int32_t sx = sourceRect.Left, sy = sourceRect.Top;
    int32_t w = sourceRect.Width(), h = sourceRect.Height();
    if (!ClipCopy(sx, sy, x, y, w, h, sheet.Width(), sheet.Height(), FWidth, FHeight))
        return;
    // This follows the clipping, so a sheet out of view costs no palette update, and precedes the
    // first read of HighPalette.
    MatchBrightness(sheet);
    const TSheetInk ink(sheet);
    for (int32_t r = 0; r < h; ++r) {
        const uint8_t* from = sheet.GetScanLine(sy + r) + sx;
        uint16_t* to = GetScanLine(y + r) + x;
        for (int32_t i = 0; i < w; ++i)
            ink.Put(to[i], from[i]);
    }
}

void TCorviaBoard::StretchDrawSheet(const TRect& destRect, TCorviaSheet& sheet, const TRect& sourceRect)
{
    if (destRect.Width() == sourceRect.Width() && destRect.Height() == sourceRect.Height()) {
        DrawSheet(destRect.Left, destRect.Top, sheet, sourceRect);
        return;
    }
    // A destination without width or height draws nothing (and divides by nothing).
    if (destRect.Width() <= 0 || destRect.Height() <= 0)
        return;
    // Mapping each axis once keeps the divisions out of the pixel loop.
    const TAxisMap columns = MapAxis(destRect.Left, destRect.Width(), FWidth, sourceRect.Left,
                                     sourceRect.Width(), sheet.Width());
    const TAxisMap rows = MapAxis(destRect.Top, destRect.Height(), FHeight, sourceRect.Top,
                                  sourceRect.Height(), sheet.Height());
    if (columns.Target.empty() || rows.Target.empty())
        return;
    MatchBrightness(sheet);
    const TSheetInk ink(sheet);
    for (size_t r = 0; r < rows.Target.size(); ++r) {
        const uint8_t* from = sheet.GetScanLine(rows.Source[r]);
        uint16_t* to = GetScanLine(rows.Target[r]);
        for (size_t i = 0; i < columns.Target.size(); ++i)
            ink.Put(to[columns.Target[i]], from[columns.Source[i]]);
    }
}

// The centre stays in place while the edges move: centre 100, half width 24 and zoom 1.5 give 64
// to 136. At zoom 1 the size comes from sourceRect alone, and the half sizes only place it.
void TCorviaBoard::DrawSheetZoomed(int32_t centerX, int32_t centerY, TCorviaSheet& sheet,
                                   const TRect& sourceRect, int32_t halfWidth, int32_t halfHeight,
                                   double zoom)
{
    if (zoom == 1.0) {
        DrawSheet(centerX - halfWidth, centerY - halfHeight, sheet, sourceRect);
        return;
    }
    auto at = [](double value) { return static_cast<int32_t>(Round(value)); };
    const TRect dest{at(centerX - zoom * halfWidth), at(centerY - zoom * halfHeight),
                     at(centerX + zoom * halfWidth), at(centerY + zoom * halfHeight)};
    StretchDrawSheet(dest, sheet, sourceRect);
}

// Free routines ----------------------------------------------------------------------------

double FastSin(uint8_t angle) { return SinCosTables().Sin[angle]; }

double FastCos(uint8_t angle) { return SinCosTables().Cos[angle]; }

// A cut at the low end moves both positions by the same amount, so source and target pixels stay
// paired. Position -3, other position 10, extent 8 and limit 4 become 0, 13 and 4. The extent may
// end at 0 or below.
void ClipSpan(int32_t& pos, int32_t& otherPos, int32_t& extent, int32_t limit)
{
    if (pos < 0) {
        extent += pos;
        otherPos -= pos;
        pos = 0;
    }
    if (pos + extent > limit)
        extent = limit - pos;
}

// The target cuts move the source start forward and shorten the size equally, so the source end
// does not move and stays within its limit. After a false result the changed arguments are not fit
// for copying.
bool ClipCopy(int32_t& sourceX, int32_t& sourceY, int32_t& targetX, int32_t& targetY, int32_t& width,
              int32_t& height, int32_t sourceWidth, int32_t sourceHeight, int32_t targetWidth,
              int32_t targetHeight)
{
    ClipSpan(sourceX, targetX, width, sourceWidth);
    ClipSpan(sourceY, targetY, height, sourceHeight);
    ClipSpan(targetX, sourceX, width, targetWidth);
    ClipSpan(targetY, sourceY, height, targetHeight);
    return width > 0 && height > 0;
}

void LoadBitmapFile(Picture& bitmap, const std::string& fileName) { LoadBitmapBytes(bitmap, ReadPictureFile(fileName)); }

// The content decides the format, whatever the file is called; data shorter than 4 bytes matches
// neither mark. A picture that is empty after reading counts as a failure too.
void LoadBitmapBytes(Picture& bitmap, std::string_view bytes)
{
    const std::string_view head = bytes.substr(0, 4);
    if (head == "\x89PNG")
        ReadPng(bytes, bitmap);
    else if (head == "XYZ1")
        ReadXyz(bytes, bitmap);
    else
        bitmap.LoadFromStream(bytes);
    if (bitmap.Empty())
        throw EInvalidGraphic(kInvalidBitmap);
}

void SaveBitmapFile(const Picture& bitmap, const std::string& fileName)
{
    std::string extension = std::filesystem::path(fileName).extension().string();
    // Lower case lets .PNG match as well. The parameter is unsigned because tolower is undefined
    // for negative char values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".png")
        SaveFile(fileName, WritePng(bitmap));
    else if (extension == ".xyz")
        SaveFile(fileName, WriteXyz(bitmap));
    else
        bitmap.SaveToFile(fileName);
}
