#pragma once
// The map tree shown in a tree view. Each node carries the id of its entry, and the entry's
// kind (0 root, 1 map, 2 area) as the index of its image in the view's image list.
#include <QTreeWidget>

class TZynMapTree;
class TZynMapTreeItem;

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
