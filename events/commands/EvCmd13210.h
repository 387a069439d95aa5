#pragma once
// "Modifier le fond de combat": no window of its own; the backdrop is chosen in the backdrop
// picker under this dialog's caption.
#include "events/EvCmdBase.h"

class TFormEvCmd13210 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd13210(QWidget* owner);

    // True when the picker closed with OK, Lines then holding the one line.
    bool Execute() override;
};
