// The database a new project starts with, as the build writes it beside the editor and as the
// database window shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>

#include "TOV_RT/Catalog.h"
#include "TOV_RT/StreamUtils.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_IdArrays.h"
#include "controls/DialEdits.h"
#include "controls/FakeGroupBox.h"
#include "controls/TabControl.h"
#include "database/ED_System2.h"
#include "database/ED_Vocabulary.h"
#include "platform/Paths.h"
#include "tests/database/PageFixture.h"
#include "tests/database/VocabularyEdits.h"
#include "tests/support/TestSupport.h"

namespace {

// A new project, whose database is the template that the build puts beside the test program.
class DatabaseTemplateTest : public DataBaseFixture, public TPageHost<TFormDataBaseBase> {
protected:
    // The order matters: the template is copied from the program folder in force at the start, and
    // only then is the program folder pointed at the project's own editor directory, from which
    // the load runs. Copying after the second call would look for the template in the wrong
    // folder.
    void SetUp() override
    {
        SetProgramFolder("");
        std::filesystem::copy_file(ProgramFolder() + "TOV_RT.zyd.dat", DatabaseFile());
        SetProgramFolder(Project.Editor.string());
        DataBase.LoadFromProject();
        // A fatal failure in SetUp makes Google Test skip the test body, so no test goes on to
        // read tables of a database that did not load. The size check adds that the load came from
        // a file with content.
        ASSERT_FALSE(DataBase.LoadFailed) << DataBase.LoadError;
        ASSERT_GT(DataBase.FileSize, 0);
    }

