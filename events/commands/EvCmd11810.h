#pragma once
// "Gestion des points de téléportation": adds or removes a teleport point, a place the player may teleport to.
#include "events/commands/EvCmdPlacePoint.h"

class TFormEvCmd11810 : public TFormEvCmdPlacePoint {
    Q_OBJECT

public:
    explicit TFormEvCmd11810(QWidget* owner);
};
