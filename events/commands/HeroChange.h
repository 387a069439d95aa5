#pragma once
// What the commands that add to or take from heroes' points share ("Modifier les points
// d'expérience", "Modifier le niveau", "Modifier les HP", "Modifier les MP"): the target, then
// an increase or a decrease by a fixed amount or by the amount a variable holds. It fills
// parameters 0 to 4 of their line.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "events/commands/EvCmdSelector.h"
#include "events/commands/HeroTarget.h"

class TDialEdit;

struct THeroChange {
    THeroTarget Target;
    int32_t Operation = 0;   // 0 adds, 1 takes away
    int32_t AmountKind = 0;  // 0 the amount, 1 the variable's
    int32_t Amount = 1;
    int32_t AmountVariable = 1;
    int32_t OtherAmount = 0;  // of a kind that no button stands for

    // Parameters 0 to 4 of an edited line; the value of the kind not named stays.
    void Read(const TZynEventScriptLine& line);
    // Parameters 0 to 4 of the line, then After.
    std::vector<int32_t> Params(std::initializer_list<int32_t> after = {}) const;
};

struct THeroChangeControls {
    THeroTargetControls Target;
    QAbstractButton* Add;
    QAbstractButton* TakeAway;
    QAbstractButton* Fixed;
    QAbstractButton* FromVariable;
    TDialEdit* Edit;  // enabled with the fixed amount
    TDashBox* Box;    // enabled with its label for the variable's
    QLabel* Label;
};

// An amount past its edit's bounds is written back as read unless the user changes it.
void BindHeroChange(TEvCmdSelector& selector, THeroChange& change, const THeroChangeControls& controls);

// The controls of a form laid out as these commands' are: the target's RadioButton1 to 3,
// ComboBox1, DashBox1 and Label1; RadioButton4 and 5 to add or take away; RadioButton6 and 7,
// DialEdit1, DashBox2 and Label2 for the amount.
template <class TUi>
THeroChangeControls HeroChangeControls(TUi& ui)
{
    return {{ui.RadioButton1, ui.RadioButton2, ui.RadioButton3, ui.ComboBox1, ui.DashBox1, ui.Label1},
            ui.RadioButton4, ui.RadioButton5, ui.RadioButton6, ui.RadioButton7, ui.DialEdit1, ui.DashBox2, ui.Label2};
}
