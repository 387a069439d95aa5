/*
 * Checks case folding, comparison and trimming of UTF-8 text. Folding reaches accented letters but
 * keeps the accents, and the comparisons ignore case in the same way.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/Text.h"

TEST(Text, FoldCaseCoversTheLettersOfTheCodePage)
{
    EXPECT_EQ(FoldCase("MAP0001.ZYM"), "map0001.zym");
    EXPECT_EQ(FoldCase("ÉCRAN ŒUVRE ŠŽŸ"), "écran œuvre šžÿ");
    EXPECT_EQ(FoldCase("×÷ß"), "×÷ß");  // not letters with a case pair here
    // The literal is split because a hex escape would otherwise take the B as another digit.
    EXPECT_EQ(FoldCase(std::string("a\xFF" "B")), std::string("a\xFF" "b"));  // malformed byte kept
}

TEST(Text, SameTextIgnoresCaseOnly)
{
    EXPECT_TRUE(SameText("GameTitle", "GAMETITLE"));
    EXPECT_TRUE(SameText("Élan", "éLAN"));
    EXPECT_FALSE(SameText("Elan", "Élan"));
    EXPECT_FALSE(SameText("Hero", "Hero1"));
}

TEST(Text, CompareFileNamesOrdersLikeAFileList)
{
    std::vector<std::string> names = {"zeta", "Été", "ete", "Alpha", "_tmp", "10", "beta", "ALPHA2", "été"};
    // The stable sort keeps names that differ only by case in their input order, so "Été" stays
    // before "été".
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return CompareFileNames(a, b) < 0; });
    const std::vector<std::string> expected = {"_tmp", "10", "Alpha", "ALPHA2", "beta", "ete", "Été", "été", "zeta"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(CompareFileNames("Hero", "HERO"), 0);
    EXPECT_LT(CompareFileNames("Hero", "Hero1"), 0);
}

TEST(Text, TrimBlanks)
{
    EXPECT_EQ(TrimBlanks("  a b\t "), "a b");
    EXPECT_EQ(TrimBlanks(" \t "), "");
}
