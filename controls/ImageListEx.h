#pragma once
// An image list that draws its disabled images from a second list (the grey copies of the
// tool bars) and fills itself from one picture strip.
#include <QPointer>

#include "controls/ImageList.h"

class TImageListEx : public TImageList {
public:
    using TImageList::TImageList;

    TImageList* DisabledImages() const { return FDisabledImages; }
    void SetDisabledImages(TImageList* images) { FDisabledImages = images; }

    // Empties the list and cuts Graphic into bands as high as the images, top to bottom; each
    // band gives its images left to right, transparent where it has the colour of its
    // bottom-left pixel.
    void LoadStrip(const QImage& graphic);

protected:
    void DoDraw(int index, QPainter& painter, int x, int y, bool enabled) const override;

private:
    QPointer<TImageList> FDisabledImages;
};
