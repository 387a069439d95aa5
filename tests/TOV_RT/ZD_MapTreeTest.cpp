/*
 * Checks the map tree at two levels. The MapTreeProjectTest cases write real files: a tree is
 * saved to TOV_RT.zyt in a project folder and loaded back, and edited maps wait as work copies in
 * a second folder until a save moves them into the project. The MapTree cases stay in memory and
 * look at where entries land in Order, what a deletion takes along, and which values a new or
 * loaded entry holds. Several cases turn on editor mode, because a lookup that raises outside the
 * editor returns null inside it, while a bad tree file must raise in both.
 */
#include "TOV_RT/ZD_MapTree.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_Map.h"
#include "tests/TOV_RT/RecordBytes.h"
#include "tests/support/MessageBoxScript.h"

namespace {

namespace fs = std::filesystem;

// Order holds pointers to entries, so the ids are copied out to make sequence, repeats and gaps
// comparable in one check.
std::vector<int32_t> OrderIds(const TZynMapTree& tree)
{
    std::vector<int32_t> ids;
    for (const TZynMapTreeItem* item : tree.Order)
        ids.push_back(item->Id);
    return ids;
}

// Adds entries (parent, id, depth the test wants) in order, as a loaded tree would hold them.
void Build(TZynMapTree& tree, std::initializer_list<std::tuple<int32_t, int32_t, int32_t>> entries)
{
    // Order is filled directly and not through AddItem, so the rows must already stand in tree
    // order, with depths that agree with their parents. Nothing here corrects a wrong row.
    for (const auto& [parent, id, depth] : entries) {
        TZynMapTreeItem* item = tree.GetOrCreate(id);
        item->ParentId = parent;
        item->Depth = depth;
        item->Kind = id == 0 ? kMapTreeRoot : kMapTreeMap;
        tree.Order.push_back(item);
    }
}

class MapTreeProjectTest : public ::testing::Test {
protected:
    // Both folders must be set before a test touches a map or a tree: ProjectFolder is where
    // SaveToProject puts TOV_RT.zyt, and the work folder has to exist for SaveToTemp and Work()
    // files.
    void SetUp() override
    {
        Folder = TestFolder();
        ProjectFolder = Folder.string() + "/";
        fs::create_directories(MapWorkFolder());
    }

    std::string Project(const std::string& name) const { return (Folder / name).string(); }
    // The name is appended without a separator, so MapWorkFolder() has to end with one.
    static std::string Work(const std::string& name) { return MapWorkFolder() + name; }

    // A new project's tree: the root and map 1.
    void NewProject(TZynMapTree& tree)
    {
        // Id 0 is added with itself as parent and stays at depth 0. Entries added under it then
        // start at depth 1.
        tree.AddItem(0, 0);
        tree.FindItem(0)->Kind = kMapTreeRoot;
        tree.FindItem(0)->Name = "Jeu";
        tree.AddItem(0, 1);
        tree.FindItem(1)->Kind = kMapTreeMap;
        tree.FindItem(1)->Name = "MAP0001";
    }

    fs::path Folder;
};

// An entry made by AddItem: the settings of a new entry, as stored.
std::string NewEntryChunks(std::string_view head)
{
    // Each chunk is a tag, a size and that many bytes. Chunk 0C, for example, has size 8: the
    // nested record's 01 05 and the five letters of "(OFF)" make seven, and its closing 00 is the
    // eighth. Chunk 29 is an encounter list of count 0, and the last 00 closes the entry.
    return std::string(head) +
           " 0B 01 00  0C 08 01 05 \"(OFF)\" 00  15 01 00  1F 01 00  20 01 00  21 01 00  29 01 00  2C 01 00"
           "  33 10 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00  00";
}

}  // namespace

TEST_F(MapTreeProjectTest, ANewProjectTreeIsTheRootAndOneMap)
{
    TZynMapTree tree;
    NewProject(tree);
    EXPECT_EQ(tree.FindItem(0)->Depth, 0);
    EXPECT_EQ(tree.FindItem(1)->Depth, 1);
    EXPECT_EQ(OrderIds(tree), (std::vector<int32_t>{0, 1}));
    tree.SaveToProject();
    // After the signature, whose length byte 0A counts its ten letters, come the entry count 02,
    // each entry's id and chunks, the order as a count and ids (02 00 01), the current id 00, and
    // start positions that hold nothing but their closing 00.
    EXPECT_EQ(HexBytes(ReadFileBytes(Project("TOV_RT.zyt"))),
              NormalHex("0A \"ZynMapTree\"  02  00 " + NewEntryChunks("01 03 \"Jeu\"  04 01 00") + "  01 " +
                        NewEntryChunks("01 07 \"MAP0001\"  03 01 01  04 01 01") + "  02 00 01  00  00"));
}

