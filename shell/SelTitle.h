/*
 * Adapts the shared graphic picker by overriding how its preview is painted.
 */
#pragma once
// The title screen picker.
#include "shell/SelGraphic.h"

class TFormSelTitle : public TFormSelGraphic {
    Q_OBJECT

public:
    explicit TFormSelTitle(QWidget* owner);

protected:
    void PaintPreview(QPainter& canvas) override;
};
