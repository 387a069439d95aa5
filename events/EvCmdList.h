#pragma once
// "Commandes d'évènement : ", the chooser of the command to insert into a map event's page or a
// common event: four pages of buttons, one a command, each running its command's dialog. Not
// shown, it also opens the dialog of a command being edited.
#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "TOV_RT/ZD_Event.h"
#include "shell/ZynBase.h"

class TButtonList;
class TZynMap;
class TZynMapTree;
namespace Ui { class TFormEvCmdList; }

struct TCommandButton {
    int32_t Code;
    const char* Caption;
};

// The chooser's buttons by index: page × 30 + position on the page.
std::span<const TCommandButton> CommandButtons();

// The index of the button used last in any chooser of this kind, for the whole run.
extern int32_t LastCommandIndex;

class TFormEvCmdList : public TFormZynBase {
    Q_OBJECT

public:
    static constexpr int kButtonsPerPage = 30;

    explicit TFormEvCmdList(QWidget* owner);
    ~TFormEvCmdList() override;

    // Opens the dialog of the code of Lines' first line; true when it closed with OK, Lines then
    // holding the command's new lines. False, opening nothing, for a code that map events do not
    // offer or that has no dialog.
    bool EditCommand();

    // In: the lines of the command to edit, empty for a new one; out: the command's new lines.
    TZynEventScriptList Lines;
    int32_t EventId = 0;
    TZynEventItem* Event = nullptr;
    TZynMapTree* MapTree = nullptr;
    TZynMap* Map = nullptr;
    // Set when a dialog run from here wrote into the database, whatever its result.
    bool DataChanged = false;

    void FormShow();
    void PageControl1Change();
    void ButtonListButtonClick(int position);

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool RunDialog(int32_t code);

    std::unique_ptr<Ui::TFormEvCmdList> FUi;
    std::array<TButtonList*, 4> FButtonLists;
};
