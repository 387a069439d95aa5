/*
 * Drives a number field with arrow buttons and a drag dial, and the text edit that also serves on
 * its own, through real key, mouse, wheel and clipboard events. Whatever the input, a number ends
 * up clamped to the field's bounds and shown as text, and a spy counts the changes. The plain
 * edits are tested for when their text comes up selected and for how a length limit treats text
 * from the program and from the user. Each test needs an active window first, as focus decides
 * much of this behaviour.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/DialEdits.h"
#include "tests/controls/QtPrinters.h"

namespace {

// A dialog with a dial edit, another edit to move the focus to, and OK as default button.
struct DialEditTest : ::testing::Test {
    // The dialog owns the widgets created below it and deletes them, so it is declared before
    // them.
    QDialog Dialog;
    TDialEdit* Edit = new TDialEdit(&Dialog);
    TOverEdit* Other = new TOverEdit(&Dialog);
    QPushButton* Ok = new QPushButton("OK", &Dialog);
    QSignalSpy Changes{Edit, &TDialEdit::OnChange};

    void SetUp() override
    {
        auto* layout = new QVBoxLayout(&Dialog);
        layout->addWidget(Edit);
        layout->addWidget(Other);
        layout->addWidget(Ok);
        Ok->setDefault(true);
        QObject::connect(Ok, &QPushButton::clicked, &Dialog, &QDialog::accept);
        Dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
        // Forgets the signals sent while the dialog was set up, so that tests count from 0.
        Changes.clear();
    }

    void Focus(QWidget* widget)
    {
        // The Tab reason makes the edit behave as if reached by keyboard, with its text selected,
        // so typing replaces it.
        widget->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(widget->hasFocus());
    }
};

TEST_F(DialEditTest, MaxLengthFollowsBothBoundsAndAFullFieldIsClampedAtOnce)
{
    Edit->SetMinValue(-10);
    Edit->SetMaxValue(5);
    // Room for the longer of the two bounds: "-10" needs 3 characters, "5" only one. With -1000 it
    // becomes 5.
    EXPECT_EQ(Edit->maxLength(), 3);
    Edit->SetMinValue(-1000);
    EXPECT_EQ(Edit->maxLength(), 5);
    Edit->SetMinValue(-10);

    // Leaving and coming back selects the whole text, so the digits below start from nothing.
    Focus(Other);
    Focus(Edit);
    Changes.clear();
    QTest::keyClicks(Edit, "99");
    EXPECT_EQ(Edit->text(), "99");  // not yet full: stays as typed
    // The third digit fills the field, and 999 is at once brought down to 5.
    QTest::keyClick(Edit, Qt::Key_9);
    EXPECT_EQ(Edit->text(), "5");
    EXPECT_EQ(Edit->Value(), 5);
    // Three keys give at least three changes; the clamping may add one of its own.
    EXPECT_GE(Changes.count(), 3);
}

TEST_F(DialEditTest, BoundsClampTheShownNumber)
{
    Edit->SetValue(80);
    Edit->SetMaxValue(50);
    // Lowering the maximum clamps a number already shown, not just later ones.
    EXPECT_EQ(Edit->text(), "50");
    Edit->SetMinValue(20);
    Edit->SetValue(-3);
    EXPECT_EQ(Edit->text(), "20");
}

TEST_F(DialEditTest, ProgramChangesFireOnChangeOnlyWhenTheTextChanges)
{
    Edit->SetValue(42);
    EXPECT_EQ(Changes.count(), 1);
    Edit->SetValue(42);
    EXPECT_EQ(Changes.count(), 1);
    Edit->SetValue(1000);  // clamped to 100
    EXPECT_EQ(Edit->text(), "100");
    EXPECT_EQ(Changes.count(), 2);
}

TEST_F(DialEditTest, TextThatIsNoNumberReadsAsTheLastValidValue)
{
    Edit->SetValue(17);
    EXPECT_EQ(Edit->Value(), 17);
    Focus(Edit);
    Edit->selectAll();
    QTest::keyClicks(Edit, "ab");  // short of the field's three characters
    EXPECT_EQ(Edit->text(), "ab");
    EXPECT_EQ(Edit->Value(), 17);
    Focus(Other);
    // Losing the focus puts the last valid number back in place of the letters.
    EXPECT_EQ(Edit->text(), "17");
}

TEST_F(DialEditTest, KeysAndWheelStepByIncrementWithinTheBounds)
{
    Edit->SetIncrement(5);
    Edit->SetValue(90);
    Focus(Edit);
    QTest::keyClick(Edit, Qt::Key_Up);
    EXPECT_EQ(Edit->Value(), 95);
    // A step leaves the new number selected, so typing after it starts a new one.
    EXPECT_EQ(Edit->selectedText(), "95");
    QTest::keyClick(Edit, Qt::Key_Down);
    QTest::keyClick(Edit, Qt::Key_Down);
    EXPECT_EQ(Edit->Value(), 85);

    // Sends a wheel turn straight to the edit; 120 is one notch of a common wheel, and a positive
    // turn counts up.
    auto wheel = [&](int turn) {
        QWheelEvent event(QPointF(5, 5), Edit->mapToGlobal(QPointF(5, 5)), {}, {0, turn},
                          Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(Edit, &event);
    };
    wheel(120);
    EXPECT_EQ(Edit->Value(), 90);
    wheel(-120);
    EXPECT_EQ(Edit->Value(), 85);
    Edit->SetValue(100);
    wheel(120);
    EXPECT_EQ(Edit->Value(), 100);  // at MaxValue it stays there
}

TEST_F(DialEditTest, HeldArrowStepsAtOnceThenAfter400ThenEvery100Milliseconds)
{
    Edit->SetValue(10);
    TSpinButton* up = Edit->UpButton();
    // The timer exists only while the arrow is held, so it is null before the press and after the
    // release.
    EXPECT_EQ(up->RepeatTimer(), nullptr);
    QTest::mousePress(up, Qt::LeftButton, {}, QPoint(4, 3));
    EXPECT_EQ(Edit->Value(), 11);
    EXPECT_TRUE(Edit->hasFocus());
    ASSERT_NE(up->RepeatTimer(), nullptr);
    EXPECT_TRUE(up->RepeatTimer()->isActive());
    EXPECT_EQ(up->RepeatTimer()->interval(), 400);
    // Calling the timer's handler directly tests the repeat without waiting; the first call also
    // shortens the interval from 400 to 100.
    up->RepeatTimerTimer();
    EXPECT_EQ(Edit->Value(), 12);
    EXPECT_EQ(up->RepeatTimer()->interval(), 100);
    up->RepeatTimerTimer();
    EXPECT_EQ(Edit->Value(), 13);
    QTest::mouseRelease(up, Qt::LeftButton, {}, QPoint(4, 3));
    EXPECT_EQ(up->RepeatTimer(), nullptr);

    QTest::mousePress(Edit->DownButton(), Qt::LeftButton, {}, QPoint(4, 3));
    EXPECT_EQ(Edit->Value(), 12);
    // The left button is still down here. The right press stops the repeat and lifts the arrow
    // without a step of its own.
    QTest::mousePress(Edit->DownButton(), Qt::RightButton, {}, QPoint(4, 3));
    EXPECT_EQ(Edit->DownButton()->RepeatTimer(), nullptr);  // another button ends the repeat
    EXPECT_FALSE(Edit->DownButton()->Pressed());
    QTest::mouseRelease(Edit->DownButton(), Qt::RightButton, {}, QPoint(4, 3));
    QTest::mouseRelease(Edit->DownButton(), Qt::LeftButton, {}, QPoint(4, 3));
}

TEST_F(DialEditTest, DialDragChangesOneIncrementPerPixel)
{
    Edit->SetIncrement(2);
    Edit->SetValue(10);
    TDialButton* dial = Edit->DialButton();
    const QPoint start(5, 8);
    QTest::mousePress(dial, Qt::LeftButton, {}, start);
    EXPECT_TRUE(Edit->hasFocus());
    QTest::mouseMove(dial, start - QPoint(0, 30));
    // 30 pixels up at 2 a pixel: 10 + 60 = 70.
    EXPECT_EQ(Edit->Value(), 70);
    QTest::mouseMove(dial, start - QPoint(0, 60));
    EXPECT_EQ(Edit->Value(), 100);  // clamped
    QTest::mouseMove(dial, start + QPoint(0, 4));
    // Drags count from the value at the press, not from the last move: 10 - 4 x 2 = 2. Counted on
    // from the clamped 100, the 64 pixels back would have ended at the lower bound.
    EXPECT_EQ(Edit->Value(), 2);
    QTest::mouseRelease(dial, Qt::LeftButton, {}, start + QPoint(0, 4));
    QTest::mouseMove(dial, start - QPoint(0, 30));
    EXPECT_EQ(Edit->Value(), 2);  // released: moves change nothing
}

TEST_F(DialEditTest, StepsAndDialDragsSaturateAtTheInt32Limits)
{
    constexpr int32_t kMin = INT32_MIN, kMax = INT32_MAX;
    enum TInput { KeyUp, KeyDown, WheelUp, ArrowDown, DialUp2, DialDown3 };
    struct Case {
        int32_t Increment;
        int32_t Start;
        TInput Input;
        int32_t Expected;
    };
    // Each exact result lies past an int32_t limit: -2 - INT32_MAX is one below INT32_MIN, and a
    // dial drag of 3 pixels goes three times INT32_MAX down. Plain 32-bit sums would overflow, so
    // the steps must stop at the limit instead.
    const Case cases[] = {
        {1, kMax, KeyUp, kMax},           {1, kMin, KeyDown, kMin},
        {kMax, 1, WheelUp, kMax},         {kMax, -2, KeyDown, kMin},
        {1000, kMin + 10, ArrowDown, kMin}, {kMax, 0, DialUp2, kMax},
        {kMax, 0, DialDown3, kMin},       {kMax, 5, DialUp2, kMax},
    };
    Edit->SetMinValue(kMin);
    Edit->SetMaxValue(kMax);
    // "-2147483648" has 11 characters.
    EXPECT_EQ(Edit->maxLength(), 11);
    Focus(Edit);
    for (const Case& c : cases) {
        // The increment and start value are set anew for each case, so no case depends on the one
        // before.
        Edit->SetIncrement(c.Increment);
        Edit->SetValue(c.Start);
        switch (c.Input) {
        case KeyUp: QTest::keyClick(Edit, Qt::Key_Up); break;
        case KeyDown: QTest::keyClick(Edit, Qt::Key_Down); break;
        case WheelUp: {
            QWheelEvent event(QPointF(5, 5), Edit->mapToGlobal(QPointF(5, 5)), {}, {0, 120},
                              Qt::NoButton, {}, Qt::NoScrollPhase, false);
            QApplication::sendEvent(Edit, &event);
            break;
        }
        case ArrowDown:
            QTest::mousePress(Edit->DownButton(), Qt::LeftButton, {}, QPoint(4, 3));
            QTest::mouseRelease(Edit->DownButton(), Qt::LeftButton, {}, QPoint(4, 3));
            break;
        case DialUp2:
        case DialDown3: {
            const QPoint start(5, 8);
            // Screen y grows downwards, so -2 turns the dial up by two steps and 3 turns it down
            // by three.
            const QPoint end = start + QPoint(0, c.Input == DialUp2 ? -2 : 3);
            QTest::mousePress(Edit->DialButton(), Qt::LeftButton, {}, start);
            QTest::mouseMove(Edit->DialButton(), end);
            QTest::mouseRelease(Edit->DialButton(), Qt::LeftButton, {}, end);
            break;
        }
        }
        EXPECT_EQ(Edit->Value(), c.Expected) << c.Increment << " from " << c.Start << " by " << c.Input;
        EXPECT_EQ(Edit->text(), QString::number(c.Expected)) << c.Start << " by " << c.Input;
    }
}

TEST_F(DialEditTest, PasteTakesTheTextUpToItsFirstControlCharacter)
{
    Edit->setText("");
    Focus(Edit);
    QApplication::clipboard()->setText("12\r\n34");
    QTest::keyClick(Edit, Qt::Key_V, Qt::ControlModifier);
    // The carriage return ends the pasted text; 34 on the next line is dropped, not joined on as
    // 1234.
    EXPECT_EQ(Edit->text(), "12");
}

TEST_F(DialEditTest, EnterAndEscapeReachTheDialog)
{
    Focus(Edit);
    // The edit lets Enter through to the default button OK, which accepts the dialog and closes
    // it.
    QTest::keyClick(Edit, Qt::Key_Return);
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(Dialog.isVisible());

    // Enter closed the dialog, so it is shown and activated again before Escape is tried.
    Dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
    Focus(Edit);
    QTest::keyClick(Edit, Qt::Key_Escape);
    EXPECT_EQ(Dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(Dialog.isVisible());
}

TEST_F(DialEditTest, ClickIntoAnUnfocusedEditSelectsAllText)
{
    Edit->SetValue(45);
    Focus(Other);
    // x = 6 lies in the text at the left, clear of the buttons at the right end.
    QTest::mouseClick(Edit, Qt::LeftButton, {}, QPoint(6, Edit->height() / 2));
    EXPECT_TRUE(Edit->hasFocus());
    EXPECT_EQ(Edit->selectedText(), "45");
    QTest::mouseClick(Edit, Qt::LeftButton, {}, QPoint(6, Edit->height() / 2));
    EXPECT_EQ(Edit->selectedText(), "");  // focused: the click places the caret
}

TEST_F(DialEditTest, ButtonsSitAtTheRightOverTheClientHeight)
{
    Edit->resize(120, 30);
    const QRect dial = Edit->DialButton()->geometry();
    const QRect up = Edit->UpButton()->geometry();
    const QRect down = Edit->DownButton()->geometry();
    EXPECT_EQ(dial.width(), 10);
    EXPECT_EQ(up.width(), 16);
    // From right to left: the dial, then the two arrows one above the other, together as high as
    // the dial.
    EXPECT_EQ(up.x() + up.width(), dial.x());
    EXPECT_EQ(down.x(), up.x());
    EXPECT_EQ(up.y() + up.height(), down.y());
    EXPECT_EQ(up.height() + down.height(), dial.height());
    // The text stops short of the buttons: 16 + 10 for their widths and 2 more.
    EXPECT_EQ(Edit->textMargins().right(), 28);
}

TEST(OverEditTest, TextSetByTheProgramComesUpSelectedTypedTextDoesNot)
{
    QWidget window;
    auto* edit = new TOverEdit(&window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    edit->setText("Bonjour");
    EXPECT_EQ(edit->selectedText(), "Bonjour");
    // Drops the selection and puts the caret at the end; otherwise the first key would replace
    // "Bonjour".
    edit->end(false);
    QTest::keyClicks(edit, "abc");
    EXPECT_EQ(edit->text(), "Bonjourabc");
    EXPECT_EQ(edit->selectedText(), "");
}

TEST(OverEditTest, OnlyTheFocusedEditShowsTheTextTheProgramSetSelected)
{
    QWidget window;
    auto* focused = new TOverEdit(&window);
    auto* other = new TOverEdit(&window);
    other->move(0, 30);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    focused->setFocus();
    focused->setText("Alex");
    other->setText("Brian");
    EXPECT_EQ(focused->selectedText(), "Alex");
    // An edit without the focus shows no selection, so two edits never look active at once; its
    // text comes up selected when the focus arrives.
    EXPECT_FALSE(other->hasSelectedText());
    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(other->selectedText(), "Brian");
}

// A text longer than the limit, set by the program, is shown and kept whole; what the user
// types or pastes never makes the text longer than the limit or than it already is.
class OverEditLimitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before any text; the tests below rely on a limit of 12 characters.
        Edit->setMaxLength(12);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        Edit->setFocus();
        ASSERT_TRUE(Edit->hasFocus());
    }

    QWidget Window;
    TOverEdit* Edit = new TOverEdit(&Window);
};

TEST_F(OverEditLimitTest, ALongerTextSetByTheProgramStaysWholeUntilTheUserShortensIt)
{
    QSignalSpy changes(Edit, &QLineEdit::textChanged);
    // 14 characters, two over the limit; setText must not cut them.
    Edit->setText("Alexandrine-Jo");
    EXPECT_EQ(Edit->text(), "Alexandrine-Jo");
    EXPECT_EQ(Edit->maxLength(), 12);
    Edit->end(false);
    QTest::keyClicks(Edit, "x");
    EXPECT_EQ(Edit->text(), "Alexandrine-Jo");  // full: nothing typed
    // Leaves 13 characters, still over the limit, so the next key is refused too.
    QTest::keyClick(Edit, Qt::Key_Backspace);
    EXPECT_EQ(Edit->text(), "Alexandrine-J");  // one character less, not cut to the limit
    QTest::keyClicks(Edit, "x");
    EXPECT_EQ(Edit->text(), "Alexandrine-J");
    // One change from setText and one from Backspace; the refused keys send none.
    EXPECT_EQ(changes.count(), 2);
    // Once shorter than the limit, the text grows back to the limit only.
    Edit->setSelection(0, 4);
    QTest::keyClicks(Edit, "ABCDEF");
    // Replacing 4 of 13 characters leaves 9, so three of the six letters fit before the limit of
    // 12 is reached.
    EXPECT_EQ(Edit->text(), "ABCandrine-J");
    Edit->selectAll();
    QTest::keyClicks(Edit, "Eloise-Marie-Anne");
    // The first key replaces the whole selection; typing then stops after 12 characters.
    EXPECT_EQ(Edit->text(), "Eloise-Marie");
}

TEST_F(OverEditLimitTest, PastingIsCutToWhatFits)
{
    struct TCase {
        const char* Text;
        int Start, Length;  // the selection pasted over
        const char* Clipboard;
        const char* Result;
    };
    // In the first case 4 characters leave room for 8 of the clipboard's. In the third, 10 remain
    // after the selection is removed and the text may grow back to its earlier 14, so 4 of the 5
    // characters of "Jean-" go in, although the limit is 12.
    const TCase cases[] = {
        {"Alex", 4, 0, "andrine-Joséphine", "Alexandrine-"},
        {"Alexandrine-Jo", 14, 0, "!", "Alexandrine-Jo"},
        {"Alexandrine-Jo", 0, 4, "Jean-", "Jeanandrine-Jo"},
        {"", 0, 0, "Eloise", "Eloise"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Text);
        Edit->setText(QString::fromUtf8(c.Text));
        // setText leaves the focused edit's whole text selected, so the case has to put its own
        // selection in place before pasting.
        Edit->setSelection(c.Start, c.Length);
        // With nothing selected, the caret decides where the paste goes, so it is placed
        // explicitly.
        if (c.Length == 0)
            Edit->setCursorPosition(c.Start);
        QApplication::clipboard()->setText(QString::fromUtf8(c.Clipboard));
        QTest::keyClick(Edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Edit->text(), QString::fromUtf8(c.Result));
    }
}

}  // namespace
