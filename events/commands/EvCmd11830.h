#pragma once
// "Définir le point de fuite": sets the escape point, where the party goes when it escapes.
#include "events/commands/EvCmdPlacePoint.h"

class TFormEvCmd11830 : public TFormEvCmdPlacePoint {
    Q_OBJECT

public:
    explicit TFormEvCmd11830(QWidget* owner);
};
