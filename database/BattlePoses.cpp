/*
 * Plays the poses of one hero battle animation as a looping preview. Load fills a strip per pose
 * and rewinds Counter, and both the pose and its frame are then derived from Counter. The code
 * here only rewinds Counter; whoever owns the preview advances it.
 */
#include "database/BattlePoses.h"

#include <algorithm>

#include "TOV_RT/RecordNames.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/BoardCanvas.h"
#include "database/AnimationLoop.h"

TBattlePoses::TBattlePoses()
{
    for (std::unique_ptr<TCorviaSheet>& sheet : Sheets) {
        sheet = std::make_unique<TCorviaSheet>();
        sheet->SetSize(3 * kFrameSize, kFrameSize);
        sheet->Transparent = true;
    }
}

void TBattlePoses::Load(int32_t animation2Id)
{
    const auto* animation = static_cast<const TZynAnimation2Item*>(FindRecord(DBAnimation2, animation2Id));
    for (int32_t pose = 0; pose < kPoseCount; ++pose) {
        TCorviaSheet& sheet = *Sheets[pose];
        const TZynBattleMyCharacterItem* item =
            animation ? static_cast<const TZynBattleMyCharacterItem*>(animation->Poses->TCatalog::GetItem(pose)) : nullptr;
        FHasPicture[pose] = item && !item->PictureName.empty();
        // The strips lie 48 pixels apart in the picture file: PictureIndex 2 is read from y = 96.
        if (FHasPicture[pose])
            sheet.LoadFromFileAt(FindMaterialFile(item->PictureName, "BattleCharSet", PictureExtensions),
                                 {0, item->PictureIndex * kFrameSize}, false);
        else
            sheet.Clear();
    }
    Counter = 0;
}

int32_t TBattlePoses::CurrentPose()
{
    const int32_t pose = (Counter / 16) % kPoseCount;
    if (FHasPicture[pose])
        return pose;
    Counter = 0;
    return 0;
}

bool TBattlePoses::Moves() const
{
    // Stops at the first pose without a picture, because CurrentPose turns back there and the
    // later poses are not reached.
    for (int32_t pose = 0; pose < kPoseCount && FHasPicture[pose]; ++pose)
        if (ShowsPicture(*Sheets[pose]))
            return true;
    return false;
}

void TBattlePoses::Paint(QPainter& canvas)
{
    static constexpr int32_t kFrameX[] = {kFrameSize, 0, kFrameSize, 2 * kFrameSize};
    // CurrentPose may rewind Counter, so it has to run before the frame is taken from it. Counter
    // 35 gives pose 2 and frame index 3, the column at x = 96.
    const int32_t pose = CurrentPose();
    TCorviaBoard board;
    board.SetSize(kFrameSize, kFrameSize);
    const uint16_t background = Sheets[0]->HighPalette[0];
    for (int32_t y = 0; y < kFrameSize; ++y)
        std::fill_n(board.GetScanLine(y), kFrameSize, background);
    const int32_t frameX = kFrameX[Counter % 4];
    board.DrawSheet(0, 0, *Sheets[pose], {frameX, 0, frameX + kFrameSize, kFrameSize});
    DrawBoardTo(canvas, board, 0, 0);
}
