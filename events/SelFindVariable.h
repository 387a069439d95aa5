#pragma once
// The picker "Variable à rechercher" of the search window: chooses a variable without changing
// anything, and opens on the variable chosen last.
#include "shell/SelNamedItem.h"

class TFormSelFindVariable : public TFormSelNamedItem {
    Q_OBJECT

public:
    explicit TFormSelFindVariable(QWidget* owner);

    // Out, the variable chosen.
    int32_t& VariableId = ItemId;
};
