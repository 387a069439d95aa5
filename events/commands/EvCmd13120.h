#pragma once
// "Modifier les MP d'un monstre": one member of the battle's group gains or loses magic points,
// a fixed amount or the amount a variable holds.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd13120; }

struct TEvCmd13120Values {
    int32_t Monster = 0;     // a member of the group, from 0
    int32_t Operation = 0;   // 0 gains, 1 loses
    int32_t AmountKind = 0;  // 0 the amount, 1 the variable's
    int32_t Amount = 1;
    int32_t AmountVariable = 1;
    int32_t OtherAmount = 0;  // of a kind that no button stands for
};

class TFormEvCmd13120 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd13120(QWidget* owner);
    ~TFormEvCmd13120() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd13120> FUi;
    TEvCmd13120Values FValues;
    TEvCmdSelector FSelector;
};
