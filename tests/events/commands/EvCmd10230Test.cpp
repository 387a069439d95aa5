// The timer, screen erase and show, scrolling and weather dialogs.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>

#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "events/EventCommands.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

using TRowList = std::vector<std::string>;

QRadioButton* Radio(QWidget& dialog, const char* name) { return Control<QRadioButton>(dialog, name); }
TDialEdit* Dial(QWidget& dialog, const char* name) { return Control<TDialEdit>(dialog, name); }
// Looks the control up as a plain QWidget, so one helper serves groups, buttons, edits and labels.
// Qt also reports a child as disabled when its parent is.
bool Enabled(QWidget& dialog, const char* name) { return Control<QWidget>(dialog, name)->isEnabled(); }

// Offers three ways into a dialog: Confirm works on Lines as they stand, New starts without a line
// and so from the remembered values, and Edit starts from one given line. What a confirmed dialog
// remembers is seen by the following calls of the same test.
class ScreenCommandDialogsTest : public CommandDialogTest {
protected:
    ScreenCommandDialogsTest() { DBVariable->SetCount(10); }

    // Runs Code on Lines, acts on the shown dialog, then confirms (or cancels) and answers the lines.
    TRowList Confirm(int32_t code, std::function<void(TFormEvCmdBase&)> act = {}, bool ok = true)
    {
        Run(code, [&](TFormEvCmdBase& dialog) {
            if (act)
                act(dialog);
            ok ? ClickOk(dialog) : ClickCancel(dialog);
        });
        return Dump(Lines);
    }
    TRowList New(int32_t code, std::function<void(TFormEvCmdBase&)> act = {}, bool ok = true)
    {
        // Without this the line written by the previous call would be edited again and the
        // remembered values would not show.
        Lines.Clear();
        return Confirm(code, std::move(act), ok);
    }
    // Takes the command code from the line itself and always confirms, so an edited line also
    // changes what the next new dialog starts from.
    TRowList Edit(const TZynEventScriptLine& line, std::function<void(TFormEvCmdBase&)> act = {})
    {
        SetLines(Lines, {line});
        return Confirm(line.Code, std::move(act));
    }
};

TEST_F(ScreenCommandDialogsTest, TheTimeIsGivenInMinutesAndSeconds)
{
    EXPECT_EQ(New(kCmdTimer,
                  [](TFormEvCmdBase& dialog) {
                      // The two edits make one number of seconds in the third parameter: 90 * 60 +
                      // 30 = 5430.
                      Dial(dialog, "DialEdit1")->setText("90");
                      Dial(dialog, "DialEdit2")->setText("30");
                      // Changing the minutes keeps the seconds.
                      Dial(dialog, "DialEdit1")->setText("89");
                      Dial(dialog, "DialEdit1")->setText("90");
                  }),
              TRowList{"0:10230 [0 0 5430 0 0 0]"});
    struct TCase {
        // Stored and Written are equal in every row, because this loop changes neither edit; what
        // varies is how the value is displayed.
        int32_t Stored;
        QString Minutes, Seconds;
        int32_t Written;
    };
    // A time the edits cannot show, past 99 minutes and 59 seconds or below 0, is kept while
    // the user leaves it; once either edit changes, what is written is what both show.
    const TCase cases[] = {{5430, "90", "30", 5430}, {59, "0", "59", 59}, {5999, "99", "59", 5999},
                           {7000, "99", "40", 7000}, {-5, "0", "0", -5}};
    // For 7000 seconds the true split is 116 minutes and 40 seconds: the minutes stop at 99 and
    // the seconds still show 40. 5999 is the largest time that fits, 99 * 60 + 59.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Stored);
        EXPECT_EQ(Edit(Line(kCmdTimer, {0, 0, c.Stored, 0, 0, 1}),
                       [&](TFormEvCmdBase& dialog) {
                           EXPECT_EQ(Dial(dialog, "DialEdit1")->text(), c.Minutes);
                           EXPECT_EQ(Dial(dialog, "DialEdit2")->text(), c.Seconds);
                       }),
                  TRowList{"0:10230 [0 0 " + std::to_string(c.Written) + " 0 0 1]"});
    }
    // Touching the seconds gives up the stored 7000: the result is built from the shown 99 and 41,
    // so 99 * 60 + 41 = 5981. The last parameter, 1, is kept.
    EXPECT_EQ(Edit(Line(kCmdTimer, {0, 0, 7000, 0, 0, 1}),
                   [](TFormEvCmdBase& dialog) { Dial(dialog, "DialEdit2")->setText("41"); }),
              TRowList{"0:10230 [0 0 5981 0 0 1]"});
}

