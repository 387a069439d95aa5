/*
 * Tests the event editor outside its script commands: page tabs and buttons, conditions, settings,
 * preview, the pickers it opens, and how OK, Apply and Cancel treat changes. Open shows a window
 * on a copy of event 7, and its OnApply plays the owner's part by copying the edited event back to
 * the map. Tests work the controls by object name and read the page's fields, or set fields and
 * call a Show method to refresh the controls. A modal picker blocks the call that opens it, so
 * WhenModal is armed first. The Apply button tells whether a change was noticed.
 */
#include "events/ED_Event.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "TOV_RT/GR_ChipSet.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_MapTree.h"
#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "events/ED_MoveRoute.h"
#include "events/ScriptList.h"
#include "events/ScriptPage.h"
#include "platform/Clipboard.h"
#include "platform/MessageBox.h"
#include "shell/EventManager.h"
#include "shell/SelEvChar.h"
#include "shell/SelMusic.h"
#include "shell/SelSwitch.h"
#include "shell/ZynApplication.h"
#include "tests/events/EventLines.h"
#include "tests/shell/LayoutChecks.h"
#include "tests/shell/ShellDialogs.h"
#include "tests/support/MessageBoxScript.h"

namespace {

constexpr int32_t kEDEventEventId = 7;

// Puts Line before the first line of a script.
void PutFirst(TZynEventScriptList& script, TZynEventScriptLine line)
{
    TZynEventScriptList lines;
    lines.Add(std::move(line));
    // Inserting at the front keeps the page's end line last, where Add would put the new line
    // behind it.
    script.InsertLines(0, lines, 0);
}

// A project with its database saved, items "Clé" and "Epée", heroes "Alex" and "Brenda",
// switches S1 to S10, and a 20 x 15 map holding event 7 ("Coffre") at (3, 4).
class EDEventTest : public ::testing::Test {
protected:
    EDEventTest()
    {
        Data.Reset();
        DBSystem->FormatVersion = 2003;
        DBItem->SetCount(2);
        DBItem->GetItem(0)->Name = "Clé";
        DBItem->GetItem(1)->Name = "Epée";
        DBPlayer->SetCount(2);
        DBPlayer->GetItem(0)->Name = "Alex";
        DBPlayer->GetItem(1)->Name = "Brenda";
        DBSwitch->SetCount(10);
        // Switches are found here by id, counted from 1, while GetItem above takes rows counted
        // from 0.
        for (int32_t id = 1; id <= 10; ++id)
            DBSwitch->FindItem(id)->Name = "S" + std::to_string(id);
        // The saved state is what a cancelled edit goes back to, so the names above have to be in
        // the project before a window opens.
        EXPECT_TRUE(Data.SaveToProject());
        Map.Reset();
        Tree.AddItem(0, 1);
        Tree.CurrentId = 1;
        // Open and many of the checks dereference what FindItem gives for this id, so the event
        // has to exist in the map from the start.
        TZynEventItem* event = Map.Events.GetOrCreate(kEDEventEventId);
        event->Name = "Coffre";
        event->X = 3;
        event->Y = 4;
    }

    // The editor on a copy of the map's event, shown (not modally).
    std::unique_ptr<TFormEDEvent> Open(int32_t pages = 1)
    {
        // Freed by the unique_ptr at the end of the test body, before Owner; as a deleted child it
        // also leaves its Qt parent.
        auto form = std::make_unique<TFormEDEvent>(&Owner);
        form->MapTree = &Tree;
        form->Map = &Map;
        form->EventId = kEDEventEventId;
        form->Event().Assign(*Map.Events.FindItem(kEDEventEventId));
        // Page 1 comes with the event. Each further page gets a trigger from its id, so a page can
        // be recognised after it has moved: page 3 carries trigger 3. The remainder keeps the
        // value between 0 and 4 when a hundred pages are asked for.
        for (int32_t id = 2; id <= pages; ++id)
            form->Event().Pages.GetOrCreate(id)->Trigger = static_cast<uint8_t>(id % 5);
        // Called by OK and by Apply. Without this copy the map's event would stay as it was, since
        // the window edits its own.
        form->OnApply = [this](TEventEditorWindow* sender) {
            ++Applied;
            Map.Events.FindItem(kEDEventEventId)->Assign(sender->Event());
        };
        // Shown last, because showing fills the tabs and controls from the event set up above.
        form->show();
        return form;
    }

    template <class T>
    static T* Get(QWidget& form, const char* name)
    {
        return Control<T>(form, name);
    }
    static QTabBar* Tabs(QWidget& form) { return Get<QTabBar>(form, "Foundation"); }
    static bool Enabled(QWidget& form, const char* name) { return Get<QWidget>(form, name)->isEnabled(); }
    static void Choose(QWidget& form, const char* combo, int index)
    {
        QComboBox* box = Get<QComboBox>(form, combo);
        box->setCurrentIndex(index);
        // Qt sends activated for a choice by the user and not for setCurrentIndex, so the signal
        // is sent by hand to reach the editor's handler.
        emit box->activated(index);
    }
    static QStringList TabTexts(QWidget& form)
    {
        QStringList texts;
        for (int i = 0; i < Tabs(form)->count(); ++i)
            texts << Tabs(form)->tabText(i);
        return texts;
    }

