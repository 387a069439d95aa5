/*
 * Checks the hero page of the database editor against a small database of named records. A test
 * usually prepares heroes, classes and items first, then calls Open and Select to load a hero,
 * acts on controls found by name, and compares the hero's fields, what the controls show and the
 * Modifications count. That count tells user changes from what the page does by itself when
 * showing a hero. Dialogs opened from the page are modal and are answered by a WhenShown callback
 * registered beforehand. A derived fixture adds picture files for the look and battle previews.
 */
#include "database/ED_Player.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/DialEdits.h"
#include "controls/MarkListBox.h"
#include "controls/MenuKeys.h"
#include "controls/SmartListBox.h"
#include "controls/TabControl.h"
#include "database/ED_Player2.h"
#include "database/ED_Player4.h"
#include "database/ED_Player5.h"
#include "database/LearnedSkills.h"
#include "database/ParameterGraph.h"
#include "database/PreviewTimer.h"
#include "shell/SelChar.h"
#include "tests/database/PageFixture.h"
#include "tests/shell/ShellDialogs.h"
#include "tests/support/WindowTesting.h"

namespace {

// Item ids, in the same order as the names and kinds in the fixture's table. They start at 1
// because 0 in an equipment slot means no item.
enum : int32_t { kSword = 1, kAxe, kShield, kArmour, kHelmet, kRing, kPotion, kDagger };

class PlayerPageTest : public PageFixture<TFormEDPlayer> {
protected:
    PlayerPageTest()
    {
        Named(*DBPlayer, 3, "H");
        Named(*DBJob, 2, "C");
        Named(*DBSkill, 5, "S");
        Named(*DBAnimation, 3, "A");
        Named(*DBAnimation2, 2, "B");
        Named(*DBStatus, 3, "St");
        Named(*DBAttrib, 2, "At");
        // The second number is the kind, which decides the equipment box: 1 is offered as a
        // weapon, 2 to 5 go to the second to fifth boxes, and 6 is offered in none.
        const std::pair<const char*, uint8_t> items[] = {{"Epée", 1},   {"Hache", 1},  {"Bouclier", 2}, {"Armure", 3},
                                                         {"Casque", 4}, {"Anneau", 5}, {"Potion", 6},   {"Dague", 1}};
        DBItem->SetCount(8);
        for (int32_t id = 1; id <= 8; ++id) {
            TZynItemItem& item = *DBItem->FindItem(id);
            item.Name = items[id - 1].first;
            item.Kind = items[id - 1].second;
        }
        // The axe is the one two-handed weapon; the tests on emptied hands depend on it.
        DBItem->FindItem(kAxe)->TwoHanded = 1;
    }

    QComboBox* Box(const char* name) { return Get<QComboBox>(name); }
    // A choice in a combo box, as the user makes it.
    static void Choose(QComboBox* box, const QString& text)
    {
        const int row = box->findText(text);
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_GE(row, 0) << text.toStdString();
        box->setCurrentIndex(row);
        // Qt emits activated only when the user makes a choice, so after setCurrentIndex it has to
        // be emitted here for the page to react.
        emit box->activated(row);
    }
    static std::vector<std::string> Rows(const QComboBox* box)
    {
        std::vector<std::string> rows;
        for (int row = 0; row < box->count(); ++row)
            rows.push_back(box->itemText(row).toStdString());
        return rows;
    }
    // Rows read as "level|skill"; the empty row at the end, used to add an entry, gives "|".
    std::vector<std::string> SkillRows()
    {
        std::vector<std::string> rows;
        auto* view = Get<QTreeWidget>("ListView1");
        for (int row = 0; row < view->topLevelItemCount(); ++row)
            rows.push_back((view->topLevelItem(row)->text(0) + "|" + view->topLevelItem(row)->text(1)).toStdString());
        return rows;
    }
    int SkillRow() { return Get<QTreeWidget>("ListView1")->indexOfTopLevelItem(Get<QTreeWidget>("ListView1")->currentItem()); }
    void SelectSkillRow(int row)
    {
        auto* view = Get<QTreeWidget>("ListView1");
        view->setCurrentItem(view->topLevelItem(row));
    }
    // Entries are appended in the order given, without sorting, so a test can start from a list
    // that is out of order.
    static void Learn(TZynPlayerItem& hero, std::initializer_list<std::pair<int32_t, int32_t>> entries)
    {
        for (const auto& [level, skill] : entries) {
            TZynPlayerLearningItem* entry = hero.Learning->Append();
            entry->Level = level;
            entry->SkillId = skill;
        }
    }
    TZynPlayerItem& Hero(int32_t id) { return *DBPlayer->FindItem(id); }
};

TEST_F(PlayerPageTest, ReferencesBeyondTheirTablesAreRepairedWhenTheHeroIsShown)
{
    TZynPlayerItem& hero = Hero(2);
    // The tables hold 3, 2 and 2 records, so hero 2 points one past the end of each, while hero 3
    // points at the last valid record.
    hero.UnarmedAnimation = 4;
    hero.Animation2Id = 3;
    hero.JobId = 3;
    Hero(3).UnarmedAnimation = 3;
    Hero(3).Animation2Id = 2;
    Hero(3).JobId = 2;
    Open();
    Select(2);
    // The two animations fall back to the first record, but the class falls back to 0, which is
    // shown as "(Sans)". With no class there is nothing to apply, so Button4 is disabled.
    EXPECT_EQ(hero.UnarmedAnimation, 1);
    EXPECT_EQ(hero.Animation2Id, 1);
    EXPECT_EQ(hero.JobId, 0);
    EXPECT_EQ(Box("ComboBox6")->currentIndex(), 0);
    EXPECT_EQ(Box("ComboBox9")->currentIndex(), 0);
    EXPECT_EQ(Box("ComboBox7")->currentText(), "(Sans)");
    EXPECT_FALSE(Get<QPushButton>("Button4")->isEnabled());
    // The repair made on display does not count as a change by the user.
    EXPECT_EQ(Modifications, 0);

    Select(3);  // the last of each table is kept
    EXPECT_EQ(Hero(3).UnarmedAnimation, 3);
    EXPECT_EQ(Box("ComboBox6")->currentText(), "A3");
    EXPECT_EQ(Box("ComboBox9")->currentText(), "B2");
    EXPECT_EQ(Box("ComboBox7")->currentText(), "C2");
    EXPECT_EQ(Rows(Box("ComboBox7")), (std::vector<std::string>{"(Sans)", "C1", "C2"}));
    EXPECT_TRUE(Get<QPushButton>("Button4")->isEnabled());
}

// On a database read from its file, the page lists the names of the battle animations, the
// heroes' battle animations, the classes, states and attributes without decoding those records:
// only the records the hero shown refers to are looked up.
TEST_F(PlayerPageTest, ThePageListsNamesWithoutDecodingTheRecordsNamed)
{
    Hero(1).UnarmedAnimation = 2;
    ReloadFromOwnBytes();
    Open();
    // StoredCount equals Count as long as no record has been decoded. Hero 1 has no class, so the
    // class table is untouched as well.
    for (const TCatalog* table : std::initializer_list<const TCatalog*>{DBJob, DBStatus, DBAttrib})
        EXPECT_EQ(table->StoredCount(), table->Count());
    // One record fewer in each table: the one hero 1 refers to.
    for (const TCatalog* referred : std::initializer_list<const TCatalog*>{DBAnimation, DBAnimation2})
        EXPECT_EQ(referred->StoredCount(), referred->Count() - 1);
    EXPECT_EQ(Rows(Box("ComboBox6")), (std::vector<std::string>{"A1", "A2", "A3"}));
    EXPECT_EQ(Box("ComboBox6")->currentText(), "A2");
    EXPECT_EQ(Rows(Box("ComboBox9")), (std::vector<std::string>{"B1", "B2"}));
    EXPECT_EQ(Rows(Box("ComboBox7")), (std::vector<std::string>{"(Sans)", "C1", "C2"}));
    EXPECT_EQ(Get<TMarkListBox>("MarkListBox1")->item(2)->text(), "St3");
}

TEST_F(PlayerPageTest, NameAndTitleTakeTwelveCharactersOfTheStoredCodePage)
{
    Open();
    for (const char* name : {"OverEdit1", "OverEdit2"}) {
        auto* edit = Get<QLineEdit>(name);
        edit->setFocus();
        edit->clear();
        // The typed text has 15 characters and stops at the twelfth, giving "Sieur Aldebr".
        QTest::keyClicks(edit, "Sieur Aldebrand");
        // The edit is already full here, so neither character can enter. The shorter "Mage" below
        // separates the two rules: there is room, é is taken and Ж is still refused because the
        // code page lacks it.
        QKeyEvent cyrillic(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("Ж"));
        QApplication::sendEvent(edit, &cyrillic);
        QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("é"));
        QApplication::sendEvent(edit, &accented);
    }
    EXPECT_EQ(Hero(1).Name, "Sieur Aldebr");
    EXPECT_EQ(Hero(1).Title, "Sieur Aldebr");
    EXPECT_EQ(Get<TSmartListBox>("DataList")->item(0)->text(), "0001:Sieur Aldebr");

