/*
 * Shows eight poses of the page's record at a time, each slot with its name and a moving preview,
 * and lets the user rename a pose or pick its picture. A slot number indexes all the arrays, and
 * Pose(slot) turns it into a record item through the selected tab. ShowRecord fills the controls
 * and calls LoadSlot for each slot, then FollowPreviews starts or stops Timer1 and the page's
 * counters to suit what is loaded. Ticks arrive in Timer1Timer for battle animations and in
 * StripsMoved for strips, and both repaint just the slots concerned.
 */
#include "database/ED_CBAStandard.h"

#include <algorithm>

#include <QLabel>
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
#include "database/AnimationLoop.h"
#include "database/BattleScene.h"
#include "database/CBASlots.h"
#include "database/PreviewTimer.h"
#include "database/SelCBAStandard.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/Numbers.h"
#include "platform/qt/QtStrings.h"
#include "ui_ED_CBAStandard.h"

namespace {

constexpr int32_t kEDCBAStandardCell = 48;
// Poses of this Kind preview a battle animation; those of any other Kind preview their strip.
constexpr int32_t kEDCBAStandardAnimationKind = 1;

}  // namespace

TFormEDCBAStandard::TFormEDCBAStandard(TFormEDCBA& page)
    : TFormDataBaseBase(&page), FPage(page), FUi(std::make_unique<Ui::TFormEDCBAStandard>())
{
    FUi->setupUi(this);
    FPainting.fill(true);
    // The order in each of these arrays is the slot order, so one index must reach the box, frame,
    // panel, edit and button of the same slot.
    FBoxes = {FUi->GroupBox1, FUi->GroupBox2, FUi->GroupBox3, FUi->GroupBox4,
              FUi->GroupBox5, FUi->GroupBox6, FUi->GroupBox7, FUi->GroupBox8};
    FFrames = {FUi->ScrollFrame1, FUi->ScrollFrame2, FUi->ScrollFrame3, FUi->ScrollFrame4,
               FUi->ScrollFrame5, FUi->ScrollFrame6, FUi->ScrollFrame7, FUi->ScrollFrame8};
    FPanels = {FUi->Panel1, FUi->Panel2, FUi->Panel3, FUi->Panel4, FUi->Panel5, FUi->Panel6, FUi->Panel7, FUi->Panel8};
    FEdits = {FUi->Edit1, FUi->Edit2, FUi->Edit3, FUi->Edit4, FUi->Edit5, FUi->Edit6, FUi->Edit7, FUi->Edit8};
    FButtons = {FUi->Button1, FUi->Button2, FUi->Button3, FUi->Button4,
                FUi->Button5, FUi->Button6, FUi->Button7, FUi->Button8};
    for (int32_t slot = 0; slot < kCBASlotCount; ++slot) {
        Sheets[slot].SetSize(3 * kEDCBAStandardCell, kEDCBAStandardCell);
        Sheets[slot].Transparent = true;
        // The callbacks capture slot by value because the loop variable is gone by the time they
        // run.
        SetUpCBASlot(
            this, {FFrames[slot], FEdits[slot], FButtons[slot]},
            [this, slot](QPainter& canvas) { ScrollFramePaint(slot, canvas); }, [this, slot] { ButtonClick(slot); },
            [this, slot] { EditChange(slot); });
    }
    connect(FUi->TabControl, &TTabControl::OnChange, this, &TFormEDCBAStandard::TabControlChange);
    connect(&FPage, &TFormEDCBA::StripsMoved, this, &TFormEDCBAStandard::StripsMoved);
    // Has to exist before the first ShowRecord, which reaches it through FollowPreviews.
    Timer1 = new TPreviewTimer(this, "Timer1", TAnimationPreview::kFrameInterval);
    connect(Timer1, &QTimer::timeout, this, &TFormEDCBAStandard::Timer1Timer);
    // The tab is restored before ShowRecord because Pose() and the slot captions read the tab
    // index.
    SetUpCBASlotTabs(FUi->TabControl, EDCBAValues.PoseTab);
    ShowRecord();
}

TFormEDCBAStandard::~TFormEDCBAStandard() = default;

