/*
 * Checks a cache of character sheets kept by name: loading returns an index, marks that entry
 * used, and DropUnused later trims the entries left unmarked. The order is BeginUse, then the
 * loads, then DropUnused. The first two tests switch the editor on so that names without a picture
 * still get an entry.
 */
#include "TOV_RT/GR_CharSet.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/RuntimeData.h"
#include "tests/support/TestSupport.h"

namespace {

// The cache holding Count names, "S0" to "S<Count - 1>", each loaded inside the editor.
void FillCache(TZynCharSetGraphic& cache, int count)
{
    for (int i = 0; i < count; ++i)
        cache.Load("S" + std::to_string(i));
}

}  // namespace

TEST(CharSetCache, KeepsOneEntryPerNameMarkedUsed)
{
    SetInsideEditor(true);
    TZynCharSetGraphic cache;
    EXPECT_EQ(cache.Load("Hero"), 0);
    EXPECT_EQ(cache.Load("Ghost"), 1);
    EXPECT_EQ(cache.Load("Hero"), 0);
    EXPECT_EQ(cache.Count(), 2);
    EXPECT_EQ(cache.IndexOf("Ghost"), 1);
    EXPECT_EQ(cache.IndexOf("Nobody"), -1);
    EXPECT_EQ(cache.GetSheet(1).Width(), 288);
    EXPECT_EQ(cache.GetSheet(1).Height(), 256);
    // BeginUse clears the marks without removing entries, so the next Load of a cached name only
    // sets its mark again.
    cache.BeginUse();
    EXPECT_FALSE(cache.Used[0]);
    cache.Load("Ghost");
    EXPECT_TRUE(cache.Used[1]);
    cache.Clear();
    EXPECT_EQ(cache.Count(), 0);
}

TEST(CharSetCache, DropsUnusedEntriesFromTheFrontWhileTwentyOrMoreAreCached)
{
    SetInsideEditor(true);
    TZynCharSetGraphic cache;
    FillCache(cache, 25);
    // Loading marked all 25 as used; unmarking S0 to S2 leaves 25 - 3 = 22, so used entries stay
    // although twenty or more remain.
    for (int i = 0; i < 3; ++i)
        cache.Used[i] = false;
    cache.DropUnused();
    EXPECT_EQ(cache.Count(), 22);
    EXPECT_EQ(cache.Names.front(), "S3");

    TZynCharSetGraphic few;
    FillCache(few, 19);
    few.BeginUse();
    few.DropUnused();
    EXPECT_EQ(few.Count(), 19);

    // Dropping stops below twenty; the last entry is never dropped.
    TZynCharSetGraphic many;
    FillCache(many, 22);
    // All 22 are unmarked here: S0, S1 and S2 go, and dropping ends at 19.
    many.BeginUse();
    many.DropUnused();
    EXPECT_EQ(many.Count(), 19);
    EXPECT_EQ(many.Names.back(), "S21");
}

TEST(CharSetCache, LoadsThePictureAndRaisesOnlyOutsideTheEditor)
{
    ProjectFolder = TestFolder().string() + "/";
    std::filesystem::create_directories(ProjectFolder + "CharSet");
    Picture picture;
    picture.SetFormat(288, 256, 8);
    picture.Palette.resize(256);
    // A single nonzero pixel proves that the sheet came from the file.
    picture.ScanLine(10)[20] = 7;
    picture.SaveToFile(ProjectFolder + "CharSet/hero.bmp");
    TZynCharSetGraphic cache;
    const int32_t index = cache.Load("Hero");  // found whatever the case of its name
    EXPECT_EQ(cache.GetSheet(index).GetScanLine(10)[20], 7);
    EXPECT_THROW(cache.Load("Missing"), Exception);
    // A failed load must leave no entry behind.
    EXPECT_EQ(cache.IndexOf("Missing"), -1);
}
