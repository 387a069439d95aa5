/*
 * Checks the battle page of the database editor: the command slots of each hero, the preview in
 * which a hero is dragged, and the options for windows, defeat and the battle test. Two table
 * tests call the slot repair and the drag arithmetic directly, without a page. The others open the
 * page on a small database built by the fixture, work its widgets or dialogs, and compare the
 * records, the enabled state of the controls and the Modifications counter. Dialogs are answered
 * by a handler that has to be installed before the click that opens them.
 */
#include "database/ED_Battle.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_MapTree.h"
#include "controls/OpaquePaint.h"
#include "controls/SmartListBox.h"
#include "database/SelBattleCMD.h"
#include "events/commands/EvCmd10810.h"
#include "shell/SelBackdrop.h"
#include "tests/database/BattleCommandSlots.h"
#include "tests/database/PageFixture.h"
#include "tests/support/WindowTesting.h"

namespace {

// RepairSlots reads the slots up to the first 0 or -1, drops ids that have no command, closes the
// gaps, then writes one 0 as the open slot and -1 in the rest. It returns how many commands were
// kept. With commands 1, 2, 4 and 6, the slots 3, 5, 3, 6, 5, 4 become 6, 4, 0, -1, -1, -1 and the
// result is 2. When six valid commands fill the record there is no open slot left.
TEST(BattleCommandSlotsTest, TheFilledSlotsAreKeptAsAPrefixFollowedByOneOpenSlot)
{
    struct TCase {
        TSlots Before;
        std::vector<int32_t> Commands;  // their ids
        TSlots After;
        int32_t Filled;
    };
    const std::vector<int32_t> four{1, 2, 3, 4};
    const TCase cases[] = {
        {{2, 0, 3, -1, -1, -1}, four, {2, 0, -1, -1, -1, -1}, 1},
        {{3, 0, 5, -1, -1, -1}, four, {3, 0, -1, -1, -1, -1}, 1},
        {{1, 5, 2, -1, -1, -1}, four, {1, 2, 0, -1, -1, -1}, 2},  // an id past the commands goes
        {{-1, -1, -1, -1, -1, -1}, four, {0, -1, -1, -1, -1, -1}, 0},
        {{4, 3, 2, 1, 0, 0}, four, {4, 3, 2, 1, 0, -1}, 4},
        {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, 6},
        {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5, 0}, 5},
        {{1, 2}, {}, {0, -1, -1, -1, -1, -1}, 0},
        // Ids past the number of commands that exist stay; only a missing id goes, and the
        // existing commands after it move up in their order.
        {{1, 2, 4, 6, -1, -1}, {1, 2, 4, 6}, {1, 2, 4, 6, 0, -1}, 4},
        {{6, 4, 0, -1, -1, -1}, {1, 2, 4, 6}, {6, 4, 0, -1, -1, -1}, 2},
        {{1, 3, 4, -1, -1, -1}, {1, 2, 4, 6}, {1, 4, 0, -1, -1, -1}, 2},
        {{1, 2, 3, 4, -1, -1}, {1, 2, 4, 6}, {1, 2, 4, 0, -1, -1}, 3},
        {{1, 6, 4, 2, -1, -1}, {1, 2, 4}, {1, 4, 2, 0, -1, -1}, 3},
        {{3, 5, 3, 6, 5, 4}, {1, 2, 4, 6}, {6, 4, 0, -1, -1, -1}, 2},
        {{3, 5, 0, 4, -1, -1}, {1, 2, 4, 6}, {0, -1, -1, -1, -1, -1}, 0},  // the list still ends at 0
        {{7, 1, -1, -1, -1, -1}, {1, 2, 5, 7}, {7, 1, 0, -1, -1, -1}, 2},
    };
    for (const TCase& test : cases) {
        TZynBattleCMD commands;
        commands.Clear();
        // Creates just the listed ids, so a list such as 1, 2, 4, 6 has holes and the ids 3 and 5
        // count as missing.
        for (int32_t id : test.Commands)
            commands.GetOrCreate(id);
        TZynJobItem record(1);
        SetSlots(record, test.Before);
        EXPECT_EQ(TBattleCommandBoxes::RepairSlots(record, &commands), test.Filled);
        EXPECT_EQ(SlotsOf(record), test.After) << test.Before[0] << "," << test.Before[1] << "," << test.Before[2];
    }
}

