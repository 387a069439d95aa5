/*
 * Shows one page of map tiles in a scrolling frame and lets the user pick a block of them. Board
 * holds the page with its selection frame drawn in, and painting only copies it, shifted by the
 * scroll position. Selection and scroll position are remembered for each page. The selection shown
 * must therefore change between EraseFrame and DrawFrame, or the old frame stays in the board. A
 * press starts a drag and two timers, moves stretch the selection, and a release reports it
 * through OnChange.
 */
#include "shell/ChipSelector.h"

#include <algorithm>

#include <QCursor>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include "TOV_RT/GR_ChipSet.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/TilePalette.h"
#include "TOV_RT/ZD_Map.h"
#include "controls/BoardCanvas.h"
#include "controls/OpaquePaint.h"
#include "controls/ScreenCursors.h"
#include "controls/ScrollFrame.h"
#include "controls/WheelMaster.h"
#include "platform/Numbers.h"
#include "platform/qt/WindowPosition.h"
#include "shell/QtRoutines.h"
#include "ui_ChipSelector.h"

namespace {

constexpr int32_t kBoardWidth = 192;
constexpr int32_t kBoardHeight = 1536;
// A drag selects at most six rows (the page has six columns).
constexpr int32_t kMaxDragRows = 5;
// The frame colours are the map editor's cursor colours of the matching modes.
constexpr std::array<TColor, 4> kPageColors = {0x0080FF80, 0x00FFC080, 0x0080FFFF, 0x00000000};

}  // namespace

TFormChipSelector::TFormChipSelector(QWidget* owner)
    : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormChipSelector>())
{
    FUi->setupUi(this);
    setWindowFlags(Qt::Widget);
    ScrollFrame1 = FUi->ScrollFrame1;
    Background = FUi->Background;
    PaintBox = FUi->PaintBox;
    DummyPaintBox = FUi->DummyPaintBox;
    // Changing the parent hides a widget in Qt, hence the show that follows.
    Background->setParent(ScrollFrame1->viewport());
    Background->show();
    ScrollFrame1->SetColor(palette().color(QPalette::Dark));
    ScrollFrame1->VertScrollBar().SetIncrement(16);
    // Hidden at first; FitFrameWidth brings it back when the window is too narrow.
    ScrollFrame1->HorzScrollBar().SetVisible(false);
    PaintBox->setCursor(ScreenCursorEntry(6));
    DummyPaintBox->setAttribute(Qt::WA_TransparentForMouseEvents);
    DummyPaintBox->setGeometry(0, 0, 0, 0);
    Board.SetSize(kBoardWidth, kBoardHeight);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    // How long moves are ignored after a press, so that a slightly shaken click still picks one
    // tile.
    Timer1->setInterval(150);
    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    // The pace of scrolling during a drag, 25 steps a second.
    Timer2->setInterval(40);
    WheelMaster1 = new TWheelMaster(this);
    WheelMaster1->setObjectName("WheelMaster1");

    connect(ScrollFrame1, &TScrollFrame::OnChange, this, &TFormChipSelector::ScrollFrame1Change);
    connect(ScrollFrame1, &TScrollFrame::OnResize, this, &TFormChipSelector::ScrollFrame1Resize);
    connect(PaintBox, &TOpaquePaintBox::OnPaint, this, &TFormChipSelector::PaintBoxPaint);
    connect(Background, &TOpaquePaintBox::OnPaint, this, &TFormChipSelector::BackgroundPaint);
    // Both boxes share the handlers, so a press beside the tiles works too: ClampedCellAt brings
    // it to the nearest cell.
    for (TOpaquePaintBox* box : {PaintBox, Background}) {
        connect(box, &TOpaquePaintBox::OnMouseDown, this,
                [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) { BoxMouseDown(button, x, y); });
        connect(box, &TOpaquePaintBox::OnMouseMove, this,
                [this](Qt::KeyboardModifiers, int x, int y) { BoxMouseMove(x, y); });
        connect(box, &TOpaquePaintBox::OnMouseUp, this, [this](Qt::MouseButton button) {
            // The middle button belongs to WheelMaster1; its release must not end a drag.
            if (button != Qt::MiddleButton)
                BoxMouseUp();
        });
    }
    connect(Timer1, &QTimer::timeout, this, &TFormChipSelector::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &TFormChipSelector::Timer2Timer);
    connect(WheelMaster1, &TWheelMaster::OnScrolled, this, [this] { ScrollFrame1->setFocus(); });

    // Width less client width is what the frame's border and bars take, so the client area becomes
    // exactly as wide as the board.
    ScrollFrame1->setFixedWidth(ScrollFrame1->width() - ScrollFrame1->ClientWidth() + kBoardWidth);
    resize(ScrollFrame1->width(), height());
    // SetPage returns early if page 3 is already current, so the layout is also run directly
    // afterwards.
    ResetSelections();
    // Nothing shows until a map is given.
    UpdateLayout();
}

