#include "database/DataBaseBase.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include "TOV_RT/ZD_DataBase.h"
#include "controls/DialEdits.h"
#include "controls/ScreenCursors.h"
#include "platform/Clipboard.h"
#include "platform/Numbers.h"
#include "shell/DataMaxChg.h"
#include "tests/database/PageFixture.h"
#include "tests/database/StandInPage.h"
#include "tests/support/MessageBoxScript.h"
#include "tests/support/WindowTesting.h"

namespace {

// Gives "(none)" for a missing record, so a lost record cannot pass for one with an empty name.
std::string NameOf(int32_t id)
{
    const TCatalogItem* record = DBAttrib->FindItem(id);
    return record ? record->Name : "(none)";
}

class ListPageTest : public PageFixture<TStandInPage> {
protected:
    ListPageTest()
    {
        // The position is static and outlives a page, so without this reset a test would open on
        // the row an earlier one left.
        TStandInPage::Position = {};
        Named(*DBAttrib, 5, "A");
        Host.resize(500, 300);
    }

    // Every change is reported by the page itself.
    TStandInPage& Open()
    {
        // The handler is attached through the callback given to the fixture's Open, so that
        // reports made while the page opens are counted too;
        // OpensOnTheFirstRecordWithoutReportingAChange relies on it.
        return PageFixture::Open([this](TStandInPage& page) {
            page.OnModified = [this](TFormDataBaseBase* sender) {
                EXPECT_EQ(sender, Page.get());
                ++Modifications;
            };
        });
    }

    // Rows follow the record ids from 1, so record 2 is row 1. The row must exist, as the item is
    // not checked for null.
    QString Row(int32_t id) const { return Page->List->item(id - 1)->text(); }
};

}  // namespace

TEST_F(ListPageTest, OpensOnTheFirstRecordWithoutReportingAChange)
{
    TStandInPage& page = Open();
    EXPECT_EQ(page.List->count(), 5);
    EXPECT_EQ(Row(2), "0002:A2");
    EXPECT_EQ(page.CurrentRecord, DBAttrib->FindItem(1));
    EXPECT_EQ(page.EditName->text(), "A1");
    EXPECT_FALSE(page.Updating);
    EXPECT_EQ(Modifications, 0);
    EXPECT_EQ(page.List->PopupMenu(), page.DataListPopupMenu);
}

TEST_F(ListPageTest, AnEmptyTableGetsItsFirstRecord)
{
    DBAttrib->Clear();
    TStandInPage& page = Open();
    // The page needs a record to show, so it adds one to an empty table instead of opening with
    // none.
    EXPECT_EQ(DBAttrib->Count(), 1);
    EXPECT_EQ(Row(1), "0001:");
    EXPECT_EQ(page.CurrentRecord, DBAttrib->FindItem(1));
}

TEST_F(ListPageTest, TheListPositionOutlivesThePage)
{
    Named(*DBAttrib, 60, "A");
    Open();
    Select(42);
    // The page must be gone before the next one opens: the second page can then know row 41 only
    // through the static position.
    Page.reset();
    EXPECT_EQ(TStandInPage::Position.ItemIndex, 41);

    TStandInPage& again = Open();
    EXPECT_EQ(again.List->ItemIndex(), 41);
    EXPECT_EQ(again.CurrentRecord, DBAttrib->FindItem(42));
    EXPECT_EQ(again.EditName->text(), "A42");
    Page.reset();

    // The table shrank meanwhile: the first row.
    DBAttrib->SetCount(10);
    TStandInPage& shrunk = Open();
    EXPECT_EQ(shrunk.List->ItemIndex(), 0);
    EXPECT_EQ(shrunk.CurrentRecord, DBAttrib->FindItem(1));
}

TEST_F(ListPageTest, SelectingTheShownRowAgainDoesNotRefillTheControls)
{
    TStandInPage& page = Open();
    EXPECT_EQ(page.Fills, 1);
    // This text marks the edit: a needless refill would overwrite it, and Fills would go up.
    page.EditName->setText("typed, not yet stored elsewhere");
    Select(1);
    EXPECT_EQ(page.Fills, 1);
    Select(3);
    EXPECT_EQ(page.Fills, 2);
    EXPECT_EQ(page.EditName->text(), "A3");
    // An explicit ShowRecord refills even though the record is unchanged, unlike selecting its row
    // again.
    page.ShowRecord();
    EXPECT_EQ(page.Fills, 3);
}

