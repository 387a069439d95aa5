/*
 * Edits a battle animation command and plays a looping preview of it. FormShow builds the target
 * list and turns the stored target into a list position, FValues.Target; UpdateControls shows that
 * position, and ButtonOkClick turns it back into a stored target and a hero flag. A timer that
 * runs while the dialog is shown advances FPreview, whose frames are painted in the scroll area.
 */
#include "events/commands/EvCmd13260.h"

#include <QHideEvent>
#include <QPainter>
#include <QShowEvent>
#include <QTimer>

#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "TOV_RT/ZD_MonGroup.h"
#include "controls/ScrollFrame.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "events/commands/EvCmdSelector.h"
#include "platform/GlobalReset.h"
#include "platform/qt/QtStrings.h"
#include "shell/KeptFlag.h"
#include "shell/QtRoutines.h"
#include "shell/RecordBoxes.h"
#include "ui_EvCmd13260.h"

namespace {

// The same number as kWholeParty: in a stored line, the hero flag in parameter 3 tells the two
// apart.
constexpr int32_t kAllEnemies = -1;
constexpr int32_t kWholeParty = -1;  // the hero target of the party
constexpr size_t kHeroFlagParamCount = 4;  // older lines target monsters only
constexpr int32_t kPauseAtOpen = 10;
constexpr int32_t kPauseAtChange = 2;
constexpr int kAreaWidth = 176;
constexpr int kAreaHeight = 101;

TEvCmd13260Values EvCmd13260Remembered;
const GlobalResetEntry kEvCmd13260Reset([] { EvCmd13260Remembered = {}; });
const TCommandDialogRegistration kEvCmd13260Registration(kCmdBattleAnimation, &MakeCommandDialog<TFormEvCmd13260>);

int32_t MemberCount(const TZynMonGroupItem* troop) { return troop ? troop->Members->Count() : 0; }

}  // namespace

TFormEvCmd13260::TFormEvCmd13260(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdBattleAnimation),
      FUi(std::make_unique<Ui::TFormEvCmd13260>()),
      FAnimationTimer(new QTimer(this))
{
    FUi->setupUi(this);
    SetFontHeight(this, 10);
    TScrollFrame* area = FUi->AnimationArea;
    area->setFixedSize(kAreaWidth, kAreaHeight);
    area->HorzScrollBar().SetVisible(false);
    area->VertScrollBar().SetVisible(false);
    connect(area, &TScrollFrame::OnPaint, this, &TFormEvCmd13260::AnimationAreaPaint);
    FAnimationTimer->setObjectName("AnimationTimer");
    FAnimationTimer->setInterval(TAnimationPreview::kFrameInterval);
    connect(FAnimationTimer, &QTimer::timeout, this, &TFormEvCmd13260::AnimationTimerTimer);

    connect(FUi->ComboBox1, &QComboBox::activated, this, [this] {
        if (FUpdating)
            return;
        FValues.Animation = ChosenRecordId(FUi->ComboBox1, FValues.Animation);
        FPreview.Restart(kPauseAtChange);
        UpdateControls();
    });
    // Row 0 is all the enemies, so the target is one less than the row: row 0 gives -1 and row 1
    // gives member 0.
    connect(FUi->ComboBox2, &QComboBox::activated, this, [this](int row) {
        if (!FUpdating)
            FValues.Target = row - 1;
    });
    FWaitBox = std::make_unique<TKeptFlag>(FUi->CheckBox1, FWait, TFlagSet::WhenOne, FUpdating);
    // A remembered animation counts as usable while the list still has a row with its id.
    FRemembered.Watch(FValues.Animation, [this](int32_t id) { return FUi->ComboBox1->findData(id) >= 0; });
    // A row of the list, which begins with "Tous les ennemis" (-1).
    FRemembered.Watch(FValues.Target, [this](int32_t target) {
        return target >= kAllEnemies && target < FUi->ComboBox2->count() - 1;
    });
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd13260::~TFormEvCmd13260() = default;

void TFormEvCmd13260::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (event->spontaneous())
        return;
    // The values are loaded before the timer starts, so the first tick already works on the chosen
    // animation.
    FormShow();
    FAnimationTimer->start();
}

