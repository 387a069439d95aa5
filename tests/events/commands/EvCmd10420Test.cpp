// The dialogs that change the heroes: level, skills, equipment, HP, MP, states, full heal.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "controls/FakeGroupBox.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

// These tests open the hero-changing dialogs on a small made-up database, press their controls,
// and compare the event lines that come out as text. A test either clears Lines, so that the
// dialog starts a new command, or puts one line in, so that the dialog edits it. Confirm and Edit
// carry that round trip: run the dialog, act on it, press OK or Cancel, dump Lines. Dialogs also
// remember the values last confirmed, so the order of runs inside one test matters, and several
// tests rely on it.
const int32_t kHeroCodes[] = {kCmdLevel, kCmdSkills, kCmdEquipment, kCmdHp, kCmdMp, kCmdState, kCmdFullHeal};

QRadioButton* EvCmd10420Radio(QWidget& dialog, int number)
{
    // The temporary string lives until the end of the full expression, so the pointer from c_str()
    // stays valid for the whole call to Control.
    return Control<QRadioButton>(dialog, ("RadioButton" + std::to_string(number)).c_str());
}

class HeroDialogsTest : public CommandDialogTest {
protected:
    // The counts set here decide what counts as a valid id later on. With 2 heroes, 3 skills, 4
    // items and 2 statuses, hero 9, skill 8 and status 9 fall outside their lists. They also give
    // the row counts that TheWindows expects. Variable 25 is the one variable named here, so it
    // shows as "0025:Chef" while variable 7 shows as a bare "0007".
    HeroDialogsTest()
    {
        DBPlayer->SetCount(2);
        DBPlayer->FindItem(1)->Name = "Alex";
        DBPlayer->FindItem(2)->Name = "Brian";
        DBSkill->SetCount(3);
        DBSkill->FindItem(3)->Name = "Soin";
        DBItem->SetCount(4);
        DBItem->FindItem(4)->Name = "Casque";
        DBStatus->SetCount(2);
        DBStatus->FindItem(2)->Name = "Poison";
        DBVariable->SetCount(30);
        DBVariable->FindItem(25)->Name = "Chef";
    }

    // Runs Code, acts on the shown dialog, then confirms (or cancels) and answers the lines.
    std::vector<std::string> Confirm(int32_t code, std::function<void(TFormEvCmdBase&)> act = {}, bool ok = true)
    {
        Run(code, [&](TFormEvCmdBase& dialog) {
            // Calling an empty std::function throws, so a test that passes no action goes straight
            // to the button.
            if (act)
                act(dialog);
            ok ? ClickOk(dialog) : ClickCancel(dialog);
        });
        return Dump(Lines);
    }

    std::vector<std::string> Edit(const TZynEventScriptLine& line, std::function<void(TFormEvCmdBase&)> act = {})
    {
        // Lines is replaced, not added to, so the result of Edit is the one edited line. The
        // line's own Code also picks the dialog, which keeps the two from disagreeing.
        SetLines(Lines, {line});
        return Confirm(line.Code, std::move(act));
    }
};

using TRowList = std::vector<std::string>;

TEST_F(HeroDialogsTest, ANewCommandOnAFreshStartWritesTheStartValues)
{
    // The rows stand in the order of kHeroCodes and are paired with it by index, so a code added
    // or moved there needs the same change here. The start values are the whole party, the first
    // operation and a fixed amount or id of 1.
    const char* lines[] = {"0:10420 [0 0 0 0 1 0]", "0:10440 [0 0 0 0 1]", "0:10450 [0 0 0 0 1]",
                           "0:10460 [0 0 0 0 1 0]", "0:10470 [0 0 0 0 1]", "0:10480 [0 0 0 1]",
                           "0:10490 [0 0]"};
    for (size_t i = 0; i < std::size(kHeroCodes); ++i) {
        // Without this, the next dialog would find the line written by the one before it instead
        // of an empty list.
        Lines.Clear();
        EXPECT_EQ(Confirm(kHeroCodes[i]), TRowList{lines[i]});
    }
}

