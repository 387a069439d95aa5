/*
 * Exercises the database's common event page inside a bare host widget, comparing three things
 * after each step: the record in the global tables, what the widgets display, and how many
 * modifications the page has reported. Records are altered directly and then shown with
 * ShowRecord, or the controls and script menu are worked and the record is read back. Controls are
 * looked up by name in the live page, so the page has to be opened before one is fetched. Dialogs
 * are answered by a callback that is registered before the click that opens them.
 */
#include "database/ED_CmnEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/ZD_CommonEvent.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_MapTree.h"
#include "TOV_RT/ZD_Map.h"
#include "TOV_RT/ZD_Switch.h"
#include "controls/DashBox.h"
#include "controls/SmartListBox.h"
#include "events/ScriptPage.h"
#include "events/EvCmdList.h"
#include "events/EventCommands.h"
#include "events/ScriptList.h"
#include "platform/Clipboard.h"
#include "platform/qt/QtStrings.h"
#include "shell/SelSwitch.h"
#include "tests/events/EventLines.h"
#include "tests/shell/ShellDialogs.h"

namespace {

class CommonEventPageTest : public ::testing::Test {
protected:
    CommonEventPageTest()
    {
        // The editor flag outlives the fixture object, which is why the destructor puts it back to
        // false for whatever test runs next.
        SetInsideEditor(true);
        // Three switches of which only the second is named: the tests need one shown with a name
        // ("0002:Porte"), one shown as a bare number ("0001") and ids past the end, such as 40.
        DBSwitch->SetCount(3);
        DBSwitch->FindItem(2)->Name = "Porte";
        DBCommonEvent->SetCount(2);
        DBCommonEvent->FindItem(1)->Name = "Soin";
        Host.resize(772, 481);
    }
    ~CommonEventPageTest() override { SetInsideEditor(false); }

    TFormEDCommonEvent& Open()
    {
        Page = std::make_unique<TFormEDCommonEvent>(&Host);
        // Qt::Widget drops the window flags, so the page sits inside the host instead of opening
        // its own window. setParent also hides a widget, hence the show() further down.
        Page->setParent(&Host, Qt::Widget);
        Page->resize(Host.size());
        // Connected before the page is shown, so a change reported while the first record is
        // displayed would be counted too.
        Page->OnModified = [this](TFormDataBaseBase*) { ++Modifications; };
        // While the host is hidden this only marks the page as wanted on screen. It becomes
        // visible with Host.show(), by which time the map tree and the map are in place.
        Page->show();
        Page->MapTree = &Tree;
        Page->Map = &Map;
        Host.show();
        return *Page;
    }
    template <class T>
    T* Get(const char* name)
    {
        return Control<T>(*Page, name);
    }
    TZynCommonEventItem& Event(int32_t id = 1) { return *DBCommonEvent->FindItem(id); }
    // Replaces event 1's script with lines given as pairs of indent and command code, without
    // further content, then makes the page read it again. Page is dereferenced, so Open has to
    // come first.
    void SetScript(const std::vector<std::pair<int32_t, int32_t>>& shape)
    {
        TZynEventScriptList& commands = Event().Commands;
        commands.Clear();
        for (const auto& [indent, code] : shape)
            commands.Add(Line(code, {}, {}, indent));
        Page->ShowRecord();
    }
    TScriptListBox& List() { return *Page->Script->List; }
    // Checks that the list is in step with the script, not that the wording is right, since the
    // expected text comes from the page's own converter. The count is asserted first because the
    // loop indexes the rows by line number; a failed assertion leaves this helper only, not the
    // calling test.
    void ExpectRowsMatchLines()
    {
        const TZynEventScriptList& lines = Event().Commands;
        ASSERT_EQ(List().Count(), lines.Count());
        for (int32_t i = 0; i < lines.Count(); ++i)
            EXPECT_EQ(List().Items().at(i), ToQString(Page->Converter.GetLineText(*lines.GetLine(i)))) << i;
    }

