/*
 * Checks the rules behind editing an event script: which menu entries a selection enables, what is
 * left of pasted lines after filtering, whether pasted lines have a usable shape, and which action
 * a key press stands for. Most tests build a small page from indent and code pairs, hold it in a
 * Script and hand that to the function as a line list. FilterPastedLines edits its list in place,
 * so its result is read back from the same Script, mostly as "indent:code" strings.
 */
#include "events/ScriptEditing.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

#include "events/EventCommands.h"
#include "tests/events/EventLines.h"

namespace {

// Lines held by a list that outlives the statement.
struct Script {
    explicit Script(const std::vector<TZynEventScriptLine>& block)
    {
        for (const TZynEventScriptLine& line : block)
            Lines.Add(line);
    }
    // Hands out the member itself, not a copy, so what a function changes through the reference
    // can be read from Lines afterwards. It also lets a temporary Script be passed directly, which
    // lives until the end of the full expression.
    operator TZynEventScriptList&() { return Lines; }
    TZynEventScriptList Lines;
};

// Takes the indent first so that the tables read like nested script lines; Line wants the code
// first and the indent last.
TZynEventScriptLine ScriptEditingAt(int32_t indent, int32_t code) { return Line(code, {}, {}, indent); }

// A message with a continuation line, a condition with a body and an else body, the end line.
const std::vector<TZynEventScriptLine> kPage = {
    ScriptEditingAt(0, kCmdMessage),       // 0
    ScriptEditingAt(0, kCmdMessageLine),   // 1
    ScriptEditingAt(0, kCmdCondition),     // 2
    ScriptEditingAt(1, kCmdMoney),         // 3
    ScriptEditingAt(1, kCmdEmpty),         // 4
    ScriptEditingAt(0, kCmdConditionElse), // 5
    ScriptEditingAt(1, kCmdEmpty),         // 6
    ScriptEditingAt(0, kCmdConditionEnd),  // 7
    ScriptEditingAt(0, kCmdEnd),           // 8
};

// SelStart and SelEnd are inclusive indexes into kPage, with -1 for both when nothing is selected.
// For example 2 to 7 is the condition from its head to its end line.
struct TMenuCase {
    const char* Name;
    int32_t SelStart;
    int32_t SelEnd;
    TScriptMenuStates States;  // with lines on the clipboard
};

// Insert, Edit, Cut, Copy, Paste, Delete, SelectAll.
const TMenuCase kMenuCases[] = {
    {"nothing selected", -1, -1, {false, false, false, false, false, false, true}},
    {"a message with its continuation", 0, 1, {true, true, true, true, true, true, true}},
    {"a condition with its bodies", 2, 7, {true, true, true, true, true, true, true}},
    {"a command inside a body", 3, 3, {true, true, true, true, true, true, true}},
    {"the empty line closing a body", 4, 4, {true, false, false, false, true, false, true}},
    {"a body's command and its closing line", 3, 4, {false, false, false, false, true, false, true}},
    {"two commands", 0, 7, {false, false, true, true, true, true, true}},
    {"the end line", 8, 8, {true, false, false, false, true, false, true}},
    {"everything with the end line", 0, 8, {false, false, false, false, true, false, true}},
};

TEST(ScriptMenuStatesTest, EntriesFollowTheSelection)
{
    Script page(kPage);
    for (const TMenuCase& row : kMenuCases) {
        EXPECT_EQ(ScriptMenuStates(page, row.SelStart, row.SelEnd, true), row.States) << row.Name;
        // An empty clipboard may change nothing but Paste, so the second expectation is derived
        // from the row instead of being written out in the table.
        TScriptMenuStates withoutClipboard = row.States;
        withoutClipboard.Paste = false;
        EXPECT_EQ(ScriptMenuStates(page, row.SelStart, row.SelEnd, false), withoutClipboard) << row.Name;
    }
}

TEST(ScriptMenuStatesTest, APageOfItsEndLineAloneCannotSelectAll)
{
    Script page({ScriptEditingAt(0, kCmdEnd)});
    EXPECT_EQ(ScriptMenuStates(page, -1, -1, true), TScriptMenuStates{});
    // The extra parentheses keep the commas of the braced value from being read as separate macro
    // arguments.
    EXPECT_EQ(ScriptMenuStates(page, 0, 0, true), (TScriptMenuStates{true, false, false, false, true, false, false}));
}

// Kept holds the surviving lines as LineShapes writes them, so "0:10310" is a kCmdMoney line at
// indent 0.
struct TFilterCase {
    const char* Name;
    std::vector<TZynEventScriptLine> Pasted;
    std::vector<std::string> Kept;
};

// In the first row the battle condition goes from its head through both branches to its end line,
// so two of eight lines stay. In the third row the dropped command sits at indent 1, and the
// body's empty line "1:10" must survive it to keep the body closed. The fifth row ends inside a
// body: the deeper message still goes with its head.
const TFilterCase kFilterCases[] = {
    {"a battle condition with its branches and bodies",
     {ScriptEditingAt(0, kCmdMessage), ScriptEditingAt(0, kCmdBattleCondition), ScriptEditingAt(1, kCmdMessage), ScriptEditingAt(1, kCmdEmpty),
      ScriptEditingAt(0, kCmdBattleConditionElse), ScriptEditingAt(1, kCmdEmpty), ScriptEditingAt(0, kCmdBattleConditionEnd), ScriptEditingAt(0, kCmdSwitches)},
     {"0:10110", "0:10210"}},
    {"the end line of a copied page", {ScriptEditingAt(0, kCmdMoney), ScriptEditingAt(0, kCmdEnd)}, {"0:10310"}},
    {"a battle-only command inside a map command's body",
     {ScriptEditingAt(0, kCmdCondition), ScriptEditingAt(1, kCmdMonsterHp), ScriptEditingAt(1, kCmdEmpty), ScriptEditingAt(0, kCmdConditionEnd)},
     {"0:12010", "1:10", "0:22011"}},
    {"a message keeps its continuation lines", {ScriptEditingAt(0, kCmdMessage), ScriptEditingAt(0, kCmdMessageLine)}, {"0:10110", "0:20110"}},
    {"a battle-only command last takes the rest", {ScriptEditingAt(0, kCmdMoney), ScriptEditingAt(0, kCmdEndBattle), ScriptEditingAt(1, kCmdMessage)},
     {"0:10310"}},
    {"orphan branch lines of a battle condition", {ScriptEditingAt(0, kCmdBattleConditionEnd), ScriptEditingAt(0, kCmdMoney)}, {"0:10310"}},
};

TEST(PasteFilterTest, BattleOnlyCommandsGoWithTheirBlocks)
{
    for (const TFilterCase& row : kFilterCases) {
        Script lines(row.Pasted);
        FilterPastedLines(lines);
        EXPECT_EQ(LineShapes(lines), row.Kept) << row.Name;
    }
}

TEST(PasteFilterTest, EveryBattleOnlyCodeAndTheEndLineIsDropped)
{
    for (const int32_t code : {0, 1005, 1006, 1007, 13110, 13120, 13130, 13150, 13210, 13260, 13310, 13410, 23310,
                               23311}) {
        // The wait command after the tested code must survive, which shows that the filter drops
        // the one line and not what follows at the same indent.
        Script lines({ScriptEditingAt(0, code), ScriptEditingAt(0, kCmdWait)});
        FilterPastedLines(lines);
        EXPECT_EQ(LineShapes(lines), std::vector<std::string>{"0:11410"}) << code;
    }
    // Map commands that share a number with a battle command's neighbours stay.
    Script kept({ScriptEditingAt(0, kCmdClassChange), ScriptEditingAt(0, kCmdBattleCommands), ScriptEditingAt(0, kCmdShowAnimation)});
    FilterPastedLines(kept);
    EXPECT_EQ(kept.Lines.Count(), 3);
}

TEST(PasteFilterTest, OnlyLinesThatStartWithAHeadAndStayAtOrBelowItFit)
{
    EXPECT_TRUE(PastedLinesFit(Script({})));
    // Depth is measured from the first line: starting at indent 2 is accepted because no later
    // line is shallower than 2. The last case fails on this, going from 1 to 0.
    EXPECT_TRUE(PastedLinesFit(Script({ScriptEditingAt(2, kCmdCondition), ScriptEditingAt(3, kCmdEmpty), ScriptEditingAt(2, kCmdConditionEnd)})));
    EXPECT_FALSE(PastedLinesFit(Script({ScriptEditingAt(0, kCmdMessageLine), ScriptEditingAt(0, kCmdMessage)})));
    EXPECT_FALSE(PastedLinesFit(Script({ScriptEditingAt(1, kCmdMessage), ScriptEditingAt(0, kCmdMoney)})));
}

TEST(ScriptMenuTest, KeysNameTheirEntries)
{
    QWidget owner;
    TScriptMenu menu(&owner);
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        return QKeyEvent(QEvent::KeyPress, k, modifiers);
    };
    EXPECT_EQ(menu.EntryOfKey(key(Qt::Key_Return)), menu.Menu_EventCommand_Insert);
    // The keypad's Enter arrives with KeypadModifier set, which must not hide the entry, whereas
    // Shift with Space below matches nothing.
    EXPECT_EQ(menu.EntryOfKey(key(Qt::Key_Enter, Qt::KeypadModifier)), menu.Menu_EventCommand_Insert);
    EXPECT_EQ(menu.EntryOfKey(key(Qt::Key_Space)), menu.Menu_EventCommand_Edit);
    EXPECT_EQ(menu.EntryOfKey(key(Qt::Key_X, Qt::ControlModifier)), menu.Menu_EventCommand_Cut);
    EXPECT_EQ(menu.EntryOfKey(key(Qt::Key_C, Qt::ControlModifier)), menu.Menu_EventCommand_Copy);
    EXPECT_EQ(menu.EntryOfKey(key(Qt::Key_V, Qt::ControlModifier)), menu.Menu_EventCommand_Paste);
    EXPECT_EQ(menu.EntryOfKey(key(Qt::Key_Delete)), menu.Menu_EventCommand_Delete);
    EXPECT_EQ(menu.EntryOfKey(key(Qt::Key_A, Qt::ControlModifier)), menu.Menu_EventCommand_SelectAll);
    EXPECT_EQ(menu.EntryOfKey(key(Qt::Key_C)), nullptr);
    EXPECT_EQ(menu.EntryOfKey(key(Qt::Key_Space, Qt::ShiftModifier)), nullptr);
    EXPECT_EQ(menu.PopupMenu1->defaultAction(), menu.Menu_EventCommand_Insert);
    // Qt menus show the text after the tab in the shortcut column.
    EXPECT_TRUE(menu.Menu_EventCommand_Copy->text().startsWith("Copier\t"));
}

}  // namespace