    // The copy is both what SetUp loads and, in the last test, the reference for the saved bytes,
    // so a test that writes to this path would change what it is compared with.
    std::filesystem::path DatabaseFile() const { return Project.Project / "TOV_RT.zyd"; }
    // Looks up by id, not by position: ids may have gaps, so comparing an id with Count() would
    // not answer the same question.
    static bool Exists(const TCatalog& table, int32_t id) { return table.FindItem(id) != nullptr; }
};

TEST_F(DatabaseTemplateTest, EveryVocabularyEditShowsAWholeTextAndEveryMenuCommandAName)
{
    TFormEDVocabulary& vocabulary = Open<TFormEDVocabulary>();
    // Place in each entry points at the text held in the live vocabulary, so the loop compares the
    // control with the record itself and not with a copied expectation.
    const std::vector<TExpectedEdit> edits = ExpectedEdits(*DBVocabulary);
    for (int tab = 0; tab < TFormEDVocabulary::kSubPageCount; ++tab) {
        Control<TTabControl>(vocabulary, "TabControl")->SetTabIndex(tab);
        // The change handler is called by hand so that SubPage() below belongs to the tab just
        // set; the controls are then searched for on that page.
        vocabulary.TabControlChange();
        for (const TExpectedEdit& edit : edits) {
            // An edit of another tab is not on the current sub page, so it waits for its own turn
            // in the outer loop.
            if (edit.Page != tab)
                continue;
            const TOverEdit& control = *Control<TOverEdit>(*vocabulary.SubPage(), edit.Name.c_str());
            EXPECT_FALSE(edit.Place->empty()) << edit.Name;
            EXPECT_EQ(control.text().toStdString(), *edit.Place) << edit.Name;
            // Both sides count QString characters, so an accented letter that takes two bytes in
            // UTF-8 counts once here.
            EXPECT_LE(control.text().size(), control.maxLength()) << edit.Name;
        }
    }

    TFormEDSystem2& menus = Open<TFormEDSystem2>();
    // Fatal, because with no commands the loop below would check nothing and the final comparison
    // of 0 with 0 would pass.
    ASSERT_GE(DBSystem->MenuCommandCount, 4);
    std::set<QString> names;
    for (int32_t slot = 0; slot < DBSystem->MenuCommandCount; ++slot) {
        // Slots count from 0 and the controls from 1: slot 0 is read from ComboBox1.
        const QString name = Control<QComboBox>(menus, ("ComboBox" + std::to_string(slot + 1)).c_str())->currentText();
        EXPECT_FALSE(name.isEmpty()) << slot;
        EXPECT_NE(name, "(Aucune)") << slot;
        names.insert(name);
    }
    // The set drops duplicates, so the sizes agree only when the names all differ: four commands
    // of which two share a name give 3 against 4.
    EXPECT_EQ(names.size(), static_cast<size_t>(DBSystem->MenuCommandCount));
}

TEST_F(DatabaseTemplateTest, AVocabularyEditCutsItsTextOnlyWhenItsSubPageHasNoRoomLeft)
{
    TFormEDVocabulary& vocabulary = Open<TFormEDVocabulary>();
    for (int tab = 0; tab < TFormEDVocabulary::kSubPageCount; ++tab) {
        Control<TTabControl>(vocabulary, "TabControl")->SetTabIndex(tab);
        vocabulary.TabControlChange();
        QWidget& page = *vocabulary.SubPage();
        SCOPED_TRACE(page.objectName().toStdString());
        // Lets pending layout and resize events run first; otherwise the widths measured below
        // could be those from before the tab change.
        QApplication::processEvents();
        int used = 0;
        // Finds the right edge of the group box that reaches furthest, in page coordinates. mapTo
        // adds the offsets of the parents: a box 200 wide at x 10 inside a parent at x 30 gives
        // 240.
        for (const TFakeGroupBox* group : page.findChildren<TFakeGroupBox*>())
            used = std::max(used, group->mapTo(&page, QPoint(group->width(), 0)).x());
        // The page's own margin is all it may keep.
        const bool roomLeft = page.width() - used > 4;
        for (const TOverEdit* edit : page.findChildren<TOverEdit*>()) {
            // The frame and the margins of the edit: 5 pixels a side.
            const bool whole = edit->fontMetrics().horizontalAdvance(edit->text()) + 10 <= edit->width();
            // Reads as an implication: a cut text is accepted only when the page has 4 pixels or
            // fewer to spare. With a page 400 wide, boxes that end at 397 leave 3 and excuse the
            // cut, while boxes that end at 390 leave 10 and do not.
            EXPECT_TRUE(whole || !roomLeft) << edit->objectName().toStdString() << " shows "
                                            << edit->width() << " pixels of « " << edit->text().toStdString()
                                            << " » beside " << page.width() - used << " free pixels";
        }
    }
}

TEST_F(DatabaseTemplateTest, TextsThatMeetANumberOrANameMeetItWithOneSpace)
{
    // The game joins these texts to what they go with as they are.
    enum class TSide { Before, After };
    TZynVocabulary& vocabulary = *DBVocabulary;
    // Side says where the text stands relative to the number or name: a Before text has to end
    // with its space, an After text has to begin with it. Text is a reference into the vocabulary,
    // so the table is valid only while that record stays loaded.
    const struct {
        const char* Name;
        const std::string& Text;
        TSide Side;
    } cases[] = {
        {"experience gained", vocabulary.Texts.at(7), TSide::After},
        {"money gained, before", vocabulary.Texts.at(8), TSide::Before},
        {"money gained, after", vocabulary.Texts.at(9), TSide::After},
        {"item gained", vocabulary.Texts.at(10), TSide::After},
        {"level reached", vocabulary.Texts.at(36), TSide::After},
        {"skill learned", vocabulary.Texts.at(37), TSide::After},
        {"inn A, before the price", vocabulary.GetInn(0)->Texts[0], TSide::Before},
        {"inn A, after the price", vocabulary.GetInn(0)->Texts[1], TSide::After},
        {"inn B, before the price", vocabulary.GetInn(1)->Texts[0], TSide::Before},
        {"inn B, after the price", vocabulary.GetInn(1)->Texts[1], TSide::After},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Two characters are read from one end below. Without this fatal check a text of one
        // character would make size() - 2 wrap round to a huge index.
        ASSERT_GE(c.Text.size(), 2u);
        // " points" passes, while "points" and "  points" fail: one space exactly, at the end that
        // meets the number.
        if (c.Side == TSide::After)
            EXPECT_TRUE(c.Text[0] == ' ' && c.Text[1] != ' ') << "\"" << c.Text << "\"";
        else
            EXPECT_TRUE(c.Text.back() == ' ' && c.Text[c.Text.size() - 2] != ' ') << "\"" << c.Text << "\"";
    }
}

TEST_F(DatabaseTemplateTest, EveryRecordHasAName)
{
    const std::pair<const char*, const TCatalog*> tables[] = {
        {"heroes", DBPlayer},         {"classes", DBJob},         {"skills", DBSkill},
        {"items", DBItem},            {"monsters", DBMonster},    {"monster groups", DBMonGroup},
        {"attributes", DBAttrib},     {"states", DBStatus},       {"battle animations", DBAnimation},
        {"hero battle animations", DBAnimation2},                 {"terrain", DBGround},
        {"tile sets", DBChipSet},     {"common events", DBCommonEvent},
        {"switches", DBSwitch},       {"variables", DBVariable},  {"battle commands", DBBattle->Commands.get()},
    };
    for (const auto& [what, table] : tables) {
        // An empty table would let the loop pass without checking anything, so it is a failure of
        // its own.
        ASSERT_GT(table->Count(), 0) << what;
        for (int32_t i = 0; i < table->Count(); ++i)
            EXPECT_FALSE(table->GetItem(i)->Name.empty()) << what << " " << i + 1;
    }
    // Items and skills have to carry a description as well as a name. The number in the message is
    // the position counted from 1, which need not be the record's id.
    for (int32_t i = 0; i < DBItem->Count(); ++i)
        EXPECT_FALSE(DBItem->GetItem(i)->Description.empty()) << "item " << i + 1;
    for (int32_t i = 0; i < DBSkill->Count(); ++i)
        EXPECT_FALSE(DBSkill->GetItem(i)->Description.empty()) << "skill " << i + 1;
}

TEST_F(DatabaseTemplateTest, TheCurvesOfHeroesAndClassesRiseToTheTopWithinTheirBounds)
{
    // Heroes and classes share TZynBattlerItem, so both go into one list and meet the same curve
    // rules.
    std::vector<const TZynBattlerItem*> battlers;
    for (int32_t i = 0; i < DBPlayer->Count(); ++i)
        battlers.push_back(DBPlayer->GetItem(i));
    for (int32_t i = 0; i < DBJob->Count(); ++i)
        battlers.push_back(DBJob->GetItem(i));
    for (const TZynBattlerItem* battler : battlers)
        for (int32_t kind = 0; kind < TZynBattlerItem::kCurveCount; ++kind) {
            SCOPED_TRACE(battler->Name + " curve " + std::to_string(kind));
            // The bounds of the parameter curves dialog.
            EXPECT_GE(battler->GetParameter(kind, 1), kind == 1 ? 0 : 1);
            // Curve 0 may reach 9999, the others 999. Curve 1 is the one that may start at 0.
            EXPECT_LE(battler->GetParameter(kind, 99), kind == 0 ? 9999 : 999);
            // Guards against a curve that rises but stays nearly flat: from 20 at level 1, 100 at
            // level 99 fails and 101 passes.
            EXPECT_GT(battler->GetParameter(kind, 99), 5 * battler->GetParameter(kind, 1));
            // Strictly rising, so two equal neighbours fail too. Together with the bounds at
            // levels 1 and 99 this also holds the levels between them within range. ASSERT stops
            // at the first bad level instead of reporting a long run of them.
            for (int32_t level = 2; level <= TZynBattlerItem::kLevelCount; ++level)
                ASSERT_GT(battler->GetParameter(kind, level), battler->GetParameter(kind, level - 1)) << level;
        }
}

TEST_F(DatabaseTemplateTest, EveryIdThatARecordNamesIsThere)
{
    // The item kind each equipment slot takes: weapon, shield, armour, helmet, accessory.
    constexpr uint8_t kSlotKinds[TZynPlayerItem::kEquipmentSlots] = {1, 2, 3, 4, 5};
    // The list of learned skills comes as a separate argument because heroes and classes hand over
    // their own Learning, while the rest is read through the common base.
    const auto checkBattler = [&](const TZynBattlerItem& battler, const TCatalog& learning) {
        SCOPED_TRACE(battler.Name);
        EXPECT_TRUE(Exists(*DBAnimation2, battler.Animation2Id));
        for (int32_t i = 0; i < learning.Count(); ++i)
            EXPECT_TRUE(Exists(*DBSkill, static_cast<const TZynPlayerLearningItem*>(learning.GetItem(i))->SkillId));
        int32_t commands = 0;
        // An empty command slot holds -1, not 0, so a 0 here would be looked up as an id and fail.
        for (int32_t slot = 0; slot < TZynBattlerItem::kCommandSlots; ++slot)
            if (const int32_t command = battler.GetBattleCommand(slot); command != -1) {
                EXPECT_TRUE(Exists(*DBBattle->Commands, command)) << slot;
                ++commands;
            }
        // A battler whose slots are all -1 would pass the loop above, yet it would have no command
        // in battle.
        EXPECT_GT(commands, 0);
    };
    for (int32_t i = 0; i < DBPlayer->Count(); ++i) {
        const TZynPlayerItem& hero = *DBPlayer->GetItem(i);
        checkBattler(hero, *hero.Learning);
        EXPECT_TRUE(Exists(*DBJob, hero.JobId));
        EXPECT_TRUE(Exists(*DBAnimation, hero.UnarmedAnimation));
        for (int32_t slot = 0; slot < TZynPlayerItem::kEquipmentSlots; ++slot)
            if (const int32_t id = hero.GetEquipment(slot); id != 0) {
                // Fatal because the next line dereferences what FindItem returns. Here 0 means
                // that the slot is empty.
                ASSERT_TRUE(Exists(*DBItem, id)) << slot;
                EXPECT_EQ(DBItem->FindItem(id)->Kind, kSlotKinds[slot]) << slot;
            }
    }
    for (int32_t i = 0; i < DBJob->Count(); ++i)
        checkBattler(*DBJob->GetItem(i), *DBJob->GetItem(i)->Learning);
    for (int32_t i = 0; i < DBItem->Count(); ++i) {
        const TZynItemItem& item = *DBItem->GetItem(i);
        // Asked of each item whatever its kind, and 0 is not let through, unlike an empty
        // equipment slot.
        EXPECT_TRUE(Exists(*DBAnimation, item.AttackAnimation)) << item.Name;
        // A count may stay below the number of attributes but not pass it: entries past the end
        // would belong to attributes that do not exist.
        EXPECT_LE(item.AttributeCount, DBAttrib->Count()) << item.Name;
    }
    for (int32_t i = 0; i < DBSkill->Count(); ++i) {
        const TZynSkillItem& skill = *DBSkill->GetItem(i);
        EXPECT_TRUE(Exists(*DBAnimation, skill.AnimationId)) << skill.Name;
        EXPECT_LE(skill.AttributeCount, DBAttrib->Count()) << skill.Name;
    }
    for (int32_t i = 0; i < DBMonster->Count(); ++i) {
        const TZynMonsterItem& monster = *DBMonster->GetItem(i);
        // 0 stands for no item and is accepted; another value has to name a record.
        EXPECT_TRUE(monster.ItemId == 0 || Exists(*DBItem, monster.ItemId)) << monster.Name;
    }
    for (int32_t i = 0; i < DBMonGroup->Count(); ++i) {
        const TZynMonGroupItem& group = *DBMonGroup->GetItem(i);
        for (int32_t m = 0; m < group.Members->Count(); ++m)
            EXPECT_TRUE(Exists(*DBMonster, group.Members->GetItem(m)->MonsterId)) << group.Name;
    }
    // Reads tile set 1 directly and relies on it being there. Each of its 162 terrain entries has
    // to name a ground record.
    for (int32_t tile = 0; tile < 162; ++tile)
        EXPECT_TRUE(Exists(*DBGround, DBChipSet->FindItem(1)->GetTerrain(tile))) << tile;
    const TZynSystem& system = *DBSystem;
    for (int32_t i = 0; i < system.PartyCount; ++i)
        EXPECT_TRUE(Exists(*DBPlayer, system.GetPartyMember(i))) << i;
    // The party for test battles may not be empty, or the loop after it would prove nothing.
    ASSERT_GT(system.TestParty.Count(), 0);
    for (int32_t i = 0; i < system.TestParty.Count(); ++i) {
        const TZynTestPlayerItem& tester = *system.TestParty.GetItem(i);
        EXPECT_TRUE(Exists(*DBPlayer, tester.HeroId));
        // Equipment of the test party is checked for existence alone; the match of item kind and
        // slot is asked of the heroes above.
        for (int32_t slot = 0; slot < TZynPlayerItem::kEquipmentSlots; ++slot)
            if (const int32_t id = tester.GetEquipment(slot); id != 0) {
                EXPECT_TRUE(Exists(*DBItem, id)) << slot;
            }
    }
    EXPECT_TRUE(Exists(*DBGround, system.TestTerrainId));
}

// The sword cuts and the lightning strikes: each marks its attribute, and nothing else.
TEST_F(DatabaseTemplateTest, TheSwordAndTheLightningMarkTheirAttribute)
{
    // Collects the names of the attributes whose entry is not 0, in table order. GetAttribute
    // takes an id, hence IdAt(i) and not the position.
    const auto marks = [](const TZynStateAttributeItem& record) {
        std::vector<std::string> names;
        for (int32_t i = 0; i < DBAttrib->Count(); ++i)
            if (record.GetAttribute(DBAttrib->IdAt(i)) != 0)
                names.push_back(DBAttrib->GetItem(i)->Name);
        return names;
    };
    // Returns the first record of that name. A missing name throws, and so does the cast to a
    // reference when the record is of another type; Google Test reports either as a failure of the
    // test.
    const auto named = [](const TCatalog& table, const std::string& name) -> const TZynStateAttributeItem& {
        for (int32_t i = 0; i < table.Count(); ++i)
            if (table.GetItem(i)->Name == name)
                return dynamic_cast<const TZynStateAttributeItem&>(*table.GetItem(i));
        throw std::runtime_error(name);
    };
    // Comparing the whole list catches a missing mark and an extra one alike. The names are
    // compared byte for byte, accents included.
    EXPECT_EQ(marks(named(*DBItem, "Epée courte")), std::vector<std::string>{"Coupant"});
    EXPECT_EQ(marks(named(*DBSkill, "Eclair")), std::vector<std::string>{"Foudre"});
}

// No record keeps entries for records that another table of the template lacks.
TEST_F(DatabaseTemplateTest, NoArrayReachesPastTheRecordsOfItsTable)
{
    // Records() gives the table whose records own the array, and Limit() the greatest number of
    // entries allowed. A shorter array passes, since the comparison is not for equality.
    for (const TIdArray& array : IdArrays()) {
        const TCatalog& records = *array.Records();
        for (int32_t i = 0; i < records.Count(); ++i)
            EXPECT_LE(array.Entries(*records.GetItem(i)), array.Limit())
                << "chunk " << array.Field->Id << " of record " << records.IdAt(i);
    }
}

TEST_F(DatabaseTemplateTest, SavedAgainUnchangedItGivesItsOwnBytes)
{
    // Every save counts itself in the system record.
    DBSystem->SaveCount -= 1;
    TMemoryStream stream;
    DataBase.SaveToStream(stream);
    // The save goes to memory, so the file still holds the bytes copied in SetUp. A field dropped,
    // added or reordered between load and save shows up here.
    EXPECT_EQ(stream.Bytes(), ReadFileBytes(DatabaseFile()));
}

}  // namespace
