/*
 * Checks how the inn command's dialog lists the vocabulary's message sets, and which lines it
 * writes when the branch option is on. The first test rewrites the texts of inn 0 before each
 * dialog opens and cancels it. The second confirms twice and clears Lines in between, so the
 * second dialog can know its settings from memory alone.
 */
#include "events/commands/EvCmd10730.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QCheckBox>

#include "controls/DialEdits.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

using EvCmd10730Test = CommandDialogTest;

// Each set shows its letter, then the innkeeper's first line around the price and his second
// line, one blank between the two lines.
TEST_F(EvCmd10730Test, TheMessageSetsShowTheGreetingAroundThePrice)
{
    struct TCase {
        std::vector<std::string> Texts;
        const char* Shown;
    };
    // The last two texts of a set do not show. In the second case the text " " adds no second
    // blank before the full stop, and in the third the second line's own leading blank is not
    // doubled.
    const TCase cases[] = {
        {{"Une nuit coûte ", " pour le groupe.", "Voulez-vous vous reposer ?", "Dormir", "Partir"},
         "A: Une nuit coûte xOr pour le groupe. Voulez-vous vous reposer ?"},
        {{"Une nuit coûte ", " ", ". Restez-vous ?", "Oui", "Non"}, "A: Une nuit coûte xOr . Restez-vous ?"},
        {{"Le lit est à ", " la nuit.", " Restez-vous ?", "", ""}, "A: Le lit est à xOr la nuit. Restez-vous ?"},
        {{"Le lit est à ", " la nuit.", "", "", ""}, "A: Le lit est à xOr la nuit."},
        {{"", "", "Restez-vous ?", "", ""}, "A: xOr Restez-vous ?"},
        {{"", "", "", "", ""}, "A: xOr"},
    };
    // This text follows the x that marks the price, hence "xOr".
    DBVocabulary->Texts[95] = "Or";
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Shown);
        // All five texts are copied, so an empty one overwrites what the case before left.
        std::copy(c.Texts.begin(), c.Texts.end(), DBVocabulary->GetInn(0)->Texts.begin());
        EXPECT_FALSE(Run(kCmdInn, [&c](TFormEvCmdBase& dialog) {
            EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->itemText(0).toStdString(), c.Shown);
            // Inn 1 has no texts here, so the price mark is all that shows.
            EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->itemText(1), "B: xOr");
            EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->MaxValue(), 999999);
            ClickCancel(dialog);
        }));
    }
}

TEST_F(EvCmd10730Test, TheBranchOptionIsRememberedAndWritesBothBranches)
{
    EXPECT_TRUE(Run(kCmdInn, [](TFormEvCmdBase& dialog) {
        Choose(Control<QComboBox>(dialog, "ComboBox1"), 1);
        Control<TDialEdit>(dialog, "DialEdit1")->setText("999999");
        Control<QCheckBox>(dialog, "CheckBox1")->click();
        ClickOk(dialog);
    }));
    // The parameters are the row of the message set, the price and the branch flag. Both branches
    // start with one empty line at indent 1.
    const std::vector<std::string> block = {"0:10730 [1 999999 1]", "0:20730 []", "1:10 []",
                                            "0:20731 []", "1:10 []", "0:20732 []"};
    EXPECT_EQ(Dump(Lines), block);
    Lines.Clear();
    EXPECT_TRUE(Run(kCmdInn, [](TFormEvCmdBase& dialog) {
        EXPECT_TRUE(Control<QCheckBox>(dialog, "CheckBox1")->isChecked());
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), block);
}

}  // namespace
