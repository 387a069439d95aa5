// Writes the default shared material package: the folder QEL with its nineteen material
// folders and a few small materials drawn here, in the sizes the material manager accepts,
// so that a new project can be drawn and test-played at once.
//   MakeDefaultPackage <folder that receives QEL>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "TOV_RT/CorviaPng.h"
#include "TOV_RT/CorviaXyz.h"
#include "TOV_RT/Picture.h"
#include "TOV_RT/RuntimeData.h"
#include "platform/Geometry.h"
#include "platform/SaveFile.h"

namespace {

// The palette every picture shares; entry 0 is the transparent colour of the sheets.
enum TInk : uint8_t {
    Key, Black, White, Grey, DarkGrey, Red, DarkRed, Green, DarkGreen, LightGreen, Blue, DarkBlue,
    LightBlue, Sky, Yellow, Brown, DarkBrown, Sand, Skin, Orange, Purple, Pink, Navy, Water, DeepWater,
    InkCount
};
constexpr uint8_t kPalette[InkCount][3] = {
    {0, 128, 128}, {0, 0, 0},       {255, 255, 255}, {160, 160, 160}, {80, 80, 80},   {220, 40, 40},
    {130, 20, 20}, {60, 170, 60},   {30, 100, 30},   {140, 220, 120}, {40, 80, 220},  {20, 30, 120},
    {130, 170, 255}, {170, 210, 250}, {250, 220, 60}, {150, 100, 50},  {90, 60, 30},   {230, 210, 150},
    {250, 200, 160}, {250, 140, 30}, {140, 60, 180}, {250, 150, 190}, {10, 20, 70},   {60, 120, 230},
    {30, 60, 170},
};

class TSheet {
public:
    TSheet(int32_t width, int32_t height, TInk background)
    {
        for (const auto& rgb : kPalette)
            Image.Palette.push_back({rgb[0], rgb[1], rgb[2], 0});
        Image.SetFormat(width, height, 8);
        Fill(0, 0, width, height, background);
    }

    void Dot(int32_t x, int32_t y, TInk ink)
    {
        if (x >= 0 && y >= 0 && x < Image.Width() && y < Image.Height())
            Image.ScanLine(y)[x] = ink;
    }
    void Fill(int32_t x, int32_t y, int32_t width, int32_t height, TInk ink)
    {
        for (int32_t row = y; row < y + height; ++row)
            for (int32_t column = x; column < x + width; ++column)
                Dot(column, row, ink);
    }
    void Frame(int32_t x, int32_t y, int32_t width, int32_t height, TInk ink)
    {
        Fill(x, y, width, 1, ink);
        Fill(x, y + height - 1, width, 1, ink);
        Fill(x, y, 1, height, ink);
        Fill(x + width - 1, y, 1, height, ink);
    }
    void Disc(int32_t cx, int32_t cy, int32_t radius, TInk ink)
    {
        for (int32_t dy = -radius; dy <= radius; ++dy)
            for (int32_t dx = -radius; dx <= radius; ++dx)
                if (dx * dx + dy * dy <= radius * radius)
                    Dot(cx + dx, cy + dy, ink);
    }

