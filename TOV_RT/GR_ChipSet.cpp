/*
 * Turns a tile value into one or four source rectangles of the sheet and stretches them onto a
 * board. Loading a picture fills the sheet, and the dimmed one inside the editor, then scans its
 * pixels into tables of autotile links and empty tiles. DrawTile picks the kind of tile from the
 * value's range, consults those tables and hands water and autotiles to methods that choose a
 * piece for each quarter. The tables describe the sheet as it was last scanned, so each change of
 * picture has to end with FillTileTable.
 */
#include "TOV_RT/GR_ChipSet.h"

#include <new>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/MapEditUtils.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_ChipSet.h"
#include "platform/Errors.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"

namespace {

constexpr int32_t kTile = 16;
constexpr int32_t kQuarter = 8;
constexpr int32_t kFirstAutoTile = 6;
constexpr int32_t kLastAutoTile = 17;
constexpr int32_t kTileCount = 144;

constexpr std::array<TPoint, 12> kAutoTileBlocks = {{
    {0, 128}, {48, 128}, {0, 192}, {48, 192}, {96, 0}, {144, 0},
    {96, 64}, {144, 64}, {96, 128}, {144, 128}, {96, 192}, {144, 192},
}};

TPoint AutoTileBlock(int32_t index) { return kAutoTileBlocks[index - kFirstAutoTile]; }

// Tiles run six to a row and sixteen rows to a column block, 96 tiles in all, before the next
// block starts 96 pixels further right. Tile 100 is the fifth of the second block: x = 192 + 96 +
// 64 = 352, y = 0.
TPoint LowerTile(int32_t j)
{
    return {192 + 96 * (j / 96) + kTile * (j % 6), kTile * ((j % 96) / 6)};
}

TPoint UpperTile(int32_t k)
{
    // The upper tiles begin halfway down a column block, 48 tiles in. Tile 0 lands at (288, 128);
    // tile 50 becomes 98 and lands at (416, 0). As 48 is a multiple of 6, k % 6 still gives the
    // right column.
    const int32_t m = k + 48;
    return {288 + 96 * (m / 96) + kTile * (k % 6), kTile * ((m % 96) / 6)};
}

TRect TileRect(TPoint p) { return Bounds(p.X, p.Y, kTile, kTile); }

TPoint Offset(TPoint p, int32_t dx, int32_t dy) { return {p.X + dx, p.Y + dy}; }

// A quarter's own edges and corner in a shape's mask. Quarters are numbered top-left,
// top-right, bottom-left, bottom-right.
struct TQuarterSides {
    bool Left;   // the quarter lies on the left half
    bool Top;    // ... on the top half
    bool SideEdge;
    bool TopBottomEdge;
    bool Corner;
};

TQuarterSides SidesOf(int32_t quarter, int32_t mask)
{
    static constexpr uint8_t kCorners[4] = {kNeighbourTopLeft, kNeighbourTopRight, kNeighbourBottomLeft,
                                            kNeighbourBottomRight};
    TQuarterSides s;
    s.Left = quarter % 2 == 0;
    s.Top = quarter < 2;
    s.SideEdge = mask & (s.Left ? kNeighbourLeft : kNeighbourRight);
    s.TopBottomEdge = mask & (s.Top ? kNeighbourTop : kNeighbourBottom);
    s.Corner = mask & kCorners[quarter];
    return s;
}

// The offset of a quarter inside a 16 x 16 piece.
TPoint QuarterOffset(int32_t quarter) { return {(quarter % 2) * kQuarter, (quarter / 2) * kQuarter}; }

}  // namespace

TZynChipSetGraphic::TZynChipSetGraphic()
{
    Sheet.SetSize(kSheetWidth, kSheetHeight);
    // DimSheet exists only inside the editor, so every use of it tests the pointer first.
    if (InsideEditor()) {
        DimSheet = std::make_unique<TCorviaSheet>();
        DimSheet->SetSize(kSheetWidth, kSheetHeight);
    }
    FillTileTable();
}

void TZynChipSetGraphic::Clear()
{
    // With the name forgotten, LoadSheet reads the same picture again instead of taking it as
    // already held.
    PictureName.clear();
    ChipSet = nullptr;
    Sheet.Clear();
    if (DimSheet)
        DimSheet->Clear();
    FillTileTable();
}

