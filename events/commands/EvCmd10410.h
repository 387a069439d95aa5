#pragma once
// "Modifier les points d'expérience": heroes gain or lose experience points, a fixed amount or
// the amount a variable holds, with the level-up message or without it.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"
#include "events/commands/HeroChange.h"

namespace Ui { class TFormEvCmd10410; }

struct TEvCmd10410Values {
    THeroChange Change;
    int32_t Message = 0;  // 1 shows the level-up message
};

class TFormEvCmd10410 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10410(QWidget* owner);
    ~TFormEvCmd10410() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10410> FUi;
    TEvCmd10410Values FValues;
    TEvCmdSelector FSelector;
};
