#pragma once
// "Sélectionnez l'arme": a strip of a battle weapon picture.
#include "database/SelCBAStandard.h"

class TFormSelCBAWeapon : public TFormSelCBAStrip {
    Q_OBJECT

public:
    explicit TFormSelCBAWeapon(QWidget* owner);
};
