/*
 * Checks the dialog that sets up a battle test for a monster group, and the words it hands to the
 * player program. A test puts party, condition and terrain into DBSystem, calls Open, works the
 * controls, and reads DBSystem again after StoreSettings, the OK button or the start action.
 * Settings therefore go in before Open, and a test that changes them opens a new dialog. The last
 * test goes through to a real launch and reads back the words the started program received.
 */
#include "database/ED_MonGroup2.h"

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_Battle.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Ground.h"
#include "TOV_RT/ZD_Item.h"
#include "TOV_RT/ZD_Player.h"
#include "TOV_RT/ZD_System.h"
#include "controls/DialEdits.h"
#include "controls/TabControl.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowTesting.h"

namespace fs = std::filesystem;

namespace {

// Three heroes: Ana (levels 5 to 40, a sword), Bo who fights with two weapons, Cy. Four items:
// a sword (attack 10), a two-handed axe (20), a shield (defence 5), a dagger (4).
class BattleTestDialogTest : public ::testing::Test {
protected:
    // The members, DataBase among them, are constructed before this body runs, so the tables can
    // be filled here.
    BattleTestDialogTest()
    {
        SetInsideEditor(true);
        DBPlayer->SetCount(3);
        const char* names[] = {"Ana", "Bo", "Cy"};
        for (int32_t id = 1; id <= 3; ++id) {
            TZynPlayerItem& hero = Hero(id);
            hero.Name = names[id - 1];
            hero.InitialLevel = id;
            hero.MaxLevel = 99;
            // Parameter 2 is the attack that Label14 shows: 100 plus the level, so level 10 gives
            // 110 before equipment.
            for (int32_t level = 1; level <= 99; ++level)
                hero.SetParameter(2, level, 100 + level);
        }
        Hero(1).InitialLevel = 5;
        Hero(1).MaxLevel = 40;
        // Equipment slot 0 is the weapon: Ana starts with item 1, the sword.
        Hero(1).SetEquipment(0, 1);
        Hero(2).TwoWeapons = 1;
        DBItem->SetCount(4);
        // Kind 1 is a weapon and 2 a shield. Ids follow the order of the rows, so the dagger is
        // item 4.
        const struct {
            const char* Name;
            uint8_t Kind;
            int32_t Attack, Defence;
            uint8_t TwoHanded;
        } items[] = {{"Epee", 1, 10, 0, 0}, {"Hache", 1, 20, 0, 1}, {"Bouclier", 2, 0, 5, 0}, {"Dague", 1, 4, 0, 0}};
        for (int32_t id = 1; id <= 4; ++id) {
            TZynItemItem& item = *DBItem->FindItem(id);
            item.Name = items[id - 1].Name;
            item.Kind = items[id - 1].Kind;
            item.AttackChange = items[id - 1].Attack;
            item.DefenceChange = items[id - 1].Defence;
            item.TwoHanded = items[id - 1].TwoHanded;
        }
        DBGround->SetCount(3);
        // Automatic placement is on unless a test clears it; without it the formation controls are
        // locked.
        DBBattle->AutomaticPlacement = 1;
    }
    ~BattleTestDialogTest() override { SetInsideEditor(false); }

    static TZynPlayerItem& Hero(int32_t id) { return *DBPlayer->FindItem(id); }
    // Replaces the stored party. Only hero and level are written, so a member has no equipment of
    // its own, not even what its hero starts with.
    static void StoreParty(std::vector<std::pair<int32_t, int32_t>> heroesAndLevels)
    {
        DBSystem->TestParty.Clear();
        for (const auto& [hero, level] : heroesAndLevels) {
            TZynTestPlayerItem& member = *DBSystem->TestParty.Append();
            member.HeroId = hero;
            member.Level = level;
        }
    }
    // Makes a new dialog on each call in place of the one before, so settings changed between two
    // calls show in the second. GroupId is set before show and comes back as the 7 among the
    // player's words.
    TFormEDMonGroupBattleTest& Open()
    {
        Dialog = std::make_unique<TFormEDMonGroupBattleTest>(nullptr);
        Dialog->GroupId = 7;
        Dialog->show();
        QApplication::processEvents();
        return *Dialog;
    }
    template <class T>
    T* Get(const char* name)
    {
        return Control<T>(*Dialog, name);
    }
    // Sends activated by hand, since Qt emits it for a user's choice only. A text not in the list
    // fails the ASSERT, which leaves this helper but not the calling test.
    void Choose(const char* box, const QString& text)
    {
        QComboBox* combo = Get<QComboBox>(box);
        const int row = combo->findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        combo->setCurrentIndex(row);
        emit combo->activated(row);
    }
    QString Text(const char* name) { return Get<QLabel>(name)->text(); }

