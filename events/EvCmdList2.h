#pragma once
// "Commandes d'évènement de combat", the chooser of the command to insert into a monster group's
// battle event page: one page of buttons, one a command, each running its command's dialog. Not
// shown, it also opens the dialog of a command being edited.
#include <cstdint>
#include <memory>
#include <span>

#include "TOV_RT/ZD_Event.h"
#include "events/EvCmdList.h"
#include "shell/ZynBase.h"

class TZynMonGroupItem;
namespace Ui { class TFormEvCmdList2; }

// The chooser's buttons by index.
std::span<const TCommandButton> BattleCommandButtons();

// The index of the button used last in any battle chooser, for the whole run.
extern int32_t LastBattleCommandIndex;

class TFormEvCmdList2 : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormEvCmdList2(QWidget* owner);
    ~TFormEvCmdList2() override;

    // Opens the dialog of the code of Lines' first line; true when it closed with OK, Lines then
    // holding the command's new lines. False, opening nothing, for a code that battle events do
    // not offer or that has no dialog.
    bool EditCommand();

    // In: the lines of the command to edit, empty for a new one; out: the command's new lines.
    TZynEventScriptList Lines;
    TZynMonGroupItem* Troop = nullptr;  // the group whose battle event is edited
    // Set when a dialog run from here wrote into the database, whatever its result.
    bool DataChanged = false;

    void FormShow();
    void ButtonListButtonClick(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool RunDialog(int32_t code);

    std::unique_ptr<Ui::TFormEvCmdList2> FUi;
};
