#pragma once
// "Modifier un effet sonore": the sound that a system event (the cursor, a decision, a hit...)
// plays from now on. It starts as the event's sound in the system settings.
#include <cstdint>
#include <memory>

#include "TOV_RT/ZD_Sound.h"
#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd10670; }

class TFormEvCmd10670 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10670(QWidget* owner);
    ~TFormEvCmd10670() override;

    void FormShow();
    void ComboBox1Change();
    // The sound picker on a copy of the sound.
    void DashBox1Click();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A copy of the chosen event's sound in the system settings.
    void TakeEventSound();

    std::unique_ptr<Ui::TFormEvCmd10670> FUi;
    int32_t FEvent = 0;
    TZynSound FSound;
    TEvCmdSelector FSelector;
};
