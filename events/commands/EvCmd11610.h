#pragma once
// "Demander l'appui d'une touche": stores the code of a pressed key in a variable, for the keys
// chosen, waiting for one or not, and may store the time the player took in another variable.
#include <cstdint>
#include <memory>
#include <vector>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd11610; }

// The command's values in the order of its parameters; flags are 0 or 1.
struct TEvCmd11610Values {
    int32_t KeyVariable = 1;
    int32_t Wait = 1;
    int32_t Arrows = 1;  // the four arrow keys together; no control of its own
    int32_t Decision = 1;
    int32_t Cancel = 1;
    int32_t Digits = 0;
    int32_t Operators = 0;
    int32_t TimeVariable = 1;
    int32_t StoreTime = 0;
    int32_t Shift = 1;
    int32_t Down = 1;
    int32_t Left = 1;
    int32_t Right = 1;
    int32_t Up = 1;

    std::vector<int32_t> Params() const;
};

class TFormEvCmd11610 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd11610(QWidget* owner);
    ~TFormEvCmd11610() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd11610> FUi;
    TEvCmd11610Values FValues;
    TEvCmdSelector FSelector{*this};
};
