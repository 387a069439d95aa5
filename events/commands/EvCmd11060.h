#pragma once
// "Options de défilement de l'écran": locks or unlocks the screen's following of the hero,
// scrolls the screen by some tiles in a direction, or back to the hero.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd11060; }

class TFormEvCmd11060 : public TFormEvCmdBase {
    Q_OBJECT

public:
    struct TValues {
        int32_t Operation = 0;  // 0 lock, 1 unlock, 2 scroll, 3 back to the origin
        int32_t Direction = 0;  // 0 up, 1 right, 2 down, 3 left
        int32_t Distance = 1;   // tiles, 1 to 100
        int32_t Speed = 4;      // 1 to 6
    };

    explicit TFormEvCmd11060(QWidget* owner);
    ~TFormEvCmd11060() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd11060> FUi;
    TValues FValues;
    int32_t FWait = 1;
    TEvCmdSelector FSelector{*this};
    const TKeptFlag* FWaitBox = nullptr;
};
