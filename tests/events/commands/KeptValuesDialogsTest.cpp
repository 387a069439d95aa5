// A stored value that a dialog's control cannot show (a number past a dial edit's bounds or a
// slider's ends, an index past a picture set, a row past a list) is shown as the nearest the
// control has and written back as read when the dialog is confirmed untouched; a value the user
// changes is written as changed.
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QRadioButton>

#include "TOV_RT/ZD_MonGroup.h"
#include "controls/DashBox.h"
#include "controls/DialEdits.h"
#include "controls/ScrollFrame.h"
#include "controls/Slider.h"
#include "events/ED_MoveRoute.h"
#include "events/EventCommands.h"
#include "events/TargetList.h"
#include "events/commands/EvCmdIf2.h"
#include "events/commands/EvPictureEx.h"
#include "shell/SelChar.h"
#include "shell/SelFace.h"
#include "tests/events/commands/CommandDialogTesting.h"

namespace {

using TAct = std::function<void(TFormEvCmdBase&)>;

// Both pointers are captured as they are, and the lambda runs long after this call returns, so the
// arguments must outlive it; string literals do. The edit receives text rather than a number, so
// the dialog itself has to turn "150" into the parameter it writes.
TAct Typed(const char* edit, const char* text)
{
    return [edit, text](TFormEvCmdBase& dialog) { Control<TDialEdit>(dialog, edit)->setText(text); };
}

// The position is in the slider's own steps, which need not be the units of the stored parameter.
// The tone sliders step by ten, so position 7 is written as 70, while position 10 on a flash
// slider is written as 10.
TAct Moved(const char* slider, int position)
{
    return [slider, position](TFormEvCmdBase& dialog) { Control<TSlider>(dialog, slider)->SetPosition(position); };
}

// Rows count from 0, and what a row is written as depends on the list. Row 6 of the system music
// events is written as 6, but row 0 of the scroll speeds as 1 and row 1 of the battle formations
// as 2.
TAct Chosen(const char* list, int row)
{
    return [list, row](TFormEvCmdBase& dialog) { Choose(dialog, list, row); };
}

// Looking the control up as QAbstractButton lets one helper serve check boxes and radio buttons
// alike. On a check box the click toggles, so the result depends on what the box showed before: a
// checked one is cleared and a cleared one is set.
TAct Clicked(const char* button)
{
    return [button](TFormEvCmdBase& dialog) { Control<QAbstractButton>(dialog, button)->click(); };
}

// The check box shows Checked.
TAct ShowsChecked(const char* box, bool checked)
{
    // The expectation runs while the dialog is open, before OK is clicked. EXPECT_EQ does not stop
    // on failure, so a wrong box is reported and the dialog is still confirmed and its line still
    // compared.
    return [box, checked](TFormEvCmdBase& dialog) { EXPECT_EQ(Control<QCheckBox>(dialog, box)->isChecked(), checked); };
}

// The list selects no row.
TAct NoRow(const char* list)
{
    // QComboBox reports -1 when it has no current item, so this tells an unknown value apart from
    // one that quietly falls back to row 0.
    return [list](TFormEvCmdBase& dialog) { EXPECT_EQ(Control<QComboBox>(dialog, list)->currentIndex(), -1); };
}

// None of the radio buttons is checked.
TAct NoneChecked(std::initializer_list<const char*> buttons)
{
    // The array behind an initializer_list dies with the expression that made it, while the lambda
    // runs later from the table of cases. The names are therefore copied into a vector that the
    // lambda owns; capturing the list itself would leave it dangling.
    const std::vector<const char*> names(buttons);
    return [names](TFormEvCmdBase& dialog) {
        // The name is streamed into the failure message because the loop gives the same source
        // line for each button.
        for (const char* name : names)
            EXPECT_FALSE(Control<QRadioButton>(dialog, name)->isChecked()) << name;
    };
}

// The hero condition dialog opened from its box, Act done in it, then OK.
TAct InHeroCondition(std::function<void(TFormEvCmdIf2&)> act)
{
    // Act is captured by value here and again in the inner handler, since the parameter is gone by
    // the time the returned function runs.
    return [act](TFormEvCmdBase& dialog) {
        WhenShown<TFormEvCmdIf2>([act](TFormEvCmdIf2& condition) {
            act(condition);
            // This OK closes the inner window alone and hands its values back to the branch
            // dialog; the line is written only once Written confirms the outer dialog too. An
            // untouched visit thus has to carry an unknown value through both windows.
            Control<QAbstractButton>(condition, "ButtonOk")->click();
        });
        // The handler has to be registered before this click, because the click is what opens the
        // window that it waits for.
        Control<TDashBox>(dialog, "DashBoxAF1")->Click();
    };
}

// The picture effects dialog opened from the summary box, Act done in it, then OK.
TAct InEffects(std::function<void(TFormEvPictureEx&)> act)
{
    // This works as InHeroCondition does, on another window: the handler is set up first, the box
    // is clicked, and the inner OK returns the effects to the picture dialog. With an empty Act it
    // still opens and confirms the window, which shows that a mere visit changes nothing.
    return [act](TFormEvCmdBase& dialog) {
        WhenShown<TFormEvPictureEx>([act](TFormEvPictureEx& effects) {
            act(effects);
            Control<QAbstractButton>(effects, "ButtonOk")->click();
        });
        Control<TDashBox>(dialog, "DashBox2")->Click();
    };
}

// The character or face picker opened by "Définir...", Index chosen in the picture Name, then OK.
template <class TPicker>
TAct PickedIndex(const char* name, int32_t index)
{
    // TPicker appears in no parameter, so the caller must name it, as in
    // PickedIndex<TFormSelFace>("Visages", 3). The cases pass the name that is already stored, so
    // only the index differs in the line written.
    return [name, index](TFormEvCmdBase& dialog) {
        // The picker's fields are set directly and accept() closes it, so no picture has to be
        // clicked. As with the other windows, the handler must be in place before Button1 opens
        // the picker.
        WhenShown<TPicker>([name, index](TPicker& picker) {
            picker.Name = name;
            picker.Index = index;
            picker.accept();
        });
        Control<QAbstractButton>(dialog, "Button1")->click();
    };
}

// Each test stores a line, drives the real dialog over it and compares the text of the line that
// comes out. Both overloads of Written end in the same run; NewCommand goes through it with no
// line stored, so that the dialog starts from remembered values.
class KeptValuesDialogsTest : public CommandDialogTest {
protected:
    // The group gets one member, of monster 1, so that the battle commands run against a group
    // that is not empty. Group is declared further down, but members are initialised before the
    // constructor's body runs, so it can be used here.
    KeptValuesDialogsTest() { Group.Members->GetOrCreate(1)->MonsterId = 1; }

