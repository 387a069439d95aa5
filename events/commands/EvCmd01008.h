#pragma once
// "Changer la classe d'un héros": gives a hero another class (or none), with what happens to
// the level, the learned skills and the base statistics.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd01008; }

class TFormEvCmd01008 : public TFormEvCmdBase {
    Q_OBJECT

public:
    // The command's values, p1 to p6, as the dialog edits and remembers them.
    struct TValues {
        int32_t Hero = 1;
        int32_t Class = 1;   // 0 none
        int32_t Level = 0;   // 0 kept, 1 back to 1
        int32_t Skills = 0;  // 0 unchanged, 1 replaced, 2 added
        int32_t Stats = 0;   // 0 unchanged, 1 halved, 2 the new class's at level 1, 3 at the hero's
        int32_t Message = 0;
    };

    explicit TFormEvCmd01008(QWidget* owner);
    ~TFormEvCmd01008() override;

    void FormShow();
    void UpdateControls();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd01008> FUi;
    TValues FValues;
    TEvCmdSelector FSelector{*this};
};
