/*
 * Shows one layer's tiles on a scrolling board and lets the user choose one. Callers set Map,
 * Layer and TileIndex before showing, since FormShow draws the whole board from them. After that a
 * click redraws just two cells, the old choice and the new. Painting only copies Board to the
 * paint box, so a change to Board shows after an update.
 */
#include "events/commands/SelReplChip.h"

#include <algorithm>

#include <QScrollBar>
#include <QShowEvent>

#include "TOV_RT/GR_ChipSet.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/ZD_Map.h"
#include "controls/BoardCanvas.h"
#include "controls/WheelMaster.h"
#include "ui_SelReplChip.h"

namespace {

constexpr int32_t kSelReplChipTileSize = 32;
constexpr int32_t kColumns = 6;
constexpr int32_t kRows = 24;
constexpr int32_t kTileCount = kColumns * kRows;
constexpr int32_t kSelReplChipBoardWidth = kColumns * kSelReplChipTileSize;
constexpr int32_t kSelReplChipBoardHeight = kRows * kSelReplChipTileSize;
constexpr int32_t kScrollRange = 864;
constexpr int32_t kPageSize = 352;
// The chosen row is shown four rows below the top.
constexpr int32_t kRowsAboveChosen = 4;
constexpr TColor kFrameColor = 0x00FFFFFF;

}  // namespace

// The pointer still belongs to the map. The map's ChipSetGraphic must exist, as it is read without
// a test.
TZynChipSetGraphic* ReplaceTileRenderer(TZynMap* map)
{
    return map && map->ChipSetGraphic->ChipSet ? map->ChipSetGraphic.get() : nullptr;
}

// Index 7 gives 10007 on layer 1 and 5007 on any other layer.
int32_t ReplaceTileValue(int32_t layer, int32_t index) { return (layer == 1 ? 10000 : 5000) + index; }

bool IsReplaceTileIndex(int32_t index) { return index >= 0 && index < kTileCount; }

TFormSelReplChip::TFormSelReplChip(QWidget* owner)
    : TFormZynBase(owner), WheelMaster1(new TWheelMaster(this)), FUi(std::make_unique<Ui::TFormSelReplChip>())
{
    FUi->setupUi(this);
    WheelMaster1->setObjectName(QStringLiteral("WheelMaster1"));
    Board.SetSize(kSelReplChipBoardWidth, kSelReplChipBoardHeight);
    TScrollFrame* frame = FUi->ScrollFrame1;
    // Inside the viewport the box is clipped to the visible part. A change of parent hides a
    // widget, hence the show below.
    FUi->PaintBox1->setParent(frame->viewport());
    FUi->PaintBox1->setGeometry(0, 0, kSelReplChipBoardWidth, kSelReplChipBoardHeight);
    FUi->PaintBox1->show();
    frame->HorzScrollBar().SetVisible(false);
    const int border = 2 * frame->frameWidth();
    // Leaves room for the full board width beside the vertical bar, and for 352 pixels of height,
    // which is 11 rows of 32.
    frame->setFixedSize(kSelReplChipBoardWidth + border + frame->BarWidget(Qt::Vertical)->sizeHint().width(), kPageSize + border);
    frame->VertScrollBar().SetIncrement(kSelReplChipTileSize);
    frame->VertScrollBar().SetRange(kScrollRange);
    frame->VertScrollBar().SetPageSize(kPageSize);

    connect(FUi->PaintBox1, &TOpaquePaintBox::OnPaint, this,
            [this](QPainter& canvas) { DrawBoardTo(canvas, Board, 0, 0); });
    connect(FUi->PaintBox1, &TOpaquePaintBox::OnMouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) { PaintBox1MouseDown(button, x, y); });
    connect(FUi->PaintBox1, &TOpaquePaintBox::OnDblClick, FUi->ButtonOk, &QPushButton::click);
    connect(frame, &TScrollFrame::OnChange, this, &TFormSelReplChip::ScrollFrame1Change);
    connect(WheelMaster1, &TWheelMaster::OnScrolled, this, [this] { FUi->PaintBox1->setFocus(); });
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFormSelReplChip::~TFormSelReplChip() = default;

void TFormSelReplChip::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // Only the program's own shows redraw and scroll; a restored window keeps its place.
    if (!event->spontaneous())
        FormShow();
}

void TFormSelReplChip::FormShow()
{
    for (int32_t index = 0; index < kTileCount; ++index)
        DrawCell(index, index == TileIndex);
    FUi->PaintBox1->update();
    // A damaged index scrolls to the nearest tile.
    const int32_t row = std::clamp(TileIndex, 0, kTileCount - 1) / kColumns;
    // Tile 50 is in row 8, so the position is (8 - 4) * 32 = 128. Rows 0 to 3 ask for a negative
    // position.
    FUi->ScrollFrame1->VertScrollBar().SetPosition((row - kRowsAboveChosen) * kSelReplChipTileSize);
}

void TFormSelReplChip::DrawCell(int32_t index, bool framed)
{
    // A damaged TileIndex ends here, so the click handler can unframe the old choice without
    // testing it.
    if (!IsReplaceTileIndex(index))
        return;
    // Tile 8 is column 2 of row 1, so its cell starts at 64, 32.
    const TRect cell = Bounds(index % kColumns * kSelReplChipTileSize, index / kColumns * kSelReplChipTileSize, kSelReplChipTileSize, kSelReplChipTileSize);
    // Filling first wipes the old frame and leaves the cell black when there is no renderer.
    FillBoardRect(Board, cell, 0);
    if (TZynChipSetGraphic* renderer = ReplaceTileRenderer(Map)) {
        renderer->SetTransparent(false);
        renderer->DrawTile(Board, cell.Left, cell.Top, kSelReplChipTileSize, false, ReplaceTileValue(Layer, index), 0);
    }
    if (framed)
        DrawCursorFrame(Board, kFrameColor, cell);
}

void TFormSelReplChip::PaintBox1MouseDown(Qt::MouseButton button, int x, int y)
{
    // The middle button starts wheel scrolling and leaves the choice alone.
    if (button == Qt::MiddleButton) {
        WheelMaster1->Start(FUi->ScrollFrame1);
        return;
    }
    FUi->PaintBox1->setFocus();
    // Without this test x = 192 would give column 6, the first tile of the next row, and y = 768
    // an index past the last tile.
    if (x < 0 || y < 0 || x >= kSelReplChipBoardWidth || y >= kSelReplChipBoardHeight)
        return;
    // The old cell must be redrawn before TileIndex changes, or its frame would stay.
    DrawCell(TileIndex, false);
    TileIndex = y / kSelReplChipTileSize * kColumns + x / kSelReplChipTileSize;
    DrawCell(TileIndex, true);
    FUi->PaintBox1->update();
}

void TFormSelReplChip::ScrollFrame1Change()
{
    // The box itself moves, so mouse positions stay board positions however far it is scrolled.
    FUi->PaintBox1->move(0, -FUi->ScrollFrame1->VertScrollBar().Position());
}
