// The monster dialogs of battle events: a member's HP, MP and state, a hidden member shown, and
// the battle backdrop.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include "controls/CustomListBox.h"
#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "controls/FakeGroupBox.h"
#include "events/EventCommands.h"
#include "shell/SelBackdrop.h"
#include "tests/events/commands/BattleEventDialogs.h"
#include "tests/shell/ShellDialogs.h"

namespace {

// The dialogs that pick one member of the monster group. The sharing test opens them in turn to
// see that a member chosen in one is the starting choice of the others.
const int32_t kMemberCodes[] = {kCmdMonsterHp, kCmdMonsterMp, kCmdMonsterState, kCmdShowMonster};

QComboBox* Members(QWidget& dialog) { return Control<QComboBox>(dialog, "ComboBox1"); }
// Radio buttons are found by number, so 3 looks up "RadioButton3". In the HP dialog 1 and 2 choose
// gain or loss, while 3, 4 and 5 choose the kind of amount: constant, variable or percentage.
QRadioButton* EvCmd13110Radio(QWidget& dialog, int n)
{
    return Control<QRadioButton>(dialog, ("RadioButton" + std::to_string(n)).c_str());
}
// In the HP dialog, dial 1 holds the constant amount and dial 2 the percentage.
TDialEdit* EvCmd13110Dial(QWidget& dialog, int n) { return Control<TDialEdit>(dialog, ("DialEdit" + std::to_string(n)).c_str()); }

// Sets up three states, the third named, and ten variables, the fourth named. The tests count on
// these sizes: state 3 is the last one in the list, and state 4 is already past it.
class MonsterDialogsTest : public BattleEventDialogsTest {
protected:
    MonsterDialogsTest()
    {
        DBStatus->SetCount(3);
        DBStatus->FindItem(3)->Name = "Poison";
        DBVariable->SetCount(10);
        DBVariable->FindItem(4)->Name = "Dégâts";
    }
};

TEST_F(MonsterDialogsTest, TheWindows)
{
    // Groups and Texts pair a control's name with the caption or text expected on it.
    struct TCase {
        int32_t Code;
        const char* Title;
        QSize Size;
        std::vector<std::pair<const char*, const char*>> Groups;
        std::vector<std::pair<const char*, const char*>> Texts;
    };
    const TCase cases[] = {
        {kCmdMonsterHp,
         "Modifier les HP d'un monstre",
         {343, 305},
         {{"FakeGroupBox1", "Monstre : "},
          {"FakeGroupBox2", "Opération à effectuer : "},
          {"FakeGroupBox3", "Nombre de HP : "},
          {"FakeGroupBox4", "Option : "}},
         {{"RadioButton1", "Augmenter les HP"},
          {"RadioButton2", "Diminuer les HP"},
          {"RadioButton3", "Défini :"},
          {"RadioButton4", "Défini dans la variable"},
          {"RadioButton5", "Egal à"},
          {"Label2", "% des HP courants"},
          {"CheckBox1", "La cible est tuée si ses HP tombent à zéro"}}},
        {kCmdMonsterMp,
         "Modifier les MP d'un monstre",
         {343, 229},
         {{"FakeGroupBox1", "Monstre : "}, {"FakeGroupBox2", "Opération à effectuer : "}, {"FakeGroupBox3", "Nombre de MP : "}},
         {{"RadioButton1", "Augmenter les MP"},
          {"RadioButton2", "Diminuer les MP"},
          {"RadioButton3", "Défini :"},
          {"RadioButton4", "Défini dans la variable :"}}},
        {kCmdMonsterState,
         "Modifier le statut d'un monstre",
         {377, 153},
         {{"FakeGroupBox1", "Monstre : "}, {"FakeGroupBox2", "Opération à effectuer : "}, {"FakeGroupBox3", "Statut : "}},
         {{"RadioButton1", "Infliger statut"}, {"RadioButton2", "Retirer statut"}}},
        {kCmdShowMonster, "Faire apparaître un monstre caché", {313, 105}, {{"FakeGroupBox1", "Monstre qui apparaît : "}}, {}},
    };
    for (const TCase& c : cases) {
        Lines.Clear();
        Run(c.Code, [&](TFormEvCmdBase& dialog) {
            EXPECT_EQ(dialog.windowTitle(), c.Title);
            // The layout may need more room than the nominal client area, never less.
            EXPECT_EQ(dialog.size().expandedTo(c.Size), dialog.size());
            for (const auto& [name, caption] : c.Groups)
                EXPECT_EQ(Control<TFakeGroupBox>(dialog, name)->Caption(), caption);
            // These texts sit on radio buttons, check boxes and a label, which have no common
            // class with a text() method, so they are read through the Qt property "text".
            for (const auto& [name, text] : c.Texts)
                EXPECT_EQ(Control<QWidget>(dialog, name)->property("text").toString(), text) << name;
            // Every member of the group, its monster named; always open to a choice.
            EXPECT_EQ(Texts(Members(dialog)), (QStringList{"1:Slime", "2:Chauve-souris", "3:Slime"}));
            EXPECT_TRUE(Members(dialog)->isEnabled());
            ClickCancel(dialog);
        });
    }
}

TEST_F(MonsterDialogsTest, ANewCommandOnAFreshStartWritesTheStartValues)
{
    struct TCase {
        int32_t Code;
        std::string Line;
    };
    // The first parameter is the member row, counted from 0. For HP there follow the operation (0
    // gain, 1 loss), the kind of amount (0 constant, 1 variable, 2 percentage), the amount and the
    // kill flag; MP has no kill flag. The state line holds member, operation and a state id
    // counted from 1. A fresh HP command thus means that member 0 gains a constant 1.
    for (const TCase& c : {TCase{kCmdMonsterHp, "0:13110 [0 0 0 1 0]"}, TCase{kCmdMonsterMp, "0:13120 [0 0 0 1]"},
                           TCase{kCmdMonsterState, "0:13130 [0 0 1]"}, TCase{kCmdShowMonster, "0:13150 [0]"}}) {
        Lines.Clear();
        EXPECT_EQ(Confirm(c.Code), std::vector<std::string>{c.Line});
    }
}

TEST_F(MonsterDialogsTest, EditedLinesAreShownAndWrittenBack)
{
    struct TCase {
        TZynEventScriptLine In;
        int Member;  // the member row shown
        std::string Out;
    };
    // Each line is opened for editing and confirmed untouched, so a difference between In and Out
    // is a correction made by the dialog itself. With three members, rows 0 to 2 exist: position 5
    // or 3 becomes 0, while -1 selects no row and is written back as -1. State 4 of 3 becomes 1.
    const TCase cases[] = {
        {Line(kCmdMonsterHp, {2, 1, 1, 4, 1}), 2, "0:13110 [2 1 1 4 1]"},
        // Positions outside the group open on the first member.
        {Line(kCmdMonsterHp, {5, 1, 0, 12, 0}), 0, "0:13110 [0 1 0 12 0]"},
        // All the enemies, which no row stands for, stay so when confirmed unchanged.
        {Line(kCmdMonsterMp, {-1, 0, 1, 3}), -1, "0:13120 [-1 0 1 3]"},
        {Line(kCmdShowMonster, {3}), 0, "0:13150 [0]"},
        {Line(kCmdShowMonster, {1}), 1, "0:13150 [1]"},
        // Amounts past their edits' bounds are written back as read.
        {Line(kCmdMonsterHp, {1, 1, 0, 99999, 0}), 1, "0:13110 [1 1 0 99999 0]"},
        {Line(kCmdMonsterHp, {1, 1, 2, 5000, 0}), 1, "0:13110 [1 1 2 5000 0]"},
        {Line(kCmdMonsterMp, {1, 1, 0, 0}), 1, "0:13120 [1 1 0 0]"},
        // A state past the list becomes the first.
        {Line(kCmdMonsterState, {1, 1, 3}), 1, "0:13130 [1 1 3]"},
        {Line(kCmdMonsterState, {2, 0, 4}), 2, "0:13130 [2 0 1]"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Reopened(c.In, [&](TFormEvCmdBase& dialog) { EXPECT_EQ(Members(dialog)->currentIndex(), c.Member); }),
                  c.Out);
}

TEST_F(MonsterDialogsTest, AMemberWithoutItsMonsterShowsItsNumberAlone)
{
    // Items count from 1 and rows from 0, so this changes row 1. The row stays in the list with
    // its "2:" prefix, which keeps the rows after it in step with the member positions.
    Group.Members->FindItem(2)->MonsterId = 9;
    Run(kCmdShowMonster, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(Texts(Members(dialog)), (QStringList{"1:Slime", "2:", "3:Slime"}));
        ClickCancel(dialog);
    });
}

TEST_F(MonsterDialogsTest, TheChosenMemberIsSharedWithTheOtherMemberDialogsAndTheForcedEscape)
{
    EXPECT_EQ(Confirm(kCmdMonsterMp, [](TFormEvCmdBase& dialog) { Choose(Members(dialog), 2); }),
              std::vector<std::string>{"0:13120 [2 0 0 1]"});
    // Opening and cancelling must not alter the shared member, or a later code in this loop would
    // no longer open on row 2.
    for (const int32_t code : kMemberCodes) {
        Lines.Clear();
        Run(code, [code](TFormEvCmdBase& dialog) {
            EXPECT_EQ(Members(dialog)->currentIndex(), 2) << code;
            ClickCancel(dialog);
        });
    }
    Lines.Clear();
    // The dialog's own radio 3 writes the first 2; the second 2 is the member chosen earlier in
    // the MP dialog.
    EXPECT_EQ(Confirm(kCmdForceEscape, [](TFormEvCmdBase& dialog) { EvCmd13110Radio(dialog, 3)->click(); }),
              std::vector<std::string>{"0:1006 [2 2 0]"});

    // Cancel keeps the member; an edited line that is confirmed shares its own.
    SetLines(Lines, {Line(kCmdShowMonster, {1})});
    // The false makes Confirm leave the dialog by Cancel, so row 1 of the edited line does not
    // replace the remembered 2.
    Confirm(kCmdShowMonster, {}, false);
    EXPECT_EQ(SharedCommandValues.LastMonster, 2);
    EXPECT_EQ(Reopened(Line(kCmdMonsterState, {1, 1, 3})), "0:13130 [1 1 3]");
    EXPECT_EQ(SharedCommandValues.LastMonster, 1);
    // A smaller group next time: the remembered member falls back to the first.
    SharedCommandValues.LastMonster = 2;
    // Two members leave rows 0 and 1, so the remembered 2 has no row any more and the line is
    // written with 0.
    SetMembers(2);
    Lines.Clear();
    EXPECT_EQ(Confirm(kCmdShowMonster), std::vector<std::string>{"0:13150 [0]"});
}

// Follows remembered values through several openings, so the order of the blocks matters. The
// checked kill option comes from the first block; the constant 300, variable 4 and percentage 25
// are entered in the second; the new commands after it write the variable and the percentage
// without entering them again.
TEST_F(MonsterDialogsTest, HpKindsEnableTheirControlsAndOnlyALossCanKill)
{
    // The percentage line of a gain: shown as such, the kill option closed but kept.
    EXPECT_EQ(Reopened(Line(kCmdMonsterHp, {0, 0, 2, 50, 1}),
                       [](TFormEvCmdBase& dialog) {
                           EXPECT_TRUE(EvCmd13110Radio(dialog, 5)->isChecked());
                           EXPECT_EQ(EvCmd13110Dial(dialog, 2)->Value(), 50);
                           EXPECT_TRUE(EvCmd13110Dial(dialog, 2)->isEnabled());
                           EXPECT_FALSE(EvCmd13110Dial(dialog, 1)->isEnabled());
                           EXPECT_FALSE(Control<TDashBox>(dialog, "DashBox1")->isEnabled());
                           EXPECT_FALSE(Control<QLabel>(dialog, "Label1")->isEnabled());
                           EXPECT_FALSE(Control<QCheckBox>(dialog, "CheckBox1")->isEnabled());
                           EXPECT_FALSE(Control<TFakeGroupBox>(dialog, "FakeGroupBox4")->isEnabled());
                           // The option is disabled yet still checked, which is why the last
                           // parameter written below is 1 even for a gain.
                           EXPECT_TRUE(Control<QCheckBox>(dialog, "CheckBox1")->isChecked());
                       }),
              "0:13110 [0 0 2 50 1]");

    // Each kind keeps its own value while the kinds are switched; the variable comes from its
    // picker, whose renaming is carried up even when the dialog is cancelled.
    Lines.Clear();
    EXPECT_EQ(Confirm(kCmdMonsterHp,
                      [](TFormEvCmdBase& dialog) {
                          EvCmd13110Radio(dialog, 2)->click();
                          EXPECT_TRUE(Control<QCheckBox>(dialog, "CheckBox1")->isEnabled());
                          EXPECT_TRUE(Control<QCheckBox>(dialog, "CheckBox1")->isChecked());
                          // Clears the kill option that was carried over from the line confirmed
                          // above, hence the final 0 in the lines that follow.
                          Control<QCheckBox>(dialog, "CheckBox1")->click();
                          EvCmd13110Dial(dialog, 1)->setText("300");
                          EvCmd13110Radio(dialog, 4)->click();
                          EXPECT_FALSE(EvCmd13110Dial(dialog, 1)->isEnabled());
                          EXPECT_FALSE(EvCmd13110Dial(dialog, 2)->isEnabled());
                          // The answer is prepared before the click, because the box's text is
                          // expected to have changed as soon as Click returns. The first argument
                          // is the variable the picker should open on, the second the one to
                          // choose.
                          AnswerVariablePicker(1, 4);
                          Control<TDashBox>(dialog, "DashBox1")->Click();
                          EXPECT_EQ(Control<TDashBox>(dialog, "DashBox1")->Text(), "0004:Dégâts");
                          EvCmd13110Radio(dialog, 5)->click();
                          EvCmd13110Dial(dialog, 2)->setText("25");
                          // Back on the constant kind, the line takes the 300 typed before the
                          // detour through the variable and the percentage.
                          EvCmd13110Radio(dialog, 3)->click();
                      }),
              std::vector<std::string>{"0:13110 [0 1 0 300 0]"});
    // A new command opens on everything confirmed last.
    Lines.Clear();
    EXPECT_EQ(Confirm(kCmdMonsterHp, [](TFormEvCmdBase& dialog) { EvCmd13110Radio(dialog, 4)->click(); }),
              std::vector<std::string>{"0:13110 [0 1 1 4 0]"});
    Lines.Clear();
    EXPECT_EQ(Confirm(kCmdMonsterHp, [](TFormEvCmdBase& dialog) { EvCmd13110Radio(dialog, 5)->click(); }),
              std::vector<std::string>{"0:13110 [0 1 2 25 0]"});

    // Choosing a variable above without renaming one has left the project unchanged. This baseline
    // is what gives the same check after the renaming its meaning.
    EXPECT_FALSE(DataChanged);
    SetLines(Lines, {Line(kCmdMonsterMp, {0, 0, 1, 2})});
    Confirm(
        kCmdMonsterMp,
        [](TFormEvCmdBase& dialog) {
            EXPECT_TRUE(Control<TDashBox>(dialog, "DashBox1")->isEnabled());
            EXPECT_FALSE(EvCmd13110Dial(dialog, 1)->isEnabled());
            // No variable is chosen here, a new name is given instead, and the command dialog is
            // then cancelled. The line must keep its variable 2 while DataChanged still becomes
            // true.
            AnswerVariablePicker(2, std::nullopt, "Mana");
            Control<TDashBox>(dialog, "DashBox1")->Click();
        },
        false);
    EXPECT_TRUE(DataChanged);
    EXPECT_EQ(Dump(Lines), std::vector<std::string>{"0:13120 [0 0 1 2]"});
}

TEST_F(MonsterDialogsTest, TheStateListsEveryStateAndIsRemembered)
{
    EXPECT_EQ(Confirm(kCmdMonsterState,
                      [](TFormEvCmdBase& dialog) {
                          auto* states = Control<QComboBox>(dialog, "ComboBox2");
                          EXPECT_EQ(states->count(), 3);
                          EXPECT_EQ(states->itemText(2), "Poison");
                          EXPECT_TRUE(states->isEnabled());
                          EvCmd13110Radio(dialog, 2)->click();
                          // Row 2 stands for state id 3, and radio 2 for removal, so the line
                          // becomes [0 1 3].
                          Choose(states, 2);
                      }),
              std::vector<std::string>{"0:13130 [0 1 3]"});
    Lines.Clear();
    // Nothing is touched this time: both the operation and the state come from the command
    // confirmed before.
    EXPECT_EQ(Confirm(kCmdMonsterState), std::vector<std::string>{"0:13130 [0 1 3]"});
}

// Puts two backdrops into the project folder before a dialog opens. Their content is just the
// letters "png" and no real image, so the tests rest on the file names and not on a decoded
// picture.
class BattleBackdropTest : public BattleEventDialogsTest {
protected:
    BattleBackdropTest()
    {
        WriteFileBytes(Project.Project / "Backdrop" / "Grotte.png", "png");
        WriteFileBytes(Project.Project / "Backdrop" / "Plaine.png", "png");
    }