void TZynChipSetGraphic::SetChipSet(TZynChipSetItem* item)
{
    ChipSet = item;
    LoadSheet(item ? item->PictureName : std::string());
}

void TZynChipSetGraphic::LoadSheet(const std::string& name)
{
    if (name == PictureName)
        return;
    // The name is kept before the load is tried, so a picture that fails is not read again, nor
    // its message shown again, until another name or Clear comes between.
    PictureName = name;
    Sheet.Clear();
    if (DimSheet)
        DimSheet->Clear();
    try {
        const std::string file = InsideEditor() ? FindMaterialFile(name, "ChipSet", PictureExtensions)
                                                : RequireMaterialFile(name, "ChipSet", PictureExtensions);
        // Inside the editor a picture found nowhere leaves the sheets empty without a word.
        if (!file.empty())
            LoadPicture(file);
    } catch (const std::exception& error) {
        // The sheets are already cleared here, so the tables are rebuilt before the error goes on;
        // otherwise they would still describe the previous picture.
        if (!InsideEditor()) {
            FillTileTable();
            throw;
        }
        // One that is there but cannot be shown is told at its load, never at a redraw.
        ShowError(ExceptionMessage(error) + " Le jeu de tuiles s'affiche vide.");
    }
    if (DimSheet)
        DimSheet->ColorControl1->SetTone(90, 90, 90, 60, true);
    FillTileTable();
}

void TZynChipSetGraphic::LoadPicture(const std::string& file)
{
    // A file that cannot be read is named by its reader.
    const std::string bytes = ReadPictureFile(file);
    // Decoded once for both sheets.
    Picture bitmap;
    try {
        LoadBitmapBytes(bitmap, bytes);
        Sheet.LoadFromBitmap(bitmap, {0, 0});
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& error) {
        std::string reason = ExceptionMessage(error);
        // The reason ends with exactly one added full stop at most, because LoadSheet may append
        // another sentence to the message.
        if (!reason.ends_with('.'))
            reason += '.';
        throw EInvalidGraphic("Le fichier « " + file + " » ne peut pas être affiché comme jeu de tuiles : " + reason);
    }
    if (DimSheet)
        DimSheet->LoadFromBitmap(bitmap, {0, 0});
}

void TZynChipSetGraphic::FillTileTable()
{
    // The lowest matching j wins. The search includes i itself, so an autotile whose link block
    // repeats its own sample can link to itself.
    for (int32_t i = kFirstAutoTile; i <= kLastAutoTile; ++i) {
        FAutoTileLinks[i] = -1;
        const TRect linkBlock = TileRect(Offset(AutoTileBlock(i), kTile, 0));
        for (int32_t j = kFirstAutoTile; j <= kLastAutoTile; ++j)
            if (Sheet.SameArea(linkBlock, TileRect(AutoTileBlock(j)))) {
                FAutoTileLinks[i] = static_cast<int8_t>(j);
                break;
            }
    }
    for (int32_t k = 0; k < kTileCount; ++k) {
        // Only Sheet is scanned. The flags serve the dimmed sheet as well, since both are loaded
        // from the same bitmap.
        FLowerEmpty[k] = Sheet.IsAreaEmpty(TileRect(LowerTile(k)));
        FUpperEmpty[k] = Sheet.IsAreaEmpty(TileRect(UpperTile(k)));
    }
}

int32_t TZynChipSetGraphic::GetAutoTileLink(int32_t index) const
{
    return index >= kFirstAutoTile && index <= kLastAutoTile ? FAutoTileLinks[index] : -1;
}

void TZynChipSetGraphic::SetTransparent(bool flag)
{
    Sheet.Transparent = flag;
    if (DimSheet)
        DimSheet->Transparent = flag;
}

void TZynChipSetGraphic::SetTranslucency(int32_t level)
{
    // Level 0 gives 255 and level 3 gives 165; level 8 gives 15, the last result that is not
    // negative.
    Sheet.Opacity = 255 - 30 * level;
    if (DimSheet)
        DimSheet->Opacity = Sheet.Opacity;
}

