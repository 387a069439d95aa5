#pragma once
// The face picker: one of the sixteen faces of a face set.
#include <cstdint>

#include "shell/SelGraphic.h"

class TFormSelFace : public TFormSelGraphic {
    Q_OBJECT

public:
    explicit TFormSelFace(QWidget* owner);

    // The face, 0 to 15: four across, four down.
    int32_t Index = 0;

protected:
    void PaintPreview(QPainter& canvas) override;
    void PreviewMouseDown(int x, int y) override;
};
