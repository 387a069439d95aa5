#pragma once
// "Faire apparaître l'écran": shows the erased screen again with a transition, or with the one
// the system settings give.
#include "events/commands/EvCmd11010.h"

class TFormEvCmd11020 : public TFormEvCmd11010 {
    Q_OBJECT

public:
    explicit TFormEvCmd11020(QWidget* owner);
};