void TFormEvCmd13260::hideEvent(QHideEvent* event)
{
    FAnimationTimer->stop();
    TFormEvCmdBase::hideEvent(event);
}

void TFormEvCmd13260::FormShow()
{
    FillRecordList(FUi->ComboBox1, DBAnimation);
    QComboBox* targets = FUi->ComboBox2;
    FillMemberNames(targets, Troop);
    // Inserted after the members are filled in, this moves them down one row. With three members,
    // rows 1 to 3 are the members, row 4 the party and row 5 the first hero.
    targets->insertItem(0, ToQString("Tous les ennemis"));
    targets->addItem(ToQString("Equipe entière"));
    if (DBPlayer)
        for (int32_t i = 0; i < DBPlayer->Count(); ++i)
            targets->addItem(ToQString(DBPlayer->GetItem(i)->Name), DBPlayer->GetItem(i)->Id);

    FRemembered.Recall(FValues, EvCmd13260Remembered);
    // The wait flag is shared through SharedCommandValues, so it is loaded apart from the dialog's
    // own remembered values.
    FWait = SharedCommandValues.LastWait;
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Animation = line.GetParam(0);
        FValues.Target = line.GetParam(1);
        // A hero target's row is worked out from today's members and heroes: the row stored in
        // p4 moves when members are added or removed. A hero no row stands for is no row, which
        // gives the first member.
        FHeroFlag = line.Params.size() >= kHeroFlagParamCount ? line.GetParam(3) : 0;
        if (FHeroFlag != 0) {
            // Hero rows carry the hero's id as data. With three members, a hero found at row 6
            // becomes target 5; one not found becomes -2, which UpdateControls replaces with 0.
            const int heroRow = targets->findData(line.GetParam(1));
            FValues.Target =
                line.GetParam(1) == kWholeParty ? MemberCount(Troop) : heroRow >= 0 ? heroRow - 1 : kAllEnemies - 1;
        }
        FWait = line.GetParam(2);
    }
    UpdateControls();
    FPreview.Restart(kPauseAtOpen);
}

void TFormEvCmd13260::UpdateControls()
{
    FRemembered.Refresh([this] {
        // While this is set, the handlers of both lists leave FValues alone.
        const TUpdatingGuard updating(FUpdating);
        // Set once the list has its row, so that the preview shows the animation selected.
        SelectRecord(FUi->ComboBox1, FValues.Animation);
        FPreview.SetAnimation(FValues.Animation);
        QComboBox* targets = FUi->ComboBox2;
        // With three members and two heroes the list has 7 rows, so valid targets run from -1 to
        // 5; anything else would select a row that does not exist.
        if (FValues.Target < kAllEnemies || FValues.Target >= targets->count() - 1)
            FValues.Target = 0;
        targets->setCurrentIndex(FValues.Target + 1);
        FWaitBox->Show();
    });
}

void TFormEvCmd13260::AnimationTimerTimer()
{
    // Repaints when Tick reports a change, not at each timeout.
    if (FPreview.Tick())
        FUi->AnimationArea->viewport()->update();
}

void TFormEvCmd13260::AnimationAreaPaint(QPainter& canvas)
{
    FPreview.Paint(canvas, FUi->AnimationArea->ClientWidth(), FUi->AnimationArea->ClientHeight());
}

void TFormEvCmd13260::ButtonOkClick()
{
    FRemembered.Remember(EvCmd13260Remembered, FValues);
    RememberWait(*FWaitBox);
    const int32_t members = MemberCount(Troop);
    const int32_t r = FValues.Target;
    const bool hero = r >= members;
    // With three members, target 2 is stored as 2, target 3 as -1 for the party, and target 4 as
    // the id held by row 5.
    const int32_t target = !hero ? r : r == members ? kWholeParty : FUi->ComboBox2->itemData(r + 1).toInt();
    // The flag read is kept while it still says the same.
    const int32_t heroFlag = hero == (FHeroFlag != 0) ? FHeroFlag : hero ? 1 : 0;
    WriteCommandLine(*Lines, kCmdBattleAnimation, {FValues.Animation, target, FWait, heroFlag, r});
}