// Each line is shown, then confirmed unchanged; ids the lists no longer hold come back corrected,
// amounts past their edits' bounds as read.
TEST_F(HeroDialogsTest, AnEditedLineIsWrittenBack)
{
    struct TCase {
        TZynEventScriptLine In;
        std::string Out;
    };
    // Lists and amounts behave differently here. Hero 9 of 2, skill 8 of 3 and status 9 of 2 each
    // come back as 1, since the list has no row for them. A level amount of 0 and an MP amount of
    // 5000 come back untouched, although those edits run from 1 and up to 999. A hero or skill
    // held in a variable, such as 25, is not checked against the hero or skill count.
    const TCase cases[] = {
        {Line(kCmdLevel, {1, 2, 1, 0, 250, 1}), "0:10420 [1 2 1 0 250 1]"},
        {Line(kCmdLevel, {2, 25, 0, 1, 12, 0}), "0:10420 [2 25 0 1 12 0]"},
        {Line(kCmdLevel, {1, 9, 0, 0, 0, 0}), "0:10420 [1 1 0 0 0 0]"},
        {Line(kCmdSkills, {0, 0, 1, 0, 3}), "0:10440 [0 0 1 0 3]"},
        {Line(kCmdSkills, {1, 2, 0, 1, 25}), "0:10440 [1 2 0 1 25]"},
        {Line(kCmdSkills, {0, 0, 0, 0, 8}), "0:10440 [0 0 0 0 1]"},
        {Line(kCmdEquipment, {1, 2, 0, 0, 4}), "0:10450 [1 2 0 0 4]"},
        {Line(kCmdEquipment, {0, 0, 0, 1, 25}), "0:10450 [0 0 0 1 25]"},
        {Line(kCmdEquipment, {2, 7, 1, 5, 0}), "0:10450 [2 7 1 5 0]"},
        {Line(kCmdEquipment, {0, 0, 1, 0, 0}), "0:10450 [0 0 1 0 0]"},
        {Line(kCmdHp, {0, 0, 1, 0, 9999999, 1}), "0:10460 [0 0 1 0 9999999 1]"},
        {Line(kCmdHp, {2, 3, 0, 1, 4, 0}), "0:10460 [2 3 0 1 4 0]"},
        {Line(kCmdMp, {1, 1, 1, 0, 5000}), "0:10470 [1 1 1 0 5000]"},
        {Line(kCmdMp, {0, 0, 0, 1, 9}), "0:10470 [0 0 0 1 9]"},
        {Line(kCmdState, {1, 2, 1, 2}), "0:10480 [1 2 1 2]"},
        {Line(kCmdState, {0, 0, 0, 9}), "0:10480 [0 0 0 1]"},
        {Line(kCmdFullHeal, {2, 25}), "0:10490 [2 25]"},
        {Line(kCmdFullHeal, {1, 2}), "0:10490 [1 2]"},
        // A kind that no button stands for is kept with its hero.
        {Line(kCmdFullHeal, {7, 2}), "0:10490 [7 2]"},
    };
    // The cases share one fixture, so each also shows that the values remembered from the line
    // before do not leak into the line being edited.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Out);
        EXPECT_EQ(Edit(c.In), TRowList{c.Out});
    }
}

