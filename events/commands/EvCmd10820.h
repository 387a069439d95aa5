#pragma once
// "Mémoriser la position": memorises the party's map and cell into three variables.
#include "events/commands/PlaceVariablesDialog.h"

class TFormEvCmd10820 : public TFormEvCmdPlaceVariables {
    Q_OBJECT

public:
    explicit TFormEvCmd10820(QWidget* owner);
};
