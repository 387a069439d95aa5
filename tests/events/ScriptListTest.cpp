/*
 * Drives a TScriptListBox with synthetic mouse and key events and direct calls, then checks its
 * current line, selection, scroll position and drawing. Rows that start with "<>" after their
 * indent are commands, while rows that start with ":" continue, divide or end one, and the
 * selection is expected to cover whole commands. The fixture loads kScript, whose row numbers many
 * expectations quote; other tests load their own rows first. The drag fixture builds on it and
 * starts each test with the left button already held.
 */
#include "events/ScriptList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

// A message with two continuation lines, a condition with a body and an else body, a message
// and the closing line.
const QStringList kScript = {
    "<>Message : Bonjour",        // 0
    ":        : comment",         // 1
    ":        : vas-tu ?",        // 2
    "<>Condition : Interrupteur", // 3
    "  <>Message : oui",          // 4
    "  <>",                       // 5
    ": Sinon",                    // 6
    "  <>",                       // 7
    ": Fin",                      // 8
    "<>// une note",              // 9
    "<>",                         // 10
};

// Both ends are inclusive row numbers, and (-1, -1) stands for no selection. Comparing the pair at
// once makes a failure show both ends.
struct TSelection {
    int Start;
    int End;
    bool operator==(const TSelection&) const = default;
};

// GoogleTest finds this operator through the argument's namespace and prints a failed range as
// "(3, 8)" instead of raw bytes.
std::ostream& operator<<(std::ostream& out, const TSelection& selection)
{
    return out << "(" << selection.Start << ", " << selection.End << ")";
}

TSelection SelectionOf(const TScriptListBox& list) { return {list.SelStart(), list.SelEnd()}; }

// GoogleTest builds a new fixture for each test, so rows, size and selection set by one test do
// not reach the next.
class ScriptListTest : public ::testing::Test {
protected:
    ScriptListTest()
    {
        // A visible widget handles a resize at once while a hidden one puts it off until it is
        // shown, so showing comes first and the size is in effect when the rows arrive.
        List.show();
        List.resize(300, 200);
        List.SetItems(kScript);
    }

    // A mouse event sent straight to the list's client area.
    void Mouse(QEvent::Type type, QPoint point, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Follows Qt's convention: a release no longer counts its button as held, and a move names
        // no button of its own but reports the held one. A move with the default argument is
        // therefore a drag with the left button.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, point, List.viewport()->mapToGlobal(point),
                          type == QEvent::MouseMove ? Qt::NoButton : button, held, modifiers);
        // sendEvent delivers before it returns, so a test can check the list on the next line
        // without running an event loop.
        QApplication::sendEvent(List.viewport(), &event);
    }

    // The point is relative to the current top line, so it has to be computed after any scrolling.
    QPoint PointOfLine(int index) const
    {
        return List.LineRect(index).topLeft() + QPoint(5, List.LineHeight() / 2);
    }

    void Click(int index, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers modifiers = {})
    {
        Mouse(QEvent::MouseButtonPress, PointOfLine(index), button, modifiers);
        Mouse(QEvent::MouseButtonRelease, PointOfLine(index), button, modifiers);
    }

    // Goes to the list itself and not to its viewport, and needs no keyboard focus because the
    // event skips the window system.
    void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(&List, &event);
    }

    // Adding the frame on both sides leaves exactly ten lines of client height, which makes 30 -
    // 10 = 20 the highest possible top line.
    void ShowThirtyCommandsInTenLines()
    {
        List.SetItems(QStringList(30, "<>Message"));
        List.resize(300, List.LineHeight() * 10 + 2 * List.frameWidth());
    }

    TScriptListBox List;
};

TEST_F(ScriptListTest, ClickSelectsTheWholeCommand)
{
    struct TCase {
        int Line;
        TSelection Expected;
    };
    const TCase cases[] = {
        {0, {0, 2}},    // a message head takes its continuation lines
        {2, {-1, -1}},  // a continuation line alone selects nothing
        {3, {3, 8}},    // a condition takes its bodies and its end line
        {4, {4, 4}},    // a command inside a body stops before the body's empty line
        {5, {5, 5}},    // the empty line of a body
        {6, {-1, -1}},  // ": Sinon"
        {8, {-1, -1}},  // ": Fin"
        {9, {9, 9}},
        {10, {10, 10}},  // the closing line chosen alone
    };
    for (const TCase& c : cases) {
        // The click has to come from another line, because choosing the current line again can
        // leave the old selection in place. Row 0 starts from 10, the others from 0.
        List.SetItemIndex(c.Line == 0 ? 10 : 0);
        Click(c.Line);
        EXPECT_EQ(List.ItemIndex(), c.Line);
        EXPECT_EQ(SelectionOf(List), c.Expected) << "line " << c.Line;
    }
}

