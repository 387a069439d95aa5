/*
 * Shows one map through an off-screen board: layout and scrolling decide which map pixels are
 * visible, cell drawing fills the board, and painting copies it to the screen. LoadMap builds the
 * event grid and restores the view position; UpdateLayout then sizes the boards, redraws them and
 * sets the scroll bars. A scroll arrives in MapFrameChange, which records the new position and
 * asks for a repaint; the board catches up in ScrollView when PaintBox paints. ScrollX and ScrollY
 * are thus the wanted position, DrawnScrollX and DrawnScrollY the one the board holds. MapTree and
 * Map must be set before LoadMap, and UpdateLayout does nothing until then.
 */
#include "shell/MapViewer.h"

#include <algorithm>
#include <utility>

#include <QCursor>
#include <QPainter>
#include <QTimer>

#include "TOV_RT/GR_ChipSet.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "controls/BoardCanvas.h"
#include "controls/OpaquePaint.h"
#include "controls/ScrollFrame.h"
#include "controls/WheelMaster.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/qt/WindowPosition.h"
#include "shell/QtRoutines.h"
#include "ui_MapViewer.h"

namespace {

constexpr int32_t kPanoramaCell = 16;
// The scale at which map-tree entries keep their view position.
constexpr int32_t kEntryScale = 32;

// The part of 0 .. Size that a scroll from Drawn to Scroll brought into view.
std::pair<int32_t, int32_t> ExposedStrip(int32_t drawn, int32_t scroll, int32_t size)
{
    // With size 320, a scroll from 0 to 16 exposes 304 .. 320, and one from 48 back to 0 exposes 0
    // .. 48.
    int32_t low = 0;
    int32_t high = size;
    if (drawn < scroll)
        low = drawn + size - scroll;
    else
        high = drawn - scroll;
    // A jump farther than Size puts a bound outside the view; clamping then makes the strip the
    // whole 0 .. Size.
    return {Clamp(low, 0, size), Clamp(high, 0, size)};
}

void SetBounds(QWidget* widget, const TRect& r) { widget->setGeometry(r.Left, r.Top, r.Width(), r.Height()); }

}  // namespace

TFormMapViewer::TFormMapViewer(QWidget* owner)
    : TFormZynBase(owner), Board(std::make_unique<TCorviaBoard>()), SpareBoard(std::make_unique<TCorviaBoard>()),
      FUi(std::make_unique<Ui::TFormMapViewer>())
{
    FUi->setupUi(this);
    // Always embedded in another window, without a border of its own.
    setWindowFlags(Qt::Widget);
    MapFrame = FUi->MapFrame;
    Background = FUi->Background;
    PaintBox = FUi->PaintBox;
    DummyPaintBox = FUi->DummyPaintBox;
    Background->setParent(MapFrame->viewport());
    // Qt hides a widget when its parent changes, so it has to be shown again.
    Background->show();
    MapFrame->SetColor(palette().color(QPalette::Dark));
    MapFrame->HorzScrollBar().SetIncrement(16);
    MapFrame->VertScrollBar().SetIncrement(16);
    // Mouse events pass through this widget to what lies below, although it shares PaintBox's
    // bounds.
    DummyPaintBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Both stay empty until UpdateLayout has a loaded map to place them for.
    SetBounds(PaintBox, {});
    SetBounds(DummyPaintBox, {});

    AutoScrollTimer = new QTimer(this);
    AutoScrollTimer->setObjectName("AutoScrollTimer");
    AutoScrollTimer->setInterval(40);
    WheelMaster1 = new TWheelMaster(this);
    WheelMaster1->setObjectName("WheelMaster1");
    PanoramaSheet.AutoSize = true;

    connect(MapFrame, &TScrollFrame::OnChange, this, &TFormMapViewer::MapFrameChange);
    connect(MapFrame, &TScrollFrame::OnResize, this, &TFormMapViewer::MapFrameResize);
    connect(PaintBox, &TOpaquePaintBox::OnPaint, this, [this](QPainter& canvas) { PaintBoxPaint(canvas); });
    connect(Background, &TOpaquePaintBox::OnPaint, this, &TFormMapViewer::BackgroundPaint);
    connect(PaintBox, &TOpaquePaintBox::OnMouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
                PaintBoxMouseDown(button, shift, x, y);
            });
    connect(Background, &TOpaquePaintBox::OnMouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int, int) { BackgroundMouseDown(button); });
    connect(AutoScrollTimer, &QTimer::timeout, this, &TFormMapViewer::AutoScrollTimerTimer);
    connect(WheelMaster1, &TWheelMaster::OnScrolled, MapFrame, [this] { MapFrame->setFocus(); });
}

