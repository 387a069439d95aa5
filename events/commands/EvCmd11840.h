#pragma once
// "Autoriser/Interdire la fuite": whether the player may escape.
#include "events/commands/EvCmdAllowForbid.h"

class TFormEvCmd11840 : public TFormEvCmdAllowForbid {
    Q_OBJECT

public:
    explicit TFormEvCmd11840(QWidget* owner);
};
