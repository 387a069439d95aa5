#pragma once
// "Stocker l'ID d'un évènement": stores the id of the event at a cell of the map into a variable.
#include "events/commands/CellIdDialog.h"

class TFormEvCmd10920 : public TFormEvCmdCellId {
    Q_OBJECT

public:
    explicit TFormEvCmd10920(QWidget* owner);
};
