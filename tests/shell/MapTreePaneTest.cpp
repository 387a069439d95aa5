#include <cerrno>
#include <filesystem>

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

#include "TOV_RT/Catalog.h"
#include "TOV_RT/EditorMode.h"
#include "TOV_RT/Routines.h"
#include "TOV_RT/StreamUtils.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "controls/SmartTree.h"
#include "platform/Clipboard.h"
#include "platform/Errors.h"
#include "shell/MapTreeView.h"
#include "tests/shell/ShellDialogs.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// A project whose tree holds the root, map 1 with map 2 and area 3 below it, and map 4; each
// map file is as wide as 20 + its id.
class MapTreePaneTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetInsideEditor(true);
        fs::create_directories(MapWorkFolder());
        WriteGameTitle(ProjectFolder, "La Quête");
        TZynMapTree tree;
        tree.AddItem(0, 0);
        tree.AddItem(0, 1);
        tree.AddItem(1, 2);
        tree.AddItem(1, 3);
        tree.AddItem(0, 4);
        for (const auto& [id, kind, name] : {std::tuple{0, kMapTreeRoot, "Racine"}, {1, kMapTreeMap, "Ville"},
                                             {2, kMapTreeMap, "Cave"}, {3, kMapTreeArea, "Forêt"},
                                             {4, kMapTreeMap, "Tour"}}) {
            TZynMapTreeItem& entry = *tree.TCatalogOf::FindItem(id);
            entry.Kind = kind;
            entry.Name = name;
        }
        tree.TCatalogOf::FindItem(3)->SetAreaRect({2, 4, 10, 8});
        tree.CurrentId = 1;
        tree.SaveToProject();
        for (int32_t id : {1, 2, 4}) {
            TZynMap map(0);
            map.Reset();
            map.SetWidth(20 + id);
            map.SaveToProject(id);
        }
        Pane.MapTree = &Tree;
        Pane.Map = &Map;
        Pane.OnChange = [this] { ++Changes; };
    }
    void TearDown() override { SetInsideEditor(false); }

    QTreeWidgetItem* NodeOf(int32_t id)
    {
        QTreeWidgetItemIterator it(Pane.TreeView1);
        for (; *it; ++it)
            if ((*it)->data(0, kMapTreeIdRole).toInt() == id)
                return *it;
        return nullptr;
    }
    void Select(int32_t id) { Pane.TreeView1->setCurrentItem(NodeOf(id)); }
    QAction* MenuItem(const char* name) { return Pane.findChild<QAction*>(name); }

    TProjectFixture Project;
    TZynMapTree Tree;
    TZynMap Map{0};
    TFormMapTree Pane;
    int Changes = 0;
    TMessageBoxScript Boxes;
};

std::string ProjectFile(const std::string& name) { return ProjectFolder + name; }

}  // namespace

TEST_F(MapTreePaneTest, LoadTreeShowsTheCurrentMapUnderTheGameTitle)
{
    Pane.LoadTree();
    EXPECT_EQ(Pane.TreeView1->topLevelItem(0)->text(0), "La Quête");
    EXPECT_EQ(Pane.TreeView1->currentItem(), NodeOf(1));
    EXPECT_EQ(Map.Id, 1);
    EXPECT_EQ(Map.Width, 21);
    EXPECT_EQ(Changes, 1);
    EXPECT_FALSE(Pane.IsModified());
    EXPECT_EQ(Pane.TreeView1->PopupMenu(), Pane.PopupMenu2);
}

TEST_F(MapTreePaneTest, ATreeThatDoesNotLoadWholeFailsTheOpen)
{
    const std::string whole = ReadFileBytes(ProjectFile("TOV_RT.zyt"));
    for (const std::string& bytes : {whole.substr(0, whole.size() / 2), std::string("ZynMapTree"), std::string()}) {
        WriteFileBytes(ProjectFile("TOV_RT.zyt"), bytes);
        try {
            Pane.LoadTree();
            ADD_FAILURE() << bytes.size();
        } catch (const std::exception& error) {
            EXPECT_EQ(error.what(), "Les données de l'arborescence des cartes sont corrompues : le fichier « " +
                                        ProjectFile("TOV_RT.zyt") + " » est incomplet ou endommagé.");
        }
    }
    fs::remove(ProjectFile("TOV_RT.zyt"));
    EXPECT_THROW(Pane.LoadTree(), std::exception);
}

