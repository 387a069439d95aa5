#pragma once
// "Ecran titre": goes back to the title screen. No parameters, no window.
#include "events/commands/CommandDialogUtils.h"

class TFormEvCmd12510 : public TFormEvCmdNoWindow {
    Q_OBJECT

public:
    explicit TFormEvCmd12510(QWidget* owner);
};
