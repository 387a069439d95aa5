#pragma once
// "Jouer une musique mémorisée": plays the music that 11530 kept. No parameters, no window.
#include "events/commands/CommandDialogUtils.h"

class TFormEvCmd11540 : public TFormEvCmdNoWindow {
    Q_OBJECT

public:
    explicit TFormEvCmd11540(QWidget* owner);
};
