#pragma once
// The page of the classes ("Classes"): what a hero takes from his class with the heroes page's
// "Appliquer": the abilities, the parameter and experience curves, the battle poses with their
// moving preview, the skills learned by level, the resistance grades and the battle commands.
#include <cstdint>
#include <memory>

#include "database/BattlePoses.h"
#include "database/DataBaseBase.h"

class QPainter;
class TPreviewTimer;
class TBattleCommandBoxes;
class TLearnedSkillList;
class TZynBattlerItem;
class TZynJobItem;
namespace Ui { class TFormEDJob; }

class TFormEDJob : public TFormDataListPage {
    Q_OBJECT

public:
    explicit TFormEDJob(QWidget* owner);
    ~TFormEDJob() override;

    void UpdateControls() override;

    // "Deux armes", "Equipement fixe", "Contrôlé par l'IA", "Défense élevée": each box stores its
    // own byte only, so that a value it cannot show in another stays as read.
    void AbilityClick(uint8_t TZynBattlerItem::*field, bool checked);
    void ComboBox7Change();
    void MarkListBox1ClickMark();
    void MarkListBox2ClickMark();
    void CommandChange(int slot);
    // The curves dialog on the tab of a graph.
    void ParameterOpen(int curve);
    // The experience curve dialog.
    void ExpGraphOpen();
    // "Modifier...": the battle commands' dialog.
    void Button1Click();
    void Timer1Timer();
    void ScrollFrame1Paint(QPainter& canvas);
    void ExpGraphPaint(QPainter& canvas);

    TBattlePoses Poses;
    // Runs while the battle pose moves on the screen.
    TPreviewTimer* Timer1;

protected:
    void FillControls() override;
    // The experience graph takes the focus, shows it, and opens its dialog from the keyboard.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TZynJobItem* Job() const;
    void RepaintGraphs();

    std::unique_ptr<TBattleCommandBoxes> FCommandBoxes;
    TLearnedSkillList* FLearnedSkills;
    std::unique_ptr<Ui::TFormEDJob> FUi;
};
