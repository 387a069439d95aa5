/*
 * Turns mouse and keyboard input into changes of a map's two tile layers, and hands the same input
 * to an event mode object while events are edited. A press copies both layers into SavedLower and
 * SavedUpper, moves put tiles through PutBrushCell, PutCellWrapped and PutCell, and the release
 * pushes the copies as one undo step, while an abort writes them back. A selected block lives in
 * FloatLower and FloatUpper, and the saved layers then hold what shows when the block leaves its
 * place. Frames are painted into the board itself, so a frame is erased by drawing its cells again
 * before CursorRect changes. LoadMap sizes the saved layers and the shape mask to the map, so it
 * has to run before any stroke.
 */
#include "shell/MapEditor.h"

#include <algorithm>
#include <deque>

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

#include "TOV_RT/GR_ChipSet.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/TilePalette.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "controls/BoardCanvas.h"
#include "controls/OpaquePaint.h"
#include "controls/ScreenCursors.h"
#include "controls/ScrollFrame.h"
#include "controls/WheelMaster.h"
#include "platform/Clipboard.h"
#include "platform/EditorLimits.h"
#include "platform/Hourglass.h"
#include "platform/Numbers.h"
#include "platform/qt/WindowPosition.h"
#include "shell/QtRoutines.h"
#include "ui_MapEditor.h"

