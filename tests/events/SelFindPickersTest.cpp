/*
 * Drives the two search pickers, for variables and for switches, through real mouse and key
 * events. The same checks run over kPickers, while the fixture fills both tables with 45 named
 * records before each test. Choose opens a picker, selects an id and closes it again, and later
 * pickers then show which id was remembered. The tests cover edits that must stay out of the
 * tables, the id a picker opens on, and the keys that step from one id to the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "TOV_RT/ZD_DataBase.h"
#include "controls/DeluxeLabel.h"
#include "controls/FakeGroupBox.h"
#include "controls/SmartListBox.h"
#include "events/SelFindSwitch.h"
#include "events/SelFindVariable.h"
#include "tests/shell/PickerTestSupport.h"

namespace {

// Each search picker over its table, as the tests see it.
struct TPickerKind {
    const char* Caption;
    const char* Heading;
    const char* NameCaption;
    // Looks the table up at each call, because this array is built at program start, before the
    // fixture's Database member exists.
    std::function<TCatalog&()> Table;
    std::function<std::unique_ptr<TFormSelNamedItem>()> Make;
};

const TPickerKind kPickers[] = {
    {"Variable à rechercher", "Variables", "Nom de la variable : ", []() -> TCatalog& { return *DBVariable; },
     [] { return std::make_unique<TFormSelFindVariable>(nullptr); }},
    {"Interrupteur à rechercher", "Interrupteurs", "Nom de l'interrupteur : ", []() -> TCatalog& { return *DBSwitch; },
     [] { return std::make_unique<TFormSelFindSwitch>(nullptr); }},
};

class SelFindPickersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 45 records make two full groups of 20 and a short third one of 5, so both a group border
        // and an incomplete last group can be tested.
        for (TCatalog* table : {static_cast<TCatalog*>(DBVariable), static_cast<TCatalog*>(DBSwitch)}) {
            table->SetCount(45);
            // GetItem counts from 0 while ids start at 1, so record 42 is item 41 and is named
            // "N42".
            for (int32_t id = 1; id <= 45; ++id)
                table->GetItem(id - 1)->Name = "N" + std::to_string(id);
        }
    }

    static TCustomListBox* Groups(QWidget& dialog) { return Control<TCustomListBox>(dialog, "GroupList"); }
    static TSmartListBox* Data(QWidget& dialog) { return Control<TSmartListBox>(dialog, "DataList"); }
    static void ClickRow(TCustomListBox* list, int row)
    {
        // The click goes to the viewport, the widget that receives an item view's mouse events and
        // whose coordinates visualItemRect uses.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    // Opens a picker of the kind, chooses Id by clicking its group and row, and closes it with Button.
    static void Choose(const TPickerKind& kind, int32_t id, const char* button)
    {
        const auto picker = kind.Make();
        picker->show();
        // Groups hold 20 ids, counted from 1: id 42 gives 41 / 20 = group row 2 and 41 % 20 = data
        // row 1. The group must be clicked first, since the data row counts within the chosen
        // group.
        ClickRow(Groups(*picker), (id - 1) / 20);
        ClickRow(Data(*picker), (id - 1) % 20);
        // Checked before the button closes the picker, so that a wrong selection also shows up
        // when the choice is then cancelled.
        EXPECT_EQ(picker->ItemId, id);
        Control<QPushButton>(*picker, button)->click();
    }

    TZynDataBase Database;
};

TEST_F(SelFindPickersTest, TheyOnlyChooseUnderTheirOwnCaptions)
{
    for (const TPickerKind& kind : kPickers) {
        const auto picker = kind.Make();
        picker->show();
        EXPECT_EQ(picker->windowTitle(), kind.Caption);
        EXPECT_EQ(Control<TDeluxeLabel>(*picker, "DeluxeLabel1")->Caption(), kind.Heading);
        EXPECT_EQ(Control<TFakeGroupBox>(*picker, "GroupBox1")->Caption(), kind.NameCaption);
        EXPECT_FALSE(Control<QPushButton>(*picker, "ButtonMax")->isVisible()) << kind.Caption;
        EXPECT_FALSE(Control<QPushButton>(*picker, "ButtonApply")->isVisible()) << kind.Caption;
        EXPECT_EQ(Groups(*picker)->height(), 256);
        // The last group ends at the record count, 45, and not at a full group's 60.
        EXPECT_EQ(Rows(Groups(*picker)), QStringList({"[ 0001 - 0020 ]", "[ 0021 - 0040 ]", "[ 0041 - 0045 ]"}));

        // Renaming, pasting and clearing change the picker's copy only, also through OK.
        ClickRow(Data(*picker), 2);
        Control<QLineEdit>(*picker, "OverEdit1")->setText("Renommé");
        // Row 2 of the first group is id 3, and the row's text follows the edit at once.
        EXPECT_EQ(Data(*picker)->item(2)->text(), "0003:Renommé");
        QGuiApplication::clipboard()->setText("Collé");
        picker->ActionPasteExecute();
        ClickRow(Data(*picker), 3);
        picker->ActionDeleteExecute();
        Control<QPushButton>(*picker, "ButtonOk")->click();
        EXPECT_EQ(picker->result(), QDialog::Accepted);
        EXPECT_FALSE(picker->DataChanged);
        EXPECT_EQ(kind.Table().Count(), 45);
        // Ids 3 and 4 are the rows edited and cleared above; their records must still carry the
        // names from SetUp.
        EXPECT_EQ(kind.Table().FindItem(3)->Name, "N3") << kind.Caption;
        EXPECT_EQ(kind.Table().FindItem(4)->Name, "N4") << kind.Caption;
    }
}

TEST_F(SelFindPickersTest, TheyOpenOnTheIdLastChosenWithOk)
{
    for (const TPickerKind& kind : kPickers) {
        {
            const auto picker = kind.Make();
            picker->ItemId = 30;  // the search window sets nothing; a preset is overridden
            picker->show();
            // Expects that no id confirmed by an earlier test is still remembered when this one
            // starts.
            EXPECT_EQ(picker->ItemId, 1) << kind.Caption;
            EXPECT_EQ(Control<QLabel>(*picker, "Label1")->text(), "0001:");
        }
        Choose(kind, 42, "ButtonOk");
        {
            const auto picker = kind.Make();
            picker->show();
            EXPECT_EQ(Groups(*picker)->ItemIndex(), 2) << kind.Caption;
            EXPECT_EQ(Data(*picker)->ItemIndex(), 1) << kind.Caption;
            EXPECT_EQ(picker->ItemId, 42);
            EXPECT_EQ(Control<QLineEdit>(*picker, "OverEdit1")->text(), "N42");
        }
        // Cancel after moving through the lists keeps the remembered id.
        Choose(kind, 7, "ButtonCancel");
        {
            const auto picker = kind.Make();
            picker->show();
            EXPECT_EQ(picker->ItemId, 42) << kind.Caption;
        }
        // A double click on a row is OK.
        {
            const auto picker = kind.Make();
            picker->show();
            ClickRow(Groups(*picker), 0);
            // Row 4 of the first group is id 5, which the next picker must open on although no
            // button was clicked.
            QTest::mouseDClick(Data(*picker)->viewport(), Qt::LeftButton, {},
                               Data(*picker)->visualItemRect(Data(*picker)->item(4)).center());
            EXPECT_EQ(picker->result(), QDialog::Accepted);
        }
        {
            const auto picker = kind.Make();
            picker->show();
            EXPECT_EQ(picker->ItemId, 5) << kind.Caption;
        }
        // With fewer records than the remembered id, the picker opens on id 1.
        kind.Table().SetCount(3);
        {
            const auto picker = kind.Make();
            picker->show();
            // The remembered id is 5 here, from the double click, and only ids 1 to 3 are left.
            EXPECT_EQ(picker->ItemId, 1) << kind.Caption;
            EXPECT_EQ(Rows(Groups(*picker)), QStringList({"[ 0001 - 0003 ]"}));
        }
    }
}

TEST_F(SelFindPickersTest, F4AndF5CrossTheGroups)
{
    struct Case {
        int32_t From;
        Qt::Key Key;
        int32_t To;
    };
    // F5 goes from 20, the last id of the first group, to 21 in the second, and F4 goes back. At
    // 45, the last record, F5 stays where it is.
    for (const Case& c : {Case{20, Qt::Key_F5, 21}, Case{21, Qt::Key_F4, 20}, Case{45, Qt::Key_F5, 45}}) {
        // Confirming From first makes the next picker open on it, so the key starts from a known
        // id.
        Choose(kPickers[1], c.From, "ButtonOk");
        TFormSelFindSwitch picker(nullptr);
        picker.show();
        picker.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&picker));
        QTest::keyClick(&picker, c.Key);
        // Delivers events that the key press may have queued before the results are read.
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(picker.SwitchId, c.To) << c.From;
        EXPECT_EQ(Groups(picker)->ItemIndex(), (c.To - 1) / 20) << c.From;
    }
}

}  // namespace
