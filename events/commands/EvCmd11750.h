#pragma once
// "Modifier un carreau": on one layer of the current map, every tile of the tile set's index
// to replace shows the new tile instead.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

class QPainter;
class TScrollFrame;
namespace Ui { class TFormEvCmd11750; }

class TFormEvCmd11750 : public TFormEvCmdBase {
    Q_OBJECT

public:
    struct TValues {
        int32_t Layer = 0;  // 0 lower, 1 upper
        int32_t Replaced = 0;  // plain tile indices, 0 to 143
        int32_t Replacement = 0;
    };

    explicit TFormEvCmd11750(QWidget* owner);
    ~TFormEvCmd11750() override;

    void FormShow();
    // Preview Which (0 the tile to replace, 1 the new tile), black without the map's renderer.
    void ScrollFramePaint(int32_t which, QPainter& canvas);
    // "Définir..." of preview Which: the tile picker.
    void ButtonClick(int32_t which);
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    int32_t& Index(int32_t which);
    TScrollFrame* Preview(int32_t which) const;

    std::unique_ptr<Ui::TFormEvCmd11750> FUi;
    TValues FValues;
    TEvCmdSelector FSelector;
};
