#pragma once
// "Sortir de la boucle": leaves the loop around it. No parameters, no window.
#include "events/commands/CommandDialogUtils.h"

class TFormEvCmd12220 : public TFormEvCmdNoWindow {
    Q_OBJECT

public:
    explicit TFormEvCmd12220(QWidget* owner);
};
