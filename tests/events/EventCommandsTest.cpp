/*
 * Checks how event commands turn into script lines and back again. The append functions write a
 * head line, its branch lines with their bodies and an end line, while CollectBodies and
 * ChoiceTexts read such a block apart so that an edited head can be written over the same bodies.
 * Most tests reduce a list to a string of codes and depths and compare that, and the round trips
 * compare text and parameters as well. The command table comes first, since the tests of the
 * extents and of the follower codes lean on its split between heads and followers. CommandExtent
 * is tested last, on the blocks the append functions build.
 */
#include "events/EventCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "tests/events/EventLines.h"

namespace {

// "code:indent" of every line, blank-separated.
std::string Shape(const TZynEventScriptList& lines)
{
    std::string shape;
    for (int32_t i = 0; i < lines.Count(); ++i) {
        if (i > 0)
            shape += ' ';
        shape += std::to_string(lines.GetLine(i)->Code) + ':' +
                 std::to_string(lines.GetLine(i)->Indent);
    }
    return shape;
}

// A body holding a condition around a message of two lines, then its own empty line.
void FillNestedBody(TZynEventScriptList& body)
{
    // The last parameter is 0, so this condition has no else branch and the end line at depth 1
    // closes it directly. The depths start at 1, as a body stands in a script whose head is at
    // depth 0; tests that need another starting depth build their own lines.
    body.Add(Line(kCmdCondition, {0, 1, 0, 0, 0, 0}, {}, 1));
    body.Add(Line(kCmdMessage, {}, "Salut", 2));
    body.Add(Line(kCmdMessageLine, {}, "toi", 2));
    // The inner body closes with its own empty line at depth 2, apart from the one at depth 1 that
    // closes the outer body. The extent test counts on both: the condition takes five lines, and
    // the sixth is left over.
    body.Add(Line(kCmdEmpty, {}, {}, 2));
    body.Add(Line(kCmdConditionEnd, {}, {}, 1));
    body.Add(Line(kCmdEmpty, {}, {}, 1));
}

// Every field of every line.
std::string Dump(const TZynEventScriptList& lines)
{
    std::string dump;
    for (int32_t i = 0; i < lines.Count(); ++i) {
        // Code, depth, text and parameters all go into the dump, so two lists with equal dumps
        // agree in each of the four, where Shape would let a lost text or parameter pass.
        const TZynEventScriptLine& line = *lines.GetLine(i);
        dump += std::to_string(line.Code) + ':' + std::to_string(line.Indent) + " '" + line.Text + "'";
        for (int32_t param : line.Params)
            dump += ' ' + std::to_string(param);
        dump += '\n';
    }
    return dump;
}

// What Shape gives for FillNestedBody as it stands. A body that has been through AppendCommand
// under a head at depth 0 must show this same string, because its first line belongs at depth 1
// already.
constexpr const char* kNestedAtDepth1 = "12010:1 10110:2 20110:2 10:2 22011:1 10:1";

}  // namespace

TEST(EventCommands, TableHoldsEveryCommandOnceWithItsMarks)
{
    std::set<int32_t> codes, inMap, inBattle, battleOnly;
    for (const TEventCommandInfo& command : EventCommands()) {
        // insert reports false in its second member when the code is in the set already, which is
        // how a duplicate table entry shows up.
        EXPECT_TRUE(codes.insert(command.Code).second) << command.Code;
        // Code that walks a script tells heads from followers by this bound alone, as the extent
        // test below does, so a head must stay under it.
        EXPECT_LT(command.Code, kFirstFollowerCode);
        EXPECT_NE(std::string(command.Caption), "");
        if (command.InMapEvents)
            inMap.insert(command.Code);
        if (command.InBattleEvents)
            inBattle.insert(command.Code);
        if (IsBattleOnlyCommand(command.Code))
            battleOnly.insert(command.Code);
    }
    // The totals fit together: 92 commands for map events and 11 for battles alone make 103. A new
    // command raises the total and must also be counted in the set it joins.
    EXPECT_EQ(codes.size(), 103u);
    EXPECT_EQ(inMap.size(), 92u);
    EXPECT_EQ(inBattle, (std::set<int32_t>{1005, 1006, 1007, 10110, 10130, 10140, 10150, 10210,
                                           10220, 10310, 10320, 10330, 10420, 10440, 10450, 10460,
                                           10470, 10480, 10490, 11030, 11040, 11050, 11410, 11510,
                                           11520, 11550, 12310, 12410, 12420, 13110, 13120, 13130,
                                           13150, 13210, 13260, 13310, 13410}));
    EXPECT_EQ(battleOnly, (std::set<int32_t>{1005, 1006, 1007, 13110, 13120, 13130, 13150, 13210,
                                             13260, 13310, 13410}));
}

