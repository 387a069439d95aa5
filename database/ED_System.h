#pragma once
// The page of the system settings ("Système"): the vehicles' graphics, the title and game-over
// screens, the starting party, the system music and sounds, the system graphic and the screen
// transitions. The vehicle previews walk.
#include <array>
#include <cstdint>
#include <memory>

#include "TOV_RT/CorviaSheet.h"
#include "database/DataBaseBase.h"

class QComboBox;
class QPainter;
class TPreviewTimer;
class TDashBox;
class TSystemSlotBoxes;
namespace Ui { class TFormEDSystem; }

class TFormEDSystem : public TFormDataBaseBase {
    Q_OBJECT

public:
    static constexpr int32_t kPartySlots = 4;
    static constexpr int32_t kMusicCount = 8;
    static constexpr int32_t kSoundCount = 12;
    static constexpr int32_t kTransitionCount = 6;

    explicit TFormEDSystem(QWidget* owner);
    ~TFormEDSystem() override;

    // Every music and sound box shows its name.
    void UpdateControls() override;

    // The four party boxes afresh from the record's party.
    void FillParty();
    void PartyChange(int32_t slot);
    void TransitionChange(int32_t tag);
    // "Modifier" of the raft (0), the ship (1) or the airship (2).
    void VehicleClick(int32_t tag);
    void ButtonBClick();
    void ButtonCClick();
    void ButtonGClick();
    void MusicClick(int32_t tag);
    void SoundClick(int32_t tag);
    void LoadPictures();
    void Timer1Timer();

    const TSystemSlotBoxes& PartyBoxes() const { return *FPartyBoxes; }

    // One character of each vehicle's character set.
    std::array<TCorviaSheet, 3> VehicleSheets;
    TCorviaSheet TitleSheet;
    TCorviaSheet GameOverSheet;
    TCorviaSheet SystemSheet;
    // Ticks of Timer1 since the page was made; it runs while a vehicle shows a picture.
    int32_t Ticks = 0;
    TPreviewTimer* Timer1;

private:
    std::array<TDashBox*, kMusicCount> MusicBoxes() const;
    std::array<TDashBox*, kSoundCount> SoundBoxes() const;
    std::array<QComboBox*, kTransitionCount> TransitionBoxes() const;
    void PaintVehicle(QPainter& canvas, int32_t tag);
    void PaintScreen(QPainter& canvas, TCorviaSheet& sheet);
    void PaintSystem(QPainter& canvas);
    void RepaintPreviews();

    bool FUpdating = false;
    std::unique_ptr<TSystemSlotBoxes> FPartyBoxes;
    std::unique_ptr<Ui::TFormEDSystem> FUi;
};
