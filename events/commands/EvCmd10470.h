#pragma once
// "Modifier les MP": heroes gain or lose magic points, a fixed amount or the amount a variable
// holds.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"
#include "events/commands/HeroChange.h"

namespace Ui { class TFormEvCmd10470; }

struct TEvCmd10470Values {
    THeroChange Change;
};

class TFormEvCmd10470 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10470(QWidget* owner);
    ~TFormEvCmd10470() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10470> FUi;
    TEvCmd10470Values FValues;
    TEvCmdSelector FSelector;
};
