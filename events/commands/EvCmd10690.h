#pragma once
// "Définir les transitions": the transition that the game uses from now on to erase or show the
// screen on a teleport, at a battle's start or at its end. It starts as the slot's transition in
// the system settings.
#include <cstdint>
#include <memory>

#include <QStringList>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd10690; }

// The transitions by number as the dialogs list them: those that erase the screen, the last
// being "Pas de transition", or those that show it, one fewer. The script's rows name them
// otherwise.
QStringList TransitionNames(bool showing);

class TFormEvCmd10690 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd10690(QWidget* owner);
    ~TFormEvCmd10690() override;

    void FormShow();
    void ComboBox1Change();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The chosen slot's transition in the system settings.
    void TakeSlotTransition();

    std::unique_ptr<Ui::TFormEvCmd10690> FUi;
    int32_t FSlot = 0;  // even slots erase the screen, odd ones show it
    int32_t FTransition = 0;
    TEvCmdSelector FSelector;
};
