/*
 * Draws a face set with a cursor around the chosen face, and turns a press into a new Index.
 */
#include "shell/SelFace.h"

#include "controls/BoardCanvas.h"
#include "controls/ScrollFrame.h"
#include "ui_SelGraphic.h"

namespace {

const TGraphicPickerKind kSelFaceKind = {"Sélectionnez l'apparence du visage", "FaceSet", {417, 345}, {196, 196}, {192, 192}, false, false};

}  // namespace

TFormSelFace::TFormSelFace(QWidget* owner) : TFormSelGraphic(owner, kSelFaceKind)
{
    setObjectName(QStringLiteral("FormSelFace"));
}

void TFormSelFace::PaintPreview(QPainter& canvas)
{
    TCorviaBoard board;
    board.SetSize(192, 192);
    board.DrawSheet(0, 0, Sheet, Sheet.GetBoundsRect());
    // The cursor goes onto the board before the stretch, so it scales with the faces.
    DrawCellCursor(board, Index, 4, 4, {48, 48});
    const TScrollFrame* frame = FUi->ScrollFrame1;
    StretchDrawBoardTo(canvas, board, {0, 0, frame->ClientWidth(), frame->ClientHeight()});
}

void TFormSelFace::PreviewMouseDown(int x, int y)
{
    // A press at (100, 50) gives 1 * 4 + 2 = 6.
    Index = (y / 48) * 4 + x / 48;
    FUi->ScrollFrame1->viewport()->update();
}