TEST_F(ScriptListTest, ShiftExtendsOverWholeCommandsOfTheSmallestIndent)
{
    struct TCase {
        int From;
        int To;
        TSelection Expected;
    };
    const TCase cases[] = {
        {4, 0, {0, 8}},     // from inside a body out to the first command
        {0, 4, {0, 8}},     // the same range the other way
        {4, 5, {4, 5}},     // two commands of one body
        {1, 3, {3, 8}},     // from a continuation line: the first head of level 0 in the range
        {9, 10, {9, 9}},    // a range that ends on the closing line stops before it
        {10, 9, {9, 9}},
        {2, 10, {3, 9}},
    };
    for (const TCase& c : cases) {
        Click(c.From);
        Click(c.To, Qt::LeftButton, Qt::ShiftModifier);
        EXPECT_EQ(List.Anchor(), c.From);
        EXPECT_EQ(SelectionOf(List), c.Expected) << c.From << " to " << c.To;
    }
    // Without Shift the anchor follows the line.
    Click(4);
    EXPECT_EQ(List.Anchor(), 4);
    EXPECT_EQ(SelectionOf(List), (TSelection{4, 4}));
}

TEST_F(ScriptListTest, ACommandWhoseBodyEndsEarlyIsSelectedWhole)
{
    // A body without its empty line: the message still takes its continuation line.
    List.SetItems({"<>Condition", "  <>Message : a", "  :        : b", ": Fin", "<>"});
    List.SetItemIndex(1);
    EXPECT_EQ(SelectionOf(List), (TSelection{1, 2}));
}

TEST_F(ScriptListTest, TheCurrentLineChosenAgainChangesNothingButOnTheLastLine)
{
    List.SetItemIndex(3);
    List.SetSelEnd(5);
    List.SetItemIndex(3);
    EXPECT_EQ(SelectionOf(List), (TSelection{3, 5}));

    List.SetItemIndex(10);
    // Setting the start also moves the anchor. Choosing the last line again must then discard the
    // range and select that line alone.
    List.SetSelStart(2);
    EXPECT_EQ(List.Anchor(), 2);
    List.SetItemIndex(10);
    EXPECT_EQ(SelectionOf(List), (TSelection{10, 10}));
}

TEST_F(ScriptListTest, ARangeWhoseOnlyCommandIsTheClosingLineSelectsNothing)
{
    List.SetItems({"<>Message : a", ":        : b", "<>"});
    List.SetItemIndex(2);
    // The second argument extends from the anchor, as Shift does. The range 1 to 2 holds a
    // continuation line and the closing line; the latter is left out of ranges, so no command
    // remains.
    List.SetItemIndex(1, true);
    EXPECT_EQ(SelectionOf(List), (TSelection{-1, -1}));
}

TEST_F(ScriptListTest, ItemIndexIsClampedToTheLines)
{
    List.SetItemIndex(50);
    EXPECT_EQ(List.ItemIndex(), 10);
    EXPECT_EQ(SelectionOf(List), (TSelection{10, 10}));
    // Below the lines: no current line and nothing selected, also when the rows change.
    List.SetItemIndex(-7);
    EXPECT_EQ(List.ItemIndex(), -1);
    EXPECT_EQ(SelectionOf(List), (TSelection{-1, -1}));
    List.SetItems(List.Items());
    EXPECT_EQ(List.ItemIndex(), -1);
    EXPECT_EQ(SelectionOf(List), (TSelection{-1, -1}));
    // From there the first command is reached by Down, and not by Up.
    Key(Qt::Key_Up);
    EXPECT_EQ(List.ItemIndex(), -1);
    Key(Qt::Key_Down);
    EXPECT_EQ(List.ItemIndex(), 0);
    EXPECT_EQ(SelectionOf(List), (TSelection{0, 2}));
    // A page up past the top stays on the first line.
    List.SetItemIndex(3);
    List.PageUp();
    EXPECT_EQ(List.ItemIndex(), 0);
}

