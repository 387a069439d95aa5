#pragma once
// "Combat test": the party, formation and battle condition with which a monster group is fought
// in the game player, kept in the system record for the next test, and the test itself, run on
// the database held in memory.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "shell/ZynBase.h"

class QAction;
class TZynTestPlayerItem;
namespace Ui { class TFormEDMonGroupBattleTest; }

// The player's words for a battle test, after the program path.
std::vector<std::string> BattleTestArguments(bool fullScreen, int32_t groupId, int32_t formation, int32_t condition,
                                             int32_t terrainId);

class TFormEDMonGroupBattleTest : public TFormZynBase {
    Q_OBJECT

public:
    static constexpr int32_t kMostMembers = 4;

    explicit TFormEDMonGroupBattleTest(QWidget* owner);
    ~TFormEDMonGroupBattleTest() override;

    // The group fought; set before showing.
    int32_t GroupId = 0;

    QAction* ActionBattleTest;
    QAction* ActionCtrlTab;
    QAction* ActionShiftCtrlTab;

    void FormShow();
    void RadioButtonClick(int32_t count);
    void ComboBox6Change();
    void DialEdit1Change();
    void EquipmentChange(int32_t slot);
    void TabControl2Change();
    void FormationClick(int32_t formation);
    void ConditionClick(int32_t condition);
    void ComboBox7Change();
    // "Statut de base".
    void Button1Click();
    // "Démarrer Test" and F9 while it is enabled.
    void ImageButton1Click();
    void ButtonOkClick();
    void ActionCtrlTabExecute();
    void ActionShiftCtrlTabExecute();

    // The condition, formation, terrain and party into the system record.
    void StoreSettings();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TZynTestPlayerItem& Member() const;
    void FillPartyTabs();
    void ShowPartyMember();
    void FillHeroList();
    void FillEquipmentLists();
    void ResetMember(TZynTestPlayerItem& member) const;
    void ShowParameters();
    // Empties a slot's box and the slot.
    void ClearSlot(int32_t slot);

    std::unique_ptr<Ui::TFormEDMonGroupBattleTest> FUi;
    std::array<std::unique_ptr<TZynTestPlayerItem>, kMostMembers> FMembers;
    int32_t FPartyCount = 0;
    int32_t FCondition = 0;
    int32_t FFormation = 0;
    int32_t FTerrainId = 1;
    bool FUpdating = false;
    std::vector<int32_t> FHeroIds;
    // The item ids each equipment box offers, (Sans) first.
    std::array<std::vector<int32_t>, 5> FItemIds;
};