TEST_F(ScreenCommandDialogsTest, EachTimerOperationEnablesWhatItUses)
{
    struct TCase {
        const char* Operation;
        const char* Kind;
        // Time covers the group with the two time kinds, Edits the minutes and seconds, Variable
        // the variable box, and Options the two check boxes. Edits and Variable exclude each
        // other, and both are off when Time is.
        bool Time, Edits, Variable, Options;
    };
    const TCase cases[] = {
        {"RadioButtonB1", "RadioButtonC1", true, true, false, false},
        {"RadioButtonB1", "RadioButtonC2", true, false, true, false},
        {"RadioButtonB2", "RadioButtonC1", false, false, false, true},
        {"RadioButtonB3", "RadioButtonC2", false, false, false, false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::string(c.Operation) + " " + c.Kind);
        // Cancelling at the end keeps a case from changing what the next one opens with.
        New(kCmdTimer,
            [&](TFormEvCmdBase& dialog) {
                // The kind has to be clicked before the operation. Two of the operations disable
                // the kind buttons, and a disabled Qt button ignores click().
                Radio(dialog, c.Kind)->click();
                Radio(dialog, c.Operation)->click();
                EXPECT_EQ(Enabled(dialog, "GroupBox3"), c.Time);
                EXPECT_EQ(Enabled(dialog, "RadioButtonC1"), c.Time);
                for (const char* name : {"DialEdit1", "Label1", "DialEdit2", "Label2"})
                    EXPECT_EQ(Enabled(dialog, name), c.Edits) << name;
                // A disabled edit shows nothing.
                EXPECT_EQ(Dial(dialog, "DialEdit1")->text().isEmpty(), !c.Edits);
                EXPECT_EQ(Enabled(dialog, "DashBox1"), c.Variable);
                EXPECT_EQ(Control<TDashBox>(dialog, "DashBox1")->Text().isEmpty(), !c.Variable);
                EXPECT_EQ(Enabled(dialog, "GroupBox4"), c.Options);
                EXPECT_EQ(Enabled(dialog, "CheckBox1"), c.Options);
                EXPECT_EQ(Enabled(dialog, "CheckBox2"), c.Options);
            },
            false);
    }
}

TEST_F(ScreenCommandDialogsTest, EachTimeKindKeepsItsOwnValue)
{
    EXPECT_EQ(New(kCmdTimer,
                  [](TFormEvCmdBase& dialog) {
                      Dial(dialog, "DialEdit2")->setText("45");
                      Radio(dialog, "RadioButtonC2")->click();
                      // The picker's answer is prepared first, because the Click on the next line
                      // opens it.
                      AnswerVariablePicker(1, 7);
                      Control<TDashBox>(dialog, "DashBox1")->Click();
                      EXPECT_EQ(Control<TDashBox>(dialog, "DashBox1")->Text(), "0007");
                      Radio(dialog, "RadioButtonC1")->click();
                      EXPECT_EQ(Dial(dialog, "DialEdit2")->text(), "45");
                      // Going back to the variable finds 7 still there, just as the 45 seconds
                      // survived the change of kind. The line then gets kind 1 with value 7, and
                      // RadioButtonA2 sets the last parameter to 1.
                      Radio(dialog, "RadioButtonC2")->click();
                      Radio(dialog, "RadioButtonA2")->click();
                  }),
              TRowList{"0:10230 [0 1 7 0 0 1]"});
    // Starting the timer still writes the time kind and its remembered value; the options are
    // written whatever the operation.
    EXPECT_EQ(New(kCmdTimer,
                  [](TFormEvCmdBase& dialog) {
                      // The time group is disabled by this operation, yet kind 1 and value 7 from
                      // the previous dialog are still written after operation 1.
                      Radio(dialog, "RadioButtonB2")->click();
                      Control<QCheckBox>(dialog, "CheckBox2")->click();
                  }),
              TRowList{"0:10230 [1 1 7 0 1 1]"});
    EXPECT_EQ(New(kCmdTimer,
                  [](TFormEvCmdBase& dialog) {
                      Radio(dialog, "RadioButtonB1")->click();
                      Radio(dialog, "RadioButtonC1")->click();
                      // The 45 dates from the first dialog of this test. The two lines written
                      // since then held a variable, so the seconds must be remembered apart from
                      // it.
                      EXPECT_EQ(Dial(dialog, "DialEdit2")->text(), "45");
                  }),
              TRowList{"0:10230 [0 0 45 0 1 1]"});
    // An edited line's value goes to its own kind only.
    EXPECT_EQ(Edit(Line(kCmdTimer, {0, 1, 3}), [](TFormEvCmdBase& dialog) { Radio(dialog, "RadioButtonC1")->click(); }),
              TRowList{"0:10230 [0 0 45 0 0 0]"});
}

