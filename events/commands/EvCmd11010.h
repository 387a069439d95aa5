#pragma once
// "Effacer l'écran": erases the screen with a transition, or with the one the system settings
// give. The dialog of showing the screen again (EvCmd11020) is this one with the showing names;
// the two share the transition last chosen.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/RememberedValues.h"

namespace Ui { class TFormEvCmd11010; }

class TFormEvCmd11010 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd11010(QWidget* owner);
    ~TFormEvCmd11010() override;

    void FormShow();
    void ComboBox1Change(int row);
    void ButtonOkClick();

protected:
    // Showing: the transitions that show the screen.
    TFormEvCmd11010(QWidget* owner, int32_t code, const char* caption, bool showing);
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd11010> FUi;
    int32_t FTransition = -1;  // -1 the settings' own, else its number
    TRememberedValues FRemembered;
};
