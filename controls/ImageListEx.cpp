/*
 * Fills an image list from a strip of bands and takes disabled images from a second list when one
 * is set.
 */
#include "controls/ImageListEx.h"

void TImageListEx::LoadStrip(const QImage& graphic)
{
    Clear();
    if (Height() <= 0)
        return;
    // With a height of 16, a 40 pixel strip gives two bands and its last 8 rows are ignored.
    for (int k = 0; k < graphic.height() / Height(); ++k) {
        const QImage band = graphic.copy(0, k * Height(), graphic.width(), Height());
        AddMasked(band, band.pixelColor(0, Height() - 1));
    }
}

void TImageListEx::DoDraw(int index, QPainter& painter, int x, int y, bool enabled) const
{
    // The second list draws as enabled, so its pictures are not greyed again.
    if (!enabled && FDisabledImages)
        FDisabledImages->Draw(painter, x, y, index, true);
    else
        TImageList::DoDraw(index, painter, x, y, enabled);
}
