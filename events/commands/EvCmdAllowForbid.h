#pragma once
// The dialogs that allow or forbid one of the player's actions (teleporting, escaping, saving,
// opening the menu): two choices, parameter 0 being 0 to forbid and 1 to allow.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmdAllowForbid; }

class TFormEvCmdAllowForbid : public TFormEvCmdBase {
    Q_OBJECT

public:
    ~TFormEvCmdAllowForbid() override;

    void FormShow();
    void ButtonOkClick();

protected:
    // Remembered is the dialog's own value for the run: the one a new command starts with.
    TFormEvCmdAllowForbid(QWidget* owner, int32_t code, const char* caption, const char* forbid, const char* allow,
                          int32_t& remembered);
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmdAllowForbid> FUi;
    int32_t& FRemembered;
    int32_t FAllowed = 0;
    TEvCmdSelector FSelector;
};