    TZynDataBase DataBase;
    // Declared after DataBase and so destroyed before it: the dialog goes while the tables still
    // stand.
    std::unique_ptr<TFormEDMonGroupBattleTest> Dialog;
};

}  // namespace

// After the window mode come group, formation, condition and terrain. The terrain counts only with
// formation 0, which takes the terrain's own: the first case keeps 3, while formations 1 and 2
// turn 3 and 7 into 0.
TEST(BattleTestArgumentsTest, TheWordsAfterThePlayer)
{
    using TWords = std::vector<std::string>;
    EXPECT_EQ(BattleTestArguments(false, 12, 0, 0, 3), (TWords{"BattleTest", "HideTitle", "Window", "12", "0", "0", "3"}));
    EXPECT_EQ(BattleTestArguments(true, 5, 1, 2, 3), (TWords{"BattleTest", "HideTitle", "FullScreen", "5", "1", "2", "0"}));
    EXPECT_EQ(BattleTestArguments(false, 1, 2, 4, 7), (TWords{"BattleTest", "HideTitle", "Window", "1", "2", "4", "0"}));
}

TEST_F(BattleTestDialogTest, ManualPlacementShowsASurroundedConditionAsASurpriseAndLocksTheFormation)
{
    // Condition 4, surrounded, needs automatic placement. Without it the dialog falls back to 2,
    // and storing writes that 2 into the record.
    DBSystem->TestCondition = 4;
    DBSystem->TestTerrainId = 3;
    DBBattle->AutomaticPlacement = 0;
    Open();
    EXPECT_TRUE(Get<QRadioButton>("RadioButton9")->isChecked());  // "Equipe surprise"
    for (const char* name : {"FakeGroupBox2", "RadioButton10", "RadioButton11", "ComboBox7"})
        EXPECT_FALSE(Get<QWidget>(name)->isEnabled()) << name;
    // Rows count from 0, so terrain 3 is row 2. The locked box still shows it, and StoreSettings
    // keeps it.
    EXPECT_EQ(Get<QComboBox>("ComboBox7")->currentIndex(), 2);
    Dialog->StoreSettings();
    EXPECT_EQ(DBSystem->TestCondition, 2);
    EXPECT_EQ(DBSystem->TestTerrainId, 3);

    // The store above left 2 in the record, so 4 is set again.
    DBSystem->TestCondition = 4;
    DBBattle->AutomaticPlacement = 1;
    Open();
    EXPECT_TRUE(Get<QRadioButton>("RadioButton11")->isChecked());
    EXPECT_TRUE(Get<QWidget>("ComboBox7")->isEnabled());
    Get<QRadioButton>("RadioButton6")->click();  // spread out: no terrain's formation
    EXPECT_FALSE(Get<QWidget>("ComboBox7")->isEnabled());
}

TEST_F(BattleTestDialogTest, ThePartyCountFollowsTheHeroesAndAnEmptyPartyCannotStart)
{
    DBPlayer->SetCount(1);
    // Two members for a single hero: the dialog keeps one. RadioButton1 stands for no members,
    // RadioButton2 for one, and so on to RadioButton5 for four.
    StoreParty({{1, 5}, {1, 5}});
    Open();
    EXPECT_TRUE(Get<QRadioButton>("RadioButton2")->isChecked());
    EXPECT_TRUE(Get<QWidget>("RadioButton2")->isEnabled());
    for (const char* name : {"RadioButton3", "RadioButton4", "RadioButton5"})
        EXPECT_FALSE(Get<QWidget>(name)->isEnabled()) << name;
    EXPECT_TRUE(Get<QWidget>("ImageButton1")->isEnabled());
    Get<QRadioButton>("RadioButton1")->click();
    EXPECT_FALSE(Get<QWidget>("ImageButton1")->isEnabled());
    EXPECT_EQ(Get<QStackedWidget>("StackSettings")->currentWidget()->objectName(), "GroupBox7");

    // Without heroes nothing makes a party, and F9 starts nothing while the button cannot.
    DBPlayer->SetCount(0);
    StoreParty({{1, 5}});
    Open();
    EXPECT_FALSE(Get<QWidget>("RadioButton2")->isEnabled());
    EXPECT_TRUE(Get<QRadioButton>("RadioButton1")->isChecked());
    TMessageBoxScript boxes;
    Dialog->ActionBattleTest->trigger();
    EXPECT_TRUE(boxes.Shown.empty());
    // Storing would have written a party without members, so the 1 left here shows that the action
    // stopped before saving.
    EXPECT_EQ(DBSystem->TestParty.Count(), 1) << "nothing was stored";
}

