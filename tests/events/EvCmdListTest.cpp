#include "events/EvCmdList.h"

#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>

#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "controls/ButtonList.h"
#include "events/EventCommands.h"
#include "tests/events/EventLines.h"
#include "tests/events/StandInDialogs.h"
#include "tests/support/WindowTesting.h"

namespace {

class EvCmdListTest : public ::testing::Test {
protected:
    EvCmdListTest()
    {
        // Each context field gets a distinct value or address, so a dialog handed the wrong one is
        // noticed.
        Chooser.EventId = 7;
        Chooser.Event = &Event;
        Chooser.MapTree = &Tree;
        Chooser.Map = &Map;
    }

    // Pages count from 0 but the object names from 1, so page 2 is ButtonList3.
    TButtonList* List(int page) { return Control<TButtonList>(Chooser, ("ButtonList" + std::to_string(page + 1)).c_str()); }
    QTabWidget* Pages() { return Control<QTabWidget>(Chooser, "PageControl1"); }

    // Presses the button of Index as the user does: its page, then the button.
    void Press(int index)
    {
        // The running index splits into page and position by division and remainder. With 30
        // buttons a page, index 82 is page 2, position 22.
        Pages()->setCurrentIndex(index / TFormEvCmdList::kButtonsPerPage);
        TButtonList* list = List(index / TFormEvCmdList::kButtonsPerPage);
        // The list takes the position within its page, not the running index, and Click then acts
        // on the focused button.
        list->SetFocusIndex(index % TFormEvCmdList::kButtonsPerPage);
        list->Click();
    }

