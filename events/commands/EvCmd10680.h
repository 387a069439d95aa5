#pragma once
// "Modifier l'apparence du système": no window of its own; the system graphic, the menu's
// wallpaper style and the message font are chosen in the system graphic picker under this
// dialog's caption.
#include "events/EvCmdBase.h"

class TFormEvCmd10680 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10680(QWidget* owner);

    // True when the picker closed with OK, Lines then holding the one line.
    bool Execute() override;
};