// The target group is the same in every dialog: a hero in a variable shows the variable's name
// and leaves the hero list disabled and empty; each kind keeps its own value.
TEST_F(HeroDialogsTest, TheTargetOfEveryDialog)
{
    for (const int32_t code : kHeroCodes) {
        SCOPED_TRACE(code);
        // Only the two target parameters are given, kind 2 (hero in a variable) and variable 25,
        // because those are the two read back after the dialog closes.
        Edit(Line(code, {2, 25}), [](TFormEvCmdBase& dialog) {
            auto* list = Control<QComboBox>(dialog, "ComboBox1");
            auto* box = Control<TDashBox>(dialog, "DashBox1");
            EXPECT_TRUE(EvCmd10420Radio(dialog, 3)->isChecked());
            EXPECT_FALSE(list->isEnabled());
            // The selection is cleared but the rows stay: index -1 with a count of 2.
            EXPECT_EQ(list->currentIndex(), -1);
            EXPECT_EQ(list->count(), 2);
            EXPECT_EQ(box->Text(), "0025:Chef");
            EXPECT_TRUE(Control<QLabel>(dialog, "Label1")->isEnabled());

            EvCmd10420Radio(dialog, 2)->click();
            EXPECT_TRUE(list->isEnabled());
            // The line named no hero of its own, so the list falls back to its first row.
            EXPECT_EQ(list->currentIndex(), 0);
            EXPECT_FALSE(box->isEnabled());
            EXPECT_EQ(box->Text(), "");
            // Row 1 is picked so that the later return to this kind can tell a kept choice from
            // the default row 0.
            Choose(list, 1);

            EvCmd10420Radio(dialog, 1)->click();
            EXPECT_FALSE(list->isEnabled());
            EXPECT_FALSE(box->isEnabled());
            EvCmd10420Radio(dialog, 3)->click();
            EXPECT_EQ(box->Text(), "0025:Chef");
            // The answer has to be set up before the click that opens the picker. 25 is the
            // variable the box holds at this point, and 4 is the one that ends up in the line.
            AnswerVariablePicker(25, 4);
            box->Click();
            EvCmd10420Radio(dialog, 2)->click();
            EXPECT_EQ(list->currentIndex(), 1);
            // The kind checked last decides what is written. Without this click the line would end
            // as kind 1 with hero 2 instead of kind 2 with variable 4.
            EvCmd10420Radio(dialog, 3)->click();
        });
        ASSERT_EQ(Lines.Count(), 1);
        EXPECT_EQ(Lines.GetLine(0)->GetParam(0), 2);
        EXPECT_EQ(Lines.GetLine(0)->GetParam(1), 4);
    }
}

TEST_F(HeroDialogsTest, TheLevelUpMessageIsKeptWhileLevelsAreRemoved)
{
    EXPECT_EQ(Edit(Line(kCmdLevel, {0, 0, 0, 0, 3, 1}),
                   [](TFormEvCmdBase& dialog) {
                       auto* message = Control<QCheckBox>(dialog, "CheckBox1");
                       EXPECT_TRUE(message->isEnabled());
                       // Button 5 sets the operation, parameter 2, to 1. The message box is
                       // disabled by it but keeps its check, so the last parameter is still
                       // written as 1.
                       EvCmd10420Radio(dialog, 5)->click();
                       EXPECT_FALSE(message->isEnabled());
                       EXPECT_TRUE(message->isChecked());
                   }),
              TRowList{"0:10420 [0 0 1 0 3 1]"});

    // Unchecked while adding, it stays so when the operation changes.
    EXPECT_EQ(Edit(Line(kCmdLevel, {0, 0, 1, 0, 3, 1}),
                   [](TFormEvCmdBase& dialog) {
                       // The line starts on removal, where the message box is disabled and a click
                       // on it would do nothing. Switching to adding first makes the click count.
                       EvCmd10420Radio(dialog, 4)->click();
                       Control<QCheckBox>(dialog, "CheckBox1")->click();
                       EvCmd10420Radio(dialog, 5)->click();
                       EXPECT_FALSE(Control<QCheckBox>(dialog, "CheckBox1")->isChecked());
                   }),
              TRowList{"0:10420 [0 0 1 0 3 0]"});
}