    // The line written after Act and OK on the dialog of In, in a battle event for a command of
    // battles alone.
    std::string Written(const TZynEventScriptLine& in, const TAct& act)
    {
        // Storing the line afresh on each call keeps runs independent: a case can be run twice,
        // untouched and then changed, without the second run seeing what the first wrote.
        SetLines(Lines, {in});
        return Written(in.Code, act);
    }

    // Runs the dialog on whatever Lines holds at the time, which is the stored line for the other
    // overload and nothing for NewCommand.
    std::string Written(int32_t code, const TAct& act)
    {
        // Troop is set on each run because it outlives the run: a map command after a battle
        // command would otherwise still see the group. The result of FindEventCommand is used
        // without a null check, so Code must be a command that it knows.
        Troop = FindEventCommand(code)->InMapEvents ? nullptr : &Group;
        Run(code, [&act](TFormEvCmdBase& dialog) {
            // A case with nothing to do passes {}, which makes an empty std::function; calling
            // that would throw std::bad_function_call.
            if (act)
                act(dialog);
            ClickOk(dialog);
        });
        // Only the head line is compared; lines that a command may write below it, such as those
        // of its branches, are not looked at. Lines must hold at least one line here, since
        // front() on an empty list is undefined.
        return Dump(Lines).front();
    }

    // The line a new command of Code writes when confirmed as it opens.
    std::string NewCommand(int32_t code)
    {
        // With no line left there are no stored values to read, so what comes out can only stem
        // from the dialog's defaults or from what it remembers of earlier commands.
        Lines.Clear();
        return Written(code, {});
    }

    // The group lives as long as the fixture because Troop keeps a bare pointer to it between
    // runs.
    TZynMonGroupItem Group{1};

