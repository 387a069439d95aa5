/*
 * Drives the monster group page of the database editor through its widgets and handlers, then
 * checks the stored group, the visible rows and buttons, and a count of change notifications. A
 * fixture fills the global database lists and writes picture files first; a test then adjusts
 * records and calls Open(), because the page reads those records as it opens. A derived fixture
 * adds battle event pages with a trigger and a script. Dialog tests register a callback before the
 * click that opens the dialog, so the callback can inspect and close it.
 */
#include "database/ED_MonGroup.h"

#include <gtest/gtest.h>

#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTest>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/DashBox.h"
#include "controls/MarkListBox.h"
#include "controls/ScrollFrame.h"
#include "controls/SmartListBox.h"
#include "database/ED_MonGroup2.h"
#include "database/ED_MonGroup3.h"
#include "events/ScriptPage.h"
#include "events/EvCmdList2.h"
#include "events/EventCommands.h"
#include "events/ScriptList.h"
#include "platform/Clipboard.h"
#include "platform/qt/QtStrings.h"
#include "tests/events/EventLines.h"
#include "tests/support/WindowTesting.h"
#include "tests/shell/ShellDialogs.h"
#include "tests/support/RowCounting.h"

namespace {

// Gives a test a small known database: four monsters, three groups and two terrains. Group 1 is
// the one the helpers work on, and it is the group shown after Open().
class MonGroupPageTest : public ::testing::Test {
protected:
    MonGroupPageTest()
    {
        // The flag is global, so the destructor resets it; otherwise it would stay set for tests
        // that run later in the same process.
        SetInsideEditor(true);
        // Ids are index + 1. The empty name of monster 4 serves the automatic name test, and the
        // 300x240 picture of monster 3 is big enough to invert the placement ranges.
        const char* const names[] = {"Slime", "Bat", "Big", ""};
        const int32_t sizes[][2] = {{40, 30}, {20, 20}, {300, 240}, {24, 24}};
        DBMonster->SetCount(4);
        for (int32_t index = 0; index < 4; ++index) {
            TZynMonsterItem& monster = *DBMonster->GetItem(index);
            monster.Name = names[index];
            monster.PictureName = "Pic" + std::to_string(index + 1);
            WritePicture(Project.Project / "Monster" / (monster.PictureName + ".png"),
                         IndexedPicture(sizes[index][0], sizes[index][1]));
        }
        DBMonGroup->SetCount(3);
        for (int32_t id = 1; id <= 3; ++id)
            DBMonGroup->FindItem(id)->Name = "Groupe" + std::to_string(id);
        DBGround->SetCount(2);
        DBGround->GetItem(0)->Name = "Plaine";
        DBGround->GetItem(1)->Name = "Grotte";
        Host.resize(765, 480);
    }
    ~MonGroupPageTest() override { SetInsideEditor(false); }

    TFormEDMonGroup& Open()
    {
        Page = std::make_unique<TFormEDMonGroup>(&Host);
        // Giving Qt::Widget as the flags makes the page an embedded child instead of a window of
        // its own. setParent() also hides a widget, so show() has to come after it.
        Page->setParent(&Host, Qt::Widget);
        Page->resize(Host.size());
        // Counts change notifications. Tests compare the total with the number of edits they made,
        // so an edit that notifies twice or not at all is noticed.
        Page->OnModified = [this](TFormDataBaseBase*) { ++Modifications; };
        Page->show();
        Host.show();
        return *Page;
    }
    // Dereferences Page, so Open() must have run before this is called.
    template <class T>
    T* Get(const char* name)
    {
        return Control<T>(*Page, name);
    }
    TZynMonGroupItem& Group(int32_t id = 1) { return *DBMonGroup->FindItem(id); }
    // Takes a zero-based index and reads from group 1, whichever group the page has selected.
    TZynMonGroupMonsterItem& Member(int32_t index) { return *Group().Members->GetItem(index); }
    // Uses the page as a user would: choose a row, then add. The row is monsterId - 1, which holds
    // only while the monster ids have no gaps. The handler is called directly, so it runs even
    // when the button is disabled.
    void AddMember(int32_t monsterId)
    {
        Get<TSmartListBox>("MonsterList")->SetItemIndex(monsterId - 1);
        Page->ButtonAddClick();
    }
    // A member placed by hand.
    void PutMember(int32_t monsterId, int32_t x, int32_t y)
    {
        // Writes to the group without telling the page. Tests that need the member drawn therefore
        // call this before Open().
        TZynMonGroupMonsterItem& member = *Group().Members->Append();
        member.MonsterId = monsterId;
        member.X = x;
        member.Y = y;
    }
    QString Row(int row) { return Get<TSmartListBox>("DataList")->item(row)->text(); }