TEST_F(ScreenCommandDialogsTest, EraseAndShowShareTheLastTransition)
{
    // Both transition dialogs name their list ComboBox1, so this one helper serves the two of
    // them.
    const auto list = [](QWidget& dialog) { return Control<QComboBox>(dialog, "ComboBox1"); };
    EXPECT_EQ(New(kCmdEraseScreen,
                  [&](TFormEvCmdBase& dialog) {
                      EXPECT_EQ(list(dialog)->currentText(), "Par défaut");
                      EXPECT_EQ(list(dialog)->count(), 21);
                      EXPECT_EQ(list(dialog)->itemText(1), "Fondu sortant");
                      EXPECT_EQ(list(dialog)->itemText(20), "Instantané");
                      // The stored number is the row less one: row 20 is written as 19, and row 0,
                      // the default, as -1.
                      Choose(list(dialog), 20);
                  }),
              TRowList{"0:11010 [19]"});
    EXPECT_EQ(New(kCmdShowScreen,
                  [&](TFormEvCmdBase& dialog) {
                      // This is the other dialog, opened for the first time, and it already stands
                      // on the row confirmed in the erase dialog. The captions may differ between
                      // the two lists, but the row numbers must agree for this to work.
                      EXPECT_EQ(list(dialog)->currentText(), "Instantané");
                      EXPECT_EQ(list(dialog)->count(), 21);
                      EXPECT_EQ(list(dialog)->itemText(1), "Fondu entrant");
                      EXPECT_EQ(list(dialog)->itemText(10), "Ecran vers le bas");
                  }),
              TRowList{"0:11020 [19]"});
    EXPECT_EQ(New(kCmdEraseScreen), TRowList{"0:11010 [19]"});
    EXPECT_EQ(New(kCmdShowScreen, [&](TFormEvCmdBase& dialog) { Choose(list(dialog), 0); }), TRowList{"0:11020 [-1]"});
    EXPECT_EQ(SharedCommandValues.LastScreenTransition, -1);
    // Cancel leaves the shared value; an edited line shows its own.
    EXPECT_EQ(Edit(Line(kCmdEraseScreen, {4}),
                   [&](TFormEvCmdBase& dialog) { EXPECT_EQ(list(dialog)->currentText(), "Store"); }),
              TRowList{"0:11010 [4]"});
    // The shared value is 4 at this point, left by the edited line confirmed just above. Row 9
    // would store 8, and the Cancel has to prevent that.
    New(kCmdShowScreen, [&](TFormEvCmdBase& dialog) { Choose(list(dialog), 9); }, false);
    EXPECT_EQ(SharedCommandValues.LastScreenTransition, 4);
    // A number outside the list, "Pas de transition" among them, selects nothing and stays.
    for (const int32_t stored : {20, -2, 1000}) {
        // The list covers -1 to 19, so 20 and -2 are the nearest numbers outside it. With no row
        // selected an unchanged OK must write the stored number, not a number made from row -1.
        EXPECT_EQ(Edit(Line(kCmdEraseScreen, {stored}),
                       [&](TFormEvCmdBase& dialog) { EXPECT_EQ(list(dialog)->currentIndex(), -1); }),
                  TRowList{"0:11010 [" + std::to_string(stored) + "]"});
    }
}

TEST_F(ScreenCommandDialogsTest, TheScrollDirectionsStandInACross)
{
    struct TCase {
        const char* Button;
        const char* Caption;
        int32_t Direction;
    };
    // The stored directions run clockwise, 0 up, 1 right, 2 down and 3 left, whereas the buttons
    // are numbered in reading order across the cross. A button's number therefore does not give
    // its direction: the second button is 3.
    const TCase cases[] = {{"RadioButtonB1", "Haut", 0},
                           {"RadioButtonB2", "Gauche", 3},
                           {"RadioButtonB3", "Droite", 1},
                           {"RadioButtonB4", "Bas", 2}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Caption);
        EXPECT_EQ(New(kCmdScrollScreen,
                      [&](TFormEvCmdBase& dialog) {
                          // Operation 2 is chosen first, since the direction buttons are disabled
                          // under the other operations and would ignore the click. The line reads
                          // operation, direction, distance, speed, wait.
                          Radio(dialog, "RadioButtonA3")->click();
                          EXPECT_EQ(Radio(dialog, c.Button)->text(), c.Caption);
                          Radio(dialog, c.Button)->click();
                      }),
                  TRowList{"0:11060 [2 " + std::to_string(c.Direction) + " 1 4 1]"});
        // The way back is checked too: reading must select the same button that wrote the number,
        // or an unchanged OK would turn the scroll.
        EXPECT_EQ(Edit(Line(kCmdScrollScreen, {2, c.Direction, 1, 4, 1}),
                       [&](TFormEvCmdBase& dialog) { EXPECT_TRUE(Radio(dialog, c.Button)->isChecked()); }),
                  TRowList{"0:11060 [2 " + std::to_string(c.Direction) + " 1 4 1]"});
    }
}