// Each axis moves by whole steps while the pointer is more than half a step from the last point,
// then the hero is rounded to a multiple of the step and kept inside the limits. With step 4, a
// pointer 11 further right gives three steps, 12 pixels; one 2 further gives none. The last point
// advances by the steps taken, not to the pointer, so the remainder carries over to the next move.
// At an edge the stepping ends: from 30 to 24 with step 1 takes six steps, and the last point goes
// from 200 to 194.
TEST(BattleDragTest, TheHeroStepsTowardsThePointerAndLandsOnTheStepWithinTheScreen)
{
    struct TCase {
        QPoint Hero, Last, Pointer;
        int32_t Step;
        QPoint After, LastAfter;
    };
    const TCase cases[] = {
        {{100, 100}, {100, 100}, {102, 100}, 4, {100, 100}, {100, 100}},  // half a step: no move
        {{100, 100}, {100, 100}, {103, 100}, 4, {104, 100}, {104, 100}},
        {{100, 100}, {100, 100}, {111, 93}, 4, {112, 92}, {112, 92}},
        {{100, 100}, {100, 100}, {101, 98}, 1, {101, 98}, {101, 98}},
        {{101, 99}, {50, 50}, {55, 50}, 4, {104, 100}, {54, 50}},  // one step, then rounded
        {{101, 99}, {50, 50}, {50, 50}, 4, {100, 100}, {50, 50}},   // rounding alone
        // The screen's edges: x within 24 to 296, y within 24 to 192.
        {{292, 190}, {0, 0}, {400, 400}, 4, {296, 192}, {4, 4}},
        {{296, 100}, {0, 0}, {40, 0}, 4, {296, 100}, {0, 0}},
        {{26, 26}, {200, 200}, {0, 0}, 4, {24, 24}, {196, 196}},
        {{30, 30}, {200, 200}, {0, 0}, 1, {24, 24}, {194, 194}},
    };
    for (const TCase& test : cases) {
        // DragHero changes this point in place, so it needs a copy that is not const.
        QPoint last = test.Last;
        EXPECT_EQ(TFormEDBattle::DragHero(test.Hero, last, test.Pointer, test.Step), test.After)
            << test.Hero.x() << "," << test.Hero.y() << " to " << test.Pointer.x() << "," << test.Pointer.y();
        EXPECT_EQ(last, test.LastAfter);
    }
}

class BattlePageTest : public PageFixture<TFormEDBattle> {
protected:
    BattlePageTest()
    {
        // Named takes a count and a prefix; the numbered names, such as G2 and E3, are what the
        // tests later look up in the combo boxes.
        Named(*DBPlayer, 3, "H");
        Named(*DBMonGroup, 2, "G");
        Named(*DBCommonEvent, 3, "E");
        TZynBattleCMD& commands = *DBBattle->Commands;
        commands.SetCount(4);
        const char* names[] = {"Attaque", "Magie", "Défense", "Objets"};
        for (int32_t id = 1; id <= 4; ++id)
            commands.FindItem(id)->Name = names[id - 1];
        Tree.AddItem(0, 3);
        Tree.FindItem(3)->Name = "Village";
    }
    // The page holds a pointer to Tree, and Tree, a member of this derived class, is destroyed
    // before the Page of the base. The page therefore has to go first, here. The place picker is
    // shared by the whole program, so a test's replacement, which may refer to that test's locals,
    // is taken out again.
    ~BattlePageTest() override
    {
        Page.reset();
        SetPlacePicker(&ShowMapSetPlace);
    }