TFormMapViewer::~TFormMapViewer() = default;

bool TFormMapViewer::IsInsideMap(int32_t x, int32_t y) const
{
    return Map && x >= 0 && y >= 0 && x < Map->Width && y < Map->Height;
}

int32_t TFormMapViewer::VisibleWidth() const
{
    // A map of 20 cells at 16 pixels is 320 wide: in a client area of 640 all 320 count, in one of
    // 200 only 200.
    return Map ? Clamp(Map->Width * CellSize, 0, MapFrame->ClientWidth()) : 0;
}

int32_t TFormMapViewer::VisibleHeight() const
{
    return Map ? Clamp(Map->Height * CellSize, 0, MapFrame->ClientHeight()) : 0;
}

// Names at most five numbers; a sixth or later one shows only as the ellipsis. Relies on
// EventMap.Build having run for the present map.
void TFormMapViewer::ReportLeftOutEvents()
{
    const std::vector<int32_t>& ids = EventMap.LeftOut();
    if (ids.empty())
        return;
    std::string list;
    for (size_t i = 0; i < ids.size() && i < 5; ++i)
        list += (i > 0 ? ", " : "") + std::to_string(ids[i]);
    if (ids.size() > 5)
        list += ", …";
    ShowMessageBox("Des événements de cette carte ont un numéro que l'éditeur ne peut pas placer (" + list +
                       ") : ils ne sont pas affichés.",
                   MB_OK | MB_ICONWARNING, this);
}

void TFormMapViewer::LoadMap()
{
    ScrollX = 0;
    ScrollY = 0;
    EventMap.Build(*MapTree, *Map);
    ReportLeftOutEvents();
    // Must precede UpdateLayout, which returns at once while this is false.
    FLoaded = true;
    if (MapTree->HasItems()) {
        if (KeepScroll) {
            ScrollX = MapFrame->HorzScrollBar().Position();
            ScrollY = MapFrame->VertScrollBar().Position();
        } else if (const TZynMapTreeItem* entry = MapTree->GetCurrentItem()) {
            // The entry keeps the left edge at 32 pixels a cell, so half the client size is added
            // to get the centre, the centre is scaled, and the half is taken off again. With a
            // client width of 640, an entry at 320 and cells of 16: (320 + 320) * 16 / 32 - 320 =
            // 0. UpdateLayout clamps results outside the map.
            const int32_t w = MapFrame->ClientWidth() / 2;
            const int32_t h = MapFrame->ClientHeight() / 2;
            ScrollX = (w + entry->ScrollX) * CellSize / kEntryScale - w;
            ScrollY = (h + entry->ScrollY) * CellSize / kEntryScale - h;
        }
    }
    UpdateLayout();
    PanoramaSheet.FreePixels();
    PanoramaSheet.LoadFromFile(FindMaterialFile(Map->PanoramaName, "Panorama", PictureExtensions), false);
    // UpdateLayout has already drawn the cells, but with the previous panorama sheet; they are
    // drawn again now that the new one is loaded.
    RedrawAll();
    PaintBox->update();
}

// Refits everything that depends on the client size, the map size or the cell size. The clamped
// scroll position is not written back to the map-tree entry, so zooming out and in again can
// return to the old place.
void TFormMapViewer::UpdateLayout()
{
    if (!Map || !FLoaded)
        return;
    const int32_t clientWidth = MapFrame->ClientWidth();
    const int32_t clientHeight = MapFrame->ClientHeight();
    const int32_t visibleWidth = VisibleWidth();
    const int32_t visibleHeight = VisibleHeight();
    // Both boards get the same size because ScrollView exchanges them.
    if (Board->GetWidth() < visibleWidth || Board->GetHeight() < visibleHeight) {
        Board->SetSize(visibleWidth, visibleHeight);
        SpareBoard->SetSize(visibleWidth, visibleHeight);
    }
    // The upper limit cannot be negative, since the visible width never exceeds the map's; a map
    // that fits entirely ends up at 0.
    ScrollX = Clamp(ScrollX, 0, Map->Width * CellSize - visibleWidth);
    ScrollY = Clamp(ScrollY, 0, Map->Height * CellSize - visibleHeight);
    RedrawAll();

    // Setting ranges and positions may report changes from half-updated bars. MapFrameChange
    // ignores them while this is false; otherwise they would be added to the entry's stored
    // position.
    ScrollSync = false;
    MapFrame->HorzScrollBar().SetRange(Map->Width * CellSize);
    MapFrame->VertScrollBar().SetRange(Map->Height * CellSize);
    MapFrame->HorzScrollBar().SetPosition(ScrollX);
    MapFrame->VertScrollBar().SetPosition(ScrollY);
    ScrollSync = true;

    // Centres a map smaller than the frame: 320 visible pixels in a client width of 640 start at
    // 160. Otherwise the offset is 0.
    const TRect bounds = Bounds((clientWidth - visibleWidth) / 2, (clientHeight - visibleHeight) / 2, visibleWidth,
                                visibleHeight);
    SetBounds(PaintBox, bounds);
    SetBounds(DummyPaintBox, bounds);
}

