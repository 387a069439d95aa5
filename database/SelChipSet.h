#pragma once
// The tile-set picture picker: the pictures of the ChipSet folder, the chosen one shown whole
// at half its size.
#include "shell/SelGraphic.h"

class TFormSelChipSet : public TFormSelGraphic {
    Q_OBJECT

public:
    explicit TFormSelChipSet(QWidget* owner);

protected:
    void PaintPreview(QPainter& canvas) override;
};
