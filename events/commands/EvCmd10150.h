#pragma once
// The number input command's dialog: how many digits the player enters and the variable that
// receives the number.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd10150; }

struct TNumberInputValues {
    int32_t Digits = 1;
    int32_t Variable = 1;
};

class TFormEvCmd10150 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10150(QWidget* owner);
    ~TFormEvCmd10150() override;

    void FormShow();
    // The variable picker.
    void DashBox1Click();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10150> FUi;
    TNumberInputValues FValues;
    TEvCmdSelector FSelector;
};
