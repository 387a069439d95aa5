#include "events/EvCmdList2.h"

#include <set>

#include <gtest/gtest.h>

#include <QPushButton>

#include "TOV_RT/ZD_MonGroup.h"
#include "controls/ButtonList.h"
#include "events/EventCommands.h"
#include "tests/events/EventLines.h"
#include "tests/events/StandInDialogs.h"
#include "tests/support/WindowTesting.h"

namespace {

// One expected button. Its position in the table is the button index, so inserting a row shifts
// the literal indices used below: 4 stands for code 10210 and 19 for 13150.
struct TBattleButton {
    int32_t Code;
    const char* Caption;
};

// Each button's command, in button order.
const TBattleButton kBattleButtons[] = {
    {10110, "Message..."},
    {10130, "Options d'affichage des visages..."},
    {10140, "Faire un choix..."},
    {10150, "Entrer un nombre..."},
    {10210, "Modifier interrupteur(s)..."},
    {10220, "Modifier variable(s)..."},
    {10310, "Ajouter/Retirer monnaie..."},
    {10320, "Ajouter/Retirer objet(s)..."},
    {10330, "Modifier l'équipe..."},
    {10420, "Modifier le niveau..."},
    {10440, "Ajouter/Retirer une compétence..."},
    {10450, "Modifier l'équipement..."},
    {10460, "Modifier les HP..."},
    {10470, "Modifier les MP..."},
    {10480, "Modifier le statut..."},
    {10490, "Soigner complètement..."},
    {13110, "Modifier les HP d'un monstre..."},
    {13120, "Modifier les MP d'un monstre..."},
    {13130, "Modifier le statut d'un monstre..."},
    {13150, "Faire apparaître un monstre caché..."},
    {13210, "Modifier le fond de combat..."},
    {11030, "Modifier le ton de l'écran..."},
    {11040, "Flasher l'écran..."},
    {11050, "Faire trembler l'écran..."},
    {13260, "Afficher une animation de combat..."},
    {1007, "Activer combo..."},
    {1006, "Fuite forcée..."},
    {11410, "Attendre..."},
    {11510, "Jouer une musique..."},
    {11520, "\"Faire disparaître\" la musique..."},
    {11550, "Jouet un effet sonore..."},
    {13310, "Conditions..."},
    {12310, "Stopper cet évènement"},
    {1005, "Appeler un évènement commun..."},
    {12410, "Insérer un commentaire..."},
    {12420, "Fin du jeu"},
    {13410, "Fin du combat"},
};

class EvCmdList2Test : public ::testing::Test {
protected:
    // Troop is the one context field set; the map fields stay unset so that the tests can check
    // that the dialogs receive null for them.
    EvCmdList2Test() { Chooser.Troop = &Group; }

    // Looks in the fixture's own Chooser, so a test that opens a second chooser has to search that
    // one instead.
    TButtonList* List() { return Control<TButtonList>(Chooser, "ButtonList1"); }

    // Presses the button of Index as the user does.
    void Press(int index)
    {
        // Click takes no index and acts on the focused button, so the focus has to move first.
        List()->SetFocusIndex(index);
        List()->Click();
    }

