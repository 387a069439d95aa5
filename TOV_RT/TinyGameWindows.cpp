/*
 * Prepares a battle window as separate background and frame sheets, then composes them on a board.
 * The system record names the pictures, which are loaded when the window's System member is
 * constructed, so the database must be open by then. Setup cuts the sheets from those pictures and
 * Draw only shows them; after a Reload, Setup has to run again before the window's frame and
 * background change.
 */
#include "TOV_RT/TinyGameWindows.h"

#include <algorithm>
#include <string_view>

#include "TOV_RT/DataBaseTables.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_System.h"

extern const std::string_view kEmbedded_FACE48_bmp;

namespace {

constexpr int32_t kScreenWidth = 320;
constexpr int32_t kBackgroundBlock = 32;
constexpr int32_t kPiece = 8;
constexpr int32_t kTranslucentOpacity = 160;

// The system record of the open database.
const TZynSystem& SystemRecord()
{
    TOV_ASSERT(DBSystem);
    return *DBSystem;
}

// DrawBackground copies raw palette indexes, so a target needs the source's colours to look the
// same.
void CopyPalette(TCorviaSheet& target, const TCorviaSheet& source)
{
    target.Palette = source.Palette;
    target.UpdatePalette();
}

}  // namespace

// TZynTinySystemGraphic --------------------------------------------------------------------

TZynTinySystemGraphic::TZynTinySystemGraphic()
{
    SystemSheet.SetSize(160, 80);
    SystemSheet.Transparent = true;  // frame pieces are copied without their index 0
    System2Sheet.SetSize(80, 96);
    ScreenSheet.SetSize(kScreenWidth, 240);
}

void TZynTinySystemGraphic::LoadPictures(const std::string& systemName, const std::string& system2Name)
{
    SystemSheet.LoadFromFile(RequireMaterialFile(systemName, "System", PictureExtensions), true);
    // The System sheet has already been replaced if this second load raises.
    System2Sheet.LoadFromFile(RequireMaterialFile(system2Name, "System2", PictureExtensions), true);
}

void TZynTinySystemGraphic::DrawBackground(TCorviaSheet& sheet, int32_t x, int32_t y, int32_t width,
                                           int32_t height)
{
    const bool tiled = SystemRecord().MenuBackground != 0;
    // Clips to the sheet while keeping offsets relative to the rectangle: with x = -10 the first
    // column is 10, which lands on sheet column 0. An empty rectangle never enters the loops, so
    // the stretch divisions never see zero.
    const int32_t firstRow = std::max(0, -y), lastRow = std::min(height, sheet.Height() - y);
    const int32_t firstColumn = std::max(0, -x), lastColumn = std::min(width, sheet.Width() - x);
    for (int32_t j = firstRow; j < lastRow; ++j) {
        // Tiling repeats every 32 rows; stretching scales instead, so row 40 of 80 reads block row
        // 16.
        const int32_t blockRow = tiled ? j % kBackgroundBlock : j * kBackgroundBlock / height;
        const uint8_t* from = SystemSheet.GetScanLine(blockRow);
        uint8_t* to = sheet.GetScanLine(y + j) + x;
        for (int32_t i = firstColumn; i < lastColumn; ++i)
            to[i] = from[tiled ? i % kBackgroundBlock : i * kBackgroundBlock / width];
    }
}

