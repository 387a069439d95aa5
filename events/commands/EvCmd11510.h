#pragma once
// "Jouer une musique": no window of its own; the music is chosen in the music picker under this
// dialog's caption.
#include "events/EvCmdBase.h"

class TFormEvCmd11510 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd11510(QWidget* owner);

    // True when the picker closed with OK, Lines then holding the one line.
    bool Execute() override;
};
