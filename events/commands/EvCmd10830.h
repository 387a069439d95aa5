#pragma once
// "Retour à la position mémorisée": sends the party to the map and cell that three variables hold.
#include "events/commands/PlaceVariablesDialog.h"

class TFormEvCmd10830 : public TFormEvCmdPlaceVariables {
    Q_OBJECT

public:
    explicit TFormEvCmd10830(QWidget* owner);
};
