#pragma once
// What the script editors of map events, common events and battle events share about their
// command lists: the menu of the list, which of its entries a selection allows, and how lines
// taken from the clipboard are sifted before they go into a script.
#include <cstdint>
#include <functional>
#include <vector>

#include <QKeySequence>

#include "TOV_RT/ZD_Event.h"

class QAction;
class QKeyEvent;
class QMenu;
class QWidget;

struct TScriptMenuStates {
    bool Insert = false;
    bool Edit = false;
    bool Cut = false;
    bool Copy = false;
    bool Paste = false;
    bool Delete = false;
    bool SelectAll = false;
    bool operator==(const TScriptMenuStates&) const = default;
};

// The entries that the selection of Lines from SelStart to SelEnd allows (SelStart below 0: no
// selection). The end line and the empty lines that close bodies are neither edited nor
// removed, and a selection of several commands is neither edited nor inserted before.
// CanPaste: the clipboard holds command lines.
TScriptMenuStates ScriptMenuStates(const TZynEventScriptList& lines, int32_t selStart, int32_t selEnd,
                                   bool canPaste);

// Removes each line for which Drop answers true together with what belongs to it: every
// following line up to the next one at its indent with a head code.
void RemoveCommandBlocks(TZynEventScriptList& lines, const std::function<bool(int32_t code)>& drop);

// The paste filter of map and common events: the end line and the commands that exist only in
// battle events go, with their bodies and branch lines.
void FilterPastedLines(TZynEventScriptList& lines);

// Whether pasted lines make whole commands wherever they go: their first line is a command head
// and no line lies shallower than it. No lines fit too.
bool PastedLinesFit(const TZynEventScriptList& lines);

// The list's menu "Insérer...", "Editer...", "Couper", "Copier", "Coller", "Supprimer",
// "Tout sélectionner". It opens only when the owner asks. The keys are shown in the menu but
// belong to no shortcut: the owner matches them through EntryOfKey when they are pressed, so
// that the entry's state is computed at that moment.
class TScriptMenu {
public:
    explicit TScriptMenu(QWidget* owner);

    void Apply(const TScriptMenuStates& states);
    // "Insérer" and "Editer" as the database pages name them, without the event editor's dots.
    void UseDataBaseCaptions();
    // The entry whose key Event is, or nullptr.
    QAction* EntryOfKey(const QKeyEvent& event) const;

    QMenu* PopupMenu1;
    QAction* Menu_EventCommand_Insert;
    QAction* Menu_EventCommand_Edit;
    QAction* Menu_EventCommand_Cut;
    QAction* Menu_EventCommand_Copy;
    QAction* Menu_EventCommand_Paste;
    QAction* Menu_EventCommand_Delete;
    QAction* Menu_EventCommand_SelectAll;

private:
    struct TKeyedEntry {
        QKeySequence Key;
        QAction* Entry;
    };
    std::vector<TKeyedEntry> FKeys;
};
