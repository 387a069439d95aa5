#pragma once
// "Flasher l'écran": flashes the screen in a colour once, starts flashing it repeatedly, or stops
// the flashes.
#include <cstdint>
#include <memory>
#include <vector>

#include "events/EvCmdBase.h"
#include "events/commands/EffectTiming.h"
#include "events/commands/RememberedValues.h"

class TKeptDialValue;
namespace Ui { class TFormEvCmd11040; }

struct TEvCmd11040Values {
    int32_t Red = 31;  // 0 to 31 each
    int32_t Green = 31;
    int32_t Blue = 31;
    int32_t Intensity = 31;
    int32_t Time = 5;  // tenths of a second
    int32_t Mode = 0;  // 0 once, 1 start flashing, 2 stop flashing
};

class TFormEvCmd11040 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd11040(QWidget* owner);
    ~TFormEvCmd11040() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void UpdateControls();
    void UpdatePreview();

    std::unique_ptr<Ui::TFormEvCmd11040> FUi;
    TEvCmd11040Values FValues;
    bool FUpdating = false;
    TEffectTiming FTiming{FUpdating, FValues.Time, FValues.Mode};
    TRememberedValues FRemembered;
    // A stored colour past an edit's bounds stays as read until the user changes the edit.
    std::vector<std::unique_ptr<TKeptDialValue>> FKeptValues;
};