TEST_F(ListPageTest, TheNameEditWritesTheRecordAndItsRow)
{
    TStandInPage& page = Open();
    Select(2);
    page.EditName->setText("Feu");
    EXPECT_EQ(NameOf(2), "Feu");
    EXPECT_EQ(Row(2), "0002:Feu");
    // One setText is one change, however many places it updates.
    EXPECT_EQ(Modifications, 1);
    // Filling the edit from another record writes nothing back.
    Select(3);
    EXPECT_EQ(NameOf(3), "A3");
    EXPECT_EQ(Modifications, 1);
}

// One paste: the table before it, the clipboard's content and what must be found afterwards.
// BlockRecords is looked at first; RawBlock counts only when it is 0, and with neither the
// clipboard gets no block.
struct PasteCase {
    const char* Name;
    int32_t TableCount;
    int32_t CurrentId;
    int32_t BlockRecords;    // records of the block copied from another table, 0 for none
    const char* RawBlock;    // else these bytes under the page's number
    // Given apart from the pointer because the raw blocks contain zero bytes, at which a plain C
    // string would end.
    size_t RawSize;
    bool Pasted;
    int32_t ExpectedCount;   // of the table afterwards
    // Names of chosen records by id, including neighbours of the pasted range that must stay
    // untouched.
    std::vector<std::pair<int32_t, std::string>> ExpectedNames;
};

class PasteTest : public ListPageTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteTest, WritesTheBlockFromTheCurrentRecordOnOrNothing)
{
    const PasteCase& c = GetParam();
    // Resizes and renames the table before the page opens, since the page fills its list on
    // opening.
    Named(*DBAttrib, c.TableCount, "A");
    if (c.BlockRecords > 0) {
        TZynAttrib source;
        Named(source, c.BlockRecords, "B");
        // Copies from index 0 on, so the pasted records are called B1, B2 and so on and cannot be
        // confused with the table's own A names.
        source.CopyToClipboard(kStandInFormat, 0, c.BlockRecords);
    } else if (c.RawBlock) {
        Clipboard().SetData(kStandInFormat, std::string(c.RawBlock, c.RawSize));
    }
    TStandInPage& page = Open();
    Select(c.CurrentId);

    page.Menu_DataPasteClick();

    EXPECT_EQ(DBAttrib->Count(), c.ExpectedCount);
    EXPECT_EQ(page.List->count(), c.ExpectedCount);
    for (const auto& [id, name] : c.ExpectedNames) {
        EXPECT_EQ(NameOf(id), name) << id;
        // The row is checked as well as the record, because a paste must redraw each row it wrote:
        // record 2 holding B1 reads "0002:B1".
        EXPECT_EQ(Row(id).toStdString(), Format("%.4d:%s", id, name)) << id;
    }
    // A paste of several records is reported once, and a refused one not at all.
    EXPECT_EQ(Modifications, c.Pasted ? 1 : 0);
    EXPECT_EQ(page.List->ItemIndex(), c.CurrentId - 1);
    EXPECT_EQ(page.CurrentRecord, DBAttrib->FindItem(c.CurrentId));
    EXPECT_EQ(page.EditName->text().toStdString(), NameOf(c.CurrentId));
}

// A paste overwrites from the current record on and grows the table when needed: three records at
// 5 of 5 give 5 + 3 - 1 = 7. At 4999 the table stays at 5000, so the third record is dropped. The
// malformed blocks must leave names, count and change reports as they were.
INSTANTIATE_TEST_SUITE_P(
    ListPage, PasteTest,
    ::testing::Values(
        PasteCase{"ThreeRecordsAt4999KeepTwo", 5000, 4999, 3, nullptr, 0, true, 5000,
                  {{4999, "B1"}, {5000, "B2"}, {4998, "A4998"}}},
        PasteCase{"AtTheLastRecordTheTableGrows", 5, 5, 3, nullptr, 0, true, 7, {{5, "B1"}, {6, "B2"}, {7, "B3"}, {4, "A4"}}},
        PasteCase{"OneRecordRewritesItsRow", 5, 2, 1, nullptr, 0, true, 5, {{2, "B1"}, {1, "A1"}, {3, "A3"}}},
        PasteCase{"NoBlock", 5, 2, 0, nullptr, 0, false, 5, {{2, "A2"}, {3, "A3"}}},
        // Size 3, one record whose chunk claims more bytes than the block holds.
        PasteCase{"ARecordThatDoesNotDecode", 5, 2, 0, "\x03\0\0\0\x01\0\0\0\x01\x05X", 11, false, 5, {{2, "A2"}}},
        // Two records said to be in one byte.
        PasteCase{"MoreRecordsThanBytes", 5, 2, 0, "\x01\0\0\0\x02\0\0\0\0", 9, false, 5, {{2, "A2"}, {3, "A3"}}},
        // A data size beyond what the clipboard holds.
        PasteCase{"ASizeBeyondTheData", 5, 2, 0, "\x64\0\0\0\x01\0\0\0\0", 9, false, 5, {{2, "A2"}}}),
    [](const ::testing::TestParamInfo<PasteCase>& info) { return std::string(info.param.Name); });

