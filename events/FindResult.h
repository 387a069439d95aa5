#pragma once
// The search window "Rechercher": finds the event command lines that use a variable or a switch
// and the map events that bear a name, in the current map, in the common events, or in every map
// and the common events. One window for the whole run, shown and hidden beside the editor; its
// settings and results stay while it is hidden.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QStringList>

#include "shell/Services.h"

class TCustomListBox;
class TZynEventScriptLine;
class TZynMap;
class TZynMapTree;
class TZynMapTreeItem;
namespace Ui { class TFormFindResult; }

enum class TSearchMode : int32_t { Variable = 0, Switch = 1, EventName = 2 };
enum class TSearchScope : int32_t { CurrentMap = 0, CommonEvents = 1, Everything = 2 };

class TFormFindResult : public TFindResultWindow {
    Q_OBJECT

public:
    TFormFindResult();
    ~TFormFindResult() override;

    // Whether the line uses variable Id, or switch Id.
    static bool IsFindVariable(const TZynEventScriptLine& line, int32_t id);
    static bool IsFindSwitch(const TZynEventScriptLine& line, int32_t id);

    TSearchMode SearchMode = TSearchMode::Variable;
    TSearchScope SearchScope = TSearchScope::CurrentMap;
    // The result sheet shown; a sheet per mode, in the modes' order.
    int32_t ResultPage = 0;
    int32_t VariableId = 1;
    int32_t SwitchId = 1;
    std::string EventName;
    // Each searched map is read into it.
    const std::unique_ptr<TZynMap> SearchMap;
    // UpdateControls is setting the controls; their handlers do nothing meanwhile.
    bool Updating = false;

    void UpdateControls() override;
    void ModeRadioClick(TSearchMode mode);
    void ScopeRadioClick(TSearchScope scope);
    void Edit1Change();
    void PageControl1Change();
    void DashBox1Click();
    void DashBox2Click();
    void Button1Click();
    void Button2Click();

private:
    // The variable or switch search: every line that Uses finds adds a row to List.
    void FindUses(const std::function<bool(const TZynEventScriptLine&)>& uses, TCustomListBox* list);
    void FindEventName();
    // The map of the tree's current entry, its parent map when that entry is an area; null when
    // there is none.
    static TZynMapTreeItem* CurrentMapEntry(TZynMapTree& tree);
    // Reads the map of Entry from the work folder when it was edited, else from the project.
    void ReadMap(const TZynMapTreeItem& entry);
    // Reads the current map, or every map of the main window's tree in list order, into
    // SearchMap and calls Visit with its entry.
    void ForEachMap(bool everyMap, const std::function<void(const TZynMapTreeItem&)>& visit);
    // The rows, or the one row that says nothing was found.
    static void ShowRows(TCustomListBox* list, const QStringList& rows);

    std::unique_ptr<Ui::TFormFindResult> FUi;
};
