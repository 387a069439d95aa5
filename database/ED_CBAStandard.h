#pragma once
// "Poses": the 32 poses of the page's battle character set, eight a tab, each with its name
// (fixed for the first twelve), its picture strip or battle animation, and a moving preview.
#include <array>
#include <cstdint>
#include <memory>

#include "TOV_RT/CorviaSheet.h"
#include "database/DataBaseBase.h"
#include "database/ED_CBA.h"
#include "events/commands/AnimationPreview.h"

class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class TFakeGroupBox;
class TPreviewTimer;
class TScrollFrame;
class TZynBattleMyCharacterItem;
namespace Ui { class TFormEDCBAStandard; }

class TFormEDCBAStandard : public TFormDataBaseBase {
    Q_OBJECT

public:
    // Poses up to this one keep the names every set gives them.
    static constexpr int32_t kLastFixedName = 12;

    explicit TFormEDCBAStandard(TFormEDCBA& page);
    ~TFormEDCBAStandard() override;

    // The eight slots afresh from the page's record.
    void ShowRecord() override;
    // The pose of a slot on the selected tab, nullptr without one.
    TZynBattleMyCharacterItem* Pose(int32_t slot) const;

    void TabControlChange();
    void EditChange(int32_t slot);
    // "Modifier", also a double click on the slot's frame: the pose picker.
    void ButtonClick(int32_t slot);
    // Plays the slots that show a battle animation on; repaints those whose picture changed.
    void Timer1Timer();
    // Repaints the slots whose strip plays by the counter that moved.
    void StripsMoved(bool speed);
    void ScrollFramePaint(int32_t slot, QPainter& canvas);

    // Each slot's strip, and its battle animation for a pose that shows one.
    std::array<TCorviaSheet, kCBASlotCount> Sheets;
    std::array<TAnimationPreview, kCBASlotCount> Previews;
    // Runs while a slot's battle animation moves on the screen.
    TPreviewTimer* Timer1;

private:
    void LoadSlot(int32_t slot);
    // The frame a slot showing a battle animation draws, 0 while it is black.
    int32_t ShownFrame(int32_t slot) const;
    // Timer1 runs while a slot's battle animation moves, the page's counters while a strip that
    // plays by them has a picture.
    void FollowPreviews();

    TFormEDCBA& FPage;
    std::array<bool, kCBASlotCount> FPainting;
    std::array<TFakeGroupBox*, kCBASlotCount> FBoxes;
    std::array<TScrollFrame*, kCBASlotCount> FFrames;
    std::array<QLabel*, kCBASlotCount> FPanels;
    std::array<QLineEdit*, kCBASlotCount> FEdits;
    std::array<QPushButton*, kCBASlotCount> FButtons;
    std::unique_ptr<Ui::TFormEDCBAStandard> FUi;
};
