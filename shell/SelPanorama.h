#pragma once
// The panorama picker: a map's background picture, shown whole.
#include "shell/SelGraphic.h"

class TFormSelPanorama : public TFormSelGraphic {
    Q_OBJECT

public:
    explicit TFormSelPanorama(QWidget* owner);

protected:
    void PaintPreview(QPainter& canvas) override;
};
