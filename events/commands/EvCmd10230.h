#pragma once
// "Modifier chrono": sets one of the two timers to a time or to the seconds a variable holds,
// starts it or stops it.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd10230; }

class TFormEvCmd10230 : public TFormEvCmdBase {
    Q_OBJECT

public:
    struct TValues {
        int32_t Operation = 0;  // 0 set, 1 start, 2 stop
        int32_t TimeKind = 0;   // 0 a time, 1 a variable's seconds
        int32_t Seconds = 0;    // 0 to 5999
        int32_t Variable = 1;
        int32_t OtherTime = 0;  // of a kind that no button stands for
        int32_t ShowTimer = 0;
        int32_t InBattles = 0;
        int32_t Timer = 0;  // 0 the first, 1 the second
    };

    explicit TFormEvCmd10230(QWidget* owner);
    ~TFormEvCmd10230() override;

    void FormShow();
    void DialEdit1Change();
    void DialEdit2Change();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10230> FUi;
    TValues FValues;
    TEvCmdSelector FSelector{*this};
};