namespace {

// Indexed by the edit mode: the colour of the cursor frame.
constexpr std::array<TColor, 4> kModeColors = {0x0080FF80, 0x00FFC080, 0x0080FFFF, 0x00000000};
constexpr TColor kDragTargetColor = 0x00A0A0A0;
// The screen cursors of the tools: select, zoom, pen, rectangle, ellipse, fill.
constexpr std::array<int, 6> kMapEditorToolCursors = {1, 2, 4, 8, 9, 3};
constexpr int kMoveCursor = 5;
constexpr int kPickCursor = 6;
// What a lifted block leaves behind in the upper layer, as BrushBaseValue is for the lower one.
constexpr int32_t kUpperBase = 10000;
// A pick takes at most 6 x 6 cells.
constexpr int32_t kMaxPickReach = 5;

// The neighbours of a drawn cell, reshaped in this order with these masks.
struct TNeighbourMask {
    int32_t DX, DY, Mask;
};
constexpr TNeighbourMask kNeighbourMasks[] = {{-1, -1, 4}, {0, -1, 140}, {1, -1, 8}, {-1, 0, 70},
                                              {1, 0, 25},  {-1, 1, 2},   {0, 1, 35}, {1, 1, 1}};

// Select and Zoom put no tiles, so under them no brush frame shows, no layer is toned and no
// stroke is pushed for undo.
bool IsDrawingTool(TMapTool tool) { return tool != TMapTool::Select && tool != TMapTool::Zoom; }

TRect Moved(const TRect& r, int32_t dx, int32_t dy) { return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

// An empty rectangle gets no special treatment: {5, 5, 7, 7} joined with {0, 0, 0, 0} gives {0, 0,
// 7, 7}.
TRect Union(const TRect& a, const TRect& b)
{
    return {std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right), std::max(a.Bottom, b.Bottom)};
}

// Right and Bottom lie outside the rectangle, as in the loops over cells in this unit.
bool Contains(const TRect& r, int32_t x, int32_t y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// Appends the low 16 bits, low byte first. A negative value survives if GetInt16 reads it back: -1
// is stored as FF FF.
void PutInt16(std::string& bytes, int32_t value)
{
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// The casts to uint8_t keep a byte above 127 from being sign-extended into the result. The caller
// makes sure that offset + 1 lies within the string.
int32_t GetUInt16(const std::string& bytes, size_t offset)
{
    return static_cast<uint8_t>(bytes[offset]) | (static_cast<uint8_t>(bytes[offset + 1]) << 8);
}

// For tile values, which are stored with their sign; the width and height of a block are read
// unsigned.
int32_t GetInt16(const std::string& bytes, size_t offset) { return static_cast<int16_t>(GetUInt16(bytes, offset)); }

}  // namespace

// SelectArea is a transparent child laid over the selected cells, so the mouse there reaches it
// and not the paint box. The parts object holds pointers alone and ends with the constructor; what
// it created lives on as children in Qt's ownership.
TFormMapEditor::TFormMapEditor(QWidget* owner) : TFormMapViewer(owner)
{
    auto parts = std::make_unique<Ui::TFormMapEditor>();
    SelectArea = new QWidget(PaintBox);
    parts->setupUi(SelectArea);
    SelectArea->setCursor(ScreenCursorEntry(kMoveCursor));
    SelectArea->hide();
    // Sends the mouse events of the selected block to eventFilter, which moves the block or opens
    // the tile menu.
    SelectArea->installEventFilter(this);
    Menu_MapChips_Cut = parts->Menu_MapChips_Cut;
    Menu_MapChips_Copy = parts->Menu_MapChips_Copy;
    Menu_MapChips_Paste = parts->Menu_MapChips_Paste;
    Menu_MapChips_Clear = parts->Menu_MapChips_Clear;
    Menu_MapChips_SelectAll = parts->Menu_MapChips_SelectAll;
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    PopupMenu1->addActions(
        {Menu_MapChips_Cut, Menu_MapChips_Copy, Menu_MapChips_Paste, Menu_MapChips_Clear, Menu_MapChips_SelectAll});

    TriggerTimer = new QTimer(this);
    TriggerTimer->setObjectName("TriggerTimer");
    // For 150 ms after a right press CapturedMouseMove leaves the pick at one cell, so a slight
    // slip of the hand in a quick click does not widen it.
    TriggerTimer->setInterval(150);
    AnimateSelectionTimer = new QTimer(this);
    AnimateSelectionTimer->setObjectName("AnimateSelectionTimer");
    // Runs only while a selection shows: an idle editor wakes for nothing.
    AnimateSelectionTimer->setInterval(50);

    connect(PaintBox, &TOpaquePaintBox::OnMouseMove, this, &TFormMapEditor::PaintBoxMouseMove);
    connect(PaintBox, &TOpaquePaintBox::OnMouseUp, this, &TFormMapEditor::PaintBoxMouseUp);
    connect(PaintBox, &TOpaquePaintBox::OnDblClick, this, &TFormMapEditor::PaintBoxDblClick);
    connect(PaintBox, &TOpaquePaintBox::OnRightDblClick, this, &TFormMapEditor::PaintBoxRightDblClick);
    // A key counts as used when FormChildKey says so; otherwise it is left unaccepted.
    connect(MapFrame, &TScrollFrame::OnKeyDown, this, [this](QKeyEvent* key) {
        if (FormChildKey(key))
            key->accept();
    });
    connect(TriggerTimer, &QTimer::timeout, this, &TFormMapEditor::TriggerTimerTimer);
    connect(AnimateSelectionTimer, &QTimer::timeout, this, &TFormMapEditor::InvalidateAnts);
    connect(Menu_MapChips_Cut, &QAction::triggered, this, &TFormMapEditor::Menu_MapChips_CutClick);
    connect(Menu_MapChips_Copy, &QAction::triggered, this, &TFormMapEditor::Menu_MapChips_CopyClick);
    connect(Menu_MapChips_Paste, &QAction::triggered, this, &TFormMapEditor::Menu_MapChips_PasteClick);
    connect(Menu_MapChips_Clear, &QAction::triggered, this, &TFormMapEditor::Menu_MapChips_ClearClick);
    connect(Menu_MapChips_SelectAll, &QAction::triggered, this, &TFormMapEditor::Menu_MapChips_SelectAllClick);
}

TFormMapEditor::~TFormMapEditor() = default;

// ---------------------------------------------------------------------------------------------
// Showing the map

void TFormMapEditor::LoadMap()
{
    // Clears first, while the old selection's place can still be invalidated.
    ClearSelection();
    SavedLower.SetSize(Map->Width, Map->Height);
    SavedUpper.SetSize(Map->Width, Map->Height);
    // The undo ring takes the map's size at its first snapshot: a map only looked at costs none.
    ShapeMask.assign(static_cast<size_t>(Map->Width) * Map->Height, 0);
    // An empty rectangle draws no frame, and the negative Left tells the key handlers that no cell
    // is chosen.
    CursorRect = {-1, -1, -1, -1};
    StatusCell = {-1, -1};
    TFormMapViewer::LoadMap();
    // Undo looks at Count, so zero keeps snapshots taken earlier from being restored into this
    // map.
    UndoManager.Count = 0;
    if (OnMapChange)
        OnMapChange(this);
    if (OnCursorMove)
        OnCursorMove(this);
}

void TFormMapEditor::DrawCell(int32_t x, int32_t y)
{
    if (!IsInsideMap(x, y))
        return;
    // While one layer is drawn on, the other is shown toned.
    const bool drawing = IsDrawingTool(Tool);
    const TPoint p =
        DrawCellTiles(x, y, Mode == TMapEditMode::UpperLayer && drawing, Mode == TMapEditMode::LowerLayer && drawing);
    // The grid is the last pixel row and column of each cell. With 32 pixel cells and a cell at
    // (64, 32), that is row 63 and column 95.
    if (Mode == TMapEditMode::Events) {
        FillBoardRect(*Board, {p.X, p.Y + CellSize - 1, p.X + CellSize, p.Y + CellSize}, 0);
        FillBoardRect(*Board, {p.X + CellSize - 1, p.Y, p.X + CellSize, p.Y + CellSize}, 0);
    }
    // Drawn after the tiles and the grid, so that the event lies on top. An id of zero or less
    // means that the cell has none.
    const int32_t id = EventMap.GetEventId(x, y);
    if (id > 0)
        EventMap.DrawEvent(*Board, p.X, p.Y, CellSize, id, Mode != TMapEditMode::Events);
}

void TFormMapEditor::ScrollView()
{
    // The board already shows this scroll position; drawing again would only cost time.
    if (IsScrollDrawn())
        return;
    TFormMapViewer::ScrollView();
    // SelectArea is placed in pixels, so it must follow the scroll, and the two frames went with
    // the old board contents.
    UpdateSelectArea();
    DrawAreaFrame();
    DrawCursor();
}

void TFormMapEditor::RedrawAll()
{
    TFormMapViewer::RedrawAll();
    UpdateSelectArea();
    DrawAreaFrame();
    // In the tile modes the next mouse move draws the brush frame; the chosen cell of the event
    // mode has no such move to wait for.
    if (Mode == TMapEditMode::Events)
        DrawCursor();
}

void TFormMapEditor::Redraw()
{
    if (!IsLoaded())
        return;
    RedrawAll();
    PaintBox->update();
}

// repaint() paints before it returns, while the update() in Redraw waits for the event loop.
void TFormMapEditor::RepaintNow() { PaintBox->repaint(); }

QWidget* TFormMapEditor::GetPaintBoxHandle() const { return PaintBox; }

// The mask lies row by row: in a map 20 cells wide, (3, 2) is element 43. There is no range check,
// so callers clip or wrap the cell first.
uint8_t& TFormMapEditor::MaskAt(int32_t x, int32_t y) { return ShapeMask[static_cast<size_t>(y) * Map->Width + x]; }

// The ants go onto the widget's canvas and not into the board, so the next paint removes them
// without any cell being drawn again.
void TFormMapEditor::PaintBoxPaint(QPainter& canvas)
{
    TFormMapViewer::PaintBoxPaint(canvas);
    DrawSelectionAnts(canvas);
}

void TFormMapEditor::DrawCursor()
{
    // In the tile modes no frame is drawn during wheel scrolling. Nor is one drawn on a board that
    // lags behind the scroll position, where it would land on the wrong cells.
    if ((IsTileMode() && WheelMaster1->IsActive()) || !IsScrollDrawn() || !Map)
        return;
    if (IsTileMode() && !IsDrawingTool(Tool))
        return;
    if (CursorRect.IsEmpty())
        return;
    // With 32 pixel cells and no scroll, cell (2, 1) gives {64, 32, 96, 64}.
    TRect r = Moved(ScaleRect(CursorRect, CellSize), -ScrollX, -ScrollY);
    // In the event mode the frame covers the grid line of the neighbouring cells.
    if (Mode == TMapEditMode::Events) {
        --r.Left;
        --r.Top;
    }
    DrawCursorFrame(*Board, kModeColors[static_cast<size_t>(Mode)], r);
    InvalidateCells(CursorRect);
    // In the event mode the frame reaches one pixel beyond its cells, which invalidating the cells
    // alone would leave out.
    InvalidatePaintBox(r);
    DrawAreaFrame();
}

// Works from CursorRect as it was drawn, so it must be called before CursorRect, Tool or Mode
// takes a new value.
void TFormMapEditor::EraseCursor()
{
    if (!IsScrollDrawn() || !Map || (IsTileMode() && !IsDrawingTool(Tool)) || CursorRect.IsEmpty())
        return;
    for (int32_t x = CursorRect.Left; x < CursorRect.Right; ++x)
        for (int32_t y = CursorRect.Top; y < CursorRect.Bottom; ++y)
            DrawCell(x, y);
    InvalidateCells(CursorRect);
    DrawAreaFrame();
}

// Marks a cell besides the cursor's own one. The cell is not remembered, so the caller has to pass
// the same one to EraseDragTarget.
void TFormMapEditor::DrawDragTarget(TPoint cell)
{
    if (Mode != TMapEditMode::Events || !IsScrollDrawn() || !Map)
        return;
    const TRect cellRect = Bounds(cell.X, cell.Y, 1, 1);
    TRect r = Moved(ScaleRect(cellRect, CellSize), -ScrollX, -ScrollY);
    --r.Left;
    --r.Top;
    DrawCursorFrame(*Board, kDragTargetColor, r);
    InvalidateCells(cellRect);
    InvalidatePaintBox(r);
    DrawAreaFrame();
}

void TFormMapEditor::EraseDragTarget(TPoint cell)
{
    if (Mode != TMapEditMode::Events || !IsScrollDrawn() || !Map)
        return;
    DrawCell(cell.X, cell.Y);
    InvalidateCells(Bounds(cell.X, cell.Y, 1, 1));
    DrawAreaFrame();
}

void TFormMapEditor::DrawAreaFrame()
{
    // Outlines the area of the map tree's current entry. An all-zero rectangle means that the
    // entry has no area, and a board of width 0 has nothing to paint on.
    const TZynMapTreeItem* entry = MapTree ? MapTree->GetCurrentItem() : nullptr;
    if (!entry || entry->GetAreaRect() == TRect{} || Board->GetWidth() == 0)
        return;
    // Nothing is copied back after the painting, so this image has to share the board's pixels.
    QImage image = BoardImage(*Board);
    QPainter canvas(&image);
    DrawSelectionFrame(canvas, CellRectToPixels(entry->GetAreaRect()));
}

void TFormMapEditor::HideCursor()
{
    // The event cursor is a chosen cell that stays when the mouse leaves, and during a pick
    // CursorRect is the area that EndStroke reads into the brush.
    if (Mode == TMapEditMode::Events || Picking)
        return;
    EraseCursor();
    CursorRect = {-1, -1, -1, -1};
    StatusCell = {-1, -1};
    if (OnCursorMove)
        OnCursorMove(this);
}

// ---------------------------------------------------------------------------------------------
// Modes, tools and the brush

void TFormMapEditor::SetMode(TMapEditMode mode)
{
    if (mode == Mode)
        return;
    Mode = mode;
    // ApplyShapeMask and FloodFill read the layer before the stroke through this pointer, so it
    // must change together with the mode.
    SavedLayer = mode == TMapEditMode::LowerLayer ? &SavedLower : &SavedUpper;
    if (mode == TMapEditMode::Events) {
        // The event mode starts with no cell chosen, and the selection belongs to the tile modes.
        CursorRect = {-1, -1, -1, -1};
        StatusCell = {-1, -1};
        ClearSelection();
    } else {
        RefreshCursorPos();
    }
    if (OnCursorMove)
        OnCursorMove(this);
    Redraw();
}

void TFormMapEditor::SetTool(TMapTool tool)
{
    // Before Tool changes, because InvalidateAnts does nothing unless the tool is still Select;
    // afterwards the old outline could stay on the screen.
    ClearSelection();
    Tool = tool;
    // Which layer is toned depends on the tool, so the whole view is drawn again.
    Redraw();
}

void TFormMapEditor::BrushChanged()
{
    BrushOffset = {0, 0};
    // The tile left under a lifted block comes from the lower brush, so a block that has not moved
    // yet is lifted again with the new one.
    if (SelectionLifted)
        LiftSelection();
}

// Drops the selection as well, since the lifted tiles no longer match the restored map.
void TFormMapEditor::Undo()
{
    if (UndoManager.Count <= 0 || !Map)
        return;
    THourglass hourglass;
    UndoManager.Undo(*Map);
    ClearSelection();
    Redraw();
    if (OnMapChange)
        OnMapChange(this);
}

void TFormMapEditor::EventsChanged()
{
    // Rebuilt before Redraw, which looks events up in EventMap for each cell it draws.
    EventMap.Build(*MapTree, *Map);
    Redraw();
    Map->Modified = true;
    if (OnMapChange)
        OnMapChange(this);
}

// ---------------------------------------------------------------------------------------------
// The mouse

void TFormMapEditor::PaintBoxMouseMove(Qt::KeyboardModifiers shift, int x, int y)
{
    // While a press is held, moves belong to the stroke; what follows handles a mouse that merely
    // passes over the map.
    if (FCaptured) {
        CapturedMouseMove(shift, x, y);
        return;
    }
    ShiftDown = shift & Qt::ShiftModifier;
    CtrlDown = shift & Qt::ControlModifier;
    if (!Map || Mode == TMapEditMode::None)
        return;
    // In the event mode the frame stays on the chosen cell and does not follow the mouse.
    if (Mode == TMapEditMode::Events) {
        PaintBox->unsetCursor();
        return;
    }
    PaintBox->setCursor(ScreenCursorEntry(kMapEditorToolCursors[static_cast<size_t>(Tool)]));
    EraseCursor();
    const TPoint c = CellAtPoint(x, y);
    // BrushOffset is the tile by which the mouse holds the brush. With the mouse on cell (10, 7),
    // an offset of (2, 1) and a brush of 3 x 2, the frame is {8, 6, 11, 8}.
    CursorRect = Bounds(c.X - BrushOffset.X, c.Y - BrushOffset.Y, CurrentBrush().Width, CurrentBrush().Height);
    StatusCell = c;
    DrawCursor();
    if (OnCursorMove)
        OnCursorMove(this);
}

void TFormMapEditor::PaintBoxMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (button == Qt::MiddleButton) {
        if (IsTileMode())
            EraseCursor();
        WheelMaster1->Start(MapFrame);
        return;
    }
    if (FCaptured) {
        // A second button cancels what the first began.
        AbortStroke();
        return;
    }
    ShiftDown = shift & Qt::ShiftModifier;
    CtrlDown = shift & Qt::ControlModifier;
    // Set by PaintBoxDblClick: the press that follows is part of the double click and starts no
    // stroke.
    if (SkipNextPress) {
        SkipNextPress = false;
        AbortStroke();
        return;
    }
    // A widget that has grabbed the mouse keeps it, and without a map or a mode there is nothing
    // to press on.
    if (QWidget::mouseGrabber() || !Map || Mode == TMapEditMode::None)
        return;
    MapFrame->setFocus();
    if (Mode == TMapEditMode::Events) {
        EraseCursor();
        CursorRect = Bounds(CellAtPoint(x, y).X, CellAtPoint(x, y).Y, 1, 1);
        StatusCell = CellAtPoint(x, y);
        DrawCursor();
        if (OnCursorMove)
            OnCursorMove(this);
        // Moves and the release reach the event mode only if Press returned true and so took the
        // capture.
        if (EventMode && EventMode->Press(button, StatusCell, PaintBox->mapToGlobal(QPoint(x, y))))
            FCaptured = true;
        return;
    }
    // Zooming is finished on the press and takes no capture, so it never becomes a stroke or an
    // undo step.
    if (Tool == TMapTool::Zoom) {
        ZoomAt(x, y, button);
        return;
    }
    // Puts the frame where the press happened even if no move came before. FCaptured is still
    // false here, so this takes the path of a passing mouse.
    PaintBoxMouseMove(shift, x, y);
    StrokeStart = {CursorRect.Left, CursorRect.Top};
    if (button == Qt::LeftButton) {
        FCaptured = true;
        EraseCursor();
        // Copied before the first tile is put. The copies serve as the undo step, as the source
        // for cells that a shrinking shape gives back, and as what AbortStroke restores.
        SavedLower.CopyFrom(*Map->LowerLayer);
        SavedUpper.CopyFrom(*Map->UpperLayer);
        const TPoint mouse = CellAtPoint(x, y);
        // Fixes the brush pattern to the map for the whole stroke, so that a cell gets the same
        // tile however often the mouse crosses it.
        PatternOrigin = {mouse.X - BrushOffset.X, mouse.Y - BrushOffset.Y};
        Drawing = true;
        switch (Tool) {
        case TMapTool::Select:
            ClearSelection();
            // A selection runs between grid lines and not between cells, so a drag that crosses no
            // line selects nothing.
            SelectStart = GridPointAtPoint(x, y);
            UpdateSelectArea();
            DrawAreaFrame();
            AutoScrollTimer->start();
            break;
        case TMapTool::Pen: StampBrush(CursorRect.Left, CursorRect.Top); break;
        case TMapTool::Rectangle:
        case TMapTool::Ellipse:
            // Shapes grow from the cell under the mouse, not from the corner of the brush. The
            // first cell gets the brush tile at BrushOffset, as PatternOrigin was shifted by it.
            StrokeStart = mouse;
            PutBrushCell(mouse.X, mouse.Y);
            break;
        case TMapTool::FloodFill:
            StrokeStart = mouse;
            FloodFill(mouse);
            break;
        case TMapTool::Zoom: break;  // zoomed on the press, above
        }
        DrawCursor();
    } else if (button == Qt::RightButton) {
        // SelectArea lies over the selected cells, so a right press that arrives here missed them
        // and drops the selection before the menu opens.
        if (Tool == TMapTool::Select) {
            ClearSelection();
            PopupTileMenu();
            return;
        }
        FCaptured = true;
        Picking = true;
        // AbortStroke needs the old offset, because the pick replaces it as it grows.
        PickSavedOffset = BrushOffset;
        SetScreenCursor(kPickCursor);
        EraseCursor();
        // CursorRect was placed at the mouse cell less BrushOffset; adding the offset gives the
        // mouse cell back. It must be read before the offset is set to zero.
        StrokeStart = {CursorRect.Left + BrushOffset.X, CursorRect.Top + BrushOffset.Y};
        CursorRect = Bounds(StrokeStart.X, StrokeStart.Y, 1, 1);
        BrushOffset = {0, 0};
        DrawCursor();
        TriggerTimer->start();
    }
}

void TFormMapEditor::TriggerTimerTimer()
{
    // The timer repeats, so it is stopped to fire once. Its being inactive is also what
    // CapturedMouseMove waits for before it lets a pick grow.
    TriggerTimer->stop();
    RefreshCursorPos();
}

void TFormMapEditor::CapturedMouseMove(Qt::KeyboardModifiers shift, int x, int y)
{
    ShiftDown = shift & Qt::ShiftModifier;
    CtrlDown = shift & Qt::ControlModifier;
    if (Mode == TMapEditMode::Events) {
        if (EventMode)
            EventMode->CapturedMove(CellAtPoint(x, y));
    } else if (Drawing) {
        EraseCursor();
        // The cell of the previous move, taken back from the frame; the pen joins it to the
        // present cell and the shapes use it to find their last rectangle.
        const TPoint prev{CursorRect.Left + BrushOffset.X, CursorRect.Top + BrushOffset.Y};
        const TPoint cur = CellAtPoint(x, y);
        TPoint topLeft{CursorRect.Left, CursorRect.Top};
        switch (Tool) {
        case TMapTool::Select: {
            const TPoint c = GridPointAtPoint(x, y);
            const TPoint corner{Clamp(c.X, 0, Map->Width), Clamp(c.Y, 0, Map->Height)};
            TRect r{std::min(SelectStart.X, corner.X), std::min(SelectStart.Y, corner.Y),
                    std::max(SelectStart.X, corner.X), std::max(SelectStart.Y, corner.Y)};
            // A drag along a single line has no cells; one common empty value lets the comparison
            // below treat all such drags as no selection.
            if (r.IsEmpty())
                r = {};
            if (!(r == Selection)) {
                ClearSelection();
                Selection = r;
                UpdateSelectArea();
                DrawAreaFrame();
            }
            break;
        }
        case TMapTool::Pen:
            // Joins the last two positions, as a fast mouse skips cells. The line runs between
            // brush corners, hence the offset taken off both ends.
            DrawLine({prev.X - BrushOffset.X, prev.Y - BrushOffset.Y}, {cur.X - BrushOffset.X, cur.Y - BrushOffset.Y});
            DrawAreaFrame();
            topLeft = {cur.X - BrushOffset.X, cur.Y - BrushOffset.Y};
            break;
        case TMapTool::Rectangle:
        case TMapTool::Ellipse:
            // The old rectangle is passed too, so that cells covered on the last move but outside
            // the new shape get their former tiles back.
            if (Tool == TMapTool::Rectangle)
                DrawRectShape(PointsToRect(StrokeStart, cur), PointsToRect(StrokeStart, prev));
            else
                DrawEllipseShape(PointsToRect(StrokeStart, cur), PointsToRect(StrokeStart, prev));
            DrawAreaFrame();
            topLeft = {cur.X - BrushOffset.X, cur.Y - BrushOffset.Y};
            break;
        default: break;
        }
        CursorRect = Bounds(topLeft.X, topLeft.Y, CurrentBrush().Width, CurrentBrush().Height);
        StatusCell = cur;
        // While a rectangle or an ellipse is dragged, the shape itself shows where the mouse is,
        // so no frame is drawn over it.
        if (Tool == TMapTool::Pen)
            DrawCursor();
    } else if (Picking && !TriggerTimer->isActive()) {
        EraseCursor();
        TPoint cur = CellAtPoint(x, y);
        // First kept inside the map, then within reach of the start. With the start at column 10
        // in a map of 20 columns, a mouse at 30 becomes 19 and then 15, so the pick covers the six
        // columns 10 to 15.
        cur.X = Clamp(Clamp(cur.X, 0, Map->Width - 1), StrokeStart.X - kMaxPickReach, StrokeStart.X + kMaxPickReach);
        cur.Y = Clamp(Clamp(cur.Y, 0, Map->Height - 1), StrokeStart.Y - kMaxPickReach, StrokeStart.Y + kMaxPickReach);
        CursorRect = PointsToRect(StrokeStart, cur);
        StatusCell = cur;
        // Dragged down and right, the mouse holds the brush by its bottom-right tile.
        BrushOffset = {std::max(0, cur.X - StrokeStart.X), std::max(0, cur.Y - StrokeStart.Y)};
        DrawCursor();
    }
    if (OnCursorMove)
        OnCursorMove(this);
}

// A pick is taken as the last counted move left it, so a right click shorter than the timer gives
// a brush of one tile.
void TFormMapEditor::PaintBoxMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (!FCaptured || button == Qt::MiddleButton)
        return;
    // The stroke ends where the button is released, whatever moves came before.
    if (Drawing)
        CapturedMouseMove(shift, x, y);
    EndStroke();
}

