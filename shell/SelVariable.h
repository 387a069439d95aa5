#pragma once
// The variable picker "Variables": chooses a variable and renames variables.
#include "shell/SelNamedItem.h"

class TFormSelVariable : public TFormSelNamedItem {
    Q_OBJECT

public:
    explicit TFormSelVariable(QWidget* owner);

    int32_t& VariableId = ItemId;
};
