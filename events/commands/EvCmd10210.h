#pragma once
// The switch command's dialog: turns on, turns off or toggles one switch, a range of switches
// or the switch whose id a variable holds.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd10210; }

struct TSwitchValues {
    int32_t Mode = 0;  // 0 one switch, 1 a range, 2 the switch a variable names
    int32_t Single = 1;
    int32_t First = 1;
    int32_t Last = 1;
    int32_t Variable = 1;
    int32_t OtherFirst = 0;  // parameters 1 and 2 with a mode that no button stands for
    int32_t OtherSecond = 0;
    int32_t Operation = 0;  // 0 on, 1 off, 2 toggle
};

class TFormEvCmd10210 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10210(QWidget* owner);
    ~TFormEvCmd10210() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10210> FUi;
    TSwitchValues FValues;
    TEvCmdSelector FSelector;
};
