#pragma once
// "Autoriser/Interdire la sauvegarde": whether the player may save.
#include "events/commands/EvCmdAllowForbid.h"

class TFormEvCmd11930 : public TFormEvCmdAllowForbid {
    Q_OBJECT

public:
    explicit TFormEvCmd11930(QWidget* owner);
};
