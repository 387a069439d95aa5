#include "events/ED_Event.h"

#include <map>

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "controls/ButtonList.h"
#include "events/EvCmdList.h"
#include "events/EventCommands.h"
#include "events/ScriptList.h"
#include "events/ScriptPage.h"
#include "platform/Clipboard.h"
#include "platform/qt/QtStrings.h"
#include "tests/events/EventLines.h"
#include "tests/events/StandInDialogs.h"
#include "tests/shell/ShellDialogs.h"

namespace {

// The fixture creates the map's event under this id, and Open looks it up by the same id and
// dereferences the result, so the two have to agree.
constexpr int32_t kEventId = 7;

TZynEventScriptLine At(int32_t indent, int32_t code, std::vector<int32_t> params = {})
{
    // The text stays empty, since these tests tell lines apart by depth and code: At(1, kCmdEmpty)
    // reads "1:10" in a line shape.
    return Line(code, std::move(params), {}, indent);
}

// A clipboard of this test alone.
class TTestClipboard : public IClipboard {
public:
    bool HasFormat(uint32_t format) override { return FData.contains(format); }
    std::optional<std::string> GetData(uint32_t format, uint64_t maxSize) override
    {
        const auto found = FData.find(format);
        if (found == FData.end())
            return std::nullopt;
        // The caller's limit is checked before the bytes are handed out. A format not held has
        // already given nullopt, so an absent block differs from an empty one.
        CheckClipboardSize(found->second.size(), maxSize);
        return found->second;
    }
    void SetData(uint32_t format, const std::string& bytes) override
    {
        // Clearing first leaves one format at most, so a new copy replaces whatever was copied
        // before it, also when the formats differ.
        FData.clear();
        FData[format] = bytes;
    }

private:
    std::map<uint32_t, std::string> FData;
};

// The event editor on event 7 of a map, its first page holding a given script, with stand-ins
// for the command dialogs.
class EDEventScriptTest : public ::testing::Test {
protected:
    EDEventScriptTest()
    {
        SetClipboard(&Board);
        Data.Reset();
        DBSystem->FormatVersion = 2003;
        DBSwitch->SetCount(3);
        EXPECT_TRUE(Data.SaveToProject());
        Tree.AddItem(0, 1);
        Tree.CurrentId = 1;
        Map.Events.GetOrCreate(kEventId)->Name = "Coffre";
    }
    // This body runs before the members are destroyed, so the pointer to Board is taken back while
    // Board still exists.
    ~EDEventScriptTest() override { SetClipboard(nullptr); }

    // Script is the page's lines before its end line.
    std::unique_ptr<TFormEDEvent> Open(const std::vector<TZynEventScriptLine>& script)
    {
        // Owner is the Qt parent, but the unique_ptr frees the form when the test body ends,
        // before Owner goes. A deleted child leaves its parent's list, so it is not freed twice.
        auto form = std::make_unique<TFormEDEvent>(&Owner);
        form->MapTree = &Tree;
        form->Map = &Map;
        form->EventId = kEventId;
        form->Event().Assign(*Map.Events.FindItem(kEventId));
        TZynEventScriptList& commands = form->Event().Pages.GetOrCreate(1)->Commands;
        // A fresh page already holds an end line; without this the given lines would come after
        // it.
        commands.Clear();
        for (const TZynEventScriptLine& line : script)
            commands.Add(line);
        commands.Add(At(0, kCmdEnd));
        // Apply goes off once the script is in place, so that Modified reports what the test
        // itself does from here on.
        form->SetApplyEnabled(false);
        form->show();
        return form;
    }

    // Goes through CurrentPage, so after a tab change this is the script of the page now shown.
    static TZynEventScriptList& Script(TFormEDEvent& form) { return form.CurrentPage()->Commands; }
    static bool Modified(TFormEDEvent& form) { return Control<QPushButton>(form, "ButtonApply")->isEnabled(); }