// The ranges are tested from the top down: 10000 and up are upper tiles, 5000 lower tiles, 4000
// autotiles, 3000 animated tiles, and the rest water. A record must have been set with SetChipSet,
// because water reads its speed and sequence from it.
void TZynChipSetGraphic::DrawTile(TCorviaBoard& board, int32_t x, int32_t y, int32_t size, bool dim, int32_t value,
                                  int32_t counter)
{
    TOV_ASSERT(value >= 0);
    TOV_ASSERT(ChipSet);
    TCorviaSheet& sheet = dim && DimSheet && InsideEditor() ? *DimSheet : Sheet;
    const TRect target = Bounds(x, y, size, size);
    // Values between and beyond the ranges name no tile and draw nothing.
    if (value >= 20000)
        return;
    if (value >= 10000) {
        // An upper value past the last tile is clamped, so 10150 draws tile 143, while a lower
        // value past its last tile draws nothing.
        const int32_t k = Clamp(value - 10000, 0, kTileCount - 1);
        // An empty tile is skipped only while the sheet is transparent; an opaque one must still
        // cover what lies beneath.
        if (!(FUpperEmpty[k] && sheet.Transparent))
            DrawTileAt(board, sheet, target, UpperTile(k));
    } else if (value >= 5000) {
        const int32_t j = value - 5000;
        if (j < kTileCount && !(FLowerEmpty[j] && sheet.Transparent))
            DrawTileAt(board, sheet, target, LowerTile(j));
    } else if (value >= 4000) {
        // Each autotile owns 50 values, one for each shape. Value 4123 gives index 123 / 50 + 6 =
        // 8 and shape 23; 4000 is itself a multiple of 50, so value % 50 needs no subtraction.
        const int32_t index = (value - 4000) / 50 + kFirstAutoTile;
        if (index <= kLastAutoTile)
            DrawAutoTile(board, sheet, target, index, value % 50);
    } else if (value >= 3000) {
        const int32_t index = (value - 3000) / 50 + 3;
        if (index < kFirstAutoTile) {
            // The frame changes every six counts and runs through four. For value 3050 and counter
            // 13 the index is 4 and the frame 2, so the source is (64, 96).
            const int32_t frame = static_cast<int32_t>(FloorMod(counter / 6, 4));
            DrawTileAt(board, sheet, target, {48 + kTile * (index - 3), 64 + kTile * frame});
        }
    } else {
        DrawWater(board, sheet, target, value, counter);
    }
}

void TZynChipSetGraphic::DrawAutoTile(TCorviaBoard& board, TCorviaSheet& sheet, const TRect& target, int32_t index,
                                      int32_t shape)
{
    const TPoint block = AutoTileBlock(index);
    // Shape 49 is the block's sample tile, drawn whole. Shapes 47 and 48 are drawn like shape 0.
    if (shape == 49) {
        DrawTileAt(board, sheet, target, block);
        return;
    }
    const int32_t mask = AutoTileMaskOfShape(shape >= 47 ? 0 : shape);
    static constexpr TPoint kInnerCorners[4] = {{32, 0}, {40, 0}, {32, 8}, {40, 8}};
    TQuarters quarters;
    for (int32_t q = 0; q < 4; ++q) {
        const TQuarterSides s = SidesOf(q, mask);
        TPoint p;
        // An inner corner shows only where neither adjoining edge is set; with an edge there, the
        // edge piece takes its place.
        if (!s.SideEdge && !s.TopBottomEdge && s.Corner) {
            p = kInnerCorners[q];
        } else {
            const bool left = mask & kNeighbourLeft;
            const bool right = mask & kNeighbourRight;
            const bool top = mask & kNeighbourTop;
            const bool bottom = mask & kNeighbourBottom;
            // A quarter looks at the opposite edge too, so that a tile with a single edge comes
            // from one block of the pattern. With only the right edge set, the top quarters are
            // (32, 32) and (40, 32), side by side. With both left and right set, they come from
            // the outer columns at 0 and 40.
            p.X = s.Left ? (left ? 0 : right ? 32 : 16) : (right ? 40 : left ? 8 : 24);
            p.Y = s.Top ? (top ? 16 : bottom ? 48 : 32) : (bottom ? 56 : top ? 24 : 40);
        }
        quarters[q] = Offset(block, p.X, p.Y);
    }
    DrawQuarters(board, sheet, target, quarters);
}

