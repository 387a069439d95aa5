/*
 * Checks how a battle scene is built from a monster group: where the members stand, in which order
 * they are drawn and how their pictures look. Tests change the database records first and then
 * call LoadGroup, again after a later change, since the scene shows the records as they were when
 * loaded. LoadGroup takes a 0-based index, so 0 is record 1 with the fixture's three members. The
 * remaining tests cover the group list and the frame cycle of a strip.
 */
#include "database/BattleScene.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include <QComboBox>

#include "tests/database/CBAFixture.h"

namespace {

class BattleSceneTest : public CBAFixture {
protected:
    TZynMonGroupItem& Group() { return *DBMonGroup->FindItem(1); }
    TZynMonGroupMonsterItem& Member(int32_t index) { return *Group().Members->GetItem(index); }
    // Member indexes in drawing order, back to front, so a whole order is compared at once.
    std::vector<int32_t> Order(const TBattleScene& scene)
    {
        std::vector<int32_t> order;
        for (const TBattleSceneMember& member : scene.Members)
            order.push_back(member.Index);
        return order;
    }
};

TEST_F(BattleSceneTest, MembersAreDrawnFromTheHighestBottomLineAndLaterMembersFirstOnTies)
{
    // Slime 30 high at y 100 (bottom 115), Golem 64 high at y 150 (182), Slime at y 90 (105).
    TBattleScene scene;
    scene.LoadGroup(0);
    EXPECT_EQ(Order(scene), (std::vector<int32_t>{2, 0, 1}));
    EXPECT_EQ(scene.Members[0].X, 180);
    EXPECT_EQ(scene.Members[0].Bottom, 105);
    EXPECT_EQ(scene.Members[0].CentreY(), 90);

    Member(2).Y = 100;
    scene.LoadGroup(0);
    EXPECT_EQ(Order(scene), (std::vector<int32_t>{2, 0, 1}));
}

TEST_F(BattleSceneTest, TheBottomLineStaysBetweenThePictureHeightAndTheLowestLine)
{
    // The picture's height is the low bound, 230 the high one, in that order, so a picture
    // taller than 230 stands at the top when placed high and on line 230 otherwise.
    struct Case {
        int32_t Y;
        int32_t Height;
        int32_t Bottom;
    };
    for (const Case& c : {Case{200, 64, 230}, Case{10, 64, 64}, Case{100, 64, 132}, Case{10, 240, 240},
                          Case{200, 240, 230}}) {
        // Bottom is Y plus half the height before the bounds apply: 200 + 32 = 232 drops to 230,
        // 10 + 32 = 42 rises to 64, and 100 + 32 = 132 stays.
        Member(1).Y = c.Y;
        EXPECT_EQ(PlaceMember(Group(), 1, 60, c.Height).Bottom, c.Bottom) << c.Y << " " << c.Height;
    }
}

TEST_F(BattleSceneTest, AutomaticAlignmentPlacesTheMembersByTheBattleLayoutOfTheTestTerrain)
{
    Group().AutoAlign = 1;
    DBSystem->PreviewTerrainId = 0;
    TBattleScene scene;
    scene.LoadGroup(0);
    const TBattleSceneMember& golem = scene.Members.back();
    ASSERT_EQ(golem.Index, 1);
    EXPECT_EQ(golem.X, DBBattle->GetMonsterX(0, 1, 0, 3, 1, 30));
    EXPECT_EQ(golem.Bottom, DBBattle->GetMonsterY(0, 1, 0, 3, 1));
    // 120 is the X stored in the member, which automatic alignment must not use.
    EXPECT_NE(golem.X, 120);
}

TEST_F(BattleSceneTest, MembersAreShownByTheirMonsterPictureAndVisibility)
{
    DBMonster->FindItem(1)->Transparent = 1;
    DBMonster->FindItem(2)->Hue = 90;
    Member(0).Invisible = 1;
    // The monster table ends at 2, so this member has no record to take a picture from and still
    // gets a 64 by 64 sheet.
    Group().Members->Append()->MonsterId = 5;
    TBattleScene scene;
    scene.LoadGroup(0);
    std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>> shown;
    for (const TBattleSceneMember& member : scene.Members)
        shown.emplace_back(member.Index, member.Sheet->Width(), member.Sheet->Height(), member.Sheet->Opacity);
    // Sorted by member index, since this test is not about the drawing order.
    std::sort(shown.begin(), shown.end());
    // The transparent monster shows at 160, and its invisible member 0 at half of that, 80.
    EXPECT_EQ(shown, (std::vector<std::tuple<int32_t, int32_t, int32_t, int32_t>>{
                         {0, 40, 30, 80}, {1, 60, 64, 255}, {2, 40, 30, 160}, {3, 64, 64, 255}}));
    TCorviaSheet golem;
    golem.LoadFromFile((Project.Project / "Monster" / "Golem.png").string(), true);
    golem.ShiftHue(90);
    const TBattleSceneMember& member = *std::find_if(scene.Members.begin(), scene.Members.end(),
                                                     [](const TBattleSceneMember& m) { return m.Index == 1; });
    EXPECT_EQ(member.Sheet->HighPalette, golem.HighPalette);
}

TEST_F(BattleSceneTest, TheRememberedGroupIsShownWhileItExists)
{
    QComboBox box;
    FillGroupList(&box, 1);
    EXPECT_EQ(box.count(), 2);
    EXPECT_EQ(box.currentIndex(), 1);
    // Index 2 lies past the two groups, so the list falls back to the first.
    FillGroupList(&box, 2);
    EXPECT_EQ(box.currentIndex(), 0);
}

TEST(StripFrameTest, TheThirdFrameShowsForTwoTicks)
{
    std::vector<int32_t> frames;
    for (int32_t tick = 0; tick < 9; ++tick)
        frames.push_back(StripFrame(tick));
    EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 2, 2, 0, 1, 2, 2, 0}));
}

}  // namespace
