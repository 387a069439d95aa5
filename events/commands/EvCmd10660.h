#pragma once
// "Modifier une musique": the music that a system event (battle, victory, inn, vehicles, game
// over) plays from now on. It starts as the event's music in the system settings.
#include <cstdint>
#include <memory>

#include "TOV_RT/ZD_Sound.h"
#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd10660; }

class TFormEvCmd10660 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10660(QWidget* owner);
    ~TFormEvCmd10660() override;

    void FormShow();
    void ComboBox1Change();
    // The music picker on a copy of the music.
    void DashBox1Click();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // A copy of the chosen event's music in the system settings.
    void TakeEventMusic();

    std::unique_ptr<Ui::TFormEvCmd10660> FUi;
    int32_t FEvent = 0;
    TZynMusic FMusic;
    TEvCmdSelector FSelector;
};