    TZynDataBase DataBase;
    TProjectFixture Project;
    QWidget Host;
    // Declared after Host so that it is destroyed first: deleting the page detaches it from its
    // parent. In the other order Host would delete its child and this pointer would delete it
    // again.
    std::unique_ptr<TFormEDMonGroup> Page;
    int Modifications = 0;
};

// Monsters and members read from a file may leave gaps in their ids: a member is added with
// the monster of the row chosen, and the member chosen is the one deleted.
TEST_F(MonGroupPageTest, WithGapsInTheIdsTheMonsterAndTheMemberChosenAreTheOnesTaken)
{
    // Leaves monsters 1, 3 and 4, so row 1 of the list now stands for id 3 instead of id 2.
    DBMonster->Delete(2);
    TZynMonGroupMonster& members = *Group().Members;
    for (const int32_t id : {1, 3, 4})
        members.GetOrCreate(id)->MonsterId = id;
    Open();
    // SelectedMember is an index, not an id: 2 means the third member, whose id is 4. Members 1
    // and 3 must remain after the deletion.
    Page->SelectedMember = 2;
    Page->ButtonDeleteClick();
    ASSERT_EQ(members.Count(), 2);
    EXPECT_EQ(Member(0).MonsterId, 1);
    EXPECT_EQ(Member(1).MonsterId, 3);
    Get<TSmartListBox>("MonsterList")->SetItemIndex(1);
    Page->ButtonAddClick();
    ASSERT_EQ(members.Count(), 3);
    EXPECT_EQ(Member(2).MonsterId, 3);
}

// The monsters and the terrains are one line a row: thousands lay out from the first row's size.
TEST_F(MonGroupPageTest, ListsOfThousandsOfMonstersAndTerrainsLayOutWithoutSizingEachRow)
{
    DBMonster->SetCount(2000);
    DBGround->SetCount(2000);
    Open();
    for (const char* name : {"MonsterList", "MarkListBox1"}) {
        SCOPED_TRACE(name);
        auto* list = Get<TCustomListBox>(name);
        ASSERT_EQ(list->count(), 2000);
        // Replaces the delegate with one that counts size requests, so the count covers the layout
        // made after this point.
        auto* delegate = new TCountingDelegate(list);
        list->setItemDelegate(delegate);
        // Qt item views postpone their layout to the event loop, so without this the count would
        // be read before any row was laid out.
        QApplication::processEvents();
        // The bound is far below the 2000 rows, so sizing rows one by one would fail, while a few
        // requests for visible rows are allowed.
        EXPECT_LT(delegate->Sized, 100);
    }
}

TEST_F(MonGroupPageTest, RowsShowTheRandomMark)
{
    EXPECT_TRUE(HasDataBasePage(TDataBaseTab::MonGroup));
    Group(2).RandomMark = 1;
    Open();
    EXPECT_EQ(Row(0), "0001:Groupe1");
    EXPECT_EQ(Row(1), "0002:Groupe2(R)");
    Page->Menu_RandomClick();
    // The menu toggles the mark: this first call sets it, and the second one below removes it
    // again.
    EXPECT_EQ(Group(1).RandomMark, 1);
    EXPECT_EQ(Row(0), "0001:Groupe1(R)");
    Get<QLineEdit>("OverEdit1")->setText("Rats");
    EXPECT_EQ(Group(1).Name, "Rats");
    EXPECT_EQ(Row(0), "0001:Rats(R)");
    Page->Menu_RandomClick();
    EXPECT_EQ(Row(0), "0001:Rats");
    // Two toggles of the mark and one name edit make three notifications.
    EXPECT_EQ(Modifications, 3);
    // A cleared record loses its mark, the others keep theirs.
    Get<TSmartListBox>("DataList")->SetItemIndex(1);
    // Brings the page to group 2 before the clear, which acts on the current record.
    Page->DataListClick();
    Page->Menu_DataClear->trigger();
    // Both the name and the (R) suffix are gone; the id prefix stays because the record itself
    // still exists.
    EXPECT_EQ(Row(1), "0002:");
}

TEST_F(MonGroupPageTest, MembersAreAddedUpToEightAndStayAlignedUntilMovedByHand)
{
    Open();
    EXPECT_FALSE(Get<QPushButton>("ButtonDelete")->isEnabled());
    EXPECT_FALSE(Get<QPushButton>("ButtonDress")->isEnabled());
    for (int32_t added = 1; added <= TFormEDMonGroup::kMaxMembers; ++added) {
        // Alternates the monsters as 2, 1, 2, 1, so pictures of different sizes stand side by side
        // and member 0 is monster 2.
        AddMember(added % 2 + 1);
        ASSERT_EQ(Group().Members->Count(), added);
        EXPECT_EQ(Page->SelectedMember, added - 1);
        // All members are compared after each addition, not just the new one, because adding
        // re-aligns the earlier ones too.
        for (int32_t index = 0; index < added; ++index) {
            const TPoint place = Page->AutoPosition(index);
            EXPECT_EQ(Member(index).X, place.X) << added << " " << index;
            EXPECT_EQ(Member(index).Y, place.Y) << added << " " << index;
        }
    }
    EXPECT_EQ(Member(0).MonsterId, 2);
    EXPECT_EQ(Member(1).MonsterId, 1);
    EXPECT_FALSE(Get<QPushButton>("ButtonAdd")->isEnabled());
    // The button is disabled here, but the helper calls the handler directly. The limit must
    // therefore hold in the handler as well, and the count stays at 8.
    AddMember(1);
    EXPECT_EQ(Group().Members->Count(), 8);

    // Removing the last keeps the selection on the new last; a member moved by hand stops the
    // re-alignment.
    Page->ButtonDeleteClick();
    EXPECT_EQ(Group().Members->Count(), 7);
    EXPECT_EQ(Page->SelectedMember, 6);
    // Moves member 0 off its automatic place by 8 and keeps the result. From here on, deleting and
    // adding must leave the existing positions as they are.
    const int32_t moved = Member(0).X += 8;
    const int32_t stayed = Member(1).X;
    Page->SelectedMember = 2;
    Page->ButtonDeleteClick();
    // Deleting index 2 of seven keeps the index, which now points to the member that followed.
    // Only when the last one is deleted does the index have to drop.
    EXPECT_EQ(Page->SelectedMember, 2);
    AddMember(1);
    EXPECT_EQ(Member(0).X, moved);
    EXPECT_EQ(Member(1).X, stayed);
    // Aligning on request overrides the hand-made position, unlike the additions and deletions
    // before it.
    Get<QPushButton>("ButtonDress")->click();
    EXPECT_EQ(Member(0).X, Page->AutoPosition(0).X);
    Get<QPushButton>("ButtonDeleteAll")->click();
    EXPECT_EQ(Group().Members->Count(), 0);
    EXPECT_EQ(Page->SelectedMember, -1);
    EXPECT_TRUE(Get<QPushButton>("ButtonAdd")->isEnabled());
}

TEST_F(MonGroupPageTest, InvisibleMembersAreFaintAndStayWhereTheyAre)
{
    PutMember(1, 100, 60);
    PutMember(2, 200, 80);
    Member(1).Invisible = 1;
    DBMonster->GetItem(0)->Transparent = 1;
    Open();
    // Three levels are told apart: 160 for a member whose monster is transparent, 80 for an
    // invisible member and 255 for a plain one, as seen at the end of the test.
    EXPECT_EQ(Page->MemberSheets[0].Opacity, 160);
    EXPECT_EQ(Page->MemberSheets[1].Opacity, 80);
    // The result tells whether the members already stand at their automatic places. It turns true
    // after ButtonDressClick although the invisible member was left at (200, 80), so that member
    // does not count.
    EXPECT_FALSE(Page->AlignMembers(false));
    Page->ButtonDressClick();
    EXPECT_EQ(Member(0).X, Page->AutoPosition(0).X);
    EXPECT_EQ(Member(1).X, 200);
    EXPECT_EQ(Member(1).Y, 80);
    EXPECT_TRUE(Page->AlignMembers(false));

    Page->SelectedMember = 1;
    Page->Menu_InvisibleClick();
    EXPECT_EQ(Member(1).Invisible, 0);
    EXPECT_EQ(Page->MemberSheets[1].Opacity, 255);
}

TEST_F(MonGroupPageTest, PlacesOfPicturesLargerThanTheScreenKeepToClampsOrder)
{
    PutMember(3, 0, 0);
    Open();
    // The ranges 150 to 115 and 120 to 110 are inverted: below the lower bound a value gets it,
    // else it gets the upper bound.
    const TPoint place = Page->AutoPosition(0);
    // X came out as the upper bound, so the value before clamping was at least 150. Y came out as
    // the lower bound, so its value was below 120. A clamp that tests the bounds in another order
    // would give different results.
    EXPECT_EQ(place.X, 115);
    EXPECT_EQ(place.Y, 120);
    // The bottom line drawn is kept between the height, 240, and 230 the same way.
    Member(0).Y = 100;
    // The picture is 240 high, so its bottom lies 120 below Y. 100 + 120 = 220 is under 240 and
    // becomes 240; with Y at 200 the sum 320 is not under 240 and becomes 230.
    EXPECT_EQ(Page->MemberRect(0).Bottom, 240);
    Member(0).Y = 200;
    EXPECT_EQ(Page->MemberRect(0).Bottom, 230);
}

TEST_F(MonGroupPageTest, DraggingMovesInStepsWithinTheBounds)
{
    PutMember(1, 100, 60);  // drawn from (80, 45) to (120, 75)
    Open();
    Page->MainAreaMouseDown(Qt::LeftButton, 100, 60);
    ASSERT_EQ(Page->SelectedMember, 0);
    EXPECT_TRUE(Get<QPushButton>("ButtonDelete")->isEnabled());
    const int before = Modifications;
    // The grid step is 4, so 101 and 61 round back to 100 and 60. As the position does not change,
    // no notification is sent.
    Page->DummyPaintBox1MouseMove({}, 101, 61);  // within half a step
    EXPECT_EQ(Member(0).X, 100);
    EXPECT_EQ(Modifications, before);
    // The pointer moved by (11, -7) from the press, giving (111, 53), which rounds to the nearest
    // multiples of 4: 112 and 52.
    Page->DummyPaintBox1MouseMove({}, 111, 53);
    EXPECT_EQ(Member(0).X, 112);
    EXPECT_EQ(Member(0).Y, 52);
    // Far outside the area, the member's centre stops at the limits: 0 to 320 across and 0 to 160
    // down.
    Page->DummyPaintBox1MouseMove({}, 1000, 1000);
    EXPECT_EQ(Member(0).X, 320);
    EXPECT_EQ(Member(0).Y, 160);
    Page->DummyPaintBox1MouseMove({}, -1000, -1000);
    EXPECT_EQ(Member(0).X, 0);
    EXPECT_EQ(Member(0).Y, 0);
    EXPECT_GT(Modifications, before);
    // The right button puts the member back where the drag began.
    Page->MainAreaMouseDown(Qt::RightButton, 5, 5);
    EXPECT_EQ(Member(0).X, 100);
    EXPECT_EQ(Member(0).Y, 60);
    // The right button also ended the drag, so a later move has no effect.
    Page->DummyPaintBox1MouseMove({}, 150, 90);
    EXPECT_EQ(Member(0).X, 100);

    // Off the grid: a remainder of half a step rounds down, more rounds up; Shift steps by 1.
    const std::tuple<int32_t, int32_t, int32_t, int32_t> starts[] = {{102, 61, 100, 60}, {103, 63, 104, 64}};
    // The pointer is pressed at the member's centre and does not move, so the whole change comes
    // from rounding: 102 has remainder 2 and goes down to 100, 103 has remainder 3 and goes up to
    // 104.
    for (const auto& [x, y, wantX, wantY] : starts) {
        Member(0).X = x;
        Member(0).Y = y;
        Page->MainAreaMouseDown(Qt::LeftButton, x, y);
        Page->DummyPaintBox1MouseMove({}, x, y);
        EXPECT_EQ(Member(0).X, wantX) << x;
        EXPECT_EQ(Member(0).Y, wantY) << y;
        Page->DummyPaintBox1MouseUp(Qt::LeftButton, x, y);
    }
    Page->MainAreaMouseDown(Qt::LeftButton, 104, 64);
    Page->DummyPaintBox1MouseMove(Qt::ShiftModifier, 107, 63);
    EXPECT_EQ(Member(0).X, 107);
    EXPECT_EQ(Member(0).Y, 63);
    Page->DummyPaintBox1MouseUp(Qt::LeftButton, 107, 63);

    // In automatic alignment a member is selected but not moved.
    Get<QRadioButton>("RadioButton10")->click();
    EXPECT_EQ(Group().AutoAlign, 1);
    // With automatic alignment the drawn place can differ from the stored one, so the press has to
    // be aimed at the drawn rectangle. The stored X stays 107 throughout.
    const TRect rect = Page->MemberRect(0);
    Page->MainAreaMouseDown(Qt::LeftButton, rect.Left + 2, rect.Top + 2);
    EXPECT_EQ(Page->SelectedMember, 0);
    Page->DummyPaintBox1MouseMove({}, rect.Left + 40, rect.Top + 40);
    EXPECT_EQ(Member(0).X, 107);
    Page->DummyPaintBox1MouseUp(Qt::LeftButton, 0, 0);
    // A press beside every member selects none.
    Page->MainAreaMouseDown(Qt::LeftButton, 319, 1);
    EXPECT_EQ(Page->SelectedMember, -1);
}

TEST_F(MonGroupPageTest, OfTwoMembersOnOneLineTheLowerIndexIsOnTopAndHitFirst)
{
    PutMember(2, 100, 60);
    PutMember(2, 110, 60);
    PutMember(1, 100, 50);  // bottom line 65, above the bats' 70, and under both
    Open();
    Page->SortDrawOrder();
    // The order runs from back to front: smaller bottom lines first, and on equal lines the higher
    // index first, so that index 0 is drawn last.
    EXPECT_EQ(Page->DrawCount, 3);
    EXPECT_EQ(Page->DrawOrder[0], 2);
    EXPECT_EQ(Page->DrawOrder[1], 1);
    EXPECT_EQ(Page->DrawOrder[2], 0);
    // The point (105, 60) lies inside all three rectangles: 90 to 110 and 100 to 120 across for
    // the bats, and 80 to 120 for the slime. The hit must go to the one drawn on top.
    QTest::mousePress(Get<TScrollFrame>("MainArea")->viewport(), Qt::LeftButton, {}, QPoint(105, 60));
    EXPECT_EQ(Page->SelectedMember, 0);
    QTest::mouseRelease(Get<TScrollFrame>("MainArea")->viewport(), Qt::LeftButton, {}, QPoint(105, 60));
    EXPECT_EQ(Member(0).X, 100);
}

TEST_F(MonGroupPageTest, TheAutomaticNameCountsEachMonsterOnce)
{
    Open();
    // Replaces the members of group 1, presses the button and returns the stored name, so each
    // expectation starts from a fresh member list.
    const auto named = [this](std::initializer_list<int32_t> ids) {
        Group().Members->Clear();
        for (int32_t id : ids)
            PutMember(id, 0, 0);
        Get<QPushButton>("ButtonAutoName")->click();
        return Group().Name;
    };
    // Names keep the order of first appearance, and a repeated monster gets its total as a suffix
    // even when its entries are not adjacent.
    EXPECT_EQ(named({1, 1, 2, 1}), "Slimex3,Bat");
    EXPECT_EQ(named({2, 9, 4, 1}), "Bat,Slime");  // no such monster, an unnamed one
    EXPECT_EQ(named({}), "");
    DBMonster->GetItem(0)->Name = "Chevalier";
    DBMonster->GetItem(1)->Name = "Gobelin";
    // The full text "Chevalier,Gobelin,Big" has 21 characters. The result has 20: the first 19
    // followed by a dash. The two names alone take 17 and stay uncut.
    EXPECT_EQ(named({1, 2, 3}), "Chevalier,Gobelin,B-");
    EXPECT_EQ(Row(0), "0001:Chevalier,Gobelin,B-");
    EXPECT_EQ(named({1, 2}), "Chevalier,Gobelin");
}

TEST_F(MonGroupPageTest, TerrainsAreMarkedAndChooseTheBackground)
{
    WritePicture(Project.Project / "Backdrop" / "Champ.png", IndexedPicture(320, 160));
    WritePicture(Project.Project / "Frame" / "Fond.png", IndexedPicture(320, 240));
    Picture front = IndexedPicture(320, 240);
    front.Palette[5] = {255, 0, 0, 0};
    // Fills the left half with index 5 and the right half with index 0. Once this frame is laid
    // over the other, column 0 must change and column 200 must not.
    for (int32_t y = 0; y < 240; ++y)
        for (int32_t x = 0; x < 320; ++x)
            front.ScanLine(y)[x] = x < 160 ? 5 : 0;
    WritePicture(Project.Project / "Frame" / "Avant.png", front);
    DBGround->GetItem(0)->BackdropName = "Champ";
    TZynGroundItem& cave = *DBGround->GetItem(1);
    cave.FrameBackdrop = 1;
    cave.BackgroundName = "Fond";
    cave.ForegroundName = "Avant";
    // Stores a flag for terrain 1 alone and switches it off. Terrain 2 has no stored flag and
    // still shows as checked, so a missing entry counts as allowed.
    Group().SetTerrainCount(1);
    Group().SetTerrain(1, 0);
    Open();
    TMarkListBox* terrains = Get<TMarkListBox>("MarkListBox1");
    EXPECT_FALSE(terrains->GetChecked(0));
    EXPECT_TRUE(terrains->GetChecked(1));
    terrains->SetChecked(0, true);
    // Raises the signal by hand after setting the mark from code, so that the page stores it.
    // Storing writes a flag for both terrains, which makes the count 2.
    emit terrains->OnClickMark();
    EXPECT_EQ(Group().TerrainCount, 2);
    EXPECT_EQ(Group().GetTerrain(1), 1);

    terrains->SetItemIndex(0);
    Page->MarkListBox1DblClick();
    EXPECT_EQ(DBSystem->PreviewBackdrop, "Champ");
    EXPECT_EQ(DBSystem->PreviewTerrainId, 1);
    EXPECT_EQ(Page->Backdrop.Height(), 160);
    terrains->SetItemIndex(1);
    Page->MarkListBox1DblClick();
    EXPECT_EQ(DBSystem->PreviewTerrainId, 2);
    EXPECT_EQ(Page->BackgroundFrame.Pixels()[1], 1);
    // The second frame only with its flag, over the first where its pixels are not index 0.
    const uint16_t left = Page->PreviewBoard.GetScanLine(0)[0];
    const uint16_t right = Page->PreviewBoard.GetScanLine(0)[200];
    cave.UseForeground = 1;
    // The flag was set directly in the record, so the preview has to be redrawn explicitly.
    Page->RepaintPreview();
    EXPECT_NE(Page->PreviewBoard.GetScanLine(0)[0], left);
    EXPECT_EQ(Page->PreviewBoard.GetScanLine(0)[200], right);
    // One for the terrain mark and one for each of the two background choices.
    EXPECT_EQ(Modifications, 3);
}

}  // namespace