TEST_F(HeroDialogsTest, OnlyALossOfHpOffersToKill)
{
    // Confirmed with the kill option on, the next new command starts with it on.
    EXPECT_EQ(Edit(Line(kCmdHp, {0, 0, 1, 0, 10, 1})), TRowList{"0:10460 [0 0 1 0 10 1]"});
    // With the line gone, the checked button 5 and the checked kill option below can only come
    // from the values just confirmed, not from an edited line.
    Lines.Clear();
    EXPECT_EQ(Confirm(kCmdHp,
                      [](TFormEvCmdBase& dialog) {
                          auto* option = Control<TFakeGroupBox>(dialog, "FakeGroupBox4");
                          auto* kill = Control<QCheckBox>(dialog, "CheckBox1");
                          EXPECT_TRUE(EvCmd10420Radio(dialog, 5)->isChecked());
                          EXPECT_TRUE(kill->isEnabled());
                          EvCmd10420Radio(dialog, 4)->click();
                          EXPECT_FALSE(option->isEnabled());
                          EXPECT_FALSE(kill->isEnabled());
                          EXPECT_TRUE(kill->isChecked());
                          EvCmd10420Radio(dialog, 5)->click();
                          EXPECT_TRUE(option->isEnabled());
                          EXPECT_TRUE(kill->isChecked());
                          // The option is turned off while it is still enabled, then the operation
                          // goes back to a gain. The line therefore ends with 0 for both, while
                          // the amount 10 is the remembered one.
                          kill->click();
                          EvCmd10420Radio(dialog, 4)->click();
                      }),
              TRowList{"0:10460 [0 0 0 0 10 0]"});
}

TEST_F(HeroDialogsTest, EquipmentTakesOffASlotOrEquipsAnItem)
{
    // The slot buttons stand in the order "Tous", "Arme", "Bouclier", "Armure", "Casque",
    // "Accessoire".
    const int32_t slotTags[] = {5, 0, 1, 2, 3, 4};
    SetLines(Lines, {Line(kCmdEquipment, {0, 0, 0, 0, 4})});
    EXPECT_EQ(Confirm(kCmdEquipment,
                      [&](TFormEvCmdBase& dialog) {
                          // What a slot button writes is its tag, not its place: button 8, "Tous",
                          // carries 5, and button 12, "Casque", carries 3.
                          for (int i = 0; i < 6; ++i)
                              EXPECT_EQ(RadioTag(EvCmd10420Radio(dialog, 8 + i)), slotTags[i]);
                          EXPECT_FALSE(Control<TFakeGroupBox>(dialog, "FakeGroupBox4")->isEnabled());
                          EXPECT_FALSE(EvCmd10420Radio(dialog, 12)->isEnabled());
                          EXPECT_TRUE(EvCmd10420Radio(dialog, 8)->isChecked());  // the slot remembered
                          // Taking off swaps the two halves of the dialog: the item group goes
                          // grey and its list loses its selection, and the slot buttons become
                          // usable.
                          EvCmd10420Radio(dialog, 5)->click();
                          EXPECT_FALSE(Control<TFakeGroupBox>(dialog, "FakeGroupBox3")->isEnabled());
                          EXPECT_FALSE(EvCmd10420Radio(dialog, 6)->isEnabled());
                          EXPECT_FALSE(Control<QComboBox>(dialog, "ComboBox2")->isEnabled());
                          EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox2")->currentIndex(), -1);
                          EXPECT_TRUE(EvCmd10420Radio(dialog, 12)->isEnabled());
                          // Parameter 3 has two meanings. It is the item's kind while equipping
                          // and the slot's tag while taking off, so this click gives 3 there, with
                          // 0 in the item's place.
                          EvCmd10420Radio(dialog, 12)->click();  // "Casque"
                      }),
              TRowList{"0:10450 [0 0 1 3 0]"});

    // Back to equipping: the item remembered with the slot.
    EXPECT_EQ(Confirm(kCmdEquipment,
                      [](TFormEvCmdBase& dialog) {
                          EXPECT_TRUE(EvCmd10420Radio(dialog, 12)->isChecked());
                          EvCmd10420Radio(dialog, 4)->click();
                          // The line being edited holds 0 as its item, so row 3, item 4, has to
                          // come from the values remembered earlier. Confirming then puts the
                          // item's kind, 0, back where the slot tag 3 stood.
                          EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox2")->currentIndex(), 3);
                          EXPECT_TRUE(EvCmd10420Radio(dialog, 12)->isChecked());
                      }),
              TRowList{"0:10450 [0 0 0 0 4]"});

    // A slot or an operation that no button stands for checks none and is kept.
    EXPECT_EQ(Edit(Line(kCmdEquipment, {0, 0, 1, 9, 0}),
                   [](TFormEvCmdBase& dialog) {
                       for (int32_t slot = 0; slot <= 5; ++slot)
                           EXPECT_FALSE(EvCmd10420Radio(dialog, 8 + slot)->isChecked());
                   }),
              TRowList{"0:10450 [0 0 1 9 0]"});
    // Operation 4 matches neither button, and both parameters after it, 3 and 7, are written back
    // as read.
    EXPECT_EQ(Edit(Line(kCmdEquipment, {0, 0, 4, 3, 7})), TRowList{"0:10450 [0 0 4 3 7]"});
}

