/*
 * Keeps the tree of maps and areas in step with the tree widget, and loads the map of the selected
 * entry into one shared map object. A node carries its entry's id and kind, and the entry is
 * looked up by that id. When the selection changes, the edited map is flushed under the old
 * current id, the next map is loaded, the popup menu is switched and OnChange is called. Menu
 * commands and drops change entries and nodes, after which order, parents and depths are read back
 * from the widget.
 */
#include "shell/MapTreeView.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>

#include "TOV_RT/Catalog.h"
#include "TOV_RT/DungeonGenerator.h"
#include "TOV_RT/FileBounds.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/StreamUtils.h"
#include "TOV_RT/TilePalette.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "controls/ImageListEx.h"
#include "controls/SmartTree.h"
#include "platform/Clipboard.h"
#include "platform/EditorLimits.h"
#include "platform/Errors.h"
#include "platform/Hourglass.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "platform/qt/QtStrings.h"
#include "platform/qt/WindowPosition.h"
#include "shell/ED_Area.h"
#include "shell/ED_Map.h"
#include "shell/MapShift.h"
#include "ui_MapTreeView.h"

namespace {

// The icon is left out here; SetNodeIcons derives it later from the stored kind.
QTreeWidgetItem* NewNode(const TZynMapTreeItem& entry)
{
    auto* node = new QTreeWidgetItem(QStringList{QString::fromStdString(entry.Name)});
    node->setData(0, kMapTreeIdRole, entry.Id);
    node->setData(0, kMapTreeImageRole, static_cast<int>(entry.Kind));
    return node;
}

// Counts the ancestors: a top-level node is at 0, a map under the root at 1, an area of that map
// at 2.
int NodeLevel(const QTreeWidgetItem* node)
{
    int level = 0;
    for (const QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent())
        ++level;
    return level;
}

// A parent comes before its children and siblings keep their order in the view, so the result can
// serve directly as the tree's order.
void CollectDepthFirst(QTreeWidgetItem* node, std::vector<QTreeWidgetItem*>& nodes)
{
    nodes.push_back(node);
    for (int i = 0; i < node->childCount(); ++i)
        CollectDepthFirst(node->child(i), nodes);
}

std::vector<QTreeWidgetItem*> AllNodes(QTreeWidget& view)
{
    std::vector<QTreeWidgetItem*> nodes;
    for (int i = 0; i < view.topLevelItemCount(); ++i)
        CollectDepthFirst(view.topLevelItem(i), nodes);
    return nodes;
}

}  // namespace

// Gives null for a null node and for an id the tree does not hold, so callers can pass the current
// item unchecked and test just the result.
TZynMapTreeItem* NodeEntry(TZynMapTree& tree, const QTreeWidgetItem* node)
{
    return node ? tree.TCatalogOf::FindItem(node->data(0, kMapTreeIdRole).toInt()) : nullptr;
}

// Builds the nodes in two passes: first in the stored order, then the entries which that order
// left out. The map from id to node tells both passes what is already placed, so an id listed
// twice gets one node.
void FillTreeView(TZynMapTree& tree, QTreeWidget& view, bool showAreas)
{
    view.clear();
    std::unordered_map<int32_t, QTreeWidgetItem*> nodes;
    auto shown = [showAreas](const TZynMapTreeItem& entry) { return showAreas || entry.Kind != kMapTreeArea; };
    auto addUnderParent = [&nodes](const TZynMapTreeItem& entry) {
        const auto parent = nodes.find(entry.ParentId);
        // A child can be attached once its parent has a node; this also leaves out entries whose
        // parent is not shown.
        if (parent == nodes.end() || parent->second == nullptr)
            return;
        QTreeWidgetItem* node = NewNode(entry);
        parent->second->addChild(node);
        nodes[entry.Id] = node;
    };
    for (const TZynMapTreeItem* entry : tree.Order) {
        if (!shown(*entry) || nodes.count(entry->Id))
            continue;
        if (entry->Depth == 0) {
            QTreeWidgetItem* node = NewNode(*entry);
            view.addTopLevelItem(node);
            nodes[entry->Id] = node;
        } else {
            addUnderParent(*entry);
        }
    }
    for (int32_t i = 0; i < tree.Count(); ++i) {
        const TZynMapTreeItem& entry = *tree.TCatalogOf::GetItem(i);
        if (!shown(entry) || nodes.count(entry.Id))
            continue;
        // Entries missing from the order have no depth to go by here, so the root is recognised by
        // its id.
        if (entry.Id == 0) {
            QTreeWidgetItem* node = NewNode(entry);
            view.addTopLevelItem(node);
            nodes[entry.Id] = node;
        } else {
            addUnderParent(entry);
        }
    }
    // Expanding emits itemExpanded, whose handler would copy the half-restored state back over the
    // Expanded values still to be read; FillTree's FFilling flag holds it off.
    for (const auto& [id, node] : nodes)
        if (const TZynMapTreeItem* entry = tree.TCatalogOf::FindItem(id); entry && entry->Expanded)
            node->setExpanded(true);
}

// Here the view is the authority: order, parents, depths and expansion are rewritten from the
// nodes. An entry without a node drops out of Order, so this must not run on a view that is being
// filled or that hides areas.
void UpdateOrder(TZynMapTree& tree, QTreeWidget& view)
{
    tree.Order.clear();
    for (QTreeWidgetItem* node : AllNodes(view)) {
        TZynMapTreeItem* entry = NodeEntry(tree, node);
        if (!entry)
            continue;
        // A top-level node has no parent entry and keeps the ParentId it had.
        if (const TZynMapTreeItem* parent = NodeEntry(tree, node->parent()))
            entry->ParentId = parent->Id;
        entry->Depth = NodeLevel(node);
        entry->Expanded = node->isExpanded() ? 1 : 0;
        tree.Order.push_back(entry);
    }
}

