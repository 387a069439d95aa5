#pragma once
// The windows of event editing and of the database editor that the shell opens. They belong
// to higher layers, which register how to make them; until a window is registered, the
// shell's entries into it stay disabled. Tests register stand-ins.
#include <cstdint>
#include <functional>
#include <memory>

#include "shell/ZynBase.h"

class TZynEventItem;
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

void RegisterFindResult(TFindResultFactory factory);
void RegisterEventEditor(TEventEditorFactory factory);
void RegisterDataBase(TDataBaseFactory factory);

bool HasFindResult();
bool HasEventEditor();
bool HasDataBase();

// Each makes its window, or answers null when none is registered.
std::unique_ptr<TFindResultWindow> CreateFindResult();
std::unique_ptr<TEventEditorWindow> CreateEventEditor(QWidget* owner);
std::unique_ptr<TFormZynBase> CreateDataBase(QWidget* owner, TZynMapTree* tree, TZynMap* map);
