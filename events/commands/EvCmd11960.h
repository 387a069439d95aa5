#pragma once
// "Autoriser/Interdire l'accès au menu": whether the player may open the menu.
#include "events/commands/EvCmdAllowForbid.h"

class TFormEvCmd11960 : public TFormEvCmdAllowForbid {
    Q_OBJECT

public:
    explicit TFormEvCmd11960(QWidget* owner);
};
