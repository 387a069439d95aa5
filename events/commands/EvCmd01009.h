#pragma once
// "Changer les commandes de combat": adds a battle command to a hero or removes one, or all.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd01009; }

class TFormEvCmd01009 : public TFormEvCmdBase {
    Q_OBJECT

public:
    // The command's values, p1 to p3, as the dialog edits and remembers them.
    struct TValues {
        int32_t Hero = 1;
        int32_t Command = 0;    // 0 all of them, which can only be removed
        int32_t Operation = 0;  // 0 remove, 1 add
    };

    explicit TFormEvCmd01009(QWidget* owner);
    ~TFormEvCmd01009() override;

    void FormShow();
    void UpdateControls();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd01009> FUi;
    TValues FValues;
    TEvCmdSelector FSelector{*this};
};