TEST_F(BattleTestDialogTest, NewMembersTakeTheLowestFreeHeroesAtTheirStartingLevelAndEquipment)
{
    StoreParty({{2, 9}});
    Open();
    Get<QRadioButton>("RadioButton4")->click();  // three members
    EXPECT_EQ(Get<TTabControl>("TabControl2")->Tabs(),
              (QStringList{QString::fromUtf8("Personnage n°1"), QString::fromUtf8("Personnage n°2"),
                           QString::fromUtf8("Personnage n°3")}));
    Get<QPushButton>("ButtonOk")->click();
    ASSERT_EQ(DBSystem->TestParty.Count(), 3);
    // Hero 2 is taken, so the new members are heroes 1 and 3. Ana brings level 5 and her sword, Cy
    // level 3 and no weapon; the member stored before keeps level 9 and an empty hand.
    const struct {
        int32_t Hero, Level, Weapon;
    } expected[] = {{2, 9, 0}, {1, 5, 1}, {3, 3, 0}};
    for (int32_t i = 0; i < 3; ++i) {
        const TZynTestPlayerItem& member = *DBSystem->TestParty.GetItem(i);
        EXPECT_EQ(member.HeroId, expected[i].Hero) << i;
        EXPECT_EQ(member.Level, expected[i].Level) << i;
        EXPECT_EQ(member.Weapon, expected[i].Weapon) << i;
    }
}

TEST_F(BattleTestDialogTest, ATwoHandedWeaponTakesBothHands)
{
    StoreParty({{1, 5}});
    Open();
    // ComboBox1 holds the weapon and ComboBox2 the shield. The later choice wins: the axe empties
    // the shield's box, then the shield empties the weapon's.
    Choose("ComboBox2", "Bouclier");
    Choose("ComboBox1", "Hache");
    EXPECT_EQ(Get<QComboBox>("ComboBox2")->currentText(), "(Sans)");
    Choose("ComboBox2", "Bouclier");
    EXPECT_EQ(Get<QComboBox>("ComboBox1")->currentText(), "(Sans)");
    // A base defence of 1 and the shield's 5.
    EXPECT_EQ(Text("Label15"), QString::number(1 + 5));
    Dialog->StoreSettings();
    EXPECT_EQ(DBSystem->TestParty.GetItem(0)->Weapon, 0);
    EXPECT_EQ(DBSystem->TestParty.GetItem(0)->Shield, 3);
}

// A two-handed weapon changed into a shield keeps its hands field; only a weapon takes both hands.
TEST_F(BattleTestDialogTest, AShieldWithTheHandsFieldSetTakesOneHand)
{
    DBItem->FindItem(3)->TwoHanded = 1;
    StoreParty({{1, 5}});
    Open();
    // Both directions are tried, a shield chosen beside a weapon and then a weapon beside the
    // shield; neither may empty the other box.
    Choose("ComboBox1", "Epee");
    Choose("ComboBox2", "Bouclier");
    EXPECT_EQ(Get<QComboBox>("ComboBox1")->currentText(), "Epee");
    Choose("ComboBox1", "Dague");
    EXPECT_EQ(Get<QComboBox>("ComboBox2")->currentText(), "Bouclier");
    Dialog->StoreSettings();
    EXPECT_EQ(DBSystem->TestParty.GetItem(0)->Weapon, 4);
    EXPECT_EQ(DBSystem->TestParty.GetItem(0)->Shield, 3);
}

