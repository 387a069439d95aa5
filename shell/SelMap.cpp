/*
 * Lets the user pick a cell of a tile palette, which is drawn on Board and shown by a paint box
 * sliding inside a scroll frame. Slot decides which tiles appear, how many rows there are and
 * whether the cursor spans one cell or a 2 x 2 block. ChipSet and Slot must be set before the
 * window is shown, because FormShow sizes and draws the palette from them. A press then stores
 * ChipX and ChipY and redraws the board with the cursor.
 */
#include "shell/SelMap.h"

#include <QPainter>
#include <QShowEvent>

#include "TOV_RT/GR_ChipSet.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/TilePalette.h"
#include "controls/BoardCanvas.h"
#include "ui_SelMap.h"

namespace {

constexpr int32_t kColumns = 6;
constexpr int32_t kSelMapBoardWidth = kColumns * kPaletteTileSize;
constexpr int32_t kLowerRows = 27;
constexpr int32_t kUpperRows = 24;
constexpr int32_t kFirstBlockSlot = 6;
constexpr uint16_t kGridPixel = 0;
constexpr TColor kFrameColor = 0x00FFFFFF;

}  // namespace

TFormSelMap::TFormSelMap(QWidget* owner)
    : TFormZynBase(owner), ChipSetGraphic(std::make_unique<TZynChipSetGraphic>()), FUi(std::make_unique<Ui::TFormSelMap>())
{
    FUi->setupUi(this);
    // Sized for the taller palette, 27 rows against 24, so one board serves both kinds of slot.
    Board.SetSize(kSelMapBoardWidth, kLowerRows * kPaletteTileSize);
    FUi->PaintBox1->setParent(FUi->ScrollFrame1->viewport());
    // Qt hides a widget when its parent changes, so it must be shown again.
    FUi->PaintBox1->show();
    FUi->ScrollFrame1->HorzScrollBar().SetVisible(false);
    FUi->ScrollFrame1->VertScrollBar().SetIncrement(kPaletteTileSize);
    // Keeps what the frame takes around its client area and makes the client area exactly as wide
    // as the board.
    FUi->ScrollFrame1->setFixedWidth(FUi->ScrollFrame1->width() - FUi->ScrollFrame1->ClientWidth() + kSelMapBoardWidth);

    connect(FUi->PaintBox1, &TOpaquePaintBox::OnPaint, this, &TFormSelMap::PaintBox1Paint);
    connect(FUi->PaintBox1, &TOpaquePaintBox::OnMouseDown, this,
            [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) { PaintBox1MouseDown(x, y); });
    connect(FUi->PaintBox1, &TOpaquePaintBox::OnDblClick, FUi->ButtonOk, &QPushButton::click);
    connect(FUi->ScrollFrame1, &TScrollFrame::OnDblClick, FUi->ButtonOk, &QPushButton::click);
    connect(FUi->ScrollFrame1, &TScrollFrame::OnChange, this, &TFormSelMap::ScrollFrame1Change);
    connect(FUi->ScrollFrame1, &TScrollFrame::OnResize, this,
            [this] { FUi->ScrollFrame1->VertScrollBar().SetPageSize(FUi->ScrollFrame1->ClientHeight()); });
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// The header only declares the renderer and the form's controls; deleting them needs the complete
// types included here.
TFormSelMap::~TFormSelMap() = default;

bool TFormSelMap::IsBlockSlot() const { return Slot >= kFirstBlockSlot; }

int32_t TFormSelMap::Rows() const { return IsBlockSlot() ? kUpperRows : kLowerRows; }

void TFormSelMap::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormSelMap::FormShow()
{
    const int32_t height = Rows() * kPaletteTileSize;
    FUi->PaintBox1->setGeometry(0, 0, kSelMapBoardWidth, height);
    // The range equals the paint box's height, so scrolling ends at the last row of the palette in
    // use.
    FUi->ScrollFrame1->VertScrollBar().SetRange(height);
    // The renderer must have the tile set before the tiles are drawn with it.
    ChipSetGraphic->SetChipSet(ChipSet);
    DrawAllTiles();
    FUi->PaintBox1->update();
}

void TFormSelMap::DrawTile(int32_t column, int32_t row)
{
    // Without a tile set there is nothing to draw.
    if (!ChipSet || column < 0 || column >= kColumns || row < 0 || row >= kLowerRows)
        return;
    ChipSetGraphic->SetTransparent(false);
    // Upper tiles are numbered row by row from 10000: column 2, row 3 gives 10000 + 2 + 18 =
    // 10020. Lower cells get their value from TileValueAt.
    const int32_t value = IsBlockSlot() ? 10000 + column + kColumns * row : TileValueAt(0, column, row);
    const int32_t x = column * kPaletteTileSize;
    const int32_t y = row * kPaletteTileSize;
    ChipSetGraphic->DrawTile(Board, x, y, kPaletteTileSize, false, value, 0);
    // The grid: the cell's bottom row and right column.
    FillBoardRect(Board, {x, y + kPaletteTileSize - 1, x + kPaletteTileSize, y + kPaletteTileSize}, kGridPixel);
    FillBoardRect(Board, {x + kPaletteTileSize - 1, y, x + kPaletteTileSize, y + kPaletteTileSize}, kGridPixel);
}

void TFormSelMap::DrawAllTiles()
{
    for (int32_t row = 0; row < Rows(); ++row)
        for (int32_t column = 0; column < kColumns; ++column)
            DrawTile(column, row);
}

void TFormSelMap::PaintBox1MouseDown(int x, int y)
{
    FUi->ScrollFrame1->setFocus();
    const int32_t column = x / kPaletteTileSize;
    const int32_t row = y / kPaletteTileSize;
    // The coordinates themselves are tested for negatives, since integer division turns -1 into 0
    // and would accept it as the first cell.
    if (x < 0 || y < 0 || column >= kColumns || row >= Rows())
        return;
    // A block must fit: its right column and bottom row are inside the page.
    if (IsBlockSlot() && (column >= kColumns - 1 || row >= kUpperRows - 1))
        return;
    // A block can start no further than column 4 and row 22, so that it ends at column 5 and row
    // 23.
    ChipX = column;
    ChipY = row;
    // The cursor is painted into the board itself, so the tiles are redrawn to wipe the previous
    // one.
    DrawAllTiles();
    const int32_t size = (IsBlockSlot() ? 2 : 1) * kPaletteTileSize;
    DrawCursorFrame(Board, kFrameColor, Bounds(ChipX * kPaletteTileSize, ChipY * kPaletteTileSize, size, size));
    FUi->PaintBox1->update();
}

void TFormSelMap::ScrollFrame1Change()
{
    // At position 64 the box sits at y = -64. Mouse positions are relative to the box, so
    // PaintBox1MouseDown needs no scroll offset.
    FUi->PaintBox1->move(0, -FUi->ScrollFrame1->VertScrollBar().Position());
    // The wheel scrolls the frame that holds the focus.
    FUi->ScrollFrame1->setFocus();
}

void TFormSelMap::PaintBox1Paint(QPainter& canvas) { DrawBoardTo(canvas, Board, 0, 0); }