TEST_F(ListPageTest, ClearResetsTheRecordButKeepsItsId)
{
    DBAttrib->FindItem(4)->RankA = 77;
    TStandInPage& page = Open();
    Select(4);
    page.Menu_DataClearClick();
    // A newly made record gives the expected default for RankA, so the test need not repeat its
    // value.
    const TZynAttribItem fresh(4);
    ASSERT_EQ(DBAttrib->Count(), 5);
    EXPECT_EQ(DBAttrib->FindItem(4)->Id, 4);
    EXPECT_EQ(NameOf(4), "");
    EXPECT_EQ(DBAttrib->FindItem(4)->RankA, fresh.RankA);
    EXPECT_EQ(Row(4), "0004:");
    EXPECT_EQ(Row(5), "0005:A5");
    EXPECT_EQ(page.EditName->text(), "");
    EXPECT_EQ(Modifications, 1);
}

TEST_F(ListPageTest, CopyPutsTheCurrentRecordAloneOnTheClipboard)
{
    TStandInPage& page = Open();
    Select(3);
    page.Menu_DataCopyClick();
    const std::optional<TRecordBlock> block = GetRecordBlock(kStandInFormat, kAnyClipboardSize);
    ASSERT_TRUE(block);
    EXPECT_EQ(block->Count, 1);
    // Given another id on purpose; the test compares the name read from the block.
    TZynAttribItem copy(1);
    TMemoryStream data(block->Data);
    copy.LoadFromStream(data);
    EXPECT_EQ(copy.Name, "A3");
    EXPECT_EQ(Modifications, 0);
}

TEST_F(ListPageTest, TheMenuActsOnTheRowUnderItAndOffersPasteOnlyForItsNumber)
{
    TStandInPage& page = Open();
    // Data under the neighbouring number puts something on the clipboard that this page must not
    // take for its own.
    Clipboard().SetData(kStandInFormat + 1, std::string(8, '\0'));
    // Row index 2 is record 3: the right click must select it before the menu opens, or the
    // commands would act on record 1.
    QTest::mouseClick(page.List->viewport(), Qt::RightButton, {}, page.List->ItemRect(2).center());
    EXPECT_TRUE(page.DataListPopupMenu->isVisible());
    EXPECT_EQ(page.CurrentRecord, DBAttrib->FindItem(3));
    EXPECT_FALSE(page.Menu_DataPaste->isEnabled());
    // Cutting is offered by shortcut alone; the shortcut test below uses it.
    EXPECT_FALSE(page.DataListPopupMenu->actions().contains(page.Menu_DataCut));
    page.DataListPopupMenu->hide();
    // Closed, the menu leaves Ctrl+V to check the clipboard when pressed.
    EXPECT_TRUE(page.Menu_DataPaste->isEnabled());

    page.Menu_DataCopyClick();
    page.List->SetItemIndex(0);  // moved without the user's click
    // Emitting the signal runs the menu's opening steps without showing it. The page must take up
    // row 0 here, otherwise Clear would empty record 3, which was current until now.
    emit page.DataListPopupMenu->aboutToShow();
    EXPECT_EQ(page.CurrentRecord, DBAttrib->FindItem(1));
    EXPECT_TRUE(page.Menu_DataPaste->isEnabled());
    page.Menu_DataClearClick();
    EXPECT_EQ(NameOf(1), "");
    EXPECT_EQ(NameOf(3), "A3");
}

