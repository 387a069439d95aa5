/*
 * Checks the helpers that keep a record list box in step with its table, and the two dialogs that
 * resize the table or copy a run of records. A test fills a table, lets FillList build the rows,
 * then calls a helper and compares both the table and the rows. The dialogs run inside
 * ChangeMaxCount and MultiCopy, so their clicks are registered with WhenShown before the call, and
 * the answers to message boxes are scripted beforehand too. Rows are counted from 0 and ids from
 * 1, so in a table without gaps row 4 is record 5.
 */
#include "shell/DataBaseUtils.h"

#include <gtest/gtest.h>

#include <string>

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "TOV_RT/ZD_DataBase.h"
#include "controls/DialEdits.h"
#include "controls/SmartListBox.h"
#include "platform/Clipboard.h"
#include "platform/EditorLimits.h"
#include "shell/DataMaxChg.h"
#include "shell/DataMultiCopy.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/WindowTesting.h"
#include "tests/support/RowCounting.h"

namespace {

// The copy tests use this clipboard format and, for the cancelled copy, the next number, which the
// first copy has not filled.
constexpr uint32_t kFormat = 580;

// A page inside a window, with its record list.
struct Page {
    Page()
    {
        window.resize(600, 500);
        page = new QWidget(&window);
        // The page's left edge of 8 returns in the dialog positions expected below, as 8 + 14 from
        // the window's left.
        page->setGeometry(8, 8, 400, 480);
        box = new TSmartListBox(page);
        box->setGeometry(0, 0, 150, 200);
        // Shown last: in Qt a child added to a window that is already visible stays hidden until
        // it is shown itself.
        window.show();
    }
    QWidget window;
    // The page and the box belong to the window through their Qt parents and are deleted with it.
    QWidget* page;
    TSmartListBox* box;
};

void Fill(TZynSwitch& table, int32_t count)
{
    // SetCount must come first, since it creates the records 1 to count that FindItem then looks
    // up.
    table.SetCount(count);
    for (int32_t id = 1; id <= count; ++id)
        table.FindItem(id)->Name = "S" + std::to_string(id);
}

QStringList DataBaseUtilsRows(const TCustomListBox* box)
{
    QStringList rows;
    for (int i = 0; i < box->count(); ++i)
        rows << box->item(i)->text();
    return rows;
}

}  // namespace

// The rows of a record list are one line each: a list of thousands lays out without sizing each.
TEST(DataBaseUtils, FillListLaysOutThousandsOfRowsWithoutSizingEach)
{
    Page p;
    // The box is the delegate's parent because setItemDelegate does not take ownership.
    auto* delegate = new TCountingDelegate(p.box);
    p.box->setItemDelegate(delegate);
    TZynSwitch table;
    Fill(table, 2000);
    FillList(p.box, table);
    QApplication::processEvents();
    ASSERT_EQ(p.box->count(), 2000);
    // A limit far below the 2000 rows leaves room for sizing the few in view, but fails if the
    // layout asks for them one by one.
    EXPECT_LT(delegate->Sized, 100);
    p.box->scrollToBottom();
    // The last row must be reachable, which shows that the total height is right although the rows
    // were not measured singly.
    EXPECT_TRUE(p.box->viewport()->rect().contains(p.box->visualItemRect(p.box->item(1999))));
}

TEST(DataBaseUtils, FillListGivesAnEmptyTableItsFirstRecord)
{
    Page p;
    TZynSwitch table;
    FillList(p.box, table);
    // FillList changes the table here, not just the box: the list is not left without a row to
    // select.
    EXPECT_EQ(table.Count(), 1);
    EXPECT_EQ(DataBaseUtilsRows(p.box), QStringList{"0001:"});
    EXPECT_EQ(p.box->ItemIndex(), 0);
}

TEST(DataBaseUtils, FillListKeepsTheSelectionOrTakesTheLastRow)
{
    Page p;
    TZynSwitch table;
    Fill(table, 12);
    FillList(p.box, table);
    EXPECT_EQ(p.box->ItemIndex(), 11);  // nothing was selected: the last row
    EXPECT_EQ(p.box->item(9)->text(), "0010:S10");

    p.box->SetItemIndex(4);
    table.FindItem(5)->Name = "Cinq";
    FillList(p.box, table);
    EXPECT_EQ(p.box->ItemIndex(), 4);
    EXPECT_EQ(p.box->item(4)->text(), "0005:Cinq");

    // Row 10 no longer exists after the cut to three records, so the selection falls back to the
    // last row, 2.
    p.box->SetItemIndex(10);
    table.SetCount(3);
    FillList(p.box, table);
    EXPECT_EQ(DataBaseUtilsRows(p.box), (QStringList{"0001:S1", "0002:S2", "0003:S3"}));
    EXPECT_EQ(p.box->ItemIndex(), 2);
}