void TFormMapEditor::EndStroke()
{
    if (!FCaptured)
        return;
    FCaptured = false;
    SetScreenCursor(crDefault);
    if (IsTileMode() && Drawing) {
        Drawing = false;
        if (IsDrawingTool(Tool)) {
            // Stores the layers as they were before the stroke; the map already holds the result,
            // so a plain Push would come too late.
            UndoManager.PushLayers(*Map, SavedLower, SavedUpper);
            Map->Modified = true;
        } else if (Tool == TMapTool::Select) {
            AutoScrollTimer->stop();
            // A new selection changes no tile and needs no undo step yet; SelectAreaMouseDown
            // pushes one when the block first moves.
            LiftSelection();
        }
        if (OnMapChange)
            OnMapChange(this);
    }
    if (IsTileMode() && Picking) {
        Picking = false;
        TZynCurrentChip& brush = CurrentBrush();
        // The frame of the pick becomes the new brush. BrushOffset, already set by the moves,
        // still names the tile held by the mouse.
        brush.Width = CursorRect.Width();
        brush.Height = CursorRect.Height();
        for (int32_t i = 0; i < brush.Width; ++i)
            for (int32_t j = 0; j < brush.Height; ++j) {
                const int32_t x = CursorRect.Left + i;
                const int32_t y = CursorRect.Top + j;
                const TZynMapLayer& layer = Mode == TMapEditMode::UpperLayer ? *Map->UpperLayer : *Map->LowerLayer;
                int32_t value = layer.GetChip(x, y);
                // Picked autotiles are shaped anew where they are drawn, unless Shift is down.
                if (Mode == TMapEditMode::LowerLayer && !ShiftDown)
                    value = UnshapedTileValue(value);
                brush.SetChip(i, j, value);
            }
        if (OnBrushPick)
            OnBrushPick(this);
    }
    if (Mode == TMapEditMode::Events && EventMode)
        EventMode->Release();
}

