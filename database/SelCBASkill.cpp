/*
 * Lets the user choose, for one skill and one hero at a time, the pose, the movement and the
 * after-images used in battle, and previews the pose in a battle scene. Prepare must run first: it
 * selects a hero, which sets Hero and Entry, and the edit handlers then write straight into that
 * entry of the skill. UpdateControls reloads the pose after a hero is chosen and restarts its
 * playback. Two timers advance the counters the paint handlers read, one for poses cut from a
 * sheet, the other for poses that are animations.
 */
#include "database/SelCBASkill.h"

#include <QComboBox>
#include <QPainter>
#include <QRadioButton>
#include <QTimer>

#include "TOV_RT/Routines.h"
#include "TOV_RT/RuntimeData.h"
#include "TOV_RT/ZD_DataBase.h"
#include "controls/BoardCanvas.h"
#include "controls/ScrollFrame.h"
#include "controls/SmartListBox.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "platform/Numbers.h"
#include "platform/qt/QtStrings.h"
#include "shell/DataBaseUtils.h"
#include "ui_SelCBASkill.h"

namespace {

constexpr int kPoseInterval = 200;
constexpr int kSelCBASkillFrameInterval = 33;
constexpr int32_t kSelCBASkillCell = 48;
constexpr int32_t kToTheTarget = 3;

// The hero list's position, for the whole run.
TDataListPosition SelCBASkillPosition;
// Registers a function that puts the remembered position back to its defaults, since it outlives
// the dialog.
const GlobalResetEntry kSelCBASkillReset([] { SelCBASkillPosition = {}; });

void SelCBASkillSetUpFrame(TScrollFrame* frame)
{
    frame->HorzScrollBar().SetVisible(false);
    frame->VertScrollBar().SetVisible(false);
    frame->SetOpaque(true);
}

}  // namespace

