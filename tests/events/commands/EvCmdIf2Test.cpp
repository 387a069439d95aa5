/*
 * Opens the hero condition dialog modally and compares the Kind, Value and Name it gives back with
 * what it was given. Answer copies a condition into the dialog, lets a callback work the controls
 * while the window is up, presses OK or Cancel and returns the three fields. The callbacks find
 * controls by object name through two tables indexed by kind. Confirmed values outlive a dialog
 * and show up in the next one, so the Answer calls inside a test depend on their order.
 */
#include "events/commands/EvCmdIf2.h"

#include <QComboBox>
#include <QRadioButton>

#include "TOV_RT/ZD_DataBase.h"
#include "controls/DialEdits.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

// The controls of the kinds, by kind; kind 0 has none.
const char* const kEvCmdIf2KindControls[] = {nullptr,      "OverEditBB", "DialEditBC", "DialEditBD",
                                     "ComboBoxBE", "ComboBoxBF", "ComboBoxBG"};
// Index and kind are the same number here, so both tables must keep the order of the kinds. Kind 0
// has a radio button although it has no control.
const char* const kEvCmdIf2KindRadios[] = {"RadioButtonBA", "RadioButtonBB", "RadioButtonBC", "RadioButtonBD",
                                   "RadioButtonBE", "RadioButtonBF", "RadioButtonBG"};

struct TCondition {
    int32_t Kind;
    int32_t Value;
    std::string Name;
    friend bool operator==(const TCondition&, const TCondition&) = default;
    // Google Test prints both sides of a failed EXPECT_EQ with this; {4, 3, ""} reads as "4 3 []".
    friend std::ostream& operator<<(std::ostream& out, const TCondition& c)
    {
        return out << c.Kind << " " << c.Value << " [" << c.Name << "]";
    }
};

// Three skills, two items, two states.
class EvCmdIf2Test : public ::testing::Test {
protected:
    EvCmdIf2Test()
    {
        // Data is a member, so it is already constructed when this body fills the tables.
        DBSkill->SetCount(3);
        // Ids start at 1 and list rows at 0, so this name stands in row 2 of the skill list.
        DBSkill->FindItem(3)->Name = "Feu";
        DBItem->SetCount(2);
        DBStatus->SetCount(2);
    }

    // Opens the dialog on Given, runs Act on it, then OK (or Cancel); answers what it gives back.
    TCondition Answer(const TCondition& given, std::function<void(TFormEvCmdIf2&)> act = {}, bool ok = true)
    {
        TFormEvCmdIf2 dialog(nullptr);
        dialog.Kind = given.Kind;
        dialog.Value = given.Value;
        dialog.Name = given.Name;
        // exec blocks until the window closes, so the script has to be arranged before it.
        // Capturing by reference is fine because exec returns before these locals go away.
        WhenShown<TFormEvCmdIf2>([&](TFormEvCmdIf2& shown) {
            if (act)
                act(shown);
            Control<QAbstractButton>(shown, ok ? "ButtonOk" : "ButtonCancel")->click();
        });
        // An ASSERT would not compile in a function that returns a value, so a wrong result is
        // recorded and the fields are still returned.
        EXPECT_EQ(dialog.exec() == QDialog::Accepted, ok);
        return {dialog.Kind, dialog.Value, dialog.Name};
    }

    // click emits clicked as a user's press does; setChecked would change the button without that
    // signal.
    static void Choose(TFormEvCmdIf2& dialog, int32_t kind) { Control<QRadioButton>(dialog, kEvCmdIf2KindRadios[kind])->click(); }

    TZynDataBase Data;
};

TEST_F(EvCmdIf2Test, OnlyTheControlOfTheKindIsEnabledAndShowsItsValue)
{
    EXPECT_EQ(Answer({1, 0, "Zoé"}, [](TFormEvCmdIf2& d) {
                  EXPECT_TRUE(Control<QRadioButton>(d, "RadioButtonBB")->isChecked());
                  EXPECT_EQ(Control<TOverEdit>(d, "OverEditBB")->text(), "Zoé");
                  for (int32_t kind = 2; kind <= 6; ++kind) {
                      QWidget* control = Control<QWidget>(d, kEvCmdIf2KindControls[kind]);
                      EXPECT_FALSE(control->isEnabled()) << kEvCmdIf2KindControls[kind];
                  }
                  // A control of another kind shows blank, "" for an edit and row -1 for a list,
                  // instead of a default that could pass for a stored value.
                  EXPECT_EQ(Control<TDialEdit>(d, "DialEditBC")->text(), "");
                  EXPECT_EQ(Control<QComboBox>(d, "ComboBoxBE")->currentIndex(), -1);
              }),
              (TCondition{1, 0, "Zoé"}));

    // Kind 0 gives neither its name nor a value back.
    EXPECT_EQ(Answer({1, 7, "Zoé"}, [](TFormEvCmdIf2& d) {
                  Choose(d, 0);
                  for (int32_t kind = 1; kind <= 6; ++kind)
                      EXPECT_FALSE(Control<QWidget>(d, kEvCmdIf2KindControls[kind])->isEnabled()) << kEvCmdIf2KindControls[kind];
              }),
              (TCondition{0, 0, ""}));
}

