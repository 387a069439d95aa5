#pragma once
// "Faire trembler l'écran": shakes the screen for a time, starts shaking it, or stops it.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EffectTiming.h"
#include "events/commands/RememberedValues.h"

namespace Ui { class TFormEvCmd11050; }

struct TEvCmd11050Values {
    int32_t Strength = 5;  // 1 to 9 each
    int32_t Speed = 5;
    int32_t Time = 2;  // tenths of a second
    int32_t Mode = 0;  // 0 for the time, 1 start shaking, 2 stop shaking
};

class TFormEvCmd11050 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd11050(QWidget* owner);
    ~TFormEvCmd11050() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateControls();

    std::unique_ptr<Ui::TFormEvCmd11050> FUi;
    TEvCmd11050Values FValues;
    bool FUpdating = false;
    TEffectTiming FTiming{FUpdating, FValues.Time, FValues.Mode};
    TRememberedValues FRemembered;
};
