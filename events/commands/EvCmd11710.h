#pragma once
// "Modifier le chipset de la carte": the current map takes another tile set.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd11710; }

class TFormEvCmd11710 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd11710(QWidget* owner);
    ~TFormEvCmd11710() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd11710> FUi;
    int32_t FChipSet = 1;
    TEvCmdSelector FSelector;
};
