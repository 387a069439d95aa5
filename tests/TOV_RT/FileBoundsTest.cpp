// The largest project file an editor's limits allow, and the readers that refuse any larger one
// before they read it.
#include "TOV_RT/FileBounds.h"

#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "platform/Errors.h"
#include "tests/TOV_RT/RecordFill.h"
#include "tests/support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Every field at the most an editor with Limits stores: integers of five bytes, texts of the
// longest length, arrays by id as long as a table, every list as long as it may grow with each
// entry filled so too. Scripts and move routes are written from their commands, which stay as
// they were: they are the allowance's.
void FillToLargest(TCatalogBaseItem& record, const TEditorLimits& limits)
{
    if (auto* frames = dynamic_cast<TZynAnimationPattern*>(&record)) {
        frames->Clear();
        for (int32_t id = 1; id <= limits.MaxAnimationFrames; ++id)
            FillToLargest(*frames->GetOrCreate(id), limits);
        return;
    }
    if (auto* cells = dynamic_cast<TZynAnimationCell*>(&record)) {
        cells->Clear();
        for (int32_t id = 1; id <= kMostAnimationCells; ++id)
            FillToLargest(*cells->GetOrCreate(id), limits);
        return;
    }
    for (const TCatalogVarData& field : record.GetFields()) {
        void* place = field.Place(record);
        switch (field.Kind) {
        case TCatalogKind::Integer:
            *static_cast<int32_t*>(place) = INT32_MIN;
            break;
        case TCatalogKind::Byte:
            *static_cast<uint8_t*>(place) = field.ByteDefault ^ 1;
            break;
        case TCatalogKind::FixedBlock:
            std::memset(place, 0x7F, static_cast<size_t>(field.Size));
            break;
        case TCatalogKind::Float:
            *static_cast<double*>(place) = field.FloatDefault + 1;
            break;
        case TCatalogKind::String:
            *static_cast<std::string*>(place) = std::string(LongestText(record, place), 'x');
            break;
        case TCatalogKind::VariableBlock:
            static_cast<std::string*>(place)->assign(static_cast<size_t>(limits.MaxRecordCount * field.Size), '\x01');
            *static_cast<int32_t*>(field.CountData(record, field.Index)) = limits.MaxRecordCount;
            break;
        case TCatalogKind::List: {
            auto& list = *static_cast<TCatalog*>(place);
            list.Clear();
            const int64_t most = MostListEntries(*list.MakeItem(1), limits);
            for (int32_t id = 1; id <= most; ++id)
                FillToLargest(*list.GetOrCreate(id), limits);
            break;
        }
        case TCatalogKind::Record:
            FillToLargest(*static_cast<TCatalogBaseItem*>(place), limits);
            break;
        case TCatalogKind::None:
            break;
        }
    }
}

// A project in a folder of the test's own, read inside the editor.
class FileBoundsTest : public ::testing::Test {
protected:
    FileBoundsTest()
    {
        fs::create_directories(Project);
        ProjectFolder = Project.string() + "/";
        fs::create_directories(MapWorkFolder());
        SetInsideEditor(true);
    }
    ~FileBoundsTest() override { SetInsideEditor(false); }

    const fs::path Project = TestFolder() / "Jeu";
    TZynDataBase DataBase;
};

// A reader of the editor, the largest file it takes, and the message it gives for its file.
struct TBoundedReader {
    const char* Name;
    const char* FileName;
    uint64_t MaxSize;
    std::function<std::string()> Read;
    // What it says of a file that is no file of its kind.
    std::function<std::string(const std::string& path)> Damaged;
};

std::string DamagedFile(const std::string& path) { return "Le fichier « " + path + " » est incomplet ou endommagé."; }

std::vector<TBoundedReader> BoundedReaders()
{
    TZynMap map(1);
    TZynMapTree tree;
    const TEditorLimits& limits = EditorLimits();
    return {
        {"the database at the editor's start", "TOV_RT.zyd", TZynDataBase::FileMaxSize(limits),
         [] {
             DBDataBase->LoadFromProject();
             return DBDataBase->LoadError;
         },
         &DamagedFile},
        // The database window's Annuler reads the file again over what memory holds.
        {"the database read again", "TOV_RT.zyd", TZynDataBase::FileMaxSize(limits),
         [] {
             DBPlayer->GetItem(0)->Name = "Gardé";
             EXPECT_FALSE(DBDataBase->ReloadFromProject());
             EXPECT_EQ(DBPlayer->GetItem(0)->Name, "Gardé");
             return DBDataBase->LoadError;
         },
         &DamagedFile},
        {"a map", "Map0001.zym", map.FileMaxSize(limits),
         [] {
             TZynMap map(0);
             map.LoadFromProject(1);
             return map.LoadError;
         },
         &DamagedFile},
        {"the map tree", "TOV_RT.zyt", tree.FileMaxSize(limits),
         [] { return ErrorText([] { TZynMapTree().LoadFromProject(); }); },
         [](const std::string&) { return std::string("Invalid signature."); }},
    };
}

}  // namespace

