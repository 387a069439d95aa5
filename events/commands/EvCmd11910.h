#pragma once
// "Appeler le menu de sauvegarde": opens the save menu. No parameters, no window.
#include "events/commands/CommandDialogUtils.h"

class TFormEvCmd11910 : public TFormEvCmdNoWindow {
    Q_OBJECT

public:
    explicit TFormEvCmd11910(QWidget* owner);
};
