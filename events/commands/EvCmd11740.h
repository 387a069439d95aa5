#pragma once
// "Modifier le taux de rencontres": how often monsters attack on the current map.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd11740; }

class TFormEvCmd11740 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd11740(QWidget* owner);
    ~TFormEvCmd11740() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd11740> FUi;
    int32_t FRate = 25;
    TEvCmdSelector FSelector;
};
