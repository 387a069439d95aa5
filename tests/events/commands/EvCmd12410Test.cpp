#include "events/commands/EvCmd12410.h"

#include <QTest>

#include "controls/FixedMemo.h"
#include "events/EventCommands.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

class EvCmd12410Test : public CommandDialogTest {
protected:
    static TFixedMemo* Memo(QWidget& dialog) { return Control<TFixedMemo>(dialog, "FixedMemo1"); }
};

// The memo shows one line, but a stored comment is kept whole: OK gives its lines back.
TEST_F(EvCmd12410Test, AStoredCommentOfUpToFourLinesComesBackWhole)
{
    const std::vector<std::vector<std::string>> comments = {
        {""}, {"Coffre"}, {"Porte", "fermée"}, {"un", "deux", "trois", "quatre"}};
    for (const std::vector<std::string>& texts : comments) {
        std::vector<TZynEventScriptLine> block;
        std::vector<std::string> written;
        for (size_t i = 0; i < texts.size(); ++i) {
            const int32_t code = i == 0 ? kCmdComment : kCmdCommentLine;
            // The block sits at indent 1 while the expected dump says 0, because the dialog gives
            // its lines back relative to the head.
            block.push_back(Line(code, {}, texts[i], 1));
            written.push_back("0:" + std::to_string(code) + " []" + (texts[i].empty() ? "" : " " + texts[i]));
        }
        SetLines(Lines, block);
        EXPECT_TRUE(Run(kCmdComment, [](TFormEvCmdBase& dialog) {
            EXPECT_EQ(Memo(dialog)->MaxLines(), 1);
            ClickOk(dialog);
        }));
        EXPECT_EQ(Dump(Lines), written) << texts.size();
    }
}

TEST_F(EvCmd12410Test, ACommentTypedOnOneLineWritesOneLine)
{
    EXPECT_TRUE(Run(kCmdComment, [](TFormEvCmdBase& dialog) {
        TFixedMemo* memo = Memo(dialog);
        memo->setFocus();
        QTest::keyClicks(memo, "Ici le boss");
        QTest::keyClick(memo, Qt::Key_Return);  // the memo has no second line to open
        // Ctrl+Return confirms the dialog without a click on OK, which is why Run answers true
        // here.
        QTest::keyClick(memo, Qt::Key_Return, Qt::ControlModifier);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:12410 [] Ici le boss"}));
}

TEST_F(EvCmd12410Test, EscapeAndCancelLeaveTheLines)
{
    SetLines(Lines, {Line(kCmdComment, {}, "Note"), Line(kCmdCommentLine, {}, "suite")});
    // The second pass needs no new SetLines, because the first must have left both lines as they
    // were.
    for (const bool escape : {true, false}) {
        EXPECT_FALSE(Run(kCmdComment, [escape](TFormEvCmdBase& dialog) {
            TFixedMemo* memo = Memo(dialog);
            memo->setPlainText("Autre");
            memo->setFocus();
            escape ? QTest::keyClick(memo, Qt::Key_Escape) : ClickCancel(dialog);
        }));
        EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:12410 [] Note", "0:22410 [] suite"}));
    }
}

TEST(EvCmd12410, TheWindow)
{
    TFormEvCmd12410 dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Insérer un commentaire");
    EXPECT_EQ(dialog.size(), QSize(401, 121));
    EXPECT_EQ(Control<TFixedMemo>(dialog, "FixedMemo1")->size(), QSize(368, 24));
}

}  // namespace