TEST_F(ScreenCommandDialogsTest, EachScrollOperationEnablesWhatItUses)
{
    struct TCase {
        const char* Operation;
        bool Direction, Speed;
    };
    const TCase cases[] = {{"RadioButtonA1", false, false},
                           {"RadioButtonA2", false, false},
                           {"RadioButtonA3", true, true},
                           {"RadioButtonA4", false, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Operation);
        // The line is set again for every case, so the operation clicked in one case does not
        // carry into the next. Its values differ from the defaults 0, 1, 4 and 1 seen in the
        // direction test, which makes a lost value show up.
        SetLines(Lines, {Line(kCmdScrollScreen, {2, 3, 12, 6, 0})});
        // The result is compared from character 11 on, because "0:11060 [2 " is 11 characters
        // long. That skips the operation digit, which differs by case, and leaves direction,
        // distance, speed and wait. Using at(0) raises an exception if no line was written.
        const TRowList written = Confirm(kCmdScrollScreen, [&](TFormEvCmdBase& dialog) {
            Radio(dialog, c.Operation)->click();
            // The distance goes with the direction, as both matter to one operation, while the
            // speed and the wait option also apply to RadioButtonA4.
            for (const char* name : {"GroupBox2", "RadioButtonB1", "RadioButtonB4", "GroupBox3", "DialEdit1"})
                EXPECT_EQ(Enabled(dialog, name), c.Direction) << name;
            for (const char* name : {"GroupBox4", "ComboBox1", "GroupBox5", "CheckBox1"})
                EXPECT_EQ(Enabled(dialog, name), c.Speed) << name;
            // The distance and the speed show only while enabled; the wait option always.
            EXPECT_EQ(Dial(dialog, "DialEdit1")->text(), c.Direction ? "12" : "");
            // The combo box shows no text while disabled, but the stored speed 6 must still be
            // written, as the comparison at the end of the loop demands.
            EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->currentText(), c.Speed ? "6: Très rapide" : "");
            EXPECT_FALSE(Control<QCheckBox>(dialog, "CheckBox1")->isChecked());
        });
        // The direction and the distance are kept as they were.
        EXPECT_EQ(written.at(0).substr(11), "3 12 6 0]");
    }
}

TEST_F(ScreenCommandDialogsTest, TheScrollWaitIsSharedWithTheOtherDialogsThatWait)
{
    // The wait box starts checked, so one click clears it. RadioButtonA3 comes first because the
    // box is disabled under the first two operations.
    New(kCmdScrollScreen, [](TFormEvCmdBase& dialog) {
        Radio(dialog, "RadioButtonA3")->click();
        Control<QCheckBox>(dialog, "CheckBox1")->click();
    });
    EXPECT_FALSE(SharedCommandValues.LastWait);
    // The tone dialog belongs to another command and opens with the box cleared, which shows that
    // it reads the shared value. Its own click sets that value again.
    New(kCmdScreenTone, [](TFormEvCmdBase& dialog) {
        EXPECT_FALSE(Control<QCheckBox>(dialog, "CheckBox1")->isChecked());
        Control<QCheckBox>(dialog, "CheckBox1")->click();
    });
    EXPECT_TRUE(SharedCommandValues.LastWait);
    // The final 1 comes from the tone dialog, while operation 2 comes from the scroll dialog
    // confirmed at the start. Only the wait is shared.
    EXPECT_EQ(New(kCmdScrollScreen), TRowList{"0:11060 [2 0 1 4 1]"});
}

