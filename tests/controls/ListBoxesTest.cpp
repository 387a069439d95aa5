/*
 * Sends mouse and key events to list boxes in a shown window, then reads back marks, selection,
 * row sizes and signal counts. A shared base builds the window with four rows and turns a row
 * index into a point on the mark or on the text; the mark and smart fixtures inherit it and spy on
 * the list's signals. The icon box tests build their own lists.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QSignalSpy>
#include <QTest>

#include "controls/IconListBox.h"
#include "controls/MarkListBox.h"
#include "controls/SmartListBox.h"
#include "platform/Errors.h"

namespace {

// Counts the items it draws.
class CountingMarkListBox : public TMarkListBox {
public:
    using TMarkListBox::TMarkListBox;
    int Drawn = 0;

protected:
    void DrawItem(QPainter& canvas, int index, const QRect& rect, int state) override
    {
        ++Drawn;
        TMarkListBox::DrawItem(canvas, index, rect, state);
    }
};

// Window stands before List because List is built with it as parent; the window then deletes the
// list, so nothing here does.
template <typename Box>
struct ShownList {
    QWidget Window;
    Box* List = new Box(&Window);

    ShownList()
    {
        List->setGeometry(0, 0, 200, 200);
        for (const char* text : {"Un", "Deux", "Trois", "Quatre"})
            List->addItem(text);
        Window.resize(220, 220);
        Window.show();
        // An EXPECT, as gtest's ASSERT macros cannot be used in a constructor. The key tests need
        // the window to be active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
    }

    // Five pixels in from the left hits the mark, forty (below) hits the text. Both points are in
    // viewport coordinates, since Click sends its events there.
    QPoint MarkPoint(int index) const
    {
        const QRect row = List->ItemRect(index);
        return {row.left() + 5, row.center().y()};
    }
    QPoint TextPoint(int index) const
    {
        const QRect row = List->ItemRect(index);
        return {row.left() + 40, row.center().y()};
    }
    void Click(Qt::MouseButton button, QPoint point)
    {
        QTest::mouseClick(List->viewport(), button, {}, point);
    }
};

struct MarkListBoxTest : ::testing::Test, ShownList<CountingMarkListBox> {
    QSignalSpy MarkClicks{List, &TMarkListBox::OnClickMark};
};

TEST_F(MarkListBoxTest, NewItemsReadMarkZero)
{
    // Row 3 gets its mark before row 4 exists, so a mark carried over to the new row would show.
    // With five rows the valid indexes are 0 to 4, and 5 throws.
    List->SetMark(3, 4);
    List->addItem("Cinq");
    EXPECT_EQ(List->GetMark(4), 0);
    EXPECT_EQ(List->GetMark(3), 4);
    EXPECT_FALSE(List->GetChecked(4));
    EXPECT_THROW(List->GetMark(5), EAssertionFailed);
}

TEST_F(MarkListBoxTest, MouseAndSpaceCycleRanksBothWays)
{
    struct Case {
        int32_t Start;
        const char* Action;
        int32_t Expected;
    };
    // Ranks run from 0 to 4. Left and Space step down, Right steps up, and both ends wrap: 0 goes
    // to 4 on Left, 4 goes to 0 on Right.
    const Case cases[] = {
        {2, "left", 1}, {2, "right", 3}, {2, "space", 1}, {0, "left", 4}, {4, "right", 0},
        {0, "space", 4},
    };
    for (const Case& c : cases) {
        List->SetMark(1, c.Start);
        MarkClicks.clear();
        const std::string action = c.Action;
        if (action == "left") {
            Click(Qt::LeftButton, MarkPoint(1));
        } else if (action == "right") {
            Click(Qt::RightButton, MarkPoint(1));
        } else {
            // Space acts on the selected row, whereas a click finds its row by position.
            List->SetItemIndex(1);
            QTest::keyClick(List, Qt::Key_Space);
        }
        EXPECT_EQ(List->GetMark(1), c.Expected) << c.Start << " " << c.Action;
        EXPECT_EQ(MarkClicks.count(), 1) << c.Start << " " << c.Action;
    }
}

TEST_F(MarkListBoxTest, CheckModeTogglesWithEitherButton)
{
    List->SetMode(mmCheck);
    Click(Qt::LeftButton, MarkPoint(2));
    EXPECT_TRUE(List->GetChecked(2));
    EXPECT_EQ(List->GetMark(2), 1);
    // Right goes from 1 back to 0 here; when cycling ranks it would step up instead.
    Click(Qt::RightButton, MarkPoint(2));
    EXPECT_FALSE(List->GetChecked(2));
    EXPECT_EQ(MarkClicks.count(), 2);
}

TEST_F(MarkListBoxTest, ClickOnTheTextSelectsWithoutTouchingTheMark)
{
    QSignalSpy clicks(List, &TCustomListBox::OnClick);
    List->SetMark(2, 3);
    Click(Qt::LeftButton, TextPoint(2));
    EXPECT_EQ(List->ItemIndex(), 2);
    EXPECT_EQ(List->GetMark(2), 3);
    EXPECT_EQ(MarkClicks.count(), 0);
    EXPECT_EQ(clicks.count(), 1);
}

TEST_F(MarkListBoxTest, ProgramChangesFireNothingAndRepaintOnlyOnChange)
{
    List->SetMark(0, 2);
    List->SetChecked(1, true);
    EXPECT_EQ(List->GetMark(1), 1);
    EXPECT_EQ(MarkClicks.count(), 0);
    // Runs the paints still due from the first changes; otherwise they could be counted after
    // Drawn is zeroed.
    QApplication::processEvents();

    List->Drawn = 0;
    List->SetMark(0, 2);
    List->SetChecked(1, true);
    EXPECT_EQ(List->Drawn, 0);
    List->SetMark(0, 3);
    EXPECT_GT(List->Drawn, 0);  // at once, without waiting for the event loop
}

TEST_F(MarkListBoxTest, RowsAreAsHighAsTheFontsText)
{
    EXPECT_EQ(List->ItemRect(1).height(), List->fontMetrics().height());
    QFont bigger = List->font();
    bigger.setPixelSize(30);
    List->setFont(bigger);
    QApplication::processEvents();
    EXPECT_EQ(List->ItemRect(1).height(), List->fontMetrics().height());
}

struct SmartListBoxTest : ::testing::Test, ShownList<TSmartListBox> {
    // Destroyed before the window in the base, so the list outlives the menu it was given.
    QMenu Menu;
    QSignalSpy Clicks{List, &TCustomListBox::OnClick};

    SmartListBoxTest()
    {
        Menu.addAction("Copier");
        List->SetPopupMenu(&Menu);
    }
};

TEST_F(SmartListBoxTest, RightPressSelectsAndTheMenuOpensOnRelease)
{
    QTest::mousePress(List->viewport(), Qt::RightButton, {}, TextPoint(2));
    EXPECT_TRUE(List->hasFocus());
    EXPECT_EQ(List->ItemIndex(), 2);
    EXPECT_EQ(Clicks.count(), 1);
    EXPECT_FALSE(Menu.isVisible());
    QTest::mouseRelease(List->viewport(), Qt::RightButton, {}, TextPoint(2));
    EXPECT_TRUE(Menu.isVisible());
    Menu.hide();

    Click(Qt::RightButton, TextPoint(2));  // already selected: no click
    EXPECT_EQ(Clicks.count(), 1);
    Menu.hide();
}

TEST_F(SmartListBoxTest, RightPressBelowTheItemsKeepsTheSelection)
{
    List->SetItemIndex(1);
    // Row 3 is the last one, so 20 pixels under it is the empty part of the list.
    const QPoint below(20, List->ItemRect(3).bottom() + 20);
    Click(Qt::RightButton, below);
    EXPECT_EQ(List->ItemIndex(), 1);
    EXPECT_EQ(Clicks.count(), 0);
    EXPECT_TRUE(Menu.isVisible());  // still inside the list
    Menu.hide();
}

TEST_F(SmartListBoxTest, ReleaseOutsideTheListOpensNoMenu)
{
    QSignalSpy ups(List, &TSmartListBox::OnMouseUp);
    QTest::mousePress(List->viewport(), Qt::RightButton, {}, TextPoint(0));
    QTest::mouseRelease(List->viewport(), Qt::RightButton, {}, QPoint(-30, 10));
    EXPECT_FALSE(Menu.isVisible());
    EXPECT_EQ(ups.count(), 1);
}

TEST(IconListBoxTest, GlyphIsCutOrExtendedToFourteenPixels)
{
    TIconListBox list;
    QImage big(16, 16, QImage::Format_RGB32);
    big.fill(Qt::red);
    // The cut keeps rows 0 to 13, so the bottom-left pixel becomes (0, 13), which is red; red then
    // turns transparent and the blue plays no part.
    big.setPixel(0, 15, qRgb(0, 0, 255));  // the bottom-left colour, but cut away
    big.setPixel(13, 13, qRgb(0, 255, 0));
    list.SetGlyph(big);
    EXPECT_EQ(list.Glyph().size(), QSize(14, 14));
    EXPECT_EQ(list.Glyph().pixel(13, 13), qRgb(0, 255, 0));
    EXPECT_EQ(qAlpha(list.Glyph().pixel(0, 13)), 0);  // red is now the bottom-left colour

    QImage small(8, 8, QImage::Format_RGB32);
    small.fill(Qt::white);
    small.setPixel(3, 3, qRgb(0, 0, 0));
    list.SetGlyph(small);
    EXPECT_EQ(list.Glyph().size(), QSize(14, 14));
    EXPECT_EQ(list.Glyph().pixel(3, 3), qRgb(0, 0, 0));
    // This point lies outside the 8 x 8 source: the added area is transparent.
    EXPECT_EQ(qAlpha(list.Glyph().pixel(10, 10)), 0);
}

TEST(IconListBoxTest, RowsOfSixteenPixelsWithTheTextCentred)
{
    QWidget window;
    auto* list = new TIconListBox(&window);
    list->addItem("Fichier.png");
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(list->ItemRect(0).height(), 16);
    // Integer division: a font 13 pixels high gives (16 - 13) / 2 = 1.
    EXPECT_EQ(list->TextOffset(), (16 - list->fontMetrics().height()) / 2);
}

}  // namespace