TEST_F(FileBoundsTest, EveryRecordAtItsLargestEncodesWithinItsBound)
{
    TEditorLimits limits;
    limits.MaxRecordCount = 30;
    limits.MaxAnimationFrames = 20;
    std::vector<std::unique_ptr<TCatalogBaseItem>> records;
    for (const TCatalog* table : std::initializer_list<const TCatalog*>{
             DBPlayer, DBSkill, DBItem, DBMonster, DBMonGroup, DBGround, DBAttrib, DBStatus, DBAnimation, DBChipSet,
             DBSwitch, DBVariable, DBCommonEvent, DBJob, DBAnimation2})
        records.push_back(table->MakeItem(1));
    records.push_back(std::make_unique<TZynVocabulary>());
    records.push_back(std::make_unique<TZynSystem>());
    records.push_back(std::make_unique<TZynBattle>());
    records.push_back(std::make_unique<TZynEventItem>(1));
    records.push_back(std::make_unique<TZynMapTreeItem>(1));
    records.push_back(std::make_unique<TZynMapStartPosition>());
    for (const auto& record : records) {
        SCOPED_TRACE(typeid(*record).name());
        const TSizeBound bound = RecordSizeBound(*record, limits);
        FillToLargest(*record, limits);
        EXPECT_LE(SaveBytes(*record).size(), bound.Bytes);
    }
}

TEST_F(FileBoundsTest, OnlyTheFilesThatHoldScriptsTakeTheirAllowance)
{
    const TEditorLimits& limits = EditorLimits();
    TZynEventItem event(1);
    TZynSwitchItem named(1);
    TZynMapTreeItem entry(1);
    EXPECT_TRUE(RecordSizeBound(event, limits).HoldsScripts);
    EXPECT_FALSE(RecordSizeBound(named, limits).HoldsScripts);
    EXPECT_FALSE(RecordSizeBound(entry, limits).HoldsScripts);
    TZynMapTree tree;
    EXPECT_LT(tree.FileMaxSize(limits), kScriptAllowance);
}

// The largest map any editor makes, its layers at the largest size a map file may give and an
// event of every page, opens; a patched editor's record count makes its database's bound grow.
TEST_F(FileBoundsTest, TheLargestFilesOfAPatchedEditorStayWithinTheirBounds)
{
    TZynMap map(1);
    map.Reset();
    map.SetWidth(kMaxMapFileSide);
    map.SetHeight(kMaxMapFileSide);
    map.LowerLayer->SetChip(kMaxMapFileSide - 1, kMaxMapFileSide - 1, 5003);
    TZynEventItem& event = *map.Events.GetOrCreate(kMostMapEvents);
    for (int32_t page = 2; page <= kMostEventPages; ++page)
        event.Pages.GetOrCreate(page)->CharSetName = std::string(kLongestText, 'c');
    map.SaveToProject(1);
    const fs::path file = Project / "Map0001.zym";
    EXPECT_GT(fs::file_size(file), 4ull * kMaxMapFileSide * kMaxMapFileSide);
    EXPECT_LE(fs::file_size(file), map.FileMaxSize(EditorLimits()));
    TZynMap read(0);
    read.LoadFromProject(1);
    EXPECT_EQ(read.LoadError, "");
    EXPECT_EQ(read.LowerLayer->GetChip(kMaxMapFileSide - 1, kMaxMapFileSide - 1), 5003);
    EXPECT_EQ(read.Events.GetItem(0)->Pages.Count(), kMostEventPages);

    TEditorLimits patched;
    patched.MaxRecordCount = 9999;
    patched.MaxAnimationFrames = 999;
    EXPECT_GT(TZynDataBase::FileMaxSize(patched), 2 * TZynDataBase::FileMaxSize(TEditorLimits()));
}

TEST_F(FileBoundsTest, AFileLargerThanAnyOfItsKindIsRefusedAtOnceWithItsName)
{
    for (const TBoundedReader& reader : BoundedReaders()) {
        SCOPED_TRACE(reader.Name);
        const fs::path path = Project / reader.FileName;
        // Sparse: it takes no disk.
        PutSparseFile(path, reader.MaxSize + 1);
        const TMemoryGrowth growth;
        EXPECT_EQ(reader.Read(), "Impossible de lire le fichier « " + path.string() + " » : le fichier est trop grand.");
        EXPECT_LT(growth.Bytes(), 64u << 20);
        fs::remove(path);
    }
}

// A file of zeros as large as its bound allows, or 3 GB, is found to be none of its kind by its
// first bytes, before the rest is read.
TEST_F(FileBoundsTest, AFileThatDoesNotBeginAsOneOfItsKindIsRefusedBeforeItIsRead)
{
    for (const TBoundedReader& reader : BoundedReaders()) {
        SCOPED_TRACE(reader.Name);
        const fs::path path = Project / reader.FileName;
        PutSparseFile(path, std::min<uint64_t>(reader.MaxSize, 3ull << 30));
        const TMemoryGrowth growth;
        EXPECT_EQ(reader.Read(), reader.Damaged(path.string()));
        EXPECT_LT(growth.Bytes(), 64u << 20);
        fs::remove(path);
    }
}
