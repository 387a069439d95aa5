/*
 * Shows eight weapon animations of the page's record at a time, each drawn together with a hand
 * pose so that the two can be judged in step. ShowRecord loads the two hand strips once and a
 * weapon strip per slot, and Weapon(slot) finds the item through the selected tab. The hand mode,
 * kept in EDCBAValues, decides which hand is drawn and whether it lies behind or before the
 * weapon. All strips take their frame from the page's SpeedCounter, so this page needs no timer of
 * its own: FollowStrips asks for the counter, and StripsMoved answers its moves with repaints.
 */
#include "database/ED_CBAWeapon.h"

#include <algorithm>
#include <exception>

#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

#include "TOV_RT/Routines.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/BoardCanvas.h"
#include "controls/FakeGroupBox.h"
#include "controls/ScreenCursors.h"
#include "controls/ScrollFrame.h"
#include "controls/TabControl.h"
#include "database/BattleScene.h"
#include "database/CBASlots.h"
#include "database/SelCBAWeapon.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/Numbers.h"
#include "platform/qt/QtStrings.h"
#include "shell/ZynApplication.h"
#include "ui_ED_CBAWeapon.h"

namespace {

constexpr int32_t kPoseCell = 48;
constexpr int32_t kWeaponCell = 64;
// (64 - 48) / 2 = 8: the hand pose covers 8 to 56 of the weapon cell on both axes, which centres
// it.
constexpr int32_t kPoseOffset = (kWeaponCell - kPoseCell) / 2;
// Ids in the record's Poses list, not slots; the hands are the same for all weapons.
constexpr int32_t kEDCBAWeaponRightHandPose = 2, kEDCBAWeaponLeftHandPose = 3;

}  // namespace

TFormEDCBAWeapon::TFormEDCBAWeapon(TFormEDCBA& page)
    : TFormDataBaseBase(&page), FPage(page), FUi(std::make_unique<Ui::TFormEDCBAWeapon>())
{
    FUi->setupUi(this);
    // Each array is in slot order, so one index reaches all the controls of a slot.
    FBoxes = {FUi->GroupBox1, FUi->GroupBox2, FUi->GroupBox3, FUi->GroupBox4,
              FUi->GroupBox5, FUi->GroupBox6, FUi->GroupBox7, FUi->GroupBox8};
    FFrames = {FUi->ScrollFrame1, FUi->ScrollFrame2, FUi->ScrollFrame3, FUi->ScrollFrame4,
               FUi->ScrollFrame5, FUi->ScrollFrame6, FUi->ScrollFrame7, FUi->ScrollFrame8};
    FEdits = {FUi->Edit1, FUi->Edit2, FUi->Edit3, FUi->Edit4, FUi->Edit5, FUi->Edit6, FUi->Edit7, FUi->Edit8};
    FButtons = {FUi->Button1, FUi->Button2, FUi->Button3, FUi->Button4,
                FUi->Button5, FUi->Button6, FUi->Button7, FUi->Button8};
    for (TCorviaSheet* sheet : {&RightHand, &LeftHand}) {
        // Hand strips hold three frames of 48 pixels, weapon strips three of 64, so the two kinds
        // of sheet differ in size.
        sheet->SetSize(3 * kPoseCell, kPoseCell);
        sheet->Transparent = true;
    }
    for (int32_t slot = 0; slot < kCBASlotCount; ++slot) {
        Sheets[slot].SetSize(3 * kWeaponCell, kWeaponCell);
        Sheets[slot].Transparent = true;
        SetUpCBASlot(
            this, {FFrames[slot], FEdits[slot], FButtons[slot]},
            [this, slot](QPainter& canvas) { ScrollFramePaint(slot, canvas); }, [this, slot] { ButtonClick(slot); },
            [this, slot] { EditChange(slot); });
    }
    connect(FUi->TabControl, &TTabControl::OnChange, this, &TFormEDCBAWeapon::TabControlChange);
    connect(FUi->ComboBox1, &QComboBox::activated, this, &TFormEDCBAWeapon::ComboBox1Change);
    connect(&FPage, &TFormEDCBA::StripsMoved, this, &TFormEDCBAWeapon::StripsMoved);
    // Comes before ShowRecord, which reads the tab index to find its eight weapons.
    SetUpCBASlotTabs(FUi->TabControl, EDCBAValues.WeaponTab);
    ShowRecord();
}

TFormEDCBAWeapon::~TFormEDCBAWeapon() = default;

// Null without a record or when the list has no item of that id; the result changes with the
// selected tab.
TZynCBAWeaponItem* TFormEDCBAWeapon::Weapon(int32_t slot) const
{
    const TZynAnimation2Item* record = FPage.Record();
    return record ? record->Weapons->FindItem(CBASlotId(FUi->TabControl->TabIndex(), slot)) : nullptr;
}

