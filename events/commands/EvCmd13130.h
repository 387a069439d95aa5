#pragma once
// "Modifier le statut d'un monstre": one member of the battle's group gains or loses a state.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd13130; }

struct TEvCmd13130Values {
    int32_t Monster = 0;    // a member of the group, from 0
    int32_t Operation = 0;  // 0 inflicts, 1 removes
    int32_t State = 1;
};

class TFormEvCmd13130 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd13130(QWidget* owner);
    ~TFormEvCmd13130() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd13130> FUi;
    TEvCmd13130Values FValues;
    TEvCmdSelector FSelector;
};