    Get<QLineEdit>("OverEdit2")->setText("Mage");
    Get<QLineEdit>("OverEdit2")->end(false);
    QKeyEvent accented(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("é"));
    QApplication::sendEvent(Get<QLineEdit>("OverEdit2"), &accented);
    QKeyEvent cyrillic(QEvent::KeyPress, 0, Qt::NoModifier, QStringLiteral("Ж"));
    QApplication::sendEvent(Get<QLineEdit>("OverEdit2"), &cyrillic);
    EXPECT_EQ(Hero(1).Title, "Mageé");
}

// A database made elsewhere may hold longer texts: they are shown and kept whole.
TEST_F(PlayerPageTest, ALongerStoredNameIsShownWholeAndLosesOnlyWhatTheUserDeletes)
{
    // 14 and 16 characters, both over the limit of 12 that applies to typing.
    Hero(1).Name = "Alexandrine-Jo";
    Hero(1).Title = "Grande Prêtresse";
    Open();
    EXPECT_EQ(Get<QLineEdit>("OverEdit1")->text(), "Alexandrine-Jo");
    EXPECT_EQ(Get<QLineEdit>("OverEdit2")->text(), "Grande Prêtresse");
    // Leaving the hero and coming back would reveal a page that stores its shown texts in
    // shortened form.
    Select(2);
    Select(1);
    EXPECT_EQ(Hero(1).Name, "Alexandrine-Jo");
    EXPECT_EQ(Hero(1).Title, "Grande Prêtresse");
    EXPECT_EQ(Modifications, 0);
    auto* edit = Get<QLineEdit>("OverEdit1");
    edit->setFocus();
    edit->end(false);
    QTest::keyClick(edit, Qt::Key_Backspace);
    // One key press removes one character: 13 remain, still above the limit, and the rest is not
    // cut.
    EXPECT_EQ(Hero(1).Name, "Alexandrine-J");
}

struct TTwoHandsCase {
    const char* Name;
    int32_t First, Second;  // the slots as stored
    bool TwoWeapons;
    int Box;                // 0 or 1, -1 when only shown
    const char* Chosen;
    int32_t ExpectedFirst, ExpectedSecond;
};