// Making the node current emits currentItemChanged, and in the pane that loads the map. If the
// current id has no node, as for an area that is not listed, the selection stays as it is.
void SelectCurrent(TZynMapTree& tree, QTreeWidget& view)
{
    for (QTreeWidgetItem* node : AllNodes(view))
        if (node->data(0, kMapTreeIdRole).toInt() == tree.CurrentId) {
            view.setCurrentItem(node);
            return;
        }
}

// ---------------------------------------------------------------------------------------------

namespace {

constexpr const char* kCorruptTree = "Les données de l'arborescence des cartes sont corrompues";
constexpr int32_t kLastMapId = kMostMapTreeEntries - 1;  // the root holds id 0

// The icons of the root (a globe), a map (a sheet) and an area (a dashed frame).
std::array<QIcon, 3> TreeIcons()
{
    std::array<QIcon, 3> icons;
    // The array index is the entry's kind, which is how SetNodeIcons and AddNode pick an icon.
    for (int kind = 0; kind < 3; ++kind) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        switch (kind) {
        case kMapTreeRoot:
            painter.setPen(QColor(0, 64, 128));
            painter.setBrush(QColor(64, 160, 224));
            painter.drawEllipse(1, 1, 13, 13);
            painter.drawLine(1, 8, 14, 8);
            painter.drawLine(8, 1, 8, 14);
            break;
        case kMapTreeMap:
            painter.setPen(QColor(0, 96, 0));
            painter.setBrush(QColor(128, 208, 96));
            painter.drawRect(2, 2, 11, 11);
            break;
        default:
            painter.setPen(QPen(QColor(160, 64, 0), 1, Qt::DashLine));
            painter.drawRect(2, 2, 11, 11);
            break;
        }
        icons[kind] = QIcon(pixmap);
    }
    return icons;
}

// The walk starts at the node itself, so a node counts as below itself; CanDrop thereby refuses a
// drop of a node onto itself.
bool IsBelow(const QTreeWidgetItem* node, const QTreeWidgetItem* ancestor)
{
    for (const QTreeWidgetItem* parent = node; parent; parent = parent->parent())
        if (parent == ancestor)
            return true;
    return false;
}

// Takes the copied map off the clipboard without its leading 4-byte little-endian size. Gives
// nothing when the format is absent, the data is shorter than that size field, or the size is
// negative.
std::optional<std::string> HeldMapBlock()
{
    // Its size, the map's name, the map and its entry, at their largest.
    TZynMap map(0);
    // This entry and the map above exist just to compute the size bound.
    TZynMapTreeItem entry(0);
    const uint64_t maxSize = 4 + kLongestStoredInteger + kLongestText + map.FileMaxSize(EditorLimits()) +
                             RecordSizeBound(entry, EditorLimits()).Total();
    std::optional<std::string> held = Clipboard().GetData(kMapClipboardFormat, maxSize);
    if (!held || held->size() < 4)
        return std::nullopt;
    // The declared size never reaches past what the clipboard holds.
    const int32_t declared = GetInt32LE(held->data());
    // Tested before the conversion to size_t below, where -1 would become a huge count and take
    // everything held.
    if (declared < 0)
        return std::nullopt;
    // With 54 bytes held and a declared size of 100, min(100, 50) takes the 50 bytes after the
    // size field; surplus bytes beyond the declared size are dropped.
    return held->substr(4, std::min<size_t>(declared, held->size() - 4));
}

}  // namespace

// A name of "MAP" and four digits is renumbered for the new id, other names are kept. "MAP0012"
// pasted as id 7 becomes "Carte7", while "MAP12", "MAP0000" and "MAP00A1" stay unchanged.
std::string PastedMapName(const std::string& name, int32_t newId)
{
    if (name.size() != 7 || !name.starts_with("MAP"))
        return name;
    const std::string digits = name.substr(3);
    int32_t number = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return name;
        // With four digits the number reaches 9999 at most, so it cannot overflow.
        number = number * 10 + (c - '0');
    }
    return number > 0 ? "Carte" + std::to_string(newId) : name;
}

