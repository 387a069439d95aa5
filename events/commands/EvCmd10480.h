#pragma once
// "Modifier le statut": inflicts a state on heroes or cures them of it.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"
#include "events/commands/HeroTarget.h"

namespace Ui { class TFormEvCmd10480; }

struct TEvCmd10480Values {
    THeroTarget Target;
    int32_t Operation = 0;  // 0 inflicts, 1 cures
    int32_t State = 1;
};

class TFormEvCmd10480 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10480(QWidget* owner);
    ~TFormEvCmd10480() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10480> FUi;
    TEvCmd10480Values FValues;
    TEvCmdSelector FSelector;
};