TEST_F(PlayerPageTest, ATwoHandedWeaponInEitherHandEmptiesTheOther)
{
    // When a hero is merely shown, the second slot is the one emptied, even if the axe is in it.
    // When the user picks an item, the pick stays and the other hand is emptied if either weapon
    // needs two hands. A shield and a sword leave each other alone.
    const TTwoHandsCase cases[] = {
        {"shown with an axe and a shield", kAxe, kShield, false, -1, nullptr, kAxe, 0},
        {"shown with an axe in the second hand", kSword, kAxe, true, -1, nullptr, kSword, 0},
        {"shown with a sword and a shield", kSword, kShield, false, -1, nullptr, kSword, kShield},
        {"an axe chosen for the first hand", kSword, kShield, false, 0, "Hache", kAxe, 0},
        {"an axe chosen for the second hand", kSword, kDagger, true, 1, "Hache", 0, kAxe},
        {"a shield chosen beside an axe", kAxe, 0, false, 1, "Bouclier", 0, kShield},
        {"a sword chosen beside a shield", 0, kShield, false, 0, "Epée", kSword, kShield},
        {"a dagger chosen beside a sword", kSword, 0, true, 1, "Dague", kSword, kDagger},
    };
    Open();
    for (const TTwoHandsCase& c : cases) {
        TZynPlayerItem& hero = Hero(2);
        hero.SetEquipment(0, c.First);
        hero.SetEquipment(1, c.Second);
        hero.TwoWeapons = c.TwoWeapons ? 1 : 0;
        // The slots were changed directly in the record, so the page has to leave hero 2 and
        // return to load them.
        Select(1);
        Select(2);
        if (c.Box >= 0)
            Choose(Box(c.Box == 0 ? "ComboBox1" : "ComboBox2"), QString::fromUtf8(c.Chosen));
        EXPECT_EQ(hero.GetEquipment(0), c.ExpectedFirst) << c.Name;
        EXPECT_EQ(hero.GetEquipment(1), c.ExpectedSecond) << c.Name;
        EXPECT_EQ(Box("ComboBox1")->currentText().toStdString(),
                  c.ExpectedFirst ? DBItem->FindItem(c.ExpectedFirst)->Name : "(Sans)") << c.Name;
        EXPECT_EQ(Box("ComboBox2")->currentText().toStdString(),
                  c.ExpectedSecond ? DBItem->FindItem(c.ExpectedSecond)->Name : "(Sans)") << c.Name;
    }
}

TEST_F(PlayerPageTest, EachEquipmentBoxOffersTheItemsOfItsKindThatTheHeroMayUse)
{
    // The list has one entry per hero. Clearing entry 2 bars hero 2 alone; hero 1 still finds the
    // dagger at the end of this test.
    DBItem->FindItem(kDagger)->SetUsableCount(3);
    DBItem->FindItem(kDagger)->SetUsable(2, 0);  // hero 2 may not use it
    TZynPlayerItem& hero = Hero(2);
    hero.SetEquipment(2, kArmour);
    hero.SetEquipment(4, kPotion);  // not an accessory: shown as none, kept
    Open();
    Select(2);
    const std::vector<std::string> weapons{"(Sans)", "Epée", "Hache"};
    EXPECT_EQ(Rows(Box("ComboBox1")), weapons);
    EXPECT_EQ(Rows(Box("ComboBox2")), (std::vector<std::string>{"(Sans)", "Bouclier"}));
    EXPECT_EQ(Rows(Box("ComboBox3")), (std::vector<std::string>{"(Sans)", "Armure"}));
    EXPECT_EQ(Rows(Box("ComboBox4")), (std::vector<std::string>{"(Sans)", "Casque"}));
    EXPECT_EQ(Rows(Box("ComboBox5")), (std::vector<std::string>{"(Sans)", "Anneau"}));
    EXPECT_EQ(Box("ComboBox3")->currentText(), "Armure");
    EXPECT_EQ(Box("ComboBox5")->currentIndex(), 0);
    // The box cannot show the potion, yet displaying the hero must not erase it from the slot.
    EXPECT_EQ(hero.GetEquipment(4), kPotion);
    EXPECT_EQ(Get<QLabel>("LabelEquipment2")->text(), "Bouclier :");

    // Two weapons: the second box offers the weapons and says so.
    Get<QCheckBox>("CheckBox3")->click();
    EXPECT_EQ(hero.TwoWeapons, 1);
    EXPECT_EQ(Rows(Box("ComboBox2")), weapons);
    EXPECT_EQ(Get<QLabel>("LabelEquipment2")->text(), "Arme :");
    // Candidates are item ids in the order of the box's rows, with 0 first for "(Sans)".
    EXPECT_EQ(Page->EquipmentCandidates()[1], (std::vector<int32_t>{0, kSword, kAxe}));
    EXPECT_EQ(Modifications, 1);
    Select(1);
    EXPECT_EQ(Rows(Box("ComboBox1")), (std::vector<std::string>{"(Sans)", "Epée", "Hache", "Dague"}));
}

TEST_F(PlayerPageTest, WithPermissionsByClassTheHerosClassDecides)
{
    DBSystem->ItemsUsableByClass = 1;
    TZynItemItem& sword = *DBItem->FindItem(kSword);
    sword.SetClassUsableCount(3);
    // Entry n stands for class n - 1, so entry 1 is for heroes without a class and entry 3 for
    // class 2.
    sword.SetClassUsable(2, 0);  // only entry 1: heroes without a class
    sword.SetClassUsable(3, 0);
    TZynItemItem& dagger = *DBItem->FindItem(kDagger);
    dagger.SetClassUsableCount(3);
    dagger.SetClassUsable(1, 0);  // only class 2
    dagger.SetClassUsable(2, 0);
    Hero(1).JobId = 0;
    Open();
    // The axe has no restrictions and stays on offer before and after the class changes; the sword
    // and the dagger swap places.
    EXPECT_EQ(Page->EquipmentCandidates()[0], (std::vector<int32_t>{0, kSword, kAxe}));
    Choose(Box("ComboBox7"), "C2");
    EXPECT_EQ(Hero(1).JobId, 2);
    EXPECT_EQ(Page->EquipmentCandidates()[0], (std::vector<int32_t>{0, kAxe, kDagger}));
    EXPECT_EQ(Modifications, 1);
}