// Ends a stroke as if it had not begun: the tiles come back from the saved layers and no undo step
// is stored.
void TFormMapEditor::AbortStroke()
{
    FCaptured = false;
    SetScreenCursor(crDefault);
    if (Drawing) {
        Drawing = false;
        EraseCursor();
        Map->LowerLayer->CopyCells(SavedLower);
        Map->UpperLayer->CopyCells(SavedUpper);
        Redraw();
        if (Tool == TMapTool::Select) {
            ClearSelection();
            DrawAreaFrame();
            AutoScrollTimer->stop();
        }
    }
    if (Picking) {
        Picking = false;
        EraseCursor();
        // The brush is replaced in EndStroke alone, so its old size still holds here and the frame
        // returns to it with the old offset.
        CursorRect = Bounds(CursorRect.Left, CursorRect.Top, CurrentBrush().Width, CurrentBrush().Height);
        BrushOffset = PickSavedOffset;
    }
    if (Mode == TMapEditMode::Events && EventMode)
        EventMode->Abort();
}

void TFormMapEditor::PaintBoxDblClick()
{
    // With the zoom tool in a tile mode the press of a double click is kept, so that quick clicks
    // zoom one step each.
    if (Mode == TMapEditMode::Events || Tool != TMapTool::Zoom)
        SkipNextPress = true;
    if (Mode == TMapEditMode::Events && EventMode)
        EventMode->DoubleClick();
}

