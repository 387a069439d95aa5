/*
 * Exercises the variable dialog, whose line holds seven parameters: target kind, its two values,
 * operation, operand kind and the operand's two values. The fixture sets up a small database, a
 * map with two events and a monster group. Confirm opens the dialog on the current Lines, lets a
 * callback act and returns the lines as text; Reopened does the same for one given line confirmed
 * unchanged. Setting Troop turns the same dialog into its battle form, where the event operand
 * becomes a monster. Confirmed values are remembered, so the order of calls within a test matters.
 */
#include "events/commands/EvCmd10220.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "controls/FakeGroupBox.h"
#include "events/EventCommands.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

// The buttons are numbered through three groups: 1 to 3 choose the target, 4 to 9 the operation,
// 10 to 17 the operand. A stored operation 2 is therefore button 6, and operand kind 6 is button
// 16. The temporary string lives until Control returns, which keeps c_str() valid.
QRadioButton* EvCmd10220Radio(QWidget& dialog, int number)
{
    return Control<QRadioButton>(dialog, ("RadioButton" + std::to_string(number)).c_str());
}

QComboBox* List(QWidget& dialog, int number)
{
    return Control<QComboBox>(dialog, ("ComboBox" + std::to_string(number)).c_str());
}

// Copies the entries in list order, so that a whole list, its order included, can be compared in
// one check.
QStringList EvCmd10220Texts(const QComboBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

class EvCmd10220Test : public CommandDialogTest {
protected:
    // Edited carries id 4, the same as an event on the map, and stands for that event while it is
    // being edited. Group is prepared here but has no effect until a test points Troop at it.
    EvCmd10220Test() : Edited(4), Group(1)
    {
        DBVariable->SetCount(20);
        DBVariable->FindItem(7)->Name = "Or";
        DBItem->SetCount(3);
        DBPlayer->SetCount(2);
        DBPlayer->FindItem(2)->Name = "Brian";
        DBMonster->SetCount(2);
        DBMonster->FindItem(1)->Name = "Slime";
        DBMonster->FindItem(2)->Name = "Chauve-souris";
        Map.Events.GetOrCreate(1)->Name = "Garde";
        Map.Events.GetOrCreate(4)->Name = "Coffre";
        // The name differs on purpose from the map's "Coffre" for the same id. The event list must
        // show this one, which proves that the edited event takes the place of the stored one.
        Edited.Name = "Coffre neuf";
        EventId = 4;
        Event = &Edited;
        // Members 1 to 3 use monsters 1 to 3, but the database has two monsters, so member 3 has
        // no name to show.
        for (int32_t id = 1; id <= 3; ++id)
            Group.Members->GetOrCreate(id)->MonsterId = id;  // the third's monster is gone
    }

    std::vector<std::string> Confirm(std::function<void(TFormEvCmdBase&)> act = {}, bool ok = true)
    {
        Run(kCmdVariables, [&](TFormEvCmdBase& dialog) {
            if (act)
                act(dialog);
            ok ? ClickOk(dialog) : ClickCancel(dialog);
        });
        // Lines are returned after Cancel as well, which lets a test check that a cancelled dialog
        // left them alone.
        return Dump(Lines);
    }

    // The line as the dialog writes it back when confirmed unchanged.
    std::string Reopened(std::vector<int32_t> params)
    {
        SetLines(Lines, {Line(kCmdVariables, std::move(params))});
        const std::vector<std::string> lines = Confirm();
        // Anything but exactly one line gives "?", which matches no expected text, so the
        // comparison fails instead of reading a missing element.
        return lines.size() == 1 ? lines[0] : "?";
    }

    // Event points at this member, and Troop at Group in the battle test, so both have to live as
    // long as the fixture.
    TZynEventItem Edited;
    TZynMonGroupItem Group;
};

TEST_F(EvCmd10220Test, ANewCommandOnAFreshStartWritesSevenParameters)
{
    // A fresh start means one variable, number 1 written as both ends, operation 0 and the
    // constant 0.
    EXPECT_EQ(Confirm(), std::vector<std::string>{"0:10220 [0 1 1 0 0 0 0]"});
}

TEST_F(EvCmd10220Test, EveryTargetAndOperandKindIsReadAndWrittenBack)
{
    struct TCase {
        std::vector<int32_t> In;
        const char* Out;
    };
    // The rows run in this order and share remembered values. The row with operand kind 8 expects
    // -9999999 because the first row is the last one before it with a constant operand; a constant
    // row added between them would change that result. Fallbacks depend on the fixture: hero 9 of
    // 2 and item 9 of 3 become 1, and event 12, absent from the map, becomes 10001. In the short
    // line {0, 3} the missing end is taken from the 3 and the rest become 0.
    const TCase cases[] = {
        {{0, 7, 7, 3, 0, -9999999, 0}, "0:10220 [0 7 7 3 0 -9999999 0]"},
        {{1, 3, 8, 1, 1, 12, 0}, "0:10220 [1 3 8 1 1 12 0]"},
        {{2, 5, 0, 2, 2, 6, 0}, "0:10220 [2 5 0 2 2 6 0]"},
        {{0, 1, 1, 4, 3, -5, 40}, "0:10220 [0 1 1 4 3 -5 40]"},
        {{0, 1, 1, 5, 4, 3, 1}, "0:10220 [0 1 1 5 4 3 1]"},
        {{0, 1, 1, 0, 5, 2, 14}, "0:10220 [0 1 1 0 5 2 14]"},
        {{0, 1, 1, 0, 6, 4, 5}, "0:10220 [0 1 1 0 6 4 5]"},
        {{0, 1, 1, 0, 6, 10005, 3}, "0:10220 [0 1 1 0 6 10005 3]"},
        {{0, 1, 1, 0, 7, 9, 0}, "0:10220 [0 1 1 0 7 9 0]"},
        // Parameter 6 of the kinds without a second value is written as 0.
        {{0, 1, 1, 0, 1, 2, 77}, "0:10220 [0 1 1 0 1 2 0]"},
        // What no longer exists, or lies outside its list, falls back.
        {{0, 1, 1, 0, 6, 12, 1}, "0:10220 [0 1 1 0 6 10001 1]"},
        {{0, 1, 1, 0, 5, 9, 2}, "0:10220 [0 1 1 0 5 1 2]"},
        {{0, 1, 1, 0, 4, 9, 0}, "0:10220 [0 1 1 0 4 1 0]"},
        // A monster outside battle: the constant operand as last confirmed (the first case's).
        {{0, 1, 1, 0, 8, 1, 2}, "0:10220 [0 1 1 0 0 -9999999 0]"},
        // Numbers the edits cannot show are written back as they were read.
        {{1, 5, 40, 0, 0, 0, 0}, "0:10220 [1 5 40 0 0 0 0]"},
        {{0, 1, 1, 0, 0, 99999999, 0}, "0:10220 [0 1 1 0 0 99999999 0]"},
        // A line of an earlier version with fewer parameters.
        {{0, 3}, "0:10220 [0 3 3 0 0 0 0]"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Reopened(c.In), c.Out);
}

TEST_F(EvCmd10220Test, TheChosenKindsControlsShowTheLine)
{
    // Traced through the buttons: target 0 is button 1, operation 2 is button 6 and operand kind 6
    // is button 16. Operand value 1 is event 1, "Garde", and the last value 4 is the fifth entry
    // of list 5.
    SetLines(Lines, {Line(kCmdVariables, {0, 7, 7, 2, 6, 1, 4})});
    EXPECT_EQ(Confirm([](TFormEvCmdBase& dialog) {
                  EXPECT_TRUE(EvCmd10220Radio(dialog, 1)->isChecked());
                  EXPECT_TRUE(EvCmd10220Radio(dialog, 6)->isChecked());
                  EXPECT_TRUE(EvCmd10220Radio(dialog, 16)->isChecked());
                  EXPECT_EQ(Control<TDashBox>(dialog, "DashBox1")->Text(), "0007:Or");
                  EXPECT_FALSE(Control<TDialEdit>(dialog, "DialEdit1")->isEnabled());
                  EXPECT_FALSE(Control<QLabel>(dialog, "Label1")->isEnabled());
                  // Five fixed entries come first, then the map's events in id order. Event 1 is
                  // thus row 5 and event 4 row 6; a row is not an event id.
                  EXPECT_EQ(EvCmd10220Texts(List(dialog, 6)), (QStringList{"du héros", "du radeau", "du bateau", "du vaisseau",
                                                                 "de cet évènement", "Garde", "Coffre neuf"}));
                  EXPECT_EQ(List(dialog, 6)->currentText(), "Garde");
                  EXPECT_EQ(List(dialog, 5)->currentText(), "Coord. X relative à l'écran");
                  // A list belonging to an operand kind that is not chosen shows no selection.
                  EXPECT_EQ(List(dialog, 7)->currentIndex(), -1);
                  EXPECT_FALSE(List(dialog, 1)->isEnabled());

                  // The range starts from the single variable; its ends stop at the last variable.
                  EvCmd10220Radio(dialog, 2)->click();
                  EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->text(), "7");
                  EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit2")->text(), "7");
                  EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit2")->MaxValue(), 20);
                  EXPECT_EQ(Control<TDashBox>(dialog, "DashBox1")->Text(), "");
                  Control<TDialEdit>(dialog, "DialEdit2")->setText("12");
                  // Row 6 is event 4 and is written as 4, while list 5 writes its row as it is.
                  // With the range 7 to 12 this gives [1 7 12 2 6 4 0].
                  Choose(List(dialog, 6), 6);
                  Choose(List(dialog, 5), 0);
              }),
              std::vector<std::string>{"0:10220 [1 7 12 2 6 4 0]"});
}

TEST_F(EvCmd10220Test, TheOtherValuesCodeAndRowGoBothWays)
{
    // The index is the row shown and the value is the number stored. Code 9 sits in row 2, which
    // pushes codes 2 to 8 down one row: row 3 is code 2 and row 9 is code 8. Both directions are
    // checked because a row saved as a code would silently select another value.
    const int32_t codes[] = {0, 1, 9, 2, 3, 4, 5, 6, 7, 8};
    for (int32_t row = 0; row < 10; ++row) {
        EXPECT_EQ(OtherValueCode(row), codes[row]) << row;
        EXPECT_EQ(OtherValuePosition(codes[row]), row) << row;
    }

    // Stored code 9 opens on row 2; choosing row 3 then writes 2, not 3.
    SetLines(Lines, {Line(kCmdVariables, {0, 1, 1, 0, 7, 9, 0})});
    EXPECT_EQ(Confirm([](TFormEvCmdBase& dialog) {
                  EXPECT_EQ(List(dialog, 7)->currentText(), "Secondes restantes du chrono 2");
                  EXPECT_EQ(List(dialog, 7)->maxVisibleItems(), 6);
                  Choose(List(dialog, 7), 3);
                  EXPECT_EQ(List(dialog, 7)->currentText(), "Nombre de membres dans l'équipe");
              }),
              std::vector<std::string>{"0:10220 [0 1 1 0 7 2 0]"});
}

TEST_F(EvCmd10220Test, EachOperandKindKeepsItsValueAndOkRemembersThemAll)
{
    EXPECT_EQ(Confirm([](TFormEvCmdBase& dialog) {
                  EvCmd10220Radio(dialog, 13)->click();
                  // The random bounds are entered while button 13 is chosen, for an edit of a kind
                  // that is not chosen is blank, as the check on DialEdit4 further down shows.
                  Control<TDialEdit>(dialog, "DialEdit4")->setText("-3");
                  Control<TDialEdit>(dialog, "DialEdit5")->setText("8");
                  EvCmd10220Radio(dialog, 15)->click();
                  // Row 1 is the second hero, Brian. Neither this choice nor the 25 typed below
                  // reaches the written line, since the random operand is chosen again before OK,
                  // but both are remembered.
                  Choose(List(dialog, 4), 1);
                  Choose(List(dialog, 3), 2);
                  EvCmd10220Radio(dialog, 10)->click();
                  Control<TDialEdit>(dialog, "DialEdit3")->setText("25");
                  EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit4")->text(), "");
                  EvCmd10220Radio(dialog, 13)->click();
                  EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit4")->text(), "-3");
                  // Button 8 is operation 4, the fourth parameter of the expected line. It leaves
                  // the operand kind 3 and its bounds -3 and 8 as they are.
                  EvCmd10220Radio(dialog, 8)->click();
              }),
              std::vector<std::string>{"0:10220 [0 1 1 4 3 -3 8]"});

    // A cancelled dialog leaves the lines and what the next one starts from.
    EXPECT_EQ(Confirm([](TFormEvCmdBase& dialog) { EvCmd10220Radio(dialog, 10)->click(); }, false),
              std::vector<std::string>{"0:10220 [0 1 1 4 3 -3 8]"});
    // With Lines empty the dialog starts from remembered values. The operation 4, the hero, the
    // hero's property and the constant 25 all come from the first confirmed dialog, although its
    // line held just the random bounds.
    Lines.Clear();
    EXPECT_EQ(Confirm([](TFormEvCmdBase& dialog) {
                  EXPECT_TRUE(EvCmd10220Radio(dialog, 8)->isChecked());
                  EvCmd10220Radio(dialog, 15)->click();
                  EXPECT_EQ(List(dialog, 4)->currentText(), "Brian");
                  EXPECT_EQ(List(dialog, 3)->currentText(), "HP courants de");
                  EvCmd10220Radio(dialog, 10)->click();
              }),
              std::vector<std::string>{"0:10220 [0 1 1 4 0 25 0]"});
}

TEST_F(EvCmd10220Test, InBattleTheEventOperandIsAMonsterOfTheGroup)
{
    // A remembered event operand opens as "Nombre" in a battle event.
    SetLines(Lines, {Line(kCmdVariables, {0, 1, 1, 0, 6, 4, 2})});
    // Confirming here, before Troop is set, makes the event operand the remembered one. The battle
    // dialog must then refuse it and open on the constant, button 10.
    Confirm();
    // From here on button 16 means a monster and writes operand kind 8 instead of 6, with lists 5
    // and 6 filled from the group.
    Troop = &Group;
    Lines.Clear();
    EXPECT_EQ(Confirm([](TFormEvCmdBase& dialog) {
                  EXPECT_TRUE(EvCmd10220Radio(dialog, 10)->isChecked());
                  EXPECT_EQ(EvCmd10220Radio(dialog, 16)->text(), "Monstre");
                  // Member 3 keeps its row although it has no name, so the rows stay in step with
                  // the members.
                  EXPECT_EQ(EvCmd10220Texts(List(dialog, 6)), (QStringList{"1:Slime", "2:Chauve-souris", "3:"}));
                  EXPECT_EQ(EvCmd10220Texts(List(dialog, 5)), (QStringList{"HP", "MP", "HP Max", "MP Max", "Attaque",
                                                                 "Défense", "Intelligence", "Agilité"}));
                  EvCmd10220Radio(dialog, 16)->click();
                  EXPECT_EQ(List(dialog, 6)->currentIndex(), 0);
                  // Monsters are written as a row counted from 0: the third member gives 2, and
                  // the eighth property gives 7.
                  Choose(List(dialog, 6), 2);
                  Choose(List(dialog, 5), 7);
              }),
              std::vector<std::string>{"0:10220 [0 1 1 0 8 2 7]"});

    // A member past the group's end opens on the first member.
    EXPECT_EQ(Reopened({0, 1, 1, 0, 8, 5, 3}), "0:10220 [0 1 1 0 8 0 3]");
    // An event operand has no meaning here.
    EXPECT_EQ(Reopened({0, 1, 1, 0, 6, 1, 3}), "0:10220 [0 1 1 0 0 0 0]");
}

TEST_F(EvCmd10220Test, TheWindow)
{
    Run(kCmdVariables, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Modifier variable(s)");
        EXPECT_EQ(dialog.size(), QSize(402, 470));
        EXPECT_EQ(Control<TFakeGroupBox>(dialog, "FakeGroupBox1")->Caption(), "Variable(s) à modifier : ");
        EXPECT_EQ(Control<TFakeGroupBox>(dialog, "FakeGroupBox2")->Caption(), "Opération à effectuer : ");
        EXPECT_EQ(Control<TFakeGroupBox>(dialog, "FakeGroupBox3")->Caption(), "Opérande : ");
        const char* const radios[] = {"Une seule :",
                                      "Plusieures :",
                                      "D'après la variable :",
                                      "Rendre égale(s) à",
                                      "Additionner",
                                      "Soustraire",
                                      "Multiplier par",
                                      "Diviser par",
                                      "Modulo",
                                      "Nombre",
                                      "Valeur de la variable",
                                      "Valeur de la variable pointée par",
                                      "Nombre aléatoire entre",
                                      "Nombre de",
                                      "Héros",
                                      "Evènement",
                                      "Autre"};
        // The count starts again at 0 for each group of 3, 6 and 8 buttons. These tags equal the
        // numbers found in the first, fourth and fifth parameters, so a changed tag would change
        // what stored lines mean.
        const int tags[] = {0, 1, 2, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 6, 7};
        for (int i = 0; i < 17; ++i) {
            EXPECT_EQ(EvCmd10220Radio(dialog, i + 1)->text(), radios[i]);
            EXPECT_EQ(EvCmd10220Radio(dialog, i + 1)->property("Tag").toInt(), tags[i]) << radios[i];
        }
        EXPECT_EQ(Control<QLabel>(dialog, "Label1")->text(), "à");
        EXPECT_EQ(Control<QLabel>(dialog, "Label2")->text(), "et");
        EXPECT_EQ(EvCmd10220Texts(List(dialog, 2)), (QStringList{"possédé(e)s", "équipé(e)s"}));
        EXPECT_EQ(List(dialog, 3)->count(), 15);
        EXPECT_EQ(List(dialog, 3)->itemText(14), "Nombre d'accessoires de");
        EXPECT_EQ(EvCmd10220Texts(List(dialog, 5)), (QStringList{"ID de la carte", "Coordonnée X", "Coordonnée Y", "Direction",
                                                       "Coord. X relative à l'écran", "Coord. Y relative à l'écran"}));
        // The last row, 9, is the one that stands for code 8 in the row and code test above.
        EXPECT_EQ(List(dialog, 7)->itemText(9), "Temps (ms) depuis le début du MIDI");
        // Returning both limits as a pair lets one comparison cover them, and a failure prints the
        // two together.
        const auto bounds = [&](const char* name) {
            const TDialEdit* edit = Control<TDialEdit>(dialog, name);
            return std::pair(edit->MinValue(), edit->MaxValue());
        };
        EXPECT_EQ(bounds("DialEdit3"), std::pair(-9999999, 9999999));
        EXPECT_EQ(bounds("DialEdit4"), std::pair(-999999, 999999));
        EXPECT_EQ(bounds("DialEdit5"), std::pair(-999999, 999999));
        ClickCancel(dialog);
    });
}

}  // namespace
