#pragma once
// The script list of a page of commands, shared by the event editor, the common events page and
// the battle event pages of monster groups: the rendered lines of one script, the list's menu
// and what its entries do. The owner gives the script shown, runs its own command chooser and
// hears of every change.
#include <cstdint>
#include <functional>

#include <QDialog>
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

// Runs a command chooser on Lines (the command's lines for an edit, none for an insert) and
// gives back the lines it holds when it closes; true when they are to go into the script.
// DataChanged: one of its dialogs wrote into the database, whatever the answer.
template <class TChooserWindow>
bool RunScriptChooser(TChooserWindow& chooser, TZynEventScriptList& lines, bool edit, bool& dataChanged)
{
    for (int32_t i = 0; i < lines.Count(); ++i)
        chooser.Lines.Add(*lines.GetLine(i));
    const bool done = edit ? chooser.EditCommand() : chooser.exec() == QDialog::Accepted;
    dataChanged = chooser.DataChanged;
    lines.Clear();
    for (int32_t i = 0; i < chooser.Lines.Count(); ++i)
        lines.Add(*chooser.Lines.GetLine(i));
    return done;
}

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
    // A dialog of the chooser wrote into the database; after OnModified.
    std::function<void()> OnDataChanged;
    // Lines went onto the clipboard.
    std::function<void()> OnCopied;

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
    // While the list has the focus, a notch of the wheel moves its top row by one; false when
    // the list has no focus.
    bool FormMouseWheel(const QWheelEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TScriptMenuStates States() const;
    bool ListBox1KeyDown(const QKeyEvent& event);
    // Runs the chooser and puts its lines in place of Removed lines at the selection's start.
    void ChooseCommand(bool edit);
    void ReplaceRows(int32_t first, int32_t removed, int32_t added);
    void CopySelection(TZynEventScriptList& lines) const;
    void RemoveSelection();
    void Changed();

    const TEventScriptConverter& FConverter;
    const TScriptKind FKind;
    int FWheelDelta = 0;
};