    // Hides the Open of the base so that every page opened by these tests gets the fixture's map
    // tree.
    TFormEDBattle& Open()
    {
        return PageFixture::Open([this](TFormEDBattle& page) { page.MapTree = &Tree; });
    }
    QComboBox* Box(int slot) { return Get<QComboBox>(("ComboBox" + std::to_string(slot + 1)).c_str()); }
    QStringList Texts(QComboBox* box)
    {
        QStringList texts;
        for (int row = 0; row < box->count(); ++row)
            texts << box->itemText(row);
        return texts;
    }
    // Imitates a choice by the user: setCurrentIndex does not emit activated, so the signal is
    // sent by hand. A missing text fails the assertion, which leaves this helper but not the
    // calling test.
    void Choose(QComboBox* box, const QString& text)
    {
        const int row = box->findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        box->setCurrentIndex(row);
        emit box->activated(row);
    }
    TZynPlayerItem& Hero(int32_t id) { return *DBPlayer->FindItem(id); }
    TOpaquePaintBox* Area() { return Get<TOpaquePaintBox>("MainArea"); }

    TZynMapTree Tree;
};

// Selecting a hero repairs its slots in the record itself, then enables the boxes up to and
// including the open slot. A box lists its own command and those no other filled slot holds:
// Magie, taken by the first box, is missing from the second.
TEST_F(BattlePageTest, EachOpenBoxOffersTheCommandsNoOtherFilledSlotHolds)
{
    SetSlots(Hero(2), {2, 0, 3, -1, -1, -1});
    SetSlots(Hero(3), {4, 3, 2, 1, -1, -1});
    Open();
    Select(2);
    EXPECT_EQ(SlotsOf(Hero(2)), (TSlots{2, 0, -1, -1, -1, -1}));
    for (int slot = 0; slot < 6; ++slot)
        EXPECT_EQ(Box(slot)->isEnabled(), slot <= 1) << slot;
    EXPECT_EQ(Texts(Box(0)), (QStringList{"(Aucune commande)", "Attaque", "Magie", "Défense", "Objets"}));
    EXPECT_EQ(Box(0)->currentText(), "Magie");
    EXPECT_EQ(Texts(Box(1)), (QStringList{"(Aucune commande)", "Attaque", "Défense", "Objets"}));
    EXPECT_EQ(Box(1)->currentIndex(), 0);

    Choose(Box(1), "Objets");
    EXPECT_EQ(SlotsOf(Hero(2)), (TSlots{2, 4, 0, -1, -1, -1}));
    EXPECT_TRUE(Box(2)->isEnabled());
    EXPECT_EQ(Texts(Box(2)), (QStringList{"(Aucune commande)", "Attaque", "Défense"}));
    // The choice alone is counted; the repair made when the hero was selected is not an edit.
    EXPECT_EQ(Modifications, 1);

    // "(Aucune commande)" in the first box cuts the list there.
    Choose(Box(0), "(Aucune commande)");
    EXPECT_EQ(SlotsOf(Hero(2)), (TSlots{0, -1, -1, -1, -1, -1}));
    EXPECT_FALSE(Box(1)->isEnabled());

    Select(3);
    EXPECT_EQ(SlotsOf(Hero(3)), (TSlots{4, 3, 2, 1, 0, -1}));
    for (int slot = 0; slot < 4; ++slot)
        EXPECT_EQ(Box(slot)->count(), 2) << slot;  // none and its own command
    // All four commands are taken, so the open slot has nothing to offer but the empty entry.
    EXPECT_EQ(Box(4)->count(), 1);
    EXPECT_FALSE(Box(5)->isEnabled());
}

// The dialog reports an edit only through Modified. After it, OK hands over the shortened list and
// the slots are repaired: command 3 is gone, so 1, 3 becomes 1, 0. The second OK comes without
// Modified and leaves the counter at 1.
TEST_F(BattlePageTest, ModifierRefillsTheBoxesWhenTheCommandsChanged)
{
    SetSlots(Hero(1), {1, 3, -1, -1, -1, -1});
    Open();
    WhenShown<TFormSelBattleCMD>([](TFormSelBattleCMD& dialog) {
        dialog.Commands().SetCount(2);
        dialog.Modified();
        dialog.findChild<QPushButton*>("ButtonOk")->click();
    });
    Get<QPushButton>("Button1")->click();
    EXPECT_EQ(DBBattle->Commands->Count(), 2);
    EXPECT_EQ(SlotsOf(Hero(1)), (TSlots{1, 0, -1, -1, -1, -1}));
    EXPECT_EQ(Texts(Box(1)), (QStringList{"(Aucune commande)", "Magie"}));
    EXPECT_EQ(Modifications, 1);

    WhenShown<TFormSelBattleCMD>([](TFormSelBattleCMD& dialog) { dialog.findChild<QPushButton*>("ButtonOk")->click(); });
    Get<QPushButton>("Button1")->click();
    EXPECT_EQ(Modifications, 1);
}