TEST_F(ScreenCommandDialogsTest, NoWeatherGreysTheStrengthAndWritesItStill)
{
    EXPECT_EQ(New(kCmdWeather,
                  [](TFormEvCmdBase& dialog) {
                      EXPECT_TRUE(Radio(dialog, "RadioButtonA1")->isChecked());
                      EXPECT_TRUE(Radio(dialog, "RadioButtonB2")->isChecked());
                      EXPECT_FALSE(Enabled(dialog, "GroupBox2"));
                      EXPECT_FALSE(Enabled(dialog, "RadioButtonB3"));
                      // An effect is chosen before the strength, since the strength buttons are
                      // disabled without one and would ignore the click.
                      Radio(dialog, "RadioButtonA3")->click();
                      EXPECT_TRUE(Enabled(dialog, "GroupBox2"));
                      EXPECT_TRUE(Enabled(dialog, "RadioButtonB3"));
                      Radio(dialog, "RadioButtonB3")->click();
                      // Returning to no weather greys the group again but does not reset it: the
                      // strength 2 chosen above is still written after effect 0.
                      Radio(dialog, "RadioButtonA1")->click();
                  }),
              TRowList{"0:11070 [0 2]"});
    // An edited line brings its own strength 0, not the 2 remembered from the dialog above.
    EXPECT_EQ(Edit(Line(kCmdWeather, {4, 0})), TRowList{"0:11070 [4 0]"});
}

TEST_F(ScreenCommandDialogsTest, TheWindows)
{
    struct TCase {
        int32_t Code;
        const char* Caption;
        // Pairs a group box's object name with the title expected on it. The number of groups
        // differs between dialogs, hence a vector.
        std::vector<std::pair<const char*, const char*>> Groups;
    };
    const TCase cases[] = {
        {kCmdTimer,
         "Modifier chrono",
         {{"GroupBox1", "Sélectionner le chrono : "}, {"GroupBox2", "Opération à effectuer : "},
          {"GroupBox3", "Régler le chrono à : "}, {"GroupBox4", "Options : "}}},
        {kCmdEraseScreen, "Effacer l'écran", {{"GroupBox1", "Méthode de transition : "}}},
        {kCmdShowScreen, "Faire apparaître l'écran", {{"GroupBox1", "Méthode de transition : "}}},
        {kCmdScrollScreen,
         "Options de défilement de l'écran",
         {{"GroupBox1", "Opération : "}, {"GroupBox2", "Direction : "}, {"GroupBox3", "Nombre de carreaux : "},
          {"GroupBox4", "Vitesse de défilement : "}}},
        {kCmdWeather, "Effets météorologiques", {{"GroupBox1", "Effet : "}, {"GroupBox2", "Intensité de l'effet : "}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Caption);
        // The dialogs are opened through Run and cancelled, so the check also covers that a
        // command code leads to the window meant for it, and no value is remembered from one to
        // the next.
        New(
            c.Code,
            [&](TFormEvCmdBase& dialog) {
                EXPECT_EQ(dialog.windowTitle(), c.Caption);
                EXPECT_EQ(dialog.Code, c.Code);
                for (const auto& [name, title] : c.Groups)
                    EXPECT_EQ(Control<QGroupBox>(dialog, name)->title(), title);
                // A window smaller than its layout's minimum would cut off controls; comparing
                // with the hint avoids fixed sizes, which depend on the font in use.
                EXPECT_GE(dialog.width(), dialog.minimumSizeHint().width());
                EXPECT_GE(dialog.height(), dialog.minimumSizeHint().height());
            },
            false);
    }
    New(
        kCmdTimer,
        [](TFormEvCmdBase& dialog) {
            // These limits set the longest time a user can enter, 99 * 60 + 59 = 5999 seconds, and
            // are the reason a longer stored time cannot be shown whole.
            EXPECT_EQ(Dial(dialog, "DialEdit1")->MaxValue(), 99);
            EXPECT_EQ(Dial(dialog, "DialEdit2")->MaxValue(), 59);
            EXPECT_EQ(Control<QLabel>(dialog, "Label1")->text(), "minutes et");
            EXPECT_EQ(Control<QLabel>(dialog, "Label2")->text(), "secondes");
        },
        false);
    New(
        kCmdScrollScreen,
        [](TFormEvCmdBase& dialog) {
            // A distance of at least 1 agrees with the 1 that a new scroll command writes when the
            // edit is left alone.
            EXPECT_EQ(Dial(dialog, "DialEdit1")->MinValue(), 1);
            EXPECT_EQ(Dial(dialog, "DialEdit1")->MaxValue(), 100);
            EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->count(), 6);
            EXPECT_EQ(Control<QCheckBox>(dialog, "CheckBox1")->text(),
                      "Stopper les autres processus pendant la transition");
        },
        false);
}

}  // namespace
