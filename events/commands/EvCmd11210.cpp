#include "events/commands/EvCmd11210.h"

#include <algorithm>

#include <QPainter>
#include <QShowEvent>
#include <QTimer>

#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/ZD_Animation.h"
#include "TOV_RT/ZD_DataBase.h"
#include "TOV_RT/ZD_Event.h"
#include "controls/BoardCanvas.h"
#include "controls/OpaquePaint.h"
#include "events/EventCommands.h"
#include "events/commands/CommandDialogUtils.h"
#include "platform/GlobalReset.h"
#include "platform/Numbers.h"
#include "ui_EvCmd11210.h"

namespace {

enum : uint8_t { kAxisTop = 0, kAxisCentre = 1, kAxisBottom = 2 };
constexpr uint8_t kScopeOneEnemy = 0;
constexpr int32_t kShowLead = 10;
constexpr int32_t kChoiceLead = 2;

TEvCmd11210Values Remembered;
const GlobalResetEntry kReset([] { Remembered = {}; });
const TCommandDialogRegistration kRegistration(kCmdShowAnimation, &MakeCommandDialog<TFormEvCmd11210>);

}  // namespace

int32_t PreviewLoopLength(int32_t frameCount) { return frameCount + std::max(5, std::min(frameCount, 20)); }

TPoint PreviewBasePoint(const TZynAnimationItem& animation, int32_t width, int32_t height)
{
    TPoint base{width, height};
    if (animation.Scope == kScopeOneEnemy) {
        if (animation.Anchor == kAxisTop)
            base.Y -= height / 2;
        else if (animation.Anchor == kAxisBottom)
            base.Y += height / 2;
    }
    return base;
}

TFormEvCmd11210::TFormEvCmd11210(QWidget* owner)
    : TFormEvCmdBase(owner, kCmdShowAnimation),
      AnimationTimer(new QTimer(this)),
      FUi(std::make_unique<Ui::TFormEvCmd11210>()),
      FSelector(*this),
      FTargets(nullptr)
{
    FUi->setupUi(this);
    FTargets = TTargetList(FUi->ComboBox2);
    AnimationTimer->setObjectName(QStringLiteral("AnimationTimer"));
    AnimationTimer->setInterval(kFrameInterval);

    FSelector.OnRefresh([this] {
        SelectRecord(FUi->ComboBox1, FValues.Animation);
        Renderer.SetAnimation(DBAnimation ? DBAnimation->FindItem(FValues.Animation) : nullptr, false, false);
        FTargets.Select(FValues.Target);
    });
    FSelector.CheckBox(FUi->CheckBox1, FValues.Wait);
    FSelector.CheckBox(FUi->CheckBox2, FValues.FullScreen);
    connect(FUi->ComboBox1, &QComboBox::activated, this, &TFormEvCmd11210::ComboBox1Change);
    connect(FUi->ComboBox2, &QComboBox::activated, this, &TFormEvCmd11210::ComboBox2Change);
    connect(AnimationTimer, &QTimer::timeout, this, &TFormEvCmd11210::AnimationTimerTimer);
    connect(FUi->AnimationArea, &TOpaquePaintBox::OnPaint, this, &TFormEvCmd11210::AnimationAreaPaint);
    ConnectCommandButtons(this, FUi->ButtonOk, FUi->ButtonCancel, FUi->ButtonHelp, [this] { ButtonOkClick(); });
}

TFormEvCmd11210::~TFormEvCmd11210() = default;

void TFormEvCmd11210::showEvent(QShowEvent* event)
{
    TFormEvCmdBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TFormEvCmd11210::FormShow()
{
    FillRecordList(FUi->ComboBox1, DBAnimation);
    FTargets.Fill(CharacterTargets(), Map, EventId, Event);
    FValues = Remembered;
    FValues.Wait = SharedCommandValues.LastWait;
    if (Lines->Count() > 0) {
        const TZynEventScriptLine& line = *Lines->GetLine(0);
        FValues.Animation = line.GetParam(0);
        FValues.Target = line.GetParam(1);
        FValues.Wait = line.GetParam(2) != 0;
        FValues.FullScreen = line.GetParam(3) != 0;
    }
    FSelector.Refresh();
    RestartPreview(kShowLead);
    AnimationTimer->start();
}

void TFormEvCmd11210::RestartPreview(int32_t lead)
{
    Frame = -lead;
    StartTime = TickCount() + int64_t{lead} * kFrameInterval;
}

void TFormEvCmd11210::ComboBox1Change(int index)
{
    if (FSelector.Updating())
        return;
    FValues.Animation = index + 1;
    RestartPreview(kChoiceLead);
    FSelector.Refresh();
}

void TFormEvCmd11210::ComboBox2Change(int index)
{
    if (!FSelector.Updating())
        FValues.Target = FTargets.ValueAt(index);
}

void TFormEvCmd11210::AnimationTimerTimer()
{
    if (!Renderer.Item)
        return;
    const int64_t now = TickCount();
    Frame = static_cast<int32_t>(Clamp<int64_t>((now - StartTime) / kFrameInterval, INT32_MIN, INT32_MAX));
    if (Frame >= PreviewLoopLength(Renderer.Item->GetFrameCount())) {
        Frame = 0;
        StartTime = now;
    }
    FUi->AnimationArea->update();
}

void TFormEvCmd11210::AnimationAreaPaint(QPainter& canvas)
{
    const int32_t width = FUi->AnimationArea->width();
    const int32_t height = FUi->AnimationArea->height();
    TZynAnimationItem* animation = Renderer.Item;
    if (animation && Frame >= 0 && Frame < animation->GetFrameCount()) {
        try {
            const TPoint base = PreviewBasePoint(*animation, width, height);
            TCorviaSheet screen;
            screen.SetSize(2 * width, 2 * height);
            screen.Clear();
            TCorviaBoard board;
            board.SetSize(2 * width, 2 * height);
            Renderer.ApplyScreenFlash(screen, Frame);
            board.DrawSheet(0, 0, screen, screen.GetBoundsRect());
            Renderer.DrawFrame(board, base.X, base.Y, Frame, animation->Large != 0);
            StretchDrawBoardTo(canvas, board, {0, 0, width, height});
            return;
        } catch (const std::exception&) {
        }
    }
    canvas.fillRect(0, 0, width, height, Qt::black);
}

void TFormEvCmd11210::ButtonOkClick()
{
    Remembered = FValues;
    SharedCommandValues.LastWait = FValues.Wait;
    WriteCommandLine(*Lines, kCmdShowAnimation,
                     {FValues.Animation, FValues.Target, FValues.Wait ? 1 : 0, FValues.FullScreen ? 1 : 0});
}