// The pose is 48 pixels square and centred on the hero, so a hero at (220, 120) has its origin at
// (196, 96). The first drag goes 11 right and 7 up, which steps of 4 turn into 12 and 8: (232,
// 112). In the second, 38 down gives nine steps, 36 pixels, as the remaining 2 are no more than
// half a step: 112 + 36 = 148.
TEST_F(BattlePageTest, TheHeroIsDraggedByItsPoseInStepsAndPutBackByTheRightButton)
{
    Hero(1).BattleX = 220;
    Hero(1).BattleY = 120;
    Open();
    EXPECT_EQ(Page->HeroPoseOrigin(), QPoint(196, 96));
    // Outside the pose: the hero is deselected and nothing starts.
    QTest::mousePress(Area(), Qt::LeftButton, {}, {150, 96});
    EXPECT_FALSE(Page->HeroSelected());
    EXPECT_FALSE(Page->Dragging());
    QTest::mouseRelease(Area(), Qt::LeftButton, {}, {150, 96});

    QTest::mousePress(Area(), Qt::LeftButton, {}, {200, 100});
    EXPECT_TRUE(Page->HeroSelected());
    EXPECT_TRUE(Page->Dragging());
    QTest::mouseMove(Area(), {211, 93});
    EXPECT_EQ(QPoint(Hero(1).BattleX, Hero(1).BattleY), QPoint(232, 112));
    EXPECT_EQ(Modifications, 1);
    QTest::mouseRelease(Area(), Qt::LeftButton, {}, {211, 93});
    EXPECT_FALSE(Page->Dragging());
    EXPECT_TRUE(Page->HeroSelected());

    // The selected hero is framed in white on the preview.
    const QImage shown = Area()->grab().toImage();
    // The frame lies one pixel outside the pose, which covers 208 to 255 across and 88 to 135
    // down. Its corners are thus at 25 before and 24 after the centre, and the pose's own first
    // pixel is not white.
    EXPECT_EQ(shown.pixelColor(232 - 25, 112 - 25), QColor(Qt::white));
    EXPECT_EQ(shown.pixelColor(232 + 24, 112 + 24), QColor(Qt::white));
    EXPECT_NE(shown.pixelColor(232 - 24, 112 - 24), QColor(Qt::white));

    QTest::mousePress(Area(), Qt::LeftButton, {}, {232, 112});
    QTest::mouseMove(Area(), {260, 150});
    EXPECT_EQ(QPoint(Hero(1).BattleX, Hero(1).BattleY), QPoint(260, 148));
    QTest::mousePress(Area(), Qt::RightButton, {}, {260, 150});
    // A right press during a drag restores the position held when that drag began, not the one the
    // hero had when the page opened.
    EXPECT_EQ(QPoint(Hero(1).BattleX, Hero(1).BattleY), QPoint(232, 112));
    EXPECT_FALSE(Page->Dragging());

    // A right press on the pose only selects.
    QTest::mousePress(Area(), Qt::RightButton, {}, {232, 112});
    EXPECT_TRUE(Page->HeroSelected());
    EXPECT_FALSE(Page->Dragging());
}

