#pragma once
// "Propriétés de la carte": the properties of one map and of its tree entry, edited as copies.
// The caller (the map tree pane) fills the fields, shows the dialog and, after OK, takes the
// entry's fields back and calls SaveToMap.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "TOV_RT/CorviaSheet.h"
#include "shell/ZynBase.h"

class QAbstractButton;
class QPainter;
class TEncounterList;
class TKeptDialValue;
class TOpaquePaintBox;
class TZynChipSetGraphic;
class TZynChipSetItem;
class TZynEncount;
class TZynMap;
class TZynMapTreeItem;
class TZynMusic;
namespace Ui {
class TFormEDMap;
}

class TFormEDMap : public TFormZynBase {
    Q_OBJECT

public:
    static constexpr int32_t kSlotCount = 9;

    explicit TFormEDMap(QWidget* owner);
    ~TFormEDMap() override;

    bool IsNew = true;
    int32_t MapId = 0;
    // The entry hangs directly under the root: it has no parent map to follow.
    bool TopLevel = false;

    // The tree entry's fields. Modes: 0 as the parent map, 1 set by an event / from the terrain
    // / allowed, 2 the given music / the given backdrop / forbidden.
    std::string Name;
    int32_t MusicMode = 0;
    const std::unique_ptr<TZynMusic> Music;
    int32_t BackdropMode = 0;
    std::string BackdropName;
    int32_t TeleportMode = 0;
    int32_t EscapeMode = 0;
    int32_t SaveMode = 0;
    const std::unique_ptr<TZynEncount> Encounters;
    int32_t EncounterRate = 25;

    // The map's fields.
    int32_t ChipSetId = 1;
    int32_t MapWidth = 20;
    int32_t MapHeight = 15;
    int32_t RepeatType = 0;
    bool PanoramaOn = false;
    std::string PanoramaName;
    bool PanoramaHScroll = false;
    bool PanoramaVScroll = false;
    bool PanoramaHAuto = false;
    int32_t PanoramaHSpeed = 0;
    int32_t PanoramaVSpeed = 0;
    bool PanoramaVAuto = false;
    bool GeneratorOn = false;
    int32_t GeneratorMode = 0;
    int32_t CorridorWidth = 0;
    int32_t RoomWidth = 4;
    int32_t RoomHeight = 2;
    bool WallAround = true;
    bool UseWallTop = true;
    bool UseFloorB = true;
    bool UseFloorC = true;
    bool UseObstacleB = true;
    bool UseObstacleC = true;
    // The palette column and row of each generator slot: 0 ceiling, 1 wall bottom, 2 wall top,
    // 3 to 5 floors A to C (lower tiles), 6 to 8 obstacles A to C (2 x 2 upper tiles).
    std::array<int32_t, kSlotCount> GeneratorChipX{};
    std::array<int32_t, kSlotCount> GeneratorChipY{};

    // For display.
    TZynChipSetItem* ChipSet = nullptr;
    const std::unique_ptr<TZynChipSetGraphic> ChipSetGraphic;
    std::array<TCorviaBoard, kSlotCount> SlotBoards;
    TCorviaSheet PanoramaSheet;

    // The tree entry's fields in and out. Out, the entry is a map, its music is reset unless
    // it is the given one (mode 2) and its backdrop name emptied unless given.
    void LoadFromEntry(TZynMapTreeItem& entry);
    void SaveToEntry(TZynMapTreeItem& entry) const;
    void LoadFromMap(TZynMap& map);
    // Writes the map's fields, the generator's tile values among them, and marks it modified.
    void SaveToMap(TZynMap& map);

    void FormShow();
    void UpdateControls();
    void LoadPanorama();
    void DrawGeneratorSlot(int32_t column, int32_t row, int32_t slot);
    void DrawGeneratorSlots();
    // The tile chooser of a slot; the panorama, music and backdrop pickers.
    void SlotDblClick(int32_t slot);
    void ButtonPanoramaClick();
    void DashBoxMusicClick();
    void DashBoxBackdropClick();
    // A size the user cut below what the edits could show asks first; No keeps the dialog open.
    void ButtonOkClick();
    void ButtonHelpClick();

    TEncounterList* EncounterList;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Whether a slot's preview shows its tiles: slots 2, 4, 5, 7 and 8 by their own box.
    bool SlotInUse(int32_t slot) const;
    void PaintSlot(int32_t slot, QPainter& canvas);
    void PaintPanorama(QPainter& canvas);
    void ConnectControls();

    std::unique_ptr<Ui::TFormEDMap> FUi;
    std::array<TOpaquePaintBox*, kSlotCount> FSlotPreviews{};
    std::unique_ptr<TKeptDialValue> FWidth;
    std::unique_ptr<TKeptDialValue> FHeight;
    // True while FormShow puts the fields into the controls.
    bool FUpdating = false;
};
