/*
 * Picks a battle backdrop and previews it unscaled at 320 pixels wide.
 */
#include "shell/SelBackdrop.h"

namespace {

const TGraphicPickerKind kKind = {"Sélectionnez le fond de combat", "Backdrop", {545, 313}, {324, 244}, {}, false, true};

}  // namespace

TFormSelBackdrop::TFormSelBackdrop(QWidget* owner) : TFormSelGraphic(owner, kKind)
{
    setObjectName(QStringLiteral("FormSelBackdrop"));
}

void TFormSelBackdrop::PaintPreview(QPainter& canvas)
{
    // The height comes from the loaded picture, since this kind gives no fixed size.
    PaintSheet(canvas, 320, 256, Bounds(0, 0, 320, Sheet.Height()));
}
