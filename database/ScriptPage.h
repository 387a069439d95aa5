#pragma once
// The script list of the common events page and of the battle event pages of monster groups:
// the rendered lines of one script, the list's menu and what its entries do. The page gives
// the script shown, runs its own command chooser and hears of every change.
#include <cstdint>
#include <functional>

#include <QObject>

#include "TOV_RT/ZD_Event.h"
#include "events/ScriptEditing.h"

class QKeyEvent;
class QWheelEvent;
class TEventScriptConverter;
class TScriptListBox;

// Which commands a script may take from the clipboard.
enum class TScriptKind { MapEvents, BattleEvents };

// The paste filter of both pages. Map and common events drop the end line and the commands
// that exist only in battles; battle events keep only the commands the battle chooser offers,
// the empty line and their own continuation and branch lines. A dropped line goes with its
// body and its branch and end lines.
void FilterScriptPaste(TZynEventScriptList& lines, TScriptKind kind);

class TScriptPage : public QObject {
    Q_OBJECT

public:
    // Lines: the lines to edit (empty for a new command), replaced by the chooser's lines;
    // answers whether they are to go into the script. DataChanged: a dialog wrote into the
    // database, whatever the answer.
    using TChooser = std::function<bool(TZynEventScriptList& lines, bool edit, bool& dataChanged)>;

    // List: the page's script list, its rows rendered through Converter.
    TScriptPage(QWidget* page, TScriptListBox* list, const TEventScriptConverter& converter, TScriptKind kind);

    // The script shown; nullptr while there is none.
    std::function<TZynEventScriptList*()> Script;
    TChooser RunChooser;
    std::function<void()> OnModified;

    TScriptListBox* const List;
    TScriptMenu Menu;

    // The rows from the script's lines: rewritten in place (selection kept) when their count
    // matches, else rebuilt with nothing selected.
    void RefreshScript();
    // The menu's enabled states for the selection of the moment.
    void PopupMenu1Popup();
    void ListBox1DblClick();
    // Each acts only when the selection of the moment allows it.
    void Menu_EventCommand_InsertClick();
    void Menu_EventCommand_EditClick();
    void Menu_EventCommand_CutClick();
    void Menu_EventCommand_CopyClick();
    void Menu_EventCommand_PasteClick();
    void Menu_EventCommand_DeleteClick();
    void Menu_EventCommand_SelectAllClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TScriptMenuStates States() const;
    bool ListBox1KeyDown(const QKeyEvent& event);
    bool FormMouseWheel(const QWheelEvent& event);
    void ReplaceRows(int32_t first, int32_t removed, int32_t added);
    void CopySelection(TZynEventScriptList& lines) const;
    void RemoveSelection();
    void Changed();

    const TEventScriptConverter& FConverter;
    const TScriptKind FKind;
    int FWheelDelta = 0;
};