// Both timers start here, before Prepare has set a hero. Their ticks are harmless until then
// because Pose() gives nullptr while Hero or Entry is missing.
TFormSelCBASkill::TFormSelCBASkill(QWidget* owner)
    : TFormDataBaseBase(owner), FUi(std::make_unique<Ui::TFormSelCBASkill>())
{
    FUi->setupUi(this);
    SelCBASkillSetUpFrame(FUi->MainArea);
    SelCBASkillSetUpFrame(FUi->ScrollFrame1);
    // Three frames across and eight poses down: 144 by 384 pixels.
    PoseSheet.SetSize(3 * kSelCBASkillCell, 8 * kSelCBASkillCell);
    PoseSheet.Transparent = true;
    FUi->DataList->SetOwnerDraw(true);
    FUi->DataList->SetItemHeight(12);
    FitRecordList(FUi->DataList);
    if (DBPlayer)
        FillList(FUi->DataList, *DBPlayer);
    FillGroupList(FUi->ComboBox5, BattleSceneValues.GroupRow);

    connect(FUi->DataList, &TCustomListBox::OnClick, this, &TFormSelCBASkill::DataListClick);
    connect(FUi->ComboBox2, &QComboBox::activated, this, &TFormSelCBASkill::ComboBox2Change);
    connect(FUi->ComboBox3, &QComboBox::activated, this, &TFormSelCBASkill::ComboBox3Change);
    ConnectRadios({FUi->RadioButton3, FUi->RadioButton4}, [this](int32_t tag) { AfterImagesClick(tag); });
    connect(FUi->ComboBox5, &QComboBox::activated, this, &TFormSelCBASkill::ComboBox5Change);
    connect(FUi->ButtonChangeBackdrop, &QPushButton::clicked, this, &TFormSelCBASkill::ButtonChangeBackdropClick);
    connect(FUi->MainArea, &TScrollFrame::OnPaint, this, &TFormSelCBASkill::MainAreaPaint);
    connect(FUi->ScrollFrame1, &TScrollFrame::OnPaint, this, &TFormSelCBASkill::ScrollFrame1Paint);
    connect(FUi->ButtonOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(FUi->ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(kPoseInterval);
    connect(Timer1, &QTimer::timeout, this, &TFormSelCBASkill::Timer1Timer);
    Timer1->start();
    AnimationTimer = new QTimer(this);
    AnimationTimer->setObjectName(QStringLiteral("AnimationTimer"));
    AnimationTimer->setInterval(kSelCBASkillFrameInterval);
    connect(AnimationTimer, &QTimer::timeout, this, &TFormSelCBASkill::AnimationTimerTimer);
    AnimationTimer->start();
}

TFormSelCBASkill::~TFormSelCBASkill()
{
    SelCBASkillPosition = {ListTopIndex(FUi->DataList), FUi->DataList->ItemIndex()};
}

// Call once for a dialog: a second call could add the extra movement row again. The selected row
// comes from the skill's ShownHero, while only the scroll position comes from the previous dialog.
void TFormSelCBASkill::Prepare(TZynSkillItem& skill)
{
    Skill = &skill;
    // This row has to exist before DataListClick selects the stored movement, since a combo box
    // shows no selection for an index beyond its rows.
    if (skill.Target == 0 || skill.Target == 1)
        FUi->ComboBox3->addItem(QStringLiteral("Se dirige vers la cible"));
    Scene.SetUpWindow();
    Scene.LoadGroup(FUi->ComboBox5->currentIndex());
    Scene.LoadBackdrop();
    int32_t row = skill.ShownHero;
    // The skill may remember a row the hero list no longer has; the first hero is shown then, with
    // the list scrolled to its top.
    if (row >= FUi->DataList->count()) {
        row = 0;
        SelCBASkillPosition.TopIndex = 0;
    }
    RestoreListPosition(FUi->DataList, SelCBASkillPosition.TopIndex, row);
    // Needs Skill to be set already, as the handler returns without it.
    DataListClick();
    UpdateControls();
}

// Looks the pose up afresh on each call from the hero's set and the entry's pose index, so a
// changed entry takes effect at once. Callers must handle nullptr.
TZynBattleMyCharacterItem* TFormSelCBASkill::Pose() const
{
    return Hero && Entry ? PoseAt(Animation2At(Hero->Animation2Id), Entry->Pose) : nullptr;
}

// Does nothing for an invalid row or the hero already shown. Otherwise it makes the hero current
// and stores the row in the skill, so that the next dialog opens on it.
void TFormSelCBASkill::DataListClick()
{
    const int row = FUi->DataList->ItemIndex();
    TZynPlayerItem* hero = DBPlayer && row >= 0 && row < DBPlayer->Count() ? DBPlayer->GetItem(row) : nullptr;
    if (!hero || hero == Hero || !Skill)
        return;
    Hero = hero;
    Skill->ShownHero = row;
    // The skills page completes the entries when it shows the skill; a dialog opened on an
    // older skill completes them itself rather than edit another hero's.
    while (Skill->Animations->Count() <= row)
        Skill->Animations->Append()->Reset();
    // Entries are matched to heroes by list row. With 2 entries and row 4, the loop above appends
    // three, so index 4 exists here.
    Entry = Skill->Animations->GetItem(row);
    RepairAnimation2(*Hero);
    {
        // While the guard lives, the edit handlers return early, so filling the controls can't
        // write half-loaded values into the entry.
        const TUpdatingGuard updating(Updating);
        QComboBox* poses = FUi->ComboBox2;
        poses->clear();
        if (const TZynAnimation2Item* set = Animation2At(Hero->Animation2Id))
            for (int32_t index = 0; index < set->Poses->Count(); ++index)
                poses->addItem(ToQString(set->Poses->TCatalog::GetItem(index)->Name));
        // Only after the rows are added, because clear() also drops the selection.
        poses->setCurrentIndex(Entry->Pose);
        FUi->ComboBox3->setCurrentIndex(Entry->Movement);
        // After-images need a movement, so an entry without one loses them as soon as its hero is
        // shown.
        if (Entry->Movement < 1)
            Entry->AfterImages = 0;
        CheckRadio({FUi->RadioButton3, FUi->RadioButton4}, Entry->AfterImages);
    }
    UpdateControls();
}

void TFormSelCBASkill::UpdateControls()
{
    if (!Entry)
        return;
    FUi->GroupBoxTrail->setEnabled(Entry->Movement > 0);
    Scene.LoadBackdrop();
    ReloadPose();
}

// Restarts playback from the first frame. Graphic gets an animation only for a pose of Kind 1 and
// nullptr otherwise, which stops AnimationTimerTimer and keeps DrawHero from drawing an old one.
void TFormSelCBASkill::ReloadPose()
{
    PoseCounter = 0;
    FrameIndex = 0;
    Start = TickCount();
    const TZynBattleMyCharacterItem* pose = Pose();
    PoseSheet.LoadFromFile(pose ? FindMaterialFile(pose->PictureName, "BattleCharSet", PictureExtensions) : "", false);
    Graphic.SetAnimation(pose && pose->Kind == 1 ? AnimationAt(pose->AnimationId) : nullptr, false, false);
    FUi->MainArea->viewport()->update();
    FUi->ScrollFrame1->viewport()->update();
}

void TFormSelCBASkill::ComboBox2Change()
{
    if (Updating || !Entry)
        return;
    Entry->Pose = FUi->ComboBox2->currentIndex();
    Modified();
}

void TFormSelCBASkill::ComboBox3Change()
{
    if (Updating || !Entry)
        return;
    Entry->Movement = FUi->ComboBox3->currentIndex();
    Modified();
}

void TFormSelCBASkill::AfterImagesClick(int32_t tag)
{
    if (Updating || !Entry)
        return;
    Entry->AfterImages = tag;
    Modified();
}

void TFormSelCBASkill::ComboBox5Change()
{
    const int row = FUi->ComboBox5->currentIndex();
    // The signal also comes when the user picks the current row again; the group needn't be
    // reloaded then.
    if (row == Scene.GroupRow())
        return;
    Scene.LoadGroup(row);
    FUi->MainArea->viewport()->update();
}

void TFormSelCBASkill::ButtonChangeBackdropClick()
{
    ChooseBackdrop(this);
    Scene.LoadBackdrop();
    FUi->MainArea->viewport()->update();
}

// The scene is repainted here only for sheet poses (Kind 0); AnimationTimerTimer repaints it for
// animations.
void TFormSelCBASkill::Timer1Timer()
{
    ++PoseCounter;
    FUi->ScrollFrame1->viewport()->update();
    const TZynBattleMyCharacterItem* pose = Pose();
    if (pose && pose->Kind == 0)
        FUi->MainArea->viewport()->update();
}

void TFormSelCBASkill::AnimationTimerTimer()
{
    const TZynBattleMyCharacterItem* pose = Pose();
    if (!pose || pose->Kind != 1 || !Graphic.Item)
        return;
    const int64_t now = TickCount();
    // The frame follows the elapsed time, not the number of ticks, so late ticks skip frames
    // instead of slowing the animation: 100 ms after Start gives frame 3. Reaching the frame count
    // starts the loop again from now.
    FrameIndex = static_cast<int32_t>((now - Start) / kSelCBASkillFrameInterval);
    if (FrameIndex >= Graphic.Item->GetFrameCount()) {
        FrameIndex = 0;
        Start = now;
    }
    FUi->MainArea->viewport()->update();
}

void TFormSelCBASkill::DrawHero()
{
    const TZynBattleMyCharacterItem* pose = Pose();
    if (!pose)
        return;
    if (pose->Kind == 0) {
        // The column cycles through the three frames and the row is the pose's picture index.
        // PoseCounter 4 and PictureIndex 2 give left 48 and top 96.
        const int32_t left = kSelCBASkillCell * (PoseCounter % 3), top = kSelCBASkillCell * pose->PictureIndex;
        // Half a cell is subtracted to centre the picture on the hero's point.
        Scene.Surface.DrawSheet(TBattleScene::kHeroX - kSelCBASkillCell / 2, TBattleScene::kHeroY - kSelCBASkillCell / 2, PoseSheet,
                                {left, top, left + kSelCBASkillCell, top + kSelCBASkillCell});
    } else if (const TZynAnimationItem* animation = Graphic.Item;
               animation && FrameIndex >= 0 && FrameIndex < animation->GetFrameCount()) {
        Graphic.DrawFrame(Scene.Surface, TBattleScene::kHeroX, TBattleScene::kHeroY, FrameIndex, animation->Large == 1);
    }
}

void TFormSelCBASkill::MainAreaPaint(QPainter& canvas)
{
    if (!FScenePainting)
        return;
    try {
        // Drawing order matters: the backdrop covers the previous frame, the members come over the
        // hero where they overlap, and Finish takes the completed surface to the canvas.
        Scene.DrawBackdrop();
        DrawHero();
        Scene.DrawMembers();
        Scene.Finish(canvas);
    } catch (const std::exception&) {
        // An exception must not escape into Qt's event handling. Painting stays off for the rest
        // of this dialog, so the timers don't repeat the failure on each tick.
        FScenePainting = false;
    }
}

void TFormSelCBASkill::ScrollFrame1Paint(QPainter& canvas)
{
    if (!FPosePainting)
        return;
    try {
        TCorviaBoard board;
        board.SetSize(kSelCBASkillCell, kSelCBASkillCell);
        // Fills the cell first, so the sheet's transparent pixels show this colour; without a pose
        // it is all that appears.
        FillBoardRect(board, {0, 0, kSelCBASkillCell, kSelCBASkillCell}, PoseSheet.HighPalette[0]);
        if (const TZynBattleMyCharacterItem* pose = Pose()) {
            const int32_t left = kSelCBASkillCell * StripFrame(PoseCounter), top = kSelCBASkillCell * pose->PictureIndex;
            board.DrawSheet(0, 0, PoseSheet, {left, top, left + kSelCBASkillCell, top + kSelCBASkillCell});
        }
        DrawBoardTo(canvas, board, 0, 0);
    } catch (const std::exception&) {
        FPosePainting = false;
    }
}