// On a database read from its file, whose items' ids leave gaps, each slot offers the items of
// its kind that the hero may use, by hero or by class, as the decoded items give them, and the
// page decodes no item but the one the hero holds.
TEST_F(PlayerPageTest, TheEquipmentBoxesOfferWhatTheDecodedItemsWouldWithoutDecodingThem)
{
    // Deleting ids 3 and 6 leaves 1, 2, 4, 5, 7 and 8, so an item's position in the table no
    // longer equals its id minus 1.
    DBItem->Delete(kShield);
    DBItem->Delete(kRing);
    TZynItemItem& dagger = *DBItem->FindItem(kDagger);
    dagger.SetUsableCount(3);
    dagger.SetUsable(2, 0);  // hero 2 may not use it
    TZynItemItem& sword = *DBItem->FindItem(kSword);
    sword.SetClassUsableCount(2);
    sword.SetClassUsable(1, 0);  // nor, by class, a hero without a class
    Hero(2).JobId = 0;
    Hero(2).SetEquipment(2, kArmour);
    // Saved once, after the edits above, so that each reload starts from the same bytes.
    TMemoryStream saved;
    DataBase.SaveToStream(saved);
    const auto rows = [this](uint8_t byClass) {
        DBSystem->ItemsUsableByClass = byClass;
        Open();
        Select(2);
        std::vector<std::vector<std::string>> boxes;
        for (const char* box : {"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5"})
            boxes.push_back(Rows(Box(box)));
        // The page is closed here, so none is alive when the database is next reset and loaded.
        Page.reset();
        return boxes;
    };
    const auto reload = [this, &saved] {
        // Loading moves the position, so the stream has to be rewound before it can be read again.
        saved.SetPosition(0);
        DataBase.Reset();
        DataBase.LoadFromStream(saved);
    };
    for (uint8_t byClass : {0, 1}) {
        SCOPED_TRACE(byClass);
        reload();
        // Fetching each item decodes it; the rows built from decoded items are the reference for
        // the second, undecoded run.
        for (int32_t index = 0; index < DBItem->Count(); ++index)
            DBItem->GetItem(index);
        const auto decoded = rows(byClass);
        reload();
        EXPECT_EQ(rows(byClass), decoded);
        // The armour worn by hero 2 is the single item decoded.
        EXPECT_EQ(DBItem->StoredCount(), DBItem->Count() - 1);
        // By hero the dagger is barred for hero 2; by class the sword is barred for a hero without
        // one. The axe is offered in both cases.
        EXPECT_EQ(decoded[0], byClass ? (std::vector<std::string>{"(Sans)", "Hache", "Dague"})
                                      : (std::vector<std::string>{"(Sans)", "Epée", "Hache"}));
        // The shield was the one item of its kind and has been deleted, which leaves "(Sans)".
        EXPECT_EQ(decoded[1], std::vector<std::string>{"(Sans)"});
        EXPECT_EQ(decoded[2], (std::vector<std::string>{"(Sans)", "Armure"}));
    }
}

TEST_F(PlayerPageTest, TheStartLevelAndTheMaximumLevelBoundEachOther)
{
    Hero(1).InitialLevel = 5;
    Hero(1).MaxLevel = 30;
    Hero(2).InitialLevel = 50;
    Hero(2).MaxLevel = 60;
    Open();
    auto* start = Get<TDialEdit>("DialEdit1");
    auto* max = Get<TDialEdit>("DialEdit2");
    EXPECT_EQ(start->MaxValue(), 30);
    start->setText("40");  // beyond the maximum level
    // 40 is cut to the maximum level of 30, and the maximum's own lower bound then rises to 30.
    // Lowering the start to 12 frees it again, which is what allows the 20 below.
    EXPECT_EQ(Hero(1).InitialLevel, 30);
    EXPECT_EQ(max->MinValue(), 30);
    start->setText("12");
    EXPECT_EQ(max->MinValue(), 12);
    max->setText("20");
    EXPECT_EQ(Hero(1).MaxLevel, 20);
    EXPECT_EQ(start->MaxValue(), 20);

    // The next hero's levels are not held in the bounds of the one before.
    Select(2);
    // Hero 1 left the start level bounded by 20. If those bounds still applied while hero 2 was
    // loaded, 50 would be cut to 20 and could be stored that way.
    EXPECT_EQ(start->Value(), 50);
    EXPECT_EQ(max->Value(), 60);
    EXPECT_EQ(start->MaxValue(), 60);
    EXPECT_EQ(max->MinValue(), 50);
    EXPECT_EQ(Hero(2).InitialLevel, 50);
    EXPECT_EQ(Hero(2).MaxLevel, 60);
}

TEST_F(PlayerPageTest, UncheckingCriticalHitsGreysTheChanceAndKeepsIt)
{
    Hero(1).CriticalChance = 12;
    Open();
    auto* chance = Get<TDialEdit>("DialEdit3");
    EXPECT_TRUE(chance->isEnabled());
    Get<QCheckBox>("CheckBox2")->click();
    EXPECT_EQ(Hero(1).CriticalHits, 0);
    EXPECT_FALSE(chance->isEnabled());
    EXPECT_FALSE(Get<QLabel>("LabelOneIn")->isEnabled());
    EXPECT_EQ(chance->text(), "12");
    // The chance survives while greyed out, so checking the box again brings back 12 rather than a
    // default.
    EXPECT_EQ(Hero(1).CriticalChance, 12);
    Get<QCheckBox>("CheckBox2")->click();
    EXPECT_TRUE(chance->isEnabled());
    EXPECT_EQ(Hero(1).CriticalChance, 12);
}

// Ability bytes other than 0 and 1 (a file made elsewhere): a click stores its own box's byte only.
TEST_F(PlayerPageTest, AnAbilityBoxStoresItsOwnByteAndLeavesTheOthersAsRead)
{
    const struct {
        const char* Box;
        // A pointer to member lets one loop write and compare the three bytes on whichever hero it
        // is applied to.
        uint8_t TZynBattlerItem::*Field;
        uint8_t Stored;
    } abilities[] = {
        {"CheckBox4", &TZynBattlerItem::FixedEquipment, 2},
        {"CheckBox5", &TZynBattlerItem::ComputerControlled, 255},
        {"CheckBox6", &TZynBattlerItem::StrongDefence, 2},
    };
    for (const auto& clicked : abilities) {
        SCOPED_TRACE(clicked.Box);
        // The three bytes are written anew for each round, because the previous click changed one
        // of them.
        for (const auto& a : abilities)
            Hero(1).*a.Field = a.Stored;
        Open();
        Get<QCheckBox>(clicked.Box)->click();
        // Any value other than 0 shows as checked, so the click unchecks the box and stores 0. The
        // other bytes must stay 2 or 255 and not be turned into 1.
        for (const auto& a : abilities)
            EXPECT_EQ(Hero(1).*a.Field, a.Field == clicked.Field ? 0 : a.Stored) << a.Box;
    }
}

