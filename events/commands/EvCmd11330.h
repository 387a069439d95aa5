#pragma once
// "Déplacer/Modifier un évènement": no window of its own; the route, the character that moves
// and the frequency are edited in the move-route editor under this dialog's caption. The line
// carries the route's encoded moves, one byte a parameter.
#include "events/EvCmdBase.h"

class TFormEvCmd11330 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd11330(QWidget* owner);

    // True when the editor closed with OK, Lines then holding the one line.
    bool Execute() override;
};
