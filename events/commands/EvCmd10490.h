/*
 * Declares the dialog and the values of a command that has a target and no other settings.
 */
#pragma once
// "Soigner complètement": heals heroes completely.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"
#include "events/commands/HeroTarget.h"

namespace Ui { class TFormEvCmd10490; }

struct TEvCmd10490Values {
    THeroTarget Target;
};

class TFormEvCmd10490 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10490(QWidget* owner);
    ~TFormEvCmd10490() override;

    void FormShow();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10490> FUi;
    // The selector's bindings refer to this member, so it stands before FSelector and is destroyed
    // after it.
    TEvCmd10490Values FValues;
    TEvCmdSelector FSelector;
};
