#pragma once
// "Modifier l'équipe": a hero joins the party or leaves it; the hero is fixed or the one whose
// id a variable holds.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd10330; }

struct TEvCmd10330Values {
    int32_t Operation = 0;  // 0 joins, 1 leaves
    int32_t HeroKind = 0;   // 0 the hero, 1 the variable's
    int32_t Hero = 1;
    int32_t HeroVariable = 1;
    int32_t OtherHero = 0;  // of a kind that no button stands for
};

class TFormEvCmd10330 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10330(QWidget* owner);
    ~TFormEvCmd10330() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10330> FUi;
    TEvCmd10330Values FValues;
    TEvCmdSelector FSelector;
};