// The result depends on the selected tab, so the same slot gives another pose after a tab change;
// callers fetch it anew instead of keeping the pointer.
TZynBattleMyCharacterItem* TFormEDCBAStandard::Pose(int32_t slot) const
{
    const TZynAnimation2Item* record = FPage.Record();
    return record ? record->Poses->FindItem(CBASlotId(FUi->TabControl->TabIndex(), slot)) : nullptr;
}

void TFormEDCBAStandard::ShowRecord()
{
    // setText below emits change signals, and EditChange must not take them for typing and write
    // the text back to the record.
    const TUpdatingGuard updating(FPage.Updating);
    const int32_t tab = FUi->TabControl->TabIndex();
    for (int32_t slot = 0; slot < kCBASlotCount; ++slot) {
        const int32_t id = CBASlotId(tab, slot);
        FBoxes[slot]->SetCaption(ToQString(Format("%02d", id)));
        const TZynBattleMyCharacterItem* pose = Pose(slot);
        const QString name = pose ? ToQString(pose->Name) : QString();
        // Pose 12 shows its name on the panel, pose 13 in the edit. The hidden one of the two is
        // emptied, so no name from another tab stays behind in it.
        const bool fixed = id <= kLastFixedName;
        FPanels[slot]->setVisible(fixed);
        FEdits[slot]->setVisible(!fixed);
        FPanels[slot]->setText(fixed ? name : QString());
        FEdits[slot]->setText(fixed ? QString() : name);
        LoadSlot(slot);
    }
    FollowPreviews();
}

// Has to follow each LoadSlot, since a new picture or animation can change whether anything still
// moves.
void TFormEDCBAStandard::FollowPreviews()
{
    // Slots that show a strip do not count here, because LoadSlot gives their previews animation
    // 0.
    Timer1->SetMoving(std::any_of(Previews.begin(), Previews.end(),
                                  [](const TAnimationPreview& preview) { return AnimationMoves(preview.Renderer); }));
    bool moves[2] = {false, false};  // by the fixed counter, by the speed one
    for (int32_t slot = 0; slot < kCBASlotCount; ++slot) {
        const TZynBattleMyCharacterItem* pose = Pose(slot);
        // Kind is tested before the sheet: LoadSlot leaves the old strip in Sheets for an
        // animation pose, and that strip must not keep a counter running.
        if (pose && pose->Kind != kEDCBAStandardAnimationKind && CBAStripShows(Sheets[slot]))
            moves[TFormEDCBA::PlaysAtSpeed(pose->Id)] = true;
    }
    FPage.FollowStrips(moves[0], moves[1]);
}

// Loads either the animation or the strip, by the pose's Kind. A slot without a pose gets
// animation 0 and a cleared sheet, so nothing from the previous tab or record is drawn.
void TFormEDCBAStandard::LoadSlot(int32_t slot)
{
    const TZynBattleMyCharacterItem* pose = Pose(slot);
    TAnimationPreview& preview = Previews[slot];
    if (pose && pose->Kind == kEDCBAStandardAnimationKind) {
        preview.SetAnimation(pose->AnimationId);
        preview.Restart(0);
    } else {
        preview.SetAnimation(0);
        if (pose)
            LoadCBAStrip(Sheets[slot], pose->PictureName, "BattleCharSet", pose->PictureIndex, kEDCBAStandardCell);
        else
            Sheets[slot].Clear();
    }
    FFrames[slot]->viewport()->update();
}

void TFormEDCBAStandard::TabControlChange()
{
    try {
        FUi->TabControl->setFocus();
        EDCBAValues.PoseTab = FUi->TabControl->TabIndex();
        ShowRecord();
    } catch (...) {
        // Puts the normal cursor back whatever was thrown, then lets the exception go on to the
        // caller.
        SetScreenCursor(crDefault);
        throw;
    }
}

void TFormEDCBAStandard::EditChange(int32_t slot)
{
    TZynBattleMyCharacterItem* pose = Pose(slot);
    // Poses 1 to 12 are refused here as well as having their edit hidden, so their names cannot
    // change by this path.
    if (FPage.Updating || !pose || pose->Id <= kLastFixedName)
        return;
    pose->Name = ToStdString(FEdits[slot]->text());
    Modified();
}