TEST(DataBaseUtils, RestoreAndUpdateTheSelectedRow)
{
    Page p;
    TZynSwitch table;
    Fill(table, 40);
    FillList(p.box, table);
    // The second argument is the row to put at the top of the view, the third the row to select.
    RestoreListPosition(p.box, 20, 25);
    EXPECT_EQ(p.box->ItemIndex(), 25);
    EXPECT_EQ(p.box->indexAt(QPoint(0, 0)).row(), 20);
    // Row 99 is past the 40 rows, so the first row is selected instead.
    RestoreListPosition(p.box, 0, 99);
    EXPECT_EQ(p.box->ItemIndex(), 0);

    p.box->SetItemIndex(7);
    table.FindItem(8)->Name = "Huit";
    // The record is found through the selection: row 7 shows record 8.
    UpdateListItem(p.box, table);
    EXPECT_EQ(p.box->item(7)->text(), "0008:Huit");
    EXPECT_EQ(p.box->item(6)->text(), "0007:S7");
}

TEST(DataBaseUtils, ShrinkingATableAsksAndNoKeepsTheDialogOpen)
{
    Page p;
    TZynSwitch table;
    Fill(table, 20);
    FillList(p.box, table);
    TMessageBoxScript boxes({IDNO});
    // Set inside the callback and read after the call, because the dialog is gone once
    // ChangeMaxCount returns.
    bool stillOpen = false;
    WhenShown<TFormDataMaxChange>([&](TFormDataMaxChange& dialog) {
        EXPECT_EQ(dialog.pos(), p.window.geometry().topLeft() + QPoint(8 + 14, 410));
        EXPECT_EQ(dialog.windowTitle(), "Nombre max d'éléments");
        EXPECT_EQ(Control<QGroupBox>(dialog, "GroupBox1")->title(), "Définir : ");
        TDialEdit* edit = Control<TDialEdit>(dialog, "DialEdit1");
        EXPECT_EQ(edit->Value(), 20);
        EXPECT_EQ(edit->MinValue(), 1);
        EXPECT_EQ(edit->MaxValue(), 5000);
        // Going from 20 to 10 loses records, so OK raises the question. The scripted No must leave
        // the dialog open, and Cancel then ends it with the table unchanged.
        edit->SetValue(10);
        Control<QPushButton>(dialog, "ButtonOk")->click();
        stillOpen = dialog.isVisible();
        Control<QPushButton>(dialog, "ButtonCancel")->click();
    });
    EXPECT_FALSE(ChangeMaxCount(p.page, p.box, table));
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0], "Des éléments seront perdus à la suite de cette opération, "
                                "êtes-vous sûr(e) de vouloir procéder?");
    EXPECT_EQ(boxes.Shown[0].Flags, MB_YESNO | MB_ICONWARNING);
    EXPECT_EQ(table.Count(), 20);

    boxes.Answer(IDYES);
    WhenShown<TFormDataMaxChange>([](TFormDataMaxChange& dialog) {
        Control<TDialEdit>(dialog, "DialEdit1")->SetValue(10);
        Control<QPushButton>(dialog, "ButtonOk")->click();
    });
    EXPECT_TRUE(ChangeMaxCount(p.page, p.box, table));
    EXPECT_EQ(table.Count(), 10);
    EXPECT_EQ(p.box->count(), 10);
    // The fill had selected row 19, which is gone, so the new last row is taken.
    EXPECT_EQ(p.box->ItemIndex(), 9);
}

// A table made by an editor whose record limit was raised: the edit shows the limit.
TEST(DataBaseUtils, ATablePastTheLimitKeepsItsRecordsThroughAnUntouchedDialog)
{
    Page p;
    TZynSwitch table;
    const int32_t count = EditorLimits().MaxRecordCount + 100;
    Fill(table, count);
    FillList(p.box, table);
    // Yes is scripted on purpose: if the untouched dialog did ask, the answer would let the table
    // be cut and the count below would show it.
    TMessageBoxScript boxes({IDYES});
    WhenShown<TFormDataMaxChange>([](TFormDataMaxChange& dialog) {
        EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->text(), QString::number(EditorLimits().MaxRecordCount));
        Control<QPushButton>(dialog, "ButtonOk")->click();
    });
    // OK without an edit counts as success, yet the smaller number in the edit is not taken as a
    // wish to shrink the table.
    EXPECT_TRUE(ChangeMaxCount(p.page, p.box, table));
    EXPECT_TRUE(boxes.Shown.empty());
    EXPECT_EQ(table.Count(), count);
    EXPECT_EQ(table.FindItem(count)->Name, "S" + std::to_string(count));
}

