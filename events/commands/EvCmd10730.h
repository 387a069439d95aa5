#pragma once
// "Appeler une auberge": the party may rest at a price; the command may run commands of its own
// for a rest taken and for none.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/EventCommands.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd10730; }

class TFormEvCmd10730 : public TFormEvCmdBase {
    Q_OBJECT

public:
    struct TValues {
        int32_t MessageSet = 0;
        int32_t Price = 0;
        int32_t Branches = 0;
    };

    explicit TFormEvCmd10730(QWidget* owner);
    ~TFormEvCmd10730() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10730> FUi;
    TValues FValues;
    TCommandBodies FBodies;  // rested, not rested
    TEvCmdSelector FSelector{*this};
};
