#pragma once
// "Modifier le niveau": heroes gain or lose levels, a fixed number or the number a variable
// holds, with the level-up message or without it.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"
#include "events/commands/HeroChange.h"

namespace Ui { class TFormEvCmd10420; }

struct TEvCmd10420Values {
    THeroChange Change;
    int32_t Message = 0;  // 1 shows the level-up message
};

class TFormEvCmd10420 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10420(QWidget* owner);
    ~TFormEvCmd10420() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10420> FUi;
    TEvCmd10420Values FValues;
    TEvCmdSelector FSelector;
};
