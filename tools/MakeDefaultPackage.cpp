// Writes the default shared material package: the folder QEL with its nineteen material
// folders and at least one small material drawn here in each, in the sizes the material
// manager accepts, so that every page and picker of a new project has something to show.
//   MakeDefaultPackage <folder that receives QEL>
#include <algorithm>
#include <cmath>
#include <cstdlib>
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
    void Ring(int32_t cx, int32_t cy, int32_t outer, int32_t inner, TInk ink)
    {
        for (int32_t dy = -outer; dy <= outer; ++dy)
            for (int32_t dx = -outer; dx <= outer; ++dx) {
                const int32_t d = dx * dx + dy * dy;
                if (d <= outer * outer && d > inner * inner)
                    Dot(cx + dx, cy + dy, ink);
            }
    }
    // A line Thickness pixels wide, stepped along its longer axis.
    void Line(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t thickness, TInk ink)
    {
        const int32_t steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
        for (int32_t i = 0; i <= steps; ++i) {
            const int32_t x = steps ? x0 + (x1 - x0) * i / steps : x0;
            const int32_t y = steps ? y0 + (y1 - y0) * i / steps : y0;
            Fill(x - thickness / 2, y - thickness / 2, thickness, thickness, ink);
        }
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

// A hero of 48 x 48 in battle, facing left towards the enemies; Pose is the picture's row,
// Frame 0 to 2 the step within it.
void DrawBattler(TSheet& sheet, int32_t x, int32_t y, int pose, int frame)
{
    constexpr TInk clothes = Red;
    if (pose == 4) {  // fallen
        sheet.Fill(x + 12, y + 38, 24, 7, clothes);
        sheet.Fill(x + 36, y + 39, 9, 4, DarkBrown);
        sheet.Disc(x + 8, y + 40, 5, Skin);
        sheet.Fill(x + 3, y + 35, 6, 3, DarkBrown);
        return;
    }
    const int32_t crouch = (pose == 6 || pose == 7) ? 6 : 0;
    const int32_t lean = pose == 5 ? 2 + 2 * frame : 0;
    const int32_t top = y + 4 + (frame == 1 && pose == 0 ? 1 : 0) + crouch;
    const int32_t left = x + lean;
    sheet.Fill(left + 19, top + 26, 4, y + 46 - top - 26, DarkBrown);
    sheet.Fill(left + 26, top + 26, 4, y + 46 - top - 26, DarkBrown);
    sheet.Fill(left + 18, top + 12, 13, 15, clothes);
    sheet.Disc(left + 24, top + 6, 6, Skin);
    sheet.Fill(left + 19, top - 1, 12, 4, DarkBrown);
    sheet.Fill(left + 27, top, 4, 8, DarkBrown);
    sheet.Dot(left + 20, top + 6, Black);
    // Where the hand of the front arm is, by pose and frame.
    static constexpr TPoint kHands[8][3] = {
        {{16, 24}, {16, 25}, {16, 24}}, {{32, 2}, {20, 0}, {4, 18}},  {{28, 20}, {14, 14}, {3, 15}},
        {{14, 0}, {12, -2}, {14, 0}},   {{0, 0}, {0, 0}, {0, 0}},     {{34, 8}, {36, 8}, {38, 8}},
        {{16, 24}, {16, 24}, {16, 24}}, {{12, 18}, {12, 18}, {12, 18}},
    };
    const TPoint hand = kHands[pose][frame];
    sheet.Line(left + 21, top + 14, left + hand.X, top + hand.Y, 3, clothes);
    sheet.Disc(left + hand.X, top + hand.Y, 1, Skin);
    if (pose == 3) {  // a skill: both hands up and sparks
        sheet.Line(left + 28, top + 14, left + 30, top, 3, clothes);
        for (int i = 0; i < 3; ++i)
            sheet.Disc(x + 8 + ((i * 13 + frame * 7) % 32), y + 4 + ((i * 11 + frame * 5) % 14), 1, Yellow);
    } else if (pose == 5) {  // hurt
        sheet.Fill(x + 4, y + 16, 3, 10, White);
        sheet.Fill(x + 4, y + 28, 3, 3, White);
    } else if (pose == 6) {  // a bad state: bubbles
        sheet.Ring(x + 10 + 2 * frame, y + 8 - frame, 3, 1, Purple);
        sheet.Ring(x + 36 - frame, y + 4 + frame, 2, 0, Purple);
    } else if (pose == 7) {  // guarding behind a shield
        sheet.Disc(left + 12, top + 20, 7, Grey);
        sheet.Ring(left + 12, top + 20, 7, 5, DarkGrey);
    }
}

// The battle character set of the hero: eight poses of three frames, a pose a row of 48.
Picture BattleCharSet()
{
    TSheet sheet(144, 384, Key);
    for (int pose = 0; pose < 8; ++pose)
        for (int frame = 0; frame < 3; ++frame)
            DrawBattler(sheet, frame * 48, pose * 48, pose, frame);
    return sheet.Image;
}

// Eight weapons swung in three frames of 64 x 64, a weapon a row of 64.
Picture BattleWeapon()
{
    struct TWeapon {
        TInk Shaft;
        int32_t Length;  // percent of the full swing radius
        int Head;        // 0 blade, 1 axe, 2 point, 3 orb, 4 block
        TInk HeadInk;
    };
    static constexpr TWeapon kWeapons[8] = {
        {Grey, 100, 0, White},   {Brown, 90, 1, Grey},    {Brown, 110, 2, Grey},   {DarkBrown, 95, 3, Blue},
        {Grey, 55, 0, White},    {Brown, 80, 4, DarkGrey}, {Sand, 70, 3, Yellow},   {DarkBrown, 75, 4, Brown},
    };
    static constexpr TPoint kTips[3] = {{56, 6}, {22, 4}, {4, 34}};
    constexpr TPoint kGrip = {40, 44};
    TSheet sheet(192, 512, Key);
    for (int row = 0; row < 8; ++row)
        for (int frame = 0; frame < 3; ++frame) {
            const TWeapon& weapon = kWeapons[row];
            const int32_t x = frame * 64;
            const int32_t y = row * 64;
            const int32_t tipX = kGrip.X + (kTips[frame].X - kGrip.X) * weapon.Length / 110;
            const int32_t tipY = kGrip.Y + (kTips[frame].Y - kGrip.Y) * weapon.Length / 110;
            if (weapon.Head == 0) {
                const int32_t midX = (kGrip.X * 3 + tipX) / 4, midY = (kGrip.Y * 3 + tipY) / 4;
                sheet.Line(x + kGrip.X, y + kGrip.Y, x + midX, y + midY, 3, Brown);
                sheet.Line(x + midX, y + midY, x + tipX, y + tipY, 3, weapon.HeadInk);
                sheet.Disc(x + midX, y + midY, 2, Yellow);
            } else {
                sheet.Line(x + kGrip.X, y + kGrip.Y, x + tipX, y + tipY, 2, weapon.Shaft);
                if (weapon.Head == 1)
                    sheet.Disc(x + tipX, y + tipY, 5, weapon.HeadInk);
                else if (weapon.Head == 2)
                    sheet.Disc(x + tipX, y + tipY, 2, weapon.HeadInk);
                else if (weapon.Head == 3)
                    sheet.Ring(x + tipX, y + tipY, 4, 2, weapon.HeadInk);
                else
                    sheet.Fill(x + tipX - 4, y + tipY - 4, 9, 9, weapon.HeadInk);
            }
        }
    return sheet.Image;
}

// A battle-animation sheet of ten 96 x 96 cells: a burst growing and fading, then a slash.
Picture BattleSheet()
{
    TSheet sheet(480, 192, Key);
    for (int cell = 0; cell < 5; ++cell) {
        const int32_t cx = cell * 96 + 48, cy = 48;
        const int32_t radius = 8 + cell * 8;
        const TInk outer = cell < 3 ? Yellow : Orange;
        for (int ray = 0; ray < 8; ++ray) {
            const double angle = ray * M_PI / 4;
            sheet.Line(cx, cy, cx + static_cast<int32_t>(std::lround(radius * 1.2 * std::cos(angle))),
                       cy + static_cast<int32_t>(std::lround(radius * 1.2 * std::sin(angle))), 2, outer);
        }
        sheet.Ring(cx, cy, radius, radius - 3, outer);
        if (cell < 4)
            sheet.Disc(cx, cy, std::max(2, radius / 2 - cell * 2), White);
    }
    for (int cell = 0; cell < 5; ++cell) {
        const int32_t x = cell * 96, y = 96;
        const int32_t reach = std::min(cell + 1, 3) * 24;
        const int32_t thickness = cell < 3 ? 5 : 7 - cell;
        sheet.Line(x + 84, y + 12, x + 84 - reach, y + 12 + reach, thickness, cell < 3 ? White : LightBlue);
        if (cell >= 2)
            sheet.Line(x + 80, y + 14, x + 84 - reach, y + 18 + reach, 1, Sky);
    }
    return sheet.Image;
}

// A sheet of large cells, five of 128 x 128: an explosion that swells and leaves smoke.
Picture LargeBattleSheet()
{
    TSheet sheet(640, 128, Key);
    for (int cell = 0; cell < 5; ++cell) {
        const int32_t cx = cell * 128 + 64, cy = 64;
        if (cell < 4) {
            const int32_t radius = 14 + cell * 14;
            sheet.Disc(cx, cy, radius, cell < 3 ? Orange : DarkRed);
            sheet.Disc(cx, cy, radius * 2 / 3, Yellow);
            sheet.Disc(cx, cy, radius / 3, White);
        } else {
            for (int puff = 0; puff < 6; ++puff)
                sheet.Ring(cx + (puff % 3 - 1) * 26, cy + (puff / 3) * 24 - 12, 16, 10, Grey);
        }
    }
    return sheet.Image;
}

// The frame drawn over the map: a wooden border over the transparent middle.
Picture InterfaceFrame()
{
    TSheet sheet(320, 240, Key);
    sheet.Frame(0, 0, 320, 240, DarkBrown);
    for (int32_t i = 1; i < 7; ++i)
        sheet.Frame(i, i, 320 - 2 * i, 240 - 2 * i, i % 3 == 0 ? Sand : Brown);
    sheet.Frame(7, 7, 306, 226, DarkBrown);
    for (const int32_t cx : {10, 309})
        for (const int32_t cy : {10, 229}) {
            sheet.Disc(cx, cy, 7, Yellow);
            sheet.Disc(cx, cy, 3, Orange);
        }
    return sheet.Image;
}

// The battle interface graphic: the cursor, the gauge pieces and ten digits.
Picture BattleSystem()
{
    TSheet sheet(80, 96, Key);
    sheet.Frame(0, 0, 32, 32, White);
    sheet.Frame(1, 1, 30, 30, LightBlue);
    sheet.Frame(32, 0, 32, 32, Yellow);
    sheet.Frame(33, 1, 30, 30, Orange);
    sheet.Fill(64, 0, 16, 16, Red);
    sheet.Fill(64, 16, 16, 16, Blue);
    sheet.Frame(0, 32, 48, 16, Grey);
    const TInk gauges[4] = {Green, Yellow, Red, Sky};
    for (int i = 0; i < 4; ++i)
        sheet.Fill(48 + 8 * i, 32, 8, 16, gauges[i]);
    // Seven segments: top, upper left, upper right, middle, lower left, lower right, bottom.
    static constexpr uint8_t kDigits[10] = {0x77, 0x24, 0x5D, 0x6D, 0x2E, 0x6B, 0x7B, 0x25, 0x7F, 0x6F};
    for (int digit = 0; digit < 10; ++digit) {
        const int32_t x = (digit % 5) * 16 + 4, y = 48 + (digit / 5) * 24 + 4;
        const uint8_t s = kDigits[digit];
        if (s & 0x01) sheet.Fill(x, y, 8, 2, White);
        if (s & 0x02) sheet.Fill(x, y, 2, 8, White);
        if (s & 0x04) sheet.Fill(x + 6, y, 2, 8, White);
        if (s & 0x08) sheet.Fill(x, y + 7, 8, 2, White);
        if (s & 0x10) sheet.Fill(x, y + 8, 2, 8, White);
        if (s & 0x20) sheet.Fill(x + 6, y + 8, 2, 8, White);
        if (s & 0x40) sheet.Fill(x, y + 14, 8, 2, White);
    }
    return sheet.Image;
}

// A picture for the picture commands: a sun over the transparent colour.
Picture Sun()
{
    TSheet sheet(96, 96, Key);
    for (int ray = 0; ray < 12; ++ray) {
        const double angle = ray * M_PI / 6;
        sheet.Line(48 + static_cast<int32_t>(std::lround(30 * std::cos(angle))),
                   48 + static_cast<int32_t>(std::lround(30 * std::sin(angle))),
                   48 + static_cast<int32_t>(std::lround(44 * std::cos(angle))),
                   48 + static_cast<int32_t>(std::lround(44 * std::sin(angle))), 3, Orange);
    }
    sheet.Disc(48, 48, 26, Yellow);
    sheet.Ring(48, 48, 26, 23, Orange);
    sheet.Dot(40, 44, Black);
    sheet.Dot(56, 44, Black);
    sheet.Fill(40, 56, 17, 2, DarkRed);
    return sheet.Image;
}

// A vehicle of 24 x 32 facing Direction (0 up, 1 right, 2 down, 3 left); Step 0 to 2 rocks it.
void DrawVehicle(TSheet& sheet, int32_t x, int32_t y, int kind, TInk paint, int direction, int step)
{
    const int32_t rock = step == 1 ? 0 : (step == 0 ? -1 : 1);
    const bool across = direction == 1 || direction == 3;
    if (kind == 0) {  // a raft of logs
        const int32_t w = across ? 22 : 16, h = across ? 14 : 20;
        const int32_t left = x + (24 - w) / 2, top = y + 30 - h + rock;
        sheet.Fill(left, top, w, h, Brown);
        for (int32_t i = 3; i < (across ? w : h); i += 4) {
            if (across)
                sheet.Fill(left + i, top, 1, h, DarkBrown);
            else
                sheet.Fill(left, top + i, w, 1, DarkBrown);
        }
        return;
    }
    if (kind == 1) {  // a sailing ship
        const int32_t w = across ? 22 : 12;
        const int32_t left = x + (24 - w) / 2;
        sheet.Fill(left, y + 22 + rock, w, 8, paint);
        sheet.Fill(left + 1, y + 29 + rock, w - 2, 2, DarkBrown);
        sheet.Fill(x + 11, y + 4 + rock, 2, 18, DarkBrown);
        const int32_t sail = across ? 14 : 10;
        sheet.Fill(x + 12 - sail / 2, y + 6 + rock, sail, 12, White);
        if (direction == 1)
            sheet.Fill(x + 20, y + 20 + rock, 3, 3, paint);
        else if (direction == 3)
            sheet.Fill(x + 1, y + 20 + rock, 3, 3, paint);
        return;
    }
    // An airship: a long balloon over a gondola, the propeller turning with the step.
    const int32_t half = across ? 5 : 1;
    sheet.Disc(x + 12 - half, y + 10 + rock, 7, paint);
    sheet.Disc(x + 12 + half, y + 10 + rock, 7, paint);
    sheet.Fill(x + 12 - half, y + 3 + rock, 2 * half + 1, 15, paint);
    sheet.Fill(x + 10 - half, y + 6 + rock, 3, 2, White);
    sheet.Line(x + 7, y + 18 + rock, x + 9, y + 24 + rock, 1, DarkBrown);
    sheet.Line(x + 17, y + 18 + rock, x + 15, y + 24 + rock, 1, DarkBrown);
    sheet.Fill(x + 7, y + 24 + rock, 10, 5, Brown);
    const int32_t back = direction == 1 ? x + 4 : (direction == 3 ? x + 19 : x + 12);
    sheet.Fill(back - (step == 1 ? 0 : 2), y + 26 + rock, step == 1 ? 1 : 5, step == 1 ? 5 : 1, Grey);
}

// The vehicles: raft, ship and airship, then the same three and two more in other paints.
Picture Vehicles()
{
    TSheet sheet(288, 256, Key);
    const TInk paints[8] = {Brown, Blue, Red, Brown, Green, Purple, Navy, Orange};
    for (int character = 0; character < 8; ++character) {
        const int32_t left = (character % 4) * 72;
        const int32_t top = (character / 4) * 128;
        for (int direction = 0; direction < 4; ++direction)
            for (int step = 0; step < 3; ++step)
                DrawVehicle(sheet, left + step * 24, top + direction * 32, character % 3, paints[character],
                            direction, step);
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

// A frame's pixels in 8-bit run-length coding, bottom row first: runs of one colour, each
// row ended by 0 0 and the picture by 0 1.
std::string RunLengthFrame(const Picture& frame)
{
    std::string data;
    for (int32_t y = frame.Height() - 1; y >= 0; --y) {
        const uint8_t* row = frame.ScanLine(y);
        for (int32_t x = 0; x < frame.Width();) {
            int32_t run = 1;
            while (x + run < frame.Width() && run < 255 && row[x + run] == row[x])
                ++run;
            data.push_back(static_cast<char>(run));
            data.push_back(static_cast<char>(row[x]));
            x += run;
        }
        data += std::string("\0\0", 2);
    }
    data += std::string("\0\1", 2);
    return data;
}

std::string RiffChunk(const std::string& id, const std::string& data)
{
    std::string chunk = id;
    PutLong(chunk, static_cast<uint32_t>(data.size()), 4, false);
    chunk += data;
    if (data.size() % 2)
        chunk.push_back('\0');
    return chunk;
}

std::string RiffList(const std::string& type, const std::string& content) { return RiffChunk("LIST", type + content); }

// A short movie: an AVI of ten run-length coded 80 x 60 frames at five frames a second, a sun
// rising over the hills.
std::string Movie()
{
    constexpr int32_t width = 80, height = 60, frames = 10, rate = 5;
    std::vector<std::string> coded;
    size_t largest = 0;
    for (int frame = 0; frame < frames; ++frame) {
        TSheet sheet(width, height, Sky);
        sheet.Disc(20 + 4 * frame, 44 - 3 * frame, 7, Yellow);
        for (int32_t x = 0; x < width; ++x) {
            const int32_t top = 42 + static_cast<int32_t>(4 * std::sin(x / 9.0));
            sheet.Fill(x, top, 1, height - top, Green);
        }
        sheet.Fill(0, 52, width, 8, DarkGreen);
        coded.push_back(RunLengthFrame(sheet.Image));
        largest = std::max(largest, coded.back().size());
    }
    const auto longs = [](std::initializer_list<uint32_t> values) {
        std::string out;
        for (uint32_t value : values)
            PutLong(out, value, 4, false);
        return out;
    };
    const std::string mainHeader = longs({1000000 / rate, static_cast<uint32_t>(largest * rate), 0, 0x10, frames, 0, 1,
                                          static_cast<uint32_t>(largest), width, height, 0, 0, 0, 0});
    std::string streamHeader = "vidsmrle" + longs({0, 0, 0, 1, rate, 0, frames, static_cast<uint32_t>(largest),
                                                   0xFFFFFFFF, 0});
    for (const uint32_t edge : {0u, 0u, static_cast<uint32_t>(width), static_cast<uint32_t>(height)})
        PutLong(streamHeader, edge, 2, false);
    std::string format = longs({40, width, height});
    PutLong(format, 1, 2, false);  // planes
    PutLong(format, 8, 2, false);  // bits a pixel
    format += longs({1, static_cast<uint32_t>(largest), 0, 0, InkCount, 0});  // run-length coded
    for (const auto& rgb : kPalette)
        format += std::string{static_cast<char>(rgb[2]), static_cast<char>(rgb[1]), static_cast<char>(rgb[0]), '\0'};
    std::string movie, index;
    for (const std::string& frame : coded) {
        index += "00dc" + longs({0x10, static_cast<uint32_t>(4 + movie.size()), static_cast<uint32_t>(frame.size())});
        movie += RiffChunk("00dc", frame);
    }
    const std::string header =
        RiffList("hdrl", RiffChunk("avih", mainHeader) +
                             RiffList("strl", RiffChunk("strh", streamHeader) + RiffChunk("strf", format)));
    const std::string body = "AVI " + header + RiffList("movi", movie) + RiffChunk("idx1", index);
    return RiffChunk("RIFF", body);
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
        put("Battle/Eclair.png", WritePng(BattleSheet()));
        put("Battle2/Explosion.png", WritePng(LargeBattleSheet()));
        put("BattleCharSet/Alex.png", WritePng(BattleCharSet()));
        put("BattleWeapon/Armes.png", WritePng(BattleWeapon()));
        put("CharSet/Vehicules.png", WritePng(Vehicles()));
        put("Frame/Cadre.png", WritePng(InterfaceFrame()));
        put("Picture/Soleil.png", WritePng(Sun()));
        put("System2/Combat.png", WritePng(BattleSystem()));
        put("Movie/Aurore.avi", Movie());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "MakeDefaultPackage: %s\n", error.what());
        return 1;
    }
    return 0;
}
