#pragma once
// "Armes": the 32 weapon animations of the page's battle character set, eight a tab, each with
// its name, its picture strip and a moving preview of the weapon with the hero's hand pose.
#include <array>
#include <cstdint>
#include <memory>

#include "TOV_RT/CorviaSheet.h"
#include "database/DataBaseBase.h"
#include "database/ED_CBA.h"

class QLineEdit;
class QPainter;
class QPushButton;
class TFakeGroupBox;
class TScrollFrame;
class TZynCBAWeaponItem;
namespace Ui { class TFormEDCBAWeapon; }

class TFormEDCBAWeapon : public TFormDataBaseBase {
    Q_OBJECT

public:
    // The hand modes of the previews, ComboBox1's rows.
    enum class THandMode { Right, Left, TwoHands, Hidden };

    explicit TFormEDCBAWeapon(TFormEDCBA& page);
    ~TFormEDCBAWeapon() override;

    // The hand poses and the eight slots afresh from the page's record.
    void ShowRecord() override;
    // The weapon animation of a slot on the selected tab, nullptr without one.
    TZynCBAWeaponItem* Weapon(int32_t slot) const;

    void TabControlChange();
    void ComboBox1Change();
    // At each move of the speed counter: the slots that show a strip.
    void StripsMoved(bool speed);
    void EditChange(int32_t slot);
    // "Modifier", also a double click on the slot's frame: the weapon picker.
    void ButtonClick(int32_t slot);
    void ScrollFramePaint(int32_t slot, QPainter& canvas);

    // The strips of the poses "Main droite" and "Main gauche" and of each slot's weapon.
    TCorviaSheet RightHand;
    TCorviaSheet LeftHand;
    std::array<TCorviaSheet, kCBASlotCount> Sheets;

private:
    // Whether the hand mode shows a hand whose pose has a picture.
    bool HandShows() const;
    // The page's counters run while a slot's weapon or the hand shown with it has a picture.
    void FollowStrips();

    TFormEDCBA& FPage;
    std::array<TFakeGroupBox*, kCBASlotCount> FBoxes;
    std::array<TScrollFrame*, kCBASlotCount> FFrames;
    std::array<QLineEdit*, kCBASlotCount> FEdits;
    std::array<QPushButton*, kCBASlotCount> FButtons;
    std::unique_ptr<Ui::TFormEDCBAWeapon> FUi;
};