    TProjectFixture Project;
    TZynDataBase Data;
    TZynMapTree Tree;
    TZynMap Map{1};
    QWidget Owner;
    // Counts the calls of OnApply. Tests that open several windows set it back to 0 between them.
    int Applied = 0;
};

TEST_F(EDEventTest, RegisteredEditorStartsOnItsOwnEventWithOnePage)
{
    ASSERT_TRUE(HasEventEditor());
    const std::unique_ptr<TEventEditorWindow> editor = CreateEventEditor(&Owner);
    // The factory returns the base type; the cast shows that the window registered is this editor.
    ASSERT_NE(dynamic_cast<TFormEDEvent*>(editor.get()), nullptr);
    EXPECT_EQ(editor->parentWidget(), &Owner);
    EXPECT_EQ(editor->Event().Id, 0);
    EXPECT_EQ(editor->Event().Pages.Count(), 1);
    EXPECT_EQ(editor->width(), 792);
    EXPECT_EQ(editor->height(), 573);
}

// At today's fonts, with every condition and setting enabled: each control shows whole, and the
// script takes the right half of the window.
TEST_F(EDEventTest, TheScriptTakesTheRightHalfAndEveryControlShowsWhole)
{
    // The font belongs to the whole application, so it is kept here and put back at the end; later
    // tests would otherwise be laid out with another one.
    const QFont saved = QApplication::font();
    SetUpApplicationFonts();
    const auto form = Open();
    TZynEventPageItem& page = *form->CurrentPage();
    // All seven condition bits are set. With a graphic name and move type 6 as well, the controls
    // that depend on these settings are enabled while the layout is measured.
    page.Condition.Flags = 0x7f;
    page.CharSetName = "Héros1";
    page.MoveType = 6;
    form->ShowPage();
    // Lets pending layout work finish, so that the sizes read below are final.
    QApplication::processEvents();
    EXPECT_EQ(LayoutFaults(*form), std::vector<std::string>{});
    // The boxes of fixed rows are wide enough for their longest row.
    for (const char* name :
         {"ComboBoxAC", "ComboBoxC1", "ComboBoxC2", "ComboBoxD", "ComboBoxE", "ComboBoxF", "ComboBoxG"}) {
        const QComboBox* box = Get<QComboBox>(*form, name);
        EXPECT_GE(box->width(), box->sizeHint().width()) << name;
    }
    // The page's settings stand below its conditions, as wide as they are.
    const QWidget* conditions = Get<QWidget>(*form, "GroupBoxA");
    const QWidget* script = Get<QWidget>(*form, "GroupBoxScript");
    EXPECT_GE(script->width(), conditions->width());
    for (const char* name : {"GroupBoxB", "GroupBoxC", "GroupBoxD", "GroupBoxE", "GroupBoxF"}) {
        const QWidget* group = Get<QWidget>(*form, name);
        // The right edges are compared in the window's coordinates, because a group's own position
        // is relative to its parent.
        EXPECT_LE(group->mapTo(form.get(), QPoint(group->width(), 0)).x(),
                  conditions->mapTo(form.get(), QPoint(conditions->width(), 0)).x())
            << name;
    }
    EXPECT_LE(form->width(), 800);
    EXPECT_LE(form->height(), 600);
    form->hide();
    QApplication::setFont(saved);
}

TEST_F(EDEventTest, ShowingNamesTheEventAndMakesATabPerPage)
{
    // Built by hand because Open numbers pages without gaps. Here ids 1, 2, 3 and 5 have to give
    // tabs 1 to 4: a tab shows the page's place and not its id.
    auto form = std::make_unique<TFormEDEvent>(&Owner);
    form->EventId = kEDEventEventId;
    form->Event().Name = "Coffre";
    for (int32_t id : {2, 3, 5})
        form->Event().Pages.GetOrCreate(id);
    // Off before showing, so that a control which reports its own filling as a change would be
    // caught below.
    form->SetApplyEnabled(false);
    form->show();
    EXPECT_EQ(form->windowTitle(), "Evènement - ID:0007");
    EXPECT_EQ(Get<QLineEdit>(*form, "OverEdit1")->text(), "Coffre");
    EXPECT_EQ(TabTexts(*form), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(Tabs(*form)->currentIndex(), 0);
    // Filling the controls is no change.
    EXPECT_FALSE(Enabled(*form, "ButtonApply"));
}

// What the page settings a new page copies are set to on page 2.
void SetSettings(TZynEventPageItem& page)
{
    page.CharSetName = "Héros";
    page.CharIndex = 5;
    page.Direction = 3;
    page.Pattern = 2;
    page.Transparent = 1;
    page.MoveType = 6;
    page.MoveFrequency = 7;
    page.Trigger = 4;
    page.Layer = 2;
    page.Overlap = 1;
    page.AnimationType = 3;
    page.MoveSpeed = 6;
    page.MoveRoute.Repeat = 0;
    page.MoveRoute.Add(std::make_unique<TZynMoveRouteItem>());
    // From here on the values belong to the page's conditions and script. A new page must leave
    // them behind, while a pasted page must bring them along.
    page.Condition.Flags = 0x21;
    page.Condition.Timer1Seconds = 90;
    PutFirst(page.Commands, Line(10110, {}, "Bonjour"));
}

// The second of three pages is current, so the new one becomes page 3 at tab index 2 and the old
// page 3 becomes page 4. The trigger given to the old page 3 is how it is recognised there.
TEST_F(EDEventTest, NewPageFollowsTheCurrentOneWithItsSettingsButNoConditionsOrScript)
{
    const auto form = Open(3);
    SetSettings(*form->Event().Pages.FindItem(2));
    form->Event().Pages.FindItem(3)->Trigger = 1;
    Tabs(*form)->setCurrentIndex(1);
    Get<QPushButton>(*form, "ButtonNewPage")->click();

    TZynEventPage& pages = form->Event().Pages;
    ASSERT_EQ(pages.Count(), 4);
    EXPECT_EQ(TabTexts(*form), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(Tabs(*form)->currentIndex(), 2);
    EXPECT_EQ(form->CurrentPage(), pages.FindItem(3));
    const TZynEventPageItem& added = *pages.FindItem(3);
    EXPECT_EQ(added.CharSetName, "Héros");
    EXPECT_EQ(added.CharIndex, 5);
    EXPECT_EQ(added.Direction, 3);
    EXPECT_EQ(added.Pattern, 2);
    EXPECT_EQ(added.Transparent, 1);
    EXPECT_EQ(added.MoveType, 6);
    EXPECT_EQ(added.MoveFrequency, 7);
    EXPECT_EQ(added.Trigger, 4);
    EXPECT_EQ(added.Layer, 2);
    EXPECT_EQ(added.Overlap, 1);
    EXPECT_EQ(added.AnimationType, 3);
    EXPECT_EQ(added.MoveSpeed, 6);
    EXPECT_EQ(added.MoveRoute.Count(), 1);
    EXPECT_EQ(added.MoveRoute.Repeat, 0);
    // Page 2 has flags 0x21, so a zero here proves that the conditions were started afresh and not
    // copied.
    EXPECT_EQ(added.Condition.Flags, 0);
    EXPECT_EQ(added.Condition.HeroId, 1);
    // The one line is the end line; the message that page 2 holds was not taken over.
    ASSERT_EQ(added.Commands.Count(), 1);
    EXPECT_EQ(added.Commands.GetLine(0)->Code, 0);
    // The page that followed moved up by one.
    EXPECT_EQ(pages.FindItem(4)->Trigger, 1);
    EXPECT_TRUE(Enabled(*form, "ButtonApply"));
}

// The copy is taken on page 2 and pasted while page 1 is current, so it lands between them: page 2
// is now the copy, page 3 the original, and both carry the same settings.
TEST_F(EDEventTest, PastedPageIsTheWholeCopiedPageAfterTheCurrentOne)
{
    const auto form = Open(2);
    EXPECT_FALSE(Enabled(*form, "ButtonPastePage"));
    SetSettings(*form->Event().Pages.FindItem(2));
    Tabs(*form)->setCurrentIndex(1);
    Get<QPushButton>(*form, "ButtonCopyPage")->click();
    EXPECT_TRUE(Enabled(*form, "ButtonPastePage"));
    Tabs(*form)->setCurrentIndex(0);
    Get<QPushButton>(*form, "ButtonPastePage")->click();

    TZynEventPage& pages = form->Event().Pages;
    ASSERT_EQ(pages.Count(), 3);
    EXPECT_EQ(Tabs(*form)->currentIndex(), 1);
    const TZynEventPageItem& pasted = *pages.FindItem(2);
    EXPECT_EQ(pasted.Condition.Flags, 0x21);
    EXPECT_EQ(pasted.Condition.Timer1Seconds, 90);
    EXPECT_EQ(pasted.CharSetName, "Héros");
    // The message and the end line: unlike a new page, a pasted one keeps its script.
    ASSERT_EQ(pasted.Commands.Count(), 2);
    EXPECT_EQ(pasted.Commands.GetLine(0)->Text, "Bonjour");
    EXPECT_EQ(pages.FindItem(3)->CharSetName, "Héros");
    EXPECT_EQ(pages.FindItem(3)->Condition.Flags, 0x21);
}

// In a Qt dialog Return presses the default button, and other push buttons may take that part. The
// key is tried from four kinds of control, and each time it has to accept the window once and
// leave the two pages alone.
TEST_F(EDEventTest, EnterOutsideTheScriptPressesOkAndAddsNoPage)
{
    for (const char* name : {"OverEdit1", "ComboBoxD", "CheckBoxB", "Foundation"}) {
        SCOPED_TRACE(name);
        Applied = 0;
        const auto form = Open(2);
        // OK has to hand the event over even while Apply is off, as the count of 1 below shows.
        form->SetApplyEnabled(false);
        QWidget* control = Get<QWidget>(*form, name);
        control->setFocus();
        QTest::keyClick(control, Qt::Key_Return);
        EXPECT_EQ(form->Event().Pages.Count(), 2);
        EXPECT_EQ(Tabs(*form)->count(), 2);
        EXPECT_EQ(Applied, 1);
        EXPECT_EQ(form->result(), QDialog::Accepted);
        EXPECT_FALSE(form->isVisible());
    }
}

TEST_F(EDEventTest, PastePageTakesOnlyAPageAndADamagedOneAsADefaultPage)
{
    const auto form = Open(2);
    form->Event().Pages.FindItem(2)->Trigger = 3;
    PutFirst(form->Event().Pages.FindItem(1)->Commands, Line(10310, {0, 0, 5}));
    // The command was put in behind the window's back; showing the page again gives the list the
    // row that is selected below.
    form->ShowPage();
    Get<QPushButton>(*form, "ButtonCopyPage")->click();
    EXPECT_TRUE(Enabled(*form, "ButtonPastePage"));
    // Command lines copied since replace the page on the clipboard.
    form->ScriptList->SetItemIndex(0);
    form->Script->Menu_EventCommand_CopyClick();
    EXPECT_FALSE(Enabled(*form, "ButtonPastePage"));
    form->SetApplyEnabled(false);
    // Called directly, since a click on a disabled button does nothing. The handler has to find by
    // itself that the clipboard holds no page.
    form->ButtonPastePageClick();
    EXPECT_EQ(form->Event().Pages.Count(), 2);
    EXPECT_FALSE(Enabled(*form, "ButtonApply"));

    // A page block cut short: a default page, and no error out of the button.
    Clipboard().SetData(kClipboardEventPage, std::string("\x05\x00\x00\x00\x21\x7f", 6));
    // The clipboard was changed from outside, so the page is shown again for the Paste button to
    // follow it.
    form->ShowPage();
    EXPECT_NO_THROW(Get<QPushButton>(*form, "ButtonPastePage")->click());
    ASSERT_EQ(form->Event().Pages.Count(), 3);
    const TZynEventPageItem& pasted = *form->Event().Pages.FindItem(2);
    // Compared with a freshly made page, so the test keeps holding if the default trigger changes.
    EXPECT_EQ(pasted.Trigger, TZynEventPageItem(2).Trigger);
    EXPECT_EQ(pasted.Condition.Flags, 0);
    EXPECT_EQ(pasted.Commands.Count(), 1);
    // The former page 2 moved up by one: even a damaged block is inserted as a page and overwrites
    // none.
    EXPECT_EQ(form->Event().Pages.FindItem(3)->Trigger, 3);
    EXPECT_TRUE(Enabled(*form, "ButtonApply"));
}

TEST_F(EDEventTest, PageCountLimitsTheButtonsAndTheirActions)
{
    // The limits are 1 and 100 pages: the last page left cannot be deleted, and at 100 none can be
    // added. With 99 there is room for exactly one more.
    const struct {
        int32_t Pages;
        bool New, Paste, Delete;
    } cases[] = {{1, true, true, false}, {2, true, true, true}, {99, true, true, true}, {100, false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Pages);
        // With a page on the clipboard in every round, the Paste button depends on the page count
        // alone.
        TZynEventPageItem(1).CopyToClipboard(kClipboardEventPage);
        const auto form = Open(c.Pages);
        EXPECT_EQ(Enabled(*form, "ButtonNewPage"), c.New);
        EXPECT_TRUE(Enabled(*form, "ButtonCopyPage"));
        EXPECT_EQ(Enabled(*form, "ButtonPastePage"), c.Paste);
        EXPECT_EQ(Enabled(*form, "ButtonDeletePage"), c.Delete);
        form->SetApplyEnabled(false);
        // The handlers themselves keep to the limits.
        if (!c.New) {
            // The buttons are off at the limit, so the handlers are called directly: the page
            // count, the tabs and Apply have to stay as they are.
            form->ButtonNewPageClick();
            form->ButtonPastePageClick();
        }
        if (!c.Delete)
            form->ButtonDeletePageClick();
        EXPECT_EQ(form->Event().Pages.Count(), c.Pages);
        EXPECT_EQ(Tabs(*form)->count(), c.Pages);
        EXPECT_FALSE(Enabled(*form, "ButtonApply"));
    }
}

TEST_F(EDEventTest, DeletingAPageKeepsTheTabIndexOrTakesTheNewLastTab)
{
    // Deleting tab 1 brings page 3 to that tab, so trigger 3 shows. Deleting tab 2, the last one,
    // falls back to tab 1 and trigger 2. Deleting tab 0 keeps index 0 and shows the former page 2.
    const struct {
        int Selected;
        int SelectedAfter;
        int32_t TriggerShown;  // page 2 has trigger 2, page 3 trigger 3
    } cases[] = {{1, 1, 3}, {2, 1, 2}, {0, 0, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Selected);
        const auto form = Open(3);
        Tabs(*form)->setCurrentIndex(c.Selected);
        Get<QPushButton>(*form, "ButtonDeletePage")->click();
        EXPECT_EQ(form->Event().Pages.Count(), 2);
        EXPECT_EQ(TabTexts(*form), QStringList({"1", "2"}));
        EXPECT_EQ(Tabs(*form)->currentIndex(), c.SelectedAfter);
        EXPECT_EQ(form->CurrentPage()->Trigger, c.TriggerShown);
        EXPECT_EQ(Get<QComboBox>(*form, "ComboBoxD")->currentIndex(), c.TriggerShown);
    }
}

// An event made elsewhere may number its pages with gaps: each page still has its tab, and the
// page buttons act on the page of the tab chosen. Showing keeps the ids; a page inserted or
// removed gives every page its tab's number.
TEST_F(EDEventTest, EveryPageHasItsTabWhateverGapsTheirIdsLeave)
{
    const auto form = std::make_unique<TFormEDEvent>(&Owner);
    form->MapTree = &Tree;
    form->Map = &Map;
    form->EventId = kEDEventEventId;
    form->Event().Assign(*Map.Events.FindItem(kEDEventEventId));
    for (int32_t id : {3, 6})
        form->Event().Pages.GetOrCreate(id)->Trigger = static_cast<uint8_t>(id % 5);
    // Each page's id and trigger.
    const auto pages = [&form] {
        std::vector<std::pair<int32_t, int32_t>> shown;
        for (int32_t row = 0; row < form->Event().Pages.Count(); ++row)
            shown.emplace_back(form->Event().Pages.GetItem(row)->Id, form->Event().Pages.GetItem(row)->Trigger);
        return shown;
    };
    using TPages = std::vector<std::pair<int32_t, int32_t>>;
    form->show();
    EXPECT_EQ(TabTexts(*form), QStringList({"1", "2", "3"}));
    Tabs(*form)->setCurrentIndex(2);
    // Sent once more for the tab already chosen; a repeated signal must not lead to another page.
    emit Tabs(*form)->currentChanged(2);
    EXPECT_EQ(form->CurrentPage()->Id, 6);
    // Page 6 was given trigger 6 % 5 = 1.
    EXPECT_EQ(Get<QComboBox>(*form, "ComboBoxD")->currentIndex(), 1);
    // Page 1 came with the event and its trigger was not set here, so it is read once and compared
    // later.
    const int32_t first = form->Event().Pages.GetItem(0)->Trigger;
    EXPECT_EQ(pages(), (TPages{{1, first}, {3, 3}, {6, 1}}));

    // Deleting the page of tab 2 removes page 3, never another.
    Tabs(*form)->setCurrentIndex(1);
    emit Tabs(*form)->currentChanged(1);
    Get<QPushButton>(*form, "ButtonDeletePage")->click();
    // With page 3 gone, page 6 takes the number of its tab, 2, and is still known by its trigger
    // 1.
    EXPECT_EQ(pages(), (TPages{{1, first}, {2, 1}}));
    EXPECT_EQ(TabTexts(*form), QStringList({"1", "2"}));
    EXPECT_EQ(form->CurrentPage()->Trigger, 1);

    // A new page follows the page shown, before the next one.
    Tabs(*form)->setCurrentIndex(0);
    emit Tabs(*form)->currentChanged(0);
    Get<QPushButton>(*form, "ButtonNewPage")->click();
    // The new page takes its trigger from page 1, which is current, so the first value appears
    // twice; the page with trigger 1 moves from 2 to 3.
    EXPECT_EQ(pages(), (TPages{{1, first}, {2, first}, {3, 1}}));
    EXPECT_EQ(TabTexts(*form), QStringList({"1", "2", "3"}));
    EXPECT_EQ(Tabs(*form)->currentIndex(), 1);

    // From pages 1, 3 and 6 again: a new page after the last, and a pasted one after the first.
    for (const bool pasted : {false, true}) {
        SCOPED_TRACE(pasted ? "pasted" : "new");
        form->Event().Pages.Clear();
        for (int32_t id : {1, 3, 6})
            form->Event().Pages.GetOrCreate(id)->Trigger = static_cast<uint8_t>(id % 5);
        // Showing again rebuilds the tabs, which still belong to the pages cleared above.
        form->FormShow();
        const int tab = pasted ? 0 : 2;
        Tabs(*form)->setCurrentIndex(tab);
        emit Tabs(*form)->currentChanged(tab);
        Get<QPushButton>(*form, "ButtonCopyPage")->click();
        Get<QPushButton>(*form, pasted ? "ButtonPastePage" : "ButtonNewPage")->click();
        EXPECT_EQ(pages(), pasted ? (TPages{{1, 1}, {2, 1}, {3, 3}, {4, 1}}) : (TPages{{1, 1}, {2, 3}, {3, 1}, {4, 1}}));
    }

    // Showing adds no page to an event without page 1, and one to an event without any.
    form->Event().Pages.Clear();
    for (int32_t id : {3, 6})
        form->Event().Pages.GetOrCreate(id)->Trigger = static_cast<uint8_t>(id % 5);
    form->FormShow();
    EXPECT_EQ(pages(), (TPages{{3, 3}, {6, 1}}));
    EXPECT_EQ(TabTexts(*form), QStringList({"1", "2"}));
    form->Event().Pages.Clear();
    form->FormShow();
    EXPECT_EQ(pages(), (TPages{{1, 0}}));
    EXPECT_EQ(TabTexts(*form), QStringList({"1"}));
}

TEST_F(EDEventTest, CtrlTabStepsThroughThePagesRound)
{
    // The steps wrap at both ends: of three tabs, forward from the last gives the first and back
    // from the first gives the last. A single page stays on itself.
    const struct {
        int32_t Pages;
        int Start;
        bool Forward;
        int After;
    } cases[] = {{3, 0, true, 1}, {3, 2, true, 0}, {3, 0, false, 2}, {3, 1, false, 0}, {1, 0, true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Pages << " " << c.Start << " " << c.Forward);
        const auto form = Open(c.Pages);
        Tabs(*form)->setCurrentIndex(c.Start);
        (c.Forward ? form->Action_CtrlTab : form->Action_ShiftCtrlTab)->trigger();
        EXPECT_EQ(Tabs(*form)->currentIndex(), c.After);
        // Open numbers its pages without gaps, so here the id is the tab's index plus one.
        EXPECT_EQ(form->CurrentPage()->Id, c.After + 1);
    }
}

TEST_F(EDEventTest, ConditionBoxesSetTheirBitsAndEnableTheirControls)
{
    const auto form = Open();
    TZynEventCondition& condition = form->CurrentPage()->Condition;
    condition.SwitchAId = 4;
    condition.ItemId = 2;
    condition.HeroId = 9;  // beyond the heroes
    // The fields were set directly, so the controls have to be filled anew. With no flag set, a
    // condition shows nothing even though it has an id stored.
    form->ShowConditions();
    EXPECT_FALSE(Enabled(*form, "DashBoxAA"));
    EXPECT_TRUE(Get<TDashBox>(*form, "DashBoxAA")->Text().isEmpty());

    const struct {
        const char* Box;
        uint8_t Bit;
        const char* Control;
    } cases[] = {{"CheckBoxAA", 0x01, "DashBoxAA"},  {"CheckBoxAB", 0x02, "DashBoxAB"},
                 {"CheckBoxAC", 0x04, "DialEditAC"}, {"CheckBoxAD", 0x08, "ComboBoxAD"},
                 {"CheckBoxAE", 0x10, "ComboBoxAE"}, {"CheckBoxAF", 0x20, "DialEditAF2"},
                 {"CheckBoxAG", 0x40, "DialEditAG1"}};
    // Collects the bits of the boxes ticked so far: after the first three it is 0x07. Comparing
    // the whole value also shows that a click leaves the other bits alone.
    uint8_t flags = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Box);
        Get<QCheckBox>(*form, c.Box)->click();
        flags |= c.Bit;
        EXPECT_EQ(condition.Flags, flags);
        EXPECT_TRUE(Enabled(*form, c.Control));
    }
    EXPECT_EQ(Get<TDashBox>(*form, "DashBoxAA")->Text(), "0004:S4");
    EXPECT_EQ(Get<QComboBox>(*form, "ComboBoxAD")->currentText(), "Epée");
    // A hero beyond the list shows the first one; the stored id stays until one is chosen.
    EXPECT_EQ(Get<QComboBox>(*form, "ComboBoxAE")->currentText(), "Alex");
    EXPECT_EQ(condition.HeroId, 9);
    // Row 1 is the second hero, and only this choice replaces the unknown id 9.
    Choose(*form, "ComboBoxAE", 1);
    EXPECT_EQ(condition.HeroId, 2);

    // Unticking clears the bit and empties the control but keeps the item's id, so ticking the box
    // again can bring back the same item.
    Get<QCheckBox>(*form, "CheckBoxAD")->click();
    EXPECT_EQ(condition.Flags, flags & ~0x08);
    EXPECT_FALSE(Enabled(*form, "ComboBoxAD"));
    EXPECT_EQ(Get<QComboBox>(*form, "ComboBoxAD")->currentIndex(), -1);
    EXPECT_EQ(condition.ItemId, 2);
    EXPECT_TRUE(Enabled(*form, "ButtonApply"));
}

TEST_F(EDEventTest, TheItemAndHeroConditionsGoByTheIdsOfTheirRecords)
{
    // A database made elsewhere may leave gaps in its ids: a row is never taken for an id.
    DBItem->Clear();
    DBItem->GetOrCreate(2)->Name = "Clé";
    DBItem->GetOrCreate(5)->Name = "Epée";
    DBPlayer->Clear();
    DBPlayer->GetOrCreate(3)->Name = "Alex";
    DBPlayer->GetOrCreate(7)->Name = "Brenda";
    const auto form = Open();
    TZynEventCondition& condition = form->CurrentPage()->Condition;
    // The item and the hero condition are both on; otherwise their boxes would be disabled and
    // empty.
    condition.Flags = 0x08 | 0x10;
    condition.ItemId = 5;
    condition.HeroId = 1;  // no hero has it
    form->ShowConditions();
    EXPECT_EQ(Get<QComboBox>(*form, "ComboBoxAD")->currentText(), "Epée");
    EXPECT_EQ(Get<QComboBox>(*form, "ComboBoxAE")->currentText(), "Alex");
    EXPECT_EQ(condition.HeroId, 1);

    // Row 0 holds item 2, and row 1 of the hero box below holds hero 7. Taking the row plus one
    // for an id would store 1 and 2 instead.
    Choose(*form, "ComboBoxAD", 0);
    EXPECT_EQ(condition.ItemId, 2);
    Choose(*form, "ComboBoxAE", 1);
    EXPECT_EQ(condition.HeroId, 7);
}

TEST_F(EDEventTest, TimerLimitShowsAndTakesMinutesAndSeconds)
{
    const auto form = Open();
    TZynEventCondition& condition = form->CurrentPage()->Condition;
    condition.Flags = 0x60;
    condition.Timer1Seconds = 3725;
    condition.Timer2Seconds = 59;
    form->ShowConditions();
    TDialEdit* minutes = Get<TDialEdit>(*form, "DialEditAF1");
    TDialEdit* seconds = Get<TDialEdit>(*form, "DialEditAF2");
    // 3725 seconds are 62 × 60 + 5.
    EXPECT_EQ(minutes->text(), "62");
    EXPECT_EQ(seconds->text(), "5");
    EXPECT_EQ(Get<TDialEdit>(*form, "DialEditAG1")->text(), "0");
    EXPECT_EQ(Get<TDialEdit>(*form, "DialEditAG2")->text(), "59");
    // The two timers have different upper limits for their minutes, so a long limit can show
    // differently in each.
    EXPECT_EQ(minutes->MaxValue(), 103);
    EXPECT_EQ(Get<TDialEdit>(*form, "DialEditAG1")->MaxValue(), 99);

    minutes->SetValue(1);
    // The minutes change from 62 to 1 while the 5 seconds shown are kept: 1 × 60 + 5 = 65.
    EXPECT_EQ(condition.Timer1Seconds, 65);
    seconds->SetValue(0);
    EXPECT_EQ(condition.Timer1Seconds, 60);
    EXPECT_EQ(condition.Timer2Seconds, 59);
}

// A limit of 7000 s shows 103 (or 99) minutes and 40 seconds: changing either edit stores the
// time both show.
TEST_F(EDEventTest, AnEditedTimerLimitIsStoredAsItsEditsShowIt)
{
    // 7000 seconds are 116 minutes and 40 seconds, more minutes than either edit can show. Once 41
    // seconds are typed, the first timer stores 103 × 60 + 41 = 6221 and no longer the hidden 116
    // minutes.
    const struct {
        const char* Edit;
        int32_t Typed;
        // A pointer to the member lets one loop check either timer.
        int32_t TZynEventCondition::*Limit;
        int32_t Stored;
    } cases[] = {
        {"DialEditAF2", 41, &TZynEventCondition::Timer1Seconds, 103 * 60 + 41},
        {"DialEditAG2", 41, &TZynEventCondition::Timer2Seconds, 99 * 60 + 41},
        {"DialEditAG1", 50, &TZynEventCondition::Timer2Seconds, 50 * 60 + 40},
    };
    const auto form = Open();
    TZynEventCondition& condition = form->CurrentPage()->Condition;
    condition.Flags = 0x60;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Edit);
        // Both limits are set again in each round, as the round before stored a shorter one.
        condition.Timer1Seconds = 7000;
        condition.Timer2Seconds = 7000;
        form->ShowConditions();
        Get<TDialEdit>(*form, c.Edit)->SetValue(c.Typed);
        EXPECT_EQ(condition.*c.Limit, c.Stored);
    }
    EXPECT_EQ(condition.Timer1Seconds, 7000);  // untouched by the last case
}