    TZynMonGroupItem Group{4};
    QWidget Owner;
    TFormEvCmdList2 Chooser{&Owner};
};

TEST_F(EvCmdList2Test, TheButtonsAreEveryBattleEventCommandInOrder)
{
    // Fatal on a mismatch, because the loop below indexes both lists by the same i.
    ASSERT_EQ(BattleCommandButtons().size(), std::size(kBattleButtons));
    std::set<int32_t> codes;
    for (size_t i = 0; i < std::size(kBattleButtons); ++i) {
        EXPECT_EQ(BattleCommandButtons()[i].Code, kBattleButtons[i].Code) << i;
        EXPECT_EQ(List()->Items().at(static_cast<int>(i)), kBattleButtons[i].Caption) << i;
        codes.insert(kBattleButtons[i].Code);
    }
    // Collected from the command table by its battle flag, so a command newly flagged for battle
    // events fails here until it gets a button. Sets ignore order, which the loop above has
    // already checked.
    std::set<int32_t> battleCommands;
    for (const TEventCommandInfo& command : EventCommands())
        if (command.InBattleEvents)
            battleCommands.insert(command.Code);
    EXPECT_EQ(codes, battleCommands);

    EXPECT_EQ(Chooser.windowTitle(), "Commandes d'évènement de combat");
    EXPECT_EQ(Chooser.size(), QSize(479, 566));
    EXPECT_EQ(List()->size(), QSize(444, 498));
    EXPECT_EQ(List()->Columns(), 2);
    // A command without its dialog cannot be chosen.
    for (size_t i = 0; i < std::size(kBattleButtons); ++i)
        EXPECT_EQ(List()->ButtonState(static_cast<int>(i)) != bstDisabled, kBattleButtons[i].Code != kBattleCodeWithoutDialog)
            << kBattleButtons[i].Code;
}

TEST_F(EvCmdList2Test, EveryButtonAndEveryEditedCommandRunsItsOwnDialogWithTheGroup)
{
    for (size_t i = 0; i < std::size(kBattleButtons); ++i) {
        const int32_t code = kBattleButtons[i].Code;
        SCOPED_TRACE(code);
        for (const bool edit : {false, true}) {
            // Cleared on each pass, so that a size of 1 below counts this run alone.
            StandInRuns.clear();
            StandInAnswer = WriteLines({Line(code, {1})});
            Chooser.Lines.Clear();
            bool confirmed = false;
            if (edit) {
                Chooser.Lines.Add(Line(code, {0}));
                confirmed = Chooser.EditCommand();
            } else {
                WhenShown<TFormEvCmdList2>([&](TFormEvCmdList2& chooser) {
                    Press(static_cast<int>(i));
                    // A confirmed dialog has already closed the chooser. For the code without a
                    // dialog it stays open, and exec would never return unless it is rejected
                    // here.
                    if (chooser.isVisible())
                        chooser.reject();
                });
                confirmed = Chooser.exec() == QDialog::Accepted;
                // Checked ahead of the early continue, so the index is expected to be remembered
                // for the button without a dialog too.
                EXPECT_EQ(LastBattleCommandIndex, static_cast<int32_t>(i));
            }
            if (code == kBattleCodeWithoutDialog) {
                EXPECT_FALSE(confirmed);
                EXPECT_TRUE(StandInRuns.empty());
                continue;
            }
            EXPECT_TRUE(confirmed) << edit;
            ASSERT_EQ(StandInRuns.size(), 1u);
            const TStandInRun& run = StandInRuns[0];
            EXPECT_EQ(run.Code, code);
            EXPECT_EQ(run.Lines, &Chooser.Lines);
            EXPECT_EQ(run.Troop, &Group);
            EXPECT_EQ(run.Map, nullptr);
            EXPECT_EQ(run.MapTree, nullptr);
            EXPECT_EQ(run.Event, nullptr);
            EXPECT_EQ(run.EventId, 0);
            // The command dialog belongs to the chooser, not to the chooser's own Owner.
            EXPECT_EQ(run.Owner, &Chooser);
            EXPECT_EQ(Chooser.Lines.GetLine(0)->GetParam(0), 1);
        }
    }
    // Released after each run.
    EXPECT_TRUE(Chooser.findChildren<TFormEvCmdBase*>().empty());
}

TEST_F(EvCmdList2Test, EditOpensNothingForLinesThatBattleEventsDoNotEditThisWay)
{
    // Were a dialog opened by mistake, it would put a message line in place of the tested one and
    // the code check would show it.
    StandInAnswer = WriteLines({Line(kCmdMessage)});
    // A map command with a dialog, the end line, an empty line, continuation and branch lines.
    for (const int32_t code : {kCmdMessageOptions, kCmdTeleport, kCmdEnd, kCmdEmpty, kCmdMessageLine,
                               kCmdBattleConditionElse}) {
        Chooser.Lines.Clear();
        // The 3 is a marker: finding it again shows that the line itself is untouched, not merely
        // rewritten with the same code.
        Chooser.Lines.Add(Line(code, {3}));
        EXPECT_FALSE(Chooser.EditCommand()) << code;
        ASSERT_EQ(Chooser.Lines.Count(), 1);
        EXPECT_EQ(Chooser.Lines.GetLine(0)->Code, code);
        EXPECT_EQ(Chooser.Lines.GetLine(0)->GetParam(0), 3);
    }
    // With no line there is no code to go by, and EditCommand must answer false as well.
    Chooser.Lines.Clear();
    EXPECT_FALSE(Chooser.EditCommand());
    EXPECT_TRUE(StandInRuns.empty());
    EXPECT_FALSE(Chooser.DataChanged);
}

TEST_F(EvCmdList2Test, ADatabaseChangeOfACancelledDialogIsCarriedUp)
{
    StandInAnswer = [](TFormEvCmdBase& dialog) {
        dialog.DataChanged = true;  // a picker renamed switches, then Cancel
        return false;
    };
    WhenShown<TFormEvCmdList2>([&](TFormEvCmdList2& chooser) {
        Press(4);
        // Cancelling the command dialog returns the user to the chooser, which therefore needs its
        // own Cancel for exec to end.
        EXPECT_TRUE(chooser.isVisible());
        Control<QPushButton>(chooser, "ButtonCancel")->click();
    });
    EXPECT_EQ(Chooser.exec(), QDialog::Rejected);
    EXPECT_TRUE(Chooser.DataChanged);
    EXPECT_EQ(Chooser.Lines.Count(), 0);

    // A second chooser, because DataChanged is already true on the first and could not show that
    // EditCommand sets it.
    TFormEvCmdList2 editing(&Owner);
    editing.Lines.Add(Line(kCmdSwitches));
    EXPECT_FALSE(editing.EditCommand());
    EXPECT_TRUE(editing.DataChanged);
    EXPECT_EQ(editing.Lines.GetLine(0)->Code, kCmdSwitches);
}

TEST_F(EvCmdList2Test, TheNextChooserOpensOnTheButtonPressedLast)
{
    WhenShown<TFormEvCmdList2>([&](TFormEvCmdList2& chooser) {
        EXPECT_EQ(List()->FocusIndex(), 0);
        EXPECT_EQ(chooser.focusWidget(), List());
        StandInAnswer = WriteLines({Line(kCmdShowMonster, {2})});
        Press(19);
    });
    EXPECT_EQ(Chooser.exec(), QDialog::Accepted);

    TFormEvCmdList2 next(&Owner);
    WhenShown<TFormEvCmdList2>([](TFormEvCmdList2& chooser) {
        // List() would still return the list of the first chooser, so the new one is searched
        // here.
        auto* list = Control<TButtonList>(chooser, "ButtonList1");
        EXPECT_EQ(list->FocusIndex(), 19);
        EXPECT_EQ(chooser.focusWidget(), list);
        chooser.reject();
    });
    next.exec();
}

}  // namespace
