// Databases made by other tools may leave gaps in a table's ids. Every command dialog that names
// a record shows the record of the id its line holds, writes it back as read, and writes the id
// of the row the user chooses.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

#include "TOV_RT/ZD_MonGroup.h"
#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "events/EventCommands.h"
#include "events/commands/EvCmdIf2.h"
#include "tests/events/commands/CommandDialogTesting.h"
#include "tests/shell/GappedTables.h"

namespace {

// Every table holds the ids 1, 2, 4 and 6: 3 lies in a gap below the record count, 6 above it.
class GappedIdsDialogsTest : public CommandDialogTest {
protected:
    GappedIdsDialogsTest()
    {
        GapEveryTable({1, 2, 4, 6});
        for (int32_t member = 1; member <= 3; ++member)
            Group.Members->GetOrCreate(member)->MonsterId = 6;
    }

    // Runs the command of the line In, Act working on the dialog, then OK; the head line written.
    TZynEventScriptLine Written(const TZynEventScriptLine& in, const std::function<void(TFormEvCmdBase&)>& act)
    {
        Troop = FindEventCommand(in.Code)->InMapEvents ? nullptr : &Group;
        SetLines(Lines, {in});
        Run(in.Code, [&act](TFormEvCmdBase& dialog) {
            act(dialog);
            ClickOk(dialog);
        });
        return *Lines.GetLine(0);
    }