TFormChipSelector::~TFormChipSelector() = default;

int32_t TFormChipSelector::TileValueAt(int32_t column, int32_t row) const
{
    return ::TileValueAt(Page, column, row);
}

TPoint TFormChipSelector::FindTileValue(int32_t value) const { return ::FindTileValue(Page, value); }

bool TFormChipSelector::HasTiles() const { return Map && Map->Width > 0; }

void TFormChipSelector::SetPage(uint8_t page)
{
    // Choosing the current page again neither redraws nor calls OnChange.
    if (page == Page)
        return;
    Page = page;
    UpdateLayout();
    if (OnChange)
        OnChange(this);
}

// Sets the selection of the current page only, and does not call OnChange.
void TFormChipSelector::SetSelection(const TRect& rect)
{
    EraseFrame();
    PageSelection[Page] = rect;
    DrawFrame();
}

void TFormChipSelector::ResetSelections()
{
    PageScroll.fill({0, 0});
    // Right and bottom are exclusive: this is the top left tile alone.
    PageSelection.fill({0, 0, 1, 1});
    // Comes after the fills, because it lays out the page from them and may call OnChange.
    SetPage(3);
}

void TFormChipSelector::UpdateLayout()
{
    // The bars' changes report positions on the way; the page's own are set last.
    const TPoint scroll = PageScroll[Page];
    TScrollFrameBar& horizontal = ScrollFrame1->HorzScrollBar();
    TScrollFrameBar& vertical = ScrollFrame1->VertScrollBar();
    if (HasTiles()) {
        const int32_t rows = PaletteRows(Page);
        PaintBox->setGeometry(0, 0, kBoardWidth, rows * kPaletteTileSize);
        vertical.SetRange(rows * kPaletteTileSize);
        horizontal.SetRange(kBoardWidth);
        // This can reach ScrollFrame1Change, which overwrites PageScroll[Page]; scroll is a copy,
        // so the vertical position is still right on the next line.
        horizontal.SetPosition(scroll.X);
        vertical.SetPosition(scroll.Y);
    } else {
        // An empty box leaves only the hatched background to be seen.
        PaintBox->setGeometry(0, 0, 0, 0);
        vertical.SetRange(0);
        horizontal.SetRange(0);
    }
    RedrawPalette();
}

void TFormChipSelector::RedrawPalette()
{
    // All tiles first and the frame after them, since the tiles would cover it.
    for (int32_t row = 0; row < PaletteRows(Page); ++row)
        for (int32_t column = 0; column < PaletteColumns(Page); ++column)
            DrawTile(column, row);
    DrawFrame();
    // DrawFrame marks only the selected cells for painting, and nothing when there is no frame;
    // the whole box has changed here.
    PaintBox->update();
}

void TFormChipSelector::DrawTile(int32_t column, int32_t row)
{
    // Without a map or a loaded chip set the board is left untouched.
    if (!Map || Map->ChipSetId <= 0 || !Map->ChipSetGraphic->ChipSet)
        return;
    const int32_t value = TileValueAt(column, row);
    if (value < 0)
        return;
    // Upper tiles show their transparent colour as background.
    Map->ChipSetGraphic->SetTransparent(false);
    Map->ChipSetGraphic->DrawTile(Board, column * kPaletteTileSize, row * kPaletteTileSize, kPaletteTileSize, false,
                                  value, 0);
}