void TFormMapViewer::MapFrameResize()
{
    // The page sizes and the background follow the frame even before a map is loaded; only the
    // layout waits for one.
    MapFrame->VertScrollBar().SetPageSize(MapFrame->ClientHeight());
    MapFrame->HorzScrollBar().SetPageSize(MapFrame->ClientWidth());
    Background->setGeometry(MapFrame->viewport()->rect());
    UpdateLayout();
}

void TFormMapViewer::MapFrameChange()
{
    if (!ScrollSync)
        return;
    const int32_t horizontal = MapFrame->HorzScrollBar().Position();
    const int32_t vertical = MapFrame->VertScrollBar().Position();
    if (MapTree && MapTree->HasItems()) {
        if (TZynMapTreeItem* entry = MapTree->GetCurrentItem()) {
            // Adds the movement rather than converting the absolute position, so an entry that
            // lies outside the clamped range keeps its offset. At 8 pixels a cell, a scroll of 10
            // adds 10 * 32 / 8 = 40. This has to happen before ScrollX and ScrollY take the new
            // values, or the difference would be 0.
            entry->ScrollX += (horizontal - ScrollX) * kEntryScale / CellSize;
            entry->ScrollY += (vertical - ScrollY) * kEntryScale / CellSize;
            // At full size the positions are kept exactly, free of rounding.
            if (CellSize == kEntryScale) {
                entry->ScrollX = horizontal;
                entry->ScrollY = vertical;
            }
        }
    }
    if (horizontal != ScrollX || vertical != ScrollY) {
        ScrollX = horizontal;
        ScrollY = vertical;
        InvalidatePaintBox({0, 0, PaintBox->width(), PaintBox->height()});
        // The hatch is painted relative to the scroll position, so it has to move along.
        Background->update();
    }
}

void TFormMapViewer::SetCellSize(int32_t size)
{
    if (size == CellSize)
        return;
    const int32_t w = MapFrame->ClientWidth() / 2;
    const int32_t h = MapFrame->ClientHeight() / 2;
    const TZynMapTreeItem* entry = MapTree ? MapTree->GetCurrentItem() : nullptr;
    // Computed from the entry, not from the present ScrollX, so repeated zooming adds no rounding
    // errors. Without an entry its position counts as 0.
    ScrollX = size * (w + (entry ? entry->ScrollX : 0)) / kEntryScale - w;
    ScrollY = size * (h + (entry ? entry->ScrollY : 0)) / kEntryScale - h;
    CellSize = size;
    UpdateLayout();
    PaintBox->update();
    // Called last, so that the listener finds the new cell size and layout in place.
    if (OnCellSizeChange)
        OnCellSizeChange(this);
}

bool TFormMapViewer::PanoramaShows() const
{
    // The picture must fit the map exactly at 16 pixels a cell, 320 x 240 for a map of 20 x 15,
    // and must not scroll by itself. Map must not be null.
    return Map->PanoramaOn && PanoramaSheet.Width() == Map->Width * kPanoramaCell &&
           PanoramaSheet.Height() == Map->Height * kPanoramaCell && !Map->PanoramaHScroll && !Map->PanoramaVScroll;
}

