#pragma once
// "Game Over": ends the game. No parameters, no window.
#include "events/commands/CommandDialogUtils.h"

class TFormEvCmd12420 : public TFormEvCmdNoWindow {
    Q_OBJECT

public:
    explicit TFormEvCmd12420(QWidget* owner);
};
