#pragma once
// "Modifier les HP": heroes gain or lose hit points, a fixed amount or the amount a variable
// holds; a loss may kill.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"
#include "events/commands/HeroChange.h"

namespace Ui { class TFormEvCmd10460; }

struct TEvCmd10460Values {
    THeroChange Change;
    int32_t Kill = 0;  // a hero whose HP fall to zero dies
};

class TFormEvCmd10460 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10460(QWidget* owner);
    ~TFormEvCmd10460() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10460> FUi;
    TEvCmd10460Values FValues;
    TEvCmdSelector FSelector;
};
