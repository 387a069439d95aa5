/*
 * Tests the message dialog, which joins a message's script lines into one memo text and splits the
 * text into lines again on confirming. The first line carries the message command and the
 * following ones the continuation command, up to four in all. The tests run the dialog on prepared
 * lines, type into it or leave it by key or button, and compare the dumped script. One test also
 * reads pixels of the two coloured marks to see where they show over the text.
 */
#include "events/commands/EvCmd10110.h"

#include <QPlainTextEdit>
#include <QTest>

#include "controls/FixedMemo.h"
#include "controls/OpaquePaint.h"
#include "events/EventCommands.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

class EvCmd10110Test : public CommandDialogTest {
protected:
    static TFixedMemo* Memo(QWidget& dialog) { return Control<TFixedMemo>(dialog, "FixedMemo1"); }

    // Opens the dialog on Lines, checks the memo's text, then confirms it unchanged.
    void Reopen(const QString& shown)
    {
        EXPECT_TRUE(Run(kCmdMessage, [&](TFormEvCmdBase& dialog) {
            EXPECT_EQ(Memo(dialog)->toPlainText(), shown);
            ClickOk(dialog);
        }));
    }
};

TEST_F(EvCmd10110Test, AMessageOfOneToFourLinesComesBackWholeAndAFifthIsLost)
{
    struct TCase {
        std::vector<std::string> Texts;
        // Below four lines the memo's text ends in a line break, so the cursor can go on to a next
        // line; four lines have none, and neither has a single empty one.
        QString Shown;
        std::vector<std::string> Written;
    };
    // In the third case the text "Il pleut\n\n" gives back two lines: the first break ends "Il
    // pleut", the second ends the empty line, and the last break opens no third one.
    const TCase cases[] = {
        {{""}, "", {"0:10110 []"}},
        {{"Bonjour"}, "Bonjour\n", {"0:10110 [] Bonjour"}},
        {{"Il pleut", ""}, "Il pleut\n\n", {"0:10110 [] Il pleut", "0:20110 []"}},
        {{"un", "deux", "trois"}, "un\ndeux\ntrois\n", {"0:10110 [] un", "0:20110 [] deux", "0:20110 [] trois"}},
        {{"un", "deux", "trois", "quatre"},
         "un\ndeux\ntrois\nquatre",
         {"0:10110 [] un", "0:20110 [] deux", "0:20110 [] trois", "0:20110 [] quatre"}},
        {{"un", "deux", "trois", "quatre", "cinq"},
         "un\ndeux\ntrois\nquatre",
         {"0:10110 [] un", "0:20110 [] deux", "0:20110 [] trois", "0:20110 [] quatre"}},
    };
    for (const TCase& c : cases) {
        std::vector<TZynEventScriptLine> block;
        for (size_t i = 0; i < c.Texts.size(); ++i)
            block.push_back(Line(i == 0 ? kCmdMessage : kCmdMessageLine, {}, c.Texts[i], 2));  // deep in a script
        // The block is stored at depth 2, yet the expected dumps start with 0: the written lines
        // are numbered from the depth of the message itself.
        SetLines(Lines, block);
        Reopen(c.Shown);
        EXPECT_EQ(Dump(Lines), c.Written) << c.Texts.size();
    }
}

