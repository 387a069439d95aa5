#pragma once
// "Stopper les processus parallèles": stops the event whose script runs it. No parameters, no
// window.
#include "events/commands/CommandDialogUtils.h"

class TFormEvCmd12310 : public TFormEvCmdNoWindow {
    Q_OBJECT

public:
    explicit TFormEvCmd12310(QWidget* owner);
};
