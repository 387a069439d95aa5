/*
 * Sets the shared graphic picker up for the Frame folder and previews the top-left 320 x 240
 * pixels of the chosen sheet.
 */
#include "database/SelAccessory.h"

namespace {

const TGraphicPickerKind kKind = {"Sélectionnez l'interface", "Frame", {545, 345}, {324, 244}, {320, 240}, false, true};

}  // namespace

TFormSelAccessory::TFormSelAccessory(QWidget* owner) : TFormSelGraphic(owner, kKind)
{
    setObjectName(QStringLiteral("FormSelAccessory"));
}

void TFormSelAccessory::PaintPreview(QPainter& canvas) { PaintSheet(canvas, 320, 240, Bounds(0, 0, 320, 240)); }