// Switches between the two layers; OnModeToggle then tells the owner of the change, which did not
// come from its own actions.
void TFormMapEditor::PaintBoxRightDblClick()
{
    if (Tool == TMapTool::Zoom || !IsTileMode())
        return;
    SetMode(Mode == TMapEditMode::LowerLayer ? TMapEditMode::UpperLayer : TMapEditMode::LowerLayer);
    if (OnModeToggle)
        OnModeToggle(this);
}

void TFormMapEditor::ZoomAt(int32_t x, int32_t y, Qt::MouseButton button)
{
    if (button == Qt::MiddleButton)
        return;
    // The clicked point counted in pixels of a map with 32 pixel cells, which stays the same at
    // every zoom.
    const TPoint p{(x + MapFrame->HorzScrollBar().Position()) * 32 / CellSize,
                   (y + MapFrame->VertScrollBar().Position()) * 32 / CellSize};
    // Read before SetCellSize, because the paint box may stand elsewhere in the frame afterwards;
    // the difference corrects the scroll position.
    const int32_t left = PaintBox->x();
    const int32_t top = PaintBox->y();
    // The left button doubles the cell size up to 32, any other one halves it down to 4. For
    // example, at x 100, scroll 60 and 16 pixel cells the point is 320; with 32 pixel cells the
    // scroll becomes 220, and 220 + 100 is 320 again.
    if (button == Qt::LeftButton)
        SetCellSize(std::min(CellSize * 2, 32));
    else
        SetCellSize(std::max(CellSize / 2, 4));
    // The clicked map point stays under the mouse.
    MapFrame->HorzScrollBar().SetPosition(p.X * CellSize / 32 + PaintBox->x() - x - left);
    MapFrame->VertScrollBar().SetPosition(p.Y * CellSize / 32 + PaintBox->y() - y - top);
}

// ---------------------------------------------------------------------------------------------
// Tile placement

void TFormMapEditor::PutCell(int32_t x, int32_t y, bool redraw, bool shape, int32_t mask, int32_t value)
{
    if (!IsInsideMap(x, y))
        return;
    if (Mode != TMapEditMode::LowerLayer) {
        if (value != Map->UpperLayer->GetChip(x, y)) {
            Map->UpperLayer->SetChip(x, y, value);
            if (redraw)
                DrawCell(x, y);
        }
        return;
    }
    TZynMapLayer& lower = *Map->LowerLayer;
    const int32_t before = lower.GetChip(x, y);
    // Below 5000, the last value of each block of 50 stands for the first: 149 is put as 100,
    // while 5049 is left alone.
    if (value < 5000 && value % 50 == 49)
        value -= 49;
    // Shift puts the tile exactly as given, without fitting it to its neighbours; Ctrl is handed
    // to the reshaping.
    if (shape && !ShiftDown)
        lower.ReshapeCell(x, y, mask, value, CtrlDown);
    else if (value != before)
        lower.SetChip(x, y, value);
    // Compares the layer and not Value, since ReshapeCell may have stored another shape than the
    // one passed in.
    if (redraw && lower.GetChip(x, y) != before)
        DrawCell(x, y);
}

// On a repeating axis of 20 cells, -1 becomes 19 and 20 becomes 0. On an axis that does not repeat
// the cell keeps its place, and PutCell drops it if it lies outside.
void TFormMapEditor::PutCellWrapped(int32_t x, int32_t y, bool redraw, bool shape, int32_t mask, int32_t value)
{
    if (Map->IsHorzRepeat() && Map->Width > 0)
        x = static_cast<int32_t>(FloorMod(x, Map->Width));
    if (Map->IsVertRepeat() && Map->Height > 0)
        y = static_cast<int32_t>(FloorMod(y, Map->Height));
    PutCell(x, y, redraw, shape, mask, value);
}

// Repeats the brush over the whole map from PatternOrigin. With a brush 3 tiles wide and the
// origin at column 5, column 8 takes brush column 0 and column 4 takes column 2. The brush must be
// at least one tile wide and high.
int32_t TFormMapEditor::BrushValueAt(int32_t x, int32_t y) const
{
    const TZynCurrentChip& brush = Brushes[static_cast<size_t>(Mode)];
    const int32_t u = static_cast<int32_t>(FloorMod(x - PatternOrigin.X, brush.Width));
    const int32_t v = static_cast<int32_t>(FloorMod(y - PatternOrigin.Y, brush.Height));
    return brush.GetChip(u, v);
}

// Reads the lower layer's brush in either tile mode, as the value fills the lower layer under a
// lifted block.
int32_t TFormMapEditor::BrushBaseValue() const { return BaseTileValue(Brushes[0].GetChip(0, 0)); }

void TFormMapEditor::PutBrushCell(int32_t x, int32_t y)
{
    PutCellWrapped(x, y, true, true, 255, BrushValueAt(x, y));
    if (Mode != TMapEditMode::LowerLayer)
        return;
    for (const TNeighbourMask& n : kNeighbourMasks) {
        // Each neighbour is put again with its own value, so that only its shape can adapt to the
        // new tile. Negative values are passed over.
        const int32_t value = Map->LowerLayer->GetChip(x + n.DX, y + n.DY);
        if (value >= 0)
            PutCellWrapped(x + n.DX, y + n.DY, true, true, n.Mask, value);
    }
}

// Brush cells beyond the edge are left out before PutBrushCell could wrap them, so the pen does
// not paint on the opposite side of a repeating map.
void TFormMapEditor::StampBrush(int32_t x, int32_t y)
{
    for (int32_t i = 0; i < CurrentBrush().Width; ++i)
        for (int32_t j = 0; j < CurrentBrush().Height; ++j)
            if (IsInsideMap(x + i, y + j))
                PutBrushCell(x + i, y + j);
}

void TFormMapEditor::DrawLine(TPoint from, TPoint to)
{
    // Covers the brush at both ends and the neighbours that get reshaped. A one-tile brush going
    // from column 4 to 6 changes at most columns 3 to 7, and the rectangle spans 3 to 8.
    InvalidateCells({std::min(from.X, to.X) - 1, std::min(from.Y, to.Y) - 1,
                     std::max(from.X, to.X) + 2 + CurrentBrush().Width, std::max(from.Y, to.Y) + 2 + CurrentBrush().Height});
    const int32_t dx = to.X - from.X;
    const int32_t dy = to.Y - from.Y;
    const int32_t sx = dx < 0 ? -1 : 1;
    const int32_t sy = dy < 0 ? -1 : 1;
    const int32_t ax = std::abs(dx);
    const int32_t ay = std::abs(dy);
    int32_t x = from.X;
    int32_t y = from.Y;
    // Steps along the longer axis and moves on the other when the error falls below zero, so no
    // cell of the line is skipped. From (0, 0) to (4, 1) it stamps (0, 0), (1, 0), (2, 0), (3, 1)
    // and (4, 1). Equal ends give a single stamp.
    if (ay > ax) {
        int32_t e = ay / 2;
        for (int32_t i = 0; i <= ay; ++i) {
            StampBrush(x, y);
            y += sy;
            e -= ax;
            if (e < 0) {
                e += ay;
                x += sx;
            }
        }
    } else {
        int32_t e = ax / 2;
        for (int32_t i = 0; i <= ax; ++i) {
            StampBrush(x, y);
            x += sx;
            e -= ay;
            if (e < 0) {
                e += ax;
                y += sy;
            }
        }
    }
}

void TFormMapEditor::DrawRectShape(const TRect& newRect, const TRect& oldRect) { DrawShape(newRect, oldRect, false); }

void TFormMapEditor::DrawEllipseShape(const TRect& newRect, const TRect& oldRect) { DrawShape(newRect, oldRect, true); }

