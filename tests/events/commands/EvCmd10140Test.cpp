/*
 * Tests the dialog that offers the player up to four choices, and what confirming it does to the
 * block of lines behind it. The block is a head with the joined texts and the cancel case, a
 * branch line with its body for each choice, a further branch if cancelling has its own commands,
 * and an end line. Editing rebuilds this block, so the tests check above all that the bodies of
 * the remaining branches are carried over and that their depths follow the new head.
 */
#include "events/commands/EvCmd10140.h"

#include <QLineEdit>
#include <QRadioButton>

#include "controls/DialEdits.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

// The position in this table is the number of the choice, which the branch line also carries as
// its parameter.
const char* const kEdits[] = {"OverEdit1", "OverEdit2", "OverEdit3", "OverEdit4"};
// The position here is the cancel case as the head stores it: "RadioButton3" is case 2, and the
// last button, case 5, gives cancelling a branch of its own.
const char* const kCancelButtons[] = {"RadioButton1", "RadioButton2", "RadioButton3",
                                      "RadioButton4", "RadioButton5", "RadioButton6"};

class EvCmd10140Test : public CommandDialogTest {
protected:
    // Opens the dialog, types Texts into the four edits (unless empty), picks the cancel case
    // (unless negative) and confirms.
    bool Answer(std::vector<QString> texts, int32_t cancelCase, bool ok = true)
    {
        return Run(kCmdChoice, [&](TFormEvCmdBase& dialog) {
            // Just the given texts are typed, so a shorter list leaves the other edits as loaded;
            // more than four would run past the end of kEdits.
            for (size_t k = 0; k < texts.size(); ++k)
                Control<QLineEdit>(dialog, kEdits[k])->setText(texts[k]);
            if (cancelCase >= 0)
                Control<QRadioButton>(dialog, kCancelButtons[cancelCase])->click();
            ok ? ClickOk(dialog) : ClickCancel(dialog);
        });
    }

    // A choice two levels deep in a script: "Oui" holds a message and a condition with its body,
    // "Non" is empty, and the cancel branch holds a message.
    void SetDeepChoice()
    {
        // The head's 5 asks for a cancel branch, whose own line carries 4, the number after the
        // four possible choices. The nested condition has a deeper body, which shows whether the
        // relative depths survive.
        SetLines(Lines, {
                            Line(kCmdChoice, {5}, "Oui/Non", 2),
                            Line(kCmdChoiceCase, {0}, "Oui", 2),
                            Line(kCmdMessage, {}, "Bien", 3),
                            Line(kCmdCondition, {0, 1, 0, 0, 0, 0}, {}, 3),
                            Line(kCmdMessage, {}, "Dedans", 4),
                            Line(kCmdEmpty, {}, {}, 4),
                            Line(kCmdConditionEnd, {}, {}, 3),
                            Line(kCmdEmpty, {}, {}, 3),
                            Line(kCmdChoiceCase, {1}, "Non", 2),
                            Line(kCmdEmpty, {}, {}, 3),
                            Line(kCmdChoiceCase, {4}, {}, 2),
                            Line(kCmdMessage, {}, "Annulé", 3),
                            Line(kCmdEmpty, {}, {}, 3),
                            Line(kCmdChoiceEnd, {}, {}, 2),
                        });
    }
};

TEST_F(EvCmd10140Test, ANewChoiceIsYesOrNoAndWritesSixLines)
{
    EXPECT_TRUE(Run(kCmdChoice, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(Control<QLineEdit>(dialog, "OverEdit1")->text(), "Oui");
        EXPECT_EQ(Control<QLineEdit>(dialog, "OverEdit2")->text(), "Non");
        EXPECT_EQ(Control<QLineEdit>(dialog, "OverEdit3")->text(), "");
        // The third button is case 2, the value in the head of the new block.
        EXPECT_TRUE(Control<QRadioButton>(dialog, "RadioButton3")->isChecked());
        EXPECT_EQ(Control<TOverEdit>(dialog, "OverEdit1")->maxLength(), 32);
        ClickOk(dialog);
    }));
    // The number before the colon is the depth: branch lines stand at the head's depth, and a new
    // branch holds one empty line one level deeper.
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10140 [2] Oui/Non", "0:20140 [0] Oui", "1:10 []",
                                                     "0:20140 [1] Non", "1:10 []", "0:20141 []"}));
}

TEST_F(EvCmd10140Test, TheNumberOfChoicesEndsAtTheLastTextAfterTheFirst)
{
    struct TCase {
        std::vector<QString> Texts;
        std::vector<std::string> Written;
    };
    // Gaps before the last text count as choices: a text in the fourth edit alone makes four
    // branches, three of them unnamed, and "Un", "", "Trois" makes three. Four empty edits still
    // leave the first branch.
    const TCase cases[] = {
        {{"", "", "", "Quatre"},
         {"0:10140 [0] ///Quatre", "0:20140 [0]", "1:10 []", "0:20140 [1]", "1:10 []", "0:20140 [2]", "1:10 []",
          "0:20140 [3] Quatre", "1:10 []", "0:20141 []"}},
        {{"Un", "", "Trois", ""},
         {"0:10140 [0] Un//Trois", "0:20140 [0] Un", "1:10 []", "0:20140 [1]", "1:10 []", "0:20140 [2] Trois",
          "1:10 []", "0:20141 []"}},
        {{"", "", "", ""}, {"0:10140 [0]", "0:20140 [0]", "1:10 []", "0:20141 []"}},
    };
    for (const TCase& c : cases) {
        // Each case must start as a new choice; on the lines of the previous one the dialog would
        // edit that block instead.
        Lines.Clear();
        EXPECT_TRUE(Answer(c.Texts, 0));
        EXPECT_EQ(Dump(Lines), c.Written) << c.Texts[0].toStdString();
    }
}

