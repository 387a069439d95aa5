#pragma once
// "Fin du combat": ends the battle; the command has no parameters and no window.
#include "events/commands/CommandDialogUtils.h"

class TFormEvCmd13410 : public TFormEvCmdNoWindow {
    Q_OBJECT

public:
    explicit TFormEvCmd13410(QWidget* owner);
};
