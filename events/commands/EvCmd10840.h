#pragma once
// "Entrer dans un véhicule": the party boards the vehicle it faces, or leaves the one it is in.
// No parameters, no window.
#include "events/commands/CommandDialogUtils.h"

class TFormEvCmd10840 : public TFormEvCmdNoWindow {
    Q_OBJECT

public:
    explicit TFormEvCmd10840(QWidget* owner);
};