// Does no range check: the cell must lie inside the map, as DrawCell ensures. The order matters,
// panorama first, then lower and upper layer, because later parts cover earlier ones.
TPoint TFormMapViewer::DrawCellTiles(int32_t x, int32_t y, bool lowerDim, bool upperDim)
{
    const TPoint p{x * CellSize - ScrollX, y * CellSize - ScrollY};
    TZynChipSetGraphic& tiles = *Map->ChipSetGraphic;
    if (PanoramaShows()) {
        Board->StretchDrawSheet(Bounds(p.X, p.Y, CellSize, CellSize), PanoramaSheet,
                                Bounds(x * kPanoramaCell, y * kPanoramaCell, kPanoramaCell, kPanoramaCell));
        // Lets the panorama show through the lower layer; without one the lower tiles are drawn
        // opaque and cover what the board held before.
        tiles.SetTransparent(true);
    } else {
        tiles.SetTransparent(false);
    }
    // Without a tile set there is nothing to draw the tiles from.
    if (!tiles.ChipSet)
        return p;
    // Both layers share this sheet, so its opacity is set before each of them; the upper layer
    // leaves it at 160.
    if (tiles.DimSheet)
        tiles.DimSheet->Opacity = 255;
    tiles.DrawTile(*Board, p.X, p.Y, CellSize, lowerDim, Map->LowerLayer->GetChip(x, y), 0);
    tiles.SetTransparent(true);
    if (tiles.DimSheet)
        tiles.DimSheet->Opacity = 160;
    tiles.DrawTile(*Board, p.X, p.Y, CellSize, upperDim, Map->UpperLayer->GetChip(x, y), 0);
    return p;
}

void TFormMapViewer::DrawCell(int32_t x, int32_t y)
{
    if (!IsInsideMap(x, y))
        return;
    const TPoint p = DrawCellTiles(x, y, false, false);
    const int32_t id = EventMap.GetEventId(x, y);
    if (id > 0)
        EventMap.DrawEvent(*Board, p.X, p.Y, CellSize, id, true);
}

void TFormMapViewer::ScrollView()
{
    if (IsScrollDrawn())
        return;
    // The old picture becomes the source and is copied, shifted, into the other board, so source
    // and target never overlap. A scroll from 0 to 16 moves it by -16.
    std::swap(Board, SpareBoard);
    Board->DrawBoard(DrawnScrollX - ScrollX, DrawnScrollY - ScrollY, *SpareBoard,
                     {0, 0, SpareBoard->GetWidth(), SpareBoard->GetHeight()});
    const int32_t width = MapFrame->ClientWidth();
    const int32_t height = MapFrame->ClientHeight();
    // Only the strips that came into view are drawn.
    if (DrawnScrollX != ScrollX) {
        const auto [left, right] = ExposedStrip(DrawnScrollX, ScrollX, width);
        DrawPixelArea({left, 0, right, height});
    }
    if (DrawnScrollY != ScrollY) {
        const auto [top, bottom] = ExposedStrip(DrawnScrollY, ScrollY, height);
        DrawPixelArea({0, top, width, bottom});
    }
    // Recorded only after the strips are drawn, since their extent is worked out from the old
    // values.
    DrawnScrollX = ScrollX;
    DrawnScrollY = ScrollY;
}

void TFormMapViewer::RedrawAll()
{
    const TRect client{0, 0, MapFrame->ClientWidth(), MapFrame->ClientHeight()};
    // Clears what lies outside the map's cells too, on both boards, as either may be the next one
    // shown.
    FillBoardRect(*Board, client, 0);
    FillBoardRect(*SpareBoard, client, 0);
    DrawPixelArea(client);
    DrawnScrollX = ScrollX;
    DrawnScrollY = ScrollY;
}

void TFormMapViewer::DrawPixelArea(const TRect& rect)
{
    if (!Map || rect.IsEmpty())
        return;
    const int32_t left = std::max((rect.Left + ScrollX) / CellSize, 0);
    // Right and Bottom are exclusive, hence the -1: at 32 pixels a cell and no scroll, a right
    // edge of 32 ends with cell 0, not cell 1.
    const int32_t right = std::min((rect.Right - 1 + ScrollX) / CellSize, Map->Width - 1);
    const int32_t top = std::max((rect.Top + ScrollY) / CellSize, 0);
    const int32_t bottom = std::min((rect.Bottom - 1 + ScrollY) / CellSize, Map->Height - 1);
    for (int32_t x = left; x <= right; ++x)
        for (int32_t y = top; y <= bottom; ++y)
            DrawCell(x, y);
}

// Changes Board only; InvalidateCells brings the result to the screen. Cells are placed by ScrollX
// and ScrollY, so Board must already be at that position, which ScrollView ensures.
void TFormMapViewer::DrawCells(const TRect& rect)
{
    if (!Map)
        return;
    const int32_t left = std::max(rect.Left, ScrollX / CellSize);
    const int32_t right = std::min(rect.Right, (ScrollX + VisibleWidth() - 1) / CellSize);
    const int32_t top = std::max(rect.Top, ScrollY / CellSize);
    const int32_t bottom = std::min(rect.Bottom, (ScrollY + VisibleHeight() - 1) / CellSize);
    for (int32_t x = left; x <= right; ++x)
        for (int32_t y = top; y <= bottom; ++y)
            DrawCell(x, y);
}

