/*
 * Lets the user pick one pose of the page's record and choose whether it shows its picture strip
 * or a battle animation, with a preview of each. The selected row lives in EDCBAValues.ExtraPose,
 * and Pose() looks the pose up afresh from it on each call. KindClick and ComboBox4Change write to
 * the pose, then call ShowRecord, which reloads both previews and decides whether AnimationTimer
 * or one of the page's counters has to run. Their ticks lead to repaint requests, and the two
 * paint handlers draw from Sheet and Preview.
 */
#include "database/ED_CBAExtra.h"

#include <QComboBox>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>

#include "TOV_RT/Routines.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/BoardCanvas.h"
#include "controls/ScrollFrame.h"
#include "database/AnimationLoop.h"
#include "database/BattleScene.h"
#include "database/PreviewTimer.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/qt/QtStrings.h"
#include "shell/RecordBoxes.h"
#include "ui_ED_CBAExtra.h"

namespace {

constexpr int32_t kCell = 48;
// Any other Kind is treated as a picture strip.
constexpr int32_t kAnimationKind = 1;

}  // namespace

TFormEDCBAExtra::TFormEDCBAExtra(TFormEDCBA& page)
    : TFormDataBaseBase(&page), FPage(page), FUi(std::make_unique<Ui::TFormEDCBAExtra>())
{
    FUi->setupUi(this);
    // Three frames side by side: 144 by 48 pixels.
    Sheet.SetSize(3 * kCell, kCell);
    Sheet.Transparent = true;
    for (TScrollFrame* frame : {FUi->ScrollFrame1, FUi->AnimationArea}) {
        frame->HorzScrollBar().SetVisible(false);
        frame->VertScrollBar().SetVisible(false);
        frame->SetOpaque(true);
    }
    if (const TZynAnimation2Item* record = FPage.Record())
        for (int32_t id = 1; id <= TZynAnimation2Item::kPoseCount; ++id) {
            // A missing pose still gets an empty row, so that row n keeps standing for pose n + 1,
            // as Pose() expects.
            const TZynBattleMyCharacterItem* pose = record->Poses->FindItem(id);
            FUi->ListBox1->addItem(pose ? ToQString(pose->Name) : QString());
        }
    FillRecordBox(FUi->ComboBox4, DBAnimation);

    connect(FUi->ListBox1, &QListWidget::currentRowChanged, this, &TFormEDCBAExtra::ListBox1Click);
    ConnectRadios({FUi->RadioButton1, FUi->RadioButton2}, [this](int32_t tag) { KindClick(tag); });
    // Qt emits activated only for a choice by the user, so ShowRecord can set the box without
    // coming back here.
    connect(FUi->ComboBox4, &QComboBox::activated, this, &TFormEDCBAExtra::ComboBox4Change);
    connect(FUi->ScrollFrame1, &TScrollFrame::OnPaint, this, &TFormEDCBAExtra::ScrollFrame1Paint);
    connect(FUi->AnimationArea, &TScrollFrame::OnPaint, this, &TFormEDCBAExtra::AnimationAreaPaint);
    connect(&FPage, &TFormEDCBA::StripsMoved, this, &TFormEDCBAExtra::StripsMoved);
    // Has to exist before ShowRecord below, which dereferences it.
    AnimationTimer = new TPreviewTimer(this, "AnimationTimer", TAnimationPreview::kFrameInterval);
    connect(AnimationTimer, &QTimer::timeout, this, &TFormEDCBAExtra::AnimationTimerTimer);
    ShowRecord();
}

TFormEDCBAExtra::~TFormEDCBAExtra() = default;

// ExtraPose is a row counted from 0 while pose ids start at 1: row 4 finds pose 5.
TZynBattleMyCharacterItem* TFormEDCBAExtra::Pose() const
{
    const TZynAnimation2Item* record = FPage.Record();
    return record ? record->Poses->FindItem(EDCBAValues.ExtraPose + 1) : nullptr;
}