TEST(EventCommands, LooksUpCaptionsAndDialogNames)
{
    // ASSERT ends the test here on a null result, because the next line dereferences what the same
    // lookup returns.
    ASSERT_NE(FindEventCommand(11520), nullptr);
    EXPECT_STREQ(FindEventCommand(11520)->Caption, "\"Faire disparaître\" la musique");
    EXPECT_STREQ(FindEventCommand(10650)->Caption, "Modifier l'apparence du véhicule : ");
    EXPECT_STREQ(FindEventCommand(13310)->Caption, "Conditions");
    // The end mark, the empty line and the continuation lines have no entry in the table, so a
    // caller must expect null for codes that do occur in scripts.
    EXPECT_EQ(FindEventCommand(kCmdEmpty), nullptr);
    EXPECT_EQ(FindEventCommand(kCmdEnd), nullptr);
    EXPECT_EQ(FindEventCommand(kCmdMessageLine), nullptr);
    // The answer is about table entries: the head 13310 is battle-only, but the line that ends its
    // block is a follower and gives false.
    EXPECT_FALSE(IsBattleOnlyCommand(kCmdBattleConditionEnd));
    // The number is padded to five digits, so 1005 becomes 01005 while 10110 stays as it is.
    EXPECT_EQ(CommandDialogClassName(1005), "TFormEvCmd01005");
    EXPECT_EQ(CommandDialogClassName(10110), "TFormEvCmd10110");
}

TEST(EventCommands, EveryFollowerBelongsToAHeadTenThousandBelow)
{
    ASSERT_EQ(FollowerCodes().size(), 19u);
    for (int32_t code : FollowerCodes()) {
        EXPECT_GE(code, kFirstFollowerCode);
        // Integer division drops the last digit, which tells the followers of one head apart:
        // 22011 gives 12011, then 1201, then 12010. A follower numbered outside this scheme would
        // find no head.
        EXPECT_NE(FindEventCommand((code - 10000) / 10 * 10), nullptr) << code;
    }
    EXPECT_TRUE(std::is_sorted(FollowerCodes().begin(), FollowerCodes().end()));
}

TEST(EventCommands, ChoiceOfYesAndNoWithItsBodies)
{
    TZynEventScriptList lines;
    // The bodies are empty, yet each branch still gets one empty line at depth 1. Two texts
    // therefore make six lines: the head, two pairs of branch and empty line, and the end.
    AppendChoice(lines, {"Oui", "Non", "", ""}, 2, TCommandBodies());
    EXPECT_EQ(Shape(lines), "10140:0 20140:0 10:1 20140:0 10:1 20141:0");
    EXPECT_EQ(lines.GetLine(0)->Text, "Oui/Non");
    // The head stores the cancel case as it was passed, and each branch line stores its own index
    // counted from 0.
    EXPECT_EQ(lines.GetLine(0)->Params, std::vector<int32_t>{2});
    EXPECT_EQ(lines.GetLine(1)->Text, "Oui");
    EXPECT_EQ(lines.GetLine(1)->Params, std::vector<int32_t>{0});
    EXPECT_EQ(lines.GetLine(3)->Text, "Non");
    EXPECT_EQ(lines.GetLine(3)->Params, std::vector<int32_t>{1});
    EXPECT_TRUE(lines.GetLine(5)->Params.empty());

    TZynEventScriptList cancel;
    // Cancel case 5 asks for a branch of its own. It follows the two choices at index 5 of the
    // list, has no text and carries parameter 4 whatever the number of choices, so it can't be
    // mistaken for a choice.
    AppendChoice(cancel, {"Oui", "Non", "", ""}, 5, TCommandBodies());
    EXPECT_EQ(Shape(cancel), "10140:0 20140:0 10:1 20140:0 10:1 20140:0 10:1 20141:0");
    EXPECT_EQ(cancel.GetLine(5)->Text, "");
    EXPECT_EQ(cancel.GetLine(5)->Params, std::vector<int32_t>{4});
}

