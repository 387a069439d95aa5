#pragma once
// The map tree shown in a tree view, and the map tree pane. Each node carries the id of its
// entry, and the entry's kind (0 root, 1 map, 2 area) as the index of its image.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QIcon>
#include <QTreeWidget>

#include "platform/Geometry.h"
#include "shell/ZynBase.h"

class QMenu;
class TImageListEx;
class TSmartTreeView;
class TZynEncount;
class TZynMap;
class TZynMapTree;
class TZynMapTreeItem;
namespace Ui { class TFormMapTree; }

// The item data roles of a node.
inline constexpr int kMapTreeIdRole = Qt::UserRole;
inline constexpr int kMapTreeImageRole = Qt::UserRole + 1;

// Refills the view from the tree's order; areas get nodes only with ShowAreas.
void FillTreeView(TZynMapTree& tree, QTreeWidget& view, bool showAreas);
// Takes the order, the parents, the depths and the expanded states back from the view.
void UpdateOrder(TZynMapTree& tree, QTreeWidget& view);
// Selects the node of the tree's current entry.
void SelectCurrent(TZynMapTree& tree, QTreeWidget& view);

// The entry of a node; null for none.
TZynMapTreeItem* NodeEntry(TZynMapTree& tree, const QTreeWidgetItem* node);

// ---------------------------------------------------------------------------------------------
// The map tree pane: the project's maps in their tree, the only way to choose the map the
// editor shows. Selecting an entry writes the shown map to the work folder when it changed and
// loads the other; its pop-up menus copy, paste and delete maps; dragging re-parents maps. The
// position picker embeds it locked.

// The clipboard format of one map with its tree entry.
constexpr uint32_t kMapClipboardFormat = 568;

// The name a pasted map takes: "MAP" and four characters reading as a positive number become
// "Carte" and the new id; every other name stays.
std::string PastedMapName(const std::string& name, int32_t newId);

class TFormMapTree : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormMapTree(QWidget* owner = nullptr);
    ~TFormMapTree() override;

    TSmartTreeView* TreeView1;
    // The icons of the root, a map and an area: image index = the entry's kind.
    std::array<QIcon, 3> ImageList1;
    QMenu* PopupMenu1;  // root
    QMenu* PopupMenu2;  // map
    QMenu* PopupMenu3;  // area

    // After the selected entry changed, or an entry was made, changed or deleted.
    std::function<void()> OnChange;
    bool Locked = false;
    TZynMapTree* MapTree = nullptr;
    TZynMap* Map = nullptr;
    TZynMap* LiveMap = nullptr;
    int32_t ViewWidth = 0;
    int32_t ViewHeight = 0;
    bool ShowAreas = true;
    bool KeepScroll = false;

    // Gives the pop-up menus' items their images.
    void SetImages(TImageListEx* images);

    // Raises "Les données de l'arborescence des cartes sont corrompues" when the project's tree
    // does not load whole or has no root.
    void LoadTree();
    void SaveTree();
    bool IsModified() const;
    void FlushCurrentMap();
    void FillTree();
    void ClearTree();
    void SetLocked(bool value);

    // The first id from 1 to 9999 that no entry uses; 0 when all are taken.
    int32_t FreeMapId() const;
    // The steps of "Nouvelle carte..." after its dialog's OK: entry Id under the selected entry,
    // with the dialog's values, selected; then Map reset and given the dialog's map settings.
    void InsertNewMap(int32_t id, TZynMapTreeItem& values, const std::function<void(TZynMap&)>& writeSettings);
    // The steps of "Créer une zone..." after its dialog's OK: area Id under the selected map.
    void InsertNewArea(int32_t id, const std::string& name, const TRect& rect, TZynEncount& encounters);

    // The menus' dialogs: a new map or area under the selected entry, the properties of the
    // selected one, the map shifted with wrap-around, a dungeon laid on it.
    void NewMapClick();
    void MapPropertiesClick();
    void NewAreaClick();
    void AreaPropertiesClick();
    void ShiftMapClick();
    void GenerateClick();
    // Lays a random dungeon on Map when its generator is on: the upper layer, then the lower.
    void Generate();

    void TreeView1Change(QTreeWidgetItem* node);
    void TreeView1Click();
    void CopyMapClick();
    void PasteMapClick();
    void DeleteMapClick();
    // Whether the selected node may be dropped onto Target.
    bool CanDrop(const QTreeWidgetItem* target) const;
    // Moves the selected node with its subtree to the end of Target's children, when allowed.
    void DropOnto(QTreeWidgetItem* target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMenu* MenuOfKind(uint8_t kind) const;
    // The selected node's menu takes over the tree view, with its shortcut keys.
    void AssignPopupMenu(uint8_t kind);
    void UpdateMenuStates();
    QTreeWidgetItem* AddNode(QTreeWidgetItem* parent, const TZynMapTreeItem& entry);
    // The first steps of a new entry: the shown map flushed, entry Id made current under
    // ParentId with its kind and name.
    TZynMapTreeItem& AddEntry(int32_t parentId, int32_t id, uint8_t kind, const std::string& name);
    void SelectNewNode(QTreeWidgetItem* parentNode, const TZynMapTreeItem& entry);
    void SetNodeIcons();
    void ReadOrderBack();
    void ShowMapOf(const TZynMapTreeItem& entry);
    // Marks the entry whose project file Map could not read, and says which file and why.
    void ReportUnreadableMap(TZynMapTreeItem& entry);

    std::unique_ptr<Ui::TFormMapTree> FUi;
    bool FFilling = false;
    QMenu* FAssignedMenu = nullptr;
    // Items whose dialogs come with the map dialogs stay disabled until then.
    struct TMenuEntry {
        QAction* Action;
        int ImageIndex;
        std::function<bool()> Enabled;  // null: always disabled
    };
    std::vector<TMenuEntry> FMenuEntries;
};