    Picture Image;
};

const TInk kCharacterInks[8] = {Red, Blue, Green, Purple, Orange, Navy, Pink, Brown};

// A walking figure of 24 x 32 facing Direction (0 up, 1 right, 2 down, 3 left), Step 0 to 2.
void DrawFigure(TSheet& sheet, int32_t x, int32_t y, TInk clothes, int direction, int step)
{
    const int32_t swing = step == 1 ? 0 : (step == 0 ? -2 : 2);
    sheet.Fill(x + 8, y + 26, 3, 6 + (swing < 0 ? -1 : 0), DarkBrown);
    sheet.Fill(x + 13, y + 26, 3, 6 + (swing > 0 ? -1 : 0), DarkBrown);
    sheet.Fill(x + 6, y + 14, 12, 13, clothes);
    sheet.Fill(x + 4, y + 15 + swing, 2, 8, clothes);
    sheet.Fill(x + 18, y + 15 - swing, 2, 8, clothes);
    sheet.Disc(x + 12, y + 8, 6, Skin);
    sheet.Fill(x + 6, y + 2, 12, 3, DarkBrown);
    if (direction == 0) {
        sheet.Fill(x + 6, y + 2, 12, 9, DarkBrown);
    } else if (direction == 2) {
        sheet.Dot(x + 10, y + 8, Black);
        sheet.Dot(x + 14, y + 8, Black);
    } else {
        sheet.Dot(x + (direction == 1 ? 15 : 9), y + 8, Black);
    }
}

Picture CharSet()
{
    TSheet sheet(288, 256, Key);
    for (int character = 0; character < 8; ++character) {
        const int32_t left = (character % 4) * 72;
        const int32_t top = (character / 4) * 128;
        for (int direction = 0; direction < 4; ++direction)
            for (int step = 0; step < 3; ++step)
                DrawFigure(sheet, left + step * 24, top + direction * 32, kCharacterInks[character], direction, step);
    }
    return sheet.Image;
}

Picture FaceSet()
{
    TSheet sheet(192, 192, Key);
    for (int face = 0; face < 16; ++face) {
        const int32_t x = (face % 4) * 48;
        const int32_t y = (face / 4) * 48;
        sheet.Fill(x, y, 48, 48, face % 2 ? LightBlue : Sky);
        sheet.Fill(x + 10, y + 38, 28, 10, kCharacterInks[face % 8]);
        sheet.Disc(x + 24, y + 22, 14, Skin);
        sheet.Fill(x + 10, y + 6, 28, 7, DarkBrown);
        sheet.Fill(x + 18, y + 20, 3, 3, Black);
        sheet.Fill(x + 27, y + 20, 3, 3, Black);
        sheet.Fill(x + 20, y + 29, 8 + face % 3, 2, DarkRed);
    }
    return sheet.Image;
}

// The sides of a 16 x 16 piece that border something else.
enum TSides : unsigned { kLeftSide = 1, kRightSide = 2, kTopSide = 4, kBottomSide = 8, kCorners = 16 };

// Marks the sides (or only the corners) of the 16 x 16 piece at (X, Y) with Width pixels of Ink.
void Border(TSheet& sheet, int32_t x, int32_t y, unsigned sides, int32_t width, TInk ink)
{
    if (sides & kLeftSide)
        sheet.Fill(x, y, width, 16, ink);
    if (sides & kRightSide)
        sheet.Fill(x + 16 - width, y, width, 16, ink);
    if (sides & kTopSide)
        sheet.Fill(x, y, 16, width, ink);
    if (sides & kBottomSide)
        sheet.Fill(x, y + 16 - width, 16, width, ink);
    if (sides & kCorners)
        for (const int32_t dx : {0, 16 - width})
            for (const int32_t dy : {0, 16 - width})
                sheet.Fill(x + dx, y + dy, width, width, ink);
}

// A 16 x 16 piece of water in animation frame Frame: the waves move right from frame to frame
// and sit at the same place in every piece, so that pieces put together quarter by quarter join.
void WaterPiece(TSheet& sheet, int32_t x, int32_t y, int frame, TInk water)
{
    sheet.Fill(x, y, 16, 16, water);
    for (const int32_t row : {4, 11})
        for (int32_t i = 0; i < 4; ++i)
            sheet.Dot(x + (row + 2 * frame + i) % 16, y + row, LightBlue);
}

// The tile set, laid out as the tile-set renderer reads it:
//   x 0..48, y 0..128    the water of kinds 0 and 2 in three frames 16 pixels apart: from the
//                        top the pieces of a pond, of a strait between left and right shores,
//                        between top and bottom shores, of inner shore corners, open water,
//                        shallow water meeting deep water, deep meeting shallow, deep water;
//   x 48..96, y 0..64    the shore pieces of kind 1 (rocks), also in three frames;
//   x 48..96, y 64..128  the animated tiles 3, 4 and 5, four frames downwards;
//   48 x 64 blocks       the twelve autotiles: the sample, a block no sample repeats (so no
//                        autotile joins another), the inner corners and the 3 x 3 pattern;
//   x 192..384           the 144 plain lower tiles, then the 144 upper tiles over the
//                        transparent colour, the first of them empty.
Picture ChipSet()
{
    TSheet sheet(480, 256, Key);
    const unsigned kShores[4] = {kLeftSide | kRightSide | kTopSide | kBottomSide, kLeftSide | kRightSide,
                                 kTopSide | kBottomSide, kCorners};
    for (int frame = 0; frame < 3; ++frame) {
        const int32_t x = 16 * frame;
        for (int piece = 0; piece < 4; ++piece) {
            WaterPiece(sheet, x, 16 * piece, frame, Water);
            Border(sheet, x, 16 * piece, kShores[piece], 3, Sand);
            WaterPiece(sheet, 48 + x, 16 * piece, frame, Water);
            Border(sheet, 48 + x, 16 * piece, kShores[piece], 3, Grey);
        }
        WaterPiece(sheet, x, 64, frame, Water);
        WaterPiece(sheet, x, 80, frame, DeepWater);
        sheet.Fill(x + 3, 83, 10, 10, Water);
        WaterPiece(sheet, x, 96, frame, Water);
        sheet.Fill(x + 3, 99, 10, 10, DeepWater);
        WaterPiece(sheet, x, 112, frame, DeepWater);
    }
    for (int frame = 0; frame < 4; ++frame) {
        const int32_t y = 64 + 16 * frame;
        WaterPiece(sheet, 48, y, frame % 3, Water);
        sheet.Disc(56, y + 8, 1 + frame, White);
        sheet.Fill(64, y, 16, 16, Orange);
        sheet.Disc(68 + 2 * frame, y + 12 - 2 * frame, 2, Yellow);
        sheet.Disc(76 - frame, y + 5 + frame, 1, Yellow);
        sheet.Fill(80, y, 16, 16, Green);
        sheet.Fill(87, y + 8, 2, 7, DarkGreen);
        sheet.Disc(88, y + 6, 3, frame % 2 ? Yellow : Red);
    }

    constexpr TPoint kAutoTiles[12] = {{0, 128}, {48, 128}, {0, 192}, {48, 192}, {96, 0},   {144, 0},
                                       {96, 64}, {144, 64}, {96, 128}, {144, 128}, {96, 192}, {144, 192}};
    const TInk autotiles[12][2] = {{Green, DarkGreen}, {Brown, DarkBrown}, {Sand, Brown}, {White, Grey},
                                   {LightGreen, Green}, {Grey, DarkGrey}, {Orange, DarkRed}, {Purple, Navy},
                                   {Yellow, Orange}, {Pink, Red}, {DarkGreen, Black}, {LightBlue, Blue}};
    for (int i = 0; i < 12; ++i) {
        const int32_t x = kAutoTiles[i].X;
        const int32_t y = kAutoTiles[i].Y;
        const TInk fill = autotiles[i][0];
        const TInk edge = autotiles[i][1];
        sheet.Fill(x, y, 48, 64, fill);
        for (int32_t dy = 5; dy < 64; dy += 8)
            for (int32_t dx = 3; dx < 48; dx += 8)
                sheet.Dot(x + dx, y + dy, edge);
        Border(sheet, x, y, kLeftSide | kRightSide | kTopSide | kBottomSide, 2, edge);
        Border(sheet, x + 32, y, kCorners, 2, edge);
        sheet.Fill(x, y + 16, 48, 2, edge);
        sheet.Fill(x, y + 62, 48, 2, edge);
        sheet.Fill(x, y + 16, 2, 48, edge);
        sheet.Fill(x + 46, y + 16, 2, 48, edge);
    }
    // Columns 12 to 29: the 144 plain lower tiles (columns 12 to 17, then the top half of
    // 18 to 23), then the 144 upper tiles, the first of them empty.
    const TInk ground[6] = {Green, LightGreen, Brown, Sand, Grey, DarkGreen};
    for (int32_t column = 12; column < 30; ++column)
        for (int32_t row = 0; row < 16; ++row) {
            const int32_t x = column * 16;
            const int32_t y = row * 16;
            const int cell = column * 16 + row;
            if (column < 18 || (column < 24 && row < 8)) {
                sheet.Fill(x, y, 16, 16, ground[(row + column) % 6]);
                sheet.Dot(x + 3 + cell % 9, y + 4 + cell % 7, DarkBrown);
                sheet.Dot(x + 11 - cell % 5, y + 12 - cell % 6, DarkGreen);
                continue;
            }
            if (column == 18 && row == 8)
                continue;
            switch (cell % 4) {
            case 0:
                sheet.Disc(x + 8, y + 6, 6, DarkGreen);
                sheet.Fill(x + 7, y + 11, 3, 5, DarkBrown);
                break;
            case 1: sheet.Disc(x + 8, y + 10, 5, Grey); break;
            case 2:
                sheet.Fill(x + 7, y + 8, 2, 8, Green);
                sheet.Disc(x + 8, y + 6, 3, static_cast<TInk>(Red + cell % 5));
                break;
            default:
                sheet.Fill(x, y + 6, 16, 2, Brown);
                sheet.Fill(x, y + 11, 16, 2, Brown);
                sheet.Fill(x + 2, y + 3, 2, 13, DarkBrown);
                sheet.Fill(x + 12, y + 3, 2, 13, DarkBrown);
            }
        }
    return sheet.Image;
}

// The system graphic: window background, frame, cursor, arrows and the font colours.
Picture System()
{
    TSheet sheet(160, 80, Key);
    for (int32_t row = 0; row < 32; ++row)
        sheet.Fill(0, row, 32, 1, row < 16 ? DarkBlue : Navy);
    sheet.Fill(32, 0, 32, 32, Key);
    sheet.Frame(32, 0, 32, 32, White);
    sheet.Frame(33, 1, 30, 30, Grey);
    sheet.Fill(64, 0, 32, 32, Key);
    sheet.Frame(64, 0, 32, 32, Yellow);
    sheet.Frame(65, 1, 30, 30, Orange);
    for (int i = 0; i < 4; ++i) {
        sheet.Fill(104 - i, 4 + i, 1 + 2 * i, 1, White);
        sheet.Fill(104 - i, 27 - i, 1 + 2 * i, 1, White);
    }
    const TInk fonts[20] = {White, LightBlue, Red, Yellow, LightGreen, Grey, Orange, Pink, Sky, Sand,
                            Green, Blue, Purple, Brown, Skin, DarkGrey, Water, DarkRed, Navy, Black};
    for (int i = 0; i < 20; ++i)
        sheet.Fill((i % 10) * 16, 48 + (i / 10) * 16, 16, 16, fonts[i]);
    sheet.Fill(128, 32, 32, 16, Black);
    return sheet.Image;
}

// A full screen of 320 x 240: a sky, hills and ground, and a sign in the middle.
Picture Screen(TInk sky, TInk hills, TInk ground, TInk sign)
{
    TSheet sheet(320, 240, sky);
    for (int32_t x = 0; x < 320; ++x) {
        const int32_t top = 150 + static_cast<int32_t>(12 * std::sin(x / 30.0));
        sheet.Fill(x, top, 1, 190 - top, hills);
    }
    sheet.Fill(0, 190, 320, 50, ground);
    sheet.Fill(100, 70, 120, 40, sign);
    sheet.Frame(100, 70, 120, 40, Black);
    sheet.Disc(270, 40, 16, Yellow);
    return sheet.Image;
}

Picture Monster()
{
    TSheet sheet(64, 64, Key);
    sheet.Disc(32, 40, 22, LightGreen);
    sheet.Fill(10, 40, 45, 22, LightGreen);
    sheet.Disc(24, 36, 4, White);
    sheet.Disc(40, 36, 4, White);
    sheet.Disc(25, 37, 2, Black);
    sheet.Disc(41, 37, 2, Black);
    sheet.Fill(26, 48, 12, 2, DarkGreen);
    return sheet.Image;
}

Picture Panorama()
{
    TSheet sheet(320, 240, Sky);
    for (int32_t row = 0; row < 240; row += 24)
        sheet.Fill(0, row, 320, 12, row < 120 ? LightBlue : Sky);
    for (int cloud = 0; cloud < 5; ++cloud) {
        sheet.Disc(30 + cloud * 64, 40 + (cloud % 2) * 50, 12, White);
        sheet.Disc(44 + cloud * 64, 44 + (cloud % 2) * 50, 10, White);
    }
    return sheet.Image;
}

void PutLong(std::string& out, uint32_t value, int bytes, bool bigEndian)
{
    for (int i = 0; i < bytes; ++i) {
        const int shift = bigEndian ? 8 * (bytes - 1 - i) : 8 * i;
        out.push_back(static_cast<char>((value >> shift) & 0xFF));
    }
}

// A short tune: one track of a few notes on a piano, 480 ticks a quarter.
std::string Tune()
{
    std::string track;
    const auto delta = [&track](uint32_t ticks) {
        // Variable-length quantity, most significant group first.
        std::string groups(1, static_cast<char>(ticks & 0x7F));
        while (ticks >>= 7)
            groups.insert(groups.begin(), static_cast<char>(0x80 | (ticks & 0x7F)));
        track += groups;
    };
    delta(0);
    track += "\xFF\x51\x03\x07\xA1\x20";  // tempo: 500000 us a quarter
    delta(0);
    track += "\xC0\x00";  // piano
    const uint8_t notes[] = {60, 64, 67, 72, 67, 64, 60};
    for (uint8_t note : notes) {
        delta(0);
        track += "\x90";
        track.push_back(static_cast<char>(note));
        track.push_back('\x60');
        delta(240);
        track += "\x80";
        track.push_back(static_cast<char>(note));
        track.push_back('\x40');
    }
    delta(0);
    track += std::string("\xFF\x2F\x00", 3);

    std::string file = "MThd";
    PutLong(file, 6, 4, true);
    PutLong(file, 0, 2, true);    // format 0
    PutLong(file, 1, 2, true);    // one track
    PutLong(file, 480, 2, true);  // ticks a quarter
    file += "MTrk";
    PutLong(file, static_cast<uint32_t>(track.size()), 4, true);
    return file + track;
}

// A short click: 16-bit mono PCM at 22050 Hz, a tenth of a second of a falling tone.
std::string Click()
{
    constexpr uint32_t rate = 22050;
    constexpr uint32_t samples = rate / 10;
    std::string data;
    for (uint32_t i = 0; i < samples; ++i) {
        const double t = static_cast<double>(i) / rate;
        const double fade = 1.0 - static_cast<double>(i) / samples;
        const auto value = static_cast<int16_t>(12000 * fade * std::sin(2 * M_PI * (1200 - 4000 * t) * t));
        PutLong(data, static_cast<uint16_t>(value), 2, false);
    }
    std::string file = "RIFF";
    PutLong(file, static_cast<uint32_t>(36 + data.size()), 4, false);
    file += "WAVEfmt ";
    PutLong(file, 16, 4, false);
    PutLong(file, 1, 2, false);  // PCM
    PutLong(file, 1, 2, false);  // mono
    PutLong(file, rate, 4, false);
    PutLong(file, rate * 2, 4, false);
    PutLong(file, 2, 2, false);
    PutLong(file, 16, 2, false);
    file += "data";
    PutLong(file, static_cast<uint32_t>(data.size()), 4, false);
    return file + data;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: MakeDefaultPackage <folder>\n");
        return 2;
    }
    try {
        const std::filesystem::path package = std::filesystem::path(argv[1]) / "QEL";
        for (std::string_view folder : MaterialFolders)
            std::filesystem::create_directories(package / folder);
        const auto put = [&package](const char* name, const std::string& bytes) {
            SaveFile((package / name).string(), bytes);
        };
        put("ChipSet/Monde.png", WritePng(ChipSet()));
        put("CharSet/Heros.png", WritePng(CharSet()));
        put("FaceSet/Heros.png", WritePng(FaceSet()));
        put("System/Systeme.png", WritePng(System()));
        put("Title/Titre.png", WritePng(Screen(Sky, Green, DarkGreen, Yellow)));
        put("GameOver/Fin.png", WritePng(Screen(Navy, DarkGrey, Black, DarkRed)));
        put("Backdrop/Plaine.xyz", WriteXyz(Screen(Sky, LightGreen, Green, Sky)));
        put("Monster/Gelee.png", WritePng(Monster()));
        put("Panorama/Ciel.xyz", WriteXyz(Panorama()));
        put("Music/Theme.mid", Tune());
        put("Sound/Curseur.wav", Click());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "MakeDefaultPackage: %s\n", error.what());
        return 1;
    }
    return 0;
}
