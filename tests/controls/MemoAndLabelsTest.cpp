/*
 * Checks which input a memo of limited height accepts, and what a caption label and a group box
 * paint. The memo tests send keys, raw key events and clipboard pastes to a shown memo and compare
 * its plain text afterwards; refused input must leave that text as it was. The label and group box
 * tests mostly count or read pixels of rendered images. Pasting goes through the application's
 * clipboard, so a run overwrites what it held.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QScrollBar>
#include <QTest>

#include "controls/DeluxeLabel.h"
#include "controls/FakeGroupBox.h"
#include "controls/FixedMemo.h"
#include "tests/controls/QtPrinters.h"

namespace {

// A memo that shows exactly four lines of its font.
struct FixedMemoTest : ::testing::Test {
    QWidget Window;
    TFixedMemo* Memo = new TFixedMemo(&Window);

    void SetUp() override
    {
        const int textHeight = Memo->fontMetrics().height();
        // The tallest memo that still counts as four lines: with a text height of 16 it is 6 + 64
        // + 15 = 85, and (85 - 6) / 16 gives 4. One more pixel would make it five.
        Memo->setGeometry(0, 0, 400, 6 + 4 * textHeight + textHeight - 1);
        Window.resize(420, 200);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
        Memo->setFocus();
    }

    // Pastes by Ctrl+V rather than by a direct call, so the text passes through the memo's own key
    // and paste handling.
    void Paste(const QString& text)
    {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(Memo, Qt::Key_V, Qt::ControlModifier);
    }
};

TEST_F(FixedMemoTest, MaxLinesIsTheHeightLessSixInTextLines)
{
    EXPECT_EQ(Memo->MaxLines(), 4);
    Memo->resize(400, 75);
    EXPECT_EQ(Memo->MaxLines(), 69 / Memo->fontMetrics().height());
}

TEST_F(FixedMemoTest, PasteThatWouldMakeAFifthLineIsRefusedEntirely)
{
    Memo->setPlainText("un\ndeux");
    // setPlainText leaves the cursor at the start. From the end, the first paste would make 2 + 3
    // = 5 lines and none of it goes in; the second makes three and fits.
    Memo->moveCursor(QTextCursor::End);
    Paste("\ntrois\nquatre\ncinq");
    EXPECT_EQ(Memo->toPlainText(), "un\ndeux");
    Paste("\ntrois");
    EXPECT_EQ(Memo->toPlainText(), "un\ndeux\ntrois");
}

TEST_F(FixedMemoTest, PasteFillingTheLastLineDropsItsFinalBreak)
{
    // The break after the fourth line would open an empty fifth one, so it alone is dropped, and
    // the cursor ends up after the last character. Windows line ends arrive as single breaks.
    Paste("un\r\ndeux\r\ntrois\r\nquatre\r\n");
    EXPECT_EQ(Memo->toPlainText(), "un\ndeux\ntrois\nquatre");
    EXPECT_EQ(Memo->textCursor().position(), Memo->toPlainText().size());

    Memo->setPlainText("");
    Paste("un\ndeux\n");  // room left: the break stays
    EXPECT_EQ(Memo->toPlainText(), "un\ndeux\n");
}

TEST_F(FixedMemoTest, TypingStopsAtTheLastVisibleLine)
{
    QTest::keyClicks(Memo, "un");
    for (const char* line : {"deux", "trois", "quatre"}) {
        QTest::keyClick(Memo, Qt::Key_Return);
        QTest::keyClicks(Memo, line);
    }
    QTest::keyClick(Memo, Qt::Key_Return);
    EXPECT_EQ(Memo->toPlainText(), "un\ndeux\ntrois\nquatre");
    // A full memo refuses new lines, not characters: the last line can still grow.
    QTest::keyClicks(Memo, "!");
    EXPECT_EQ(Memo->toPlainText(), "un\ndeux\ntrois\nquatre!");
}

TEST_F(FixedMemoTest, AOneLineMemoKeepsItsTextInViewAfterARefusedEnter)
{
    // 24 - 6 leaves 18 pixels, which is one line only for a text height of 10 to 18, hence the
    // ASSERT. A scroll value other than 0 would mean that the single line has moved out of view.
    Memo->setGeometry(0, 0, 368, 24);
    ASSERT_EQ(Memo->MaxLines(), 1);
    QTest::keyClicks(Memo, "abc");
    QTest::keyClick(Memo, Qt::Key_Return);
    EXPECT_EQ(Memo->toPlainText(), "abc");
    EXPECT_EQ(Memo->verticalScrollBar()->value(), 0);
    QTest::keyClicks(Memo, "d");
    EXPECT_EQ(Memo->toPlainText(), "abcd");
    EXPECT_EQ(Memo->verticalScrollBar()->value(), 0);
}

TEST_F(FixedMemoTest, TextSetByTheProgramIsNotCut)
{
    Memo->setPlainText("1\n2\n3\n4\n5\n6");
    EXPECT_EQ(Memo->toPlainText(), "1\n2\n3\n4\n5\n6");
}

TEST_F(FixedMemoTest, AMemoHoldingMoreThanItShowsTakesTypingButNoNewLine)
{
    Memo->setPlainText("1\n2\n3\n4\n5\n6");
    Memo->moveCursor(QTextCursor::End);
    // Six lines stand where four fit, so a plain test against the maximum would refuse this too.
    // What counts is whether the input adds a line.
    QTest::keyClicks(Memo, "!");
    QTest::keyClick(Memo, Qt::Key_Return);
    EXPECT_EQ(Memo->toPlainText(), "1\n2\n3\n4\n5\n6!");
    Paste("\nsept");
    EXPECT_EQ(Memo->toPlainText(), "1\n2\n3\n4\n5\n6!");
    Paste(" et sept");
    EXPECT_EQ(Memo->toPlainText(), "1\n2\n3\n4\n5\n6! et sept");
}

TEST_F(FixedMemoTest, CharactersTheStoredCodePageLacksAreRefused)
{
    // Sends the character as the event's text; Key_unknown carries no hint of it, so the memo can
    // judge by the text alone.
    const auto type = [this](const QString& text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(Memo, &press);
    };
    type("é");
    type("ж");
    type("€");
    EXPECT_EQ(Memo->toPlainText(), "é€");
    Memo->selectAll();
    type("ж");  // a shorter text, still refused
    EXPECT_EQ(Memo->toPlainText(), "é€");
    // Also drops the selection, which the next paste would otherwise replace.
    Memo->moveCursor(QTextCursor::End);
    Paste("œ ok");
    Paste("日本");
    EXPECT_EQ(Memo->toPlainText(), "é€œ ok");
}

TEST_F(FixedMemoTest, TextCoversOnlyThePlacesItsCharactersAreDrawn)
{
    Memo->setPlainText("WWWW\n\nW");
    const int lineHeight = Memo->fontMetrics().height();
    const int wide = Memo->fontMetrics().horizontalAdvance("WWWW");
    const int margin = static_cast<int>(Memo->document()->documentMargin());
    // Middle heights of lines one and three. With a margin of 4 and a line height of 16 they are 4
    // + 8 = 12 and 4 + 32 + 8 = 44.
    const int first = margin + lineHeight / 2, third = margin + 2 * lineHeight + lineHeight / 2;
    EXPECT_TRUE(Memo->TextCovers({margin + 1, first}));
    EXPECT_TRUE(Memo->TextCovers({margin + wide - 2, first}));
    EXPECT_FALSE(Memo->TextCovers({margin + wide + 2, first}));
    EXPECT_FALSE(Memo->TextCovers({margin - 1, first}));  // the margin before the text
    EXPECT_FALSE(Memo->TextCovers({margin + 1, margin + lineHeight + lineHeight / 2}));  // an empty line
    EXPECT_TRUE(Memo->TextCovers({margin + 1, third}));
    EXPECT_FALSE(Memo->TextCovers({margin + wide - 2, third}));
    EXPECT_FALSE(Memo->TextCovers({margin + 1, margin + 3 * lineHeight + 1}));  // below the text
}

TEST_F(FixedMemoTest, CtrlEnterAndEscapeAreReportedAndKeptFromTheMemo)
{
    QSignalSpy ctrlReturns(Memo, &TFixedMemo::OnCtrlReturn);
    QSignalSpy cancels(Memo, &TFixedMemo::OnCancel);
    QTest::keyClicks(Memo, "Salut");
    QTest::keyClick(Memo, Qt::Key_Return, Qt::ControlModifier);
    QTest::keyClick(Memo, Qt::Key_Escape);
    EXPECT_EQ(ctrlReturns.count(), 1);
    EXPECT_EQ(cancels.count(), 1);
    EXPECT_EQ(Memo->toPlainText(), "Salut");
}

TEST_F(FixedMemoTest, LineCountLeavesOutALastEmptyLine)
{
    EXPECT_EQ(Memo->LineCount(""), 0);
    EXPECT_EQ(Memo->LineCount("a"), 1);
    EXPECT_EQ(Memo->LineCount("a\n"), 1);
    // Only one closing empty line is left out: the text splits into "a" and two empty lines, and
    // one of those still counts.
    EXPECT_EQ(Memo->LineCount("a\n\n"), 2);
    EXPECT_EQ(Memo->LineCount(QString(400, 'w')), Memo->LineCount(QString(400, 'w') + "\n"));
    EXPECT_GT(Memo->LineCount(QString(400, 'w')), 1);  // long lines wrap
}

TEST(DeluxeLabelTest, EachBlockBecomesAGreyByItsLitPixels)
{
    QImage large(10, 2, QImage::Format_Grayscale8);
    // A new QImage has undefined content, so the dark pixels must be written too.
    large.fill(0);
    // Blocks with 0, 1, 2, 3 and 4 lit pixels.
    const QPoint lit[] = {{2, 0}, {4, 0}, {5, 1}, {6, 0}, {7, 0}, {6, 1},
                          {8, 0}, {9, 0}, {8, 1}, {9, 1}};
    for (QPoint p : lit)
        large.setPixel(p, 255);
    const QImage small = TDeluxeLabel::Downsample(large);
    ASSERT_EQ(small.size(), QSize(5, 1));
    // Each 2 x 2 block gives one pixel. Block 2 covers columns 4 and 5, has (4, 0) and (5, 1) lit,
    // and so takes the third shade; which two pixels are lit is not part of the rule.
    const QRgb expected[] = {qRgb(0, 0, 0), qRgb(0x80, 0x80, 0x80), qRgb(0xA0, 0xA0, 0xA4),
                             qRgb(0xC0, 0xC0, 0xC0), qRgb(0xFF, 0xFF, 0xFF)};
    for (int x = 0; x < 5; ++x)
        EXPECT_EQ(small.pixel(x, 0), expected[x]) << x;
}

TEST(DeluxeLabelTest, CaptionIsDrawnLightOnBlackInsideTheBox)
{
    TDeluxeLabel label;
    const QSize area(119, 19);
    EXPECT_EQ(label.RenderCaption(area).size(), area);
    // Counts every pixel that is not pure black, so the grey ones count as lit as well.
    auto litPixels = [](const QImage& image) {
        int lit = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                lit += image.pixel(x, y) != qRgb(0, 0, 0);
        return lit;
    };
    EXPECT_EQ(litPixels(label.RenderCaption(area)), 0);
    label.SetCaption("Interrupteurs");
    const QImage caption = label.RenderCaption(area);
    EXPECT_GT(litPixels(caption), 20);
    // Centred: as much light on the left half as on the right, roughly.
    EXPECT_EQ(litPixels(caption.copy(0, 0, 10, 19)), 0);
    // Columns 109 to 118 mirror columns 0 to 9 of the 119 wide image. With both strips dark, the
    // caption has at most the 99 columns between them.
    EXPECT_EQ(litPixels(caption.copy(109, 0, 10, 19)), 0);
}

TEST(FakeGroupBoxTest, ALayoutLeavesRoomForTheWholeCaption)
{
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* box = new TFakeGroupBox(&window);
    auto* inner = new QHBoxLayout(box);
    inner->addWidget(new QLabel("x", box));
    layout->addWidget(box);
    layout->addWidget(new QLabel("à côté", &window));
    box->SetCaption("Un titre bien plus large que son contenu : ");
    // Asks for far less than the content needs, so the layout's minimum decides the width. The
    // inner label is a single letter, so only a minimum that counts the caption makes the box wide
    // enough.
    window.resize(10, 10);
    window.show();
    EXPECT_GE(box->width(), 16 + box->fontMetrics().horizontalAdvance(box->Caption()));
}

TEST(FakeGroupBoxTest, CaptionHidesTheFrameLineAndIsEmbossedWhenDisabled)
{
    TFakeGroupBox box;
    box.resize(200, 80);
    box.SetCaption("      ");  // blanks: the caption's background alone
    // The row of the frame line, half way down the caption: a font height of 16 gives 15 / 2 = 7.
    const int h = (box.fontMetrics().height() - 1) / 2;
    QImage picture = box.grab().toImage();
    // The frame line away from the caption, and behind it.
    EXPECT_EQ(picture.pixel(100, h), box.palette().color(QPalette::Dark).rgb());
    EXPECT_EQ(picture.pixel(12, h), box.Color().rgb());

    box.SetCaption("Options");
    // Scans only the caption's own area, which starts at x = 8, so the frame beyond it is not
    // counted. The zero count below needs a Light colour that differs from the caption's
    // background.
    auto count = [&](const QImage& image, QPalette::ColorRole role) {
        const QRgb colour = box.palette().color(role).rgb();
        int n = 0;
        for (int y = 0; y < box.fontMetrics().height(); ++y)
            for (int x = 8; x < 8 + box.fontMetrics().horizontalAdvance("Options"); ++x)
                n += image.pixel(x, y) == colour;
        return n;
    };
    picture = box.grab().toImage();
    EXPECT_EQ(count(picture, QPalette::Light), 0);
    box.setEnabled(false);
    picture = box.grab().toImage();
    EXPECT_GT(count(picture, QPalette::Light), 0);
    EXPECT_GT(count(picture, QPalette::Dark), 0);
}

}  // namespace
