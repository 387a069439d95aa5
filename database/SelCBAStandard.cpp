/*
 * Draws one picture's pose strips as a grid and turns a press on that grid back into a strip
 * number, for pickers that differ in folder and cell size. PaintPreview and PreviewMouseDown both
 * count cells from left to right and then down, and Row carries the choice between them, so a
 * change to one must be made in the other.
 */
#include "database/SelCBAStandard.h"

#include "TOV_RT/Routines.h"
#include "controls/BoardCanvas.h"
#include "controls/ScrollFrame.h"
#include "platform/Numbers.h"

namespace {

constexpr int32_t kSelCBAStandardPoseCell = 48;
constexpr int32_t kStrips = 8;

const TGraphicPickerKind kSelCBAStandardKind = {"Sélectionnez la pose",
                                  "BattleCharSet",
                                  {417, 345},
                                  {kSelCBAStandardPoseCell * TFormSelCBAStrip::kColumns + 4, kSelCBAStandardPoseCell * TFormSelCBAStrip::kLines + 4},
                                  {kSelCBAStandardPoseCell * 3, kSelCBAStandardPoseCell * kStrips},
                                  true,
                                  false};

}  // namespace

TFormSelCBAStrip::TFormSelCBAStrip(QWidget* owner, const TGraphicPickerKind& kind, int32_t cell)
    : TFormSelGraphic(owner, kind), FCell(cell), FView(findChild<TScrollFrame*>(QStringLiteral("ScrollFrame1")))
{
}

void TFormSelCBAStrip::PaintPreview(QPainter& canvas)
{
    TCorviaBoard board;
    board.SetSize(kColumns * FCell, kLines * FCell);
    FillBoardRect(board, {0, 0, kColumns * FCell, kLines * FCell}, Sheet.HighPalette[0]);
    for (int32_t row = 0; row < kColumns * kLines; ++row)
        board.DrawSheet((row % kColumns) * FCell, (row / kColumns) * FCell, Sheet, Bounds(0, row * FCell, FCell, FCell));
    DrawCellCursor(board, Row, kColumns, kLines, {FCell, FCell});
    DrawBoardTo(canvas, board, 0, 0);
}

void TFormSelCBAStrip::PreviewMouseDown(int x, int y)
{
    Row = Clamp(y / FCell, 0, kLines - 1) * kColumns + Clamp(x / FCell, 0, kColumns - 1);
    FView->viewport()->update();
}

TFormSelCBAStandard::TFormSelCBAStandard(QWidget* owner) : TFormSelCBAStrip(owner, kSelCBAStandardKind, kSelCBAStandardPoseCell)
{
    setObjectName(QStringLiteral("FormSelCBAStandard"));
}