TEST_F(MapTreePaneTest, ATreeOrGameSettingsThatCannotBeReadFailTheOpenWithTheFileAndTheCause)
{
    const TNoWaitGuard guard;
    const std::string missing = SystemErrorText(ENOENT);
    std::vector<TNotAFile> kinds = UnreadableFiles();
    kinds.push_back({"nothing", missing.c_str(), [](const fs::path& path) { fs::remove_all(path); }});
    for (const char* file : {"TOV_RT.zyt", "TOV_RT.ini"}) {
        const std::string path = ProjectFile(file);
        const std::string kept = ReadFileBytes(path);
        for (const TNotAFile& kind : kinds) {
            // The ini file may be missing: the title is then "Untitled".
            if (std::string(file) == "TOV_RT.ini" && std::string(kind.Name) == "nothing")
                continue;
            SCOPED_TRACE(std::string(file) + ", " + kind.Name);
            kind.Put(path);
            try {
                Pane.LoadTree();
                ADD_FAILURE() << "loaded";
            } catch (const std::exception& error) {
                EXPECT_EQ(error.what(), "Impossible de lire le fichier « " + path + " » : " + kind.Reason + ".");
            }
        }
        fs::remove_all(path);
        WriteFileBytes(path, kept);
    }
    Pane.LoadTree();
    EXPECT_EQ(Pane.TreeView1->topLevelItem(0)->text(0), "La Quête");
}

TEST_F(MapTreePaneTest, ChangingTheSelectionKeepsTheEditedMapInTheWorkFolder)
{
    Pane.LoadTree();
    Map.SetHeight(33);
    Map.Modified = true;
    EXPECT_TRUE(Pane.IsModified());
    Select(4);
    EXPECT_EQ(Map.Width, 24);
    EXPECT_TRUE(Tree.TCatalogOf::FindItem(1)->Modified);
    EXPECT_TRUE(fs::exists(MapWorkFolder() + "Map0001.zym"));
    Select(1);
    EXPECT_EQ(Map.Height, 33);
    EXPECT_EQ(Tree.CurrentId, 1);

    // An area shows its map, scrolled to centre the area.
    Pane.ViewWidth = 101;
    Pane.ViewHeight = 60;
    Map.Modified = true;
    Select(3);
    EXPECT_EQ(Map.Id, 1);
    EXPECT_EQ(Tree.CurrentId, 3);
    EXPECT_EQ(Tree.TCatalogOf::FindItem(3)->ScrollX, 12 * 16 - 50);
    EXPECT_EQ(Tree.TCatalogOf::FindItem(3)->ScrollY, 12 * 16 - 30);
    EXPECT_EQ(Pane.TreeView1->PopupMenu(), Pane.PopupMenu3);
    Select(0);
    EXPECT_EQ(Map.Id, 0);
    EXPECT_EQ(Map.Width, 0);

    Pane.SaveTree();
    EXPECT_FALSE(Pane.IsModified());
    TZynMap saved(0);
    saved.LoadFromProject(1);
    EXPECT_EQ(saved.Height, 33);
}

