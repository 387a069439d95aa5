/*
 * Loads one picture into each sheet, applies a tone to them all, and draws them in a row on a
 * temporary board that is copied to the painter.
 */
#include "controls/ColorBar.h"

#include "controls/BoardCanvas.h"

TColorBar::TColorBar()
{
    for (int i = 0; i < kColorBarCount; ++i) {
        Sheets[i] = std::make_unique<TCorviaSheet>();
        Sheets[i]->SetSize(kColorBarWidth, kColorBarHeight);
        // Pictures are numbered from 1, sheets from 0.
        Sheets[i]->LoadFromBitmap(ColorBarPicture(i + 1), {0, 0});
    }
}

void TColorBar::SetTone(int32_t red, int32_t green, int32_t blue, int32_t saturation)
{
    for (auto& sheet : Sheets)
        sheet->ColorControl1->SetTone(red, green, blue, saturation, true);
}

void TColorBar::Draw(QPainter& canvas)
{
    TCorviaBoard board;
    board.SetSize(kColorBarWidth * kColorBarCount, 96);
    for (int i = 0; i < kColorBarCount; ++i)
        board.DrawSheet(kColorBarWidth * i, 0, *Sheets[i], {0, 0, kColorBarWidth, kColorBarHeight});
    DrawBoardTo(canvas, board, 0, 0);
}
