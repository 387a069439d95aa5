/*
 * Draws the frames of a battle animation and plays their sounds. SetAnimation loads the picture
 * into a plain and a mirrored sheet and spreads the timings' flashes over two tables with one
 * entry per frame. Drawing then looks up a frame's cells, sets tone, flash and opacity on the
 * current sheet and draws each cell zoomed about its centre. Those settings stay on the sheet
 * after a draw until they are replaced or ResetEffects clears them. Frames count from 0 here but
 * from 1 in the stored timings.
 */
#include "TOV_RT/GR_Animation.h"

#include <algorithm>

#include "TOV_RT/EditorMode.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/SoundOutput.h"
#include "TOV_RT/ZD_Animation.h"
#include "platform/Numbers.h"

namespace {

constexpr int32_t kGridCells = 5;  // the picture is 5 x 5 cells
constexpr int32_t kSmallCell = 96;
constexpr int32_t kLargeCell = 128;
// Room in the flash tables for a fade that runs on past the last frame.
constexpr int32_t kExtraFrames = 10;
constexpr int32_t kFadeFrames = 6;
constexpr int32_t kFlashMax = 31;
// Centres further out than this draw nothing on any board; clamping keeps the sums in range.
constexpr int64_t kFarAway = 1 << 24;

int32_t CellSize(bool large) { return large ? kLargeCell : kSmallCell; }

// Sections past the picture (any stored value) give a rectangle outside every sheet.
TRect CellRect(int32_t cell, int32_t size)
{
    auto edge = [](int64_t value) { return static_cast<int32_t>(Clamp(value, -kFarAway, kFarAway)); };
    // With cells of 96 pixels, cell 7 is column 2 of row 1, so its corner is (192, 96).
    return Bounds(edge(int64_t(cell % kGridCells) * size), edge(int64_t(cell / kGridCells) * size), size, size);
}

// A frame outside the table clears the flash, so that none lingers once the table has run out.
void ApplyFlash(TCorviaColorControl& control, const std::vector<TZynFlashEntry>& table, int32_t frame)
{
    if (frame < 0 || static_cast<size_t>(frame) >= table.size()) {
        control.Reset(true);
        return;
    }
    const TZynFlashEntry& e = table[frame];
    control.SetFlash(e.Red, e.Green, e.Blue, e.Strength, true);
}

}  // namespace

TZynAnimationGraphic::TZynAnimationGraphic()
{
    for (TCorviaSheet* sheet : {&Sheet, &MirrorSheet}) {
        sheet->AutoSize = true;
        sheet->Transparent = true;
    }
}

void TZynAnimationGraphic::SetAnimation(TZynAnimationItem* item, bool mirror, bool clearOnly)
{
    // The item is set first: LoadPicture takes the folder and cell size from it, and
    // BuildFrameEffects the timings.
    Item = item;
    Mirror = mirror;
    LoadPicture(item ? item->PictureName : std::string());
    BuildFrameEffects(clearOnly);
}

void TZynAnimationGraphic::LoadPicture(const std::string& name)
{
    if (name == PictureName)
        return;
    PictureName = name;
    Sheet.Clear();
    MirrorSheet.Clear();
    if (Item) {
        try {
            const std::string_view folder = Item->Large ? "Battle2" : "Battle";
            const std::string fileName = InsideEditor() ? FindMaterialFile(name, folder, PictureExtensions)
                                                        : RequireMaterialFile(name, folder, PictureExtensions);
            if (!fileName.empty()) {
                Picture picture;
                LoadBitmapFile(picture, fileName);
                Sheet.LoadFromBitmap(picture, {0, 0});
                MirrorSheet.LoadFromBitmap(picture, {0, 0});
            }
        } catch (const std::exception&) {
            // In the editor a picture that fails to load does not stop the work on the animation;
            // elsewhere the error reaches the caller.
            if (!InsideEditor())
                throw;
        }
    }

    // Columns swapped, then the whole sheet flipped: every cell ends mirrored at its own place.
    const int32_t size = CellSize(Item && Item->Large);
    // The copy has to be opaque: MirrorSheet already holds the unmirrored picture, which would
    // show through wherever a copied cell is transparent.
    Sheet.Transparent = false;
    // Column 1, for example, is copied to column 3, and the flip brings it back to column 1,
    // mirrored.
    for (int32_t i = 0; i < kGridCells; ++i)
        MirrorSheet.Draw(i * size, 0, Sheet, Bounds((kGridCells - 1 - i) * size, 0, size, kGridCells * size));
    Sheet.Transparent = true;
    MirrorSheet.FlipHorizontal();
}