TEST(EventCommands, ChoiceCountsUpToTheLastNonEmptyText)
{
    struct Case {
        std::array<std::string, 4> Texts;
        int32_t Count;
        const char* HeadText;
    };
    // The count runs to the last text that is not empty and is never below 1. A gap inside keeps
    // its place: "A", "", "C" gives 3 choices and the head text "A//C", and four empty texts give
    // one choice with an empty text.
    const Case cases[] = {
        {{"A", "", "", ""}, 1, "A"},
        {{"", "", "", ""}, 1, ""},
        {{"A", "B", "", ""}, 2, "A/B"},
        {{"A", "", "C", ""}, 3, "A//C"},
        {{"", "", "", "D"}, 4, "///D"},
        {{"A", "B", "C", "D"}, 4, "A/B/C/D"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChoiceCount(c.Texts), c.Count) << c.HeadText;
        for (int32_t cancelCase = 0; cancelCase <= 5; ++cancelCase) {
            TZynEventScriptList lines;
            AppendChoice(lines, c.Texts, cancelCase, TCommandBodies());
            std::string expected = "10140:0";
            // Of the cancel cases 0 to 5, the last one alone adds a branch, so two texts give two
            // branches for cases 0 to 4 and three for case 5.
            const int32_t branches = c.Count + (cancelCase == 5 ? 1 : 0);
            for (int32_t k = 0; k < branches; ++k)
                expected += " 20140:0 10:1";
            expected += " 20141:0";
            EXPECT_EQ(Shape(lines), expected) << c.HeadText << " cancel " << cancelCase;
            EXPECT_EQ(lines.GetLine(0)->Text, c.HeadText);
            EXPECT_EQ(lines.GetLine(0)->GetParam(0), cancelCase);
            for (int32_t k = 0; k < branches; ++k) {
                // With empty bodies a branch takes two lines behind the head, so branch 0 is at
                // index 1 and branch 2 at index 5.
                const TZynEventScriptLine& branch = *lines.GetLine(1 + 2 * k);
                EXPECT_EQ(branch.GetParam(0), k < c.Count ? k : 4);
                EXPECT_EQ(branch.Text, k < c.Count ? c.Texts[k] : "");
            }
        }
    }
}

TEST(EventCommands, BattleBranchesFollowEscapeAndDefeat)
{
    struct Case {
        int32_t Escape, Defeat;
        const char* Shape;
    };
    const Case cases[] = {
        {0, 0, "10710:0"},
        {1, 0, "10710:0"},
        {2, 0, "10710:0 20710:0 10:1 20711:0 10:1 20713:0"},
        {0, 1, "10710:0 20710:0 10:1 20712:0 10:1 20713:0"},
        {1, 1, "10710:0 20710:0 10:1 20712:0 10:1 20713:0"},
        {2, 1, "10710:0 20710:0 10:1 20711:0 10:1 20712:0 10:1 20713:0"},
    };
    for (const Case& c : cases) {
        TZynEventScriptList lines;
        AppendCommand(lines, Line(kCmdBattle, {0, 1, 0, c.Escape, c.Defeat, 0, 0, 1, 1}),
                      TCommandBodies());
        EXPECT_EQ(Shape(lines), c.Shape) << c.Escape << "," << c.Defeat;
        // The head keeps its nine parameters whichever branches are written, including the ones
        // that play no part in the layout.
        EXPECT_EQ(lines.GetLine(0)->ParamCount(), 9);
    }
}

