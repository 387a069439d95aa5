/*
 * Configures the graphic picker for "Title" pictures and paints its preview through PaintSheet at
 * a fixed 320 by 240.
 */
#include "shell/SelTitle.h"

namespace {

const TGraphicPickerKind kSelTitleKind = {"Fond de l'écran titre", "Title", {545, 345}, {324, 244}, {320, 240}, false, true};

}  // namespace

TFormSelTitle::TFormSelTitle(QWidget* owner) : TFormSelGraphic(owner, kSelTitleKind)
{
    setObjectName(QStringLiteral("FormSelTitle"));
}

void TFormSelTitle::PaintPreview(QPainter& canvas)
{
    PaintSheet(canvas, 320, 240, Bounds(0, 0, 320, 240));
}
