#pragma once
// "Boucle": repeats its body. No window: an edited loop keeps its body, a new one gets an empty
// one.
#include "events/EvCmdBase.h"

class TFormEvCmd12210 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd12210(QWidget* owner);

    // Replaces Lines by the loop's block and answers true.
    bool Execute() override;
};
