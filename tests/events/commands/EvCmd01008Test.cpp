/*
 * Tests the dialog that changes a hero's class, by running it on a script's lines, working its
 * controls and comparing the dumped line. The fixture fills the hero and class tables before a
 * dialog opens, because the lists and their limits come from them. The tests cover the values of a
 * new command, the memory of the last confirmed choices, and stored ids that the tables no longer
 * hold.
 */
#include "events/commands/EvCmd01008.h"

#include <QCheckBox>
#include <QRadioButton>

#include "events/EventCommands.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

// Three heroes and two classes.
class EvCmd01008Test : public CommandDialogTest {
protected:
    EvCmd01008Test()
    {
        // Three heroes make 3 the last valid id; an item is found by its id, which counts from
        // one, so hero 2 is on row 1 of the list.
        DBPlayer->Reset(3);
        DBPlayer->FindItem(2)->Name = "Brian";
        DBJob->Reset(2);
        DBJob->FindItem(1)->Name = "Guerrier";
        DBJob->FindItem(2)->Name = "Mage";
    }

    static QComboBox* Heroes(TFormEvCmdBase& dialog) { return Control<QComboBox>(dialog, "ComboBox1"); }
    // Row 0 is "(Aucun)", so a class's row equals its id, while a hero's row is its id less one.
    static QComboBox* Classes(TFormEvCmdBase& dialog) { return Control<QComboBox>(dialog, "ComboBox2"); }
};

TEST_F(EvCmd01008Test, ANewCommandWritesTheDefaults)
{
    EXPECT_TRUE(Run(kCmdClassChange, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(Classes(dialog)->itemText(0), "(Aucun)");
        EXPECT_EQ(Classes(dialog)->currentText(), "Guerrier");
        EXPECT_EQ(Heroes(dialog)->itemText(1), "Brian");
        EXPECT_TRUE(Control<QRadioButton>(dialog, "RadioButtonA1")->isChecked());
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:1008 [1 1 1 0 0 0 0]"}));
}

TEST_F(EvCmd01008Test, TheChoicesAreWrittenAndProposedNextTime)
{
    // Shared by the cancelled and the confirmed run, so that the button that closes the dialog is
    // the one difference between them.
    const auto choose = [](TFormEvCmdBase& dialog) {
        Choose(Heroes(dialog), 2);
        Choose(Classes(dialog), 0);
        Control<QRadioButton>(dialog, "RadioButtonA2")->click();
        Control<QRadioButton>(dialog, "RadioButtonB3")->click();
        Control<QRadioButton>(dialog, "RadioButtonC4")->click();
        Control<QCheckBox>(dialog, "CheckBox1")->click();
    };
    EXPECT_FALSE(Run(kCmdClassChange, [&](TFormEvCmdBase& dialog) {
        choose(dialog);
        ClickCancel(dialog);
    }));
    EXPECT_EQ(Lines.Count(), 0);
    EXPECT_TRUE(Run(kCmdClassChange, [&](TFormEvCmdBase& dialog) {
        EXPECT_EQ(Heroes(dialog)->currentIndex(), 0);  // the cancelled choices are forgotten
        choose(dialog);
        ClickOk(dialog);
    }));
    // Hero row 2 is written as 3 and class row 0 as 0; A2, B3 and C4 give 1, 2 and 3, counted from
    // zero within their groups, and the checked box gives the last 1.
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:1008 [1 3 0 1 2 3 1]"}));
    Lines.Clear();
    EXPECT_TRUE(Run(kCmdClassChange, ClickOk));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:1008 [1 3 0 1 2 3 1]"}));
}

TEST_F(EvCmd01008Test, IdsPastTheListsFallBack)
{
    // The hero past the last one becomes 1; a class deleted since becomes none.
    SetLines(Lines, {Line(kCmdClassChange, {1, 4, 3, 1, 1, 2, 0})});
    EXPECT_TRUE(Run(kCmdClassChange, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(Heroes(dialog)->currentIndex(), 0);
        EXPECT_EQ(Classes(dialog)->currentText(), "(Aucun)");
        // The stored 2 is the third button of its group: a fallen-back hero or class must not
        // reset the other options.
        EXPECT_TRUE(Control<QRadioButton>(dialog, "RadioButtonC3")->isChecked());
        ClickOk(dialog);
    }));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:1008 [1 1 0 1 1 2 0]"}));

    // A damaged line's negative class is none too.
    SetLines(Lines, {Line(kCmdClassChange, {1, 2, -1})});
    // This line stops after the class. Its absent options are written as 0, not as the 1, 1 and 2
    // that the confirm above remembered.
    EXPECT_TRUE(Run(kCmdClassChange, ClickOk));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:1008 [1 2 0 0 0 0 0]"}));

    // The last class is still there.
    SetLines(Lines, {Line(kCmdClassChange, {1, 3, 2})});
    // Class 2 equals the number of classes, so this case fails if the range check stops one id too
    // early.
    EXPECT_TRUE(Run(kCmdClassChange, ClickOk));
    EXPECT_EQ(Dump(Lines), (std::vector<std::string>{"0:1008 [1 3 2 0 0 0 0]"}));
}

TEST(EvCmd01008, TheWindow)
{
    // Built directly, without the fixture or a script, since just the window's fixed properties
    // are checked.
    TFormEvCmd01008 dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Changer la classe d'un héros");
    EXPECT_EQ(dialog.Code, kCmdClassChange);
    EXPECT_EQ(Control<QRadioButton>(dialog, "RadioButtonB2")->toolTip(),
              "Les compétences que le héros connaissait déjà seront effacées et remplacées par "
              "celles correspondantes au niveau de la nouvelle classe");
}

}  // namespace
