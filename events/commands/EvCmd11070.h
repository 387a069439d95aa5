#pragma once
// "Effets météorologiques": rain, snow, fog or a sandstorm over the map, weak to strong, or none.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd11070; }

class TFormEvCmd11070 : public TFormEvCmdBase {
    Q_OBJECT

public:
    struct TValues {
        int32_t Effect = 0;    // 0 none, 1 rain, 2 snow, 3 fog, 4 sandstorm
        int32_t Strength = 1;  // 0 weak, 1 medium, 2 strong
    };

    explicit TFormEvCmd11070(QWidget* owner);
    ~TFormEvCmd11070() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd11070> FUi;
    TValues FValues;
    TEvCmdSelector FSelector{*this};
};
