/*
 * Shows the characters of a set in a 4 x 2 grid and turns a press into the Index that the next
 * paint frames.
 */
#include "shell/SelChar.h"

#include "controls/BoardCanvas.h"
#include "controls/ScrollFrame.h"
#include "ui_SelGraphic.h"

namespace {

const TGraphicPickerKind kSelCharKind = {"Sélectionnez l'apparence sur la carte", "CharSet", {417, 345}, {196, 132}, {288, 256}, true, false};

}  // namespace

TFormSelChar::TFormSelChar(QWidget* owner) : TFormSelGraphic(owner, kSelCharKind)
{
    setObjectName(QStringLiteral("FormSelChar"));
}

void TFormSelChar::PaintPreview(QPainter& canvas)
{
    TCorviaBoard board;
    DrawCharacters(board, Sheet, 1, 2, Index);  // the middle step facing down
    DrawBoardTo(canvas, board, 0, 0);
}

void TFormSelChar::PreviewMouseDown(int x, int y)
{
    // Cells are 48 x 64: a press at (100, 70) gives 2 + 1 * 4 = 6.
    const int32_t index = x / 48 + (y / 64) * 4;
    if (index == Index)
        return;
    Index = index;
    FUi->ScrollFrame1->viewport()->update();
}
