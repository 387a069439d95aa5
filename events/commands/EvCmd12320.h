#pragma once
// "Arrêter évènement": erases the event that runs it. No parameters, no window.
#include "events/commands/CommandDialogUtils.h"

class TFormEvCmd12320 : public TFormEvCmdNoWindow {
    Q_OBJECT

public:
    explicit TFormEvCmd12320(QWidget* owner);
};