    // Runs the command through the picker: Given gets the picker's chosen row as shown, Answer
    // closes it.
    bool RunPicker(QString& given, std::function<void(TFormSelBackdrop&)> answer)
    {
        // The handler has to be in place before Run, which does not return until the command
        // dialog has closed. That is also why it may hold given and answer by reference.
        WhenShown<TFormSelBackdrop>([&](TFormSelBackdrop& picker) {
            EXPECT_EQ(picker.windowTitle(), "Modifier le fond de combat");
            EXPECT_EQ(qobject_cast<TFormEvCmdBase*>(picker.parentWidget())->Code, kCmdBattleBackdrop);
            auto* list = Control<TCustomListBox>(picker, "IconListBox1");
            // With no chosen row the index is negative, so a null string is given back instead of
            // asking the list for an item.
            given = list->ItemIndex() < 0 ? QString() : list->item(list->ItemIndex())->text();
            answer(picker);
        });
        // No test presses OK on the command dialog itself: accepting or rejecting the picker
        // decides what Run returns.
        return Run(kCmdBattleBackdrop);
    }

    TProjectFixture Project;
};

TEST_F(BattleBackdropTest, TheBackdropIsChosenInItsPickerAndNothingIsRemembered)
{
    QString given;
    EXPECT_FALSE(RunPicker(given, [](TFormSelBackdrop& picker) { picker.reject(); }));
    EXPECT_EQ(Lines.Count(), 0);

    SetLines(Lines, {Line(kCmdBattleBackdrop, {}, "Grotte", 1)});
    EXPECT_TRUE(RunPicker(given, [](TFormSelBackdrop& picker) {
        // The name is set on the picker directly and not through its list; accepting then carries
        // it into the line, which is rebased from indent 1 to 0.
        picker.Name = "Plaine";
        picker.accept();
    }));
    EXPECT_EQ(given, "Grotte");
    EXPECT_EQ(Dump(Lines), std::vector<std::string>{"0:13210 [] Plaine"});

    // Cancel keeps the edited line; a new command does not start from the last name.
    EXPECT_FALSE(RunPicker(given, [](TFormSelBackdrop& picker) {
        picker.Name = "Grotte";
        picker.reject();
    }));
    EXPECT_EQ(given, "Plaine");
    EXPECT_EQ(Dump(Lines), std::vector<std::string>{"0:13210 [] Plaine"});
    Lines.Clear();
    // A separate string is needed, as given still holds "Plaine" from the run before.
    QString fresh;
    RunPicker(fresh, [](TFormSelBackdrop& picker) { picker.reject(); });
    EXPECT_NE(fresh, "Plaine");
}

}  // namespace
