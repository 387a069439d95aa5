#include "events/commands/EvCmd10120.h"

#include <QCheckBox>
#include <QRadioButton>

#include "events/EventCommands.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

// The dialog's controls as the line's four values: the checked window type and position, and
// the two boxes.
std::vector<int> Shown(QWidget& dialog)
{
    auto checkedOf = [&](std::initializer_list<const char*> names) {
        int tag = 0, found = -1;
        for (const char* name : names) {
            if (Control<QRadioButton>(dialog, name)->isChecked())
                found = tag;
            ++tag;
        }
        return found;
    };
    return {checkedOf({"RadioButton1", "RadioButton2"}), checkedOf({"RadioButton3", "RadioButton4", "RadioButton5"}),
            Control<QCheckBox>(dialog, "CheckBox1")->isChecked(), Control<QCheckBox>(dialog, "CheckBox2")->isChecked()};
}

class EvCmd10120Test : public CommandDialogTest {
protected:
    // Opens the dialog, checks what it shows, then clicks the named controls and OK or Cancel.
    bool Answer(std::vector<int> shown, std::vector<const char*> clicks, bool ok = true)
    {
        return Run(kCmdMessageOptions, [&](TFormEvCmdBase& dialog) {
            EXPECT_EQ(Shown(dialog), shown);
            for (const char* name : clicks)
                Control<QAbstractButton>(dialog, name)->click();
            ok ? ClickOk(dialog) : ClickCancel(dialog);
        });
    }
};

TEST_F(EvCmd10120Test, ANewCommandStartsFromTheLastConfirmedOptions)
{
    EXPECT_TRUE(Answer({0, 2, 1, 0}, {}));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10120 [0 2 1 0]"}));

    Lines.Clear();
    EXPECT_TRUE(Answer({0, 2, 1, 0}, {"RadioButton2", "RadioButton3", "CheckBox1", "CheckBox2"}));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10120 [1 0 0 1]"}));

    Lines.Clear();
    EXPECT_FALSE(Answer({1, 0, 0, 1}, {"RadioButton4", "CheckBox1"}, false));
    EXPECT_EQ(Lines.Count(), 0);
    EXPECT_TRUE(Answer({1, 0, 0, 1}, {}));  // the cancelled choices were not remembered
}

TEST_F(EvCmd10120Test, AnEditedLineShowsItsOwnOptions)
{
    SetLines(Lines, {Line(kCmdMessageOptions, {1, 1, 0, 1}, {}, 3)});
    EXPECT_TRUE(Answer({1, 1, 0, 1}, {"RadioButton5"}));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:10120 [1 2 0 1]"}));

    // A line of an earlier version without its fourth value: the other events stop.
    SetLines(Lines, {Line(kCmdMessageOptions, {0, 0, 1})});
    EXPECT_FALSE(Answer({0, 0, 1, 0}, {}, false));
}

TEST(EvCmd10120, TheWindow)
{
    TFormEvCmd10120 dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Options d'affichage des messages");
    EXPECT_EQ(dialog.size(), QSize(410, 168));
    EXPECT_EQ(Control<QCheckBox>(dialog, "CheckBox1")->text(),
              "Positionnement automatique de la fenêtre pour qu'elle ne cache pas le héros");
}

}  // namespace
