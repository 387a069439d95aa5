#pragma once
// The interface picture picker: the pictures of the Frame folder, the chosen one's 320 x 240
// screen shown at full size. Used for the battle frames of terrains and for the menus.
#include "shell/SelGraphic.h"

class TFormSelAccessory : public TFormSelGraphic {
    Q_OBJECT

public:
    explicit TFormSelAccessory(QWidget* owner);

protected:
    void PaintPreview(QPainter& canvas) override;
};