void TFormEDCBAExtra::ShowRecord()
{
    // setCurrentRow below can emit currentRowChanged; ListBox1Click returns while Updating is set,
    // which keeps it from calling ShowRecord again from inside.
    const TUpdatingGuard updating(FPage.Updating);
    FPage.FixedCounter = 0;
    Preview.Restart(0);
    const TZynBattleMyCharacterItem* pose = Pose();
    FUi->ListBox1->setCurrentRow(EDCBAValues.ExtraPose);
    const int32_t kind = pose ? pose->Kind : 0;
    CheckRadio({FUi->RadioButton1, FUi->RadioButton2}, kind);
    FUi->ComboBox4->setEnabled(kind == kAnimationKind);
    ShowRecordId(FUi->ComboBox4, pose ? pose->AnimationId : 0);
    if (pose)
        LoadCBAStrip(Sheet, pose->PictureName, "BattleCharSet", pose->PictureIndex, kCell);
    else
        Sheet.Clear();
    Preview.SetAnimation(pose ? pose->AnimationId : 0);
    // The timer runs while the area shows an animation that moves, the page's counter that the
    // pose plays by while the pose shows its strip.
    const bool showsAnimation = pose && pose->Kind == kAnimationKind;
    AnimationTimer->SetMoving(showsAnimation && AnimationMoves(Preview.Renderer));
    const bool stripMoves = pose && !showsAnimation && CBAStripShows(Sheet);
    const bool bySpeed = pose && TFormEDCBA::PlaysAtSpeed(pose->Id);
    // At most one of the two arguments is true, since a pose plays by one counter or the other.
    FPage.FollowStrips(stripMoves && !bySpeed, stripMoves && bySpeed);
    FUi->ScrollFrame1->viewport()->update();
    FUi->AnimationArea->viewport()->update();
}

void TFormEDCBAExtra::ListBox1Click()
{
    const int row = FUi->ListBox1->currentRow();
    // The row is -1 when the list has no current item.
    if (FPage.Updating || row < 0)
        return;
    EDCBAValues.ExtraPose = row;
    ShowRecord();
}

void TFormEDCBAExtra::KindClick(int32_t tag)
{
    TZynBattleMyCharacterItem* pose = Pose();
    if (FPage.Updating || !pose)
        return;
    pose->Kind = tag;
    ShowRecord();
    Modified();
}

void TFormEDCBAExtra::ComboBox4Change()
{
    TZynBattleMyCharacterItem* pose = Pose();
    if (FPage.Updating || !pose)
        return;
    pose->AnimationId = ChosenRecordId(FUi->ComboBox4, pose->AnimationId);
    ShowRecord();
    Modified();
}

// The shown frame is compared before and after the tick, so a step from one black frame number to
// another costs no repaint.
void TFormEDCBAExtra::AnimationTimerTimer()
{
    const int32_t shown = ShownFrame();
    if (Preview.Tick() && ShownFrame() != shown)
        FUi->AnimationArea->viewport()->update();
}

// A frame counts only while the pose is of the animation kind and the number lies inside the
// animation: with 10 frames, 0 to 9 are drawn and 10 gives -1.
int32_t TFormEDCBAExtra::ShownFrame() const
{
    const TZynBattleMyCharacterItem* pose = Pose();
    const TZynAnimationItem* animation = Preview.Renderer.Item;
    return pose && pose->Kind == kAnimationKind && animation && Preview.Frame >= 0 &&
                   Preview.Frame < animation->GetFrameCount()
               ? Preview.Frame
               : -1;
}

void TFormEDCBAExtra::StripsMoved(bool speed)
{
    const TZynBattleMyCharacterItem* pose = Pose();
    if (pose && pose->Kind != kAnimationKind && TFormEDCBA::PlaysAtSpeed(pose->Id) == speed && CBAStripShows(Sheet))
        FUi->ScrollFrame1->viewport()->update();
}

void TFormEDCBAExtra::ScrollFrame1Paint(QPainter& canvas)
{
    // Cleared by the first exception, after which this preview stays unpainted instead of failing
    // at each repaint; the animation area has its own flag.
    if (!FPosePainting)
        return;
    try {
        const TZynBattleMyCharacterItem* pose = Pose();
        TCorviaBoard board;
        board.SetSize(kCell, kCell);
        FillBoardRect(board, {0, 0, kCell, kCell}, Sheet.HighPalette[0]);
        if (pose && pose->Kind != kAnimationKind) {
            // Frame 2 of the strip starts at x = 96 and is cut out as 96 to 144.
            const int32_t left = kCell * StripFrame(FPage.PoseCounter(pose->Id));
            board.DrawSheet(0, 0, Sheet, {left, 0, left + kCell, kCell});
        }
        DrawBoardTo(canvas, board, 0, 0);
    } catch (const std::exception&) {
        FPosePainting = false;
    }
}

void TFormEDCBAExtra::AnimationAreaPaint(QPainter& canvas)
{
    if (!FAnimationPainting)
        return;
    try {
        const TScrollFrame* area = FUi->AnimationArea;
        const int32_t width = area->ClientWidth(), height = area->ClientHeight();
        TZynAnimationItem* animation = Preview.Renderer.Item;
        // From here on ShownFrame has vouched for a non-null animation, which the centre
        // calculation below dereferences.
        if (ShownFrame() < 0) {
            canvas.fillRect(0, 0, width, height, Qt::black);
            return;
        }
        PaintAnimationFrame(canvas, Preview.Renderer, Preview.Frame, width, height, width / 2,
                            AnimationCentreY(*animation, height / 2, height / 2), {0, 0, width, height});
    } catch (const std::exception&) {
        FAnimationPainting = false;
    }
}