TEST_F(BattlePageTest, WithAutomaticPlacementPressesOnThePreviewDoNothing)
{
    Open();
    Get<QRadioButton>("RadioButton10")->click();
    EXPECT_EQ(DBBattle->AutomaticPlacement, 1);
    const QPoint origin = Page->HeroPoseOrigin();
    QTest::mousePress(Area(), Qt::LeftButton, {}, origin + QPoint(10, 10));
    QTest::mouseMove(Area(), origin + QPoint(40, 40));
    EXPECT_FALSE(Page->HeroSelected());
    EXPECT_EQ(QPoint(Hero(1).BattleX, Hero(1).BattleY), QPoint(220, 120));
}

// Going to the back row adds 24 to X and returning subtracts 24, each kept within the screen. From
// 200 this is reversible; from 290 it gives 296 instead of 314, and then 272, so the hero does not
// return to 290. Clicking the row already chosen must not shift the hero again.
TEST_F(BattlePageTest, TheRowMovesTheHeroOnlyWhenItReallyChanges)
{
    struct TCase {
        int32_t X, Back, Front;
    };
    const TCase cases[] = {{200, 224, 200}, {290, 296, 272}};
    for (const TCase& test : cases) {
        DBBattle->BackRow = 0;
        Hero(1).BattleX = test.X;
        Open();
        Get<QRadioButton>("RadioButton8")->click();
        EXPECT_EQ(DBBattle->BackRow, 1);
        EXPECT_EQ(Hero(1).BattleX, test.Back);
        Get<QRadioButton>("RadioButton8")->click();
        EXPECT_EQ(Hero(1).BattleX, test.Back);
        Get<QRadioButton>("RadioButton7")->click();
        EXPECT_EQ(DBBattle->BackRow, 0);
        EXPECT_EQ(Hero(1).BattleX, test.Front);
    }
}

// CheckBox2 is available for interface 1 alone, and RadioButton6 is available for the first
// interface but not the third. Disabling the check box leaves TransparentWindows at 1, so the
// setting is still there if the user comes back to that interface.
TEST_F(BattlePageTest, TheWindowStyleFollowsTheInterface)
{
    DBBattle->TransparentWindows = 1;
    DBBattle->Interface = 1;
    DBBattle->Extra9 = 1;
    Open();
    EXPECT_TRUE(Get<QRadioButton>("RadioButtonA2")->isChecked());
    EXPECT_TRUE(Get<QCheckBox>("CheckBox2")->isChecked());
    EXPECT_TRUE(Get<QCheckBox>("CheckBox2")->isEnabled());
    EXPECT_TRUE(Get<QCheckBox>("CheckBox4")->isChecked());
    EXPECT_FALSE(Get<QCheckBox>("CheckBox4")->isVisible());
    const std::pair<const char*, bool> interfaces[] = {{"RadioButtonA1", true}, {"RadioButtonA3", false}};
    for (const auto& [button, sizes] : interfaces) {
        Get<QRadioButton>(button)->click();
        EXPECT_FALSE(Get<QCheckBox>("CheckBox2")->isEnabled()) << button;
        EXPECT_EQ(Get<QRadioButton>("RadioButton6")->isEnabled(), sizes) << button;
        EXPECT_EQ(DBBattle->TransparentWindows, 1);
    }
    EXPECT_EQ(DBBattle->Interface, 2);
    // The loop ended on the third interface, where RadioButton6 is disabled and a click would do
    // nothing.
    Get<QRadioButton>("RadioButtonA1")->click();
    Get<QRadioButton>("RadioButton6")->click();
    EXPECT_EQ(DBBattle->SmallWindow, 1);
}

