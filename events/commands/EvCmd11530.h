#pragma once
// "Mémoriser la musique": keeps the music that plays, for 11540. No parameters, no window.
#include "events/commands/CommandDialogUtils.h"

class TFormEvCmd11530 : public TFormEvCmdNoWindow {
    Q_OBJECT

public:
    explicit TFormEvCmd11530(QWidget* owner);
};
