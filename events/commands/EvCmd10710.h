#pragma once
// "Démarrer un combat": a battle against a monster group, on a backdrop, with what happens on
// escape and defeat; victory, escape and defeat may each run commands of their own.
#include <cstdint>
#include <memory>
#include <string>

#include "events/EvCmdBase.h"
#include "events/EventCommands.h"
#include "events/commands/EvCmdSelector.h"

namespace Ui { class TFormEvCmd10710; }

class TFormEvCmd10710 : public TFormEvCmdBase {
    Q_OBJECT

public:
    // The command's values as the dialog edits and remembers them.
    struct TValues {
        int32_t GroupKind = 0;  // 0 the group named, 1 the group whose id a variable holds
        int32_t MonGroup = 1;
        int32_t Variable = 1;
        int32_t OtherGroup = 0;  // of a kind that no button stands for
        int32_t Backdrop = 0;  // 0 the map's or terrain's, 1 the one named, 2 terrain Terrain's
        std::string BackdropName;
        int32_t Escape = 0;     // 0 forbidden, 1 the event stops, 2 the escape branch runs
        int32_t Defeat = 0;     // 0 game over, 1 the defeat branch runs
        int32_t FirstStrike = 0;
        int32_t Condition = 0;  // 0 none, 1 to 4 surprises and encirclements
        int32_t Formation = 1;  // 1 spread out, 2 close together
        int32_t Terrain = 1;
    };

    explicit TFormEvCmd10710(QWidget* owner);
    ~TFormEvCmd10710() override;

    void FormShow();
    void DashBox2Click();
    void ButtonOkClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<Ui::TFormEvCmd10710> FUi;
    TValues FValues;
    TCommandBodies FBodies;  // victory, escape, defeat
    TEvCmdSelector FSelector{*this};
};
