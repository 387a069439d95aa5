#pragma once
// "Activer Combo": lets a hero use a battle command several times in a row.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd01007; }

struct TEvCmd01007Values {
    int32_t Hero = 1;
    int32_t Command = 1;  // a battle command of the battle settings
    int32_t Count = 2;    // 1 to 8
};

class TFormEvCmd01007 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd01007(QWidget* owner);
    ~TFormEvCmd01007() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd01007> FUi;
    TEvCmd01007Values FValues;
    TEvCmdSelector FSelector;
};