void TFormMapEditor::DrawShape(const TRect& newRect, const TRect& oldRect, bool ellipse)
{
    const TRect u = Union(newRect, oldRect);
    // One cell wider on each side, because putting a tile can reshape the cells around the shape,
    // and these must be restored and redrawn too.
    const TRect area{u.Left - 1, u.Top - 1, u.Right + 1, u.Bottom + 1};
    std::fill(ShapeMask.begin(), ShapeMask.end(), 0);
    const int32_t width = newRect.Width();
    const int32_t height = newRect.Height();
    // The filled ellipse inscribed in the rectangle: the cells whose centres lie inside it.
    const bool round = ellipse && width > 2 && height > 2;
    // The shape is clipped to the map, even where the map repeats.
    for (int32_t y = std::max(newRect.Top, 0); y < std::min(newRect.Bottom, Map->Height); ++y)
        for (int32_t x = std::max(newRect.Left, 0); x < std::min(newRect.Right, Map->Width); ++x) {
            if (round) {
                // Maps the cell's centre to the range -1 to 1 on each axis. In a 4 x 4 shape a
                // corner gives -0.75 twice, a sum of 1.125, and is left out; in a 3 x 3 shape the
                // sum is about 0.89, so the corners stay.
                const double fx = (2.0 * (x - newRect.Left) + 1 - width) / width;
                const double fy = (2.0 * (y - newRect.Top) + 1 - height) / height;
                if (fx * fx + fy * fy > 1.0)
                    continue;
            }
            MaskAt(x, y) = 1;
        }
    ApplyShapeMask(area, true);
}

// Draws the cells marked in ShapeMask in three passes: tell edge from inner cells, prepare the
// layer, then put the tiles. With Restore, unmarked cells of Area first return to their state
// before the stroke. Area may reach beyond the map; its cells are then wrapped.
void TFormMapEditor::ApplyShapeMask(const TRect& area, bool restore)
{
    const int32_t w = Map->Width;
    const int32_t h = Map->Height;
    if (w == 0 || h == 0)
        return;
    auto mask = [&](int32_t x, int32_t y) -> uint8_t& {
        return MaskAt(static_cast<int32_t>(FloorMod(x, w)), static_cast<int32_t>(FloorMod(y, h)));
    };
    for (int32_t y = area.Top; y < area.Bottom; ++y)
        for (int32_t x = area.Left; x < area.Right; ++x) {
            uint8_t& cell = mask(x, y);
            if (cell == 0)
                continue;
            bool inner = true;
            // Checks for nonzero and not for 1, so cells already raised to 2 in this same pass
            // still count as part of the shape.
            for (const TNeighbourMask& n : kNeighbourMasks)
                inner = inner && mask(x + n.DX, y + n.DY) != 0;
            cell = inner ? 2 : 1;
        }
    // This pass has to finish over the whole area before the next begins, as shaping a cell looks
    // at neighbours that come later in the order.
    for (int32_t x = area.Left; x < area.Right; ++x)
        for (int32_t y = area.Top; y < area.Bottom; ++y) {
            const int32_t mx = static_cast<int32_t>(FloorMod(x, w));
            const int32_t my = static_cast<int32_t>(FloorMod(y, h));
            if (mask(x, y) != 0) {
                // So that the shaping sees the brush's tile in every cell of the shape.
                const int32_t index = ChipIdToIndex(BrushValueAt(x, y));
                if (Mode == TMapEditMode::LowerLayer && ChipIdToIndex(Map->LowerLayer->GetChip(mx, my)) != index)
                    Map->LowerLayer->SetChip(mx, my, ChipIndexToId(index) + 48);
            } else if (restore) {
                // Saved tiles go back without shaping, since they already carry their shapes, and
                // without drawing, which DrawCells does once at the end.
                PutCellWrapped(x, y, false, false, 255, SavedLayer->GetChip(mx, my));
            }
        }
    for (int32_t x = area.Left; x < area.Right; ++x)
        for (int32_t y = area.Top; y < area.Bottom; ++y) {
            // An edge cell also reshapes the tiles around it. An inner cell has all eight
            // neighbours in the shape, each with its own turn, so it is put alone, which spares
            // most of the work in large shapes.
            const uint8_t cell = mask(x, y);
            if (cell == 1)
                PutBrushCell(x, y);
            else if (cell == 2)
                PutCell(static_cast<int32_t>(FloorMod(x, w)), static_cast<int32_t>(FloorMod(y, h)), false, true, 255,
                        BrushValueAt(x, y));
        }
    DrawCells(area);
    UpdateSelectArea();
    DrawAreaFrame();
    InvalidateCells(area);
}

// Marks the connected cells that match the clicked one, then lets ApplyShapeMask put the brush on
// them; the undo step follows in EndStroke as for any stroke.
void TFormMapEditor::FloodFill(TPoint p)
{
    if (!IsInsideMap(p.X, p.Y))
        return;
    THourglass hourglass;
    const int32_t w = Map->Width;
    // In the lower layer tiles are compared by index, so that differently shaped pieces of one
    // autotile count as the same ground; the upper layer compares exact values.
    auto key = [this](const TZynMapLayer& layer, int32_t x, int32_t y) {
        const int32_t value = layer.GetChip(x, y);
        return Mode == TMapEditMode::UpperLayer ? value : ChipIdToIndex(value);
    };
    const TZynMapLayer& present = Mode == TMapEditMode::UpperLayer ? *Map->UpperLayer : *Map->LowerLayer;
    const int32_t k = key(*SavedLayer, p.X, p.Y);
    std::fill(ShapeMask.begin(), ShapeMask.end(), 0);
    // Four-connected, without wrapping around.
    std::deque<TPoint> pending{p};
    MaskAt(p.X, p.Y) = 1;
    while (!pending.empty()) {
        const TPoint c = pending.front();
        pending.pop_front();
        for (const TPoint d : {TPoint{1, 0}, TPoint{-1, 0}, TPoint{0, 1}, TPoint{0, -1}}) {
            const int32_t x = c.X + d.X;
            const int32_t y = c.Y + d.Y;
            if (x < 0 || y < 0 || x >= w || y >= Map->Height || MaskAt(x, y) || key(present, x, y) != k)
                continue;
            // Marked when queued and not when taken out, so that no cell enters the queue twice.
            MaskAt(x, y) = 1;
            pending.push_back({x, y});
        }
    }
    // Nothing is restored: outside the filled cells the map is still as it was at the press.
    ApplyShapeMask({0, 0, w, Map->Height}, false);
}

// ---------------------------------------------------------------------------------------------
// Selection and the tile clipboard

void TFormMapEditor::ClearSelection()
{
    // Needs the old Selection to know which pixels to repaint, so it comes before the reset. The
    // tiles of a moved block stay in the map where they lie.
    InvalidateAnts();
    Selection = {};
    UpdateSelectArea();
}

void TFormMapEditor::UpdateSelectArea()
{
    // Brings the overlay and the animation timer into line with Selection, Tool and the scroll
    // position; to be called after any of them changes.
    if (Tool == TMapTool::Select && HasSelection()) {
        const TRect r = CellRectToPixels(Selection);
        SelectArea->setGeometry(r.Left, r.Top, r.Width(), r.Height());
        SelectArea->show();
        InvalidateAnts();
        if (!AnimateSelectionTimer->isActive())
            AnimateSelectionTimer->start();
    } else {
        SelectArea->hide();
        AnimateSelectionTimer->stop();
    }
}

void TFormMapEditor::InvalidateAnts()
{
    if (HasSelection() && Tool == TMapTool::Select) {
        const TRect r = CellRectToPixels(Selection);
        PaintBox->update(r.Left, r.Top, r.Width(), r.Height());
    }
}

