/*
 * Declares a picker that adds only its own preview to the shared window.
 */
#pragma once
// The battle backdrop picker.
#include "shell/SelGraphic.h"

class TFormSelBackdrop : public TFormSelGraphic {
    Q_OBJECT

public:
    explicit TFormSelBackdrop(QWidget* owner);

protected:
    void PaintPreview(QPainter& canvas) override;
};