void TZynAnimationGraphic::BuildFrameEffects(bool clearOnly)
{
    if (!Item)
        return;
    const int64_t size = int64_t(Item->GetFrameCount()) + kExtraFrames;
    TargetFlash.assign(size, {});
    ScreenFlash.assign(size, {});
    // The tables are sized and blank by now, so the animation can be drawn without flashes.
    if (clearOnly)
        return;
    for (int32_t t = 0; t < Item->Timings->Count(); ++t) {
        const TZynAnimationTimingItem& timing = *Item->Timings->GetItem(t);
        std::vector<TZynFlashEntry>* table = timing.FlashTarget == 1   ? &TargetFlash
                                             : timing.FlashTarget == 2 ? &ScreenFlash
                                                                       : nullptr;
        if (!table)
            continue;
        // Stored values outside 0..31 are brought into it, as the tables hold.
        auto level = [](int64_t value) { return static_cast<int32_t>(Clamp<int64_t>(value, 0, kFlashMax)); };
        const int64_t first = timing.Frame;  // 1-based
        // A flash fills up to six entries, from its own frame on, and fades by a sixth of its
        // strength at each. Frame 3 with strength 12 gives entries 2 to 7 the strengths 14, 12,
        // 10, 8, 6 and 4; results above 31 are cut to 31. Where two timings overlap on one target,
        // the later one in the list replaces the earlier, without mixing.
        for (int64_t j = std::max<int64_t>(first - 1, 0); j <= first + kFadeFrames - 2 && j < size; ++j) {
            const int64_t strength = int64_t(timing.FlashStrength) * (first - j + kFadeFrames) / kFadeFrames;
            (*table)[j] = {level(timing.FlashRed), level(timing.FlashGreen), level(timing.FlashBlue), level(strength)};
        }
    }
}

TColor TZynAnimationGraphic::GetTransparentColor() const
{
    const TPaletteEntry& e = Sheet.Palette[0];
    return RgbToColor(e.Red, e.Green, e.Blue);
}

void TZynAnimationGraphic::ResetEffects()
{
    // Both sheets are reset, whichever is current, and each palette is updated once, after both of
    // its controls.
    for (TCorviaSheet* sheet : {&Sheet, &MirrorSheet}) {
        sheet->Opacity = 255;
        sheet->ColorControl1->Reset(false);
        sheet->ColorControl2->Reset(false);
        sheet->UpdatePalette();
    }
}

void TZynAnimationGraphic::ApplyTargetFlash(TCorviaSheet& sheet, int32_t frame) const
{
    ApplyFlash(*sheet.ColorControl1, TargetFlash, frame);
}

void TZynAnimationGraphic::ApplyScreenFlash(TCorviaSheet& sheet, int32_t frame) const
{
    ApplyFlash(*sheet.ColorControl2, ScreenFlash, frame);
}

void TZynAnimationGraphic::DrawCellPicture(TCorviaBoard& board, int32_t x, int32_t y, int32_t cell, bool large)
{
    board.DrawSheet(x, y, CurrentSheet(), CellRect(cell, CellSize(large)));
}