void TFormEDCBAWeapon::ShowRecord()
{
    // The setText calls below would otherwise reach EditChange and be written to the record as if
    // typed.
    const TUpdatingGuard updating(FPage.Updating);
    const TZynAnimation2Item* record = FPage.Record();
    const TZynBattleMyCharacterItem* hands[] = {
        record ? record->Poses->FindItem(kEDCBAWeaponRightHandPose) : nullptr,
        record ? record->Poses->FindItem(kEDCBAWeaponLeftHandPose) : nullptr,
    };
    TCorviaSheet* handSheets[] = {&RightHand, &LeftHand};
    for (int hand = 0; hand < 2; ++hand) {
        // A missing hand pose clears its sheet, so the hand of the record shown before does not
        // linger.
        if (hands[hand])
            LoadCBAStrip(*handSheets[hand], hands[hand]->PictureName, "BattleCharSet", hands[hand]->PictureIndex, kPoseCell);
        else
            handSheets[hand]->Clear();
    }
    const int32_t tab = FUi->TabControl->TabIndex();
    for (int32_t slot = 0; slot < kCBASlotCount; ++slot) {
        FBoxes[slot]->SetCaption(ToQString(Format("%02d", CBASlotId(tab, slot))));
        const TZynCBAWeaponItem* weapon = Weapon(slot);
        if (weapon) {
            FEdits[slot]->setText(ToQString(weapon->Name));
            LoadCBAStrip(Sheets[slot], weapon->PictureName, "BattleWeapon", weapon->PictureIndex, kWeaponCell);
        }
        FFrames[slot]->viewport()->update();
    }
    // setCurrentIndex does not emit activated, so ComboBox1Change is not run by this.
    FUi->ComboBox1->setCurrentIndex(EDCBAValues.HandMode);
    FollowStrips();
}

void TFormEDCBAWeapon::TabControlChange()
{
    try {
        FUi->TabControl->setFocus();
        EDCBAValues.WeaponTab = FUi->TabControl->TabIndex();
        ShowRecord();
    } catch (...) {
        // Puts the normal cursor back before the exception goes on to the caller.
        SetScreenCursor(crDefault);
        throw;
    }
}

void TFormEDCBAWeapon::ComboBox1Change()
{
    // The row is stored as a number and later cast to THandMode, so the rows of the box must keep
    // the order of that enum.
    EDCBAValues.HandMode = FUi->ComboBox1->currentIndex();
    update();
    // The mode alone can start or stop the counter: with eight empty weapon strips, only a visible
    // hand needs it.
    FollowStrips();
}

// Two hands share the right-hand strip. In the Hidden mode neither test holds, so the result is
// false even with both hand pictures loaded.
bool TFormEDCBAWeapon::HandShows() const
{
    const auto mode = static_cast<THandMode>(EDCBAValues.HandMode);
    return (mode == THandMode::Left && CBAStripShows(LeftHand)) ||
           ((mode == THandMode::Right || mode == THandMode::TwoHands) && CBAStripShows(RightHand));
}

void TFormEDCBAWeapon::FollowStrips()
{
    // Every strip here plays by the speed counter.
    FPage.FollowStrips(false, HandShows() || std::any_of(Sheets.begin(), Sheets.end(), CBAStripShows));
}

// A visible hand is drawn in all eight frames, so it makes each of them repaint, even those
// without a weapon picture.
void TFormEDCBAWeapon::StripsMoved(bool speed)
{
    if (!speed)
        return;
    const bool handShows = HandShows();
    for (int32_t slot = 0; slot < kCBASlotCount; ++slot)
        if (handShows || CBAStripShows(Sheets[slot]))
            FFrames[slot]->viewport()->update();
}

void TFormEDCBAWeapon::EditChange(int32_t slot)
{
    TZynCBAWeaponItem* weapon = Weapon(slot);
    if (FPage.Updating || !weapon)
        return;
    weapon->Name = ToStdString(FEdits[slot]->text());
    Modified();
}

void TFormEDCBAWeapon::ButtonClick(int32_t slot)
{
    TZynCBAWeaponItem* weapon = Weapon(slot);
    if (!weapon)
        return;
    TFormSelCBAWeapon picker(&FPage);
    // Without a choice in the picker nothing is reloaded or marked as modified.
    if (!ChooseCBAStrip(picker, weapon->PictureName, weapon->PictureIndex))
        return;
    LoadCBAStrip(Sheets[slot], weapon->PictureName, "BattleWeapon", weapon->PictureIndex, kWeaponCell);
    FFrames[slot]->viewport()->update();
    // The first picture of a tab may need the counter started, so this follows the reload of the
    // sheet.
    FollowStrips();
    Modified();
}

void TFormEDCBAWeapon::ScrollFramePaint(int32_t slot, QPainter& canvas)
{
    try {
        // One frame number serves hand and weapon, which keeps them in step.
        const int32_t frame = StripFrame(FPage.SpeedCounter);
        TCorviaSheet& sheet = Sheets[slot];
        TCorviaBoard board;
        board.SetSize(kWeaponCell, kWeaponCell);
        FillBoardRect(board, {0, 0, kWeaponCell, kWeaponCell}, sheet.HighPalette[0]);
        // For frame 1 the pose is cut from x = 48 and the weapon, below, from x = 64.
        const TRect pose = Bounds(kPoseCell * frame, 0, kPoseCell, kPoseCell);
        const auto mode = static_cast<THandMode>(EDCBAValues.HandMode);
        // The drawing order gives the depth: the left hand goes down before the weapon and is
        // covered by it, the right hand goes over it.
        if (mode == THandMode::Left)
            board.DrawSheet(kPoseOffset, kPoseOffset, LeftHand, pose);
        board.DrawSheet(0, 0, sheet, Bounds(kWeaponCell * frame, 0, kWeaponCell, kWeaponCell));
        if (mode == THandMode::Right || mode == THandMode::TwoHands)
            board.DrawSheet(kPoseOffset, kPoseOffset, RightHand, pose);
        DrawBoardTo(canvas, board, 0, 0);
    } catch (...) {
        // Handled here because an exception must not leave a paint handler and travel through Qt's
        // event code.
        HandleApplicationException(std::current_exception());
    }
}