TEST_F(HeroDialogsTest, ValuesAreRememberedOnOkOnly)
{
    // Confirmed: hero 2, "Retirer une compétence", the skill in variable 7.
    EXPECT_EQ(Confirm(kCmdSkills,
                      [](TFormEvCmdBase& dialog) {
                          // Button 2 comes first because the hero list is disabled until its kind
                          // is chosen. Row 1 is hero 2, which gives the leading 1 2 of the
                          // expected line.
                          EvCmd10420Radio(dialog, 2)->click();
                          Choose(dialog, "ComboBox1", 1);
                          EvCmd10420Radio(dialog, 5)->click();
                          EvCmd10420Radio(dialog, 7)->click();
                          AnswerVariablePicker(1, 7);
                          Control<TDashBox>(dialog, "DashBox2")->Click();
                      }),
              TRowList{"0:10440 [1 2 1 1 7]"});

    // Cancelled: neither the lines nor what the next command starts from change.
    for (const int32_t code : kHeroCodes) {
        SCOPED_TRACE(code);
        SetLines(Lines, {Line(code, {2, 25})});
        // Taken before the dialog runs, since Confirm answers the state of Lines after it has
        // closed.
        const TRowList before = Dump(Lines);
        EXPECT_EQ(Confirm(
                      code,
                      [](TFormEvCmdBase& dialog) {
                          EvCmd10420Radio(dialog, 2)->click();
                          // The edit is looked up with findChild and may be absent, because not
                          // all of these dialogs have an amount to type.
                          if (auto* edit = dialog.findChild<TDialEdit*>("DialEdit1"))
                              edit->setText("77");
                      },
                      false),
                  before);
    }

    // Emptied so that the skill dialog starts a new command. Hero 2 and variable 7 then show that
    // the cancelled runs in between left the remembered values alone.
    Lines.Clear();
    EXPECT_EQ(Confirm(kCmdSkills, [](TFormEvCmdBase& dialog) {
                  EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->currentIndex(), 1);
                  EXPECT_EQ(Control<TDashBox>(dialog, "DashBox2")->Text(), "0007");
              }),
              TRowList{"0:10440 [1 2 1 1 7]"});
    // Each dialog remembers its own values.
    Lines.Clear();
    // The MP dialog was cancelled above with 77 typed in it, and the skill dialog was confirmed
    // with hero 2. Neither shows here: the line has the plain start values.
    EXPECT_EQ(Confirm(kCmdMp), TRowList{"0:10470 [0 0 0 0 1]"});
}

