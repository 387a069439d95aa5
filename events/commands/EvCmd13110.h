#pragma once
// "Modifier les HP d'un monstre": one member of the battle's group gains or loses hit points, a
// fixed amount, a variable's or a percentage of its current HP; a loss may kill.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd13110; }

struct TEvCmd13110Values {
    int32_t Monster = 0;     // a member of the group, from 0
    int32_t Operation = 0;   // 0 heals, 1 hurts
    int32_t AmountKind = 0;  // 0 the amount, 1 the variable's, 2 a percentage of the current HP
    int32_t Amount = 1;
    int32_t AmountVariable = 1;
    int32_t Percentage = 1;
    int32_t OtherAmount = 0;  // of a kind that no button stands for
    int32_t Kill = 0;  // a monster whose HP fall to zero dies
};

class TFormEvCmd13110 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd13110(QWidget* owner);
    ~TFormEvCmd13110() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd13110> FUi;
    TEvCmd13110Values FValues;
    TEvCmdSelector FSelector;
};