TFormMapTree::TFormMapTree(QWidget* owner) : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormMapTree>())
{
    FUi->setupUi(this);
    // Makes the dialog-based form a plain child widget, so that it sits inside its owner instead
    // of opening as a window.
    setWindowFlags(Qt::Widget);
    TreeView1 = FUi->TreeView1;
    TreeView1->SetRightClickSelect(true);
    // Drag and drop events reach an item view through its viewport, key presses through the view
    // itself, hence the two filters.
    TreeView1->viewport()->installEventFilter(this);
    TreeView1->installEventFilter(this);
    ImageList1 = TreeIcons();
    TreeView1->setIconSize(QSize(16, 16));

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName("PopupMenu2");
    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName("PopupMenu3");
    const auto item = [this](QMenu* menu, const char* name, const char* caption, int image, QKeySequence keys,
                             std::function<void()> handler, std::function<bool()> enabled) {
        QAction* action = menu->addAction(QString::fromUtf8(caption));
        action->setObjectName(name);
        action->setShortcut(keys);
        // Such a shortcut works while a widget holding the action has the focus, which is why
        // AssignPopupMenu adds the menu's actions to the tree.
        action->setShortcutContext(Qt::WidgetShortcut);
        if (!handler) {
            // Without a test, UpdateMenuStates keeps the entry disabled.
            FMenuEntries.push_back({action, image, nullptr});
            return;
        }
        connect(action, &QAction::triggered, this, std::move(handler));
        FMenuEntries.push_back({action, image, std::move(enabled)});
    };
    const auto always = [] { return true; };
    const auto canPaste = [] { return Clipboard().HasFormat(kMapClipboardFormat); };
    const auto paste = [this] { PasteMapClick(); };
    const auto newMap = [this] { NewMapClick(); };
    item(PopupMenu1, "MenuRootNewMap", "Nouvelle carte...", 41, {}, newMap, always);
    PopupMenu1->addSeparator();
    item(PopupMenu1, "MenuRootPaste", "Coller", 44, QKeySequence("Ctrl+V"), paste, canPaste);
    item(PopupMenu2, "MenuMapProperties", "Propriétés de la carte...", 40, {}, [this] { MapPropertiesClick(); },
         always);
    PopupMenu2->addSeparator();
    item(PopupMenu2, "MenuMapNewMap", "Nouvelle carte...", 41, {}, newMap, always);
    item(PopupMenu2, "MenuMapNewArea", "Créer une zone...", 42, {}, [this] { NewAreaClick(); }, always);
    // Evaluated at each refresh of the menu states, so Map must be set before a menu is assigned
    // or the clipboard changes.
    item(PopupMenu2, "MenuMapGenerate", "Générer un donjon", 65, {}, [this] { GenerateClick(); },
         [this] { return Map->GeneratorOn != 0; });
    PopupMenu2->addSeparator();
    item(PopupMenu2, "MenuMapCopy", "Copier la carte", 43, QKeySequence("Ctrl+C"), [this] { CopyMapClick(); }, always);
    item(PopupMenu2, "MenuMapPaste", "Coller la carte", 44, QKeySequence("Ctrl+V"), paste, canPaste);
    item(PopupMenu2, "MenuMapDelete", "Supprimer la carte", 45, QKeySequence(Qt::Key_Delete),
         [this] { DeleteMapClick(); }, always);
    PopupMenu2->addSeparator();
    item(PopupMenu2, "MenuMapShift", "Déplacer la carte...", 46, QKeySequence("Ctrl+H"), [this] { ShiftMapClick(); },
         always);
    item(PopupMenu3, "MenuAreaProperties", "Propriétés de la zone...", 48, {}, [this] { AreaPropertiesClick(); },
         always);
    PopupMenu3->addSeparator();
    item(PopupMenu3, "MenuAreaDelete", "Supprimer la zone", 49, QKeySequence(Qt::Key_Delete),
         [this] { DeleteMapClick(); }, always);
    for (QMenu* menu : {PopupMenu1, PopupMenu2, PopupMenu3})
        connect(menu, &QMenu::aboutToShow, this, &TFormMapTree::UpdateMenuStates);
    // So that the paste key works as soon as a map is copied.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, &TFormMapTree::UpdateMenuStates);

    connect(TreeView1, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* node) { TreeView1Change(node); });
    connect(TreeView1, &QTreeWidget::itemClicked, this, &TFormMapTree::TreeView1Click);
    // Expansion is stored in the entries, so opening or closing a node has to be read back as
    // well.
    connect(TreeView1, &QTreeWidget::itemExpanded, this, &TFormMapTree::TreeView1Click);
    connect(TreeView1, &QTreeWidget::itemCollapsed, this, &TFormMapTree::TreeView1Click);
    SetLocked(false);
}

TFormMapTree::~TFormMapTree()
{
    // The view outlives this part of the pane: its last signals find no handler.
    disconnect(TreeView1, nullptr, this, nullptr);
}

// Sets the icons of the menu entries; those of the tree nodes are drawn by TreeIcons.
void TFormMapTree::SetImages(TImageListEx* images)
{
    for (const TMenuEntry& entry : FMenuEntries)
        entry.Action->setIcon(images->GetIcon(entry.ImageIndex));
}

// A locked pane allows no dragging and has no menu. Unlocking restores the dragging, but the menu
// comes back with the next selection change.
void TFormMapTree::SetLocked(bool value)
{
    // Set first, because AssignPopupMenu reads it.
    Locked = value;
    TreeView1->setDragEnabled(!value);
    TreeView1->setDragDropMode(value ? QAbstractItemView::NoDragDrop : QAbstractItemView::InternalMove);
    if (value)
        AssignPopupMenu(0xFF);
}

QMenu* TFormMapTree::MenuOfKind(uint8_t kind) const
{
    switch (kind) {
    case kMapTreeRoot: return PopupMenu1;
    case kMapTreeMap: return PopupMenu2;
    case kMapTreeArea: return PopupMenu3;
    default: return nullptr;
    }
}

// Replaces the tree's menu together with its shortcuts. The old actions must go first: the root's
// and the map's menus both use Ctrl+V, and Qt triggers neither of two matching shortcuts on the
// same widget.
void TFormMapTree::AssignPopupMenu(uint8_t kind)
{
    QMenu* menu = Locked ? nullptr : MenuOfKind(kind);
    if (FAssignedMenu)
        for (QAction* action : FAssignedMenu->actions())
            TreeView1->removeAction(action);
    FAssignedMenu = menu;
    TreeView1->SetPopupMenu(menu);
    if (!menu)
        return;
    TreeView1->addActions(menu->actions());
    UpdateMenuStates();
}