    TZynMonGroupItem Group{1};
};

// The list the field is chosen in, reached through the dialog; Act works on it.
using TReach = std::function<void(TFormEvCmdBase&, const std::function<void(QComboBox&)>& act)>;

TReach InDialog(const char* box)
{
    return [box](TFormEvCmdBase& dialog, const std::function<void(QComboBox&)>& act) {
        act(*Control<QComboBox>(dialog, box));
    };
}

// The hero condition of the conditional branch is chosen in a window of its own.
TReach InHeroCondition(const char* box)
{
    return [box](TFormEvCmdBase& dialog, const std::function<void(QComboBox&)>& act) {
        WhenShown<TFormEvCmdIf2>([box, act](TFormEvCmdIf2& hero) {
            act(*Control<QComboBox>(hero, box));
            ClickOk(hero);
        });
        Control<TDashBox>(dialog, "DashBoxAF1")->Click();
    };
}

// The line as Dump shows it.
std::string LineText(const TZynEventScriptLine& line)
{
    TZynEventScriptList lines;
    SetLines(lines, {line});
    return Dump(lines).front();
}

TZynEventScriptLine WithParam(const TZynEventScriptLine& line, size_t param, int32_t value)
{
    TZynEventScriptLine changed = line;
    changed.Params[param] = value;
    return changed;
}

TEST_F(GappedIdsDialogsTest, EveryRecordListGoesByTheIdsOfItsRecords)
{
    const struct {
        const char* Name;
        TZynEventScriptLine Line;  // naming record 6 at Param
        size_t Param;
        TReach Reach;
        const char* Shown;
        int FirstRows = 0;    // the rows before the records'
        int32_t Missing = 1;  // what an id no record has is written as
    } cases[] = {
        {"common event", Line(kCmdCallCommonEvent, {6}), 0, InDialog("ComboBox1"), "V6"},
        {"combo hero", Line(kCmdCombo, {6, 6, 2}), 0, InDialog("ComboBox1"), "H6"},
        {"combo command", Line(kCmdCombo, {6, 6, 2}), 1, InDialog("ComboBox2"), "K6"},
        {"class change hero", Line(kCmdClassChange, {1, 6, 6, 0, 0, 0, 0}), 1, InDialog("ComboBox1"), "H6"},
        {"class change class", Line(kCmdClassChange, {1, 6, 6, 0, 0, 0, 0}), 2, InDialog("ComboBox2"), "J6", 1, 0},
        {"battle commands hero", Line(kCmdBattleCommands, {1, 6, 6, 0}), 1, InDialog("ComboBox1"), "H6"},
        {"battle commands command", Line(kCmdBattleCommands, {1, 6, 6, 0}), 2, InDialog("ComboBox2"), "K6", 1, 0},
        {"variable of an item", Line(kCmdVariables, {0, 1, 1, 0, 4, 6, 0}), 5, InDialog("ComboBox1"), "I6"},
        {"variable of a hero", Line(kCmdVariables, {0, 1, 1, 0, 5, 6, 0}), 5, InDialog("ComboBox4"), "H6"},
        {"items", Line(kCmdItems, {0, 0, 6, 0, 1}), 2, InDialog("ComboBox1"), "I6"},
        {"party", Line(kCmdParty, {0, 0, 6}), 2, InDialog("ComboBox1"), "H6"},
        {"experience", Line(kCmdExperience, {1, 6, 0, 0, 1, 0}), 1, InDialog("ComboBox1"), "H6"},
        {"level", Line(kCmdLevel, {1, 6, 0, 0, 1, 0}), 1, InDialog("ComboBox1"), "H6"},
        {"base values", Line(kCmdBaseValues, {1, 6, 0, 0, 0, 1}), 1, InDialog("ComboBox1"), "H6"},
        {"skills hero", Line(kCmdSkills, {1, 6, 0, 0, 6}), 1, InDialog("ComboBox1"), "H6"},
        {"skills skill", Line(kCmdSkills, {1, 6, 0, 0, 6}), 4, InDialog("ComboBox2"), "S6"},
        {"equipment hero", Line(kCmdEquipment, {1, 6, 0, 0, 6}), 1, InDialog("ComboBox1"), "H6"},
        {"equipment item", Line(kCmdEquipment, {1, 6, 0, 0, 6}), 4, InDialog("ComboBox2"), "I6"},
        {"HP", Line(kCmdHp, {1, 6, 0, 0, 1, 0}), 1, InDialog("ComboBox1"), "H6"},
        {"MP", Line(kCmdMp, {1, 6, 0, 0, 1}), 1, InDialog("ComboBox1"), "H6"},
        {"state hero", Line(kCmdState, {1, 6, 0, 6}), 1, InDialog("ComboBox1"), "H6"},
        {"state state", Line(kCmdState, {1, 6, 0, 6}), 3, InDialog("ComboBox2"), "E6"},
        {"full heal", Line(kCmdFullHeal, {1, 6}), 1, InDialog("ComboBox1"), "H6"},
        {"enemy attack", Line(kCmdEnemyAttack, {1, 6, 1, 100, 0, 5, 0, 0}), 1, InDialog("ComboBox1"), "H6"},
        {"hero name", Line(kCmdHeroName, {6}, "Zoé"), 0, InDialog("ComboBox1"), "H6"},
        {"hero title", Line(kCmdHeroTitle, {6}, "Sage"), 0, InDialog("ComboBox1"), "H6"},
        {"hero graphic", Line(kCmdHeroGraphic, {6, 0, 0}, "Héros"), 0, InDialog("ComboBox1"), "H6"},
        {"hero face", Line(kCmdHeroFace, {6, 0}, "Visages"), 0, InDialog("ComboBox1"), "H6"},
        {"battle group", Line(kCmdBattle, {0, 6, 2, 0, 0, 0, 0, 1, 6}), 1, InDialog("ComboBox1"), "G6"},
        {"battle terrain", Line(kCmdBattle, {0, 6, 2, 0, 0, 0, 0, 1, 6}), 8, InDialog("ComboBox3"), "T6"},
        {"name input", Line(kCmdNameInput, {6, 0, 0}), 0, InDialog("ComboBox1"), "H6"},
        {"animation", Line(kCmdShowAnimation, {6, 10005, 0, 0}), 0, InDialog("ComboBox1"), "N6"},
        {"tile set", Line(kCmdChangeTileSet, {6}), 0, InDialog("ComboBox1"), "C6"},
        {"condition item", Line(kCmdCondition, {4, 6, 0, 0, 0, 0}), 1, InDialog("ComboBoxAE1"), "I6"},
        {"condition hero", Line(kCmdCondition, {5, 6, 0, 0, 0, 0}), 1, InDialog("ComboBoxAF1"), "H6"},
        {"condition skill known", Line(kCmdCondition, {5, 1, 4, 6, 0, 0}), 3, InHeroCondition("ComboBoxBE"), "S6"},
        {"condition item equipped", Line(kCmdCondition, {5, 1, 5, 6, 0, 0}), 3, InHeroCondition("ComboBoxBF"), "I6"},
        {"condition state", Line(kCmdCondition, {5, 1, 6, 6, 0, 0}), 3, InHeroCondition("ComboBoxBG"), "E6"},
        {"call event", Line(kCmdCallEvent, {0, 6, 0}), 1, InDialog("ComboBox1"), "V6"},
        {"monster state", Line(kCmdMonsterState, {0, 0, 6}), 2, InDialog("ComboBox2"), "E6"},
        {"battle animation", Line(kCmdBattleAnimation, {6, 0, 0, 0, 0}), 0, InDialog("ComboBox1"), "N6"},
        {"battle condition hero", Line(kCmdBattleCondition, {2, 6, 0, 0, 0, 0}), 1, InDialog("ComboBoxAC1"), "H6"},
        {"battle condition command hero", Line(kCmdBattleCondition, {5, 6, 6, 0, 0, 0}), 1, InDialog("ComboBoxAF1"),
         "H6"},
        {"battle condition command", Line(kCmdBattleCondition, {5, 6, 6, 0, 0, 0}), 2, InDialog("ComboBoxAF2"), "K6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto written = [this, &c](int32_t id, const std::function<void(QComboBox&)>& act) {
            return Written(WithParam(c.Line, c.Param, id), [&c, &act](TFormEvCmdBase& dialog) { c.Reach(dialog, act); });
        };
        QString shown;
        EXPECT_EQ(LineText(written(6, [&shown](QComboBox& box) { shown = box.currentText(); })), LineText(c.Line));
        EXPECT_EQ(shown.toStdString(), c.Shown);
        // The row of record 4 is the third of the records'. A hero's name or graphic may come
        // with the hero chosen.
        EXPECT_EQ(written(6, [&c](QComboBox& box) { Choose(&box, c.FirstRows + 2); }).Params,
                  WithParam(c.Line, c.Param, 4).Params);
        // An id in the gap names no record: the list's fallback.
        EXPECT_EQ(written(3, [](QComboBox&) {}).Params, WithParam(c.Line, c.Param, c.Missing).Params);
    }
}

// The shop's items are offered in table order and kept by id.
TEST_F(GappedIdsDialogsTest, TheShopSellsTheItemsOfItsIds)
{
    const TZynEventScriptLine shop = Line(kCmdShop, {0, 0, 0, 0, 6, 3});
    QStringList sold;
    EXPECT_EQ(LineText(Written(shop, [&sold](TFormEvCmdBase& dialog) {
                  auto* onSale = Control<QListWidget>(dialog, "ListBox1");
                  for (int row = 0; row < onSale->count(); ++row)
                      sold << onSale->item(row)->text().trimmed();
              })),
              LineText(shop));
    EXPECT_EQ(sold, (QStringList{"I6                       0", "?"}));
    EXPECT_EQ(LineText(Written(shop, [](TFormEvCmdBase& dialog) {
                  Control<QListWidget>(dialog, "ListBox2")->item(2)->setSelected(true);
                  Control<QPushButton>(dialog, "ButtonAdd")->click();
              })),
              "0:10720 [0 0 0 0 6 3 4]");
}

// The switch and variable pickers show a row for every id up to the largest: a range reaches as
// far, and a switch past it is lowered to it.
TEST_F(GappedIdsDialogsTest, ARangeOfSwitchesOrVariablesReachesTheLargestId)
{
    const struct {
        TZynEventScriptLine In;
        std::string Out;
    } cases[] = {
        {Line(kCmdSwitches, {1, 5, 6, 0}), "0:10210 [1 5 6 0]"},
        {Line(kCmdSwitches, {1, 6, 7, 0}), "0:10210 [1 6 6 0]"},
        {Line(kCmdVariables, {1, 5, 6, 0, 0, 0, 0}), "0:10220 [1 5 6 0 0 0 0]"},
        // The variables' range is written as read until the user changes it.
        {Line(kCmdVariables, {1, 6, 7, 0, 0, 0, 0}), "0:10220 [1 6 7 0 0 0 0]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Out);
        EXPECT_EQ(LineText(Written(c.In, [](TFormEvCmdBase& dialog) {
                      EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit2")->MaxValue(), 6);
                  })),
                  c.Out);
    }
}

}  // namespace