    // The rows show the script's lines, one a line.
    static void ExpectRowsMatchLines(TFormEDEvent& form)
    {
        const TZynEventScriptList& lines = Script(form);
        // Asserted, not just expected, because the loop reads a row for every script line and
        // would run past a shorter list.
        ASSERT_EQ(form.ScriptList->Count(), lines.Count());
        for (int32_t i = 0; i < lines.Count(); ++i)
            EXPECT_EQ(form.ScriptList->Items().at(i), ToQString(form.Converter.GetLineText(*lines.GetLine(i)))) << i;
    }

    // Presses the chooser's button of Index as the user does.
    static void ChooseCommand(TFormEvCmdList& chooser, int index)
    {
        // One index names both page and button: the quotient is the page, the remainder the button
        // on it. The lists' names count from 1, so page 0 holds ButtonList1.
        const int page = index / TFormEvCmdList::kButtonsPerPage;
        Control<QTabWidget>(chooser, "PageControl1")->setCurrentIndex(page);
        auto* list = Control<TButtonList>(chooser, ("ButtonList" + std::to_string(page + 1)).c_str());
        list->SetFocusIndex(index % TFormEvCmdList::kButtonsPerPage);
        list->Click();
    }

    static void PutOnClipboard(const std::vector<TZynEventScriptLine>& block)
    {
        TZynEventScriptList lines;
        for (const TZynEventScriptLine& line : block)
            lines.Add(line);
        lines.CopyToClipboard();
    }

    static std::vector<std::string> ClipboardShape()
    {
        // Reads the block into a list of its own, so looking at the clipboard leaves the editor's
        // script as it is.
        TZynEventScriptList lines;
        EXPECT_TRUE(lines.PasteFromClipboard());
        return LineShapes(lines);
    }

    static void Activate(TFormEDEvent& form)
    {
        form.activateWindow();
        // Focus needs an active window. A failed assertion leaves only this helper, so the test
        // itself would still go on.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        form.ScriptList->setFocus();
    }