void TFormMapTree::UpdateMenuStates()
{
    for (const TMenuEntry& entry : FMenuEntries)
        entry.Action->setEnabled(entry.Enabled && entry.Enabled());
}

// Map->Modified covers edits not yet flushed to an entry, which the tree alone does not know
// about.
bool TFormMapTree::IsModified() const { return Map->Modified || MapTree->IsModified(); }

// Saves the shown map's edits to its temporary copy. The target is found through CurrentId, so
// this must run before CurrentId changes or another map is loaded into Map.
void TFormMapTree::FlushCurrentMap()
{
    if (!Map->Modified)
        return;
    TZynMapTreeItem* entry = MapTree->TCatalogOf::FindItem(MapTree->CurrentId);
    // While an area is selected, the map shown and edited is its parent's.
    if (entry && entry->Kind == kMapTreeArea)
        entry = MapTree->TCatalogOf::FindItem(entry->ParentId);
    if (!entry || entry->Kind != kMapTreeMap)
        return;
    Map->SaveToTemp(entry->Id);
    // Tells ShowMapOf that the temporary copy is now newer than the project's file.
    entry->Modified = true;
}

void TFormMapTree::LoadTree()
{
    // Filling the tree selects a node, and that flushes the shown map; left set, this would write
    // a map of the previous tree into the new one.
    Map->Modified = false;
    // A file that cannot be read passes on its own error; damaged bytes fail the open all
    // the same, since a tree read in part would be written back whole at close.
    bool damaged = false;
    try {
        MapTree->LoadFromProject();
    } catch (const EReadError&) {
        damaged = true;
    }
    // The root is required: it carries the title shown at the top, and DropOnto marks it without a
    // null test.
    TZynMapTreeItem* root = MapTree->TCatalogOf::FindItem(0);
    if (damaged || !root)
        throw Exception(std::string(kCorruptTree) + " : le fichier « " + TZynMapTree::ProjectFileName() +
                        " » est incomplet ou endommagé.");
    root->Name = ReadGameTitle(ProjectFolder);
    FillTree();
}

void TFormMapTree::SaveTree()
{
    // Brings the edits of the shown map into its temporary copy before the tree is saved.
    FlushCurrentMap();
    try {
        MapTree->SaveToProject();
    } catch (...) {
        // The maps may be in the project already, but the tree file is not: still a change.
        if (TZynMapTreeItem* root = MapTree->TCatalogOf::FindItem(0))
            root->Modified = true;
        throw;
    }
}

void TFormMapTree::SetNodeIcons()
{
    QTreeWidgetItemIterator it(TreeView1);
    for (; *it; ++it) {
        const int kind = (*it)->data(0, kMapTreeImageRole).toInt();
        // A node with an unknown kind keeps no icon.
        if (kind >= 0 && kind < 3)
            (*it)->setIcon(0, ImageList1[kind]);
    }
}

// While FFilling is set, the signals of the view being rebuilt neither load maps nor read the
// order back. It is cleared before SelectCurrent, because that selection is meant to load the
// current map.
void TFormMapTree::FillTree()
{
    FFilling = true;
    TreeView1->setEnabled(false);
    FillTreeView(*MapTree, *TreeView1, ShowAreas);
    SetNodeIcons();
    TreeView1->setEnabled(true);
    FFilling = false;
    SelectCurrent(*MapTree, *TreeView1);
}

// The entries go before the nodes, so the view's signals are held off while it empties. OnChange
// is then called by hand, since no selection change reports the empty state.
void TFormMapTree::ClearTree()
{
    MapTree->Clear();
    FFilling = true;
    TreeView1->setEnabled(false);
    TreeView1->clear();
    TreeView1->setEnabled(true);
    FFilling = false;
    Map->Clear();
    if (OnChange)
        OnChange();
}

// Loads the entry's map from the newest source: the caller's live map if it is the same one, then
// the temporary copy of a modified map, then the project's file. An area shows the map it belongs
// to.
void TFormMapTree::ShowMapOf(const TZynMapTreeItem& entry)
{
    TZynMapTreeItem* mapEntry = MapTree->TCatalogOf::FindItem(entry.Kind == kMapTreeArea ? entry.ParentId : entry.Id);
    const int32_t mapId = mapEntry ? mapEntry->Id : entry.ParentId;
    if (LiveMap && LiveMap->Id == mapId) {
        Map->Assign(*LiveMap);
        Map->SetId(mapId);
        Map->RefreshChipSet();
    } else if (mapEntry && mapEntry->Modified) {
        Map->LoadFromTemp(mapId);
    } else {
        Map->LoadFromProject(mapId);
        if (mapEntry)
            ReportUnreadableMap(*mapEntry);
    }
}

void TFormMapTree::ReportUnreadableMap(TZynMapTreeItem& entry)
{
    // Assigned on success too, so a later good load clears an earlier failure.
    entry.LoadFailed = !Map->LoadError.empty();
    if (entry.LoadFailed)
        ShowError("La carte « " + entry.Name + " » n'a pas pu être lue : " + Map->LoadError +
                      " Elle s'affiche vide, et son fichier ne sera pas remplacé sans votre accord.",
                  this);
}

