/*
 * Sets up the shared graphic picker for "Panorama" pictures and replaces its preview. PaintPreview
 * composes the whole picture on a board as large as the frame's client area, then draws that board
 * to the canvas.
 */
#include "shell/SelPanorama.h"

#include "TOV_RT/Routines.h"
#include "controls/BoardCanvas.h"
#include "controls/ScrollFrame.h"
#include "ui_SelGraphic.h"

namespace {

const TGraphicPickerKind kSelPanoramaKind = {"Sélectionnez un arrière-plan", "Panorama", {545, 345}, {324, 244}, {}, false, true};

}  // namespace

TFormSelPanorama::TFormSelPanorama(QWidget* owner) : TFormSelGraphic(owner, kSelPanoramaKind)
{
    setObjectName(QStringLiteral("FormSelPanorama"));
}

void TFormSelPanorama::PaintPreview(QPainter& canvas)
{
    const TScrollFrame* frame = FUi->ScrollFrame1;
    // The size is read at each paint, so the board follows the frame.
    TCorviaBoard board;
    board.SetSize(frame->ClientWidth(), frame->ClientHeight());
    // Shrunk with its proportions kept only when larger than the view, and centred.
    const TRect fitted = FitRect({0, 0, board.GetWidth(), board.GetHeight()}, Sheet.GetBoundsRect());
    board.StretchDrawSheet(fitted, Sheet, Sheet.GetBoundsRect());
    DrawBoardTo(canvas, board, 0, 0);
}