void TZynChipSetGraphic::DrawWater(TCorviaBoard& board, TCorviaSheet& sheet, const TRect& target, int32_t value,
                                   int32_t counter)
{
    // Value 1203 splits into kind 1, edges 203 / 50 = 4 and shape 3. Bit q of edges belongs to
    // quarter q, so 4 replaces only the bottom-left one.
    const int32_t kind = value / 1000;
    const int32_t edges = (value % 1000) / 50;
    const int32_t shape = value % 50;
    // The top of each piece set; kind 1 takes the first four sets 48 pixels to the right.
    const int32_t kindX = kind == 1 ? 48 : 0;
    const int32_t centreY = kind == 2 ? 112 : 64;
    const int32_t outerY = kind == 2 && shape == 49 ? 96 : 0;
    const int32_t mask = AutoTileMaskOfShape(shape);
    TQuarters quarters;
    for (int32_t q = 0; q < 4; ++q) {
        TPoint piece{kindX, 0};
        if (shape == 49) {
            piece.Y = outerY;
        } else if (shape >= 47) {
            // The centre piece lies at x 0 even for kind 1, which shares it with kind 0.
            piece = {0, centreY};
        } else {
            const TQuarterSides s = SidesOf(q, mask);
            if (s.SideEdge && s.TopBottomEdge)
                piece.Y = 0;
            else if (s.SideEdge)
                piece.Y = 16;
            else if (s.TopBottomEdge)
                piece.Y = 32;
            else if (s.Corner)
                piece.Y = 48;
            else
                piece = {0, centreY};
        }
        // This comes after the shape's choice because a set bit overrides whatever piece the shape
        // gave that quarter.
        if (edges & (1 << q))
            piece = {0, kind == 2 ? 96 : 80};
        const TPoint offset = QuarterOffset(q);
        quarters[q] = Offset(piece, offset.X, offset.Y);
    }
    // A step lasts 12 or 24 counts. At counter 40 with a non-zero speed the step is 3: the plain
    // sequence is back at frame 0, the back-and-forth one shows frame 1.
    const int32_t step = counter / (ChipSet->WaterSpeed != 0 ? 12 : 24);
    static constexpr int32_t kBackAndForth[4] = {0, 1, 2, 1};
    const int32_t frame = ChipSet->WaterSequence != 0 ? static_cast<int32_t>(FloorMod(step, 3))
                                                       : kBackAndForth[FloorMod(step, 4)];
    // The three frames of each piece lie side by side, so one shift for all quarters keeps the
    // shape.
    for (TPoint& quarter : quarters)
        quarter.X += kTile * frame;
    DrawQuarters(board, sheet, target, quarters);
}

void TZynChipSetGraphic::DrawTileAt(TCorviaBoard& board, TCorviaSheet& sheet, const TRect& target, TPoint source)
{
    board.StretchDrawSheet(target, sheet, TileRect(source));
}

void TZynChipSetGraphic::DrawQuarters(TCorviaBoard& board, TCorviaSheet& sheet, const TRect& target,
                                      const TQuarters& quarters)
{
    const TPoint first = quarters[0];
    // Quarters that adjoin in the sheet as they do in the tile are drawn with one stretch instead
    // of four.
    if (quarters[1] == Offset(first, kQuarter, 0) && quarters[2] == Offset(first, 0, kQuarter) &&
        quarters[3] == Offset(first, kQuarter, kQuarter)) {
        DrawTileAt(board, sheet, target, first);
        return;
    }
    // Half is rounded down, so the four parts fill the target only when its size is even.
    const int32_t half = target.Width() / 2;
    for (int32_t q = 0; q < 4; ++q) {
        const TRect part = Bounds(target.Left + (q % 2) * half, target.Top + (q / 2) * half, half, half);
        board.StretchDrawSheet(part, sheet, Bounds(quarters[q].X, quarters[q].Y, kQuarter, kQuarter));
    }
}