// Runs for selections by the user and by code alike. InsertNewMap, PasteMapClick and
// DeleteMapClick rely on it to flush, load and read the order back when they select a node.
void TFormMapTree::TreeView1Change(QTreeWidgetItem* node)
{
    if (FFilling || !TreeView1->isEnabled() || !node || !MapTree)
        return;
    THourglass hourglass;
    // Must come before CurrentId changes and before ShowMapOf overwrites Map; otherwise the edits
    // would be lost or saved under the wrong id.
    FlushCurrentMap();
    TZynMapTreeItem* entry = NodeEntry(*MapTree, node);
    if (!entry)
        return;
    MapTree->CurrentId = entry->Id;
    if (entry->Kind == kMapTreeMap || entry->Kind == kMapTreeArea) {
        ShowMapOf(*entry);
        if (entry->Kind == kMapTreeArea) {
            const TRect area = entry->GetAreaRect();
            // Centres the view on the area, in pixels of 32 per cell: the middle is (Left + Right)
            // / 2 * 32, hence the 16. From 20 to 30 in a view 640 wide, 50 * 16 - 320 scrolls to
            // 480.
            entry->ScrollX = (area.Left + area.Right) * 16 - ViewWidth / 2;
            entry->ScrollY = (area.Top + area.Bottom) * 16 - ViewHeight / 2;
        }
    } else {
        // The root has no map of its own to show.
        Map->Clear();
    }
    AssignPopupMenu(entry->Kind);
    ReadOrderBack();
    if (OnChange)
        OnChange();
}

void TFormMapTree::ReadOrderBack()
{
    // A locked pane must not rewrite the order of a tree it only displays, and a view being filled
    // would give an incomplete one.
    if (!Locked && !FFilling && TreeView1->isEnabled())
        UpdateOrder(*MapTree, *TreeView1);
}

void TFormMapTree::TreeView1Click() { ReadOrderBack(); }

// Finds the smallest unused id: with 1, 2 and 4 taken it gives 3, so the id of a deleted entry is
// used again. 0 means that the tree is full, as that id belongs to the root.
int32_t TFormMapTree::FreeMapId() const
{
    for (int32_t id = 1; id <= kLastMapId; ++id)
        if (!MapTree->TCatalogOf::FindItem(id))
            return id;
    return 0;
}

QTreeWidgetItem* TFormMapTree::AddNode(QTreeWidgetItem* parent, const TZynMapTreeItem& entry)
{
    auto* node = new QTreeWidgetItem(QStringList{ToQString(entry.Name)});
    node->setData(0, kMapTreeIdRole, entry.Id);
    node->setData(0, kMapTreeImageRole, static_cast<int>(entry.Kind));
    // Kinds above 2 get the area's icon here.
    node->setIcon(0, ImageList1[std::min<int>(entry.Kind, 2)]);
    parent->addChild(node);
    // Opening a closed parent emits itemExpanded and so reads the order back with the new node in
    // it. Its entry must therefore be in the tree already, which is why AddEntry comes first.
    parent->setExpanded(true);
    return node;
}

// Adds the entry to the tree and makes it current, but creates no node; the callers do that next.
TZynMapTreeItem& TFormMapTree::AddEntry(int32_t parentId, int32_t id, uint8_t kind, const std::string& name)
{
    window()->repaint();
    // Done while CurrentId still names the shown map, or its edits would be saved under the new
    // id.
    FlushCurrentMap();
    MapTree->AddItem(parentId, id);
    MapTree->CurrentId = id;
    TZynMapTreeItem& entry = *MapTree->TCatalogOf::FindItem(id);
    entry.Kind = kind;
    entry.Name = name;
    return entry;
}

// Selecting the node runs TreeView1Change, which loads the new entry's map into Map. Whatever a
// caller wants in Map has to be written after this.
void TFormMapTree::SelectNewNode(QTreeWidgetItem* parentNode, const TZynMapTreeItem& entry)
{
    QTreeWidgetItem* node = AddNode(parentNode, entry);
    TreeView1->setCurrentItem(node);
    TreeView1->scrollToItem(node);
}

void TFormMapTree::InsertNewMap(int32_t id, TZynMapTreeItem& values,
                                const std::function<void(TZynMap&)>& writeSettings)
{
    QTreeWidgetItem* parentNode = TreeView1->currentItem();
    const TZynMapTreeItem* parent = NodeEntry(*MapTree, parentNode);
    // An area cannot have entries below it.
    if (!parent || parent->Kind == kMapTreeArea)
        return;
    TZynMapTreeItem& entry = AddEntry(parent->Id, id, kMapTreeMap, values.Name);
    entry.MusicMode = values.MusicMode;
    entry.Music->Assign(*values.Music);
    // Own music is kept in mode 2 alone, and the same goes for the backdrop name below.
    if (entry.MusicMode != 2)
        entry.Music->Reset();
    entry.BackdropMode = values.BackdropMode;
    entry.BackdropName = entry.BackdropMode == 2 ? values.BackdropName : std::string();
    entry.TeleportMode = values.TeleportMode;
    entry.EscapeMode = values.EscapeMode;
    entry.SaveMode = values.SaveMode;
    entry.Encounters.Assign(values.Encounters);
    entry.EncounterRate = values.EncounterRate;
    SelectNewNode(parentNode, entry);
    // Follows the selection, which has just loaded something into Map; the new map starts from the
    // reset state.
    Map->Reset();
    if (writeSettings)
        writeSettings(*Map);
    Map->RefreshChipSet();
    Generate();
    // The selection has already called OnChange, but before the settings and the generated dungeon
    // were in the map.
    if (OnChange)
        OnChange();
}