void TFormChipSelector::DrawFrame()
{
    const TRect& selection = PageSelection[Page];
    // A selection wholly outside the page gets no frame.
    if (!HasTiles() || Intersect(selection, {0, 0, PaletteColumns(Page), PaletteRows(Page)}).IsEmpty())
        return;
    DrawCursorFrame(Board, kPageColors[Page], ScaleRect(selection, kPaletteTileSize));
    InvalidateCells(selection);
}

void TFormChipSelector::EraseFrame()
{
    // The frame is removed by drawing the tiles under it again, so the cells are first cut to
    // those the page really has.
    const TRect cells = Intersect(PageSelection[Page], {0, 0, PaletteColumns(Page), PaletteRows(Page)});
    if (cells.IsEmpty())
        return;
    for (int32_t row = cells.Top; row < cells.Bottom; ++row)
        for (int32_t column = cells.Left; column < cells.Right; ++column)
            DrawTile(column, row);
    InvalidateCells(cells);
}

void TFormChipSelector::InvalidateCells(const TRect& cells)
{
    // From cells to board pixels, then less the scroll position to get places in the box: pixel
    // row 160 scrolled by 100 is marked at 60.
    const TRect pixels = ScaleRect(cells, kPaletteTileSize);
    PaintBox->update(pixels.Left - ScrollFrame1->HorzScrollBar().Position(),
                     pixels.Top - ScrollFrame1->VertScrollBar().Position(), pixels.Width(), pixels.Height());
}

void TFormChipSelector::resizeEvent(QResizeEvent* event)
{
    TFormZynBase::resizeEvent(event);
    FitFrameWidth();
}

void TFormChipSelector::FitFrameWidth()
{
    const int32_t frameExtra = ScrollFrame1->width() - ScrollFrame1->ClientWidth();
    // Without room for six tiles beside the frame's own bars, the frame scrolls sideways too.
    const bool narrow = width() < frameExtra + kBoardWidth;
    // Both settings are made only when they differ. A change of width can come back here through
    // ScrollFrame1Resize, and the comparison ends that round.
    if (ScrollFrame1->HorzScrollBar().Visible() != narrow)
        ScrollFrame1->HorzScrollBar().SetVisible(narrow);
    // If the frame's own parts take 20 pixels, 212 are needed: a window 250 wide gets a frame of
    // 212, one 200 wide gets a frame of 200 and the horizontal bar.
    const int32_t frameWidth = narrow ? width() : frameExtra + kBoardWidth;
    if (ScrollFrame1->width() != frameWidth)
        ScrollFrame1->setFixedWidth(frameWidth);
}

void TFormChipSelector::ScrollFrame1Resize()
{
    // Timer2Timer also reads these page sizes, to find the right and bottom edges.
    ScrollFrame1->VertScrollBar().SetPageSize(ScrollFrame1->ClientHeight());
    ScrollFrame1->HorzScrollBar().SetPageSize(ScrollFrame1->ClientWidth());
    // The background must be fitted to the viewport by hand whenever the frame changes size.
    Background->setGeometry(ScrollFrame1->viewport()->rect());
    FitFrameWidth();
}

void TFormChipSelector::ScrollFrame1Change()
{
    // With no tiles the bars are reset to an empty range; storing that position would lose the one
    // remembered for the page.
    if (!HasTiles())
        return;
    PageScroll[Page] = {ScrollFrame1->HorzScrollBar().Position(), ScrollFrame1->VertScrollBar().Position()};
    PaintBox->update();
}

void TFormChipSelector::PaintBoxPaint(QPainter& canvas)
{
    DrawBoardTo(canvas, Board, -ScrollFrame1->HorzScrollBar().Position(), -ScrollFrame1->VertScrollBar().Position());
}

void TFormChipSelector::BackgroundPaint(QPainter& canvas) { PaintHatchedBackground(canvas, 0, 0); }

// Turns a place in the box into a cell, with anything outside going to the nearest one. The page
// must have at least one row, which BoxMouseDown checks before it starts a drag.
TPoint TFormChipSelector::ClampedCellAt(int32_t x, int32_t y) const
{
    const int32_t column = (x + ScrollFrame1->HorzScrollBar().Position()) / kPaletteTileSize;
    const int32_t row = (y + ScrollFrame1->VertScrollBar().Position()) / kPaletteTileSize;
    return {Clamp(column, 0, PaletteColumns(Page) - 1), Clamp(row, 0, PaletteRows(Page) - 1)};
}

