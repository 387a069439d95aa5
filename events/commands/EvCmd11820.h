#pragma once
// "Autoriser/Interdire la téléportation": whether the player may teleport.
#include "events/commands/EvCmdAllowForbid.h"

class TFormEvCmd11820 : public TFormEvCmdAllowForbid {
    Q_OBJECT

public:
    explicit TFormEvCmd11820(QWidget* owner);
};