TEST_F(EDEventTest, SwitchPickerSetsTheIdAndItsRenamingIsSavedOnOkOnly)
{
    // The same renaming is run twice, first confirmed and then cancelled; the preparations in the
    // loop undo what the first round stored in the map and the project.
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        // Saves the name S3 again. The cancelled round goes back to the saved database, which
        // would otherwise still hold the name confirmed before.
        ASSERT_TRUE(Data.SaveToProject());
        // The confirmed round left switch 3 in the map's page; the reset gives the second round
        // its starting value 1 back.
        Map.Events.FindItem(kEDEventEventId)->Pages.FindItem(1)->Reset();
        const auto form = Open();
        TZynEventPageItem& page = *form->CurrentPage();
        page.Condition.Flags = 0x01;
        PutFirst(page.Commands, Line(10210, {0, 3, 3, 0}));
        form->ShowPage();
        // Plays the user inside the picker: renames switch 3 in the shared database, reports that,
        // and chooses it. The rename takes effect in memory at once, whatever the window does
        // later.
        WhenModal<TFormSelSwitch>([](TFormSelSwitch* picker) {
            EXPECT_EQ(picker->SwitchId, 1);
            DBSwitch->FindItem(3)->Name = "Porte";
            picker->DataChanged = true;
            picker->SwitchId = 3;
            picker->accept();
        });
        Get<TDashBox>(*form, "DashBoxAA")->Click();
        EXPECT_EQ(page.Condition.SwitchAId, 3);
        EXPECT_TRUE(form->DataBaseChanged);
        EXPECT_EQ(Get<TDashBox>(*form, "DashBoxAA")->Text(), "0003:Porte");
        // The page is shown again, so its commands name the switch anew.
        EXPECT_TRUE(form->ScriptList->Items().at(0).contains("Porte"));

        if (ok)
            Get<QPushButton>(*form, "ButtonOk")->click();
        else
            Get<QPushButton>(*form, "ButtonCancel")->click();
        EXPECT_FALSE(form->isVisible());
        // Cleared on both ways out, since OK has saved the names and Cancel has taken them back.
        EXPECT_FALSE(form->DataBaseChanged);
        EXPECT_EQ(Map.Events.FindItem(kEDEventEventId)->Pages.FindItem(1)->Condition.SwitchAId, ok ? 3 : 1);
        EXPECT_EQ(DBSwitch->FindItem(3)->Name, ok ? "Porte" : "S3");
        // Loading from the project shows what was really written there, after the check above
        // looked at memory only.
        Data.LoadFromProject();
        EXPECT_EQ(DBSwitch->FindItem(3)->Name, ok ? "Porte" : "S3");
        DBSwitch->FindItem(3)->Name = "S3";
    }
}