TEST_F(MapTreePaneTest, NewMapsTakeTheFirstFreeId)
{
    Pane.LoadTree();
    EXPECT_EQ(Pane.FreeMapId(), 5);
    Tree.DeleteItem(2);
    EXPECT_EQ(Pane.FreeMapId(), 2);
    Select(4);
    TZynMapTreeItem values(0);
    values.Name = "Carte2";
    values.MusicMode = 1;
    values.Music->Name = "Oubliée";
    values.BackdropMode = 2;
    values.BackdropName = "Plaine";
    values.EncounterRate = 40;
    Pane.InsertNewMap(2, values, [](TZynMap& map) { map.SetWidth(30); });
    const TZynMapTreeItem& entry = *Tree.TCatalogOf::FindItem(2);
    EXPECT_EQ(entry.ParentId, 4);
    EXPECT_EQ(entry.Kind, kMapTreeMap);
    EXPECT_EQ(entry.Name, "Carte2");
    EXPECT_EQ(entry.Music->Name, "(OFF)");
    EXPECT_EQ(entry.BackdropName, "Plaine");
    EXPECT_EQ(entry.EncounterRate, 40);
    EXPECT_EQ(Tree.CurrentId, 2);
    EXPECT_EQ(Pane.TreeView1->currentItem()->data(0, kMapTreeIdRole).toInt(), 2);
    EXPECT_EQ(Pane.TreeView1->currentItem()->parent(), NodeOf(4));
    EXPECT_EQ(Map.Width, 30);
}

