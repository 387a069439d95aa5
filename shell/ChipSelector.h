#pragma once
// The tile palette: the tiles of the current map's tile set in a column of six, one page per
// editing mode, from which the user picks one tile or a block of up to 6 x 6 by clicking or
// dragging. The main window copies the selection into the map editor's brush.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

#include "TOV_RT/CorviaSheet.h"
#include "platform/Geometry.h"
#include "shell/ZynBase.h"

class QPainter;
class QTimer;
class TOpaquePaintBox;
class TScrollFrame;
class TWheelMaster;
class TZynMap;
namespace Ui { class TFormChipSelector; }

class TFormChipSelector : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormChipSelector(QWidget* owner = nullptr);
    ~TFormChipSelector() override;

    TScrollFrame* ScrollFrame1;
    TOpaquePaintBox* Background;
    TOpaquePaintBox* PaintBox;
    // The place of the mouse during a drag; the drag keeps the implicit grab of the box pressed.
    QWidget* DummyPaintBox;
    // 150 ms after a press: moves before it are ignored, so that a click picks one tile.
    QTimer* Timer1;
    // 40 ms during a drag: the auto-scroll.
    QTimer* Timer2;
    TWheelMaster* WheelMaster1;

    // Not owned; set by the main window.
    TZynMap* Map = nullptr;
    // 0 lower tiles, 1 upper tiles, 2 upper tiles for new events, 3 none.
    uint8_t Page = 3;
    std::array<TPoint, 4> PageScroll{};
    // Palette cells, right and bottom exclusive.
    std::array<TRect, 4> PageSelection{};
    TCorviaBoard Board;
    bool Dragging = false;
    TPoint DragStart;
    TRect SavedSelection;
    std::function<void(QObject* sender)> OnChange;

    // The tile value of cell (Column, Row) of the present page.
    int32_t TileValueAt(int32_t column, int32_t row) const;
    // The cell of a value on the present page, or (-1, -1).
    TPoint FindTileValue(int32_t value) const;
    void SetPage(uint8_t page);
    TRect GetSelection() const { return PageSelection[Page]; }
    // Moves the frame without notifying; a rectangle off the page shows none.
    void SetSelection(const TRect& rect);
    // Every page back to its top-left tile, then page 3.
    void ResetSelections();
    void UpdateLayout();
    void Relayout() { UpdateLayout(); }
    void RedrawPalette();
    // Ends a drag in progress as a release.
    void ReleaseMouse();

    void Timer1Timer();
    void Timer2Timer();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void ScrollFrame1Change();
    void ScrollFrame1Resize();
    // The frame's drawing area six tiles wide when the window has room for it.
    void FitFrameWidth();
    void PaintBoxPaint(QPainter& canvas);
    void BackgroundPaint(QPainter& canvas);
    void BoxMouseDown(Qt::MouseButton button, int x, int y);
    void BoxMouseMove(int x, int y);
    void BoxMouseUp();
    bool HasTiles() const;
    // The page cell under a PaintBox pixel, clamped to the page.
    TPoint ClampedCellAt(int32_t x, int32_t y) const;
    void DrawTile(int32_t column, int32_t row);
    void DrawFrame();
    void EraseFrame();
    void InvalidateCells(const TRect& cells);
    void EndDrag();

    std::unique_ptr<Ui::TFormChipSelector> FUi;
};