TEST_F(PlayerPageTest, TheGraphsShowTheStartLevelsValueWithTheBonusesOfUsableEquipment)
{
    TZynPlayerItem& hero = Hero(2);
    hero.InitialLevel = 10;
    // At level 10 the curves hold 100 to 105, so each graph's text shows which curve it reads.
    for (int curve = 0; curve < 6; ++curve)
        hero.SetParameter(curve, 10, 100 + curve);
    DBItem->FindItem(kSword)->AttackChange = 7;
    DBItem->FindItem(kHelmet)->DefenceChange = 3;
    DBItem->FindItem(kHelmet)->AgilityChange = -2;
    DBItem->FindItem(kRing)->IntelligenceChange = 50;
    DBItem->FindItem(kRing)->SetUsableCount(2);
    DBItem->FindItem(kRing)->SetUsable(2, 0);  // worn, but not by this hero
    hero.SetEquipment(0, kSword);
    hero.SetEquipment(3, kHelmet);
    hero.SetEquipment(4, kRing);
    Open();
    Select(2);
    // The sword makes 102 + 7 = 109, and the helmet makes 103 + 3 = 106 and 105 - 2 = 103. The
    // ring's 50 appears nowhere, since this hero may not use it.
    const char* expected[] = {"Actuel: 100", "Actuel: 101", "Actuel: 109", "Actuel: 106", "Actuel: 104",
                              "Actuel: 103"};
    const char* graphs[] = {"Parameter1", "Parameter2", "Parameter3", "Parameter4", "Parameter5", "Parameter6"};
    for (int curve = 0; curve < 6; ++curve)
        EXPECT_EQ(Get<TParameterGraph>(graphs[curve])->Text(), expected[curve]) << curve;
    // Taking off the sword through the box must refresh the graph at once, back to the curve's own
    // 102.
    Choose(Box("ComboBox1"), "(Sans)");
    EXPECT_EQ(Get<TParameterGraph>("Parameter3")->Text(), "Actuel: 102");
}

TEST_F(PlayerPageTest, LearnedSkillsAreListedByLevelThenSkillWithAnEmptyRowLast)
{
    Learn(Hero(1), {{5, 3}, {1, 4}, {5, 1}, {9, 7}});
    Open();
    // Opening the page keeps the stored order; sorting waits for an edit. Skill 7 does not exist
    // in a table of five and is shown as "?".
    EXPECT_EQ(SkillRows(), (std::vector<std::string>{"Lv 5|S3", "Lv 1|S4", "Lv 5|S1", "Lv 9|?", "|"}));
    EXPECT_EQ(SkillRow(), 0);

    // A new entry: the other entries' skills are not offered; the list is sorted again.
    SelectSkillRow(4);
    // The focus is put elsewhere first, so the later check proves that the edit moves it to the
    // list.
    Get<QWidget>("OverEdit1")->setFocus();
    WhenShown<TFormEDPlayerLearning>([](TFormEDPlayerLearning& dialog) {
        EXPECT_EQ(dialog.parentWidget(), dialog.parentWidget()->window());
        auto* skills = Control<QComboBox>(dialog, "ComboBox1");
        EXPECT_EQ(skills->count(), 2);  // S2 and S5
        skills->setCurrentIndex(skills->findText("S2"));
        Control<TDialEdit>(dialog, "DialEdit1")->SetValue(5);
        Control<QPushButton>(dialog, "ButtonOk")->click();
    });
    // The call returns after the callback has closed the dialog, so the results can be checked
    // right below.
    Page->findChild<TLearnedSkillList*>()->EditClick();
    // Entries of equal level are ordered by skill: the three at level 5 become S1, S2, S3. The new
    // entry is selected in its sorted place, row 2.
    EXPECT_EQ(SkillRows(), (std::vector<std::string>{"Lv 1|S4", "Lv 5|S1", "Lv 5|S2", "Lv 5|S3", "Lv 9|?", "|"}));
    EXPECT_EQ(SkillRow(), 2);
    EXPECT_EQ(Host.focusWidget(), Get<QTreeWidget>("ListView1"));  // the rebuilt list has the focus
    // The hero's own list is sorted too, not just the view: its third entry is now the new one.
    EXPECT_EQ(Hero(1).Learning->FindItem(3)->SkillId, 2);
    EXPECT_EQ(Modifications, 1);

    // An existing entry keeps its own skill among the choices and moves to its new place.
    SelectSkillRow(0);
    WhenShown<TFormEDPlayerLearning>([](TFormEDPlayerLearning& dialog) {
        auto* skills = Control<QComboBox>(dialog, "ComboBox1");
        EXPECT_EQ(skills->currentText(), "S4");
        EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->Value(), 1);
        Control<TDialEdit>(dialog, "DialEdit1")->SetValue(20);
        Control<QPushButton>(dialog, "ButtonOk")->click();
    });
    Page->findChild<TLearnedSkillList*>()->EditClick();
    EXPECT_EQ(SkillRows(), (std::vector<std::string>{"Lv 5|S1", "Lv 5|S2", "Lv 5|S3", "Lv 9|?", "Lv20|S4", "|"}));
    // Level 20 is the highest, so the entry moves to row 4 and the selection moves with it.
    EXPECT_EQ(SkillRow(), 4);

    // A cancel changes nothing.
    WhenShown<TFormEDPlayerLearning>([](TFormEDPlayerLearning& dialog) {
        Control<TDialEdit>(dialog, "DialEdit1")->SetValue(2);
        Control<QPushButton>(dialog, "ButtonCancel")->click();
    });
    Page->findChild<TLearnedSkillList*>()->EditClick();
    EXPECT_EQ(Hero(1).Learning->Count(), 5);
    // One addition and one edit are counted; the cancelled dialog adds nothing.
    EXPECT_EQ(Modifications, 2);
}

