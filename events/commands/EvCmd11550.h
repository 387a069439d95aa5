#pragma once
// "Jouer un effet sonore": no window of its own; the sound is chosen in the sound picker under
// this dialog's caption. A new command starts from the sound last confirmed.
#include "events/EvCmdBase.h"

class TFormEvCmd11550 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd11550(QWidget* owner);

    // True when the picker closed with OK, Lines then holding the one line.
    bool Execute() override;
};
