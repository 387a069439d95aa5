#pragma once
// The page of the heroes ("Héros"): names, levels, parameter and experience curves, starting
// equipment, abilities, the three looks (map character, face, battle poses) with their moving
// previews, the class, the skills learned by level and the resistance grades.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "TOV_RT/CorviaSheet.h"
#include "database/BattlePoses.h"
#include "database/DataBaseBase.h"

class QPainter;
class TPreviewTimer;
class TLearnedSkillList;
class TZynBattlerItem;
class TZynItemItem;
class TZynPlayerItem;
namespace Ui { class TFormEDPlayer; }

class TFormEDPlayer : public TFormDataListPage {
    Q_OBJECT

public:
    static constexpr int32_t kEquipmentSlots = 5;

    explicit TFormEDPlayer(QWidget* owner);
    ~TFormEDPlayer() override;

    void UpdateControls() override;

    void OverEdit2Change();
    void CheckBox1Click();
    void DialEdit1Change();
    void DialEdit2Change();
    void CheckBox2Click();
    void DialEdit3Change();
    void CheckBox3Click();
    // "Equip. fixe", "Contrôlé par l'IA", "Déf. élevée": each box stores its own byte only, so
    // that a value it cannot show in another stays as read.
    void AbilityClick(uint8_t TZynBattlerItem::*field, bool checked);
    void ComboBox6Change();
    void ComboBox7Change();
    void ComboBox9Change();
    // The box of an equipment slot, 0 to 4.
    void EquipmentChange(int slot);
    void MarkListBox1ClickMark();
    void MarkListBox2ClickMark();
    // The map character and the face pickers.
    void Button1Click();
    void Button2Click();
    // The curves dialog on the tab of a graph.
    void ParameterOpen(int curve);
    // The experience curve dialog.
    void Button3Click();
    // Copies what the class gives into the hero.
    void Button4Click();
    void Timer1Timer();
    void ScrollFrame1Paint(QPainter& canvas);
    void ScrollFrame2Paint(QPainter& canvas);
    void ScrollFrame4Paint(QPainter& canvas);

    // The item ids each equipment box offers after "(Sans)".
    const std::array<std::vector<int32_t>, kEquipmentSlots>& EquipmentCandidates() const { return FCandidates; }
    // The preview surfaces: the map character's 72 x 128 block, the face, the battle poses.
    TCorviaSheet CharSheet;
    TCorviaSheet FaceSheet;
    TBattlePoses Poses;
    int32_t MapCounter = 0;
    // Runs while the map look or the battle pose moves on the screen.
    TPreviewTimer* Timer1;

protected:
    void FillControls() override;

private:
    TZynPlayerItem* Hero() const;
    // The hero may hold the item by the permissions of the database's mode.
    bool MayUse(const TZynItemItem& item) const;
    // After the slot's change: a two-handed weapon in either hand empties the other hand.
    void ApplyTwoHandedRule(int slot);
    // The candidates of the five boxes and their selections.
    void RebuildEquipment();
    void RepaintGraphs();
    void LoadPictures();
    // A hero battle animation that no longer exists becomes the first.
    void RepairAnimation2();

    std::array<std::vector<int32_t>, kEquipmentSlots> FCandidates;
    TLearnedSkillList* FLearnedSkills;
    std::unique_ptr<Ui::TFormEDPlayer> FUi;
};
