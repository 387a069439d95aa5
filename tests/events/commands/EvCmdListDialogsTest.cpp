// The chooser finds the command dialogs that the program holds through their registration.
#include "events/EvCmdList.h"

#include <QTabWidget>

#include "controls/ButtonList.h"
#include "events/EventCommands.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

using EvCmdListDialogsTest = CommandDialogTest;

TEST_F(EvCmdListDialogsTest, EveryRegisteredDialogHasItsButtonAndNoOtherButtonWorks)
{
    TFormEvCmdList chooser(&Owner);
    const auto buttons = CommandButtons();
    for (size_t index = 0; index < buttons.size(); ++index) {
        // The quotient is the page from 0 and the remainder below is the button on that page. The
        // lists are named from 1, hence the + 1.
        const int page = static_cast<int>(index) / TFormEvCmdList::kButtonsPerPage;
        auto* list = Control<TButtonList>(chooser, ("ButtonList" + std::to_string(page + 1)).c_str());
        const bool on = list->ButtonState(static_cast<int>(index) % TFormEvCmdList::kButtonsPerPage) != bstDisabled;
        EXPECT_EQ(on, HasCommandDialog(buttons[index].Code)) << buttons[index].Code;
    }
    // Dialogs that are linked in: their units register themselves.
    EXPECT_TRUE(HasCommandDialog(kCmdMessage));
    EXPECT_TRUE(HasCommandDialog(kCmdTeleport));
}

TEST_F(EvCmdListDialogsTest, ALoopClosesTheChooserAtOnceWithItsLines)
{
    TFormEvCmdList chooser(&Owner);
    chooser.MapTree = &Tree;
    chooser.Map = &Map;
    // This is arranged before exec, which does not return until the chooser closes.
    WhenShown<TFormEvCmdList>([](TFormEvCmdList& shown) {
        Control<QTabWidget>(shown, "PageControl1")->setCurrentIndex(2);
        auto* list = Control<TButtonList>(shown, "ButtonList3");
        // Click takes no index and acts on the focused button, so the focus has to be set first.
        list->SetFocusIndex(22);
        list->Click();
    });
    EXPECT_EQ(chooser.exec(), QDialog::Accepted);
    // A line reads as indent, code and parameters. The loop arrives as a whole block: its head, an
    // empty line one level deeper, and its end back at level 0.
    EXPECT_EQ(Dump(chooser.Lines), (std::vector<std::string>{"0:12210 []", "1:10 []", "0:22210 []"}));
}

TEST_F(EvCmdListDialogsTest, EditingABranchOpensNothing)
{
    TFormEvCmdList chooser(&Owner);
    // EditCommand must return false without a window, since no script is arranged here to answer
    // one.
    for (const int32_t code : {kCmdConditionElse, kCmdCallCommonEvent}) {
        SetLines(chooser.Lines, {Line(code)});
        EXPECT_FALSE(chooser.EditCommand()) << code;
    }
}

}  // namespace
