#pragma once
// The character picker: one of the eight characters of a character set.
#include <cstdint>

#include "shell/SelGraphic.h"

class TFormSelChar : public TFormSelGraphic {
    Q_OBJECT

public:
    explicit TFormSelChar(QWidget* owner);

    // The character, 0 to 7: four across, two down.
    int32_t Index = 0;

protected:
    void PaintPreview(QPainter& canvas) override;
    void PreviewMouseDown(int x, int y) override;
};
