#pragma once
// A view of one map at 32, 16, 8 or 4 pixels a cell inside a scroll frame: both tile layers, an
// optional panorama underlay and the marks of events and start positions are drawn into an
// off-screen board that is copied to the screen. After a scroll the old picture is moved and
// only the newly exposed strips are drawn. The view position of a map lives in its map-tree
// entry, at the scale of 32 pixels a cell, so each map reopens where it was left.
#include <cstdint>
#include <functional>
#include <memory>

#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/EventMap.h"
#include "TOV_RT/MapEditUtils.h"
#include "controls/BoardCanvas.h"
#include "platform/Geometry.h"
#include "shell/ZynBase.h"

class QPainter;
class QTimer;
class TOpaquePaintBox;
class TScrollFrame;
class TWheelMaster;
class TZynMap;
class TZynMapTree;
namespace Ui { class TFormMapViewer; }

// A notification with its sender.
using TNotifyEvent = std::function<void(QObject* sender)>;

class TFormMapViewer : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormMapViewer(QWidget* owner = nullptr);
    ~TFormMapViewer() override;

    TScrollFrame* MapFrame;
    // Paints the hatch around a map smaller than the frame.
    TOpaquePaintBox* Background;
    // The map surface: exactly the visible part of the map.
    TOpaquePaintBox* PaintBox;
    // The place of the mouse during a drag, with PaintBox's bounds. The drag itself keeps the
    // implicit grab of PaintBox, which hands its captured events to the drag handlers.
    QWidget* DummyPaintBox;
    // 40 ms; runs while a drag selects a rectangle.
    QTimer* AutoScrollTimer;
    TWheelMaster* WheelMaster1;

    // Not owned; set before the first LoadMap.
    TZynMapTree* MapTree = nullptr;
    TZynMap* Map = nullptr;
    int32_t CellSize = 32;
    // The map pixel shown at PaintBox's top-left corner.
    int32_t ScrollX = 0;
    int32_t ScrollY = 0;
    // Board holds the visible part, its pixel (0, 0) being map pixel (ScrollX, ScrollY);
    // SpareBoard is exchanged with it on a scroll. Both only grow.
    std::unique_ptr<TCorviaBoard> Board;
    std::unique_ptr<TCorviaBoard> SpareBoard;
    int32_t DrawnScrollX = 0;
    int32_t DrawnScrollY = 0;
    // While false the frame's bar changes are the viewer's own and are not taken over.
    bool ScrollSync = false;
    TCorviaSheet PanoramaSheet;
    TZynEventMap EventMap;
    // While set, LoadMap keeps the present scroll position.
    bool KeepScroll = false;
    TNotifyEvent OnCellSizeChange;

    // Draws cell (X, Y) into Board; nothing outside the map.
    virtual void DrawCell(int32_t x, int32_t y);
    // Brings Board up to date with the present scroll position.
    virtual void ScrollView();
    // Draws every visible cell and records the scroll position as drawn.
    virtual void RedrawAll();
    // Shows Map afresh after it was set, loaded or replaced.
    virtual void LoadMap();

    // Changes the zoom level keeping the view's centre point.
    void SetCellSize(int32_t size);
    void UpdateLayout();
    // Both ends included, clipped to the cells at least partly visible.
    void DrawCells(const TRect& rect);
    // Every cell that a rectangle of PaintBox pixels touches.
    void DrawPixelArea(const TRect& rect);
    TRect CellRectToPixels(const TRect& rect) const;
    // Marks the cells' pixels for repainting; on a wrapping map also the parts that lie across
    // the edge, shifted to the other side.
    void InvalidateCells(const TRect& rect);
    // The cell under a PaintBox pixel, rounding down also up to one cell left of or above the map.
    TPoint CellAtPoint(int32_t x, int32_t y) const;
    // The grid corner nearest to a PaintBox pixel.
    TPoint GridPointAtPoint(int32_t x, int32_t y) const;
    int32_t VisibleWidth() const;
    int32_t VisibleHeight() const;
    // True from an invalidation of map cells until PaintBox has painted them.
    bool PaintPending() const { return FPaintPending; }
    // The scroll position shows what Board holds.
    bool IsScrollDrawn() const { return ScrollX == DrawnScrollX && ScrollY == DrawnScrollY; }

protected:
    void MapFrameChange();
    void MapFrameResize();
    virtual void PaintBoxPaint(QPainter& canvas);
    void BackgroundPaint(QPainter& canvas);
    // The viewer reacts to the middle button only.
    virtual void PaintBoxMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void BackgroundMouseDown(Qt::MouseButton button);
    void AutoScrollTimerTimer();
    // The tiles of a cell, with the panorama below them when it shows; answers the cell's
    // top-left pixel. LowerDim and UpperDim draw a layer toned, the upper one translucent.
    TPoint DrawCellTiles(int32_t x, int32_t y, bool lowerDim, bool upperDim);
    void InvalidatePaintBox(const TRect& pixels);
    bool IsInsideMap(int32_t x, int32_t y) const;
    // A map was shown: the event grid is built.
    bool IsLoaded() const { return Map && FLoaded; }

private:
    bool PanoramaShows() const;
    // Events the grid left out are named once, when the map is shown.
    void ReportLeftOutEvents();

    std::unique_ptr<Ui::TFormMapViewer> FUi;
    // What PaintBox shows of Board.
    TBoardCanvas FShown;
    bool FLoaded = false;
    bool FPaintPending = false;
};
