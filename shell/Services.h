#pragma once
// The windows of event editing and of the database editor that the shell opens. They belong
// to higher layers, which register how to make them; until a window is registered, the
// shell's entries into it stay disabled. Tests register stand-ins.
#include <cstdint>
#include <functional>
#include <memory>

#include "shell/ZynBase.h"

class TZynEventItem;
class TZynEventScriptList;
class TZynMap;
class TZynMapTree;

// The modeless search window "Rechercher": exactly one, made at start with no argument and
// kept hidden until the main window's search action shows it.
class TFindResultWindow : public TFormZynBase {
public:
    using TFormZynBase::TFormZynBase;
    // Sets the window's controls from its stored search settings; never fails.
    virtual void UpdateControls() = 0;
};

// The event editor "Evènement", made per use with an owner and shown modally. The caller sets
// MapTree, Map and EventId, fills Event, sets the apply button's state and OnApply.
class TEventEditorWindow : public TFormZynBase {
public:
    using TFormZynBase::TFormZynBase;
    TZynMapTree* MapTree = nullptr;
    TZynMap* Map = nullptr;
    int32_t EventId = 0;
    // Called by OK and "Appliquer" before anything else; the caller stores Event then.
    std::function<void(TEventEditorWindow* sender)> OnApply;

    // The window's own copy of the event (id 0, one page at its creation).
    virtual TZynEventItem& Event() = 0;
    virtual void SetApplyEnabled(bool enabled) = 0;
};

using TFindResultFactory = std::function<std::unique_ptr<TFindResultWindow>()>;
using TEventEditorFactory = std::function<std::unique_ptr<TEventEditorWindow>(QWidget* owner)>;
// The database window "Base de données" with Tree and Map set, ready to be shown modally.
using TDataBaseFactory =
    std::function<std::unique_ptr<TFormZynBase>(QWidget* owner, TZynMapTree* tree, TZynMap* map)>;

// The teleport command's dialog, run once for the quick teleport event: made with Owner as owner
// and centred on it, given Lines (empty), the id and the copy of the event being made, the map
// tree and the map, and released after. True when a place was confirmed, Lines then holding
// the one teleport line.
using TTeleportDialogRunner = std::function<bool(QWidget* owner, TZynEventScriptList& lines, int32_t eventId,
                                                 TZynEventItem& event, TZynMapTree& mapTree, TZynMap& map)>;

void RegisterFindResult(TFindResultFactory factory);
void RegisterEventEditor(TEventEditorFactory factory);
void RegisterDataBase(TDataBaseFactory factory);
void RegisterTeleportDialog(TTeleportDialogRunner runner);

bool HasFindResult();
bool HasEventEditor();
bool HasDataBase();
bool HasTeleportDialog();

// Each makes its window, or answers null when none is registered.
std::unique_ptr<TFindResultWindow> CreateFindResult();
std::unique_ptr<TEventEditorWindow> CreateEventEditor(QWidget* owner);
std::unique_ptr<TFormZynBase> CreateDataBase(QWidget* owner, TZynMapTree* tree, TZynMap* map);
// False when none is registered.
bool RunTeleportDialog(QWidget* owner, TZynEventScriptList& lines, int32_t eventId, TZynEventItem& event,
                       TZynMapTree& mapTree, TZynMap& map);
