#pragma once
// Draws a battle animation of the database frame by frame, with the flashes its effects put on
// the target and on the screen, optionally mirrored left-right, and plays its frame sounds.
#include <cstdint>
#include <string>
#include <vector>

#include "TOV_RT/CorviaSheet.h"
#include "platform/Geometry.h"

class TZynAnimationItem;

// A flash on one frame: colour on the 5-bit scale and strength, 0 to 31 each.
struct TZynFlashEntry {
    int32_t Red = 0;
    int32_t Green = 0;
    int32_t Blue = 0;
    int32_t Strength = 0;
    friend bool operator==(const TZynFlashEntry&, const TZynFlashEntry&) = default;
};

class TZynAnimationGraphic {
public:
    TZynAnimationGraphic();
    TZynAnimationGraphic(const TZynAnimationGraphic&) = delete;
    TZynAnimationGraphic& operator=(const TZynAnimationGraphic&) = delete;

    // Item may be null. Loads its picture and builds the flash tables (zeroed with ClearOnly).
    void SetAnimation(TZynAnimationItem* item, bool mirror, bool clearOnly);
    // Nothing for the name already loaded. Outside the editor a failed load raises; inside it
    // the sheets stay empty.
    void LoadPicture(const std::string& name);
    // Tables of frame count + 10 entries; each flash effect fades over six frames.
    void BuildFrameEffects(bool clearOnly);
    TColor GetTransparentColor() const;
    void ResetEffects();
    // Frame is 0-based; outside the table the colour control is reset.
    void ApplyTargetFlash(TCorviaSheet& sheet, int32_t frame) const;
    void ApplyScreenFlash(TCorviaSheet& sheet, int32_t frame) const;

    // Picture cell Cell of the current sheet at (X, Y), unscaled.
    void DrawCellPicture(TCorviaBoard& board, int32_t x, int32_t y, int32_t cell, bool large);
    // A 128-pixel picture cell scaled into the 96 x 96 square at (X, Y).
    void DrawLargeCellSmall(TCorviaBoard& board, int32_t x, int32_t y, int32_t cell);
    // Cell Cell of the 0-based frame Frame centred at (X, Y) plus its offsets, zoomed and toned.
    void DrawCell(TCorviaBoard& board, int32_t x, int32_t y, int32_t frame, int32_t cell, bool screenFlash,
                  bool large);
    // Every shown cell of the frame, in order, with the screen flash.
    void DrawFrame(TCorviaBoard& board, int32_t x, int32_t y, int32_t frame, bool large);
    // The sounds of the effects on the 0-based frame Frame.
    void PlayFrameSound(int32_t frame) const;

    TZynAnimationItem* Item = nullptr;  // not owned
    std::string PictureName;
    TCorviaSheet Sheet;
    TCorviaSheet MirrorSheet;  // every cell mirrored in place
    std::vector<TZynFlashEntry> TargetFlash;
    std::vector<TZynFlashEntry> ScreenFlash;
    bool Mirror = false;

private:
    TCorviaSheet& CurrentSheet() { return Mirror ? MirrorSheet : Sheet; }
};