    TZynEventItem Event{7};
    TZynMapTree Tree;
    TZynMap Map{3};
    QWidget Owner;
    TFormEvCmdList Chooser{&Owner};
};

TEST_F(EvCmdListTest, ButtonsFollowTheCommandIndexOverEveryMapEventCommand)
{
    // A vector keeps the order, so this comparison fails on a swapped pair as well as on a missing
    // code.
    std::vector<int32_t> codes;
    for (const TCommandButton& button : CommandButtons())
        codes.push_back(button.Code);
    EXPECT_EQ(codes, std::vector<int32_t>(kChooserCodes.begin(), kChooserCodes.end()));

    // Order is dropped here on purpose: this side checks coverage, that each command flagged for
    // map events has a button and no other command has one.
    std::set<int32_t> mapCommands;
    for (const TEventCommandInfo& command : EventCommands())
        if (command.InMapEvents)
            mapCommands.insert(command.Code);
    EXPECT_EQ(std::set<int32_t>(codes.begin(), codes.end()), mapCommands);

    EXPECT_EQ(Chooser.windowTitle(), "Commandes d'évènement : ");
    EXPECT_EQ(Chooser.size(), QSize(479, 479));
    const QStringList tabs = {Pages()->tabText(0), Pages()->tabText(1), Pages()->tabText(2), Pages()->tabText(3)};
    EXPECT_EQ(tabs, QStringList({"Page 1", "Page 2", "Page 3", "Page 4"}));
    for (int page = 0; page < 4; ++page) {
        // Three full pages and a last one of 2 make 92 buttons. The last page keeps the same
        // 30-cell grid, as the next check shows.
        EXPECT_EQ(List(page)->Items().size(), page < 3 ? 30 : 2) << page;
        EXPECT_EQ(List(page)->Columns() * List(page)->Rows(), 30) << page;
    }
    EXPECT_EQ(List(0)->Items().at(0), "Message...");
    // Page 2, position 22 is running index 82, the button pressed further down to insert a loop.
    EXPECT_EQ(List(2)->Items().at(22), "Boucle");
    EXPECT_EQ(List(2)->Items().at(7), "Modifer le chipset de la carte...");
    EXPECT_EQ(List(3)->Items().at(1), "Changer les commandes de combat...");
}

TEST_F(EvCmdListTest, ACommandWithoutItsDialogHasItsButtonDisabled)
{
    const auto buttons = CommandButtons();
    for (size_t index = 0; index < buttons.size(); ++index) {
        const int page = static_cast<int>(index) / TFormEvCmdList::kButtonsPerPage;
        const int position = static_cast<int>(index) % TFormEvCmdList::kButtonsPerPage;
        // The state is read from the page's list, so the running index has to be split the same
        // way as in Press.
        const bool enabled = List(page)->ButtonState(position) != bstDisabled;
        EXPECT_EQ(enabled, buttons[index].Code != kCodeWithoutDialog) << buttons[index].Code;
    }
}

TEST_F(EvCmdListTest, EditDispatchesEachMapCommandToItsOwnDialogWithTheContext)
{
    for (const int32_t code : kChooserCodes) {
        // Cleared for each code, so that the single run found below belongs to it.
        StandInRuns.clear();
        StandInAnswer = WriteLines({Line(code, {1})});
        Chooser.Lines.Clear();
        Chooser.Lines.Add(Line(code, {0}));
        const bool edited = Chooser.EditCommand();
        if (code == kCodeWithoutDialog) {
            EXPECT_FALSE(edited);
            EXPECT_TRUE(StandInRuns.empty());
            continue;
        }
        EXPECT_TRUE(edited) << code;
        ASSERT_EQ(StandInRuns.size(), 1u) << code;
        const TStandInRun& run = StandInRuns[0];
        EXPECT_EQ(run.Code, code);
        EXPECT_EQ(run.Lines, &Chooser.Lines);
        EXPECT_EQ(run.EventId, 7);
        EXPECT_EQ(run.Event, &Event);
        EXPECT_EQ(run.MapTree, &Tree);
        EXPECT_EQ(run.Map, &Map);
        EXPECT_EQ(run.Owner, &Chooser);
        EXPECT_EQ(Chooser.Lines.GetLine(0)->GetParam(0), 1);
    }
    // Released after each run.
    EXPECT_TRUE(Chooser.findChildren<TFormEvCmdBase*>().empty());
}

TEST_F(EvCmdListTest, EditOpensNothingForLinesThatMapEventsDoNotEditThisWay)
{
    // Any dialog opened by mistake would overwrite the line with a message command and so change
    // the code checked below.
    StandInAnswer = WriteLines({Line(kCmdMessage)});
    // The end line, an empty line, battle-only commands (one with a dialog registered) and
    // continuation and branch lines.
    for (const int32_t code : {kCmdEnd, kCmdEmpty, kBattleCodeWithDialog, kCmdMonsterHp, kCmdMessageLine,
                               kCmdConditionElse, kCmdBattleConditionElse}) {
        Chooser.Lines.Clear();
        Chooser.Lines.Add(Line(code));
        EXPECT_FALSE(Chooser.EditCommand()) << code;
        EXPECT_EQ(Chooser.Lines.GetLine(0)->Code, code);
    }
    Chooser.Lines.Clear();
    EXPECT_FALSE(Chooser.EditCommand());
    EXPECT_TRUE(StandInRuns.empty());
}

TEST_F(EvCmdListTest, ACancelledDialogLeavesTheChooserOpenAndCarriesItsDatabaseChangeUp)
{
    // Counted so that the test shows the command dialog really ran; a press that did nothing would
    // also leave the chooser open.
    int asked = 0;
    StandInAnswer = [&](TFormEvCmdBase& dialog) {
        ++asked;
        dialog.DataChanged = true;  // a picker renamed switches, then Cancel
        return false;
    };
    WhenShown<TFormEvCmdList>([&](TFormEvCmdList& chooser) {
        Press(5);
        EXPECT_TRUE(chooser.isVisible());
        // The cancelled command dialog does not end the chooser, so exec returns only after this
        // click.
        Control<QPushButton>(chooser, "ButtonCancel")->click();
    });
    EXPECT_EQ(Chooser.exec(), QDialog::Rejected);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(Chooser.DataChanged);
    EXPECT_EQ(Chooser.Lines.Count(), 0);
    // The button is remembered on the press itself, even though the command was cancelled.
    EXPECT_EQ(LastCommandIndex, 5);
}

TEST_F(EvCmdListTest, AConfirmedDialogClosesTheChooserAndTheNextOneOpensOnItsButton)
{
    EXPECT_EQ(LastCommandIndex, 0);
    WhenShown<TFormEvCmdList>([&](TFormEvCmdList& chooser) {
        EXPECT_EQ(Pages()->currentIndex(), 0);
        EXPECT_EQ(List(0)->FocusIndex(), 0);
        EXPECT_EQ(chooser.focusWidget(), List(0));
        // Three lines are written at once, so the count of 3 below shows that the chooser keeps
        // everything a dialog produces, not just the first line.
        StandInAnswer = WriteLines({Line(kCmdLoop), Line(kCmdEmpty, {}, {}, 1), Line(kCmdLoopEnd)});
        Press(82);
    });
    EXPECT_EQ(Chooser.exec(), QDialog::Accepted);
    EXPECT_EQ(Chooser.Lines.Count(), 3);
    EXPECT_EQ(LastCommandIndex, 82);
    ASSERT_EQ(StandInRuns.size(), 1u);
    EXPECT_EQ(StandInRuns[0].Code, kCmdLoop);
    EXPECT_FALSE(Chooser.DataChanged);

    TFormEvCmdList next(&Owner);
    WhenShown<TFormEvCmdList>([](TFormEvCmdList& chooser) {
        // Searched in the new chooser, since List and Pages look in the fixture's one. Index 82
        // should reopen on page 2, position 22.
        auto* list = Control<TButtonList>(chooser, "ButtonList3");
        EXPECT_EQ(Control<QTabWidget>(chooser, "PageControl1")->currentIndex(), 2);
        EXPECT_EQ(list->FocusIndex(), 22);
        EXPECT_EQ(chooser.focusWidget(), list);
        chooser.reject();
    });
    next.exec();
}

TEST_F(EvCmdListTest, ADialogThatRaisesIsReleasedAndTheErrorReachesTheCaller)
{
    // The return type is spelled out because a body that just throws would be deduced as void,
    // while StandInAnswer has to yield a bool.
    StandInAnswer = [](TFormEvCmdBase&) -> bool { throw std::runtime_error("dialog failed"); };
    // EditCommand needs a line with a registered code; on an empty list it would return false and
    // nothing would throw.
    Chooser.Lines.Add(Line(kCmdMessage));
    EXPECT_THROW(Chooser.EditCommand(), std::runtime_error);
    EXPECT_TRUE(Chooser.findChildren<TFormEvCmdBase*>().empty());
}

}  // namespace
