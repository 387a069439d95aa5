/*
 * Picks a game-over picture and previews the top-left 320 x 240 of a sheet set to that same size,
 * without scaling.
 */
#include "shell/SelGameOver.h"

namespace {

const TGraphicPickerKind kSelGameOverKind = {"Sélectionnez l'écran de fin de partie", "GameOver", {545, 345}, {324, 244}, {320, 240}, false, true};

}  // namespace

TFormSelGameOver::TFormSelGameOver(QWidget* owner) : TFormSelGraphic(owner, kSelGameOverKind)
{
    setObjectName(QStringLiteral("FormSelGameOver"));
}

void TFormSelGameOver::PaintPreview(QPainter& canvas)
{
    PaintSheet(canvas, 320, 240, Bounds(0, 0, 320, 240));
}