void TFormMapTree::InsertNewArea(int32_t id, const std::string& name, const TRect& rect, TZynEncount& encounters)
{
    QTreeWidgetItem* parentNode = TreeView1->currentItem();
    const TZynMapTreeItem* parent = NodeEntry(*MapTree, parentNode);
    if (!parent || parent->Kind != kMapTreeMap)
        return;
    TZynMapTreeItem& entry = AddEntry(parent->Id, id, kMapTreeArea, name);
    // The rectangle must be in place before the node is selected, because TreeView1Change scrolls
    // to its middle.
    entry.SetAreaRect(rect);
    entry.Encounters.Assign(encounters);
    entry.Modified = true;
    SelectNewNode(parentNode, entry);
    if (OnChange)
        OnChange();
}

void TFormMapTree::CopyMapClick()
{
    TZynMapTreeItem* entry = NodeEntry(*MapTree, TreeView1->currentItem());
    if (!entry || entry->Kind != kMapTreeMap)
        return;
    TMemoryStream stream;
    // Name, map, entry: PasteMapClick reads them back in this same order. Map holds the selected
    // entry's map, so edits not yet saved are copied too.
    WriteString(stream, entry->Name);
    Map->SaveToStream(stream);
    entry->SaveToStream(stream);
    PutStreamBlock(kMapClipboardFormat, stream.Bytes());
    UpdateMenuStates();
}

void TFormMapTree::PasteMapClick()
{
    QTreeWidgetItem* parentNode = TreeView1->currentItem();
    const TZynMapTreeItem* parent = NodeEntry(*MapTree, parentNode);
    if (!parent || parent->Kind == kMapTreeArea)
        return;
    const std::optional<std::string> block = HeldMapBlock();
    if (!block)
        return;
    const int32_t id = FreeMapId();
    if (id == 0)
        return;
    // The block is checked whole before anything changes, as a map file is.
    std::string name;
    TZynMap map(0);
    // The block is read into this scratch entry and map, so a read error returns with the tree and
    // the shown map untouched.
    TZynMapTreeItem pasted(id);
    try {
        TMemoryStream stream(*block);
        ReadString(stream, name);
        map.LoadFromStream(stream);
        pasted.LoadFromStream(stream);
    } catch (const std::exception&) {
        return;
    }
    const int32_t parentId = parent->Id;
    TZynMapTreeItem& entry = AddEntry(parentId, id, kMapTreeMap, PastedMapName(name, id));
    // Selecting loads into Map, so the pasted map is assigned after it.
    TreeView1->setCurrentItem(AddNode(parentNode, entry));
    // Assign below brings in the source's values. A map copied at depth 3 and pasted under the
    // root must keep its new depth, name and parent, so these are put back afterwards.
    const int32_t depth = entry.Depth;
    const std::string newName = entry.Name;
    Map->Assign(map);
    entry.Assign(pasted);
    entry.Name = newName;
    entry.ParentId = parentId;
    entry.Depth = depth;
    // Saved at once and marked modified, so that ShowMapOf finds the map in its temporary copy
    // when the node is selected again.
    Map->SaveToTemp(id);
    entry.Modified = true;
    Map->RefreshChipSet();
    Map->LoadCharSets();
    if (OnChange)
        OnChange();
}

void TFormMapTree::DeleteMapClick()
{
    QTreeWidgetItem* node = TreeView1->currentItem();
    const TZynMapTreeItem* entry = NodeEntry(*MapTree, node);
    // The root cannot be deleted.
    if (!entry || entry->Id == 0 || !node->parent())
        return;
    const std::string question = "\"" + entry->Name + "\" sera supprimée, êtes-vous sûr(e) de vouloir procéder?";
    if (AskYesNo(question, this) != IDYES)
        return;
    const int32_t id = entry->Id;
    // Moves the selection to the parent while the entry still exists: the flush finds its target,
    // and CurrentId no longer names the entry when it is deleted.
    TreeView1->setCurrentItem(node->parent());
    // Deleting a tree item takes it out of the view along with its child nodes.
    delete node;
    MapTree->DeleteItem(id);
    if (OnChange)
        OnChange();
}

// The dragged node is the current one. A map may go onto the root or another map, but not onto
// itself or below itself. An area may only be dropped on the map that owns it: one of map 3 is
// accepted on 3 and refused on 5.
bool TFormMapTree::CanDrop(const QTreeWidgetItem* target) const
{
    const QTreeWidgetItem* dragged = TreeView1->currentItem();
    const TZynMapTreeItem* draggedEntry = NodeEntry(*MapTree, dragged);
    const TZynMapTreeItem* targetEntry = NodeEntry(*MapTree, target);
    if (!draggedEntry || !targetEntry || draggedEntry->Id == 0)
        return false;
    const bool movable = draggedEntry->Kind == kMapTreeMap ||
                         (draggedEntry->Kind == kMapTreeArea && draggedEntry->ParentId == targetEntry->Id);
    return movable && targetEntry->Kind != kMapTreeArea && !IsBelow(target, dragged);
}