    // Formats a line without opening any dialog, through the same SetLines and Dump that Written
    // uses. Both sides of a comparison then have the same form, and a failure prints readable
    // text.
    std::string Text(const TZynEventScriptLine& line)
    {
        TZynEventScriptList lines;
        SetLines(lines, {line});
        return Dump(lines).front();
    }
};

TEST_F(KeptValuesDialogsTest, AValueNoControlShowsIsWrittenAsReadUnlessTheUserChangesIt)
{
    // Three values here are beyond their controls: 250 is above the edit's 200, -5 is below 0 and
    // 2000 is above 1000. Changing one of them must leave the other two as read: typing 150 gives
    // 150 -5 100 100 2000 1.
    const TZynEventScriptLine tone = Line(kCmdScreenTone, {250, -5, 100, 100, 2000, 1});
    const TZynEventScriptLine flash = Line(kCmdScreenFlash, {200, 0, 0, 40, 5000, 1, 0});
    // The 12 is past the first slider's end of 9, and the 0 is below the second slider's start of
    // 1. The 0 must stay in the line even when the strength or the time is changed.
    const TZynEventScriptLine shake = Line(kCmdScreenShake, {12, 0, 2000, 1, 0});
    // The 200 is past the slider's end of 31 and the -1 is below 0. The target is dumped as its
    // number, which is why the expected lines begin with 10001.
    const TZynEventScriptLine eventFlash = Line(kCmdFlashEvent, {kTargetHero, 200, 16, 31, -1, 3000, 1});
    // The tone values 250 and -20 and the rotation speed 12 are edited in the effects window, not
    // in the picture dialog itself, so these cases reach them through InEffects.
    const TZynEventScriptLine picture =
        Line(kCmdShowPicture, {1, 0, 160, 120, 0, 100, 0, 1, 250, 100, 100, -20, 1, 12, 0, 0}, "Ciel");
    const TZynEventScriptLine baseValue = Line(kCmdBaseValues, {0, 0, 0, 0, 0, 20000});
    const struct {
        const char* Name;
        TZynEventScriptLine In;
        // Left empty where opening and confirming the dialog is enough. Where it is given, it
        // either checks what is shown, as NoRow does, or goes through an inner window and confirms
        // that.
        TAct Visit;   // what the user looks at without changing anything
        TAct Change;  // the user's change of the one field
        // This is the whole line, so neighbours that should survive are checked along with the
        // changed field. Some choices do replace their neighbours: picking system music event 6
        // turns 9 0 90 80 70 with the name X into 6 0 100 100 50 with (OFF).
        std::string Changed;
    } cases[] = {
        {"tone colour", tone, {}, Typed("DialEdit1", "150"), "0:11030 [150 -5 100 100 2000 1]"},
        {"tone colour by its slider", tone, {}, Moved("Slider2", 7), "0:11030 [250 70 100 100 2000 1]"},
        {"tone time", tone, {}, Typed("DialEdit5", "40"), "0:11030 [250 -5 100 100 40 1]"},
        {"flash colour", flash, {}, Moved("Slider1", 10), "0:11040 [10 0 0 40 5000 1 0]"},
        {"flash intensity", flash, {}, Typed("DialEdit4", "7"), "0:11040 [200 0 0 7 5000 1 0]"},
        {"flash time", flash, {}, Typed("DialEdit5", "60"), "0:11040 [200 0 0 40 60 1 0]"},
        {"shake strength", shake, {}, Moved("Slider1", 3), "0:11050 [3 0 2000 1 0]"},
        {"shake time", shake, {}, Typed("DialEdit1", "30"), "0:11050 [12 0 30 1 0]"},
        {"event flash colour", eventFlash, {}, Typed("DialEdit1", "4"), "0:11320 [10001 4 16 31 -1 3000 1]"},
        {"event flash strength", eventFlash, {}, Moved("Slider4", 9), "0:11320 [10001 200 16 31 9 3000 1]"},
        {"event flash duration", eventFlash, {}, Typed("DialEdit5", "250"), "0:11320 [10001 200 16 31 -1 250 1]"},
        {"picture tone", picture, InEffects([](TFormEvPictureEx&) {}),
         InEffects([](TFormEvPictureEx& effects) { Control<TDialEdit>(effects, "DialEdit1")->setText("50"); }),
         "0:11110 [1 0 160 120 0 100 0 1 50 100 100 -20 1 12 0 0] Ciel"},
        {"picture rotation speed", picture, InEffects([](TFormEvPictureEx&) {}),
         InEffects([](TFormEvPictureEx& effects) { Control<TSlider>(effects, "Slider5")->SetPosition(3); }),
         "0:11110 [1 0 160 120 0 100 0 1 250 100 100 -20 1 3 0 0] Ciel"},
        {"money", Line(kCmdMoney, {0, 0, 0}), {}, Typed("DialEdit1", "5"), "0:10310 [0 0 5]"},
        {"item count", Line(kCmdItems, {0, 0, 1, 0, 250}), {}, Typed("DialEdit1", "7"), "0:10320 [0 0 1 0 7]"},
        {"levels", Line(kCmdLevel, {0, 0, 0, 0, 0, 0}), {}, Typed("DialEdit1", "3"), "0:10420 [0 0 0 0 3 0]"},
        {"HP", Line(kCmdHp, {0, 0, 0, 0, 99999999, 0}), {}, Typed("DialEdit1", "12"), "0:10460 [0 0 0 0 12 0]"},
        {"MP", Line(kCmdMp, {0, 0, 1, 0, 5000}), {}, Typed("DialEdit1", "3"), "0:10470 [0 0 1 0 3]"},
        {"monster HP percentage", Line(kCmdMonsterHp, {0, 1, 2, 5000, 0}), {}, Typed("DialEdit2", "50"),
         "0:13110 [0 1 2 50 0]"},
        {"monster MP", Line(kCmdMonsterMp, {0, 1, 0, 0}), {}, Typed("DialEdit1", "4"), "0:13120 [0 1 0 4]"},
        {"base value", baseValue, {}, Typed("DialEdit1", "50"), "0:10430 [0 0 0 0 0 50]"},
        {"base value below the edit", Line(kCmdBaseValues, {0, 0, 0, 0, 0, 0}), {}, Typed("DialEdit1", "2"),
         "0:10430 [0 0 0 0 0 2]"},
        {"face index", Line(kCmdFaceOptions, {20, 0, 0}, "Visages"), {}, PickedIndex<TFormSelFace>("Visages", 3),
         "0:10130 [3 0 0] Visages"},
        {"hero graphic index", Line(kCmdHeroGraphic, {1, 12, 0}, "Héros"), {},
         PickedIndex<TFormSelChar>("Héros", 2), "0:10630 [1 2 0] Héros"},
        {"hero face index", Line(kCmdHeroFace, {1, -2}, "Visages"), {}, PickedIndex<TFormSelFace>("Visages", 5),
         "0:10640 [1 5] Visages"},
        {"vehicle graphic index", Line(kCmdVehicleGraphic, {1, 12}, "Bateaux"), {},
         PickedIndex<TFormSelChar>("Bateaux", 6), "0:10650 [1 6] Bateaux"},
        {"system music event", Line(kCmdSystemMusic, {9, 0, 90, 80, 70}, "X"), {}, Chosen("ComboBox1", 6),
         "0:10660 [6 0 100 100 50] (OFF)"},
        {"system sound event", Line(kCmdSystemSound, {-3, 90, 80, 70}, "X"), {}, Chosen("ComboBox1", 11),
         "0:10670 [11 100 100 50] (OFF)"},
        {"transition slot", Line(kCmdTransitions, {8, 2}), {}, Chosen("ComboBox1", 1), "0:10690 [1 0]"},
        {"battle animation hero flag", Line(kCmdBattleAnimation, {1, -1, 1, 2, 1}), {}, Chosen("ComboBox2", 1),
         "0:13260 [1 0 1 0 0]"},
        {"battle formation", Line(kCmdBattle, {0, 1, 2, 0, 0, 0, 0, 3, 1}), NoRow("ComboBox2"), Chosen("ComboBox2", 1),
         "0:10710 [0 1 2 0 0 0 0 2 1]"},
        {"scroll speed", Line(kCmdScrollScreen, {2, 0, 1, 9, 1}), NoRow("ComboBox1"), Chosen("ComboBox1", 0),
         "0:11060 [2 0 1 1 1]"},
        {"scroll speed, the scrolling chosen", Line(kCmdScrollScreen, {0, 0, 1, 9, 1}), {}, Clicked("RadioButtonA3"),
         "0:11060 [2 0 1 9 1]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The expected text is made from In itself, so the untouched run needs no line of its own
        // in the table.
        EXPECT_EQ(Written(c.In, c.Visit), Text(c.In));
        EXPECT_EQ(Written(c.In, c.Change), c.Changed);
    }
}

// A choice stored as a value that none of its radio buttons stands for checks none of them; it
// is written back as read, with the values that go with it, until the user checks a button.
TEST_F(KeptValuesDialogsTest, AChoiceNoButtonStandsForIsWrittenAsReadUnlessTheUserChecksOne)
{
    // Effect 5 matches neither check box of the effects window, and the speed 12 belongs to it.
    // Checking the first box replaces both, giving effect 1 with speed 5, while the tone values of
    // 100 stay.
    const TZynEventScriptLine picture =
        Line(kCmdShowPicture, {1, 0, 160, 120, 0, 100, 0, 1, 100, 100, 100, 100, 5, 12, 0, 0}, "Ciel");
    const struct {
        const char* Name;
        TZynEventScriptLine In;
        TAct Visit;
        TAct Change;
        // Checking a button also resets the values that belonged to the unknown choice, since they
        // have no meaning under the new one. For switches, 5 3 4 0 becomes 2 1 0 0; for a movie, 2
        // 30 40 320 240 becomes 0 0 0 320 240, the size being kept because it does not depend on
        // the position's kind.
        std::string Changed;
    } cases[] = {
        {"switch mode", Line(kCmdSwitches, {5, 3, 4, 0}), NoneChecked({"RadioButton1", "RadioButton2", "RadioButton3"}),
         Clicked("RadioButton3"), "0:10210 [2 1 0 0]"},
        {"switch operation", Line(kCmdSwitches, {0, 3, 3, 7}),
         NoneChecked({"RadioButton4", "RadioButton5", "RadioButton6"}), Clicked("RadioButton5"), "0:10210 [0 3 3 1]"},
        {"variable target", Line(kCmdVariables, {4, 3, 9, 0, 0, 0, 0}),
         NoneChecked({"RadioButton1", "RadioButton2", "RadioButton3"}), Clicked("RadioButton1"),
         "0:10220 [0 1 1 0 0 0 0]"},
        {"variable operand", Line(kCmdVariables, {0, 3, 3, 0, 12, 7, 8}),
         NoneChecked({"RadioButton10", "RadioButton13", "RadioButton17"}), Clicked("RadioButton10"),
         "0:10220 [0 3 3 0 0 0 0]"},
        {"timer time", Line(kCmdTimer, {0, 4, 77, 0, 0, 0}), NoneChecked({"RadioButtonC1", "RadioButtonC2"}),
         Clicked("RadioButtonC1"), "0:10230 [0 0 0 0 0 0]"},
        {"money amount", Line(kCmdMoney, {0, 3, 42}), NoneChecked({"RadioButton3", "RadioButton4"}),
         Clicked("RadioButton4"), "0:10310 [0 1 1]"},
        {"item", Line(kCmdItems, {0, 2, 8, 0, 1}), NoneChecked({"RadioButton3", "RadioButton4"}),
         Clicked("RadioButton3"), "0:10320 [0 0 1 0 1]"},
        {"item count", Line(kCmdItems, {0, 0, 1, 6, 9}), NoneChecked({"RadioButton5", "RadioButton6"}),
         Clicked("RadioButton6"), "0:10320 [0 0 1 1 1]"},
        {"party member", Line(kCmdParty, {0, 2, 9}), NoneChecked({"RadioButton3", "RadioButton4"}),
         Clicked("RadioButton3"), "0:10330 [0 0 1]"},
        {"hero target", Line(kCmdFullHeal, {7, 2}), NoneChecked({"RadioButton1", "RadioButton2", "RadioButton3"}),
         Clicked("RadioButton2"), "0:10490 [1 1]"},
        {"levels", Line(kCmdLevel, {0, 0, 0, 3, 9, 0}), NoneChecked({"RadioButton6", "RadioButton7"}),
         Clicked("RadioButton6"), "0:10420 [0 0 0 0 1 0]"},
        {"base value", Line(kCmdBaseValues, {0, 0, 0, 0, 4, 9}), NoneChecked({"RadioButton6", "RadioButton7"}),
         Clicked("RadioButton6"), "0:10430 [0 0 0 0 0 1]"},
        {"skill", Line(kCmdSkills, {0, 0, 0, 2, 9}), NoneChecked({"RadioButton6", "RadioButton7"}),
         Clicked("RadioButton6"), "0:10440 [0 0 0 0 1]"},
        {"battle group", Line(kCmdBattle, {3, 9, 0, 0, 0, 0, 0, 1, 1}), NoneChecked({"RadioButtonA1", "RadioButtonA2"}),
         Clicked("RadioButtonA1"), "0:10710 [0 1 0 0 0 0 0 1 1]"},
        {"battle backdrop", Line(kCmdBattle, {0, 1, 5, 0, 0, 0, 0, 1, 1}, "Forêt"),
         NoneChecked({"RadioButtonB1", "RadioButtonB2", "RadioButtonB3"}), Clicked("RadioButtonB1"),
         "0:10710 [0 1 0 0 0 0 0 1 1]"},
        {"movie position", Line(kCmdPlayMovie, {2, 30, 40, 320, 240}, "Film"),
         NoneChecked({"RadioButtonA1", "RadioButtonA2"}), Clicked("RadioButtonA1"), "0:11560 [0 0 0 320 240] Film"},
        {"picture position",
         Line(kCmdShowPicture, {1, 2, 30, 40, 0, 100, 0, 1, 100, 100, 100, 100, 0, 0, 0, 0}, "Ciel"),
         NoneChecked({"RadioButtonA1", "RadioButtonA2"}), Clicked("RadioButtonA1"),
         "0:11110 [1 0 160 120 0 100 0 1 100 100 100 100 0 0 0 0] Ciel"},
        {"picture transparent colour",
         Line(kCmdShowPicture, {1, 0, 160, 120, 0, 100, 0, 2, 100, 100, 100, 100, 0, 0, 0, 0}, "Ciel"),
         NoneChecked({"RadioButtonB1", "RadioButtonB2"}), Clicked("RadioButtonB2"),
         "0:11110 [1 0 160 120 0 100 0 0 100 100 100 100 0 0 0 0] Ciel"},
        {"picture effect", picture, InEffects([](TFormEvPictureEx& effects) {
             // The effects are two check boxes rather than radio buttons, so NoneChecked cannot be
             // used and each box is checked by itself.
             EXPECT_FALSE(Control<QCheckBox>(effects, "CheckBox1")->isChecked());
             EXPECT_FALSE(Control<QCheckBox>(effects, "CheckBox2")->isChecked());
         }),
         InEffects([](TFormEvPictureEx& effects) { Control<QCheckBox>(effects, "CheckBox1")->click(); }),
         "0:11110 [1 0 160 120 0 100 0 1 100 100 100 100 1 5 0 0] Ciel"},
        {"condition operand", Line(kCmdCondition, {1, 3, 4, 9, 2, 0}),
         NoneChecked({"RadioButtonABA", "RadioButtonABB"}), Clicked("RadioButtonABA"), "0:12010 [1 3 0 0 2 0]"},
        {"condition", Line(kCmdCondition, {14, 3, 4, 5, 6, 1}, "X"),
         NoneChecked({"RadioButtonAA", "RadioButtonAF", "RadioButtonAK"}), Clicked("RadioButtonAA"),
         "0:12010 [0 1 0 0 0 1]"},
        {"hero condition", Line(kCmdCondition, {5, 1, 9, 33, 0, 0}, "Nom"),
         InHeroCondition([](TFormEvCmdIf2& condition) {
             // These buttons are in the hero condition window, so they are looked up there and not
             // in the branch dialog. Kind 9 must leave them unchecked; choosing RadioButtonBC then
             // turns 5 1 9 33 0 0 with the text Nom into 5 1 2 1 0 0 without text, the hero being
             // kept.
             EXPECT_FALSE(Control<QRadioButton>(condition, "RadioButtonBA")->isChecked());
             EXPECT_FALSE(Control<QRadioButton>(condition, "RadioButtonBG")->isChecked());
         }),
         InHeroCondition([](TFormEvCmdIf2& condition) { Control<QRadioButton>(condition, "RadioButtonBC")->click(); }),
         "0:12010 [5 1 2 1 0 0]"},
        {"call", Line(kCmdCallEvent, {4, 7, 8}), NoneChecked({"RadioButton1", "RadioButton2", "RadioButton3"}),
         Clicked("RadioButton1"), "0:12330 [0 1 0]"},
        {"monster HP amount", Line(kCmdMonsterHp, {0, 1, 5, 40, 0}),
         NoneChecked({"RadioButton3", "RadioButton4", "RadioButton5"}), Clicked("RadioButton3"), "0:13110 [0 1 0 1 0]"},
        {"monster MP amount", Line(kCmdMonsterMp, {0, 1, 4, 40}), NoneChecked({"RadioButton3", "RadioButton4"}),
         Clicked("RadioButton3"), "0:13120 [0 1 0 1]"},
        {"battle condition", Line(kCmdBattleCondition, {8, 3, 4, 5, 6, 0}),
         NoneChecked({"RadioButton1", "RadioButton2", "RadioButton6"}), Clicked("RadioButton1"),
         "0:13310 [0 1 0 0 0 0]"},
        {"battle condition operand", Line(kCmdBattleCondition, {1, 3, 4, 9, 2, 0}),
         NoneChecked({"RadioButton7", "RadioButton8"}), Clicked("RadioButton7"), "0:13310 [1 3 0 0 2 0]"},
        {"vehicle place", Line(kCmdVehiclePlace, {0, 3, 5, 6, 7, 0}), NoneChecked({"RadioButtonA1", "RadioButtonA2"}),
         Clicked("RadioButtonA2"), "0:10850 [0 1 1 1 1 0]"},
        {"teleport point", Line(kCmdTeleportPoints, {2, 1, 3, 4, 1, 5}),
         NoneChecked({"RadioButtonA1", "RadioButtonA2"}), Clicked("RadioButtonA1"), "0:11810 [0 1 3 4 1 5]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Written(c.In, c.Visit), Text(c.In));
        // This run starts again from In, not from the result of the untouched run, so the button
        // is clicked while the unknown choice is still showing none of them.
        EXPECT_EQ(Written(c.In, c.Change), c.Changed);
    }
}

// A flag stored as neither 0 nor 1 (a file made elsewhere) is shown as its command reads it:
// set when not 0, or only when 1. It is written back as read until the user clicks its box,
// which then writes 1 or 0.
TEST_F(KeptValuesDialogsTest, AFlagOtherThanZeroOrOneIsWrittenAsReadUntilItsBoxIsClicked)
{
    const struct {
        const char* Name;
        TZynEventScriptLine In;
        const char* Box;
        // What the box shows for the stored flag, which differs by command: a 2 for the message
        // window's placement shows as checked, while a 2 for showing the timer does not, as only 1
        // counts there.
        bool Checked;
        // One click toggles what was shown, so a box shown checked ends as 0 and one shown cleared
        // as 1. The value beside a flag may go with it: clearing the attack's stored damage turns
        // 2 7 into 0 0, while clearing the teleport point's switch turns 2 5 into 0 5.
        std::string Clicked;
    } cases[] = {
        {"message window placement", Line(kCmdMessageOptions, {0, 2, 2, 0}), "CheckBox1", true, "0:10120 [0 2 0 0]"},
        {"message events go on", Line(kCmdMessageOptions, {0, 2, 1, 255}), "CheckBox2", true, "0:10120 [0 2 1 0]"},
        {"face mirrored", Line(kCmdFaceOptions, {3, 0, 2}, "Visages"), "CheckBox1", true, "0:10130 [3 0 0] Visages"},
        {"timer shown", Line(kCmdTimer, {1, 0, 0, 2, 0, 0}), "CheckBox1", false, "0:10230 [1 0 0 1 0 0]"},
        {"timer in battles", Line(kCmdTimer, {1, 0, 0, 0, 255, 0}), "CheckBox2", false, "0:10230 [1 0 0 0 1 0]"},
        {"experience message", Line(kCmdExperience, {0, 0, 0, 0, 1, 2}), "CheckBox1", false,
         "0:10410 [0 0 0 0 1 1]"},
        {"level message", Line(kCmdLevel, {0, 0, 0, 0, 1, 255}), "CheckBox1", false, "0:10420 [0 0 0 0 1 1]"},
        {"HP kill", Line(kCmdHp, {0, 0, 1, 0, 1, 2}), "CheckBox1", true, "0:10460 [0 0 1 0 1 0]"},
        {"attack damage stored", Line(kCmdEnemyAttack, {0, 0, 1, 100, 0, 5, 2, 7}), "CheckBox1", true,
         "0:10500 [0 0 1 100 0 5 0 0]"},
        {"hero graphic transparent", Line(kCmdHeroGraphic, {1, 0, 2}, "Héros"), "CheckBox1", false,
         "0:10630 [1 0 1] Héros"},
        {"battle first strike", Line(kCmdBattle, {0, 1, 0, 0, 0, 2, 0, 1, 1}), "CheckBox1", false,
         "0:10710 [0 1 0 0 0 1 0 1 1]"},
        {"shop branches", Line(kCmdShop, {0, 0, 2, 0}), "CheckBox1", false, "0:10720 [0 0 1 0]"},
        {"inn branches", Line(kCmdInn, {0, 0, 255}), "CheckBox1", false, "0:10730 [0 0 1]"},
        {"name input default", Line(kCmdNameInput, {1, 0, 2}), "CheckBox1", false, "0:10740 [1 0 1]"},
        {"tone wait", Line(kCmdScreenTone, {100, 100, 100, 100, 10, 2}), "CheckBox1", false,
         "0:11030 [100 100 100 100 10 1]"},
        {"flash wait", Line(kCmdScreenFlash, {0, 0, 0, 31, 10, 2, 0}), "CheckBox1", false,
         "0:11040 [0 0 0 31 10 1 0]"},
        {"shake wait", Line(kCmdScreenShake, {5, 5, 10, 255, 0}), "CheckBox1", false, "0:11050 [5 5 10 1 0]"},
        {"scroll wait", Line(kCmdScrollScreen, {2, 0, 1, 4, 2}), "CheckBox1", false, "0:11060 [2 0 1 4 1]"},
        {"picture scrolls with the map",
         Line(kCmdShowPicture, {1, 0, 160, 120, 2, 100, 0, 1, 100, 100, 100, 100, 0, 0, 0, 0}, "Ciel"), "CheckBox1",
         true, "0:11110 [1 0 160 120 0 100 0 1 100 100 100 100 0 0 0 0] Ciel"},
        {"picture move wait", Line(kCmdMovePicture, {1, 0, 160, 120, 0, 100, 0, 0, 100, 100, 100, 100, 0, 0, 10, 2, 0}),
         "CheckBox1", false, "0:11120 [1 0 160 120 0 100 0 0 100 100 100 100 0 0 10 1 0]"},
        {"animation wait", Line(kCmdShowAnimation, {1, 10005, 2, 0}), "CheckBox1", false, "0:11210 [1 10005 1 0]"},
        {"animation full screen", Line(kCmdShowAnimation, {1, 10005, 1, 255}), "CheckBox2", true,
         "0:11210 [1 10005 1 0]"},
        {"event flash wait", Line(kCmdFlashEvent, {10001, 31, 31, 31, 31, 10, 2}), "CheckBox1", false,
         "0:11320 [10001 31 31 31 31 10 1]"},
        {"panorama scrolling", Line(kCmdChangePanorama, {2, 0, 0, 0, 0, 0}, "Ciel"), "CheckBox1", false,
         "0:11720 [1 0 0 0 0 0] Ciel"},
        {"panorama auto scrolling", Line(kCmdChangePanorama, {1, 0, 2, 3, 0, 0}, "Ciel"), "CheckBox2", false,
         "0:11720 [1 0 1 3 0 0] Ciel"},
        {"teleport point switch", Line(kCmdTeleportPoints, {0, 1, 3, 4, 2, 5}), "CheckBox1", true,
         "0:11810 [0 1 3 4 0 5]"},
        {"condition else", Line(kCmdCondition, {0, 1, 0, 0, 0, 2}), "CheckBox1", false, "0:12010 [0 1 0 0 0 1]"},
        {"forced escape", Line(kCmdForceEscape, {0, 0, 2}), "CheckBox1", true, "0:1006 [0 0 0]"},
        {"monster HP kill", Line(kCmdMonsterHp, {0, 1, 0, 5, 255}), "CheckBox1", true, "0:13110 [0 1 0 5 0]"},
        {"battle animation wait", Line(kCmdBattleAnimation, {1, 0, 2, 0, 0}), "CheckBox1", false,
         "0:13260 [1 0 1 0 0]"},
        {"battle condition else", Line(kCmdBattleCondition, {0, 1, 0, 0, 0, 2}), "CheckBox1", false,
         "0:13310 [0 1 0 0 0 1]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(Written(c.In, ShowsChecked(c.Box, c.Checked)), Text(c.In));
        // Clicked before the bracket is the helper function that makes the action; c.Clicked is
        // the expected line of the case.
        EXPECT_EQ(Written(c.In, Clicked(c.Box)), c.Clicked);
    }
}

// The move command's route editor holds its flags as 0 or 1: a parameter it cannot hold is
// written back as read unless the user clicks its box.
TEST_F(KeptValuesDialogsTest, TheMoveCommandKeepsItsFlagsUntilTheirBoxesAreClicked)
{
    // Neither 2 nor 300 can be held as a flag of 0 or 1. Clicking one box must write that flag as
    // 0 and still leave the other as read, so the two values differ to show which one was touched.
    const TZynEventScriptLine move = Line(kCmdMoveEvent, {10005, 3, 2, 300});
    const struct {
        const char* Name;
        const char* Box;  // clicked, or none
        std::string Written;
    } cases[] = {
        {"untouched", nullptr, "0:11330 [10005 3 2 300]"},
        {"repeat clicked", "CheckBox1", "0:11330 [10005 3 0 300]"},
        {"skip clicked", "CheckBox2", "0:11330 [10005 3 2 0]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The line is stored again for each case because the run before it has rewritten Lines.
        SetLines(Lines, {move});
        // The move command is edited in a TFormEDMoveRoute, which the actions made for
        // TFormEvCmdBase do not fit, so the editor is driven by its own handler instead of through
        // Written. The handler must be set before Run opens the editor.
        WhenShown<TFormEDMoveRoute>([box = c.Box](TFormEDMoveRoute& editor) {
            // Both flags show as set, since neither is 0. This is checked before the click, which
            // then clears the chosen box.
            EXPECT_TRUE(Control<QCheckBox>(editor, "CheckBox1")->isChecked());
            EXPECT_TRUE(Control<QCheckBox>(editor, "CheckBox2")->isChecked());
            if (box)
                Control<QCheckBox>(editor, box)->click();
            ClickOk(editor);
        });
        EXPECT_TRUE(Run(kCmdMoveEvent));
        EXPECT_EQ(Dump(Lines).front(), c.Written);
    }
}

// A new command starts from what the controls of the last confirmed command of its code stood
// for: what they showed, or what the user set. A value they could not show is not remembered;
// the one remembered before it stays.
TEST_F(KeptValuesDialogsTest, ANewCommandStartsFromWhatTheControlsStoodFor)
{
    const struct {
        const char* Name;
        // Confirming this line first gives the dialog a known value to remember for each field. It
        // also overrides what an earlier case of the same command left behind, so Before and Kept
        // must have the same code.
        TZynEventScriptLine Before;  // every value shown, confirmed first
        TZynEventScriptLine Kept;    // some values no control shows, confirmed after Act
        TAct Act;
        // Traced for the tone: after 50 60 70 80 10 1 comes 250 100 100 100 20 2. The 250 and the
        // wait flag 2 cannot be shown, so 50 and 1 stay from before, and the rest is taken over,
        // which gives 50 100 100 100 20 1.
        std::string New;
    } cases[] = {
        {"switch operation", Line(kCmdSwitches, {0, 7, 7, 1}), Line(kCmdSwitches, {0, 3, 3, 5}), {},
         "0:10210 [0 3 3 1]"},
        {"switch operation set", Line(kCmdSwitches, {0, 7, 7, 1}), Line(kCmdSwitches, {0, 3, 3, 5}),
         Clicked("RadioButton6"), "0:10210 [0 3 3 2]"},
        {"variable operation", Line(kCmdVariables, {0, 2, 2, 1, 0, 5, 0}), Line(kCmdVariables, {0, 4, 4, 9, 0, 6, 0}),
         {}, "0:10220 [0 4 4 1 0 6 0]"},
        {"variable operand of battles on a map", Line(kCmdVariables, {0, 2, 2, 0, 1, 5, 0}),
         Line(kCmdVariables, {0, 4, 4, 0, 8, 3, 0}), {}, "0:10220 [0 4 4 0 1 5 0]"},
        {"money operand", Line(kCmdMoney, {1, 0, 5}), Line(kCmdMoney, {0, 3, 42}), {}, "0:10310 [0 0 5]"},
        {"call", Line(kCmdCallEvent, {2, 3, 4}), Line(kCmdCallEvent, {4, 7, 8}), {}, "0:12330 [2 3 4]"},
        {"weather", Line(kCmdWeather, {1, 2}), Line(kCmdWeather, {7, 0}), {}, "0:11070 [1 0]"},
        {"tone colour and wait", Line(kCmdScreenTone, {50, 60, 70, 80, 10, 1}),
         Line(kCmdScreenTone, {250, 100, 100, 100, 20, 2}), {}, "0:11030 [50 100 100 100 20 1]"},
        {"tone colour typed, wait clicked", Line(kCmdScreenTone, {50, 60, 70, 80, 10, 1}),
         Line(kCmdScreenTone, {250, 100, 100, 100, 20, 2}),
         [](TFormEvCmdBase& dialog) {
             // The helpers return functions, which are called on the dialog at once so that one
             // Act can do two things. The wait flag 2 shows as cleared, so the click sets it and 1
             // is remembered, together with the 150 typed.
             Typed("DialEdit1", "150")(dialog);
             Clicked("CheckBox1")(dialog);
         },
         "0:11030 [150 100 100 100 20 1]"},
        {"battle formation", Line(kCmdBattle, {0, 1, 1, 0, 0, 0, 0, 2, 1}, "Forêt"),
         Line(kCmdBattle, {0, 1, 2, 0, 0, 0, 0, 3, 1}), {}, "0:10710 [0 1 2 0 0 0 0 2 1]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Written(c.Before, {});
        // The line written here is not compared; this run matters only for what the dialog
        // remembers from it. The order of the three runs is the test: Before, then Kept, then a
        // new command.
        Written(c.Kept, c.Act);
        EXPECT_EQ(NewCommand(c.Kept.Code), c.New);
    }
}

// The controls show the nearest value they have.
TEST_F(KeptValuesDialogsTest, TheControlsShowTheNearestBound)
{
    // Run is called directly here because Written would confirm the dialog. These checks are about
    // what is shown, so each dialog is left with Cancel.
    SetLines(Lines, {Line(kCmdScreenTone, {250, -5, 100, 100, 2000, 1})});
    Run(kCmdScreenTone, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit1")->text(), "200");
        // The slider stands at a tenth of the edit's value, so the clamped 200 puts it at 20; the
        // unclamped 250 would need 25.
        EXPECT_EQ(Control<TSlider>(dialog, "Slider1")->Position(), 20);
        EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit2")->text(), "0");
        EXPECT_EQ(Control<TSlider>(dialog, "Slider2")->Position(), 0);
        EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit5")->text(), "1000");
        ClickCancel(dialog);
    });
    SetLines(Lines, {Line(kCmdFlashEvent, {kTargetHero, 200, 16, 31, -1, 3000, 1})});
    Run(kCmdFlashEvent, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(Control<TSlider>(dialog, "Slider1")->Position(), 31);
        EXPECT_EQ(Control<TDialEdit>(dialog, "DialEdit4")->text(), "0");
        // The sample is painted from the clamped values, each times 8: 200 is cut to 31 and gives
        // 248, 16 gives 128 and 31 gives 248. The stored 200 plays no part in the colour shown.
        EXPECT_EQ(Control<TScrollFrame>(dialog, "ScrollFrame1")->Color(), QColor(248, 128, 248));
        ClickCancel(dialog);
    });
    SetLines(Lines, {Line(kCmdScreenShake, {12, 0, 2000, 1, 0})});
    Run(kCmdScreenShake, [](TFormEvCmdBase& dialog) {
        EXPECT_EQ(Control<TSlider>(dialog, "Slider1")->Position(), 9);
        // This slider starts at 1, so the stored 0 is raised to it, unlike the tone sliders, which
        // reach 0.
        EXPECT_EQ(Control<TSlider>(dialog, "Slider2")->Position(), 1);
        ClickCancel(dialog);
    });
    SetLines(Lines, {Line(kCmdTransitions, {8, 2})});
    Run(kCmdTransitions, [](TFormEvCmdBase& dialog) {
        // A list has no nearest row as a slider has a nearest end, so slot 8 leaves it with no row
        // selected instead of showing the last slot.
        EXPECT_EQ(Control<QComboBox>(dialog, "ComboBox1")->currentIndex(), -1);
        ClickCancel(dialog);
    });
}

}  // namespace