TEST(EventCommands, BranchLayoutsOfShopInnConditionAndLoop)
{
    struct Case {
        TZynEventScriptLine Head;
        const char* Shape;
    };
    // A shop and an inn open their two branches when parameter 2 is 1 and are single lines when it
    // is 0. A condition has its first body in any case and adds the else branch when parameter 5
    // is 1; a loop has just the one body. The last case gives a head at depth 3 and expects depth
    // 0, because the block is built from depth 0 whatever depth the head came with.
    const Case cases[] = {
        {Line(kCmdShop, {0, 0, 0, 0, 3}), "10720:0"},
        {Line(kCmdShop, {0, 0, 1, 0, 3}), "10720:0 20720:0 10:1 20721:0 10:1 20722:0"},
        {Line(kCmdInn, {0, 50, 0}), "10730:0"},
        {Line(kCmdInn, {0, 50, 1}), "10730:0 20730:0 10:1 20731:0 10:1 20732:0"},
        {Line(kCmdCondition, {0, 1, 0, 0, 0, 0}), "12010:0 10:1 22011:0"},
        {Line(kCmdCondition, {0, 1, 0, 0, 0, 1}), "12010:0 10:1 22010:0 10:1 22011:0"},
        {Line(kCmdBattleCondition, {2, 1, 0, 0, 0, 0}), "13310:0 10:1 23311:0"},
        {Line(kCmdBattleCondition, {2, 1, 0, 0, 0, 1}), "13310:0 10:1 23310:0 10:1 23311:0"},
        {Line(kCmdLoop), "12210:0 10:1 22210:0"},
        {Line(kCmdWait, {10, 0}, {}, 3), "11410:0"},
    };
    for (const Case& c : cases) {
        TZynEventScriptList lines;
        AppendCommand(lines, c.Head, TCommandBodies());
        EXPECT_EQ(Shape(lines), c.Shape) << c.Head.Code;
        EXPECT_EQ(lines.GetLine(0)->Params, c.Head.Params);
    }
}

TEST(EventCommands, MessageAndCommentContinueOnLinesOfTheirOwn)
{
    // The first text goes into the head and each further one onto a follower line. The empty text
    // in the middle must keep its line, or the message would lose a blank row when it is written
    // back.
    const std::string texts[] = {"Bonjour", "", "à vous"};
    TZynEventScriptList message;
    AppendTextCommand(message, kCmdMessage, texts);
    EXPECT_EQ(Shape(message), "10110:0 20110:0 20110:0");
    EXPECT_EQ(message.GetLine(2)->Text, "à vous");
    EXPECT_TRUE(message.GetLine(1)->Params.empty());

    TZynEventScriptList comment;
    AppendTextCommand(comment, kCmdComment, std::span<const std::string>(texts, 2));
    EXPECT_EQ(Shape(comment), "12410:0 22410:0");

    TZynEventScriptList empty;
    // Without any text the head is still written, with an empty text, so the command does not
    // vanish from the script.
    AppendTextCommand(empty, kCmdMessage, {});
    EXPECT_EQ(Shape(empty), "10110:0");
    EXPECT_EQ(empty.GetLine(0)->Text, "");
}

TEST(EventCommands, BodiesGoOneLevelDeeperWithTheirDepthsKept)
{
    TCommandBodies bodies;
    FillNestedBody(bodies.Body[1]);  // the else body, given at depth 1 as a script holds it
    // This body starts at depth 4 and the else body at depth 1, and both must arrive at depth 1.
    // Each body is shifted by the distance of its own first line, here 3 up for one and none for
    // the other, which keeps the nesting inside it.
    bodies.Body[0].Add(Line(kCmdWait, {5}, {}, 4));
    bodies.Body[0].Add(Line(kCmdEmpty, {}, {}, 4));
    TZynEventScriptList lines;
    AppendCommand(lines, Line(kCmdCondition, {0, 3, 1, 0, 0, 1}), bodies);
    EXPECT_EQ(Shape(lines), std::string("12010:0 11410:1 10:1 22010:0 ") +
                                "12010:1 10110:2 20110:2 10:2 22011:1 10:1 22011:0");

    // Without the else branch the else body is dropped.
    TZynEventScriptList noElse;
    // The same bodies are passed with parameter 5 at 0: the head decides that the second body has
    // no place, even though it holds lines.
    AppendCommand(noElse, Line(kCmdCondition, {0, 3, 1, 0, 0, 0}), bodies);
    EXPECT_EQ(Shape(noElse), "12010:0 11410:1 10:1 22011:0");
}

