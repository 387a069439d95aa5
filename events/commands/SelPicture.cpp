/*
 * Sets up the shared graphic picker for pictures and paints its preview, composing the sheet on a
 * board of the preview's size before copying it to the painter.
 */
#include "events/commands/SelPicture.h"

#include <QPaintDevice>
#include <QPainter>

#include "TOV_RT/Routines.h"
#include "controls/BoardCanvas.h"

namespace {

// The sheet takes the size of each picture.
const TGraphicPickerKind kSelPictureKind = {"Sélectionnez une image", "Picture", {545, 313}, {324, 244}, {}, false, true};

}  // namespace

TFormSelPicture::TFormSelPicture(QWidget* owner) : TFormSelGraphic(owner, kSelPictureKind)
{
    setObjectName(QStringLiteral("FormSelPicture"));
}

void TFormSelPicture::PaintPreview(QPainter& canvas)
{
    // The painter draws on the preview's client area.
    const int32_t width = canvas.device()->width();
    const int32_t height = canvas.device()->height();
    TCorviaBoard board;
    board.SetSize(width, height);
    // A sheet without width or height has nothing to fit, so the board is then drawn without a
    // picture.
    if (Sheet.Width() > 0 && Sheet.Height() > 0) {
        const TRect bounds{0, 0, Sheet.Width(), Sheet.Height()};
        board.StretchDrawSheet(FitRect({0, 0, width, height}, bounds), Sheet, bounds);
    }
    DrawBoardTo(canvas, board, 0, 0);
}