// The controls open in two stages: DeathAction 1 enables the event list and the teleport check
// box, and only the checked box enables the destination button. Event 9 does not exist among the
// three, so the list shows its first row.
TEST_F(BattlePageTest, OnDeathTheEventAndTheTeleportAreOfferedOnlyWhenCalled)
{
    DBBattle->DeathEventId = 9;
    Open();
    EXPECT_TRUE(Get<QRadioButton>("RadioButton1")->isChecked());
    EXPECT_EQ(Get<QComboBox>("ComboBox7")->currentIndex(), 0);
    for (const char* name : {"ComboBox7", "CheckBox1", "Button2"})
        EXPECT_FALSE(Get<QWidget>(name)->isEnabled()) << name;

    Get<QRadioButton>("RadioButton2")->click();
    EXPECT_EQ(DBBattle->DeathAction, 1);
    EXPECT_TRUE(Get<QComboBox>("ComboBox7")->isEnabled());
    EXPECT_TRUE(Get<QCheckBox>("CheckBox1")->isEnabled());
    EXPECT_FALSE(Get<QPushButton>("Button2")->isEnabled());
    Get<QCheckBox>("CheckBox1")->click();
    EXPECT_EQ(DBBattle->DeathTeleport, 1);
    EXPECT_TRUE(Get<QPushButton>("Button2")->isEnabled());
    Choose(Get<QComboBox>("ComboBox7"), "E3");
    EXPECT_EQ(DBBattle->DeathEventId, 3);
}

TEST_F(BattlePageTest, OuChoosesTheTeleportDestinationShownBesideIt)
{
    DBBattle->DeathAction = 1;
    DBBattle->DeathTeleport = 1;
    DBBattle->TeleportMapId = 0;
    TPlaceChoice given;
    // Keeps what the page passed in before overwriting it, so that both directions of the exchange
    // can be checked.
    SetPlacePicker([&given](QWidget*, TPlaceChoice& choice) {
        given = choice;
        choice.MapId = 3;
        choice.PosX = 5;
        choice.PosY = 17;
        choice.Direction = 2;
        return true;
    });
    Open();
    EXPECT_EQ(Page->DestinationText(), "");
    Get<QPushButton>("Button2")->click();
    EXPECT_EQ(given.MapTree, &Tree);
    EXPECT_EQ(DBBattle->TeleportMapId, 3);
    EXPECT_EQ(DBBattle->TeleportX, 5);
    EXPECT_EQ(DBBattle->TeleportY, 17);
    EXPECT_EQ(DBBattle->TeleportFacing, 2);
    EXPECT_EQ(Modifications, 1);
    EXPECT_EQ(Get<QLabel>("StaticText2")->text(), "0003:Village (005,017)");

    DBBattle->TeleportMapId = 4;  // a map the tree does not hold
    EXPECT_EQ(Page->DestinationText(), "");

    // A picker that returns false means cancelled: neither the destination nor the counter may
    // change.
    SetPlacePicker([](QWidget*, TPlaceChoice&) { return false; });
    Get<QPushButton>("Button2")->click();
    EXPECT_EQ(DBBattle->TeleportMapId, 4);
    EXPECT_EQ(Modifications, 1);
}

// Choosing a picture directly and taking it from a terrain exclude each other, so the terrain id
// falls back to 0. Both changes count as one modification.
TEST_F(BattlePageTest, ANewBackdropClearsTheBattleTestTerrain)
{
    DBSystem->PreviewTerrainId = 2;
    Open();
    WhenShown<TFormSelBackdrop>([](TFormSelBackdrop& picker) {
        picker.Name = "Plaine";
        picker.accept();
    });
    Get<QPushButton>("ButtonChangeBackdrop")->click();
    EXPECT_EQ(DBSystem->PreviewBackdrop, "Plaine");
    EXPECT_EQ(DBSystem->PreviewTerrainId, 0);
    EXPECT_EQ(Modifications, 1);
}

// The hero and the group on view are remembered outside the page, as they survive its destruction.
// Looking at another hero or group is no change to the database, so the counter stays at 0. Rows
// count from 0: G2 is row 1.
TEST_F(BattlePageTest, TheHeroAndTheGroupShownAreKeptForTheRun)
{
    Open();
    Select(3);
    Choose(Get<QComboBox>("ComboBoxM"), "G2");
    EXPECT_EQ(Page->Scene.GroupRow(), 1);
    EXPECT_EQ(Modifications, 0);
    Page.reset();
    Open();
    EXPECT_EQ(Page->Hero(), &Hero(3));
    EXPECT_EQ(Get<QComboBox>("ComboBoxM")->currentIndex(), 1);
    EXPECT_EQ(Page->Scene.GroupRow(), 1);
}

}  // namespace