void TFormMapTree::DropOnto(QTreeWidgetItem* target)
{
    if (Locked || !CanDrop(target))
        return;
    QTreeWidgetItem* dragged = TreeView1->currentItem();
    // A node taken out of the view loses its expanded state, so it is noted here and restored
    // after the move.
    const bool expanded = dragged->isExpanded();
    dragged->parent()->removeChild(dragged);
    // The node lands behind the target's other children, wherever between them the pointer was.
    target->addChild(dragged);
    dragged->setExpanded(expanded);
    // Taking the node out can make another one current, so the selection is put back on it.
    TreeView1->setCurrentItem(dragged);
    // Gives the moved entry its new parent and the whole moved branch its new depths.
    UpdateOrder(*MapTree, *TreeView1);
    // A move changes the tree rather than a map, so the change is marked on the root, as SaveTree
    // does after a failed write.
    MapTree->TCatalogOf::FindItem(0)->Modified = true;
}

bool TFormMapTree::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TreeView1 && event->type() == QEvent::KeyPress) {
        // The menu key opens the same menu as a right click, with its states refreshed, at the
        // tree's top left corner.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Menu && TreeView1->currentItem() && FAssignedMenu) {
            UpdateMenuStates();
            FAssignedMenu->popup(TreeView1->mapToGlobal(QPoint(0, 0)));
            return true;
        }
        // Other keys go on to the tree's own handling.
        return false;
    }
    if (watched != TreeView1->viewport())
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        // Over empty space itemAt gives null, which CanDrop refuses. The answer is worked out
        // again at each move, as the target changes with the pointer.
        if (!Locked && CanDrop(TreeView1->itemAt(drag->position().toPoint())))
            drag->acceptProposedAction();
        else
            drag->ignore();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        DropOnto(TreeView1->itemAt(drop->position().toPoint()));
        // The view's own move never runs: the tree order is the pane's.
        drop->setDropAction(Qt::IgnoreAction);
        // The drag thus ends without a move result, on which an item view would remove the dragged
        // row that DropOnto has already placed.
        drop->accept();
        return true;
    }
    default: return false;
    }
}

// ---------------------------------------------------------------------------------------------
// The menus' dialogs.

void TFormMapTree::NewMapClick()
{
    const TZynMapTreeItem* selected = NodeEntry(*MapTree, TreeView1->currentItem());
    // Taken before the dialog opens, because the default name shows it: id 12 proposes "Carte12".
    const int32_t id = FreeMapId();
    if (!selected || selected->Kind == kMapTreeArea || id == 0)
        return;
    TFormEDMap dialog(window());
    CenterOnOwner(&dialog);
    dialog.MapId = id;
    dialog.IsNew = true;
    dialog.TopLevel = selected->Kind == kMapTreeRoot;
    dialog.Name = Format("Carte%d", id);
    // A map created under another starts with the chip set of that parent, whose map is the one in
    // Map.
    if (selected->Kind == kMapTreeMap)
        dialog.ChipSetId = Map->ChipSetId;
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Just carries the dialog's values; InsertNewMap copies them into the real entry.
    TZynMapTreeItem values(id);
    dialog.SaveToEntry(values);
    // The callback refers to the dialog on the stack, which is sound because InsertNewMap calls it
    // before returning.
    InsertNewMap(id, values, [&dialog](TZynMap& map) { dialog.SaveToMap(map); });
}

void TFormMapTree::MapPropertiesClick()
{
    QTreeWidgetItem* node = TreeView1->currentItem();
    TZynMapTreeItem* entry = NodeEntry(*MapTree, node);
    if (!entry || entry->Kind != kMapTreeMap)
        return;
    TFormEDMap dialog(window());
    CenterOnOwner(&dialog);
    dialog.MapId = entry->Id;
    dialog.IsNew = false;
    dialog.TopLevel = entry->ParentId == 0;
    dialog.LoadFromEntry(*entry);
    // The selected entry's map is the one loaded in Map, so the dialog starts from its unsaved
    // state.
    dialog.LoadFromMap(*Map);
    if (dialog.exec() != QDialog::Accepted)
        return;
    window()->repaint();
    dialog.SaveToEntry(*entry);
    node->setText(0, ToQString(entry->Name));
    dialog.SaveToMap(*Map);
    // What the new size leaves outside the map goes.
    for (int32_t i = Map->Events.Count() - 1; i >= 0; --i) {
        // Counting down keeps the remaining indexes valid when a deletion shortens the list. Cells
        // count from 0: at width 20, an event at X 19 stays and one at 20 goes.
        const TZynEventItem* event = Map->Events.GetItem(i);
        if (event->X >= Map->Width || event->Y >= Map->Height)
            Map->Events.Delete(event->Id);
    }
    // A start position on this map that falls outside the new size is cleared to map 0, cell (0,
    // 0); those on other maps are left alone.
    TZynMapStartPosition& start = *MapTree->StartPositions;
    for (int32_t kind = kStartParty; kind <= kStartAirship; ++kind)
        if (start.GetMapId(kind) == entry->Id && (start.GetX(kind) >= Map->Width || start.GetY(kind) >= Map->Height)) {
            start.SetMapId(kind, 0);
            start.SetX(kind, 0);
            start.SetY(kind, 0);
        }
    Map->RefreshChipSet();
    Map->Modified = true;
    Generate();
    // Raised only around OnChange, for its handler to read.
    KeepScroll = true;
    if (OnChange)
        OnChange();
    KeepScroll = false;
}

