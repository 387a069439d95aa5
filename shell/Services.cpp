/*
 * Keeps one replaceable factory per window, so the shell can open windows without depending on
 * their classes. The Register functions fill the slots, the Has functions test them, and the
 * Create and Run functions call them only when filled.
 */
#include "shell/Services.h"

namespace {

// Registered by the windows' own units as the program starts (or by a test), kept for the run.
struct TServices {
    TFindResultFactory FindResult;
    TEventEditorFactory EventEditor;
    TDataBaseFactory DataBase;
    TTeleportDialogRunner TeleportDialog;
};

TServices& Services()
{
    // Built at the first call, so a unit may register from its static initialisers whatever order
    // the units are initialised in.
    static TServices services;
    return services;
}

}  // namespace

// Registering again replaces the earlier factory, and an empty function clears the slot.
void RegisterFindResult(TFindResultFactory factory) { Services().FindResult = std::move(factory); }
void RegisterEventEditor(TEventEditorFactory factory) { Services().EventEditor = std::move(factory); }
void RegisterDataBase(TDataBaseFactory factory) { Services().DataBase = std::move(factory); }
void RegisterTeleportDialog(TTeleportDialogRunner runner) { Services().TeleportDialog = std::move(runner); }

bool HasFindResult() { return static_cast<bool>(Services().FindResult); }
bool HasEventEditor() { return static_cast<bool>(Services().EventEditor); }
bool HasDataBase() { return static_cast<bool>(Services().DataBase); }
bool HasTeleportDialog() { return static_cast<bool>(Services().TeleportDialog); }

std::unique_ptr<TFindResultWindow> CreateFindResult()
{
    // Calling an empty std::function throws, so the slot is tested first; the caller must handle
    // null.
    return HasFindResult() ? Services().FindResult() : nullptr;
}

std::unique_ptr<TEventEditorWindow> CreateEventEditor(QWidget* owner)
{
    return HasEventEditor() ? Services().EventEditor(owner) : nullptr;
}

std::unique_ptr<TFormZynBase> CreateDataBase(QWidget* owner, TZynMapTree* tree, TZynMap* map)
{
    return HasDataBase() ? Services().DataBase(owner, tree, map) : nullptr;
}

bool RunTeleportDialog(QWidget* owner, TZynEventScriptList& lines, int32_t eventId, TZynEventItem& event,
                       TZynMapTree& mapTree, TZynMap& map)
{
    // An unregistered dialog gives the same false as the dialog's own false result, and lines
    // stays untouched.
    return HasTeleportDialog() && Services().TeleportDialog(owner, lines, eventId, event, mapTree, map);
}