TEST_F(EDEventTest, CancelledPickerThatRenamedStillMarksTheDataBase)
{
    const auto form = Open();
    form->CurrentPage()->Condition.Flags = 0x04;
    form->ShowConditions();
    // Apply is off beforehand, so the last check shows that the renaming alone turned it on.
    form->SetApplyEnabled(false);
    WhenModal<QDialog>([](QDialog* picker) {
        DBVariable->FindItem(1)->Name = "Or";
        // The picker is caught as a plain QDialog; the flag lives in the base class the pickers
        // for named records share.
        static_cast<TFormSelNamedItem*>(picker)->DataChanged = true;
        picker->reject();
    });
    Get<TDashBox>(*form, "DashBoxAC")->Click();
    // The refused picker leaves the id at 1, yet the box has to show the new name, because the
    // database already holds it.
    EXPECT_EQ(form->CurrentPage()->Condition.VariableId, 1);
    EXPECT_TRUE(form->DataBaseChanged);
    EXPECT_EQ(Get<TDashBox>(*form, "DashBoxAC")->Text(), "0001:Or");
    EXPECT_TRUE(Enabled(*form, "ButtonApply"));
}

TEST_F(EDEventTest, FailedDataBaseSaveKeepsTheWindowOpenOnOkAndApply)
{
    for (const char* button : {"ButtonOk", "ButtonApply"}) {
        SCOPED_TRACE(button);
        const auto form = Open();
        form->DataBaseChanged = true;
        // Apply starts off in the round for OK and on in the other, so the check below shows that
        // a failed OK turns it on.
        form->SetApplyEnabled(std::string(button) == "ButtonApply");
        // A project of the earlier edition whose conversion is refused is not saved.
        DBSystem->FormatVersion = 2000;
        // Answers No to the question about converting the project, which makes the save fail.
        TMessageBoxScript boxes({IDNO});
        if (std::string(button) == "ButtonOk")
            form->ButtonOkClick();
        else
            form->ButtonApplyClick();
        // The event had already been handed over when the database failed, so the map has it
        // although the window stays open.
        EXPECT_EQ(Applied, 1);
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->DataBaseChanged);
        EXPECT_TRUE(Enabled(*form, "ButtonApply"));
        EXPECT_EQ(boxes.Texts().back(), "Les données n'ont pas pu être compilées.");

        // With the format back at 2003 the save can succeed, and the same window clears both its
        // flag and its button.
        DBSystem->FormatVersion = 2003;
        form->ButtonApplyClick();
        EXPECT_FALSE(form->DataBaseChanged);
        EXPECT_FALSE(Enabled(*form, "ButtonApply"));
        Applied = 0;
    }
}