void TFormMapEditor::DrawSelectionAnts(QPainter& canvas)
{
    if (Tool != TMapTool::Select || !HasSelection())
        return;
    // The tick count sets the phase of the pattern, so the timer has no counter to keep and merely
    // asks for a repaint.
    DrawMarchingAnts(canvas, static_cast<int>(TickCount()), 16, 0x00000000, 0x00FFFFFF, Qt::DotLine,
                     CellRectToPixels(Selection));
}

// Copies the selected tiles into the floating block and prepares what shows once it moves away.
// The map itself is not changed, so a selection that is made and dropped leaves no trace.
void TFormMapEditor::LiftSelection()
{
    FloatLower.SetSize(Selection.Width(), Selection.Height());
    FloatUpper.SetSize(Selection.Width(), Selection.Height());
    if (Selection.Width() < 1 || Selection.Height() < 1)
        return;
    SelectionLifted = true;
    const int32_t base = BrushBaseValue();
    for (int32_t x = Selection.Left; x < Selection.Right; ++x)
        for (int32_t y = Selection.Top; y < Selection.Bottom; ++y) {
            FloatLower.SetChip(x - Selection.Left, y - Selection.Top, Map->LowerLayer->GetChip(x, y));
            FloatUpper.SetChip(x - Selection.Left, y - Selection.Top, Map->UpperLayer->GetChip(x, y));
            // From here on the saved layers no longer hold the map before the stroke in these
            // cells, but the plain tiles that the block uncovers.
            SavedLower.SetChip(x, y, base);
            SavedUpper.SetChip(x, y, kUpperBase);
        }
}

bool TFormMapEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != SelectArea)
        return TFormMapViewer::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends a double click in place of the second press, so without this case a quick second
    // drag would not start.
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Screen positions are used because SelectArea itself moves along with the block, which
        // would shift positions relative to it.
        SelectAreaMouseDown(mouse->button(), mouse->globalPosition().toPoint());
        return true;
    }
    case QEvent::MouseMove:
        SelectAreaMouseMove(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            SelectAreaMouseUp();
        return true;
    default: return false;
    }
}

void TFormMapEditor::SelectAreaMouseDown(Qt::MouseButton button, QPoint screen)
{
    if (button == Qt::MiddleButton) {
        if (IsTileMode())
            EraseCursor();
        WheelMaster1->Start(MapFrame);
        return;
    }
    MapFrame->setFocus();
    if (button == Qt::LeftButton) {
        // All moves of one lifted block are one undo step, stored as the first begins.
        if (SelectionLifted) {
            SelectionLifted = false;
            // Stored before the block moves, so undo brings it back to where it was selected.
            UndoManager.Push(*Map);
            Map->Modified = true;
        }
        MovingSelection = true;
        MoveAnchor = screen;
    } else if (button == Qt::RightButton) {
        if (MovingSelection) {
            MovingSelection = false;
            // A right press during a drag takes the move back through the undo ring, which drops
            // the selection too.
            Undo();
            UndoManager.Push(*Map);
        } else {
            PopupTileMenu();
        }
    }
}

void TFormMapEditor::SelectAreaMouseMove(QPoint screen)
{
    if (!MovingSelection)
        return;
    // The block steps once the mouse is half a cell from the anchor, and the anchor then moves by
    // a whole cell, so the remainder carries over. With 32 pixel cells and the anchor at 100, a
    // mouse at 130 gives one step and an anchor of 132.
    const int32_t half = CellSize / 2;
    int32_t dx = 0;
    int32_t dy = 0;
    while (screen.x() <= MoveAnchor.x() - half) {
        MoveAnchor.rx() -= CellSize;
        --dx;
    }
    while (screen.x() >= MoveAnchor.x() + half) {
        MoveAnchor.rx() += CellSize;
        ++dx;
    }
    while (screen.y() <= MoveAnchor.y() - half) {
        MoveAnchor.ry() -= CellSize;
        --dy;
    }
    while (screen.y() >= MoveAnchor.y() + half) {
        MoveAnchor.ry() += CellSize;
        ++dy;
    }
    if (dx != 0 || dy != 0)
        MoveSelectionBy(dx, dy);
}

// Uncovers the cells that the block leaves, then writes the block at its new place. Moving columns
// 2 to 4 by one restores column 2 from the saved layers and writes columns 3 to 5 from the
// floating ones. The saved layers stay unchanged, so tiles passed over come back.
void TFormMapEditor::MoveSelectionBy(int32_t dx, int32_t dy)
{
    const TRect old = Selection;
    const TRect moved = Moved(old, dx, dy);
    // Called while Selection is still the old place, so that the outline there is repainted.
    InvalidateAnts();
    for (int32_t x = old.Left; x < old.Right; ++x)
        for (int32_t y = old.Top; y < old.Bottom; ++y)
            if (IsInsideMap(x, y) && !Contains(moved, x, y)) {
                Map->LowerLayer->SetChip(x, y, SavedLower.GetChip(x, y));
                Map->UpperLayer->SetChip(x, y, SavedUpper.GetChip(x, y));
                DrawCell(x, y);
            }
    // Cells beyond the map stay in the block and show again when it comes back.
    for (int32_t x = moved.Left; x < moved.Right; ++x)
        for (int32_t y = moved.Top; y < moved.Bottom; ++y)
            if (IsInsideMap(x, y)) {
                Map->LowerLayer->SetChip(x, y, FloatLower.GetChip(x - moved.Left, y - moved.Top));
                Map->UpperLayer->SetChip(x, y, FloatUpper.GetChip(x - moved.Left, y - moved.Top));
                DrawCell(x, y);
            }
    Selection = moved;
    InvalidateCells(Union(old, moved));
    UpdateSelectArea();
    DrawAreaFrame();
}

// Listeners hear of the change once, at the end of the drag and not for each step.
void TFormMapEditor::SelectAreaMouseUp()
{
    if (!MovingSelection)
        return;
    MovingSelection = false;
    Map->Modified = true;
    if (OnMapChange)
        OnMapChange(this);
}

void TFormMapEditor::CopyTiles()
{
    if (!HasSelection())
        return;
    const int32_t w = Selection.Width();
    const int32_t h = Selection.Height();
    std::string bytes;
    // Width and height, then the cells column by column, each as its lower and upper value, all 16
    // bits. A block of 2 x 3 cells takes 4 + 24 = 28 bytes. PasteTiles reads the same order.
    bytes.reserve(4 + 4 * static_cast<size_t>(w) * h);
    PutInt16(bytes, w);
    PutInt16(bytes, h);
    for (int32_t x = 0; x < w; ++x)
        for (int32_t y = 0; y < h; ++y) {
            // Read from the floating block and not from the map, so parts that were moved beyond
            // the edge are copied too.
            PutInt16(bytes, FloatLower.GetChip(x, y));
            PutInt16(bytes, FloatUpper.GetChip(x, y));
        }
    Clipboard().SetData(kClipboardMapTiles, bytes);
}

