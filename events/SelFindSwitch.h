#pragma once
// The picker "Interrupteur à rechercher" of the search window: chooses a switch without changing
// anything, and opens on the switch chosen last.
#include "shell/SelNamedItem.h"

class TFormSelFindSwitch : public TFormSelNamedItem {
    Q_OBJECT

public:
    explicit TFormSelFindSwitch(QWidget* owner);

    // Out, the switch chosen.
    int32_t& SwitchId = ItemId;
};