TEST_F(EDEventTest, ChangesReachTheMapOnlyThroughOkAndApply)
{
    const auto form = Open();
    Choose(*form, "ComboBoxD", 3);
    // The choice is in the window's own copy so far; the map still has the old trigger.
    EXPECT_EQ(Map.Events.FindItem(kEDEventEventId)->Pages.FindItem(1)->Trigger, 0);
    Get<QPushButton>(*form, "ButtonApply")->click();
    EXPECT_EQ(Map.Events.FindItem(kEDEventEventId)->Pages.FindItem(1)->Trigger, 3);
    EXPECT_FALSE(Enabled(*form, "ButtonApply"));
    Choose(*form, "ComboBoxD", 4);
    EXPECT_TRUE(Enabled(*form, "ButtonApply"));
    Get<QPushButton>(*form, "ButtonCancel")->click();
    // The second choice is dropped by Cancel: OnApply ran once, and the map keeps trigger 3 from
    // that call.
    EXPECT_EQ(Applied, 1);
    EXPECT_EQ(Map.Events.FindItem(kEDEventEventId)->Pages.FindItem(1)->Trigger, 3);
}

// Follows the settings as they switch one another: the frequency and the route depend on the move
// type, the animation box on a graphic name. A setting whose control is disabled keeps its value.
TEST_F(EDEventTest, PageSettingsStoreAndEnableWhatDependsOnThem)
{
    const auto form = Open();
    TZynEventPageItem& page = *form->CurrentPage();
    EXPECT_FALSE(Enabled(*form, "ComboBoxC2"));
    EXPECT_FALSE(Enabled(*form, "LabelC2"));
    EXPECT_FALSE(Enabled(*form, "ComboBoxF"));  // no graphic name
    EXPECT_FALSE(Enabled(*form, "ButtonC"));
    Choose(*form, "ComboBoxC1", 6);
    EXPECT_EQ(page.MoveType, 6);
    EXPECT_TRUE(Enabled(*form, "ComboBoxC2"));
    EXPECT_EQ(Get<QComboBox>(*form, "ComboBoxC2")->currentText(), "3");
    EXPECT_TRUE(Enabled(*form, "ButtonC"));
    Choose(*form, "ComboBoxC2", 7);
    // The rows start at frequency 1, so row 7 stores 8.
    EXPECT_EQ(page.MoveFrequency, 8);
    Choose(*form, "ComboBoxE", 2);
    EXPECT_EQ(page.Layer, 2);
    Get<QCheckBox>(*form, "CheckBoxE")->click();
    EXPECT_EQ(page.Overlap, 1);
    Get<QCheckBox>(*form, "CheckBoxB")->click();
    EXPECT_EQ(page.Transparent, 1);
    // Type 5 turns the route button off again; of the types tried here, only 6 uses a route.
    Choose(*form, "ComboBoxC1", 5);
    EXPECT_FALSE(Enabled(*form, "ButtonC"));
    Choose(*form, "ComboBoxC1", 0);
    EXPECT_FALSE(Enabled(*form, "ComboBoxC2"));
    EXPECT_EQ(page.MoveFrequency, 8);
}

