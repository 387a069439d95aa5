/*
 * Declares a picker that gives the shared window nothing but its preview.
 */
#pragma once
// The game-over screen picker.
#include "shell/SelGraphic.h"

class TFormSelGameOver : public TFormSelGraphic {
    Q_OBJECT

public:
    explicit TFormSelGameOver(QWidget* owner);

protected:
    void PaintPreview(QPainter& canvas) override;
};
