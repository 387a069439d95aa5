#include "shell/MapTreeView.h"

#include <gtest/gtest.h>

#include "TOV_RT/ZD_MapTree.h"

namespace {

// Entries (parent, id, depth, kind) in tree order.
void Build(TZynMapTree& tree, std::initializer_list<std::tuple<int32_t, int32_t, int32_t, uint8_t>> entries)
{
    for (const auto& [parent, id, depth, kind] : entries) {
        TZynMapTreeItem* item = tree.GetOrCreate(id);
        item->ParentId = parent;
        item->Depth = depth;
        item->Kind = kind;
        item->Name = "E" + std::to_string(id);
        tree.Order.push_back(item);
    }
}

// The view as "id(children...)" text, depth first.
std::string Shape(const QTreeWidgetItem* node)
{
    std::string text = std::to_string(node->data(0, kMapTreeIdRole).toInt());
    if (node->childCount()) {
        text += "(";
        for (int i = 0; i < node->childCount(); ++i)
            text += (i ? " " : "") + Shape(node->child(i));
        text += ")";
    }
    return text;
}

std::string Shape(const QTreeWidget& view)
{
    std::string text;
    for (int i = 0; i < view.topLevelItemCount(); ++i)
        text += (i ? " " : "") + Shape(view.topLevelItem(i));
    return text;
}

std::vector<int32_t> OrderIds(const TZynMapTree& tree)
{
    std::vector<int32_t> ids;
    for (const TZynMapTreeItem* item : tree.Order)
        ids.push_back(item->Id);
    return ids;
}

}  // namespace

TEST(MapTreeView, FillsNodesUnderTheirParentsWithNamesAndKinds)
{
    TZynMapTree tree;
    Build(tree, {{0, 0, 0, 0}, {0, 1, 1, 1}, {1, 2, 2, 2}, {0, 3, 1, 1}, {3, 4, 2, 1}});
    tree.FindItem(3)->Expanded = 1;
    QTreeWidget view;
    FillTreeView(tree, view, true);
    EXPECT_EQ(Shape(view), "0(1(2) 3(4))");
    const QTreeWidgetItem* root = view.topLevelItem(0);
    EXPECT_EQ(root->text(0), "E0");
    EXPECT_EQ(root->child(0)->child(0)->data(0, kMapTreeImageRole).toInt(), kMapTreeArea);
    EXPECT_EQ(NodeEntry(tree, root->child(1)), tree.FindItem(3));
    EXPECT_TRUE(root->child(1)->isExpanded());
    EXPECT_FALSE(root->child(0)->isExpanded());
    FillTreeView(tree, view, false);
    EXPECT_EQ(Shape(view), "0(1 3(4))");
}

TEST(MapTreeView, EntriesMissingFromTheOrderFollowTheirParents)
{
    TZynMapTree tree;
    Build(tree, {{0, 1, 1, 1}});  // the root is not listed, so map 1 has no parent node at first
    TZynMapTreeItem* root = tree.GetOrCreate(0);
    root->Kind = kMapTreeRoot;
    TZynMapTreeItem* lost = tree.GetOrCreate(7);
    lost->ParentId = 1;
    tree.GetOrCreate(8)->ParentId = 99;  // its parent has no node: left out
    QTreeWidget view;
    FillTreeView(tree, view, true);
    // The root, then map 1 under it and map 7 under map 1, in the order of their ids.
    EXPECT_EQ(Shape(view), "0(1(7))");
}

TEST(MapTreeView, UpdateOrderReadsTheViewBack)
{
    TZynMapTree tree;
    Build(tree, {{0, 0, 0, 0}, {0, 1, 1, 1}, {1, 2, 2, 1}, {0, 3, 1, 1}});
    QTreeWidget view;
    FillTreeView(tree, view, true);
    // Map 3 dragged under map 2, and map 2 expanded.
    QTreeWidgetItem* root = view.topLevelItem(0);
    QTreeWidgetItem* three = root->takeChild(1);
    QTreeWidgetItem* two = root->child(0)->child(0);
    two->addChild(three);
    two->setExpanded(true);
    UpdateOrder(tree, view);
    EXPECT_EQ(OrderIds(tree), (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(tree.FindItem(3)->ParentId, 2);
    EXPECT_EQ(tree.FindItem(3)->Depth, 3);
    EXPECT_EQ(tree.FindItem(2)->Expanded, 1);
    EXPECT_EQ(tree.FindItem(0)->Depth, 0);
    // The root keeps its own parent.
    EXPECT_EQ(tree.FindItem(0)->ParentId, 0);
}

TEST(MapTreeView, AChildAddedIntoAnotherSubtreeGoesBackUnderItsParent)
{
    TZynMapTree tree;
    Build(tree, {{0, 0, 0, 0}, {0, 1, 1, 1}, {1, 3, 2, 1}, {0, 4, 1, 1}, {4, 6, 2, 1}});
    tree.AddItem(3, 5);
    QTreeWidget view;
    FillTreeView(tree, view, true);
    UpdateOrder(tree, view);
    EXPECT_EQ(Shape(view), "0(1(3(5)) 4(6))");
    EXPECT_EQ(OrderIds(tree), (std::vector<int32_t>{0, 1, 3, 5, 4, 6}));
}

TEST(MapTreeView, SelectsTheCurrentEntry)
{
    TZynMapTree tree;
    Build(tree, {{0, 0, 0, 0}, {0, 1, 1, 1}, {1, 2, 2, 1}});
    tree.CurrentId = 2;
    QTreeWidget view;
    FillTreeView(tree, view, true);
    SelectCurrent(tree, view);
    ASSERT_NE(view.currentItem(), nullptr);
    EXPECT_EQ(NodeEntry(tree, view.currentItem()), tree.FindItem(2));
    EXPECT_EQ(NodeEntry(tree, nullptr), nullptr);
}