TEST_F(MapTreeProjectTest, TheTreeFileRoundTrips)
{
    TZynMapTree tree;
    NewProject(tree);
    tree.AddItem(1, 2);
    TZynMapTreeItem& area = *tree.FindItem(2);
    area.Kind = kMapTreeArea;
    area.SetAreaRect({1, 2, 10, 12});
    area.Expanded = 1;
    area.ScrollX = 320;
    area.EncounterRate = 40;
    // GetOrCreate takes an id, while GetItem below takes a position, so the row with id 1 is read
    // back at position 0.
    area.Encounters.GetOrCreate(1)->MonGroupId = 3;
    area.Music->Name = "Bataille";
    tree.CurrentId = 2;
    tree.StartPositions->SetMapId(kStartParty, 1);
    tree.StartPositions->SetX(kStartParty, 4);
    tree.StartPositions->SetY(kStartAirship, 9);
    tree.SaveToProject();
    // Kept before anything is loaded, because the second save writes over the same file.
    const std::string bytes = ReadFileBytes(Project("TOV_RT.zyt"));

    TZynMapTree loaded;
    loaded.LoadFromProject();
    EXPECT_EQ(OrderIds(loaded), (std::vector<int32_t>{0, 1, 2}));
    EXPECT_EQ(loaded.CurrentId, 2);
    const TZynMapTreeItem& back = *loaded.GetCurrentItem();
    EXPECT_EQ(back.GetAreaRect(), (TRect{1, 2, 10, 12}));
    EXPECT_EQ(back.ParentId, 1);
    EXPECT_EQ(back.Depth, 2);
    EXPECT_EQ(back.Music->Name, "Bataille");
    EXPECT_EQ(back.Encounters.GetItem(0)->MonGroupId, 3);
    // A position past the end gives null here, which shows that exactly one row came back.
    EXPECT_EQ(back.Encounters.GetItem(1), nullptr);
    EXPECT_EQ(loaded.StartPositions->GetX(kStartParty), 4);
    EXPECT_EQ(loaded.StartPositions->GetY(kStartAirship), 9);
    // Saving the loaded tree again catches what the single checks leave out, such as ScrollX or
    // Expanded: a value lost on load would change the bytes.
    loaded.SaveToProject();
    EXPECT_EQ(HexBytes(ReadFileBytes(Project("TOV_RT.zyt"))), HexBytes(bytes));
}