TEST_F(BattleTestDialogTest, TwoWeaponsAddOnlyTheStrongerAttack)
{
    StoreParty({{2, 10}});
    Open();
    EXPECT_EQ(Text("Label2"), "Arme :");
    Choose("ComboBox1", "Epee");
    Choose("ComboBox2", "Dague");
    // Sword 10 and dagger 4 add 10, not 14. Once the sword is put away the dagger's 4 counts,
    // giving 114.
    EXPECT_EQ(Text("Label14"), QString::number(110 + 10));
    Choose("ComboBox1", "(Sans)");
    EXPECT_EQ(Text("Label14"), QString::number(110 + 4));
}

TEST_F(BattleTestDialogTest, EquipmentIsOfferedByTheHerosOwnOrItsClasssPermission)
{
    // The sword: entry 1 (no class) and entry 3 (class 2) allow it; entry 2 (class 1) does not.
    TZynItemItem& sword = *DBItem->FindItem(1);
    // Class entries are shifted by one because entry 1 stands for no class: class 2 reads entry 3.
    // Hero entries are not shifted: hero 1 reads entry 1.
    sword.SetClassUsableCount(3);
    sword.SetClassUsable(1, 1);
    sword.SetClassUsable(2, 0);
    sword.SetClassUsable(3, 1);
    sword.SetUsableCount(3);
    sword.SetUsable(1, 1);
    sword.SetUsable(2, 0);
    // Stores a party of this one hero and reopens the dialog, so the list searched is built under
    // the permissions set just before.
    const auto offersTheSword = [this](int32_t heroId) {
        StoreParty({{heroId, 5}});
        Open();
        return Get<QComboBox>("ComboBox1")->findText("Epee") >= 0;
    };
    DBSystem->ItemsUsableByClass = 1;
    const struct {
        int32_t ClassId;
        bool Offered;
    } byClass[] = {{0, true}, {1, false}, {2, true}};
    for (const auto& c : byClass) {
        Hero(1).JobId = c.ClassId;
        EXPECT_EQ(offersTheSword(1), c.Offered) << "class " << c.ClassId;
    }
    // Now the heroes' own entries decide: Ana's is 1 and Bo's is 0.
    DBSystem->ItemsUsableByClass = 0;
    EXPECT_TRUE(offersTheSword(1));
    EXPECT_FALSE(offersTheSword(2));
}

TEST_F(BattleTestDialogTest, TheLevelStaysWithinTheHerosRange)
{
    // 60 lies above Ana's highest level, so the dialog shows 40, and storing puts 40 in place of
    // the 60.
    StoreParty({{1, 60}});
    Open();
    auto* level = Get<TDialEdit>("DialEdit1");
    EXPECT_EQ(level->MinValue(), 5);
    EXPECT_EQ(level->MaxValue(), 40);
    EXPECT_EQ(level->Value(), 40);
    Dialog->StoreSettings();
    EXPECT_EQ(DBSystem->TestParty.GetItem(0)->Level, 40);
}

TEST_F(BattleTestDialogTest, StartingRunsThePlayerWithTheStoredSettingsAndLeavesTheProjectAsItWas)
{
    const fs::path project = TestFolder();
    ProjectFolder = project.string() + "/";
    // The program launched is a shell script that writes each word it gets on a line of its own.
    // Its args.txt is a relative path, so finding the file in the project folder shows that the
    // player ran there. As it appends, a second launch would show as extra lines.
    WriteFileBytes(project / "TOV_RT.exe", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> args.txt; done\n");
    // Without the execute bit the system would refuse to start the script.
    chmod((project / "TOV_RT.exe").c_str(), 0755);
    SetFullScreenFlag(false);
    DBSystem->FormatVersion = 2003;  // no conversion to ask about
    DBSystem->TestCondition = 2;
    DBSystem->TestTerrainId = 3;
    StoreParty({{3, 4}});
    Open();
    TMessageBoxScript boxes;
    Dialog->ActionBattleTest->trigger();
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{});
    // Group 7 comes from Open; formation is 0, so terrain 3 is passed on. The file is read as soon
    // as trigger returns, so the action has to wait for the player to end.
    EXPECT_EQ(ReadFileBytes(project / "args.txt"), "BattleTest\nHideTitle\nWindow\n7\n0\n2\n3\n");
    EXPECT_FALSE(fs::exists(project / "TOV_RT.zyd")) << "there was none before";
    EXPECT_TRUE(Dialog->isVisible());
    // ProjectFolder lives outside the fixture, so a later test would otherwise inherit this
    // folder.
    ProjectFolder.clear();
}
