#pragma once
// "Tout stopper": stops every character's movement. No parameters, no window.
#include "events/commands/CommandDialogUtils.h"

class TFormEvCmd11350 : public TFormEvCmdNoWindow {
    Q_OBJECT

public:
    explicit TFormEvCmd11350(QWidget* owner);
};
