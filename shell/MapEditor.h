#pragma once
// The map view in which the user draws: three editing modes (lower layer, upper layer,
// events), six tools, a brush of up to 6 x 6 tiles per mode, autotiles shaped as they are
// drawn, strokes that can be cancelled and that are one undo step each, a right-button pick
// of a block of tiles into the brush, the rectangle selection with its floating block and the
// tile clipboard.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TOV_RT/MapEditUndo.h"
#include "TOV_RT/MapEditUtils.h"
#include "shell/MapViewer.h"

class QAction;
class QKeyEvent;
class QMenu;

// The tile clipboard block: width and height (uint16), then column by column, row by row, the
// lower and the upper value of each cell (int16), little-endian.
inline constexpr uint32_t kClipboardMapTiles = 562;

// What the editor edits, in the order of the mode buttons (and of the brushes); none before a
// project is open.
enum class TMapEditMode : uint8_t { LowerLayer, UpperLayer, Events, None };
// The drawing tools, in the order of the tool buttons; the four last draw.
enum class TMapTool : uint8_t { Select, Zoom, Pen, Rectangle, Ellipse, FloodFill };

// The event mode's mouse, double click and keys. The event layer provides them;
// without one the event mode moves the cell cursor and does nothing else.
class TMapEditorEventMode {
public:
    virtual ~TMapEditorEventMode() = default;
    // A left or right press after the cursor moved to Cell; true when a drag starts (the
    // editor then captures the mouse).
    virtual bool Press(Qt::MouseButton button, TPoint cell, QPoint screen) = 0;
    virtual void CapturedMove(TPoint cell) = 0;
    virtual void Release() = 0;
    virtual void Abort() = 0;
    virtual void DoubleClick() = 0;
    // Ctrl+C, Ctrl+V, Ctrl+X, Delete and Enter with the cursor on the map; true when handled.
    virtual bool Key(QKeyEvent* key) = 0;
};

class TFormMapEditor : public TFormMapViewer {
    Q_OBJECT

public:
    explicit TFormMapEditor(QWidget* owner = nullptr);
    ~TFormMapEditor() override;

    // The floating selection: takes the presses on it.
    QWidget* SelectArea;
    QMenu* PopupMenu1;
    QAction* Menu_MapChips_Cut;
    QAction* Menu_MapChips_Copy;
    QAction* Menu_MapChips_Paste;
    QAction* Menu_MapChips_Clear;
    QAction* Menu_MapChips_SelectAll;
    // 150 ms after a right press: moves before it are ignored, so that a click picks one tile.
    QTimer* TriggerTimer;
    QTimer* AnimateSelectionTimer;

    // None until a project is open, so that the first real mode always takes effect.
    TMapEditMode Mode = TMapEditMode::None;
    TMapTool Tool = TMapTool::Select;
    std::array<TZynCurrentChip, 4> Brushes;
    // Cells, right and bottom exclusive; (-1, -1, -1, -1) when hidden.
    TRect CursorRect{-1, -1, -1, -1};
    // The brush cell under the mouse.
    TPoint BrushOffset;
    TPoint StatusCell{-1, -1};
    TPoint StrokeStart;
    // Where the brush's top-left tile is laid during a stroke; the brush repeats from there.
    TPoint PatternOrigin;
    TPoint PickSavedOffset;
    bool Drawing = false;
    bool Picking = false;
    bool SkipNextPress = false;
    bool ShiftDown = false;
    bool CtrlDown = false;
    // The map's layers at the start of a stroke; while a selection is lifted, the map with the
    // block taken away.
    TZynMapLayer SavedLower;
    TZynMapLayer SavedUpper;
    TZynMapLayer* SavedLayer = &SavedUpper;
    // The floating block.
    TZynMapLayer FloatLower;
    TZynMapLayer FloatUpper;
    // Right and bottom exclusive; (0, 0, 0, 0) for none.
    TRect Selection;
    TPoint SelectStart;
    bool SelectionLifted = false;
    bool MovingSelection = false;
    QPoint MoveAnchor;
    // One byte per map cell: 0 outside the shape, 1 its edge, 2 inside.
    std::vector<uint8_t> ShapeMask;
    TZynMapEditUndoManager UndoManager;
    std::unique_ptr<TMapEditorEventMode> EventMode;