void TFormChipSelector::BoxMouseDown(Qt::MouseButton button, int32_t x, int32_t y)
{
    // Tested before Dragging, so the middle button never cancels a drag.
    if (button == Qt::MiddleButton) {
        WheelMaster1->Start(ScrollFrame1);
        return;
    }
    if (Dragging) {
        // A second button cancels the drag.
        EndDrag();
        // The drag is already over at this point, so the releases that follow do nothing, and the
        // earlier selection returns without a call of OnChange.
        EraseFrame();
        PageSelection[Page] = SavedSelection;
        DrawFrame();
        return;
    }
    // A press is ignored while a widget holds the mouse, and on a page without tiles.
    if (QWidget::mouseGrabber() || !HasTiles() || PaletteRows(Page) == 0)
        return;
    ScrollFrame1->setFocus();
    Dragging = true;
    EraseFrame();
    // Kept before it is overwritten, for a second button to bring back.
    SavedSelection = PageSelection[Page];
    DragStart = ClampedCellAt(x, y);
    // Both corners count as selected, so the same cell twice is one tile.
    PageSelection[Page] = PointsToRect(DragStart, DragStart);
    DrawFrame();
    Timer1->start();
    Timer2->start();
}

void TFormChipSelector::Timer1Timer()
{
    // A QTimer repeats by itself, so this makes it a single delay. It stops before the refresh
    // because BoxMouseMove ignores moves while it is active.
    Timer1->stop();
    RefreshCursorPos();
}

void TFormChipSelector::BoxMouseMove(int32_t x, int32_t y)
{
    // Page 2 picks single tiles.
    if (!Dragging || Timer1->isActive() || Page > 1)
        return;
    EraseFrame();
    TPoint cell = ClampedCellAt(x, y);
    // Starting on row 10 the other corner stays within rows 5 to 15, so at most six rows are
    // taken, the first included. The cell was already on the page and only moves towards the
    // start, so it stays there.
    cell.Y = Clamp(cell.Y, DragStart.Y - kMaxDragRows, DragStart.Y + kMaxDragRows);
    PageSelection[Page] = PointsToRect(DragStart, cell);
    DrawFrame();
}

void TFormChipSelector::EndDrag()
{
    Dragging = false;
    Timer1->stop();
    Timer2->stop();
}

void TFormChipSelector::BoxMouseUp()
{
    // Releases also arrive without a drag, for example after a cancelled one, and must not call
    // OnChange.
    if (!Dragging)
        return;
    EndDrag();
    if (OnChange)
        OnChange(this);
}

// Lets other code end a running drag as if the button had been released.
void TFormChipSelector::ReleaseMouse() { BoxMouseUp(); }

void TFormChipSelector::Timer2Timer()
{
    RefreshCursorPos();
    // Read from the cursor itself, because a mouse held still sends no moves while the page should
    // go on scrolling.
    const QPoint p = PaintBox->mapFromGlobal(QCursor::pos());
    const int32_t pageWidth = ScrollFrame1->HorzScrollBar().PageSize();
    const int32_t pageHeight = ScrollFrame1->VertScrollBar().PageSize();
    // Each argument is above 0 only within 16 pixels of its edge or beyond it: x = 4 gives 12 at
    // the left, and x = 190 on a page 192 wide gives 14 at the right.
    ScrollFrame1->ScrollBy(-AutoScrollStep(16 - p.x()), 0);
    ScrollFrame1->ScrollBy(0, -AutoScrollStep(16 - p.y()));
    ScrollFrame1->ScrollBy(AutoScrollStep(p.x() - pageWidth + 16), 0);
    ScrollFrame1->ScrollBy(0, AutoScrollStep(p.y() - pageHeight + 16));
}

void TFormChipSelector::wheelEvent(QWheelEvent* event)
{
    // The wheel must not move the page under a drag.
    if (QWidget::mouseGrabber() || Dragging)
        return;
    const int32_t delta = event->angleDelta().y();
    // Each event scrolls 16 pixels, the bar's own increment, however large delta is; a negative
    // delta goes down.
    if (delta != 0)
        ScrollFrame1->ScrollBy(0, delta < 0 ? 16 : -16);
    event->accept();
}