TEST_F(MapTreePaneTest, PastedMapNames)
{
    const std::pair<const char*, const char*> cases[] = {
        {"MAP0007", "Carte12"}, {"MAP0000", "MAP0000"}, {"Mapx", "Mapx"},       {"map0007", "map0007"},
        {"MAP00a7", "MAP00a7"}, {"MAP00071", "MAP00071"}, {"Ville", "Ville"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(PastedMapName(name, 12), expected) << name;
}

TEST_F(MapTreePaneTest, CopyAndPasteMakeANewMapFromTheBlock)
{
    Pane.LoadTree();
    Map.SetHeight(17);
    Tree.TCatalogOf::FindItem(1)->EncounterRate = 9;
    Tree.TCatalogOf::FindItem(1)->Name = "MAP0001";
    MenuItem("MenuMapCopy")->trigger();
    ASSERT_TRUE(Clipboard().HasFormat(kMapClipboardFormat));
    const std::optional<std::string> block = Clipboard().GetData(kMapClipboardFormat, kAnyClipboardSize);
    EXPECT_EQ(GetInt32LE(block->data()), static_cast<int32_t>(block->size() - 4));

    Select(0);
    Changes = 0;
    MenuItem("MenuRootPaste")->trigger();
    const TZynMapTreeItem* pasted = Tree.TCatalogOf::FindItem(5);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->Name, "Carte5");
    EXPECT_EQ(pasted->ParentId, 0);
    EXPECT_EQ(pasted->Depth, 1);
    EXPECT_EQ(pasted->EncounterRate, 9);
    EXPECT_TRUE(pasted->Modified);
    EXPECT_EQ(Tree.CurrentId, 5);
    EXPECT_EQ(Map.Height, 17);
    EXPECT_EQ(Map.Width, 21);
    EXPECT_TRUE(fs::exists(MapWorkFolder() + "Map0005.zym"));
    EXPECT_EQ(Changes, 2);  // the new node's selection, then the paste
}

TEST_F(MapTreePaneTest, APastedBlockIsCheckedLikeAFile)
{
    Pane.LoadTree();
    MenuItem("MenuMapCopy")->trigger();
    ASSERT_TRUE(Clipboard().HasFormat(kMapClipboardFormat));
    std::string block = *Clipboard().GetData(kMapClipboardFormat, kAnyClipboardSize);
    // A declared size beyond the payload is cut back to it.
    SetInt32LE(block.data(), 0x7FFFFFFF);
    Clipboard().SetData(kMapClipboardFormat, block);
    MenuItem("MenuMapPaste")->trigger();
    EXPECT_NE(Tree.TCatalogOf::FindItem(5), nullptr);

    const int32_t count = Tree.Count();
    std::string broken = block.substr(0, block.size() / 2);
    for (const std::string& bytes : {broken, std::string("\x05\x00\x00\x00\x09", 5), std::string("\xFF\xFF\xFF\xFF", 4)}) {
        Clipboard().SetData(kMapClipboardFormat, bytes);
        MenuItem("MenuMapPaste")->trigger();
        EXPECT_EQ(Tree.Count(), count);
    }
    EXPECT_EQ(Tree.CurrentId, 5);
}

TEST_F(MapTreePaneTest, DropRules)
{
    Pane.LoadTree();
    const struct {
        int32_t Dragged;
        int32_t Target;
        bool Allowed;
    } cases[] = {
        {4, 1, true},  {4, 2, true},  {2, 4, true},  {2, 0, true},  {1, 2, false}, {1, 1, false},
        {4, 3, false}, {3, 1, true},  {3, 4, false}, {3, 0, false}, {0, 1, false},
    };
    for (const auto& c : cases) {
        Select(c.Dragged);
        EXPECT_EQ(Pane.CanDrop(NodeOf(c.Target)), c.Allowed) << c.Dragged << " onto " << c.Target;
    }
    Select(4);
    EXPECT_FALSE(Pane.CanDrop(nullptr));
    Pane.DropOnto(NodeOf(2));
    EXPECT_EQ(Tree.TCatalogOf::FindItem(4)->ParentId, 2);
    EXPECT_EQ(Tree.TCatalogOf::FindItem(4)->Depth, 3);
    EXPECT_TRUE(Tree.TCatalogOf::FindItem(0)->Modified);
    EXPECT_TRUE(Pane.IsModified());

    Pane.SetLocked(true);
    Select(2);
    Pane.DropOnto(NodeOf(0));
    EXPECT_EQ(Tree.TCatalogOf::FindItem(2)->ParentId, 1);
    EXPECT_EQ(Pane.TreeView1->PopupMenu(), nullptr);
}

TEST_F(MapTreePaneTest, DeletingAMapRemovesItsSubtreeAfterAsking)
{
    Pane.LoadTree();
    Select(1);
    Boxes.Answer(IDNO);
    MenuItem("MenuMapDelete")->trigger();
    EXPECT_NE(Tree.TCatalogOf::FindItem(1), nullptr);
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    EXPECT_EQ(Boxes.Shown[0].Text, "\"Ville\" sera supprimée, êtes-vous sûr(e) de vouloir procéder?");
    Boxes.Answer(IDYES);
    MenuItem("MenuMapDelete")->trigger();
    for (int32_t id : {1, 2, 3})
        EXPECT_EQ(Tree.TCatalogOf::FindItem(id), nullptr) << id;
    EXPECT_EQ(Tree.CurrentId, 0);
    EXPECT_EQ(Pane.TreeView1->currentItem(), NodeOf(0));
    EXPECT_EQ(NodeOf(2), nullptr);
    Pane.SaveTree();
    EXPECT_FALSE(fs::exists(ProjectFile("Map0001.zym")));
    EXPECT_FALSE(fs::exists(ProjectFile("Map0002.zym")));
    EXPECT_TRUE(fs::exists(ProjectFile("Map0004.zym")));
}

TEST_F(MapTreePaneTest, OnlyGeneratingWaitsForTheMapsGenerator)
{
    Pane.LoadTree();
    Clipboard().SetData(kMapClipboardFormat, "");
    Select(4);
    Select(1);
    EXPECT_FALSE(MenuItem("MenuMapGenerate")->isEnabled());
    for (const char* name : {"MenuMapProperties", "MenuMapNewMap", "MenuMapNewArea", "MenuMapShift", "MenuMapCopy",
                             "MenuMapPaste", "MenuMapDelete"})
        EXPECT_TRUE(MenuItem(name)->isEnabled()) << name;
    Select(0);
    EXPECT_TRUE(MenuItem("MenuRootNewMap")->isEnabled());
    EXPECT_TRUE(MenuItem("MenuRootPaste")->isEnabled());
}

TEST_F(MapTreePaneTest, ClearTreeEmptiesEverything)
{
    Pane.LoadTree();
    Changes = 0;
    Pane.ClearTree();
    EXPECT_EQ(Pane.TreeView1->topLevelItemCount(), 0);
    EXPECT_FALSE(Tree.HasItems());
    EXPECT_EQ(Map.Id, 0);
    EXPECT_EQ(Changes, 1);
}