void TZynAnimationGraphic::DrawLargeCellSmall(TCorviaBoard& board, int32_t x, int32_t y, int32_t cell)
{
    // The section is cut at the large size of 128 pixels and shrunk to 96.
    board.StretchDrawSheet(Bounds(x, y, kSmallCell, kSmallCell), CurrentSheet(), CellRect(cell, kLargeCell));
}

void TZynAnimationGraphic::DrawCell(TCorviaBoard& board, int32_t x, int32_t y, int32_t frame, int32_t cell,
                                    bool screenFlash, bool large)
{
    // A cell's Visible flag is not looked at here: DrawFrame tests it, so a direct call draws
    // hidden cells too.
    if (!Item || frame < 0 || cell < 0)
        return;
    const TZynAnimationPatternItem* pattern = Item->Frames->GetItem(frame);
    const TZynAnimationCellItem* item = pattern ? pattern->Cells->GetItem(cell) : nullptr;
    if (!item)
        return;
    TCorviaSheet& sheet = CurrentSheet();
    auto near = [](int64_t value) { return static_cast<int32_t>(Clamp(value, -kFarAway, kFarAway)); };
    // Mirroring reverses the offset as well as the picture: a cell at X 30 lands 30 pixels left of
    // the given point.
    const int32_t centerX = near(Mirror ? int64_t(x) - item->X : int64_t(x) + item->X);
    const int32_t centerY = near(int64_t(y) + item->Y);

    // All cells share the sheet, so both controls and the opacity are set for each one; otherwise
    // the previous cell's would carry over.
    if (screenFlash)
        ApplyScreenFlash(sheet, frame);
    else
        sheet.ColorControl2->Reset(true);
    // Tones combine into 0..200 anyway; bringing stored values into it first keeps sums in range.
    auto tone = [](int32_t percent) { return Clamp(percent, 0, 200); };
    sheet.ColorControl1->SetTone(tone(item->Red), tone(item->Green), tone(item->Blue), tone(item->Saturation), true);
    // A transparency of 40 percent gives 60 * 255 / 100 = 153.
    sheet.Opacity = (100 - Clamp(item->Transparency, 0, 100)) * 255 / 100;

    const int32_t half = CellSize(large) / 2;
    // Half a cell each way makes the cell's middle the point that lands on the centre, so zooming
    // does not shift it. A zoom of 150 becomes the factor 1.5.
    board.DrawSheetZoomed(centerX, centerY, sheet, CellRect(item->Section, CellSize(large)), half, half,
                          item->Zoom / 100.0);
}

void TZynAnimationGraphic::DrawFrame(TCorviaBoard& board, int32_t x, int32_t y, int32_t frame, bool large)
{
    if (!Item || frame < 0)
        return;
    const TZynAnimationPatternItem* pattern = Item->Frames->GetItem(frame);
    if (!pattern)
        return;
    // Cells are drawn in list order, so a later one covers an earlier one where they overlap.
    for (int32_t i = 0; i < pattern->Cells->Count(); ++i) {
        if (pattern->Cells->GetItem(i)->Visible)
            DrawCell(board, x, y, frame, i, true, large);
    }
}

void TZynAnimationGraphic::PlayFrameSound(int32_t frame) const
{
    if (!Item)
        return;
    for (int32_t t = 0; t < Item->Timings->Count(); ++t) {
        const TZynAnimationTimingItem& timing = *Item->Timings->GetItem(t);
        // Frame 4 plays the timings stored with frame 5. The sum is made in 64 bits so that the
        // largest frame number cannot overflow. Several timings on one frame each start their
        // sound, and a sound whose file is not found is skipped silently.
        if (int64_t(timing.Frame) != int64_t(frame) + 1 || timing.Sound.Name == kNoSoundName)
            continue;
        const TZynSound& sound = timing.Sound;
        const std::string file = FindMaterialFile(sound.Name, "Sound", SoundExtensions);
        if (!file.empty())
            PlayGameSound(file, sound.Volume, sound.Tempo, sound.Balance);
    }
}
