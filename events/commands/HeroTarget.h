#pragma once
// The "Cible : " group of the commands that change heroes: the whole party, one hero, or the
// hero whose id a variable holds. It fills parameters 0 and 1 of their line.
#include <cstdint>

class QAbstractButton;
class QComboBox;
class QLabel;
class TDashBox;
class TEvCmdSelector;
class TZynEventScriptLine;

struct THeroTarget {
    int32_t Kind = 0;  // 0 the whole party, 1 the hero, 2 the variable's
    int32_t Hero = 1;
    int32_t HeroVariable = 1;
    int32_t OtherParam = 0;  // parameter 1 with a kind that no button stands for

    // Parameters 0 and 1 of an edited line; the value of the kind not named stays.
    void Read(const TZynEventScriptLine& line);
    // Parameter 1 of the line: 0 for the whole party.
    int32_t Param() const;
};

struct THeroTargetControls {
    QAbstractButton* Party;
    QAbstractButton* Hero;
    QAbstractButton* Variable;
    QComboBox* List;  // filled with the heroes by the dialog when shown
    TDashBox* Box;
    QLabel* Label;
};

// The three kinds' radio buttons, the hero list enabled with kind 1, the box and its label with
// kind 2.
void BindHeroTarget(TEvCmdSelector& selector, THeroTarget& target, const THeroTargetControls& controls);