    TTestClipboard Board;
    // Declared before Data, so it is built first and destroyed after it: the project is there for
    // as long as the database is.
    TProjectFixture Project;
    TZynDataBase Data;
    TZynMapTree Tree;
    TZynMap Map{1};
    QWidget Owner;
};

TEST_F(EDEventScriptTest, InsertPutsTheNewCommandAtTheSelectedLinesDepth)
{
    struct TCase {
        const char* Name;
        int Button;
        std::vector<TZynEventScriptLine> Written;
        std::vector<std::string> Script;
        int CurrentRow;  // the body's first line, or the line selected before
    };
    // Row 1 stands at depth 1, so lines written at depths 0, 1, 0 are stored at 1, 2, 1. The
    // condition then selects row 1 + 1 = 2, its body's first line; the two message lines push the
    // money line from row 1 to row 3, and the selection goes with it.
    const TCase cases[] = {
        {"a condition steps into its body",
         79,
         {At(0, kCmdCondition), At(1, kCmdEmpty), At(0, kCmdConditionEnd)},
         {"0:12010", "1:12010", "2:10", "1:22011", "1:10310", "1:10", "0:22011", "0:0"},
         2},
        {"a message stays on the line selected before",
         0,
         {At(0, kCmdMessage), At(0, kCmdMessageLine)},
         {"0:12010", "1:10110", "1:20110", "1:10310", "1:10", "0:22011", "0:0"},
         3},
    };
    for (const TCase& c : cases) {
        auto form = Open({At(0, kCmdCondition), At(1, kCmdMoney), At(1, kCmdEmpty), At(0, kCmdConditionEnd)});
        form->ScriptList->SetItemIndex(1);
        StandInAnswer = WriteLines(c.Written);
        // The list outlives a round of the loop; without clearing, the second round would count
        // two runs.
        StandInRuns.clear();
        WhenShown<TFormEvCmdList>([&](TFormEvCmdList& chooser) {
            EXPECT_EQ(chooser.parentWidget(), form.get());
            EXPECT_EQ(chooser.Lines.Count(), 0);
            ChooseCommand(chooser, c.Button);
        });
        form->Script->Menu.Menu_EventCommand_Insert->trigger();
        EXPECT_EQ(LineShapes(Script(*form)), c.Script) << c.Name;
        EXPECT_EQ(form->ScriptList->ItemIndex(), c.CurrentRow) << c.Name;
        ExpectRowsMatchLines(*form);
        EXPECT_TRUE(Modified(*form)) << c.Name;
        // Asserted because the checks below read the first run.
        ASSERT_EQ(StandInRuns.size(), 1u);
        EXPECT_EQ(StandInRuns[0].EventId, kEventId);
        EXPECT_EQ(StandInRuns[0].Event, &form->Event());
        EXPECT_EQ(StandInRuns[0].Map, &Map);
        EXPECT_EQ(StandInRuns[0].MapTree, &Tree);
    }
}

// Two cancels follow each other: the command dialog is refused but reports a database change, then
// the chooser itself is cancelled. The report still has to reach the form, which turns Apply on
// although the script is the same.
TEST_F(EDEventScriptTest, ACancelledChooserChangesNoLineButKeepsTheDatabaseChange)
{
    auto form = Open({At(0, kCmdMoney)});
    StandInAnswer = [](TFormEvCmdBase& dialog) {
        dialog.DataChanged = true;
        return false;
    };
    form->ScriptList->SetItemIndex(0);
    WhenShown<TFormEvCmdList>([](TFormEvCmdList& chooser) {
        ChooseCommand(chooser, 5);
        Control<QPushButton>(chooser, "ButtonCancel")->click();
    });
    form->Script->Menu_EventCommand_InsertClick();
    EXPECT_EQ(LineShapes(Script(*form)), (std::vector<std::string>{"0:10310", "0:0"}));
    EXPECT_TRUE(form->DataBaseChanged);
    EXPECT_TRUE(Modified(*form));
    ExpectRowsMatchLines(*form);
}

// Selecting the condition's first line takes its body and closing line too, so rows 1 to 4 go to
// the dialog and its six lines replace those four: the script grows from seven lines to nine.
TEST_F(EDEventScriptTest, EditReplacesTheWholeSelectedCommand)
{
    auto form = Open({At(0, kCmdMoney), At(0, kCmdCondition, {0}), At(1, kCmdWait), At(1, kCmdEmpty),
                      At(0, kCmdConditionEnd), At(0, kCmdParty)});
    form->ScriptList->SetItemIndex(1);
    std::vector<std::string> given;
    StandInAnswer = [&](TFormEvCmdBase& dialog) {
        // Recorded before WriteLines overwrites the dialog's lines, which until then are the ones
        // the editor handed over.
        given = LineShapes(*dialog.Lines);
        return WriteLines({At(0, kCmdCondition, {5}), At(1, kCmdWait), At(1, kCmdEmpty), At(0, kCmdConditionElse),
                           At(1, kCmdEmpty), At(0, kCmdConditionEnd)})(dialog);
    };
    form->Script->Menu.Menu_EventCommand_Edit->trigger();
    EXPECT_EQ(given, (std::vector<std::string>{"0:12010", "1:11410", "1:10", "0:22011"}));
    EXPECT_EQ(LineShapes(Script(*form)), (std::vector<std::string>{"0:10310", "0:12010", "1:11410", "1:10", "0:22010",
                                                             "1:10", "0:22011", "0:10330", "0:0"}));
    // Line shapes leave parameters out, so the new value 5 needs a check of its own.
    EXPECT_EQ(Script(*form).GetLine(1)->GetParam(0), 5);
    EXPECT_EQ(form->ScriptList->ItemIndex(), 1);
    ExpectRowsMatchLines(*form);
    EXPECT_TRUE(Modified(*form));
}

TEST_F(EDEventScriptTest, EditingACommandWithoutItsDialogChangesNothing)
{
    auto form = Open({At(0, kCodeWithoutDialog), At(0, kCmdCallCommonEvent)});
    // Both rows are tried on one form, so the single comparison afterwards covers the two commands
    // together.
    for (const int row : {0, 1}) {
        form->ScriptList->SetItemIndex(row);
        form->Script->Menu_EventCommand_EditClick();
    }
    EXPECT_EQ(LineShapes(Script(*form)), (std::vector<std::string>{"0:11560", "0:1005", "0:0"}));
    EXPECT_TRUE(StandInRuns.empty());
    EXPECT_FALSE(Modified(*form));
}

TEST_F(EDEventScriptTest, CopiedLinesPastedIntoABodyTakeItsDepth)
{
    auto form = Open({At(0, kCmdMoney), At(0, kCmdCondition), At(1, kCmdEmpty), At(0, kCmdConditionEnd)});
    form->ScriptList->SetItemIndex(1);
    form->Script->Menu_EventCommand_CopyClick();
    EXPECT_EQ(ClipboardShape(), (std::vector<std::string>{"0:12010", "1:10", "0:22011"}));
    EXPECT_FALSE(Modified(*form));

    // Row 2 is at depth 1, so the copied depths 0, 1, 0 become 1, 2, 1. Three lines go in before
    // it, which moves the selected line from row 2 to row 5.
    form->ScriptList->SetItemIndex(2);
    form->Script->Menu_EventCommand_PasteClick();
    EXPECT_EQ(LineShapes(Script(*form)),
              (std::vector<std::string>{"0:10310", "0:12010", "1:12010", "2:10", "1:22011", "1:10", "0:22011", "0:0"}));
    EXPECT_EQ(form->ScriptList->ItemIndex(), 5);  // the body's empty line, where the paste went
    ExpectRowsMatchLines(*form);
    EXPECT_TRUE(Modified(*form));
}

// A message and its continuation line are one command, so cutting row 0 removes two rows. The row
// number stays the same and therefore names the line that followed.
TEST_F(EDEventScriptTest, CutAndDeleteRemoveTheSelectedCommandAndSelectTheNextLine)
{
    auto form = Open({At(0, kCmdMessage), At(0, kCmdMessageLine), At(0, kCmdMoney), At(0, kCmdParty)});
    form->ScriptList->SetItemIndex(0);
    form->Script->Menu_EventCommand_CutClick();
    EXPECT_EQ(ClipboardShape(), (std::vector<std::string>{"0:10110", "0:20110"}));
    EXPECT_EQ(LineShapes(Script(*form)), (std::vector<std::string>{"0:10310", "0:10330", "0:0"}));
    EXPECT_EQ(form->ScriptList->ItemIndex(), 0);
    EXPECT_TRUE(Modified(*form));

    form->ScriptList->SetItemIndex(1);
    form->Script->Menu_EventCommand_DeleteClick();
    EXPECT_EQ(LineShapes(Script(*form)), (std::vector<std::string>{"0:10310", "0:0"}));
    EXPECT_EQ(form->ScriptList->ItemIndex(), 1);
    ExpectRowsMatchLines(*form);
    // Deleting is no copy: the clipboard still holds the message cut earlier.
    EXPECT_EQ(ClipboardShape(), (std::vector<std::string>{"0:10110", "0:20110"}));
}

TEST_F(EDEventScriptTest, KeysActOnNoCommandUntilTheUserChoosesOne)
{
    auto form = Open({At(0, kCmdMoney), At(0, kCmdParty)});
    TZynEventScriptList money;
    money.Add(At(0, kCmdMoney));
    // Inserted at the front, the line comes before the page's own end line; that makes two lines
    // here against three on the first page.
    form->Event().Pages.GetOrCreate(2)->Commands.InsertLines(0, money, 0);
    form->FormShow();  // the second page's tab
    Activate(*form);
    // The second page comes first, so that going back to index 0 is a real tab change and the
    // first page is tested after one too.
    for (int page : {1, 0}) {
        Control<QTabBar>(*form, "Foundation")->setCurrentIndex(page);
        form->ScriptList->setFocus();
        EXPECT_EQ(form->ScriptList->ItemIndex(), -1) << page;
        EXPECT_EQ(form->ScriptList->SelStart(), -1) << page;
        QTest::keyClick(form->ScriptList, Qt::Key_Delete);
        QTest::keyClick(form->ScriptList, Qt::Key_X, Qt::ControlModifier);
        EXPECT_EQ(Script(*form).Count(), page == 0 ? 3 : 2) << page;
        EXPECT_FALSE(Modified(*form)) << page;
    }
    // Down chooses the first command; Del then removes that one.
    QTest::keyClick(form->ScriptList, Qt::Key_Down);
    EXPECT_EQ(form->ScriptList->SelStart(), 0);
    QTest::keyClick(form->ScriptList, Qt::Key_Delete);
    EXPECT_EQ(LineShapes(Script(*form)), (std::vector<std::string>{"0:10330", "0:0"}));
}

TEST_F(EDEventScriptTest, PasteTakesOnlyWhatAMapEventCanRun)
{
    struct TCase {
        const char* Name;
        std::vector<TZynEventScriptLine> Block;
        std::vector<std::string> Script;
        bool Modified;
    };
    // In the first case six lines are offered and one stays: the battle condition goes with its
    // body and closing line, and the page keeps its own end line. The last two cases refuse the
    // whole block, so Apply stays off.
    const TCase cases[] = {
        {"battle-only commands and the end line go",
         {At(0, kCmdMonsterHp), At(0, kCmdBattleCondition), At(1, kCmdEmpty), At(0, kCmdBattleConditionEnd),
          At(0, kCmdSwitches), At(0, kCmdEnd)},
         {"0:10210", "0:10310", "0:0"},
         true},
        {"a block filtered to nothing still counts as pasted", {At(0, kCmdEndBattle)}, {"0:10310", "0:0"}, true},
        {"a block that begins inside a command is ignored",
         {At(0, kCmdMessageLine), At(0, kCmdSwitches)},
         {"0:10310", "0:0"},
         false},
        {"a block that climbs above its first line is ignored",
         {At(1, kCmdSwitches), At(0, kCmdParty)},
         {"0:10310", "0:0"},
         false},
    };
    for (const TCase& c : cases) {
        auto form = Open({At(0, kCmdMoney)});
        form->ScriptList->SetItemIndex(0);
        PutOnClipboard(c.Block);
        form->Script->Menu_EventCommand_PasteClick();
        EXPECT_EQ(LineShapes(Script(*form)), c.Script) << c.Name;
        EXPECT_EQ(Modified(*form), c.Modified) << c.Name;
        ExpectRowsMatchLines(*form);
    }
}

TEST_F(EDEventScriptTest, AClipboardWithoutReadableLinesPastesNothing)
{
    auto form = Open({At(0, kCmdMoney)});
    form->ScriptList->SetItemIndex(0);
    form->Script->Menu_EventCommand_PasteClick();
    // The length is given because the bytes contain zeros; without it the string would end after
    // its first byte.
    Board.SetData(kClipboardScriptLines, std::string("\x01\x00\x00\x00\x80", 5));  // a cut-short number
    EXPECT_NO_THROW(form->Script->Menu_EventCommand_PasteClick());
    EXPECT_EQ(LineShapes(Script(*form)), (std::vector<std::string>{"0:10310", "0:0"}));
    EXPECT_FALSE(Modified(*form));
}

TEST_F(EDEventScriptTest, TheMenuFollowsTheSelectionWhenItOpens)
{
    // With lines ready to paste, the Paste entry depends on the selection alone.
    PutOnClipboard({At(0, kCmdMoney)});
    // Gives one character per entry in the order listed, after the popup handler has reckoned the
    // states anew: "1---1--" means that only Insert and Paste are allowed.
    const auto enabled = [](TFormEDEvent& form) {
        form.Script->PopupMenu1Popup();
        const TScriptMenu& menu = form.Script->Menu;
        std::string entries;
        for (const QAction* entry : {menu.Menu_EventCommand_Insert, menu.Menu_EventCommand_Edit,
                                     menu.Menu_EventCommand_Cut, menu.Menu_EventCommand_Copy,
                                     menu.Menu_EventCommand_Paste, menu.Menu_EventCommand_Delete,
                                     menu.Menu_EventCommand_SelectAll})
            entries += entry->isEnabled() ? "1" : "-";
        return entries;
    };
    // A page opens with no current row: even its end line alone allows nothing until chosen.
    auto empty = Open({});
    EXPECT_EQ(enabled(*empty), "-------");
    empty->ScriptList->SetItemIndex(0);
    EXPECT_EQ(enabled(*empty), "1---1--");
    // A continuation line alone selects nothing.
    auto message = Open({At(0, kCmdMessage), At(0, kCmdMessageLine)});
    message->ScriptList->SetItemIndex(1);
    EXPECT_EQ(enabled(*message), "------1");
    message->ScriptList->SetItemIndex(0);
    EXPECT_EQ(enabled(*message), "1111111");
}

TEST_F(EDEventScriptTest, SelectAllLeavesTheEndLineOut)
{
    auto form = Open({At(0, kCmdMoney), At(0, kCmdCondition), At(1, kCmdEmpty), At(0, kCmdConditionEnd)});
    form->Script->Menu_EventCommand_SelectAllClick();
    EXPECT_EQ(form->ScriptList->SelStart(), 0);
    // The end of the selection is inclusive: of rows 0 to 4, the end line at row 4 stays out.
    EXPECT_EQ(form->ScriptList->SelEnd(), 3);
    form->Script->PopupMenu1Popup();
    EXPECT_TRUE(form->Script->Menu.Menu_EventCommand_Copy->isEnabled());
    EXPECT_FALSE(form->Script->Menu.Menu_EventCommand_Insert->isEnabled());
}

// Each part lets the menu handler reckon its states on one row and presses the key on another. A
// key that trusted the menu's last states would remove the end line or refuse the copy.
TEST_F(EDEventScriptTest, KeysActByTheStatesOfTheMomentTheyArePressed)
{
    auto form = Open({At(0, kCmdMoney), At(0, kCmdParty)});
    // The menu was last reckoned on a command, then the end line is selected: Del removes nothing.
    form->ScriptList->SetItemIndex(0);
    form->Script->PopupMenu1Popup();
    form->ScriptList->SetItemIndex(2);
    QTest::keyClick(form->ScriptList, Qt::Key_Delete);
    EXPECT_EQ(Script(*form).Count(), 3);
    // Reckoned on the end line, where nothing can be copied; then a command is selected.
    form->Script->PopupMenu1Popup();
    form->ScriptList->SetItemIndex(1);
    QTest::keyClick(form->ScriptList, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(ClipboardShape(), std::vector<std::string>{"0:10330"});
    QTest::keyClick(form->ScriptList, Qt::Key_Delete);
    EXPECT_EQ(LineShapes(Script(*form)), (std::vector<std::string>{"0:10310", "0:0"}));

    // Space edits, Enter inserts; the window stays open.
    StandInAnswer = WriteLines({At(0, kCmdMoney, {9})});
    form->ScriptList->SetItemIndex(0);
    QTest::keyClick(form->ScriptList, Qt::Key_Space);
    EXPECT_EQ(Script(*form).GetLine(0)->GetParam(0), 9);
    WhenShown<TFormEvCmdList>([](TFormEvCmdList& chooser) { chooser.reject(); });
    QTest::keyClick(form->ScriptList, Qt::Key_Return);
    // In a dialog Return can also press the default button; a window still open shows that the
    // list took the key.
    EXPECT_TRUE(form->isVisible());
    // The one run is the edit by Space; the chooser opened by Return was closed before a command
    // was picked.
    EXPECT_EQ(StandInRuns.size(), 1u);
}

TEST_F(EDEventScriptTest, ADoubleClickInsertsOnlyWhereInsertIsAllowed)
{
    auto form = Open({At(0, kCmdMoney), At(0, kCmdParty)});
    form->ScriptList->SetItemIndex(0);
    // The second argument extends the selection from row 0 instead of moving it.
    form->ScriptList->SetItemIndex(1, true);  // two commands
    emit form->ScriptList->OnDblClick();      // no chooser opens: the test would wait on it

    form->ScriptList->SetItemIndex(0);
    bool opened = false;
    WhenShown<TFormEvCmdList>([&](TFormEvCmdList& chooser) {
        opened = true;
        chooser.reject();
    });
    emit form->ScriptList->OnDblClick();
    EXPECT_TRUE(opened);
}

TEST_F(EDEventScriptTest, TheMenuOpensOnTheRightButtonsReleaseAndOnTheMenuKey)
{
    auto form = Open({At(0, kCmdMoney), At(0, kCmdParty)});
    QMenu* menu = form->Script->Menu.PopupMenu1;
    // The rows are drawn on the scroll area's viewport, so mouse events have to be sent there and
    // not to the list.
    QWidget* rows = form->ScriptList->viewport();
    const QPoint point(10, form->ScriptList->LineRect(1).center().y());
    QTest::mousePress(rows, Qt::RightButton, {}, point);
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(form->ScriptList->ItemIndex(), 1);
    QTest::mouseRelease(rows, Qt::RightButton, {}, point);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(form->Script->Menu.Menu_EventCommand_Delete->isEnabled());
    menu->hide();

    QTest::keyClick(form->ScriptList, Qt::Key_Menu);
    ASSERT_TRUE(menu->isVisible());
    // Moved left where the screen ends.
    EXPECT_EQ(menu->pos().y(), form->ScriptList->mapToGlobal(QPoint(0, 0)).y());
    menu->hide();
}

TEST_F(EDEventScriptTest, TheWheelOverTheWindowScrollsTheFocusedListARowANotch)
{
    // Enough lines that the list has something to scroll.
    std::vector<TZynEventScriptLine> many(60, At(0, kCmdMoney));
    auto form = Open(many);
    Activate(*form);
    QWidget* elsewhere = Control<QComboBox>(*form, "ComboBoxD");
    // The wheel is turned over another control, in angle units where 120 make one notch of a usual
    // mouse.
    const auto turn = [&](int delta) {
        QWheelEvent wheel(QPointF(5, 5), elsewhere->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(elsewhere, &wheel);
    };
    turn(-120);
    turn(-120);
    EXPECT_EQ(form->ScriptList->TopIndex(), 2);
    // Half a notch moves nothing yet but is kept: with the next half it makes 120, and the top row
    // goes from 2 to 1.
    turn(60);
    EXPECT_EQ(form->ScriptList->TopIndex(), 2);
    turn(60);
    EXPECT_EQ(form->ScriptList->TopIndex(), 1);
    // The box under the pointer must not take the wheel as a choice of its own.
    EXPECT_EQ(Control<QComboBox>(*form, "ComboBoxD")->currentIndex(), 0);
}

TEST_F(EDEventScriptTest, PageKeysMoveByCommandsInTheListAndElseFocusIt)
{
    std::vector<TZynEventScriptLine> many(60, At(0, kCmdMoney));
    auto form = Open(many);
    Activate(*form);
    const int half = form->ScriptList->VisibleLineCount() / 2;
    QTest::keyClick(form->ScriptList, Qt::Key_PageDown);
    // With 20 lines visible, the first press would land on row 11.
    EXPECT_EQ(form->ScriptList->ItemIndex(), half + 1);
    QTest::keyClick(form->ScriptList, Qt::Key_PageUp);
    EXPECT_EQ(form->ScriptList->ItemIndex(), 0);

    // From another control the key only brings the focus to the list; the current row stays where
    // it was.
    QWidget* elsewhere = Control<QWidget>(*form, "OverEdit1");
    elsewhere->setFocus();
    QTest::keyClick(elsewhere, Qt::Key_PageDown);
    EXPECT_TRUE(form->ScriptList->hasFocus());
    EXPECT_EQ(form->ScriptList->ItemIndex(), 0);
}

}  // namespace