TEST_F(EDEventTest, TheRouteEditorEditsACopyOfThePagesRouteAndFrequency)
{
    const auto form = Open();
    TZynEventPageItem& page = *form->CurrentPage();
    page.MoveType = 6;
    page.MoveFrequency = 4;
    page.CharSetName = "Héros";
    page.CharIndex = 2;
    page.MoveRoute.Repeat = 0;
    page.MoveRoute.Add(std::make_unique<TZynMoveRouteItem>());
    form->ShowPageSettings();
    form->SetApplyEnabled(false);
    // The cancelled round has to come first: it must leave code 0 and frequency 4 in the page, and
    // those are what the second round's editor is checked to start from.
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        WhenModal<TFormEDMoveRoute>([&form, ok](TFormEDMoveRoute* editor) {
            EXPECT_TRUE(editor->FromEventEditor);
            EXPECT_EQ(editor->parentWidget(), form.get());
            EXPECT_EQ(editor->pos() - form->geometry().topLeft(), QPoint(24, 40));
            EXPECT_EQ(editor->Frequency, 4);
            EXPECT_EQ(editor->GraphicName, "Héros");
            EXPECT_EQ(editor->GraphicIndex, 2);
            EXPECT_EQ(editor->Route.Count(), 1);
            EXPECT_EQ(editor->Route.Repeat, 0);
            // Written into the editor's own route. If this were the page's route itself, the
            // cancelled round would find code 14 in the page.
            editor->Route.GetItem(0)->Code = 14;
            editor->Frequency = 7;
            ok ? editor->accept() : editor->reject();
        });
        Get<QPushButton>(*form, "ButtonC")->click();
        EXPECT_EQ(page.MoveRoute.GetItem(0)->Code, ok ? 14 : 0);
        EXPECT_EQ(page.MoveFrequency, ok ? 7 : 4);
        EXPECT_EQ(Get<QComboBox>(*form, "ComboBoxC2")->currentText(), ok ? "7" : "4");
        EXPECT_EQ(Enabled(*form, "ButtonApply"), ok);
        EXPECT_FALSE(form->DataBaseChanged);
    }

    // A tile graphic proposes no character; renamed switches mark the database, also on a cancel.
    page.CharSetName.clear();
    WhenModal<TFormEDMoveRoute>([](TFormEDMoveRoute* editor) {
        EXPECT_EQ(editor->GraphicName, "");
        // The page still has index 2, but without a graphic name that number means a tile, so it
        // is not passed on as a character.
        EXPECT_EQ(editor->GraphicIndex, 0);
        editor->DataChanged = true;
        editor->reject();
    });
    form->SetApplyEnabled(false);
    Get<QPushButton>(*form, "ButtonC")->click();
    EXPECT_TRUE(form->DataBaseChanged);
    EXPECT_TRUE(Enabled(*form, "ButtonApply"));
}

TEST_F(EDEventTest, AnimationIntervalFollowsSpeedAndTurning)
{
    const auto form = Open();
    TZynEventPageItem& page = *form->CurrentPage();
    page.CharSetName = "Héros";
    page.Direction = 3;
    form->ShowPageSettings();
    // Intervals by speed 1 to 6, the first row for type 0 and the second for type 5, turning.
    // Speed 1 gives 266 or 400, speed 6 gives 100 or 66.
    const int expected[2][6] = {{266, 200, 166, 133, 116, 100}, {400, 266, 200, 133, 100, 66}};
    for (const int type : {0, 5})
        for (int speed = 1; speed <= 6; ++speed) {
            SCOPED_TRACE(testing::Message() << type << " " << speed);
            Choose(*form, "ComboBoxF", type);
            Choose(*form, "ComboBoxG", speed - 1);
            EXPECT_EQ(page.MoveSpeed, speed);
            EXPECT_EQ(form->Timer1->interval(), expected[type == 5][speed - 1]);
        }
    EXPECT_TRUE(form->Timer1->isActive());

    // Turning starts from the direction shown; every tick steps the animation.
    Choose(*form, "ComboBoxF", 1);
    form->AnimationFrame = 0;
    Choose(*form, "ComboBoxF", 5);
    // Turning takes its row from the frame, so the frame is set to the page's direction, 3, and
    // the preview begins with the direction already shown.
    EXPECT_EQ(form->AnimationFrame, 3);
    Choose(*form, "ComboBoxF", 5);
    EXPECT_EQ(form->AnimationFrame, 3);
    form->Timer1Timer();
    EXPECT_EQ(form->AnimationFrame, 4);
}

TEST_F(EDEventTest, ThePreviewTimerRepaintsOnlyACharacterSet)
{
    // Counts the paints of the preview.
    struct TPaintCounter : QObject {
        int Paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Adds one for each paint event; returning false lets the event go on to the preview,
            // which is painted as usual.
            Paints += event->type() == QEvent::Paint;
            return false;
        }
    };
    const auto form = Open();
    // The window's own ticks would add paints at unknown moments, so from here on only ticks made
    // by hand count.
    form->Timer1->stop();
    QWidget* preview = Get<QAbstractScrollArea>(*form, "ScrollFrameB")->viewport();
    // Lets the paints caused by showing the window pass before the counter is installed.
    QApplication::processEvents();
    QApplication::processEvents();
    TPaintCounter counter;
    preview->installEventFilter(&counter);
    // The new event's page shows no character set: a tick changes nothing to see.
    ASSERT_TRUE(form->CurrentPage()->CharSetName.empty());
    const int32_t frame = form->AnimationFrame;
    form->Timer1Timer();
    QApplication::processEvents();
    EXPECT_EQ(counter.Paints, 0);
    // The frame goes on counting even though nothing is repainted.
    EXPECT_EQ(form->AnimationFrame, frame + 1);
    form->CurrentPage()->CharSetName = "Héros";
    form->Timer1Timer();
    QApplication::processEvents();
    EXPECT_GT(counter.Paints, 0);
    preview->removeEventFilter(&counter);
    // Hidden while whole: the events above made it the active window, and the focus it gives up
    // on hiding must reach the editor's handlers before its destruction, not during it.
    form->hide();
}