TEST(DataBaseUtils, GrowingATableCreatesDefaultRecordsAndKeepsTheSelection)
{
    Page p;
    TZynSwitch table;
    Fill(table, 20);
    FillList(p.box, table);
    p.box->SetItemIndex(5);
    // No answer is scripted, since growing loses nothing and must not ask.
    TMessageBoxScript boxes;
    WhenShown<TFormDataMaxChange>([](TFormDataMaxChange& dialog) {
        Control<TDialEdit>(dialog, "DialEdit1")->SetValue(25);
        Control<QPushButton>(dialog, "ButtonOk")->click();
    });
    EXPECT_TRUE(ChangeMaxCount(p.page, p.box, table));
    EXPECT_TRUE(boxes.Shown.empty());
    ASSERT_EQ(table.Count(), 25);
    EXPECT_EQ(table.FindItem(21)->Name, "");
    EXPECT_EQ(table.FindItem(20)->Name, "S20");
    EXPECT_EQ(p.box->item(24)->text(), "0025:");
    EXPECT_EQ(p.box->ItemIndex(), 5);
}

// A file made by another tool may leave gaps in the ids: the count asked is the number of rows.
TEST(DataBaseUtils, TheCountOfATableWithGapsIsTheNumberOfRowsAsked)
{
    const auto setCount = [](TCatalog& table, TCustomListBox* box, QWidget* page, int32_t count) {
        WhenShown<TFormDataMaxChange>([count](TFormDataMaxChange& dialog) {
            Control<TDialEdit>(dialog, "DialEdit1")->SetValue(count);
            Control<QPushButton>(dialog, "ButtonOk")->click();
        });
        EXPECT_TRUE(ChangeMaxCount(page, box, table));
    };
    Page p;
    TZynSwitch table;
    // Three rows with ids up to 5, so the row count and the highest id differ.
    for (const int32_t id : {1, 2, 5})
        table.GetOrCreate(id)->Name = "S" + std::to_string(id);
    FillList(p.box, table);
    TMessageBoxScript boxes({IDYES});
    setCount(table, p.box, p.page, 5);
    // Going from three rows to five adds two records after the highest id, 6 and 7; the gap at 3
    // and 4 stays.
    EXPECT_EQ(DataBaseUtilsRows(p.box), (QStringList{"0001:S1", "0002:S2", "0005:S5", "0006:", "0007:"}));
    EXPECT_TRUE(boxes.Shown.empty());
    setCount(table, p.box, p.page, 2);
    EXPECT_EQ(boxes.Shown.size(), 1u);
    // Shrinking keeps the first two rows and drops ids 5, 6 and 7, which asks once.
    EXPECT_EQ(DataBaseUtilsRows(p.box), (QStringList{"0001:S1", "0002:S2"}));
}

TEST(DataBaseUtils, MultiCopyOffersTheRecordsUpToTheEnd)
{
    Page p;
    TZynSwitch table;
    Fill(table, 20);
    FillList(p.box, table);
    WhenShown<TFormDataMultiCopy>([&p](TFormDataMultiCopy& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Multi-Copie");
        EXPECT_EQ(dialog.pos(), p.window.geometry().topLeft() + QPoint(8 + 14, 32));
        EXPECT_EQ(Control<QGroupBox>(dialog, "GroupBox1")->title(), "Nombre d'objets : ");
        TDialEdit* edit = Control<TDialEdit>(dialog, "DialEdit1");
        // Starting at record 18 of 20, the records 18, 19 and 20 can be copied: three is both the
        // proposal and the maximum.
        EXPECT_EQ(edit->Value(), 3);
        EXPECT_EQ(edit->MaxValue(), 3);
        edit->SetValue(2);
        Control<QPushButton>(dialog, "ButtonOk")->click();
    });
    EXPECT_TRUE(MultiCopy(p.page, p.box, table, kFormat, table.FindItem(18)));
    const std::optional<TRecordBlock> block = GetRecordBlock(kFormat, kAnyClipboardSize);
    ASSERT_TRUE(block.has_value());
    EXPECT_EQ(block->Count, 2);
    TZynSwitch pasted;
    // Pasting into an empty table numbers the records from 1, so 18 and 19 arrive as 1 and 2.
    EXPECT_EQ(pasted.PasteFromClipboard(kFormat, 0), 2);
    EXPECT_EQ(pasted.FindItem(1)->Name, "S18");
    EXPECT_EQ(pasted.FindItem(2)->Name, "S19");
    EXPECT_EQ(table.Count(), 20);

    WhenShown<TFormDataMultiCopy>([](TFormDataMultiCopy& dialog) {
        Control<QPushButton>(dialog, "ButtonCancel")->click();
    });
    EXPECT_FALSE(MultiCopy(p.page, p.box, table, kFormat + 1, table.FindItem(1)));
    EXPECT_FALSE(GetRecordBlock(kFormat + 1, kAnyClipboardSize).has_value());
}