TEST_F(HeroDialogsTest, TheWindows)
{
    // A DialMax of 0, a negative ListRows and a null Check mean that the matching check is skipped
    // for that dialog.
    struct TCase {
        int32_t Code;
        const char* Caption;
        int Height;
        std::vector<const char*> Groups;  // after "Cible : "
        std::vector<const char*> Radios;  // after the target's three
        int32_t DialMax;
        int ListRows;  // of the second list
        const char* Check;
    };
    const TCase cases[] = {
        {kCmdLevel, "Modifier le niveau", 329, {"Opération à effectuer : ", "Nombre de niveaux : "},
         {"Ajouter des niveaux", "Retirer des niveaux", "Défini :", "Défini dans la variable"}, 9999999, -1,
         "Montrer le message de passage de niveau"},
        {kCmdSkills, "Ajouter/Retirer une compétence", 281, {"Opération à effectuer : ", "Compétence : "},
         {"Ajouter une compétence", "Retirer une compétence", "Spécifique :", "Dont l'ID est dans"}, 0, 3, nullptr},
        {kCmdEquipment, "Modifier l'équipement", 358,
         {"Opération à effectuer : ", "Objet : ", "Objet à déséquiper : "},
         {"Equiper un objet", "Déséquiper un objet", "Objet spécifique :", "Objet dont l'ID est dans", "Tous", "Arme",
          "Bouclier", "Armure", "Casque", "Accessoire"},
         0, 4, nullptr},
        {kCmdHp, "Modifier les HP", 329, {"Opération à effectuer : ", "Nombre de HP : ", "Option : "},
         {"Augmenter les HP", "Diminuer les HP", "Défini :", "Défini dans la variable"}, 9999999, -1,
         "La cible est tuée si ses HP tombent à zéro"},
        {kCmdMp, "Modifier les MP", 281, {"Opération à effectuer : ", "Nombre de MP : "},
         {"Augmenter les MP", "Diminuer les MP", "Défini :", "Défini dans le variable"}, 999, -1, nullptr},
        {kCmdState, "Modifier le statut", 209, {"Opération à effectuer : ", "Statut : "},
         {"Infliger le statut", "Retirer le statut"}, 0, 2, nullptr},
        {kCmdFullHeal, "Soigner complètement", 157, {}, {}, 0, -1, nullptr},
    };
    const char* target[] = {"Equipe entière", "Personnage spécifique :", "Personnage dont l'ID est dans"};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Caption);
        Run(c.Code, [&](TFormEvCmdBase& dialog) {
            EXPECT_EQ(dialog.windowTitle(), c.Caption);
            EXPECT_EQ(dialog.size(), QSize(387, c.Height));
            EXPECT_EQ(dialog.Code, c.Code);
            EXPECT_EQ(dialog.font().pixelSize(), 10);
            EXPECT_EQ(Control<TFakeGroupBox>(dialog, "FakeGroupBox1")->Caption(), "Cible : ");
            // Numbering goes on from the target group, which is FakeGroupBox1, so the first entry
            // of Groups is FakeGroupBox2.
            for (size_t i = 0; i < c.Groups.size(); ++i)
                EXPECT_EQ(Control<TFakeGroupBox>(dialog, ("FakeGroupBox" + std::to_string(i + 2)).c_str())->Caption(),
                          c.Groups[i]);
            // The number after the last expected group must be free, which catches an extra group.
            // For equipment, with 3 groups, that is FakeGroupBox5; for the full heal, with none,
            // it is FakeGroupBox2.
            EXPECT_EQ(dialog.findChild<QWidget*>("FakeGroupBox" + QString::number(c.Groups.size() + 2)), nullptr);
            for (int i = 0; i < 3; ++i) {
                EXPECT_EQ(EvCmd10420Radio(dialog, i + 1)->text(), target[i]);
                // The tags 0, 1 and 2 are the target kinds that appear as parameter 0 of the
                // lines.
                EXPECT_EQ(RadioTag(EvCmd10420Radio(dialog, i + 1)), i);
            }
            // Buttons 1 to 3 belong to the target, so the dialog's own start at 4.
            for (size_t i = 0; i < c.Radios.size(); ++i)
                EXPECT_EQ(EvCmd10420Radio(dialog, int(i) + 4)->text(), c.Radios[i]);
            EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->count(), 2);
            if (c.DialMax != 0) {
                EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->MinValue(), 1);
                EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->MaxValue(), c.DialMax);
            }
            if (c.ListRows >= 0) {
                // The expected rows are the fixture's counts: 3 skills, 4 items, 2 statuses.
                EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox2")->count(), c.ListRows);
            }
            if (c.Check) {
                EXPECT_EQ(Control<QCheckBox>(dialog, "CheckBox1")->text(), c.Check);
            }
            ClickCancel(dialog);
        });
    }
}

}  // namespace