TEST_F(MonGroupPageTest, TheBattleTestOpensForTheCurrentGroupAndItsOkMarksTheDatabaseChanged)
{
    Open();
    Get<TSmartListBox>("DataList")->SetItemIndex(1);
    Page->DataListClick();
    for (const bool ok : {false, true}) {
        // Starts at 0, which is no group's id, so the check below also fails if the dialog never
        // appears.
        int32_t shownGroup = 0;
        // Must be registered before the click, because a modal dialog holds up the click until it
        // is closed.
        WhenModal<TFormEDMonGroupBattleTest>([&](TFormEDMonGroupBattleTest* dialog) {
            shownGroup = dialog->GroupId;
            Control<QPushButton>(*dialog, ok ? "ButtonOk" : "ButtonCancel")->click();
        });
        const int before = Modifications;
        Get<QPushButton>("ButtonBattleTest")->click();
        EXPECT_EQ(shownGroup, 2);
        EXPECT_EQ(Modifications, before + (ok ? 1 : 0));
    }
}

// ---------------------------------------------------------------------------------------------
// The battle event pages.

namespace {

// Adds helpers for the event pages of group 1. The tests call MakePages() before Open(), so the
// tabs are built from pages that already exist.
class MonGroupBattleEventTest : public MonGroupPageTest {
protected:
    // Pages of group 1, each told apart by its turn: page p shows "Au pème tour".
    void MakePages(int32_t count)
    {
        Group().Pages->SetCount(count);
        for (int32_t id = 1; id <= count; ++id) {
            TZynBattleEventTrigger& trigger = Group().Pages->FindItem(id)->Trigger;
            trigger.SetFlags(TZynBattleEventTrigger::kTurns);
            // The turn equals the page's first id. Ids shift when pages are inserted or deleted
            // but the turn travels with the page, so it shows which page ended up where.
            trigger.TurnsFrom = id;
        }
    }
    std::vector<QString> Tabs()
    {
        std::vector<QString> tabs;
        for (int i = 0; i < Get<QTabBar>("TabControl1")->count(); ++i)
            tabs.push_back(Get<QTabBar>("TabControl1")->tabText(i));
        return tabs;
    }
    int Tab() { return Get<QTabBar>("TabControl1")->currentIndex(); }
    // Changing the index emits the tab bar's change signal as a click would, but selecting the tab
    // that is already current emits nothing.
    void SelectTab(int index) { Get<QTabBar>("TabControl1")->setCurrentIndex(index); }
    QString Summary() { return Get<TDashBox>("DashBox1")->Text(); }
    bool Enabled(const char* button) { return Get<QPushButton>(button)->isEnabled(); }
    // The pairs are indent first, then command code, while Line() takes the code first and the
    // indent last.
    static void SetScript(TZynEventScriptList& lines, const std::vector<std::pair<int32_t, int32_t>>& shape)
    {
        lines.Clear();
        for (const auto& [indent, code] : shape)
            lines.Add(Line(code, {}, {}, indent));
    }
};

TEST_F(MonGroupBattleEventTest, PagesAreAddedAfterTheCurrentOneAndRemovedWithTheirTabs)
{
    MakePages(3);
    Open();
    EXPECT_EQ(Tabs(), (std::vector<QString>{"1", "2", "3"}));
    EXPECT_EQ(Tab(), 0);
    EXPECT_EQ(Summary(), "Au 1ème tour");
    SelectTab(1);
    EXPECT_EQ(Summary(), "Au 2ème tour");

    Get<QPushButton>("ButtonPageNew")->click();
    EXPECT_EQ(Tabs(), (std::vector<QString>{"1", "2", "3", "4"}));
    EXPECT_EQ(Tab(), 2);
    EXPECT_EQ(Summary(), "(Aucun)");
    // The new page took id 3, right after the selected page 2, so the former page 3 now has id 4
    // and still carries turn 3.
    EXPECT_EQ(Group().Pages->FindItem(4)->Trigger.TurnsFrom, 3);
    EXPECT_EQ(Modifications, 1);

    // The first page goes: the others move up and the first tab stays selected.
    SelectTab(0);
    Get<QPushButton>("ButtonPageDelete")->click();
    EXPECT_EQ(Tabs(), (std::vector<QString>{"1", "2", "3"}));
    EXPECT_EQ(Tab(), 0);
    EXPECT_EQ(Summary(), "Au 2ème tour");
    // The last one goes: the selection moves to the new last tab.
    SelectTab(2);
    Get<QPushButton>("ButtonPageDelete")->click();
    EXPECT_EQ(Tab(), 1);
    // The pages left are turn 2 and the added one, whose trigger has no condition; the page with
    // turn 3 was the last and is gone.
    EXPECT_EQ(Summary(), "(Aucun)");
    Get<QPushButton>("ButtonPageDelete")->click();
    EXPECT_EQ(Tabs(), (std::vector<QString>{"1"}));
    // A group keeps at least one page, so deleting is blocked once a single tab is left.
    EXPECT_FALSE(Enabled("ButtonPageDelete"));
    // One page added and three deleted; changing tabs does not count as a change.
    EXPECT_EQ(Modifications, 4);
}

TEST_F(MonGroupBattleEventTest, AHundredPagesTakeNoNewNorPastedPage)
{
    MakePages(99);
    Open();
    Page->ButtonPageCopyClick();
    EXPECT_TRUE(Enabled("ButtonPageNew"));
    EXPECT_TRUE(Enabled("ButtonPagePaste"));
    Get<QPushButton>("ButtonPagePaste")->click();
    EXPECT_EQ(Tabs().size(), 100u);
    // The copy of page 1 goes in right after it, so id 2 now also carries turn 1.
    EXPECT_EQ(Group().Pages->FindItem(2)->Trigger.TurnsFrom, 1);
    EXPECT_FALSE(Enabled("ButtonPageNew"));
    EXPECT_FALSE(Enabled("ButtonPagePaste"));
    // Bypasses the disabled button to check that the handler itself refuses a page beyond 100.
    Page->ButtonPageNewClick();
    EXPECT_EQ(Group().Pages->Count(), 100);
    EXPECT_EQ(Tabs().size(), 100u);
}

TEST_F(MonGroupBattleEventTest, APastedPageBringsItsTriggerAndScript)
{
    MakePages(2);
    SetScript(Group().Pages->FindItem(2)->Commands, {{0, kCmdMessage}, {0, kCmdMessageLine}, {0, kCmdEnd}});
    Open();
    // Puts script lines on the clipboard in place of a page, so a page copied earlier cannot leave
    // pasting enabled. UpdateControls() then makes the buttons follow the clipboard.
    Clipboard().SetData(kClipboardScriptLines, "");
    Page->UpdateControls();
    EXPECT_FALSE(Enabled("ButtonPagePaste"));
    SelectTab(1);
    Get<QPushButton>("ButtonPageCopy")->click();
    EXPECT_TRUE(Enabled("ButtonPagePaste"));
    SelectTab(0);
    Get<QPushButton>("ButtonPagePaste")->click();
    EXPECT_EQ(Tab(), 1);
    EXPECT_EQ(Summary(), "Au 2ème tour");
    // Each entry reads indent:code. The page pasted after page 1 has the whole script of the
    // copied one, while the original moved on to id 3.
    EXPECT_EQ(LineShapes(Group().Pages->FindItem(2)->Commands), (std::vector<std::string>{"0:10110", "0:20110", "0:0"}));
    EXPECT_EQ(Page->Script->List->Count(), 3);
    EXPECT_EQ(Group().Pages->FindItem(3)->Trigger.TurnsFrom, 2);
}

TEST_F(MonGroupBattleEventTest, TheTriggerDialogEditsACopyOfThePagesTrigger)
{
    MakePages(1);
    Open();
    WhenShown<TFormEDMonGroupBattleEventTrigger>([this](TFormEDMonGroupBattleEventTrigger& dialog) {
        EXPECT_EQ(dialog.Troop, &Group());
        EXPECT_EQ(dialog.Trigger.TurnsFrom, 1);
        // Changes the dialog's own trigger; since the dialog is then rejected, neither the summary
        // nor the change count may move.
        dialog.Trigger.TurnsFrom = 6;
        dialog.reject();
    });
    Get<TDashBox>("DashBox1")->Click();
    EXPECT_EQ(Summary(), "Au 1ème tour");
    EXPECT_EQ(Modifications, 0);
    // Accepting writes the dialog's trigger back to the page: without flags the summary falls back
    // to its text for no condition.
    WhenShown<TFormEDMonGroupBattleEventTrigger>([](TFormEDMonGroupBattleEventTrigger& dialog) {
        dialog.Trigger.SetFlags(0);
        dialog.accept();
    });
    Get<TDashBox>("DashBox1")->Click();
    EXPECT_EQ(Summary(), "(Aucun)");
    EXPECT_EQ(Group().Pages->FindItem(1)->Trigger.GetFlags(), 0);
    EXPECT_EQ(Modifications, 1);
    // Names changed in a picker mark the database changed, also after Cancel.
    WhenShown<TFormEDMonGroupBattleEventTrigger>([](TFormEDMonGroupBattleEventTrigger& dialog) {
        dialog.DataChanged = true;
        dialog.reject();
    });
    Get<TDashBox>("DashBox1")->Click();
    EXPECT_EQ(Modifications, 2);
}

TEST_F(MonGroupBattleEventTest, TheScriptTakesOnlyBattleCommandsAndRunsTheBattleChooser)
{
    MakePages(1);
    PutMember(2, 100, 100);
    Open();
    TScriptPage& script = *Page->Script;
    EXPECT_EQ(script.Menu.PopupMenu1->objectName(), "PopupMenu2");
    // Lines copied from a map event.
    TZynEventScriptList copied;
    // Teleport is not a battle command. The condition is dropped together with its nested block,
    // so the money command inside it goes too, although the same command at the top level is kept.
    SetScript(copied, {{0, kCmdTeleport}, {0, kCmdCondition}, {1, kCmdMoney}, {1, kCmdEmpty}, {0, kCmdConditionEnd},
                       {0, kCmdMessage}, {0, kCmdMessageLine}, {0, kCmdMoney}, {0, kCmdLevel}});
    copied.CopyToClipboard();
    script.List->SetItemIndex(0);
    script.Menu_EventCommand_PasteClick();
    // A reference to the live script, so the later checks see what the paste and the cancelled
    // insertion did to it.
    const TZynEventScriptList& lines = Group().Pages->FindItem(1)->Commands;
    EXPECT_EQ(LineShapes(lines), (std::vector<std::string>{"0:10110", "0:20110", "0:10310", "0:10420", "0:0"}));
    ASSERT_EQ(script.List->Count(), lines.Count());
    for (int32_t i = 0; i < lines.Count(); ++i)
        EXPECT_EQ(script.List->Items().at(i), ToQString(Page->Converter.GetLineText(*lines.GetLine(i)))) << i;
    // Pasting several lines is reported as a single change.
    EXPECT_EQ(Modifications, 1);

    bool shown = false;
    WhenShown<TFormEvCmdList2>([this, &shown](TFormEvCmdList2& chooser) {
        shown = true;
        EXPECT_EQ(chooser.Troop, &Group());
        EXPECT_EQ(chooser.Lines.Count(), 0);
        chooser.reject();
    });
    // Row 4 is the closing line with code 0, so the insertion is requested at the end of the
    // script. Rejecting the chooser must leave the five lines and the change count alone.
    script.List->SetItemIndex(4);
    script.Menu_EventCommand_InsertClick();
    EXPECT_TRUE(shown);
    EXPECT_EQ(lines.Count(), 5);
    EXPECT_EQ(Modifications, 1);
}

}  // namespace