TEST_F(ListPageTest, TheListsShortcutsActOnlyWhileTheListHasTheFocus)
{
    TStandInPage& page = Open();
    Host.activateWindow();
    // Focus and shortcuts need an active window, so the test stops here if activation fails.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Host));
    Select(2);
    page.EditName->setFocus();
    // In the edit, Delete is a text key and must not clear the record.
    QTest::keyClick(page.EditName, Qt::Key_Delete);
    EXPECT_EQ(NameOf(2), "A2");

    page.List->setFocus();
    QTest::keyClick(page.List, Qt::Key_C, Qt::ControlModifier);
    Select(4);
    QTest::keyClick(page.List, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(NameOf(4), "A2");
    QTest::keyClick(page.List, Qt::Key_Delete);
    EXPECT_EQ(NameOf(4), "");
    // The paste and the clearing count as changes; the copy does not.
    EXPECT_EQ(Modifications, 2);

    // Ctrl+X, out of the menu, copies and clears.
    Select(5);
    QTest::keyClick(page.List, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(NameOf(5), "");
    EXPECT_EQ(Modifications, 3);
    Select(1);
    QTest::keyClick(page.List, Qt::Key_V, Qt::ControlModifier);
    // Getting A5 back shows that cutting copied the record before clearing it.
    EXPECT_EQ(NameOf(1), "A5");
}

TEST_F(ListPageTest, PreviousAndNextMoveTheSelectionAfterTheShortcutReturns)
{
    TStandInPage& page = Open();
    page.NextRecord();
    EXPECT_EQ(page.CurrentRecord, DBAttrib->FindItem(1));  // posted, not yet handled
    QApplication::processEvents();
    EXPECT_EQ(page.CurrentRecord, DBAttrib->FindItem(2));
    EXPECT_EQ(page.EditName->text(), "A2");
    // Two steps back from record 2: the first reaches record 1, the second finds no earlier record
    // and stays there.
    page.PreviousRecord();
    page.PreviousRecord();
    QApplication::processEvents();
    EXPECT_EQ(page.List->ItemIndex(), 0);

    Select(5);
    page.NextRecord();
    QApplication::processEvents();
    EXPECT_EQ(page.List->ItemIndex(), 4);
    EXPECT_EQ(page.CurrentRecord, DBAttrib->FindItem(5));
    EXPECT_EQ(Modifications, 0);
}

TEST_F(ListPageTest, ShrinkingTheTableUnderTheCurrentRecordShowsTheLastOne)
{
    TStandInPage& page = Open();
    Select(5);
    // The answer for the question asked while the table shrinks; the script must exist before the
    // click that leads to it.
    TMessageBoxScript boxes({IDYES});
    // Arranged before the click, because the dialog opens and closes inside it.
    WhenShown<TFormDataMaxChange>([](TFormDataMaxChange& dialog) {
        dialog.findChild<TDialEdit*>("DialEdit1")->SetValue(3);
        dialog.findChild<QPushButton*>("ButtonOk")->click();
    });
    page.ButtonMax->click();
    EXPECT_EQ(DBAttrib->Count(), 3);
    EXPECT_EQ(page.List->count(), 3);
    // Record 5 no longer exists, so the page must let go of it and take the last one left, 3.
    EXPECT_EQ(page.CurrentRecord, DBAttrib->FindItem(3));
    EXPECT_EQ(page.EditName->text(), "A3");
    EXPECT_EQ(Modifications, 1);

    WhenShown<TFormDataMaxChange>([](TFormDataMaxChange& dialog) { dialog.reject(); });
    page.ButtonMax->click();
    // Leaving the dialog without OK reports no further change.
    EXPECT_EQ(Modifications, 1);
}

TEST_F(ListPageTest, ShowingThePagePutsTheArrowBack)
{
    SetScreenCursor(crHourGlass);
    Open();
    EXPECT_EQ(ScreenCursor(), crDefault);
}

TEST(DataBasePages, ATabHoldsOneClassAtATime)
{
    const TDataBaseTab tab = TDataBaseTab::System2;
    // The previous class comes back from the call and may be null; it is kept so the global
    // registration can be restored at the end.
    const TDataBasePageClass before = SetDataBasePage(tab, &MakeDataBasePage<TStandInPage>);
    EXPECT_TRUE(HasDataBasePage(tab));
    TZynDataBase dataBase;
    QWidget owner;
    // Declared after its owner and so destroyed first: the page leaves the owner's children before
    // the owner deletes them, which avoids a double delete.
    const std::unique_ptr<TFormDataBaseBase> page = CreateDataBasePage(tab, &owner);
    EXPECT_NE(dynamic_cast<TStandInPage*>(page.get()), nullptr);
    EXPECT_EQ(page->parentWidget(), &owner);
    EXPECT_EQ(SetDataBasePage(tab, before), &MakeDataBasePage<TStandInPage>);
    EXPECT_EQ(HasDataBasePage(tab), before != nullptr);
}
