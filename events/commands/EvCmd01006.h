#pragma once
// "Fuite forcée": makes the party, all the monsters or one monster of the group flee the battle.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd01006; }

struct TEvCmd01006Values {
    int32_t Who = 0;  // 0 the party, 1 all the monsters, 2 the monster
    int32_t Monster = 0;  // a member of the group, from 0
    int32_t IgnoreSurrounded = 0;
};

class TFormEvCmd01006 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd01006(QWidget* owner);
    ~TFormEvCmd01006() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd01006> FUi;
    TEvCmd01006Values FValues;
    TEvCmdSelector FSelector;
};
