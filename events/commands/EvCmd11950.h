#pragma once
// "Appeler le menu principal": opens the main menu. No parameters, no window.
#include "events/commands/CommandDialogUtils.h"

class TFormEvCmd11950 : public TFormEvCmdNoWindow {
    Q_OBJECT

public:
    explicit TFormEvCmd11950(QWidget* owner);
};