TEST_F(PlayerPageTest, SupprimerRemovesTheEntryAndSelectsTheRowInItsPlace)
{
    Learn(Hero(1), {{1, 1}, {2, 2}, {3, 3}});
    Open();
    auto* list = Page->findChild<TLearnedSkillList*>();
    // Row 3 is the empty one after the three entries. It can be edited, which adds an entry, but
    // there is nothing to delete.
    SelectSkillRow(3);
    EXPECT_FALSE(list->Menu_LearningItemDelete->isEnabled());
    EXPECT_TRUE(list->Menu_LearningItemEdit->isEnabled());
    EXPECT_EQ(list->Menu_LearningItemEdit->shortcuts(), EnterKeys());  // named "Entrée"
    // Called directly, past the disabled menu action, to show that the method itself ignores the
    // empty row.
    list->DeleteClick();
    EXPECT_EQ(Hero(1).Learning->Count(), 3);
    EXPECT_EQ(Modifications, 0);

    SelectSkillRow(1);
    EXPECT_TRUE(list->Menu_LearningItemDelete->isEnabled());
    list->Menu_LearningItemDelete->trigger();
    EXPECT_EQ(SkillRows(), (std::vector<std::string>{"Lv 1|S1", "Lv 3|S3", "|"}));
    // Row 1 now holds what was the third entry, and that entry has moved up to number 2 in the
    // hero's list.
    EXPECT_EQ(SkillRow(), 1);
    EXPECT_EQ(Hero(1).Learning->FindItem(2)->SkillId, 3);
    EXPECT_EQ(Modifications, 1);
}