TEST(EventCommands, BodiesOfExtremeDepthsStayWithinTheIntegerRange)
{
    TCommandBodies bodies;
    // The first line sets the shift: from INT32_MIN to 1 is +2147483649, which does not fit 32
    // bits and would carry the second line far past INT32_MAX. That line is held at the limit
    // instead. The else body does the same in the other direction and ends at INT32_MIN.
    bodies.Body[0].Add(Line(kCmdWait, {5}, {}, INT32_MIN));
    bodies.Body[0].Add(Line(kCmdWait, {5}, {}, INT32_MAX));
    bodies.Body[1].Add(Line(kCmdWait, {5}, {}, INT32_MAX));
    bodies.Body[1].Add(Line(kCmdWait, {5}, {}, INT32_MIN));
    TZynEventScriptList lines;
    AppendCommand(lines, Line(kCmdCondition, {0, 3, 1, 0, 0, 1}), bodies);
    EXPECT_EQ(Shape(lines), "12010:0 11410:1 11410:2147483647 22010:0 11410:1 11410:-2147483648 22011:0");
}

TEST(EventCommands, CollectedBodiesRebuildTheSameBlock)
{
    // Three bodies are enough for the battle, the widest head here. The loop takes the first and
    // leaves the others unused, as the check at the end shows.
    TCommandBodies nested;
    FillNestedBody(nested.Body[0]);
    FillNestedBody(nested.Body[1]);
    FillNestedBody(nested.Body[2]);
    const TZynEventScriptLine heads[] = {
        Line(kCmdBattle, {0, 1, 0, 2, 1, 0, 0, 1, 1}),
        Line(kCmdShop, {0, 0, 1, 0, 3, 4}),
        Line(kCmdInn, {0, 50, 1}),
        Line(kCmdCondition, {1, 2, 0, 5, 0, 1}),
        Line(kCmdBattleCondition, {0, 2, 0, 0, 0, 1}),
        Line(kCmdLoop),
    };
    for (const TZynEventScriptLine& head : heads) {
        TZynEventScriptList block;
        AppendCommand(block, head, nested);
        // Moved into a script at depth 2, as the editor hands it back.
        TZynEventScriptList deep;
        for (int32_t i = 0; i < block.Count(); ++i) {
            TZynEventScriptLine line = *block.GetLine(i);
            // The depth is raised on a copy, so block stays at depth 0 and can serve as the
            // expected result.
            line.Indent += 2;
            deep.Add(line);
        }
        TCommandBodies collected;
        CollectBodies(deep, collected);
        TZynEventScriptList rebuilt;
        // The head is handed over at depth 2 and its bodies start at depth 3; the rebuilt block
        // must still come out at depth 0 and 1, line for line like the one it was taken from.
        AppendCommand(rebuilt, *deep.GetLine(0), collected);
        EXPECT_EQ(Dump(rebuilt), Dump(block)) << head.Code;
    }
    TZynEventScriptList loop;
    AppendCommand(loop, Line(kCmdLoop), nested);
    EXPECT_EQ(Shape(loop), std::string("12210:0 ") + kNestedAtDepth1 + " 22210:0");
}

