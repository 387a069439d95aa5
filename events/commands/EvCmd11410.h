#pragma once
// The wait command's dialog: a time in tenths of a second, or until a key is pressed.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd11410; }

struct TWaitValues {
    int32_t Duration = 10;  // tenths of a second
    int32_t KeyFlag = 0;    // 1: until a key is pressed
};

class TFormEvCmd11410 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd11410(QWidget* owner);
    ~TFormEvCmd11410() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd11410> FUi;
    TWaitValues FValues;
    TEvCmdSelector FSelector;
};
