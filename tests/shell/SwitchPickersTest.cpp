/*
 * Drives the switch and variable pickers through their real widgets and compares what they show
 * with what the tables hold. A picker lists records in groups of 20: the group line selects a
 * page, the row selects a record, and the id is group * 20 + row + 1. Names and count are edited
 * in the dialog's own copy and reach DBSwitch or DBVariable only at Apply or OK. The fixture
 * refills the tables before each test, and its helpers find the controls by object name and send
 * them clicks and keys.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "TOV_RT/ZD_DataBase.h"
#include "controls/DialEdits.h"
#include "controls/SmartListBox.h"
#include "platform/Numbers.h"
#include "shell/DataMaxChg.h"
#include "shell/SelSwitch.h"
#include "shell/SelVariable.h"
#include "tests/shell/PickerTestSupport.h"
#include "tests/support/MessageBoxScript.h"

namespace {

// A database of 45 switches named S1 to S45, but switch 5 unnamed, and 30 variables.
class SwitchPickerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Fill(*DBSwitch, 45, "S");
        DBSwitch->FindItem(5)->Name.clear();
        Fill(*DBVariable, 30, "V");
    }

    // Ids start at 1 and GetItem counts from 0, hence id - 1; the count is set first so that each
    // record exists.
    static void Fill(TCatalog& table, int32_t count, const std::string& prefix)
    {
        table.SetCount(count);
        for (int32_t id = 1; id <= count; ++id)
            table.GetItem(id - 1)->Name = prefix + std::to_string(id);
    }

    static TCustomListBox* Groups(QWidget& dialog) { return Control<TCustomListBox>(dialog, "GroupList"); }
    static TSmartListBox* Data(QWidget& dialog) { return Control<TSmartListBox>(dialog, "DataList"); }
    static QLineEdit* NameEdit(QWidget& dialog) { return Control<QLineEdit>(dialog, "OverEdit1"); }
    static QPushButton* Button(QWidget& dialog, const char* name) { return Control<QPushButton>(dialog, name); }

    static void ClickRow(TCustomListBox* list, int row)
    {
        // visualItemRect answers in viewport coordinates, so the click goes to the viewport and
        // not to the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    // Sets the number of records through "Nb max d'éléments...".
    static void ChangeCount(TFormSelNamedItem& dialog, int32_t count)
    {
        // Armed before the click below, which opens the window this callback has to fill in and
        // confirm.
        WhenShown<TFormDataMaxChange>([count](TFormDataMaxChange& max) {
            Control<TDialEdit>(max, "DialEdit1")->SetValue(count);
            Control<QPushButton>(max, "ButtonOk")->click();
        });
        Button(dialog, "ButtonMax")->click();
    }
    static void Press(QWidget& dialog, int key, Qt::KeyboardModifiers modifiers = {})
    {
        // The window has to be active before the key is sent, and posted events are delivered
        // afterwards so that work queued by the key is done when the caller looks.
        dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTest::keyClick(&dialog, static_cast<Qt::Key>(key), modifiers);
        QCoreApplication::sendPostedEvents();
    }

    // Googletest makes a new fixture for each test, so this is built before SetUp fills the
    // tables.
    TZynDataBase Database;
};

TEST_F(SwitchPickerTest, GroupsOfTwentyEndOnTheLastId)
{
    TFormSelSwitch dialog(nullptr);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Interrupteurs");
    EXPECT_EQ(dialog.objectName(), "FormSelSwitch");
    EXPECT_EQ(Rows(Groups(dialog)), QStringList({"[ 0001 - 0020 ]", "[ 0021 - 0040 ]", "[ 0041 - 0045 ]"}));

    // One yes is scripted, for the lowering from 60 to 20; raising the count from 45 to 60 asks
    // nothing.
    TMessageBoxScript answers({IDYES});
    ClickRow(Groups(dialog), 2);
    // The third group stays selected and grows from 5 rows to 20, its last row being the unnamed
    // record 60.
    ChangeCount(dialog, 60);
    EXPECT_EQ(Rows(Groups(dialog)), QStringList({"[ 0001 - 0020 ]", "[ 0021 - 0040 ]", "[ 0041 - 0060 ]"}));
    EXPECT_EQ(Data(dialog)->count(), 20);
    EXPECT_EQ(Data(dialog)->item(19)->text(), "0060:");
    EXPECT_EQ(DBSwitch->Count(), 45);  // not before Apply

    ChangeCount(dialog, 20);
    EXPECT_EQ(Rows(Groups(dialog)), QStringList({"[ 0001 - 0020 ]"}));
    EXPECT_EQ(Groups(dialog)->ItemIndex(), 0);  // the last line, as the kept one is gone
    EXPECT_EQ(answers.Shown.size(), 1u);        // the lowering asked first
    EXPECT_TRUE(Button(dialog, "ButtonApply")->isEnabled());
}

TEST_F(SwitchPickerTest, OpeningShowsTheCallersIdOrTheFirst)
{
    struct Case {
        int32_t Preset, Group, Row, Chosen;
    };
    // 27 gives group 26 / 20 = 1 and row 26 % 20 = 6. 0, 46 and -3 lie outside 1 to 45 and fall
    // back to id 1.
    for (const Case& c : {Case{27, 1, 6, 27}, Case{45, 2, 4, 45}, Case{0, 0, 0, 1}, Case{46, 0, 0, 1}, Case{-3, 0, 0, 1}}) {
        TFormSelSwitch dialog(nullptr);
        dialog.SwitchId = c.Preset;
        dialog.show();
        EXPECT_EQ(Groups(dialog)->ItemIndex(), c.Group) << c.Preset;
        EXPECT_EQ(Data(dialog)->ItemIndex(), c.Row) << c.Preset;
        // The id is corrected as soon as the dialog shows, before OK.
        EXPECT_EQ(dialog.SwitchId, c.Chosen) << c.Preset;
        EXPECT_EQ(Control<QLabel>(dialog, "Label1")->text().toStdString(), Format("%.4d:", c.Chosen));
    }
}

TEST_F(SwitchPickerTest, AnEmptyNameShowsTheIdAndColonAlone)
{
    TFormSelSwitch dialog(nullptr);
    dialog.SwitchId = 5;
    dialog.show();
    EXPECT_EQ(Data(dialog)->item(4)->text(), "0005:");
    EXPECT_EQ(Data(dialog)->item(5)->text(), "0006:S6");
    EXPECT_EQ(NameEdit(dialog)->text(), "");
    ClickRow(Data(dialog), 2);
    EXPECT_EQ(dialog.SwitchId, 3);
    EXPECT_EQ(NameEdit(dialog)->text(), "S3");
    EXPECT_FALSE(Button(dialog, "ButtonApply")->isEnabled());  // showing a name changes nothing
}

TEST_F(SwitchPickerTest, F4AndF5StepAcrossGroups)
{
    struct Case {
        int32_t From;
        int Key;
        int32_t To;
    };
    // 20 to 21 and 40 to 41 cross into the next group, 21 to 20 goes back, and at 1 and 45 the id
    // stays put.
    const Case cases[] = {
        {20, Qt::Key_F5, 21}, {21, Qt::Key_F4, 20}, {1, Qt::Key_F4, 1},   {45, Qt::Key_F5, 45},
        {7, Qt::Key_F5, 8},   {8, Qt::Key_F4, 7},   {40, Qt::Key_F5, 41},
    };
    for (const Case& c : cases) {
        TFormSelSwitch dialog(nullptr);
        dialog.SwitchId = c.From;
        dialog.show();
        Press(dialog, c.Key);
        EXPECT_EQ(dialog.SwitchId, c.To) << c.From;
        EXPECT_EQ(Groups(dialog)->ItemIndex(), (c.To - 1) / 20) << c.From;
        EXPECT_EQ(NameEdit(dialog)->text().toStdString(), "S" + std::to_string(c.To)) << c.From;
    }
    TFormSelSwitch dialog(nullptr);
    dialog.SwitchId = 21;
    dialog.show();
    // F4 steps back with Ctrl held as well.
    Press(dialog, Qt::Key_F4, Qt::ControlModifier);
    EXPECT_EQ(dialog.SwitchId, 20);
}

TEST_F(SwitchPickerTest, RenamingReachesTheDatabaseOnlyThroughApplyOrOk)
{
    {
        TFormSelSwitch dialog(nullptr);
        dialog.SwitchId = 3;
        dialog.show();
        // Setting the text acts like typing: the list row and the Apply button follow at once,
        // while the table keeps the old name.
        NameEdit(dialog)->setText("Porte");
        EXPECT_EQ(Data(dialog)->item(2)->text(), "0003:Porte");
        EXPECT_TRUE(Button(dialog, "ButtonApply")->isEnabled());
        Button(dialog, "ButtonCancel")->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_FALSE(dialog.DataChanged);
    }
    EXPECT_EQ(DBSwitch->FindItem(3)->Name, "S3");

    {
        TFormSelSwitch dialog(nullptr);
        dialog.SwitchId = 3;
        dialog.show();
        NameEdit(dialog)->setText("Porte");
        Button(dialog, "ButtonApply")->click();
        EXPECT_FALSE(Button(dialog, "ButtonApply")->isEnabled());
        EXPECT_EQ(DBSwitch->FindItem(3)->Name, "Porte");
        NameEdit(dialog)->setText("Fenêtre");
        QTest::keyClick(&dialog, Qt::Key_Escape);
        // The result says only how the dialog closed, so a caller has to look at DataChanged to
        // learn that Apply wrote something.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_TRUE(dialog.DataChanged);  // what was applied stays
    }
    EXPECT_EQ(DBSwitch->FindItem(3)->Name, "Porte");

    TFormSelSwitch dialog(nullptr);
    dialog.SwitchId = 3;
    dialog.show();
    NameEdit(dialog)->setText("Fenêtre");
    Button(dialog, "ButtonOk")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(dialog.DataChanged);
    EXPECT_EQ(DBSwitch->FindItem(3)->Name, "Fenêtre");
}

TEST_F(SwitchPickerTest, OkWithoutChangesWritesNothing)
{
    TFormSelSwitch dialog(nullptr);
    dialog.show();
    ClickRow(Groups(dialog), 1);
    ClickRow(Data(dialog), 3);
    EXPECT_EQ(dialog.SwitchId, 24);
    // Row 3 of group 1 is id 20 + 3 + 1 = 24; a double click on it closes the dialog like OK.
    QTest::mouseDClick(Data(dialog)->viewport(), Qt::LeftButton, {},
                       Data(dialog)->visualItemRect(Data(dialog)->item(3)).center());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.SwitchId, 24);
    EXPECT_FALSE(dialog.DataChanged);
}

TEST_F(SwitchPickerTest, ANewCountChangesTheTableAtOk)
{
    // The yes answers the question about lowering from 45 to 12.
    TMessageBoxScript answers({IDYES});
    {
        TFormSelSwitch dialog(nullptr);
        dialog.show();
        ChangeCount(dialog, 12);
        Button(dialog, "ButtonOk")->click();
        EXPECT_TRUE(dialog.DataChanged);
    }
    EXPECT_EQ(DBSwitch->Count(), 12);
    EXPECT_EQ(static_cast<TCatalog*>(DBSwitch)->FindItem(13), nullptr);
    EXPECT_EQ(DBSwitch->FindItem(12)->Name, "S12");

    TFormSelSwitch dialog(nullptr);
    dialog.show();
    ChangeCount(dialog, 25);
    Button(dialog, "ButtonApply")->click();
    EXPECT_EQ(DBSwitch->Count(), 25);
    // Raising the count makes blank records: the S25 cut off earlier does not return, while S12
    // below the cut is kept.
    EXPECT_EQ(DBSwitch->FindItem(25)->Name, "");
    EXPECT_EQ(DBSwitch->FindItem(12)->Name, "S12");
}

TEST_F(SwitchPickerTest, TheContextMenuCopiesPastesAndEmptiesNames)
{
    TFormSelSwitch dialog(nullptr);
    dialog.SwitchId = 2;
    dialog.show();
    auto* menu = dialog.findChild<QMenu*>("DataListPopupMenu");
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "Copier");
    EXPECT_EQ(items[1]->text(), "Coller");
    EXPECT_EQ(items[2]->text(), "Effacer");

    // Copy takes the name alone, without the 0002: shown in the row.
    items[0]->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "S2");

    QGuiApplication::clipboard()->setText("Un nom bien plus long que vingt");
    // Called directly because no menu is opened here; it decides from the clipboard's present
    // content whether Paste is enabled.
    dialog.DataListPopupMenuPopup();
    EXPECT_TRUE(items[1]->isEnabled());
    items[1]->trigger();
    EXPECT_EQ(dialog.Names[1], "Un nom bien plus long que vingt");  // past the edit's limit
    EXPECT_EQ(Data(dialog)->item(1)->text(), "0002:Un nom bien plus long que vingt");
    EXPECT_TRUE(Button(dialog, "ButtonApply")->isEnabled());

    QGuiApplication::clipboard()->setText(QString::fromUtf8("Ωmega"));  // not storable
    dialog.DataListPopupMenuPopup();
    EXPECT_FALSE(items[1]->isEnabled());
    QGuiApplication::clipboard()->clear();
    dialog.DataListPopupMenuPopup();
    EXPECT_FALSE(items[1]->isEnabled());

    // Emptying changes the dialog's copy, the edit and the row together; the table follows only at
    // OK.
    items[2]->trigger();
    EXPECT_EQ(dialog.Names[1], "");
    EXPECT_EQ(NameEdit(dialog)->text(), "");
    EXPECT_EQ(Data(dialog)->item(1)->text(), "0002:");
    Button(dialog, "ButtonOk")->click();
    EXPECT_EQ(DBSwitch->FindItem(2)->Name, "");
}

TEST_F(SwitchPickerTest, TheVariablePickerEditsTheVariables)
{
    TFormSelVariable dialog(nullptr);
    dialog.VariableId = 30;
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Variables");
    EXPECT_EQ(dialog.objectName(), "FormSelVariable");
    EXPECT_EQ(Rows(Groups(dialog)), QStringList({"[ 0001 - 0020 ]", "[ 0021 - 0030 ]"}));
    // 30 is the tenth of its group: 29 % 20 = 9.
    EXPECT_EQ(Data(dialog)->ItemIndex(), 9);
    NameEdit(dialog)->setText("Or");
    Button(dialog, "ButtonOk")->click();
    EXPECT_EQ(dialog.VariableId, 30);
    EXPECT_EQ(DBVariable->FindItem(30)->Name, "Or");
    // Switch 30 has the same id and must keep its name.
    EXPECT_EQ(DBSwitch->FindItem(30)->Name, "S30");
}

TEST_F(SwitchPickerTest, AnEmptyTableShowsOneEmptyGroup)
{
    DBSwitch->Clear();
    TFormSelSwitch dialog(nullptr);
    dialog.SwitchId = 1;
    dialog.show();
    // With no records the one group line runs from 1 to 0, and the id the caller passed becomes 0.
    EXPECT_EQ(Rows(Groups(dialog)), QStringList({"[ 0001 - 0000 ]"}));
    EXPECT_EQ(Data(dialog)->count(), 0);
    EXPECT_EQ(dialog.SwitchId, 0);
    NameEdit(dialog)->setText("x");  // no record to rename
    EXPECT_TRUE(dialog.Names.empty());
}

}  // namespace