void TZynTinySystemGraphic::DrawFrame(TCorviaSheet& sheet, int32_t x, int32_t y, int32_t width, int32_t height)
{
    if (width < kPiece || height < kPiece)
        return;
    auto piece = [&](int32_t atX, int32_t atY, int32_t fromX, int32_t fromY) {
        sheet.Draw(atX, atY, SystemSheet, Bounds(fromX, fromY, kPiece, kPiece));
    };
    const int32_t right = x + width - kPiece, bottom = y + height - kPiece;
    // Rounds the piece count up so no gap is left before the far corner. A height of 68 gives 7
    // side pieces, the last at offset 56, overlapping the bottom corner at 60. Odd and even pieces
    // alternate between two source cells.
    for (int32_t i = 1; i <= (width + 7) / kPiece - 2; ++i) {
        const int32_t fromX = i % 2 ? 48 : 40;
        piece(x + kPiece * i, y, fromX, 0);
        piece(x + kPiece * i, bottom, fromX, 24);
    }
    for (int32_t i = 1; i <= (height + 7) / kPiece - 2; ++i) {
        const int32_t fromY = i % 2 ? 16 : 8;
        piece(x, y + kPiece * i, 32, fromY);
        piece(right, y + kPiece * i, 56, fromY);
    }
    // Corners come last so that they lie over any edge piece reaching into them.
    piece(x, y, 32, 0);
    piece(right, y, 56, 0);
    piece(x, bottom, 32, 24);
    piece(right, bottom, 56, 24);
}

// TZynTinySystem ---------------------------------------------------------------------------

TZynTinySystem::TZynTinySystem()
{
    FaceSheet.SetSize(48, 48);
    FaceSheet.Transparent = true;
    Reload();
}

void TZynTinySystem::Reload()
{
    Graphic.LoadPictures(SystemRecord().SystemGraphic, SystemRecord().BattleSystemGraphic);
    Picture face;
    face.LoadFromStream(kEmbedded_FACE48_bmp);
    FaceSheet.LoadFromBitmap(face, {0, 0});
}

// TZynTinyWindow ---------------------------------------------------------------------------

TZynTinyWindow::TZynTinyWindow() = default;

void TZynTinyWindow::Setup(int32_t layout, bool small, bool transparent)
{
    Layout = layout;
    Small = small;
    Transparent = transparent;
    X = 0;
    // Both heights end at the bottom of the 240-pixel screen: 172 + 68 and 160 + 80.
    Y = small ? 172 : 160;
    W = kScreenWidth;
    H = small ? 68 : 80;
    GaugeOffset = small ? 17 : 24;

    TZynTinySystemGraphic& graphic = System.Graphic;
    FrameSheet.SetSize(kScreenWidth, H);
    FrameSheet.Clear();  // a reloaded System picture leaves nothing of the old frame
    FrameSheet.Transparent = true;
    CopyPalette(FrameSheet, graphic.SystemSheet);
    graphic.DrawFrame(FrameSheet, 0, 0, FrameSheet.Width(), FrameSheet.Height());

    SpareSheet.Clear();
    SpareSheet.Transparent = true;

    BackSheet.SetSize(W, H);
    CopyPalette(BackSheet, graphic.SystemSheet);
    graphic.DrawBackground(BackSheet, 0, 0, W, H);
    // Layout 0 stays opaque even when transparency is requested.
    BackSheet.Opacity = transparent && layout != 0 ? kTranslucentOpacity : 255;
}

// The height changes with the size, so the sheets are rebuilt, not just moved.
void TZynTinyWindow::SetSmall(bool small) { Setup(Layout, small, Transparent); }

void TZynTinyWindow::FreeSheets()
{
    FrameSheet.FreePixels();
    SpareSheet.FreePixels();
    BackSheet.FreePixels();
}

void TZynTinyWindow::Draw(TCorviaBoard& board)
{
    if (!IsSetUp())
        return;
    if (Layout == 0 || Layout == 1) {
        // Background first: the frame sheet is transparent and lets it show through.
        board.DrawSheet(X, Y, BackSheet, BackSheet.GetBoundsRect());
        board.DrawSheet(X, Y, FrameSheet, FrameSheet.GetBoundsRect());
    } else if (Layout == 2) {
        TCorviaSheet& face = System.FaceSheet;
        // The gauge layout shows only the face, at y = 184 normally and 189 when small.
        board.DrawSheet(X, Y + GaugeOffset, face, face.GetBoundsRect());
    }
}