TEST_F(EvCmd10110Test, TypedLinesAreWrittenAndAnEmptyMemoWritesOneLine)
{
    EXPECT_TRUE(Run(kCmdMessage, [](TFormEvCmdBase& dialog) {
        TFixedMemo* memo = Memo(dialog);
        EXPECT_EQ(memo->toPlainText(), "");
        memo->setFocus();
        QTest::keyClicks(memo, "Salut");
        QTest::keyClick(memo, Qt::Key_Return);
        QTest::keyClicks(memo, "toi");
        // The memo now holds "Salut\ntoi\n", from which two lines are written, not three.
        QTest::keyClick(memo, Qt::Key_Return);  // a last line break opens no line
        // Return alone breaks the line in the memo, so Ctrl+Return is the key that confirms; Run
        // returns true because of it.
        QTest::keyClick(memo, Qt::Key_Return, Qt::ControlModifier);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10110 [] Salut", "0:20110 [] toi"}));

    // The lines are not cleared here, so the dialog opens on the two just written; emptying the
    // memo must drop the second and keep the first without text.
    EXPECT_TRUE(Run(kCmdMessage, [](TFormEvCmdBase& dialog) {
        Memo(dialog)->clear();
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10110 []"}));
}

TEST_F(EvCmd10110Test, EscapeInTheMemoAndCancelLeaveTheLines)
{
    SetLines(Lines, {Line(kCmdMessage, {}, "Garde"), Line(kCmdMessageLine, {}, "moi")});
    for (const bool escape : {true, false}) {
        EXPECT_FALSE(Run(kCmdMessage, [escape](TFormEvCmdBase& dialog) {
            TFixedMemo* memo = Memo(dialog);
            // The text is changed before leaving, since an unchanged memo would write the same two
            // lines and hide a wrong confirm.
            memo->setPlainText("Autre chose");
            memo->setFocus();
            // The key goes to the memo, which has the focus, and must still close the dialog as a
            // cancel would.
            escape ? QTest::keyClick(memo, Qt::Key_Escape) : ClickCancel(dialog);
        }));
        EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10110 [] Garde", "0:20110 [] moi"}));
    }
}

// The marks' colours by the rows of the memo's lines: a mark keeps its colour where the line's
// text reaches its column, and below the memo's text area.
TEST_F(EvCmd10110Test, EachMarkShowsWhereTheTextReachesItsColumn)
{
    EXPECT_FALSE(Run(kCmdMessage, [](TFormEvCmdBase& dialog) {
        TFixedMemo* memo = Memo(dialog);
        auto* frame = Control<QWidget>(dialog, "TabControl1");
        auto* blue = Control<TOpaquePaintBox>(dialog, "Line1");
        auto* red = Control<TOpaquePaintBox>(dialog, "Line2");
        const QWidget* view = memo->viewport();
        // Moves the mark's position from the frame's coordinates into those of the memo's
        // viewport, in which the text is laid out.
        const int columnBlue = view->mapFrom(frame, blue->pos()).x();
        const int columnRed = view->mapFrom(frame, red->pos()).x();
        const int margin = static_cast<int>(memo->document()->documentMargin());
        const int charWidth = memo->fontMetrics().horizontalAdvance('x');
        // Builds a line that ends more than one character past the column. With a column at 200, a
        // margin of 4 and characters 7 wide, 196 / 7 gives 28, plus 2 makes 30, and the text ends
        // at 4 + 210 = 214. The font must have a fixed width for this to hold.
        const auto reaching = [&](int column) { return QString((column - margin) / charWidth + 2, 'x'); };
        // Short, past the blue column only, past both.
        memo->setPlainText("x\n" + reaching(columnBlue) + "\n" + reaching(columnRed));

        // The background colour, expected where a mark is not shown.
        const QColor face = dialog.palette().color(QPalette::Button);
        const int lineHeight = memo->fontMetrics().height();
        // Takes a row of the viewport and subtracts the mark's top to get the row within the
        // mark's own picture; its first column is enough, as just the colour counts.
        const auto colourAt = [&](TOpaquePaintBox* mark, int viewRow) {
            const int y = viewRow - view->mapFrom(frame, mark->pos()).y();
            return mark->grab().toImage().pixelColor(0, y);
        };
        for (int line = 0; line < 3; ++line) {
            // The middle of the text line, away from the borders between two lines.
            const int row = margin + line * lineHeight + lineHeight / 2;
            EXPECT_EQ(colourAt(blue, row), line >= 1 ? QColor(Qt::blue) : face) << line;
            EXPECT_EQ(colourAt(red, row), line == 2 ? QColor(Qt::red) : face) << line;
        }
        EXPECT_EQ(colourAt(blue, margin + 3 * lineHeight + 2), face);  // no fourth line
        const int belowText = view->height() + 1;
        EXPECT_EQ(colourAt(blue, belowText), QColor(Qt::blue));
        EXPECT_EQ(colourAt(red, belowText), QColor(Qt::red));
        ClickCancel(dialog);
    }));
}

TEST(EvCmd10110, TheWindow)
{
    TFormEvCmd10110 dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Message");
    EXPECT_EQ(dialog.size(), QSize(425, 141));
    EXPECT_EQ(dialog.Code, kCmdMessage);
    TFixedMemo* memo = Control<TFixedMemo>(dialog, "FixedMemo1");
    EXPECT_EQ(memo->geometry(), QRect(8, 10, 392, 75));
    EXPECT_EQ(memo->font().family(), "Courier new");
    EXPECT_EQ(memo->font().pixelSize(), 12);
    EXPECT_EQ(memo->MaxLines(), 4);
    EXPECT_EQ(Control<QWidget>(dialog, "Line1")->geometry().x(), 277);
    EXPECT_EQ(Control<QWidget>(dialog, "Line2")->geometry().x(), 361);
    // The button is looked up as a QAbstractButton, which has no isDefault(), so the flag is read
    // as a Qt property; a button without that property would read as false.
    EXPECT_TRUE(Control<QAbstractButton>(dialog, "ButtonOk")->property("default").toBool());
}

}  // namespace