TEST_F(EvCmd10140Test, EditingKeepsEachBranchsBodyRebasedUnderTheNewHead)
{
    SetDeepChoice();
    EXPECT_TRUE(Run(kCmdChoice, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(Control<QLineEdit>(dialog, "OverEdit1")->text(), "Oui");
        EXPECT_EQ(Control<QLineEdit>(dialog, "OverEdit2")->text(), "Non");
        EXPECT_TRUE(Control<QRadioButton>(dialog, "RadioButton6")->isChecked());
        // A third text adds a branch without a stored body, which gets an empty line and goes
        // between "Non" and the cancel branch.
        Control<QLineEdit>(dialog, "OverEdit3")->setText("Peut-être");
        ClickOk(dialog);
    }));
    // The head moves from depth 2 to 0 and the bodies move with it, so "Bien" goes from 3 to 1 and
    // "Dedans", inside the condition, from 4 to 2.
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{
                               "0:10140 [5] Oui/Non/Peut-être",
                               "0:20140 [0] Oui",
                               "1:10110 [] Bien",
                               "1:12010 [0 1 0 0 0 0]",
                               "2:10110 [] Dedans",
                               "2:10 []",
                               "1:22011 []",
                               "1:10 []",
                               "0:20140 [1] Non",
                               "1:10 []",
                               "0:20140 [2] Peut-être",
                               "1:10 []",
                               "0:20140 [4]",
                               "1:10110 [] Annulé",
                               "1:10 []",
                               "0:20141 []",
                           }));
}

TEST_F(EvCmd10140Test, TheCancelBranchComesAndGoesWithTheCancelCase)
{
    SetDeepChoice();
    // No text is typed, so the choices stay; case 2 needs no cancel branch, and its line goes
    // together with the message "Annulé".
    EXPECT_TRUE(Answer({}, 2));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10140 [2] Oui/Non", "0:20140 [0] Oui", "1:10110 [] Bien",
                                                     "1:12010 [0 1 0 0 0 0]", "2:10110 [] Dedans", "2:10 []",
                                                     "1:22011 []", "1:10 []", "0:20140 [1] Non", "1:10 []",
                                                     "0:20141 []"}));
    // Emptying the second edit removes the "Non" branch as well.
    EXPECT_TRUE(Answer({"Oui", ""}, 5));  // back to a branch of its own: a new, empty one
    // The cancel branch holds just an empty line: the message dropped by the confirm before is not
    // brought back.
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10140 [5] Oui", "0:20140 [0] Oui", "1:10110 [] Bien",
                                                     "1:12010 [0 1 0 0 0 0]", "2:10110 [] Dedans", "2:10 []",
                                                     "1:22011 []", "1:10 []", "0:20140 [4]", "1:10 []",
                                                     "0:20141 []"}));
}

TEST_F(EvCmd10140Test, LinesOutsideEveryBranchAreIgnored)
{
    // A body belongs to the last branch line before it. Branch numbers 7 and -1 match no branch,
    // so what follows them must not be added to "A" or "B".
    SetLines(Lines, {
                        Line(kCmdChoice, {1}, "A/B"),
                        Line(kCmdMessage, {}, "Avant", 1),        // before the first branch
                        Line(kCmdChoiceCase, {0}, "A"),
                        Line(kCmdMessage, {}, "Dans A", 1),
                        Line(kCmdChoiceCase, {7}, "Hors"),        // no such branch
                        Line(kCmdMessage, {}, "Perdu", 1),
                        Line(kCmdChoiceCase, {-1}, "Hors"),
                        Line(kCmdMessage, {}, "Perdu aussi", 1),
                        Line(kCmdChoiceCase, {1}, "B"),
                        Line(kCmdEmpty, {}, {}, 1),
                        Line(kCmdChoiceEnd),
                    });
    // Confirms without touching a control, so the differences in the dump come from rebuilding the
    // block alone.
    EXPECT_TRUE(Answer({}, -1));
    // The body of "A" had no empty line at its end and gets none: a stored body is kept as it is,
    // and just a new branch is given one.
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10140 [1] A/B", "0:20140 [0] A", "1:10110 [] Dans A",
                                                     "0:20140 [1] B", "1:10 []", "0:20141 []"}));
}

TEST_F(EvCmd10140Test, CancelLeavesTheLinesAndALongStoredTextStaysWhole)
{
    // Eight characters longer than the edit's limit of 32; QLineEdit cuts a text set beyond its
    // maximum length, so a stored text this long is at risk when it is loaded.
    const std::string longText(40, 'x');
    SetLines(Lines, {Line(kCmdChoice, {0}, longText), Line(kCmdChoiceCase, {0}, longText), Line(kCmdEmpty, {}, {}, 1),
                     Line(kCmdChoiceEnd)});
    EXPECT_FALSE(Answer({"Autre"}, 3, false));
    EXPECT_EQ(Lines.Count(), 4);
    EXPECT_EQ(Lines.GetLine(1)->Text, longText);
    // Nothing is typed, so the head and the branch line must both come back with the full 40
    // characters.
    EXPECT_TRUE(Answer({}, -1));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10140 [0] " + longText, "0:20140 [0] " + longText,
                                                     "1:10 []", "0:20141 []"}));
}

TEST(EvCmd10140, TheWindow)
{
    // No script is loaded, so this checks the window as constructed; the last button is the one
    // that stands for a branch of its own.
    TFormEvCmd10140 dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Proposer un choix");
    EXPECT_EQ(dialog.size(), QSize(387, 237));
    EXPECT_EQ(Control<QRadioButton>(dialog, "RadioButton6")->text(), "Autres commandes...");
}

}  // namespace
