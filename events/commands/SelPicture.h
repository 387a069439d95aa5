#pragma once
// The picture picker of the picture commands: the pictures of the "Picture" folder, the chosen
// one drawn whole in the preview, scaled down to fit when it is larger.
#include "shell/SelGraphic.h"

class TFormSelPicture : public TFormSelGraphic {
    Q_OBJECT

public:
    explicit TFormSelPicture(QWidget* owner);

protected:
    void PaintPreview(QPainter& canvas) override;
};