void TFormMapEditor::PasteTiles()
{
    // Another program may use the same format number: a block that does not fit a map, is
    // short, or holds values no layer can hold is ignored. The map shown may pass the limits
    // (made by an editor with other ones): its own block fits.
    const int32_t widest = std::max(EditorLimits().MaxMapWidth, Map->Width);
    const int32_t tallest = std::max(EditorLimits().MaxMapHeight, Map->Height);
    const std::optional<std::string> data =
        Clipboard().GetData(kClipboardMapTiles, 4 + 4 * static_cast<uint64_t>(widest) * static_cast<uint64_t>(tallest));
    if (!data || data->size() < 4)
        return;
    const std::string& bytes = *data;
    const int32_t w = GetUInt16(bytes, 0);
    const int32_t h = GetUInt16(bytes, 2);
    // The sizes are multiplied in 64 bits, so that a large width and height cannot wrap around and
    // pass as a short block.
    if (w < 1 || h < 1 || w > widest || h > tallest ||
        bytes.size() < 4 + 4 * static_cast<uint64_t>(w) * static_cast<uint64_t>(h))
        return;
    // Every value is checked before anything changes, so a rejected block leaves map, selection
    // and undo ring as they were.
    for (size_t offset = 4; offset < 4 + 4 * static_cast<size_t>(w) * h; offset += 4)
        if (!IsLowerTileValue(GetInt16(bytes, offset)) || !IsUpperTileValue(GetInt16(bytes, offset + 2)))
            return;
    FloatLower.SetSize(w, h);
    FloatUpper.SetSize(w, h);
    // Centres the block in the view: 640 visible pixels, no scroll, 32 pixel cells and a width of
    // 5 give column 10 - 2 = 8.
    const int32_t x0 = (VisibleWidth() / 2 + ScrollX) / CellSize - w / 2;
    const int32_t y0 = (VisibleHeight() / 2 + ScrollY) / CellSize - h / 2;
    InvalidateAnts();
    Selection = {x0, y0, x0 + w, y0 + h};
    // Taken before the block is written, so that moving or clearing it brings back the tiles it
    // covers and not the plain ones that a lifted block leaves.
    SavedLower.CopyFrom(*Map->LowerLayer);
    SavedUpper.CopyFrom(*Map->UpperLayer);
    UndoManager.Push(*Map);
    Map->Modified = true;
    size_t offset = 4;
    for (int32_t x = 0; x < w; ++x)
        for (int32_t y = 0; y < h; ++y, offset += 4) {
            const int32_t lower = GetInt16(bytes, offset);
            const int32_t upper = GetInt16(bytes, offset + 2);
            FloatLower.SetChip(x, y, lower);
            FloatUpper.SetChip(x, y, upper);
            Map->LowerLayer->SetChip(x0 + x, y0 + y, lower);
            Map->UpperLayer->SetChip(x0 + x, y0 + y, upper);
        }
    DrawCells(Selection);
    InvalidateCells(Selection);
    UpdateSelectArea();
}

void TFormMapEditor::ClearTiles()
{
    if (!HasSelection())
        return;
    UndoManager.Push(*Map);
    Map->Modified = true;
    for (int32_t x = Selection.Left; x < Selection.Right; ++x)
        for (int32_t y = Selection.Top; y < Selection.Bottom; ++y) {
            // The saved layers hold what lies under the block: the plain tiles if it was lifted
            // there, the covered ones if it was moved or pasted.
            Map->LowerLayer->SetChip(x, y, SavedLower.GetChip(x, y));
            Map->UpperLayer->SetChip(x, y, SavedUpper.GetChip(x, y));
        }
    DrawCells(Selection);
    InvalidateCells(Selection);
    ClearSelection();
}

// Also run before a shortcut key, since FormChildKey triggers an action only if it is enabled.
void TFormMapEditor::UpdateTileMenu()
{
    Menu_MapChips_Cut->setEnabled(HasSelection());
    Menu_MapChips_Copy->setEnabled(HasSelection());
    Menu_MapChips_Paste->setEnabled(Clipboard().HasFormat(kClipboardMapTiles));
    Menu_MapChips_Clear->setEnabled(HasSelection());
    Menu_MapChips_SelectAll->setEnabled(true);
}

void TFormMapEditor::PopupTileMenu()
{
    // popup() returns at once, so the capture is given up first; moves that follow must not
    // continue a stroke.
    FCaptured = false;
    UpdateTileMenu();
    PopupMenu1->popup(QCursor::pos());
}

void TFormMapEditor::Menu_MapChips_CutClick()
{
    // Copied first, because ClearTiles ends with no selection left to copy.
    CopyTiles();
    ClearTiles();
}

void TFormMapEditor::Menu_MapChips_CopyClick()
{
    CopyTiles();
    ClearSelection();
}

void TFormMapEditor::Menu_MapChips_PasteClick() { PasteTiles(); }

void TFormMapEditor::Menu_MapChips_ClearClick() { ClearTiles(); }

void TFormMapEditor::Menu_MapChips_SelectAllClick()
{
    ClearSelection();
    Selection = {0, 0, Map->Width, Map->Height};
    // Fills the floating block that CopyTiles reads; setting Selection alone would not.
    LiftSelection();
    UpdateSelectArea();
    RefreshCursorPos();
}

// ---------------------------------------------------------------------------------------------
// Keys

bool TFormMapEditor::FormChildKey(QKeyEvent* key)
{
    const bool ctrl = key->modifiers() & Qt::ControlModifier;
    // Handled before the check for a map: Undo does nothing without one, and the key still counts
    // as used.
    if (ctrl && key->key() == Qt::Key_Z) {
        Undo();
        return true;
    }
    if (!Map)
        return false;
    if (IsTileMode() && Tool == TMapTool::Select) {
        UpdateTileMenu();
        QAction* action = nullptr;
        if (ctrl && key->key() == Qt::Key_A)
            action = Menu_MapChips_SelectAll;
        else if (ctrl && key->key() == Qt::Key_C)
            action = Menu_MapChips_Copy;
        else if (ctrl && key->key() == Qt::Key_V)
            action = Menu_MapChips_Paste;
        else if (ctrl && key->key() == Qt::Key_X)
            action = Menu_MapChips_Cut;
        else if (!ctrl && key->key() == Qt::Key_Delete)
            action = Menu_MapChips_Clear;
        if (action && action->isEnabled())
            action->trigger();
        // A known shortcut is used up even if its action is disabled.
        return action != nullptr;
    }
    if (Mode != TMapEditMode::Events)
        return false;
    switch (key->key()) {
    case Qt::Key_Left: MoveEventCursor(-1, 0); return true;
    case Qt::Key_Up: MoveEventCursor(0, -1); return true;
    case Qt::Key_Right: MoveEventCursor(1, 0); return true;
    case Qt::Key_Down: MoveEventCursor(0, 1); return true;
    default: return CursorRect.Left >= 0 && EventMode && EventMode->Key(key);
    }
}

void TFormMapEditor::MoveEventCursor(int32_t dx, int32_t dy)
{
    // There is nothing to move from until a press has chosen a cell.
    if (CursorRect.Left < 0)
        return;
    const int32_t column = CursorRect.Left + dx;
    const int32_t row = CursorRect.Top + dy;
    if (!IsInsideMap(column, row))
        return;
    EraseCursor();
    CursorRect = Bounds(column, row, 1, 1);
    StatusCell = {column, row};
    DrawCursor();
    if (OnCursorMove)
        OnCursorMove(this);
    // The cell is brought fully into view.
    TScrollFrameBar& horizontal = MapFrame->HorzScrollBar();
    TScrollFrameBar& vertical = MapFrame->VertScrollBar();
    // Both positions are read once, before any scrolling, so the checks below judge the view as
    // the user saw it.
    const int32_t h = horizontal.Position();
    const int32_t v = vertical.Position();
    const int32_t pw = horizontal.PageSize();
    const int32_t ph = vertical.PageSize();
    // The cell is cut off or hidden at the right. With 32 pixel cells, a page of 330 and no
    // scroll, column 10 is partly seen, and the position becomes 352 - 330 = 22.
    if (column >= (h + pw) / CellSize)
        horizontal.SetPosition(column * CellSize + CellSize - pw);
    if (row >= (v + ph) / CellSize)
        vertical.SetPosition(row * CellSize + CellSize - ph);
    // The cell is cut off or hidden at the left: at position 100, column 3 starts at 96, which
    // becomes the new position. If the page is too small for a whole cell, this later step wins
    // and shows its left edge.
    if (h / CellSize >= column)
        horizontal.SetPosition(column * CellSize);
    if (v / CellSize >= row)
        vertical.SetPosition(row * CellSize);
}