TEST_F(ScriptListTest, ARowCutByTheListShowsWholeInItsTooltip)
{
    // 200 characters cannot fit in a list 200 pixels wide, so this row is certain to be cut.
    // CutRowText gives the full text for a cut row and an empty string for one that fits or for a
    // point below the rows.
    const QString longRow = "<>Message : " + QString(200, u'a');
    List.SetItems({"<>Message : court", longRow, "<>"});
    List.resize(200, List.LineHeight() * 5 + 2 * List.frameWidth());
    const int y = List.LineHeight() / 2;
    EXPECT_EQ(List.CutRowText(QPoint(5, y)), "");
    EXPECT_EQ(List.CutRowText(QPoint(5, y + List.LineHeight())), longRow);
    EXPECT_EQ(List.CutRowText(QPoint(5, y + 4 * List.LineHeight())), "");  // below the rows
}

TEST_F(ScriptListTest, AnEmptyListHasNoLineAndNoSelection)
{
    List.SetItems({});
    EXPECT_EQ(List.ItemIndex(), -1);
    EXPECT_EQ(SelectionOf(List), (TSelection{-1, -1}));
    // With no rows there is no index to clamp to, so this call, the keys and the click must all
    // leave -1 in place.
    List.SetItemIndex(0);
    Key(Qt::Key_Down);
    Key(Qt::Key_Up);
    Key(Qt::Key_PageDown);
    Key(Qt::Key_End);
    Click(0);
    EXPECT_EQ(List.ItemIndex(), -1);
    EXPECT_EQ(SelectionOf(List), (TSelection{-1, -1}));
}

TEST_F(ScriptListTest, ChangedItemsRecomputeTheSelectionFromTheCurrentLine)
{
    List.SetItemIndex(3);
    // The new row pushes the condition's end line from 8 to 9, and the selection grows with it.
    List.InsertItem(4, "  <>Attendre");
    EXPECT_EQ(SelectionOf(List), (TSelection{3, 9}));
    // Removing the condition's head leaves index 3 current, where the inserted command now stands.
    // It selects just itself, as the next row is another command.
    List.DeleteItem(3);
    EXPECT_EQ(List.ItemIndex(), 3);
    EXPECT_EQ(SelectionOf(List), (TSelection{3, 3}));
}

