/*
 * Shows the chosen tile-set picture, scaled down, in the preview of the shared graphic picker. The
 * kind table gives the base form its folder and sizes, and PaintPreview is the one step done here.
 */
#include "database/SelChipSet.h"

#include "TOV_RT/GR_ChipSet.h"
#include "controls/BoardCanvas.h"

namespace {

constexpr int32_t kPreviewWidth = TZynChipSetGraphic::kSheetWidth / 2;
constexpr int32_t kPreviewHeight = TZynChipSetGraphic::kSheetHeight / 2;

const TGraphicPickerKind kSelChipSetKind = {"Sélectionnez le chipset",
                                  "ChipSet",
                                  {449, 313},
                                  {kPreviewWidth + 4, kPreviewHeight + 4},
                                  {TZynChipSetGraphic::kSheetWidth, TZynChipSetGraphic::kSheetHeight},
                                  false,
                                  true};

}  // namespace

TFormSelChipSet::TFormSelChipSet(QWidget* owner) : TFormSelGraphic(owner, kSelChipSetKind)
{
    setObjectName(QStringLiteral("FormSelChipSet"));
}

void TFormSelChipSet::PaintPreview(QPainter& canvas)
{
    TCorviaBoard board;
    board.SetSize(kPreviewWidth, kPreviewHeight);
    // The source is the sheet's own bounds, so a picture of another size is still shown entire,
    // squeezed or stretched to fit the board.
    board.StretchDrawSheet({0, 0, kPreviewWidth, kPreviewHeight}, Sheet, Sheet.GetBoundsRect());
    DrawBoardTo(canvas, board, 0, 0);
}