// Right and Bottom are exclusive here, unlike in DrawCells: cell 2 alone is 2 .. 3, which at 32
// pixels a cell and a scroll of 16 gives 48 .. 80.
TRect TFormMapViewer::CellRectToPixels(const TRect& rect) const
{
    return {rect.Left * CellSize - ScrollX, rect.Top * CellSize - ScrollY, rect.Right * CellSize - ScrollX,
            rect.Bottom * CellSize - ScrollY};
}

void TFormMapViewer::InvalidatePaintBox(const TRect& pixels)
{
    if (pixels.IsEmpty())
        return;
    PaintBox->update(pixels.Left, pixels.Top, pixels.Width(), pixels.Height());
    FPaintPending = true;
}

void TFormMapViewer::InvalidateCells(const TRect& rect)
{
    if (!Map)
        return;
    // The shifts that bring a part lying across a wrapping edge to the other side.
    auto shifts = [](bool wraps, int32_t low, int32_t high, int32_t size) {
        // On a wrapping map 20 cells wide, a rectangle 19 .. 22 is marked as it stands and again
        // shifted by -20, as -1 .. 2. Combining both axes also covers a part that crosses a
        // corner.
        std::vector<int32_t> result{0};
        if (wraps && low < 0)
            result.push_back(size);
        if (wraps && high > size)
            result.push_back(-size);
        return result;
    };
    for (int32_t dx : shifts(Map->IsHorzRepeat(), rect.Left, rect.Right, Map->Width))
        for (int32_t dy : shifts(Map->IsVertRepeat(), rect.Top, rect.Bottom, Map->Height))
            InvalidatePaintBox(
                CellRectToPixels({rect.Left + dx, rect.Top + dy, rect.Right + dx, rect.Bottom + dy}));
}

TPoint TFormMapViewer::CellAtPoint(int32_t x, int32_t y) const
{
    // Division truncates towards zero, so pixel -1 would give cell 0; with one cell added first it
    // is (-1 + 32) / 32 - 1 = -1.
    return {(x + ScrollX + CellSize) / CellSize - 1, (y + ScrollY + CellSize) / CellSize - 1};
}

TPoint TFormMapViewer::GridPointAtPoint(int32_t x, int32_t y) const
{
    // At 32 pixels a cell, map pixel 15 belongs to corner 0 and pixel 16 to corner 1.
    return {(x + ScrollX + CellSize / 2) / CellSize, (y + ScrollY + CellSize / 2) / CellSize};
}

void TFormMapViewer::PaintBoxPaint(QPainter& canvas)
{
    // Has to come before the copy, or the screen would show the board at the previous scroll
    // position.
    ScrollView();
    FShown.Draw(canvas, *Board, 0, 0);
    FPaintPending = false;
}

void TFormMapViewer::BackgroundPaint(QPainter& canvas) { PaintHatchedBackground(canvas, ScrollX, ScrollY); }

void TFormMapViewer::PaintBoxMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers, int, int)
{
    BackgroundMouseDown(button);
}

void TFormMapViewer::BackgroundMouseDown(Qt::MouseButton button)
{
    if (button == Qt::MiddleButton)
        WheelMaster1->Start(MapFrame);
}

void TFormMapViewer::AutoScrollTimerTimer()
{
    RefreshCursorPos();
    const QPoint p = PaintBox->mapFromGlobal(QCursor::pos());
    const int32_t pageWidth = MapFrame->HorzScrollBar().PageSize();
    const int32_t pageHeight = MapFrame->VertScrollBar().PageSize();
    // The argument turns positive within 16 pixels of the left or top edge, and grows as the mouse
    // moves on beyond it.
    const int32_t left = -2 * AutoScrollStep(16 - p.x());
    const int32_t up = -2 * AutoScrollStep(16 - p.y());
    if (left != 0 || up != 0)
        MapFrame->ScrollBy(left, up);
    // The same band at the far edges: with a page width of 640, a mouse at 630 gives 630 - 640 +
    // 16 = 6. The mouse position was read before the scroll above.
    const int32_t right = 2 * AutoScrollStep(p.x() - pageWidth + 16);
    const int32_t down = 2 * AutoScrollStep(p.y() - pageHeight + 16);
    if (right != 0 || down != 0)
        MapFrame->ScrollBy(right, down);
}
