#pragma once
// The switch picker "Interrupteurs": chooses a switch and renames switches.
#include "shell/SelNamedItem.h"

class TFormSelSwitch : public TFormSelNamedItem {
    Q_OBJECT

public:
    explicit TFormSelSwitch(QWidget* owner);

    int32_t& SwitchId = ItemId;
};
