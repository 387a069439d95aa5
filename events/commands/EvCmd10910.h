#pragma once
// "Stocker l'ID d'un terrain": stores the id of the terrain at a cell of the map into a variable.
#include "events/commands/CellIdDialog.h"

class TFormEvCmd10910 : public TFormEvCmdCellId {
    Q_OBJECT

public:
    explicit TFormEvCmd10910(QWidget* owner);
};