// A file made elsewhere may hold a branching block whose head calls for its branches with a
// value the dialogs never write: the block is rebuilt with the branches it had, never fewer.
TEST(EventCommands, BranchesOfAValueNoDialogWritesAreRebuiltAsRead)
{
    struct TBranch {
        int32_t Code;  // 0: the body right after the head
        bool Body;     // a message, else the empty line alone
    };
    struct TCase {
        TZynEventScriptLine Head;
        std::vector<TBranch> Branches;
        int32_t End;
    };
    // The values 2, 255, 7, 5 and 3 stand where the layouts above have 0, 1 or 2. The battle cases
    // list two of the three possible branches, so a rebuild that adds the missing one fails as
    // much as one that drops a branch.
    const TCase cases[] = {
        {Line(kCmdCondition, {0, 3, 1, 0, 0, 2}), {{0, true}, {kCmdConditionElse, true}}, kCmdConditionEnd},
        {Line(kCmdBattleCondition, {0, 2, 0, 0, 0, 255}), {{0, false}, {kCmdBattleConditionElse, true}}, kCmdBattleConditionEnd},
        {Line(kCmdShop, {0, 0, 2, 0}), {{20720, true}, {20721, false}}, 20722},
        {Line(kCmdInn, {0, 50, 7}), {{20730, false}, {20731, true}}, 20732},
        {Line(kCmdBattle, {0, 1, 0, 5, 0}), {{20710, true}, {20711, true}}, 20713},
        {Line(kCmdBattle, {0, 1, 0, 0, 3}), {{20710, false}, {20712, true}}, 20713},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Head.Code);
        TZynEventScriptList block;
        block.Add(c.Head);
        for (const TBranch& branch : c.Branches) {
            // Code 0 writes no branch line, since the first body of a condition follows its head
            // directly.
            if (branch.Code != 0)
                block.Add(Line(branch.Code));
            if (branch.Body)
                block.Add(Line(kCmdMessage, {}, "Salut", 1));
            // Even a branch without a message holds this empty line, so a branch that was read
            // leaves a body with at least one line.
            block.Add(Line(kCmdEmpty, {}, {}, 1));
        }
        block.Add(Line(c.End));
        TCommandBodies collected;
        CollectBodies(block, collected);
        TZynEventScriptList rebuilt;
        AppendCommand(rebuilt, c.Head, collected);
        EXPECT_EQ(Dump(rebuilt), Dump(block));
    }
}

TEST(EventCommands, ChoiceBodiesAndTextsSurviveAnEdit)
{
    TCommandBodies bodies;
    FillNestedBody(bodies.Body[1]);
    FillNestedBody(bodies.Body[4]);
    TZynEventScriptList block;
    // Bodies are addressed by branch index, with slot 4 for the cancel branch. Slots 0 and 2 stay
    // empty here and get just their closing line, and slot 3 is unused as there are three choices.
    AppendChoice(block, {"Oui", "Non", "Peut-être", ""}, 5, bodies);
    EXPECT_EQ(ChoiceTexts(block), (std::array<std::string, 4>{"Oui", "Non", "Peut-être", ""}));

    TCommandBodies collected;
    CollectBodies(block, collected);
    // The bodies come back under the indexes they were given, the cancel body at 4 although its
    // branch is the fourth in the block.
    EXPECT_EQ(Shape(collected.Body[1]), kNestedAtDepth1);
    EXPECT_EQ(Shape(collected.Body[0]), "10:1");
    EXPECT_EQ(Shape(collected.Body[4]), kNestedAtDepth1);

    // Cancelling now selects choice 1: the cancel branch and its body go.
    TZynEventScriptList edited;
    AppendChoice(edited, ChoiceTexts(block), 1, collected);
    EXPECT_EQ(Shape(edited), std::string("10140:0 20140:0 10:1 20140:0 ") + kNestedAtDepth1 +
                                 " 20140:0 10:1 20141:0");
}

TEST(EventCommands, CollectDropsLinesThatNoBranchOpens)
{
    TZynEventScriptList block;
    block.Add(Line(kCmdShop, {0, 0, 1, 0}, {}, 1));
    block.Add(Line(kCmdWait, {1}, {}, 2));  // before any branch line
    block.Add(Line(kCmdShopTrade, {}, {}, 1));
    block.Add(Line(kCmdEmpty, {}, {}, 2));
    block.Add(Line(kCmdShopEnd, {}, {}, 1));
    block.Add(Line(kCmdWait, {2}, {}, 2));  // after the end line
    TCommandBodies bodies;
    CollectBodies(block, bodies);
    // Both stray lines are gone, and the collected line keeps the depth 2 it was read at; moving
    // it is left to AppendCommand.
    EXPECT_EQ(Shape(bodies.Body[0]), "10:2");
    EXPECT_EQ(bodies.Body[1].Count(), 0);

    TZynEventScriptList empty;
    // bodies still holds the shop's line from the call above. Collecting from an empty list must
    // clear it, so one TCommandBodies can be reused.
    CollectBodies(empty, bodies);
    EXPECT_EQ(bodies.Body[0].Count(), 0);
}

