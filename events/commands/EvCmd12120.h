#pragma once
// "Aller à une étiquette": jumps to a numbered label; the label dialog's window and number.
#include "events/commands/EvCmd12110.h"

class TFormEvCmd12120 : public TFormEvCmd12110 {
    Q_OBJECT

public:
    explicit TFormEvCmd12120(QWidget* owner);
};