// The order in the file reads 04 01 05 00 01, four ids. Id 1 is taken, 5 has no entry and is
// dropped, 0 is taken, and the second 1 is dropped as a repeat, which leaves 1, 0. The load
// succeeds despite both bad ids.
TEST_F(MapTreeProjectTest, LoadingSkipsUnknownAndRepeatedIdsOfTheOrder)
{
    // Entries 0 and 1; the order lists 1, 5 (no entry), 0 and 1 again.
    WriteFileBytes(Project("TOV_RT.zyt"),
                   HexToBytes("0A \"ZynMapTree\" 02 00 04 01 00 00 01 03 01 01 04 01 01 00  04 01 05 00 01  01  00"));
    TZynMapTree tree;
    tree.LoadFromProject();
    EXPECT_EQ(OrderIds(tree), (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(tree.CurrentId, 1);
    // A record loaded keeps the encounter rate of a reset entry.
    EXPECT_EQ(tree.FindItem(1)->EncounterRate, 25);
    // Deleting id 1 also proves that Order held it once. A second pointer to the same entry would
    // stay behind after the entry is gone.
    tree.DeleteItem(1);
    EXPECT_EQ(OrderIds(tree), (std::vector<int32_t>{0}));
}

TEST_F(MapTreeProjectTest, ABadTreeFileRaisesEvenInsideTheEditor)
{
    // Editor mode is on for the whole test, so an error that was only raised outside the editor
    // would make it fail.
    SetInsideEditor(true);
    TZynMapTree tree;
    // No tree file has been written yet, so this is the case of a missing file.
    EXPECT_THROW(tree.LoadFromProject(), Exception);
    // This signature has the same length as the right one, ten letters, so the text itself must be
    // compared and not just its length byte.
    WriteFileBytes(Project("TOV_RT.zyt"), HexToBytes("0A \"ZynMapUnit\" 00"));
    try {
        tree.LoadFromProject();
        // Reached only when the load returns without raising.
        FAIL();
    } catch (const EReadError& error) {
        EXPECT_STREQ(error.what(), "Invalid signature.");
    }
    // One valid entry, then an order that announces 05 ids and holds just one. The data ends
    // inside the order, after the entry itself was read.
    WriteFileBytes(Project("TOV_RT.zyt"), HexToBytes("0A \"ZynMapTree\" 01 00 04 01 00 00 05 00"));
    EXPECT_THROW(tree.LoadFromProject(), EReadError);
    // The failed loads leave no half-read order behind for a caller who catches the exception.
    EXPECT_TRUE(tree.Order.empty());
}

// A tree file cut short anywhere is refused, inside the editor too.
TEST_F(MapTreeProjectTest, NoPrefixOfATreeLoads)
{
    SetInsideEditor(true);
    TZynMapTree tree;
    NewProject(tree);
    // The tree gets a nested encounter row, a current id and a start position, so that cuts fall
    // inside every kind of data the file holds.
    tree.AddItem(1, 2);
    tree.FindItem(2)->Kind = kMapTreeArea;
    tree.FindItem(2)->Encounters.GetOrCreate(1)->MonGroupId = 3;
    tree.CurrentId = 2;
    tree.StartPositions->SetMapId(kStartParty, 1);
    tree.SaveToProject();
    const std::string whole = ReadFileBytes(Project("TOV_RT.zyt"));
    std::vector<size_t> loaded;
    // Sizes run from 0, an empty file, to one byte short of the whole. The full length is left out
    // because it would load.
    for (size_t size = 0; size < whole.size(); ++size) {
        WriteFileBytes(Project("TOV_RT.zyt"), whole.substr(0, size));
        // A new tree for each size keeps one failed load from influencing the next.
        TZynMapTree cut;
        try {
            cut.LoadFromProject();
            // Sizes that load are collected instead of failing at once, so a failure lists every
            // length that was wrongly accepted.
            loaded.push_back(size);
        } catch (const Exception&) {
        }
    }
    EXPECT_EQ(loaded, std::vector<size_t>{});
}

TEST_F(MapTreeProjectTest, LoadingDiscardsTheWorkCopiesOfTheTreeItReplaces)
{
    TZynMapTree tree;
    NewProject(tree);
    // The load below needs a tree file in the project; without it the test would end in the
    // missing-file exception.
    tree.SaveToProject();
    TZynMap map(1);
    map.Reset();
    map.SaveToTemp(1);
    // Both sources of IsModified are set by hand: an entry with an edited map, and a deletion
    // waiting for the next save.
    tree.FindItem(1)->Modified = true;
    tree.DeletedIds.push_back(9);
    tree.LoadFromProject();
    // The work copy belonged to the tree that was replaced. Left in place, it could be taken for
    // an edit of the newly loaded one.
    EXPECT_FALSE(fs::exists(Work("Map0001.zym")));
    EXPECT_FALSE(tree.IsModified());
}

TEST_F(MapTreeProjectTest, SavingMovesEditedMapsAndDeletesRemovedOnes)
{
    TZynMapTree tree;
    NewProject(tree);
    tree.AddItem(1, 4);
    tree.FindItem(4)->Kind = kMapTreeMap;
    TZynMap map(4);
    map.Reset();
    map.LowerLayer->SetChip(3, 3, 5033);
    map.SaveToTemp(4);
    tree.FindItem(4)->Modified = true;
    // The content need not be a map: the file is only there to be deleted.
    WriteFileBytes(Project("Map0007.zym"), "old");
    tree.DeletedIds.push_back(7);
    EXPECT_TRUE(tree.IsModified());

    // One save does three things here: it moves the work copy of map 4 into the project, deletes
    // the file of each id in DeletedIds, and clears the state that IsModified reports.
    tree.SaveToProject();
    EXPECT_FALSE(fs::exists(Work("Map0004.zym")));
    EXPECT_FALSE(fs::exists(Project("Map0007.zym")));
    EXPECT_FALSE(tree.IsModified());
    // The map starts as id 0 and is loaded as 4, so the chip and the save count can only come from
    // the project's file.
    TZynMap saved(0);
    saved.LoadFromProject(4);
    EXPECT_EQ(saved.LowerLayer->GetChip(3, 3), 5033);
    EXPECT_EQ(saved.SaveCount, 2);  // once to the work folder, once into the project
}

// Three modified entries take three paths. Map 1 has a damaged work copy, map 2 has no work copy,
// and entry 3 is an area. The two maps must fail on their own without stopping the save.
TEST_F(MapTreeProjectTest, AWorkCopyThatDoesNotLoadNeverReplacesTheProjectsMap)
{
    TZynMapTree tree;
    NewProject(tree);
    tree.AddItem(1, 2);
    tree.FindItem(2)->Kind = kMapTreeMap;
    tree.AddItem(1, 3);
    tree.FindItem(3)->Kind = kMapTreeArea;
    WriteFileBytes(Project("Map0001.zym"), "project map 1");
    WriteFileBytes(Project("Map0002.zym"), "project map 2");
    // The signature is whole and the data breaks off after four more bytes, so a check of the
    // signature alone would accept this copy and overwrite the good project map.
    const std::string cut = "\x0A" "ZynMapUnit" "\x47\x84\x58\x01";
    WriteFileBytes(Work("Map0001.zym"), cut);  // damaged; map 2 has none
    for (int32_t id : {1, 2, 3})
        tree.FindItem(id)->Modified = true;

    // Collects the message boxes the save shows, so that their number, text and flags can be
    // checked below.
    TMessageBoxScript boxes;
    SetInsideEditor(true);  // where map loads would swallow the damage
    tree.SaveToProject();
    EXPECT_EQ(ReadFileBytes(Project("Map0001.zym")), "project map 1");
    EXPECT_EQ(ReadFileBytes(Project("Map0002.zym")), "project map 2");
    // The damaged copy stays byte for byte, and its entry stays Modified, so a later save tries it
    // again.
    EXPECT_EQ(ReadFileBytes(Work("Map0001.zym")), cut);
    EXPECT_TRUE(tree.FindItem(1)->Modified);
    EXPECT_TRUE(tree.FindItem(2)->Modified);
    // For the area no box appears and the flag is cleared, though it has no work copy either.
    EXPECT_FALSE(tree.FindItem(3)->Modified);
    EXPECT_TRUE(tree.IsModified());
    // One box for each map that failed, in the order of the ids: first 0001, then 0002.
    ASSERT_EQ(boxes.Shown.size(), 2u);
    EXPECT_NE(boxes.Shown[0].Text.find("0001"), std::string::npos);
    EXPECT_NE(boxes.Shown[1].Text.find("0002"), std::string::npos);
    // The flags also carry bits for other things, such as the buttons, so the icon bits are masked
    // out before the comparison.
    EXPECT_EQ(boxes.Shown[0].Flags & MB_ICONMASK, MB_ICONERROR);
    // The tree itself is written.
    EXPECT_TRUE(fs::exists(Project("TOV_RT.zyt")));
}

// Why a work copy did not go into the project names it in French, whatever its bytes lack.
TEST_F(MapTreeProjectTest, AWorkCopyThatDoesNotLoadIsNamed)
{
    TZynMapTree tree;
    NewProject(tree);
    TZynMap map(1);
    map.Reset();
    map.SaveToTemp(1);
    // Read while the copy is still good; both spoilt versions are made from these bytes.
    std::string bytes = ReadFileBytes(Work("Map0001.zym"));
    const std::string kept = " Le fichier de la carte dans le projet reste tel qu'il était et sa copie de travail est "
                             "conservée.";
    const std::string damaged = "La carte 0001 n'a pas pu être enregistrée dans le projet : Le fichier « " +
                                Work("Map0001.zym") + " » est incomplet ou endommagé." + kept;
    // The first version changes the signature only: substr(11) skips the length byte and ten
    // letters, which are replaced by as many. The second keeps the signature and loses the latter
    // half of the bytes. Both must give the same message.
    for (const std::string& spoilt : {"\x0A" "ZynMapUnix" + bytes.substr(11), bytes.substr(0, bytes.size() / 2)}) {
        WriteFileBytes(Work("Map0001.zym"), spoilt);
        // The flag marks the entry as having an edited map, which is what makes the save look at
        // the work copy.
        tree.FindItem(1)->Modified = true;
        TMessageBoxScript boxes;
        tree.SaveToProject();
        // Comparing the whole list also proves that one box was shown, with nothing after it.
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{damaged});
        EXPECT_FALSE(fs::exists(Project("Map0001.zym")));
    }
}

// Without entries there is not even a root to store, so the save creates no file.
TEST_F(MapTreeProjectTest, AnEmptyTreeWritesNothing)
{
    TZynMapTree tree;
    tree.SaveToProject();
    EXPECT_FALSE(fs::exists(Project("TOV_RT.zyt")));
}

// The new entry goes behind the parent's whole subtree. Entry 1 is followed by its child 2 at
// depth 2 and then by 3 at depth 1, which ends the subtree, so 5 lands between 2 and 3 and takes
// depth 1 + 1 = 2. A child of the root goes to the very end.
TEST(MapTree, AddItemPutsAChildLastAmongItsParentsChildren)
{
    TZynMapTree tree;
    Build(tree, {{0, 0, 0}, {0, 1, 1}, {1, 2, 2}, {0, 3, 1}});
    tree.AddItem(1, 5);
    EXPECT_EQ(OrderIds(tree), (std::vector<int32_t>{0, 1, 2, 5, 3}));
    EXPECT_EQ(tree.FindItem(5)->Depth, 2);
    EXPECT_EQ(tree.FindItem(5)->ParentId, 1);
    tree.AddItem(0, 6);
    EXPECT_EQ(OrderIds(tree), (std::vector<int32_t>{0, 1, 2, 5, 3, 6}));
}

// Entry 3 has no children, so 5 must follow it directly, at depth 3. Placing it further down,
// after 4 or 6, would make it look like part of the subtree of 4, since the tree's shape is read
// from order and depth.
TEST(MapTree, AddItemNeverLandsInsideTheSubtreeOfAnotherEntry)
{
    TZynMapTree tree;
    Build(tree, {{0, 0, 0}, {0, 1, 1}, {1, 3, 2}, {0, 4, 1}, {4, 6, 2}});
    tree.AddItem(3, 5);
    EXPECT_EQ(OrderIds(tree), (std::vector<int32_t>{0, 1, 3, 5, 4, 6}));
    EXPECT_EQ(tree.FindItem(5)->Depth, 3);
}

TEST(MapTree, AddItemAppendsUnderAnEntryOutsideTheOrderAndForgetsADeletion)
{
    TZynMapTree tree;
    Build(tree, {{0, 0, 0}, {0, 1, 1}});
    tree.DeletedIds = {8, 9};
    // GetOrCreate makes the entry without putting it into Order, so parent 7 has a depth but no
    // position. The child is then appended at the end, with depth 4 + 1 = 5.
    tree.GetOrCreate(7)->Depth = 4;
    tree.AddItem(7, 9);
    EXPECT_EQ(OrderIds(tree), (std::vector<int32_t>{0, 1, 9}));
    EXPECT_EQ(tree.FindItem(9)->Depth, 5);
    // Id 9 is in use again and has to leave the list, since a save deletes the map file of each id
    // that is still listed. Id 8 is not touched.
    EXPECT_EQ(tree.DeletedIds, (std::vector<int32_t>{8}));
}

// Deleting 1 takes its child 2 along, and both go into DeletedIds so that the next save removes
// their files. Start positions on either map return to 0 in map, X and Y; the raft on map 3 keeps
// its place.
TEST(MapTree, DeleteItemRemovesTheSubtreeAndItsStartPositions)
{
    TZynMapTree tree;
    Build(tree, {{0, 0, 0}, {0, 1, 1}, {1, 2, 2}, {0, 3, 1}});
    TZynMapStartPosition& starts = *tree.StartPositions;
    starts.SetMapId(kStartParty, 1);
    starts.SetX(kStartParty, 5);
    starts.SetY(kStartParty, 6);
    starts.SetMapId(kStartBoat, 2);
    starts.SetX(kStartBoat, 1);
    starts.SetMapId(kStartRaft, 3);
    tree.DeleteItem(1);
    EXPECT_EQ(OrderIds(tree), (std::vector<int32_t>{0, 3}));
    EXPECT_EQ(tree.DeletedIds, (std::vector<int32_t>{1, 2}));
    // The qualified call reaches the base class lookup, which returns null. The tree's own
    // FindItem would raise here, outside the editor.
    EXPECT_EQ(tree.TCatalogOf::FindItem(2), nullptr);
    EXPECT_EQ(starts.GetMapId(kStartParty), 0);
    EXPECT_EQ(starts.GetX(kStartParty), 0);
    EXPECT_EQ(starts.GetY(kStartParty), 0);
    EXPECT_EQ(starts.GetMapId(kStartBoat), 0);
    EXPECT_EQ(starts.GetX(kStartBoat), 0);
    EXPECT_EQ(starts.GetMapId(kStartRaft), 3);
    EXPECT_TRUE(tree.IsModified());
}

TEST(MapTree, MissingEntriesAndStartKindsOutsideTheFour)
{
    TZynMapTree tree;
    // Outside the editor a missing entry raises; after SetInsideEditor(true) the same call returns
    // null, so editor code must test the result.
    EXPECT_THROW(tree.FindItem(3), Exception);
    EXPECT_THROW(tree.GetCurrentItem(), Exception);
    SetInsideEditor(true);
    EXPECT_EQ(tree.FindItem(3), nullptr);
    EXPECT_FALSE(tree.HasItems());
    EXPECT_EQ(tree.IndexOfId(3), -1);
    TZynMapStartPosition starts;
    // Only kinds 0 to 3 exist. Writes to 7 or -1 are ignored and reads of 4 or 7 give 0, so the
    // record still saves as an empty one.
    starts.SetX(7, 3);
    starts.SetMapId(-1, 3);
    EXPECT_EQ(starts.GetMapId(4), 0);
    EXPECT_EQ(starts.GetX(7), 0);
    EXPECT_EQ(SaveHex(starts), "00");
    starts.SetMapId(kStartAirship, 2);
    // Chunk 1F with size 1 holds map id 2. X and Y are still 0 and are left out.
    EXPECT_EQ(SaveHex(starts), NormalHex("1F 01 02 00"));
}

// A constructed entry and a loaded one start from different values: the encounter rate is 0 in the
// first and 25 in the second when the bytes don't give it.
TEST(MapTree, ANewEntryIsEmptyAndALoadedOneTakesTheInheritedDefaults)
{
    TZynMapTreeItem item(4);
    EXPECT_EQ(item.EncounterRate, 0);
    EXPECT_EQ(item.Music->Name, "(OFF)");
    item.Name = "Grotte";
    item.ParentId = 2;
    item.Depth = 2;
    item.Kind = kMapTreeMap;
    item.SetAreaRect({1, 1, 3, 3});
    item.MusicMode = 2;
    item.BackdropName = "Herbe";
    item.Encounters.GetOrCreate(1);
    // The bytes hold only the closing 00, so whatever differs afterwards was reset by the load
    // itself. Name, parent, kind and area survive it; music mode, backdrop and encounters are
    // cleared, and the rate becomes 25.
    LoadHex(item, "00");
    EXPECT_EQ(item.Name, "Grotte");
    EXPECT_EQ(item.ParentId, 2);
    EXPECT_EQ(item.Kind, kMapTreeMap);
    EXPECT_EQ(item.GetAreaRect(), (TRect{1, 1, 3, 3}));
    EXPECT_EQ(item.MusicMode, 0);
    EXPECT_EQ(item.BackdropName, "");
    EXPECT_EQ(item.Encounters.Count(), 0);
    EXPECT_EQ(item.EncounterRate, 25);
    TZynEncountItem row(1);
    EXPECT_EQ(row.MonGroupId, 1);
    // Group 1 is the value of a new row and is written all the same.
    EXPECT_EQ(SaveHex(row), NormalHex("01 01 01 00"));
}

// A row of group 0 comes from a file or a paste, never from the group picker: it stays 0.
TEST(MapTree, AnEncounterOfGroupZeroSavesAndReadsBackAsZero)
{
    TZynMapTreeItem item(2);
    // Chunk 29 has size 0B, eleven bytes: the count 02, then id 01 with 01 01 03 00 for group 3,
    // then id 02 with 01 01 00 00 for group 0. The last 00 closes the entry.
    LoadHex(item, "29 0B 02 01 01 01 03 00 02 01 01 00 00 00");
    ASSERT_EQ(item.Encounters.Count(), 2);
    EXPECT_EQ(item.Encounters.FindItem(2)->MonGroupId, 0);
    EXPECT_EQ(SaveHex(item.Encounters), NormalHex("02 01 01 01 03 00 02 01 01 00 00"));
    TZynMapTreeItem copy(2);
    // Assign is checked as well, since a copy that went through defaults would turn the 0 into 1.
    copy.Assign(item);
    EXPECT_EQ(copy.Encounters.FindItem(2)->MonGroupId, 0);
}