TEST(EventCommands, ExtentCoversHeadFollowersAndBodies)
{
    // Every layout, with nested bodies, placed in a script between two commands at depth 1.
    TCommandBodies nested;
    FillNestedBody(nested.Body[0]);
    FillNestedBody(nested.Body[1]);
    FillNestedBody(nested.Body[2]);
    FillNestedBody(nested.Body[4]);
    std::vector<std::unique_ptr<TZynEventScriptList>> blocks;
    auto add = [&]() -> TZynEventScriptList& {
        // emplace_back returns the new pointer, which is followed to the list itself. The lists
        // live on the heap, so they stay where they are when the vector grows.
        return *blocks.emplace_back(std::make_unique<TZynEventScriptList>());
    };
    AppendChoice(add(), {"A", "B", "", ""}, 5, nested);
    AppendCommand(add(), Line(kCmdBattle, {0, 1, 0, 2, 1}), nested);
    AppendCommand(add(), Line(kCmdShop, {0, 0, 1, 0}), nested);
    AppendCommand(add(), Line(kCmdInn, {0, 0, 1}), nested);
    AppendCommand(add(), Line(kCmdCondition, {0, 1, 0, 0, 0, 1}), nested);
    AppendCommand(add(), Line(kCmdCondition, {0, 1, 0, 0, 0, 0}), nested);
    AppendCommand(add(), Line(kCmdLoop), nested);
    AppendCommand(add(), Line(kCmdBattleCondition, {0, 1, 0, 0, 0, 1}), nested);
    const std::string texts[] = {"a", "b", "c"};
    AppendTextCommand(add(), kCmdMessage, texts);
    AppendTextCommand(add(), kCmdComment, texts);
    AppendCommand(add(), Line(kCmdWait, {3}), nested);

    for (const auto& block : blocks) {
        TZynEventScriptList script;
        script.Add(Line(kCmdLoop));
        script.Add(Line(kCmdWait, {1}, {}, 1));
        script.Add(Line(kCmdEmpty, {}, {}, 1));
        script.Add(Line(kCmdLoopEnd));
        script.Add(Line(kCmdEnd));
        script.InsertLines(2, *block, 0);  // before the loop body's empty line
        const int32_t head = 2;
        // The block starts at index 2, behind the loop head and the wait. Its extent must stop
        // before the empty line that closes the loop body, whatever the block ends with.
        EXPECT_EQ(CommandExtent(script, head), block->Count()) << Shape(script);
        EXPECT_EQ(CommandExtent(script, 1), 1);
        // The outer loop reaches from its head through its end line, which is the whole script
        // except the closing end mark.
        EXPECT_EQ(CommandExtent(script, 0), script.Count() - 1);
        // Every head inside the block agrees with its own extent in the block alone.
        for (int32_t i = 1; i < block->Count(); ++i) {
            // Followers are skipped, as an extent is asked for at a head. The empty lines have
            // code 10, below the bound, and are compared too.
            if (block->GetLine(i)->Code < kFirstFollowerCode) {
                EXPECT_EQ(CommandExtent(script, head + i), CommandExtent(*block, i)) << i;
            }
        }
    }
    // The nested condition of a body ends before the body's empty line.
    TZynEventScriptList body;
    FillNestedBody(body);
    // Of the six lines the condition takes five, through its end line; the message at index 1
    // takes itself and its continuation line, and the last empty line stands for itself.
    EXPECT_EQ(CommandExtent(body, 0), 5);
    EXPECT_EQ(CommandExtent(body, 1), 2);
    EXPECT_EQ(CommandExtent(body, 5), 1);
}
