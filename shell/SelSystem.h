#pragma once
// The system graphic picker: the system graphic with the menu's wallpaper style and the
// message font, or, in its second mode, the second system graphic alone.
#include <cstdint>
#include <memory>

#include "shell/SelGraphic.h"

namespace Ui {
class TFormSelSystemOptions;
}

class TFormSelSystem : public TFormSelGraphic {
    Q_OBJECT

public:
    explicit TFormSelSystem(QWidget* owner);
    ~TFormSelSystem() override;

    // 0 stretched, 1 tiled.
    int32_t WallpaperStyle = 0;
    // 0 "Lucida Console", 1 the gothic font.
    int32_t FontIndex = 0;
    // Set by the caller: any value but 0 picks the second system graphic.
    int32_t System2Mode = 0;

    void FormShow() override;

protected:
    void PaintPreview(QPainter& canvas) override;

private:
    std::unique_ptr<Ui::TFormSelSystemOptions> FOptionsUi;
};
