#include "shell/MapTreeView.h"

#include <unordered_map>

#include "TOV_RT/ZD_MapTree.h"

namespace {

QTreeWidgetItem* NewNode(const TZynMapTreeItem& entry)
{
    auto* node = new QTreeWidgetItem(QStringList{QString::fromStdString(entry.Name)});
    node->setData(0, kMapTreeIdRole, entry.Id);
    node->setData(0, kMapTreeImageRole, static_cast<int>(entry.Kind));
    return node;
}

int NodeLevel(const QTreeWidgetItem* node)
{
    int level = 0;
    for (const QTreeWidgetItem* parent = node->parent(); parent; parent = parent->parent())
        ++level;
    return level;
}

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

TZynMapTreeItem* NodeEntry(TZynMapTree& tree, const QTreeWidgetItem* node)
{
    return node ? tree.TCatalogOf::FindItem(node->data(0, kMapTreeIdRole).toInt()) : nullptr;
}

void FillTreeView(TZynMapTree& tree, QTreeWidget& view, bool showAreas)
{
    view.clear();
    std::unordered_map<int32_t, QTreeWidgetItem*> nodes;
    auto shown = [showAreas](const TZynMapTreeItem& entry) { return showAreas || entry.Kind != kMapTreeArea; };
    auto addUnderParent = [&nodes](const TZynMapTreeItem& entry) {
        const auto parent = nodes.find(entry.ParentId);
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
        if (entry.Id == 0) {
            QTreeWidgetItem* node = NewNode(entry);
            view.addTopLevelItem(node);
            nodes[entry.Id] = node;
        } else {
            addUnderParent(entry);
        }
    }
    for (const auto& [id, node] : nodes)
        if (const TZynMapTreeItem* entry = tree.TCatalogOf::FindItem(id); entry && entry->Expanded)
            node->setExpanded(true);
}

void UpdateOrder(TZynMapTree& tree, QTreeWidget& view)
{
    tree.Order.clear();
    for (QTreeWidgetItem* node : AllNodes(view)) {
        TZynMapTreeItem* entry = NodeEntry(tree, node);
        if (!entry)
            continue;
        if (const TZynMapTreeItem* parent = NodeEntry(tree, node->parent()))
            entry->ParentId = parent->Id;
        entry->Depth = NodeLevel(node);
        entry->Expanded = node->isExpanded() ? 1 : 0;
        tree.Order.push_back(entry);
    }
}

void SelectCurrent(TZynMapTree& tree, QTreeWidget& view)
{
    for (QTreeWidgetItem* node : AllNodes(view))
        if (node->data(0, kMapTreeIdRole).toInt() == tree.CurrentId) {
            view.setCurrentItem(node);
            return;
        }
}