TEST_F(EDEventTest, ThePreviewTimerRunsOnlyWhileThePreviewMoves)
{
    const auto form = Open();
    TZynEventPageItem& page = *form->CurrentPage();
    ASSERT_TRUE(page.CharSetName.empty());
    EXPECT_FALSE(form->Timer1->isActive());
    for (const char* charSet : {"", "Héros"})
        for (uint8_t type = 0; type <= 5; ++type) {
            SCOPED_TRACE(testing::Message() << "'" << charSet << "' " << int(type));
            page.CharSetName = charSet;
            page.AnimationType = type;
            form->ShowPageSettings();
            bool moves = false;
            // The expected state comes from PreviewFrame itself: if any of frames 1 to 3 differs
            // from frame 0, the animation moves. Four frames are enough, since the sequences
            // repeat after that.
            for (int32_t frame = 1; frame < 4; ++frame)
                moves |= PreviewFrame(page, frame) != PreviewFrame(page, 0);
            // Without a character set the timer stays off even for a moving type, because the
            // preview would show a still tile.
            EXPECT_EQ(form->Timer1->isActive(), moves && !page.CharSetName.empty());
        }
    // The user's choice of animation starts and stops it.
    Choose(*form, "ComboBoxF", 1);
    EXPECT_TRUE(form->Timer1->isActive());
    Choose(*form, "ComboBoxF", 0);
    EXPECT_FALSE(form->Timer1->isActive());
    form->hide();
}

TEST(PreviewFrameTest, FrameOfEachAnimationType)
{
    // A cell is 24 × 32, so pattern 2 and direction 1 give left 48 and top 32. Stepping goes
    // through columns 1, 0, 1, 2 by the frame modulo 4: frame 7 counts as 3 and gives 48. Turning
    // takes the row from the frame instead: frame 6 counts as 2 and gives top 64.
    const struct {
        uint8_t Type;
        int32_t Pattern;
        uint8_t Direction;
        int32_t Frame;
        int32_t Left, Top;  // -1: nothing
    } cases[] = {
        {0, 2, 1, 3, 48, 32}, {2, 0, 3, 1, 0, 96},  {4, 1, 0, 2, 24, 0},   // still
        {1, 2, 2, 0, 24, 64}, {1, 2, 2, 1, 0, 64},  {1, 2, 2, 2, 24, 64}, {1, 2, 2, 3, 48, 64},
        {3, 0, 1, 5, 0, 32},  {3, 0, 1, 7, 48, 32},                         // stepping
        {5, 2, 0, 0, 48, 0},  {5, 2, 0, 6, 48, 64}, {5, 2, 0, 3, 48, 96},  // turning
        {0, 3, 0, 0, -1, -1}, {0, 1, 4, 0, -1, -1}, {0, -1, 0, 0, -1, -1},  // off the cell
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Type) << " " << c.Pattern << " " << int(c.Direction) << " " << c.Frame);
        TZynEventPageItem page(1);
        page.AnimationType = c.Type;
        page.Pattern = c.Pattern;
        page.Direction = c.Direction;
        const TRect frame = PreviewFrame(page, c.Frame);
        if (c.Left < 0) {
            // A pattern outside 0 to 2 or a direction above 3 gives an empty rectangle; its
            // position has no meaning, so only the width is checked.
            EXPECT_EQ(frame.Width(), 0);
            continue;
        }
        EXPECT_EQ(frame.Left, c.Left);
        EXPECT_EQ(frame.Top, c.Top);
        EXPECT_EQ(frame.Width(), 24);
        EXPECT_EQ(frame.Height(), 32);
    }
}

// A character set whose every frame is one palette index: 1 + character × 12 + row × 3 + column.
Picture CharacterSet()
{
    Picture picture;
    // The first component differs in every entry, so two different indices have two different
    // palette colours.
    for (int i = 0; i < 256; ++i)
        picture.Palette.push_back({uint8_t(i), uint8_t(255 - i), uint8_t(i / 2), 0});
    picture.SetFormat(288, 256, 8);
    for (int32_t y = 0; y < 256; ++y)
        for (int32_t x = 0; x < 288; ++x) {
            // Four characters of 72 × 128 stand side by side in two rows: a pixel at x 150, y 130
            // belongs to character 2 + 4 = 6. The smallest index written is 1, which leaves 0 to
            // the background.
            const int32_t character = x / 72 + 4 * (y / 128);
            picture.ScanLine(y)[x] = static_cast<uint8_t>(1 + character * 12 + (y % 128) / 32 * 3 + (x % 72) / 24);
        }
    return picture;
}

TEST_F(EDEventTest, PreviewDrawsTheFrameOfThePagesCharacterDoubled)
{
    WritePicture(Project.Project / "CharSet" / "Héros.png", CharacterSet());
    const auto form = Open();
    TZynEventPageItem& page = *form->CurrentPage();
    page.CharSetName = "Héros";
    page.CharIndex = 6;
    page.Direction = 2;
    page.Pattern = 0;
    page.AnimationType = 1;
    // The name was set directly in the page, so the picture has to be loaded by hand before
    // drawing.
    form->LoadGraphic();
    TCorviaBoard board;
    // Pairs each frame with the column it has to show, following the stepping order 1, 0, 1, 2.
    for (const auto& [frame, column] : {std::pair{0, 1}, {1, 0}, {3, 2}}) {
        form->AnimationFrame = frame;
        form->DrawPreview(board);
        // Character 6, row 2 and column 1 give 1 + 72 + 6 + 1 = 80.
        const uint8_t index = static_cast<uint8_t>(1 + 6 * 12 + 2 * 3 + column);
        // The doubled frame is 48 × 64 and starts at x 4, so this is its first pixel and the next
        // check, at x 51 and y 63, its last. The points at x 2 and x 53 lie just outside.
        EXPECT_EQ(board.GetScanLine(0)[4], form->GraphicSheet.HighPalette[index]);
        EXPECT_EQ(board.GetScanLine(63)[51], form->GraphicSheet.HighPalette[index]);
        // Around the doubled frame lies the picture's background colour.
        EXPECT_EQ(board.GetScanLine(10)[2], form->GraphicSheet.HighPalette[0]);
        EXPECT_EQ(board.GetScanLine(10)[53], form->GraphicSheet.HighPalette[0]);
    }
    // Transparent pages blend the character into the background.
    page.Transparent = 1;
    form->DrawPreview(board);
    // The loop ended with frame 3, so column 2 is drawn; blended, its pixel no longer has the pure
    // palette colour.
    EXPECT_NE(board.GetScanLine(30)[30], form->GraphicSheet.HighPalette[1 + 6 * 12 + 2 * 3 + 2]);
}

TEST_F(EDEventTest, PreviewOfATileDrawsTheUpperTileOfTheMapsTileSet)
{
    // Upper tile 7 of a tile set: the second column of the second row of upper tiles.
    Picture picture;
    for (int i = 0; i < 256; ++i)
        picture.Palette.push_back({uint8_t(i), uint8_t(i), uint8_t(255 - i), 0});
    picture.SetFormat(480, 256, 8);
    // Six upper tiles make a row, so tile 7 is column 1 of row 1. With 16 pixels a tile that is x
    // 304 to 319 and y 144 to 159, filled here with index 9.
    for (int32_t y = 144; y < 160; ++y)
        std::fill_n(picture.ScanLine(y) + 304, 16, uint8_t{9});
    WritePicture(Project.Project / "ChipSet" / "Tuiles.png", picture);
    DBChipSet->GetItem(0)->PictureName = "Tuiles";
    Map.ChipSetGraphic->SetChipSet(DBChipSet->GetItem(0));
    const TCorviaSheet& tiles = Map.ChipSetGraphic->Sheet;

    const auto form = Open();
    // The page has no graphic name, so this number is taken as a tile of the map's set.
    form->CurrentPage()->CharIndex = 7;
    TCorviaBoard board;
    form->DrawPreview(board);
    // The tile is doubled to 32 × 32 and drawn from (12, 16) to (43, 47); these are its opposite
    // corners, and the two points after them lie outside it.
    EXPECT_EQ(board.GetScanLine(16)[12], tiles.HighPalette[9]);
    EXPECT_EQ(board.GetScanLine(47)[43], tiles.HighPalette[9]);
    EXPECT_EQ(board.GetScanLine(8)[8], tiles.HighPalette[0]);
    EXPECT_EQ(board.GetScanLine(48)[44], tiles.HighPalette[0]);
}