TEST_F(EvCmdIf2Test, EachKindGivesBackItsOwnValue)
{
    struct TCase {
        TCondition Given;
        TCondition Back;
    };
    // Each row is confirmed untouched, so Back shows what opening and OK alone do. Kind 1 keeps
    // its name and drops the value: {1, 5, "Zoé"} gives {1, 0, "Zoé"}. With three skills, value 4
    // has no row and comes back as 1, while 150 survives in an edit whose maximum is 99.
    const TCase cases[] = {
        {{0, 5, "x"}, {0, 0, ""}},
        {{1, 5, "Zoé"}, {1, 0, "Zoé"}},
        {{2, 40, "x"}, {2, 40, ""}},
        {{3, 9999, ""}, {3, 9999, ""}},
        {{4, 3, ""}, {4, 3, ""}},
        {{5, 2, ""}, {5, 2, ""}},
        {{6, 2, ""}, {6, 2, ""}},
        // Values outside their bounds: the dial edits keep them, a list row past the end is row 1.
        {{2, 150, ""}, {2, 150, ""}},
        {{3, 0, ""}, {3, 0, ""}},
        {{4, 4, ""}, {4, 1, ""}},
        {{6, 9, ""}, {6, 1, ""}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Answer(c.Given), c.Back) << c.Given;
}

TEST_F(EvCmdIf2Test, AValueAboveTheRowsShowsRowOne)
{
    // Two states exist, so 8 has no row; the check is on what the open list shows, and the answer
    // itself is not used.
    Answer({5, 8, ""}, [](TFormEvCmdIf2& d) { EXPECT_EQ(Control<QComboBox>(d, "ComboBoxBF")->currentIndex(), 0); });
}

TEST_F(EvCmdIf2Test, TheOtherKindsShowTheValuesOfTheLastOk)
{
    // Confirmed: a level, a skill and a name are set; the given HP replaces the remembered one.
    EXPECT_EQ(Answer({3, 80, ""}, [](TFormEvCmdIf2& d) {
                  Choose(d, 2);
                  Control<TDialEdit>(d, "DialEditBC")->setText("30");
                  Choose(d, 4);
                  Control<QComboBox>(d, "ComboBoxBE")->setCurrentIndex(2);
                  // Qt emits activated for a user's choice but not for setCurrentIndex, so the
                  // signal is sent by hand.
                  emit Control<QComboBox>(d, "ComboBoxBE")->activated(2);
                  Choose(d, 1);
                  Control<TOverEdit>(d, "OverEditBB")->setText("Ana");
                  // Going back to kind 3 makes the answer {3, 80, ""}, while the level, skill and
                  // name set on the way must still be remembered by this OK.
                  Choose(d, 3);
              }),
              (TCondition{3, 80, ""}));
    // Cancelled: changes nothing that is remembered.
    Answer({2, 10, ""}, {}, false);
    // Kind 0 brings no value of its own, so whatever the other kinds show is remembered. A level
    // of 10 here would mean that the cancelled dialog had been stored.
    Answer({0, 0, ""}, [](TFormEvCmdIf2& d) {
        const std::pair<int32_t, QString> shown[] = {{1, "Ana"}, {2, "30"}, {3, "80"}};
        for (const auto& [kind, text] : shown) {
            Choose(d, kind);
            EXPECT_EQ(Control<QLineEdit>(d, kEvCmdIf2KindControls[kind])->text(), text) << kind;
        }
        Choose(d, 4);
        EXPECT_EQ(Control<QComboBox>(d, "ComboBoxBE")->currentText(), "Feu");
    });
}

TEST(EvCmdIf2, TheWindow)
{
    TZynDataBase data;
    TFormEvCmdIf2 dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Conditions concernant un héros");
    EXPECT_EQ(dialog.size(), QSize(401, 281));
    EXPECT_EQ(Control<TDialEdit>(dialog, "DialEditBC")->MaxValue(), 99);
    EXPECT_EQ(Control<TDialEdit>(dialog, "DialEditBD")->MaxValue(), 9999);
}

}  // namespace
