#pragma once
// "Modifier le niveau": heroes gain or lose levels, a fixed number or the number a variable
// holds, with the level-up message or without it.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"
#include "events/commands/HeroTarget.h"

namespace Ui { class TFormEvCmd10420; }

struct TEvCmd10420Values {
    THeroTarget Target;
    int32_t Operation = 0;   // 0 adds levels, 1 removes them
    int32_t AmountKind = 0;  // 0 the number, 1 the variable's
    int32_t Amount = 1;
    int32_t AmountVariable = 1;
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