TEST_F(PlayerPageTest, FiveHundredLearnedSkillsTakeNoMoreButStayEditable)
{
    // The first entry alone learns S1, so that it may keep it.
    for (int32_t i = 0; i < TLearnedSkillList::kMaxEntries; ++i)
        Learn(Hero(1), {{1 + i % 99, i == 0 ? 1 : 2 + i % 4}});
    Open();
    auto* list = Page->findChild<TLearnedSkillList*>();
    // Rows count from 0, so this index is the empty row after the last entry.
    SelectSkillRow(TLearnedSkillList::kMaxEntries);
    EXPECT_FALSE(list->Menu_LearningItemEdit->isEnabled());
    bool opened = false;
    // The timer fires either in the event loop of a dialog, should one open, or in processEvents
    // below. Closing that dialog keeps the test from waiting on it forever.
    QTimer::singleShot(0, [&opened] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    // The double click takes another path than the disabled menu action and must respect the same
    // limit.
    emit Get<QTreeWidget>("ListView1")->itemDoubleClicked(Get<QTreeWidget>("ListView1")->currentItem(), 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
    EXPECT_EQ(Hero(1).Learning->Count(), TLearnedSkillList::kMaxEntries);

    SelectSkillRow(0);
    EXPECT_TRUE(list->Menu_LearningItemEdit->isEnabled());
    // Skills 2 to 5 are held by other entries, so the first entry's own S1 is the one left for it.
    // Editing replaces the entry, so the count stays at the limit.
    WhenShown<TFormEDPlayerLearning>([](TFormEDPlayerLearning& dialog) {
        Control<TDialEdit>(dialog, "DialEdit1")->SetValue(99);
        Control<QPushButton>(dialog, "ButtonOk")->click();
    });
    list->Menu_LearningItemEdit->trigger();
    EXPECT_EQ(Hero(1).Learning->Count(), TLearnedSkillList::kMaxEntries);
    EXPECT_EQ(Hero(1).Learning->GetItem(TLearnedSkillList::kMaxEntries - 1)->Level, 99);
    EXPECT_EQ(Modifications, 1);
}

TEST_F(PlayerPageTest, NoEntryIsAddedWhenEverySkillIsLearnedAlready)
{
    Learn(Hero(1), {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
    Open();
    SelectSkillRow(5);
    WhenShown<TFormEDPlayerLearning>([](TFormEDPlayerLearning& dialog) {
        EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->count(), 0);
        // OK on an empty box gives skill 0, and the page then adds no entry and counts no change.
        Control<QPushButton>(dialog, "ButtonOk")->click();
    });
    Page->findChild<TLearnedSkillList*>()->EditClick();
    EXPECT_EQ(Hero(1).Learning->Count(), 5);
    EXPECT_EQ(Modifications, 0);
}

TEST_F(PlayerPageTest, AppliquerCopiesWhatTheClassGives)
{
    TZynJobItem& job = *DBJob->FindItem(2);
    job.TwoWeapons = 1;
    job.StrongDefence = 1;
    // The class lists one state and the hero three. This difference in length matters for the
    // checks after the copy.
    job.SetConditionCount(1);
    job.SetCondition(1, 4);
    job.SetAttributeCount(2);
    job.SetAttribute(2, 0);
    job.SetParameter(0, 1, 450);
    job.SetParameter(5, 99, 777);
    job.ExpPrimary = 10;
    job.ExpSecondary = 20;
    job.ExpTertiary = 30;
    job.Animation2Id = 2;
    // The first two slots get commands 1 and 2, the rest -1, so copying the slots can be seen on
    // both kinds of value.
    for (int32_t slot = 0; slot < 6; ++slot)
        job.SetBattleCommand(slot, slot < 2 ? slot + 1 : -1);
    for (const auto& [level, skill] : {std::pair{3, 2}, std::pair{1, 5}}) {
        TZynJobLearningItem* entry = job.Learning->Append();
        entry->Level = level;
        entry->SkillId = skill;
    }
    TZynPlayerItem& hero = Hero(1);
    // The class leaves this at 0, so the copy has to clear it: abilities are replaced, not merged.
    hero.FixedEquipment = 1;
    hero.SetConditionCount(3);
    hero.SetCondition(3, 0);
    Learn(hero, {{7, 1}});
    Open();
    Choose(Box("ComboBox7"), "C2");
    ASSERT_TRUE(Get<QPushButton>("Button4")->isEnabled());
    Get<QPushButton>("Button4")->click();

    EXPECT_EQ(hero.TwoWeapons, 1);
    EXPECT_EQ(hero.FixedEquipment, 0);
    EXPECT_EQ(hero.StrongDefence, 1);
    EXPECT_TRUE(Get<QCheckBox>("CheckBox3")->isChecked());
    EXPECT_FALSE(Get<QCheckBox>("CheckBox4")->isChecked());
    EXPECT_EQ(Get<QLabel>("LabelEquipment2")->text(), "Arme :");
    // With two weapons both hand boxes draw on the same weapons, so the boxes were rebuilt after
    // the copy.
    EXPECT_EQ(Page->EquipmentCandidates()[1], Page->EquipmentCandidates()[0]);
    EXPECT_EQ(hero.ConditionCount, 3);
    EXPECT_EQ(hero.GetCondition(1), 4);
    // State 3 lies beyond the class's list and takes the usual grade 2, instead of keeping the
    // hero's former 0.
    EXPECT_EQ(hero.GetCondition(3), 2);
    EXPECT_EQ(hero.AttributeCount, 2);
    EXPECT_EQ(hero.GetAttribute(2), 0);
    EXPECT_EQ(Get<TMarkListBox>("MarkListBox1")->GetMark(0), 4);
    EXPECT_EQ(hero.Parameters, job.Parameters);
    EXPECT_EQ(hero.ExpPrimary, 10);
    EXPECT_EQ(hero.ExpTertiary, 30);
    EXPECT_EQ(Get<QLabel>("Panel2")->text(), "Primaire = 10 ; Secondaire = 20 ; Tertiaire = 30");
    EXPECT_EQ(hero.Animation2Id, 2);
    EXPECT_EQ(Box("ComboBox9")->currentText(), "B2");
    EXPECT_EQ(hero.GetBattleCommand(0), 1);
    EXPECT_EQ(hero.GetBattleCommand(1), 2);
    EXPECT_EQ(hero.GetBattleCommand(2), -1);
    // The hero's former entry is gone, and the class's entries arrive in their own order,
    // unsorted.
    EXPECT_EQ(SkillRows(), (std::vector<std::string>{"Lv 3|S2", "Lv 1|S5", "|"}));
    // Choosing the class and applying it both count as changes.
    EXPECT_GE(Modifications, 2);

    Choose(Box("ComboBox7"), "(Sans)");
    EXPECT_FALSE(Get<QPushButton>("Button4")->isEnabled());
}

TEST_F(PlayerPageTest, AGradeClickedIsStoredForEveryRow)
{
    Open();
    auto* states = Get<TMarkListBox>("MarkListBox1");
    ASSERT_EQ(states->count(), 3);
    EXPECT_EQ(states->item(0)->text(), "St1");
    EXPECT_EQ(states->GetMark(2), 2);
    // Rows count from 0 and states from 1, so row 1 is state 2, whose grade goes from 2 to 3.
    states->AdvanceMark(1, true);
    // The click stores a grade for the three rows, and the untouched ones get the 2 they were
    // showing.
    EXPECT_EQ(Hero(1).ConditionCount, 3);
    EXPECT_EQ(Hero(1).GetCondition(2), 3);
    EXPECT_EQ(Hero(1).GetCondition(1), 2);
    auto* attributes = Get<TMarkListBox>("MarkListBox2");
    // With false the grade moves the other way, from 2 to 1.
    attributes->AdvanceMark(0, false);
    EXPECT_EQ(Hero(1).GetAttribute(1), 1);
    EXPECT_EQ(Modifications, 2);
    Select(2);
    // Hero 2 still shows grade 2 here, so the click changed hero 1's record and not a shared one.
    EXPECT_EQ(states->GetMark(1), 2);
}

TEST_F(PlayerPageTest, AGraphOpensTheCurvesDialogOnItsTabAndOkKeepsTheCurves)
{
    Open();
    auto* graph = Get<TParameterGraph>("Parameter4");
    // Cancel goes first and must leave the initial 1; after OK the same edit gives 321. The two
    // dialogs together count as one change.
    for (const bool ok : {false, true}) {
        WhenShown<TFormEDPlayerParameter>([ok](TFormEDPlayerParameter& dialog) {
            EXPECT_EQ(Control<TTabControl>(dialog, "TabControl")->TabIndex(), 3);
            dialog.SetValue(3, 1, 321);
            Control<QPushButton>(dialog, ok ? "ButtonOk" : "ButtonCancel")->click();
        });
        QTest::mouseDClick(graph, Qt::LeftButton);
        EXPECT_EQ(Hero(1).GetParameter(3, 1), ok ? 321 : 1);
    }
    EXPECT_EQ(Modifications, 1);
    EXPECT_EQ(Host.focusWidget(), graph);
    WhenShown<TFormEDPlayerParameter>([](TFormEDPlayerParameter& dialog) {
        EXPECT_EQ(Control<TTabControl>(dialog, "TabControl")->TabIndex(), 3);
        Control<QPushButton>(dialog, "ButtonCancel")->click();
    });
    // The space key opens the dialog as a double click does; the callback checks the tab again and
    // cancels.
    QTest::keyClick(graph, Qt::Key_Space);
}

TEST_F(PlayerPageTest, ModifierOpensTheExperienceDialogWithTheHerosValues)
{
    Hero(1).ExpPrimary = 123;
    Open();
    // 300 and 0 are a new hero's second and third values; the first was set above.
    EXPECT_EQ(Get<QLabel>("Panel2")->text(), "Primaire = 123 ; Secondaire = 300 ; Tertiaire = 0");
    WhenShown<TFormEDPlayerExp>([](TFormEDPlayerExp& dialog) {
        EXPECT_EQ(dialog.Primary, 123);
        EXPECT_EQ(dialog.Secondary, 300);
        Control<TDialEdit>(dialog, "DialEdit3")->SetValue(44);
        Control<QPushButton>(dialog, "ButtonOk")->click();
    });
    Get<QPushButton>("Button3")->click();
    EXPECT_EQ(Hero(1).ExpTertiary, 44);
    EXPECT_EQ(Get<QLabel>("Panel2")->text(), "Primaire = 123 ; Secondaire = 300 ; Tertiaire = 44");
    EXPECT_EQ(Modifications, 1);
}

// Adds a project with three pictures to the page fixture. A pixel's value depends on its position
// in the picture, so a copied pixel shows which cell it came from. Battle animation 2 gets two
// poses with pictures, and animation 1 stays without.
class PlayerLooksTest : public PlayerPageTest {
protected:
    PlayerLooksTest()
    {
        WritePicture(Project.Project / "CharSet" / "Gens.png", IndexedPicture(288, 256, 251));
        WritePicture(Project.Package / "FaceSet" / "Visages.png", IndexedPicture(192, 192, 253));
        WritePicture(Project.Project / "BattleCharSet" / "Combat.png", IndexedPicture(144, 384, 241));
        TZynBattleMyCharacter& poses = *DBAnimation2->FindItem(2)->Poses;
        poses.FindItem(1)->PictureName = "Combat";
        poses.FindItem(1)->PictureIndex = 2;
        poses.FindItem(2)->PictureName = "Combat";
        poses.FindItem(2)->PictureIndex = 5;
    }
    // Pixel (x, y) of an IndexedPicture of that many colours.
    static uint8_t PixelAt(int32_t x, int32_t y, int colours) { return static_cast<uint8_t>((x + y) % colours); }

    TProjectFixture Project;
};

TEST_F(PlayerLooksTest, TheThreeLooksComeFromTheirPicturesAndFrames)
{
    TZynPlayerItem& hero = Hero(1);
    hero.CharSetName = "Gens";
    hero.CharIndex = 6;  // second row, third column
    hero.FaceName = "Visages";
    // Faces are 48 pixels square, four to a row, so index 9 is row 2, column 1.
    hero.FaceIndex = 9;
    hero.Animation2Id = 2;
    Open();
    // The map sheet holds one character's 72 by 128 cell. Index 6 starts at (144, 128), so its
    // pixel (3, 5) comes from (147, 133) and has the value 280 % 251 = 29.
    EXPECT_EQ(Page->CharSheet.Pixels()[5 * 72 + 3], PixelAt(2 * 72 + 3, 128 + 5, 251));
    EXPECT_EQ(Page->FaceSheet.Pixels()[7 * 48 + 1], PixelAt(48 + 1, 2 * 48 + 7, 253));
    // A pose is a strip 144 wide and 48 high: frame 2 starts at row 96 and frame 5 at row 240.
    EXPECT_EQ(Page->Poses.Sheets[0]->Pixels()[4 * 144 + 10], PixelAt(10, 2 * 48 + 4, 241));
    EXPECT_EQ(Page->Poses.Sheets[1]->Pixels()[0], PixelAt(0, 5 * 48, 241));

    // Sixteen ticks a pose; the third pose has no picture: back to the first.
    Page->Poses.Counter = 16;
    EXPECT_EQ(Page->Poses.CurrentPose(), 1);
    Page->Poses.Counter = 32;
    EXPECT_EQ(Page->Poses.CurrentPose(), 0);
    // Reading the pose is what restarts the counter, so this check has to follow the call above.
    EXPECT_EQ(Page->Poses.Counter, 0);

    // The first hero battle animation has no picture at all.
    Choose(Box("ComboBox9"), "B1");
    EXPECT_EQ(hero.Animation2Id, 1);
    EXPECT_TRUE(std::all_of(Page->Poses.Sheets[0]->Pixels().begin(), Page->Poses.Sheets[0]->Pixels().end(),
                            [](uint8_t pixel) { return pixel == 0; }));
}

TEST_F(PlayerLooksTest, ThePreviewsTimerRunsOnlyWhileAPreviewMovesOnTheScreen)
{
    // Hero 1 has a moving map look, hero 2 a moving battle animation and hero 3 neither. One
    // moving preview is enough to keep the timer running.
    const std::pair<const char*, int32_t> heroes[] = {{"Gens", 1}, {"", 2}, {"", 1}};  // map look, battle animation
    for (int32_t id = 1; id <= 3; ++id) {
        Hero(id).CharSetName = heroes[id - 1].first;
        Hero(id).Animation2Id = heroes[id - 1].second;
    }
    Open();
    const auto running = [this](int32_t id) {
        Select(id);
        return Page->Timer1->isActive();
    };
    EXPECT_TRUE(running(1));
    EXPECT_TRUE(running(2));
    EXPECT_FALSE(running(3));
    // Going back to hero 1 shows that the timer starts again after it was stopped.
    EXPECT_TRUE(running(1));
    Host.hide();
    EXPECT_FALSE(Page->Timer1->isActive());
    Host.show();
    EXPECT_TRUE(Page->Timer1->isActive());
}

TEST_F(PlayerLooksTest, TheCharacterPickerChangesTheMapLook)
{
    Open();
    // A count other than 0 makes it visible that a new look restarts the walk preview.
    Page->MapCounter = 7;
    WhenShown<TFormSelChar>([](TFormSelChar& picker) {
        picker.Name = "Gens";
        picker.Index = 1;
        picker.accept();
    });
    Get<QPushButton>("Button1")->click();
    EXPECT_EQ(Hero(1).CharSetName, "Gens");
    EXPECT_EQ(Hero(1).CharIndex, 1);
    EXPECT_EQ(Page->MapCounter, 0);
    // Character 1 starts 72 pixels to the right in the picture, so its first pixel has the value
    // 72.
    EXPECT_EQ(Page->CharSheet.Pixels()[0], PixelAt(72, 0, 251));
    EXPECT_EQ(Modifications, 1);

    WhenShown<TFormSelChar>([](TFormSelChar& picker) {
        // The index is changed before the picker is rejected, so the page must read it only after
        // an accept.
        picker.Index = 2;
        picker.reject();
    });
    Get<QPushButton>("Button1")->click();
    EXPECT_EQ(Hero(1).CharIndex, 1);
    EXPECT_EQ(Modifications, 1);
}

}  // namespace