    TZynDataBase DataBase;
    TProjectFixture Project;
    TZynMapTree Tree;
    TZynMap Map{1};
    QWidget Host;
    // Both owned here and a Qt child of Host. Members are destroyed in reverse order, so the page
    // goes first and detaches itself from the host, which then has no child left to delete a
    // second time.
    std::unique_ptr<TFormEDCommonEvent> Page;
    int Modifications = 0;
};

TEST_F(CommonEventPageTest, TheTriggerRowsAndTheSwitchBoxFollowTheRecord)
{
    EXPECT_TRUE(HasDataBasePage(TDataBaseTab::CommonEvent));
    struct TCase {
        uint8_t Start;
        uint8_t NeedsSwitch;
        int Row;
        bool SwitchBox;
        QString Switch;
    };
    // Triggers 5, 3 and 4 belong to rows 0, 1 and 2. Trigger 3 comes twice to show that the switch
    // text returns after trigger 4 has emptied it, and to leave row 1 current for the unknown
    // trigger tried after the loop.
    const TCase cases[] = {
        {5, 1, 0, false, ""},  // a call: no switch, whatever the record holds
        {3, 1, 1, true, "0002:Porte"},
        {4, 0, 2, false, ""},
        {3, 1, 1, true, "0002:Porte"},
    };
    Open();
    for (const TCase& c : cases) {
        Event().Start = c.Start;
        Event().NeedsSwitch = c.NeedsSwitch;
        Event().SwitchId = 2;
        Page->ShowRecord();
        EXPECT_EQ(Get<QLineEdit>("OverEdit1")->text(), "Soin");
        EXPECT_EQ(Get<QComboBox>("ComboBox1")->currentIndex(), c.Row) << int(c.Start);
        EXPECT_EQ(Get<QCheckBox>("CheckBox1")->isEnabled(), c.Start != 5) << int(c.Start);
        // The tick follows the record even where the box is disabled: trigger 5 with NeedsSwitch 1
        // gives a greyed box that is still ticked.
        EXPECT_EQ(Get<QCheckBox>("CheckBox1")->isChecked(), c.NeedsSwitch != 0) << int(c.Start);
        EXPECT_EQ(Get<TDashBox>("DashBox1")->isEnabled(), c.SwitchBox) << int(c.Start);
        EXPECT_EQ(Get<TDashBox>("DashBox1")->Text(), c.Switch) << int(c.Start);
    }
    // A trigger the rows do not know leaves the row shown.
    Event().Start = 9;
    Page->ShowRecord();
    EXPECT_EQ(Get<QComboBox>("ComboBox1")->currentIndex(), 1);
    // A switch that no longer exists leaves the box empty.
    Event().Start = 3;
    // NeedsSwitch is still 1 from the last case, so the empty text is due to the missing switch
    // and not to the switch being unused.
    Event().SwitchId = 40;
    Page->ShowRecord();
    EXPECT_EQ(Get<TDashBox>("DashBox1")->Text(), "");
    // Filling the controls raises their change signals as an edit would; the page must not take
    // its own refresh for one.
    EXPECT_EQ(Modifications, 0);
}

// The database window gives the page its map tree after creating it, before showing it.
TEST_F(CommonEventPageTest, TheFirstShowingNamesTheMapsOfTheScript)
{
    Tree.AddItem(0, 5);
    Tree.FindItem(5)->Name = "Village";
    Event().Commands.Clear();
    // The parameters read map 5, column 5, row 6 and direction 0, which become "0005: Village",
    // "(005,006)" and "même direction" in the row. Without the tree the name of map 5 could not be
    // found.
    Event().Commands.Add(Line(kCmdTeleport, {5, 5, 6, 0}));
    Event().Commands.Add(Line(kCmdEnd, {}));
    // Built by hand instead of through Open, because here the tree and the map must be set before
    // show() and no later ShowRecord may help out.
    Page = std::make_unique<TFormEDCommonEvent>(&Host);
    Page->setParent(&Host, Qt::Widget);
    Page->MapTree = &Tree;
    Page->Map = &Map;
    Page->show();
    Host.show();
    EXPECT_EQ(List().Items().at(0).toStdString(), "<>Téléporter : 0005: Village (005,006), même direction");
}

// The database pages' script menus read "Insérer" and "Editer", the event editor's with dots.
TEST_F(CommonEventPageTest, TheScriptMenuNamesInsertAndEditWithoutDots)
{
    Open();
    // A menu text can carry its shortcut after a tab; only the part before the tab is compared.
    EXPECT_EQ(Page->Script->Menu.Menu_EventCommand_Insert->text().section(u'\t', 0, 0), QString::fromUtf8("Insérer"));
    EXPECT_EQ(Page->Script->Menu.Menu_EventCommand_Edit->text().section(u'\t', 0, 0), "Editer");
}

TEST_F(CommonEventPageTest, EditsWriteTheRecord)
{
    Open();
    Event().Start = 5;
    Event().NeedsSwitch = 0;
    Event().SwitchId = 1;
    Page->ShowRecord();
    Get<QLineEdit>("OverEdit1")->setText("Pluie");
    EXPECT_EQ(Event().Name, "Pluie");
    EXPECT_EQ(Get<TSmartListBox>("DataList")->item(0)->text(), "0001:Pluie");
    // Qt emits activated only when a user picks a row, so the test emits it itself. Row 2 is
    // trigger 4.
    emit Get<QComboBox>("ComboBox1")->activated(2);
    EXPECT_EQ(Event().Start, 4);
    EXPECT_TRUE(Get<QCheckBox>("CheckBox1")->isEnabled());
    Get<QCheckBox>("CheckBox1")->click();
    EXPECT_EQ(Event().NeedsSwitch, 1);
    EXPECT_TRUE(Get<TDashBox>("DashBox1")->isEnabled());
    // Switch 1 has no name, so the box shows the number without a colon.
    EXPECT_EQ(Get<TDashBox>("DashBox1")->Text(), "0001");
    // One each for the name, the trigger and the check box.
    EXPECT_EQ(Modifications, 3);

    WhenShown<TFormSelSwitch>([](TFormSelSwitch& picker) {
        EXPECT_EQ(picker.SwitchId, 1);
        picker.SwitchId = 2;
        picker.accept();
    });
    Get<TDashBox>("DashBox1")->Click();
    EXPECT_EQ(Event().SwitchId, 2);
    EXPECT_EQ(Get<TDashBox>("DashBox1")->Text(), "0002:Porte");
    EXPECT_EQ(Modifications, 4);
    WhenShown<TFormSelSwitch>([](TFormSelSwitch& picker) { picker.reject(); });
    Get<TDashBox>("DashBox1")->Click();
    EXPECT_EQ(Event().SwitchId, 2);
    EXPECT_EQ(Modifications, 4);
}

TEST_F(CommonEventPageTest, PasteTakesOnlyWhatACommonEventCanRun)
{
    Open();
    // Loading the script this way goes past the page's edit handlers, so the count of
    // modifications is still 0 when the paste begins.
    SetScript({{0, kCmdMoney}, {0, kCmdEnd}});
    // Lines copied from a battle event page.
    TZynEventScriptList copied;
    for (const auto& [indent, code] :
         std::vector<std::pair<int32_t, int32_t>>{{0, kCmdMessage}, {0, kCmdMessageLine}, {0, kCmdMonsterHp},
                                                  {0, kCmdBattleCondition}, {1, kCmdSwitches}, {1, kCmdEmpty},
                                                  {0, kCmdBattleConditionElse}, {1, kCmdEmpty},
                                                  {0, kCmdBattleConditionEnd}, {0, kCmdSwitches}})
        copied.Add(Line(code, {}, {}, indent));
    copied.CopyToClipboard();
    // Row 1 is the closing line; pasted lines go in front of it.
    List().SetItemIndex(1);
    Page->Script->Menu_EventCommand_PasteClick();
    // Of ten copied lines three arrive: message, message line and the last switches line. The
    // monster line is dropped, and so is the whole battle condition block, including the switches
    // line nested in it, which an event could have run on its own. The surviving "0:10210" has
    // indent 0, so it is the one from outside the block.
    EXPECT_EQ(LineShapes(Event().Commands),
              (std::vector<std::string>{"0:10310", "0:10110", "0:20110", "0:10210", "0:0"}));
    // The selection was at 1 and three lines were inserted, so it is on the closing line again,
    // now row 4.
    EXPECT_EQ(List().ItemIndex(), 4);
    ExpectRowsMatchLines();
    EXPECT_EQ(Modifications, 1);

    // Nothing to take still counts as a change; a block that does not decode, or none, does not.
    TZynEventScriptList battleOnly;
    battleOnly.Add(Line(kCmdMonsterHp));
    battleOnly.CopyToClipboard();
    Page->Script->Menu_EventCommand_PasteClick();
    EXPECT_EQ(Event().Commands.Count(), 5);
    EXPECT_EQ(Modifications, 2);
    // The length is passed explicitly because the literal contains zero bytes, which would
    // otherwise end the string after its first character.
    Clipboard().SetData(kClipboardScriptLines, std::string("\x40\x00\x00\x00\x0A", 5));  // count past the bytes
    Page->Script->Menu_EventCommand_PasteClick();
    // Data under a neighbouring format number is not script lines, so the page has nothing to
    // paste.
    Clipboard().SetData(kClipboardScriptLines + 1, "x");
    Page->Script->Menu_EventCommand_PasteClick();
    EXPECT_EQ(Event().Commands.Count(), 5);
    EXPECT_EQ(Modifications, 2);
}

TEST_F(CommonEventPageTest, MenuEntriesActOnlyWhereTheSelectionAllowsThem)
{
    Open();
    // Rows 0 to 3 form one condition block, row 4 is the level line and row 5 the closing line.
    SetScript({{0, kCmdCondition}, {1, kCmdMoney}, {1, kCmdEmpty}, {0, kCmdConditionEnd}, {0, kCmdLevel},
               {0, kCmdEnd}});
    ExpectRowsMatchLines();
    // The end line selected: its entries stay disabled, also when the key comes first.
    List().SetItemIndex(5);
    Page->Script->Menu_EventCommand_DeleteClick();
    Page->Script->Menu_EventCommand_CutClick();
    EXPECT_EQ(Event().Commands.Count(), 6);
    EXPECT_EQ(Modifications, 0);

    Page->Script->Menu_EventCommand_SelectAllClick();
    EXPECT_EQ(List().SelStart(), 0);
    // Selecting everything stops at row 4: the closing line at 5 stays out, so that it can be
    // neither copied nor cut.
    EXPECT_EQ(List().SelEnd(), 4);
    // The enabled states are refreshed when the menu pops up; the menu is not opened here, so its
    // handler is called directly before they are read.
    Page->Script->PopupMenu1Popup();
    EXPECT_FALSE(Page->Script->Menu.Menu_EventCommand_Edit->isEnabled());
    EXPECT_FALSE(Page->Script->Menu.Menu_EventCommand_Insert->isEnabled());
    EXPECT_TRUE(Page->Script->Menu.Menu_EventCommand_Copy->isEnabled());

    // The condition alone, cut: on the clipboard whole, the level line selected after it.
    List().SetItemIndex(0);
    Page->Script->Menu_EventCommand_CutClick();
    EXPECT_EQ(LineShapes(Event().Commands), (std::vector<std::string>{"0:10420", "0:0"}));
    EXPECT_EQ(List().ItemIndex(), 0);
    ExpectRowsMatchLines();
    EXPECT_EQ(Modifications, 1);
    TZynEventScriptList cut;
    // Pasting into a separate list reads back what the cut left on the clipboard: four lines with
    // their indents, although only the condition's first row was selected.
    ASSERT_TRUE(cut.PasteFromClipboard());
    EXPECT_EQ(LineShapes(cut), (std::vector<std::string>{"0:12010", "1:10310", "1:10", "0:22011"}));
}

TEST_F(CommonEventPageTest, InsertRunsTheMapEventsChooserWithThePagesMap)
{
    Open();
    SetScript({{0, kCmdEnd}});
    List().SetItemIndex(0);
    // The checks on the chooser sit in the callback, which would never run if no chooser opened;
    // this flag makes that case fail.
    bool shown = false;
    WhenShown<TFormEvCmdList>([this, &shown](TFormEvCmdList& chooser) {
        shown = true;
        EXPECT_EQ(chooser.MapTree, &Tree);
        EXPECT_EQ(chooser.Map, &Map);
        // A common event belongs to no map event, hence the id 0 and the null event next to a
        // valid map and tree.
        EXPECT_EQ(chooser.EventId, 0);
        EXPECT_EQ(chooser.Event, nullptr);
        chooser.reject();
    });
    Page->Script->ListBox1DblClick();
    EXPECT_TRUE(shown);
    EXPECT_EQ(Event().Commands.Count(), 1);
    EXPECT_EQ(Modifications, 0);
}

}  // namespace