void TFormMapTree::NewAreaClick()
{
    const TZynMapTreeItem* selected = NodeEntry(*MapTree, TreeView1->currentItem());
    const int32_t id = FreeMapId();
    if (!selected || selected->Kind != kMapTreeMap || id == 0)
        return;
    TFormEDArea dialog(window());
    CenterOnOwner(&dialog);
    dialog.IsNew = true;
    dialog.AreaId = id;
    dialog.MapTree = MapTree;
    dialog.Map = Map;
    // Padded to four digits: id 12 gives "Zone0012".
    dialog.Name = Format("Zone%.4d", id);
    // The proposed area covers the whole map: on a 20 by 15 map, 0, 0, 20, 15.
    dialog.AreaRect = {0, 0, Map->Width, Map->Height};
    if (dialog.exec() != QDialog::Accepted)
        return;
    InsertNewArea(id, dialog.Name, dialog.AreaRect, *dialog.Encounters);
}

void TFormMapTree::AreaPropertiesClick()
{
    QTreeWidgetItem* node = TreeView1->currentItem();
    TZynMapTreeItem* entry = NodeEntry(*MapTree, node);
    if (!entry || entry->Kind != kMapTreeArea)
        return;
    TFormEDArea dialog(window());
    CenterOnOwner(&dialog);
    dialog.IsNew = false;
    dialog.AreaId = entry->Id;
    dialog.MapTree = MapTree;
    dialog.Map = Map;
    dialog.Name = entry->Name;
    dialog.AreaRect = entry->GetAreaRect();
    // The dialog edits its own copy of the encounters, so Cancel leaves the entry's untouched.
    dialog.Encounters->Assign(entry->Encounters);
    if (dialog.exec() != QDialog::Accepted)
        return;
    entry->Name = dialog.Name;
    node->setText(0, ToQString(entry->Name));
    entry->SetAreaRect(dialog.AreaRect);
    entry->Encounters.Assign(*dialog.Encounters);
    entry->Modified = true;
    if (OnChange)
        OnChange();
}

void TFormMapTree::ShiftMapClick()
{
    TZynMapTreeItem* entry = NodeEntry(*MapTree, TreeView1->currentItem());
    if (!entry || entry->Kind != kMapTreeMap)
        return;
    TFormMapShift dialog(window());
    CenterOnOwner(&dialog);
    dialog.MapWidth = Map->Width;
    dialog.MapHeight = Map->Height;
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int32_t dx = dialog.ShiftX;
    const int32_t dy = dialog.ShiftY;
    // Moves the map's contents; the start positions are kept in the tree, so the loop below moves
    // them by the same offset.
    Map->Shift(dx, dy);
    TZynMapStartPosition& start = *MapTree->StartPositions;
    for (int32_t kind = kStartParty; kind <= kStartAirship; ++kind)
        if (start.GetMapId(kind) == entry->Id) {
            // Adding the width before the remainder keeps a move to the left from going negative,
            // provided the shift is no larger than the map. At width 20, X 2 moved by -5 gives 17
            // % 20 = 17, and X 18 moved by 5 gives 43 % 20 = 3.
            start.SetX(kind, (start.GetX(kind) + dx + Map->Width) % Map->Width);
            start.SetY(kind, (start.GetY(kind) + dy + Map->Height) % Map->Height);
        }
    Map->SaveToTemp(entry->Id);
    entry->Modified = true;
    if (OnChange)
        OnChange();
}

void TFormMapTree::GenerateClick()
{
    const TZynMapTreeItem* selected = NodeEntry(*MapTree, TreeView1->currentItem());
    if (!selected || selected->Kind == kMapTreeArea)
        return;
    Generate();
    if (OnChange)
        OnChange();
}

// Redraws the map as a dungeon from its stored generator settings, in one pass per layer, and does
// nothing when the generator is off. Callers can therefore call it after any change of settings.
void TFormMapTree::Generate()
{
    if (!Map->GeneratorOn)
        return;
    // Turns the palette position stored for a slot into a tile value of layer 0.
    const auto lower = [this](int32_t slot) {
        return TileValueAt(0, Map->GetGeneratorChipX(slot), Map->GetGeneratorChipY(slot));
    };
    TDungeonChips chips;
    chips.Ceiling = lower(0);
    chips.WallBottom = lower(1);
    chips.WallTop = lower(2);
    chips.FloorA = lower(3);
    chips.FloorB = lower(4);
    chips.FloorC = lower(5);
    for (int32_t k = 0; k < 3; ++k) {
        // Slots 6 to 8 store the upper left corner of a 2 by 2 block. A slot at (4, 2) yields the
        // tiles at (4, 2), (5, 2), (4, 3) and (5, 3), in that order.
        const int32_t x = Map->GetGeneratorChipX(6 + k);
        const int32_t y = Map->GetGeneratorChipY(6 + k);
        chips.Obstacles[k] = {TileValueAt(1, x, y), TileValueAt(1, x + 1, y), TileValueAt(1, x, y + 1),
                              TileValueAt(1, x + 1, y + 1)};
    }
    TDungeonGenerator(*Map->UpperLayer, *Map).GenerateDungeon(1, Map->GeneratorMode, chips, Map->Events, *MapTree);
    // The lower pass lays the tile values the map stored for the first four slots.
    chips.Ceiling = Map->GetGeneratorChip(0);
    chips.WallBottom = Map->GetGeneratorChip(1);
    chips.WallTop = Map->GetGeneratorChip(2);
    chips.FloorA = Map->GetGeneratorChip(3);
    // Changed after the upper pass has run, so it affects the lower one alone.
    chips.Obstacles[2][3] = 0;
    TDungeonGenerator(*Map->LowerLayer, *Map).GenerateDungeon(0, Map->GeneratorMode, chips, Map->Events, *MapTree);
    // Lets the next flush save the generated layers.
    Map->Modified = true;
}