TEST_F(EDEventTest, ChoosingBetweenTileAndCharacterMovesTheLayerAndResetsTheAnimation)
{
    // Going from tile to character lifts layer 0 to 1, and going back lowers layer 1 to 0; layer 2
    // stays either way. Such a change also resets the animation to 0. Between two characters or
    // two tiles the layer and animation type 4 remain.
    const struct {
        const char* OldName;
        uint8_t OldLayer;
        const char* NewName;
        uint8_t Layer;
        uint8_t Animation;
    } cases[] = {
        {"", 0, "Héros", 1, 0},      {"", 2, "Héros", 2, 0},      {"", 1, "Héros", 1, 0},
        {"Héros", 1, "", 0, 0},      {"Héros", 2, "", 2, 0},      {"Héros", 0, "", 0, 0},
        {"Héros", 0, "Autre", 0, 4}, {"", 1, "", 1, 4},
    };
    for (const char* name : {"Héros", "Autre"})
        WritePicture(Project.Project / "CharSet" / (std::string(name) + ".png"), CharacterSet());
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.OldName << " " << int(c.OldLayer) << " " << c.NewName);
        const auto form = Open();
        TZynEventPageItem& page = *form->CurrentPage();
        page.CharSetName = c.OldName;
        page.CharIndex = 3;
        page.Layer = c.OldLayer;
        page.AnimationType = 4;
        form->ShowPage();
        form->SetApplyEnabled(false);
        // An arbitrary count, so that the 0 expected later shows the restart, which happens even
        // when the kind of graphic stays the same.
        form->AnimationFrame = 9;
        WhenModal<TFormSelEvChar>([&c](TFormSelEvChar* picker) {
            EXPECT_EQ(picker->Name, c.OldName);
            // The page has one index for both kinds, and the empty name decides which of the
            // picker's fields receives it.
            EXPECT_EQ(std::string(c.OldName).empty() ? picker->TileIndex : picker->CharIndex, 3);
            picker->Name = c.NewName;
            // The two indices differ, so the page's value shows which of them was taken: 40 for a
            // tile, 5 for a character.
            picker->CharIndex = 5;
            picker->TileIndex = 40;
            picker->Direction = 1;
            picker->Pattern = 0;
            picker->accept();
        });
        Get<QPushButton>(*form, "ButtonB")->click();
        EXPECT_EQ(page.CharSetName, c.NewName);
        EXPECT_EQ(page.CharIndex, std::string(c.NewName).empty() ? 40 : 5);
        EXPECT_EQ(page.Direction, 1);
        EXPECT_EQ(page.Pattern, 0);
        EXPECT_EQ(page.Layer, c.Layer);
        EXPECT_EQ(page.AnimationType, c.Animation);
        EXPECT_EQ(form->AnimationFrame, 0);
        EXPECT_EQ(Get<QComboBox>(*form, "ComboBoxE")->currentIndex(), c.Layer);
        EXPECT_EQ(Enabled(*form, "ComboBoxF"), !std::string(c.NewName).empty());
        EXPECT_TRUE(Enabled(*form, "ButtonApply"));
    }
}

TEST_F(EDEventTest, CancelledGraphicPickerChangesNothing)
{
    const auto form = Open();
    form->SetApplyEnabled(false);
    WhenModal<TFormSelEvChar>([this](TFormSelEvChar* picker) {
        EXPECT_EQ(picker->ChipSetGraphic, Map.ChipSetGraphic.get());
        // Changed before the refusal, so a window that read the picker without looking at its
        // result would be caught.
        picker->Name = "Héros";
        picker->reject();
    });
    form->ButtonBClick();
    EXPECT_TRUE(form->CurrentPage()->CharSetName.empty());
    EXPECT_FALSE(Enabled(*form, "ButtonApply"));
}

TEST_F(EDEventTest, RenamingTheEventShowsInItsCommandsOnceTheNameBoxIsLeft)
{
    const auto form = Open();
    // A command that names event 7, so its row has to change with the event's name.
    PutFirst(form->CurrentPage()->Commands, Line(10870, {kEDEventEventId, 10001}));
    form->ShowPage();
    form->SetApplyEnabled(false);
    EXPECT_TRUE(form->ScriptList->Items().at(0).contains("Coffre"));
    QLineEdit* name = Get<QLineEdit>(*form, "OverEdit1");
    name->setText("Porte");
    EXPECT_EQ(form->Event().Name, "Porte");
    EXPECT_TRUE(Enabled(*form, "ButtonApply"));
    // While the name is being typed the event already has it, but the row keeps the old text until
    // the box is left.
    EXPECT_TRUE(form->ScriptList->Items().at(0).contains("Coffre"));
    // setText does not end an edit as leaving the box would, so the signal is sent by hand.
    emit name->editingFinished();
    EXPECT_EQ(form->ScriptList->Items().at(0), "<>Inverser pos. 2 évènements: Porte, Héros");
    // The refresh rewrites the rows and adds none: the command and the end line.
    EXPECT_EQ(form->ScriptList->Count(), 2);
    EXPECT_EQ(Get<TOverEdit>(*form, "OverEdit1")->maxLength(), 20);
}

TEST_F(EDEventTest, MusicButtonOnlyLetsTheUserListen)
{
    const auto form = Open();
    // Set inside the callback; if no player opened, the checks in there would not run and the test
    // would pass without them.
    bool shown = false;
    WhenModal<TFormSelMusic>([&shown](TFormSelMusic* player) {
        shown = true;
        EXPECT_TRUE(player->BrowseOnly);
        player->reject();
    });
    form->MenuButtonMusicClick();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(Enabled(*form, "ButtonApply"));
}

// The event layer opens the editor on a double click; OK stores the settings into the map,
// whose file keeps them.
TEST_F(EDEventTest, EditedEventRoundTripsThroughOkIntoTheMapFile)
{
    TZynEventManager manager(&Owner);
    manager.MapTree = &Tree;
    manager.Map = &Map;
    WhenModal<TFormEDEvent>([](TFormEDEvent* form) {
        EXPECT_EQ(form->windowTitle(), "Evènement - ID:0007");
        Get<QLineEdit>(*form, "OverEdit1")->setText("Porte");
        // The new page becomes the current one, so the choices that follow go to page 2, and page
        // 1 has to keep trigger 0.
        Get<QPushButton>(*form, "ButtonNewPage")->click();
        Choose(*form, "ComboBoxD", 2);
        Choose(*form, "ComboBoxG", 5);
        Get<QCheckBox>(*form, "CheckBoxAE")->click();
        Choose(*form, "ComboBoxAE", 1);
        Get<QPushButton>(*form, "ButtonOk")->click();
    });
    // The cell given is the one where the fixture placed event 7, so the manager opens that event
    // and creates none.
    manager.EditEvent({3, 4}, 0);
    const std::string file = (Project.Project / "Map0001.zym").string();
    Map.SaveToFile(file);

    // Read into a second map, so the checks see what the file holds and not what is left in
    // memory.
    TZynMap loaded(1);
    loaded.LoadFromFile(file);
    const TZynEventItem* event = loaded.Events.FindItem(kEDEventEventId);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(event->Name, "Porte");
    EXPECT_EQ(event->X, 3);
    EXPECT_EQ(event->Y, 4);
    ASSERT_EQ(event->Pages.Count(), 2);
    const TZynEventPageItem& page = *event->Pages.FindItem(2);
    EXPECT_EQ(page.Trigger, 2);
    // The speed box starts at 1, so row 5 was stored as 6; the hero box's row 1 likewise became
    // hero 2.
    EXPECT_EQ(page.MoveSpeed, 6);
    EXPECT_EQ(page.Condition.Flags, 0x10);
    EXPECT_EQ(page.Condition.HeroId, 2);
    EXPECT_EQ(event->Pages.FindItem(1)->Trigger, 0);
}

}  // namespace