    TNotifyEvent OnCursorMove;
    TNotifyEvent OnBrushPick;
    TNotifyEvent OnModeToggle;
    TNotifyEvent OnMapChange;

    void DrawCell(int32_t x, int32_t y) override;
    void ScrollView() override;
    void RedrawAll() override;
    void LoadMap() override;

    void SetMode(TMapEditMode mode);
    void SetTool(TMapTool tool);
    TZynCurrentChip& CurrentBrush() { return Brushes[static_cast<size_t>(Mode)]; }
    void BrushChanged();
    bool IsTileMode() const { return Mode == TMapEditMode::LowerLayer || Mode == TMapEditMode::UpperLayer; }
    void Undo();
    void ReleaseMouse() { EndStroke(); }
    void HideCursor();
    void Redraw();
    void RepaintNow();
    QWidget* GetPaintBoxHandle() const;

    void DrawCursor();
    void EraseCursor();
    void DrawAreaFrame();
    // The one-cell frame of an event drag's target, mode 2 only.
    void DrawDragTarget(TPoint cell);
    void EraseDragTarget(TPoint cell);
    // Writes a tile; nothing outside the map. Lower values are shaped by their neighbours
    // unless Shift is down; with Ctrl down the outside of the map counts as another tile.
    void PutCell(int32_t x, int32_t y, bool redraw, bool shape, int32_t mask, int32_t value);
    // The same on a wrapping map with the coordinate brought into it.
    void PutCellWrapped(int32_t x, int32_t y, bool redraw, bool shape, int32_t mask, int32_t value);
    int32_t BrushValueAt(int32_t x, int32_t y) const;
    // The lower brush's first tile without its shape.
    int32_t BrushBaseValue() const;
    // The brush's tile at (X, Y), its neighbours reshaped around it on the lower layer.
    void PutBrushCell(int32_t x, int32_t y);
    // The whole brush with its top-left tile at (X, Y), inside the map only.
    void StampBrush(int32_t x, int32_t y);
    void EndStroke();
    void AbortStroke();
    void EventsChanged();

    // Selection and the tile clipboard.
    bool HasSelection() const { return !(Selection == TRect{}); }
    void ClearSelection();
    void UpdateSelectArea();
    void LiftSelection();
    void CopyTiles();
    void PasteTiles();
    void ClearTiles();
    // The enabled states of the tile menu's items.
    void UpdateTileMenu();
    void Menu_MapChips_CutClick();
    void Menu_MapChips_CopyClick();
    void Menu_MapChips_PasteClick();
    void Menu_MapChips_ClearClick();
    void Menu_MapChips_SelectAllClick();

    // The keys of the editor's controls; true when one was handled.
    bool FormChildKey(QKeyEvent* key);
    void TriggerTimerTimer();

protected:
    void PaintBoxPaint(QPainter& canvas) override;
    void PaintBoxMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) override;
    void PaintBoxMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void PaintBoxMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void PaintBoxDblClick();
    void PaintBoxRightDblClick();
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CapturedMouseMove(Qt::KeyboardModifiers shift, int x, int y);
    void SelectAreaMouseDown(Qt::MouseButton button, QPoint screen);
    void SelectAreaMouseMove(QPoint screen);
    void SelectAreaMouseUp();
    void MoveSelectionBy(int32_t dx, int32_t dy);
    void PopupTileMenu();
    void ZoomAt(int32_t x, int32_t y, Qt::MouseButton button);
    void DrawLine(TPoint from, TPoint to);
    void DrawRectShape(const TRect& newRect, const TRect& oldRect);
    void DrawEllipseShape(const TRect& newRect, const TRect& oldRect);
    void DrawShape(const TRect& newRect, const TRect& oldRect, bool ellipse);
    void ApplyShapeMask(const TRect& area, bool restore);
    void FloodFill(TPoint p);
    void MoveEventCursor(int32_t dx, int32_t dy);
    void DrawSelectionAnts(QPainter& canvas);
    void InvalidateAnts();
    bool FCaptured = false;
    uint8_t& MaskAt(int32_t x, int32_t y);
};