TEST_F(ScriptListTest, KeysMoveFromCommandToCommand)
{
    List.SetItemIndex(0);
    Key(Qt::Key_Down);
    EXPECT_EQ(List.ItemIndex(), 3);
    Key(Qt::Key_Right);
    EXPECT_EQ(List.ItemIndex(), 4);
    Key(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(List.ItemIndex(), 5);
    EXPECT_EQ(SelectionOf(List), (TSelection{4, 5}));
    Key(Qt::Key_Up);
    EXPECT_EQ(List.ItemIndex(), 4);
    Key(Qt::Key_Left);
    EXPECT_EQ(List.ItemIndex(), 3);
    Key(Qt::Key_End);
    EXPECT_EQ(List.ItemIndex(), 10);
    Key(Qt::Key_Home);
    EXPECT_EQ(List.ItemIndex(), 0);
    Key(Qt::Key_Up);
    EXPECT_EQ(List.ItemIndex(), 0);
}

TEST_F(ScriptListTest, PagesMoveByHalfTheVisibleLinesThenToACommand)
{
    QStringList lines;
    // Puts a command on each multiple of 3 up to 39 and continuation lines between them, so a half
    // page of 4 lines usually lands between commands. Paging down then goes on to the next head
    // and paging up goes back to the previous one.
    for (int i = 0; i < 40; ++i)
        lines << (i % 3 == 0 ? QString("<>Message %1").arg(i) : QString(":        : %1").arg(i));
    lines << "<>";
    List.SetItems(lines);
    List.resize(300, List.LineHeight() * 8 + 2 * List.frameWidth());
    // The steps below hold for eight visible lines, so the test stops here if the height gives
    // another number.
    ASSERT_EQ(List.VisibleLineCount(), 8);
    List.SetItemIndex(0);
    List.PageDown();  // 4, then the next head: 6
    EXPECT_EQ(List.ItemIndex(), 6);
    List.PageDown();  // 10, then 12
    EXPECT_EQ(List.ItemIndex(), 12);
    List.PageUp();  // 8, then 6
    EXPECT_EQ(List.ItemIndex(), 6);
    Key(Qt::Key_PageUp);  // 2, then 0
    EXPECT_EQ(List.ItemIndex(), 0);
}

TEST_F(ScriptListTest, RightClickInsideTheSelectionKeepsIt)
{
    Click(3);
    Click(6, Qt::RightButton);
    EXPECT_EQ(List.ItemIndex(), 3);
    EXPECT_EQ(SelectionOf(List), (TSelection{3, 8}));
    Click(9, Qt::RightButton);
    EXPECT_EQ(SelectionOf(List), (TSelection{9, 9}));
}

TEST_F(ScriptListTest, AClickBelowTheLastLineChoosesTheLastLine)
{
    List.resize(300, List.LineHeight() * 20);
    Mouse(QEvent::MouseButtonPress, QPoint(5, List.LineHeight() * 15));
    Mouse(QEvent::MouseButtonRelease, QPoint(5, List.LineHeight() * 15));
    EXPECT_EQ(List.ItemIndex(), 10);
    EXPECT_EQ(SelectionOf(List), (TSelection{10, 10}));
}

TEST_F(ScriptListTest, ClickAndDoubleClickSignals)
{
    int clicks = 0;
    int doubleClicks = 0;
    QObject::connect(&List, &TScriptListBox::OnClick, [&] { ++clicks; });
    QObject::connect(&List, &TScriptListBox::OnDblClick, [&] { ++doubleClicks; });
    Click(0);
    // Qt delivers a double click as press, release, double click, release, so a plain click goes
    // first. The second press must count as a double click and not as another click.
    Mouse(QEvent::MouseButtonDblClick, PointOfLine(0));
    Mouse(QEvent::MouseButtonRelease, PointOfLine(0));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(doubleClicks, 1);
    EXPECT_FALSE(List.findChild<QTimer*>("AutoScrollTimer")->isActive());
}

// Loads 50 rows with ten visible from row 20, so rows 20 to 29 show and the press on 25 sets the
// anchor.
class ScriptListDragTest : public ScriptListTest {
protected:
    ScriptListDragTest()
    {
        QStringList lines;
        for (int i = 0; i < 49; ++i)
            lines << QString("<>Message %1").arg(i);
        lines << "<>";
        List.SetItems(lines);
        List.resize(300, List.LineHeight() * 10 + 2 * List.frameWidth());
        List.SetTopIndex(20);
        Mouse(QEvent::MouseButtonPress, PointOfLine(25));
    }

    // Finds the list's own timer by its object name. The tests call AutoScroll themselves instead
    // of waiting for it to fire, which keeps the number of steps exact.
    QTimer* Timer() { return List.findChild<QTimer*>("AutoScrollTimer"); }
};

TEST_F(ScriptListDragTest, DraggingAboveScrollsUpOneOrTwoLinesAStep)
{
    ASSERT_TRUE(Timer()->isActive());
    EXPECT_EQ(Timer()->interval(), 50);
    // Half a line above the top scrolls one line, 20 to 19. Just over a whole line above it
    // scrolls two, 19 to 17, and the current line follows the top line.
    Mouse(QEvent::MouseMove, QPoint(5, -List.LineHeight() / 2));
    List.AutoScroll();
    EXPECT_EQ(List.TopIndex(), 19);
    EXPECT_EQ(List.ItemIndex(), 19);
    Mouse(QEvent::MouseMove, QPoint(5, -List.LineHeight() - 1));
    List.AutoScroll();
    EXPECT_EQ(List.TopIndex(), 17);
    EXPECT_EQ(List.ItemIndex(), 17);
    EXPECT_EQ(SelectionOf(List), (TSelection{17, 17}));
    Mouse(QEvent::MouseButtonRelease, QPoint(5, -List.LineHeight() - 1));
    EXPECT_FALSE(Timer()->isActive());
}

TEST_F(ScriptListDragTest, DraggingBelowScrollsDownAndShiftExtends)
{
    const int visible = List.VisibleLineCount();
    // This is the first pixel below the last whole line, which scrolls one line. With ten lines
    // visible the current line becomes 21 + 10 - 1 = 30, and Shift keeps the start at 25. One line
    // height further down, the step is two, 21 to 23.
    Mouse(QEvent::MouseMove, QPoint(5, visible * List.LineHeight()), Qt::LeftButton, Qt::ShiftModifier);
    List.AutoScroll();
    EXPECT_EQ(List.TopIndex(), 21);
    EXPECT_EQ(List.ItemIndex(), 21 + visible - 1);
    EXPECT_EQ(SelectionOf(List), (TSelection{25, 21 + visible - 1}));
    Mouse(QEvent::MouseMove, QPoint(5, (visible + 1) * List.LineHeight()), Qt::LeftButton, Qt::ShiftModifier);
    List.AutoScroll();
    EXPECT_EQ(List.TopIndex(), 23);
}

TEST_F(ScriptListDragTest, MovesFollowThePointerAndKeysWaitForTheRelease)
{
    Mouse(QEvent::MouseMove, PointOfLine(27));
    EXPECT_EQ(List.ItemIndex(), 27);
    // Keys are ignored while the button is held, so that Home cannot pull the current line away
    // from the pointer; after the release the same key works.
    Key(Qt::Key_Home);
    EXPECT_EQ(List.ItemIndex(), 27);
    Mouse(QEvent::MouseButtonRelease, PointOfLine(27));
    Key(Qt::Key_Home);
    EXPECT_EQ(List.ItemIndex(), 0);
}

TEST_F(ScriptListTest, TopIndexStaysWithinThePages)
{
    ShowThirtyCommandsInTenLines();
    List.SetTopIndex(100);
    EXPECT_EQ(List.TopIndex(), 20);
    EXPECT_TRUE(List.verticalScrollBar()->isEnabled());
    List.SetTopIndex(-3);
    EXPECT_EQ(List.TopIndex(), 0);
    List.SetItemIndex(29);
    EXPECT_EQ(List.TopIndex(), 20);  // scrolled into view at the bottom
    List.SetItemIndex(5);
    EXPECT_EQ(List.TopIndex(), 5);  // and at the top

    // Fewer rows than the page holds must bring the top back to 0, otherwise the list would stay
    // scrolled past its end.
    List.SetItems({"<>Message", "<>"});
    EXPECT_EQ(List.TopIndex(), 0);
    EXPECT_FALSE(List.verticalScrollBar()->isEnabled());
    List.SetTopIndex(5);
    EXPECT_EQ(List.TopIndex(), 0);
}

TEST_F(ScriptListTest, LineRectsFollowTheTopLine)
{
    ShowThirtyCommandsInTenLines();
    List.SetTopIndex(4);
    EXPECT_EQ(List.LineRect(6), QRect(0, 2 * List.LineHeight(), List.viewport()->width(), List.LineHeight()));
    EXPECT_TRUE(List.LineRect(31).isEmpty());
}

// The Tab key gives the focus to a list whose script has no current line yet: the list shows it
// around its first line, where the keys begin, and hides it again when the focus leaves.
TEST(ScriptListFocusTest, TabFocusShowsWithoutACurrentLine)
{
    QWidget window;
    // The window owns both children and deletes them when it goes out of scope. This one gives the
    // focus a place to start from and to return to.
    auto* before = new QWidget(&window);
    before->setFocusPolicy(Qt::StrongFocus);
    auto* list = new TScriptListBox(&window);
    list->setGeometry(0, 10, 300, 200);
    list->SetItems(kScript);
    window.show();
    window.activateWindow();
    // Keyboard focus is given only within an active window, so the rest of the test would mean
    // nothing without this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    ASSERT_EQ(list->ItemIndex(), -1);
    // The reference picture has to be taken while the other widget holds the focus; the later
    // pictures are compared with it pixel by pixel.
    const QImage unfocused = list->viewport()->grab().toImage();
    QTest::keyClick(before, Qt::Key_Tab);
    ASSERT_TRUE(list->hasFocus());
    const QImage focused = list->viewport()->grab().toImage();
    // The largest change of grey inside the first line, and below it.
    const auto change = [&](int top, int bottom) {
        int largest = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < focused.width(); ++x)
                largest = std::max(largest, std::abs(qGray(focused.pixel(x, y)) - qGray(unfocused.pixel(x, y))));
        return largest;
    };
    // A difference of at least 32 grey levels asks for a mark that can be seen, and the next check
    // allows no change at all below the first line.
    EXPECT_GE(change(0, list->LineHeight()), 32);
    EXPECT_EQ(change(list->LineHeight(), focused.height()), 0);
    before->setFocus();
    EXPECT_EQ(list->viewport()->grab().toImage(), unfocused);
}

TEST_F(ScriptListTest, CommentsAreDrawnInGreen)
{
    QFont font = List.font();
    // Smoothed glyph edges blend with the background, so thin text might contain no pixel of the
    // exact colour searched for.
    font.setStyleStrategy(QFont::NoAntialias);
    List.setFont(font);
    QImage image(List.size(), QImage::Format_RGB32);
    List.render(&image);
    auto hasGreen = [&](int line) {
        // LineRect is in viewport coordinates while the image includes the frame, hence the shift.
        // The bottom and right of a QRect are inclusive, which is why the loops use <=.
        const QRect rect = List.LineRect(line).translated(List.viewport()->pos());
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                if (image.pixel(x, y) == qRgb(0, 128, 0))
                    return true;
        return false;
    };
    EXPECT_TRUE(hasGreen(9));
    EXPECT_FALSE(hasGreen(0));
}

}  // namespace