void TFormEDCBAStandard::ButtonClick(int32_t slot)
{
    TZynBattleMyCharacterItem* pose = Pose(slot);
    if (!pose)
        return;
    TFormSelCBAStandard picker(&FPage);
    // Without a choice in the picker the slot and the record's modified state stay as they are.
    if (!ChooseCBAStrip(picker, pose->PictureName, pose->PictureIndex))
        return;
    LoadSlot(slot);
    FollowPreviews();
    Modified();
}

// Ticks only the slots whose pose is of the animation kind. The shown frame is compared before and
// after, so a slot that stays black is not repainted.
void TFormEDCBAStandard::Timer1Timer()
{
    for (int32_t slot = 0; slot < kCBASlotCount; ++slot) {
        const TZynBattleMyCharacterItem* pose = Pose(slot);
        if (!pose || pose->Kind != kEDCBAStandardAnimationKind)
            continue;
        const int32_t shown = ShownFrame(slot);
        if (Previews[slot].Tick() && ShownFrame(slot) != shown)
            FFrames[slot]->viewport()->update();
    }
}

// Frame 0 counts as black here: of an animation with 10 frames, 1 to 9 are drawn, and anything
// else gives 0.
int32_t TFormEDCBAStandard::ShownFrame(int32_t slot) const
{
    const TAnimationPreview& preview = Previews[slot];
    const TZynAnimationItem* animation = preview.Renderer.Item;
    return animation && preview.Frame >= 1 && preview.Frame < animation->GetFrameCount() ? preview.Frame : 0;
}

// PlaysAtSpeed tells which counter a pose follows; slots on the other counter, with an animation
// or with an empty strip have nothing new to draw.
void TFormEDCBAStandard::StripsMoved(bool speed)
{
    for (int32_t slot = 0; slot < kCBASlotCount; ++slot) {
        const TZynBattleMyCharacterItem* pose = Pose(slot);
        if (pose && pose->Kind != kEDCBAStandardAnimationKind &&
            TFormEDCBA::PlaysAtSpeed(pose->Id) == speed && CBAStripShows(Sheets[slot]))
            FFrames[slot]->viewport()->update();
    }
}

void TFormEDCBAStandard::ScrollFramePaint(int32_t slot, QPainter& canvas)
{
    // Each slot has its own flag, so an exception while painting one leaves the other seven
    // previews working.
    if (!FPainting[slot])
        return;
    try {
        const TZynBattleMyCharacterItem* pose = Pose(slot);
        if (pose && pose->Kind == kEDCBAStandardAnimationKind) {
            TAnimationPreview& preview = Previews[slot];
            if (ShownFrame(slot) > 0)
                PaintAnimationFrame(canvas, preview.Renderer, preview.Frame, kEDCBAStandardCell, kEDCBAStandardCell, kEDCBAStandardCell / 2, kEDCBAStandardCell / 2,
                                    {0, 0, kEDCBAStandardCell, kEDCBAStandardCell});
            else
                canvas.fillRect(0, 0, kEDCBAStandardCell, kEDCBAStandardCell, Qt::black);
            return;
        }
        TCorviaSheet& sheet = Sheets[slot];
        TCorviaBoard board;
        board.SetSize(kEDCBAStandardCell, kEDCBAStandardCell);
        // The sheet is drawn transparent, so this colour shows through wherever the strip has no
        // picture, and fills the whole cell without a pose.
        FillBoardRect(board, {0, 0, kEDCBAStandardCell, kEDCBAStandardCell}, sheet.HighPalette[0]);
        if (pose) {
            // The pose's counter picks the frame: frame 1 is cut from x = 48 to 96.
            const int32_t left = kEDCBAStandardCell * StripFrame(FPage.PoseCounter(pose->Id));
            board.DrawSheet(0, 0, sheet, {left, 0, left + kEDCBAStandardCell, kEDCBAStandardCell});
        }
        DrawBoardTo(canvas, board, 0, 0);
    } catch (const std::exception&) {
        FPainting[slot] = false;
    }
}
