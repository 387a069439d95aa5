#pragma once
// "Tout déplacer": proceeds with every character's movement. No parameters, no window.
#include "events/commands/CommandDialogUtils.h"

class TFormEvCmd11340 : public TFormEvCmdNoWindow {
    Q_OBJECT

public:
    explicit TFormEvCmd11340(QWidget* owner);
};
