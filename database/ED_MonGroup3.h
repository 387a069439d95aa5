#pragma once
// "Conditions de déclenchement": when a battle event page of a monster group runs. Ten
// conditions, each switched on by its own check box, with their switches, variable, turns,
// ranges of percentages, member of the group, hero and battle command.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "TOV_RT/ZD_MonGroup.h"
#include "shell/ZynBase.h"

class QCheckBox;
class QComboBox;
class TDialEdit;
namespace Ui { class TFormEDMonGroupBattleEventTrigger; }

// The one-line summary of a trigger: "(Aucun)" without a condition, else the texts of its
// conditions joined by "; ". Troop names the members (nullptr: none).
std::string BattleTriggerSummary(const TZynBattleEventTrigger& trigger, const TZynMonGroupItem* troop);

class TFormEDMonGroupBattleEventTrigger : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormEDMonGroupBattleEventTrigger(QWidget* owner);
    ~TFormEDMonGroupBattleEventTrigger() override;

    // Whether each range that is switched on runs upwards.
    static bool RangesConsistent(const TZynBattleEventTrigger& trigger);

    // The caller's copy: assigned before the dialog shows, read back after OK.
    TZynBattleEventTrigger Trigger;
    const TZynMonGroupItem* Troop = nullptr;
    // A switch or variable picker changed names in the database; stays set after Cancel.
    bool DataChanged = false;
    bool Updating = false;

    void FormShow();
    void ShowTrigger();
    void CheckBoxClick();
    void ButtonOkClick();
    void DashBoxAClick();
    void DashBoxBClick();
    void DashBoxCClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // One condition: its flag, its check box and the controls it enables.
    struct TRow {
        uint16_t Flag;
        QCheckBox* Box;
        std::vector<QWidget*> Controls;
    };

    template <class TPicker>
    void Pick(int32_t& id);
    void Bind(TDialEdit* edit, int32_t TZynBattleEventTrigger::*field);
    // The combo's row (a member index) into Field at the user's choice.
    void Bind(QComboBox* combo, int32_t TZynBattleEventTrigger::*field);
    // The id of the record of the combo's row into Field at the user's choice.
    void BindRecord(QComboBox* combo, int32_t TZynBattleEventTrigger::*field);

    std::vector<TRow> FRows;
    std::unique_ptr<Ui::TFormEDMonGroupBattleEventTrigger> FUi;
};
