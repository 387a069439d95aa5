// The playback of the page of the battle animations: the frames and their effects in real time
// on the preview, while what the user does is thrown away.
#include "database/ED_Animation.h"

#include <QApplication>
#include <QTimer>

#include "TOV_RT/ZD_DataBase.h"
#include "controls/BoardCanvas.h"
#include "controls/ImageButton.h"
#include "controls/ImageListEx.h"
#include "controls/ScreenCursors.h"
#include "controls/ScrollFrame.h"
#include "platform/Numbers.h"
#include "shell/DataUnit.h"
#include "ui_ED_Animation.h"

// The timer fires as often as the event loop allows. Its interval sets no speed, since
// PlaybackTimerTimer works out from the clock which steps are due.
void TFormEDAnimation::SetUpPlayback()
{
    if (DataModule1)
        FUi->Button5->SetImages(DataModule1->ImageListEx1);
    FUi->Button5->SetImageIndex(22);
    PlaybackTimer = new QTimer(this);
    PlaybackTimer->setObjectName(QStringLiteral("PlaybackTimer"));
    PlaybackTimer->setInterval(1);
    connect(PlaybackTimer, &QTimer::timeout, this, &TFormEDAnimation::PlaybackTimerTimer);
    connect(FUi->Button5, &QPushButton::clicked, this, &TFormEDAnimation::Button5Click);
}

bool TFormEDAnimation::SwallowedByPlayback(QEvent& event) const
{
    switch (event.type()) {
    // Accepting the override tells Qt that the key is wanted as plain input, so no shortcut fires.
    // The KeyPress that follows is then swallowed below.
    case QEvent::ShortcutOverride:
        event.accept();
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        break;
    }
    return false;
}

void TFormEDAnimation::Button5Click()
{
    if (Playing() || !Record())
        return;
    SetScreenCursor(crHourGlass);
    FPlayBoard = std::make_unique<TCorviaBoard>();
    FPlayBoard->SetSize(kPreviewWidth, kPreviewHeight);
    Graphic.BuildFrameEffects(false);
    qApp->installEventFilter(this);
    FPlayStart = TickCount();
    // Playback starts kExtraSteps before frame 0. That first step is due at elapsed time 0, so the
    // direct call below draws it without waiting for the timer.
    FPlayStep = -kExtraSteps;
    FPlayedSteps = 0;
    PlaybackTimer->start();
    PlaybackTimerTimer();
}

void TFormEDAnimation::DrawPlaybackStep(int32_t step)
{
    TCorviaBoard& board = *FPlayBoard;
    const TPoint base = BasePoint();
    Graphic.ApplyScreenFlash(BackdropSheet, step);
    board.DrawSheet(0, 0, BackdropSheet, BackdropSheet.GetBoundsRect());
    // TargetSheet is shared with the still preview, which leaves its tone at 40, so each step sets
    // it to 100 before the flashes are applied.
    TargetSheet.ColorControl1->SetTone(100, 100, 100, 100, false);
    Graphic.ApplyTargetFlash(TargetSheet, step);
    Graphic.ApplyScreenFlash(TargetSheet, step);
    board.DrawSheet(base.X - TargetSheet.Width() / 2, base.Y - TargetSheet.Height() / 2, TargetSheet,
                    TargetSheet.GetBoundsRect());
    // The lead-in steps below 0 and the steps after the last frame show just the backdrop and the
    // target, with no cells or sound.
    if (step >= 0 && step < Record()->GetFrameCount()) {
        Graphic.PlayFrameSound(step);
        Graphic.DrawFrame(board, FOrigin.X, FOrigin.Y, step, Record()->Large != 0);
    }
}

void TFormEDAnimation::PlaybackTimerTimer()
{
    if (!Playing())
        return;
    try {
        const int64_t elapsed = TickCount() - FPlayStart;
        const int32_t last = Record()->GetFrameCount() + kExtraSteps - 1;
        bool drawn = false;
        // Step s is due at (s + kExtraSteps) * kStepTime. After a delay the loop draws all overdue
        // steps in order, so no sound or flash is skipped, and one viewport update serves them
        // together.
        while (FPlayStep <= last && elapsed >= int64_t{FPlayStep + kExtraSteps} * kStepTime) {
            DrawPlaybackStep(FPlayStep++);
            ++FPlayedSteps;
            drawn = true;
        }
        if (drawn)
            FUi->AnimationArea->viewport()->update();
        if (FPlayStep > last && elapsed >= int64_t{last + 1 + kExtraSteps} * kStepTime)
            EndPlayback();
    } catch (...) {
        // Without this the application-wide event filter would stay installed and go on swallowing
        // input after a failure.
        EndPlayback();
        throw;
    }
}

void TFormEDAnimation::EndPlayback()
{
    PlaybackTimer->stop();
    qApp->removeEventFilter(this);
    // With the play board gone, AnimationAreaPaint falls back to PreviewBoard, which is then
    // redrawn.
    FPlayBoard.reset();
    RepaintPreview();
    SetScreenCursor(crDefault);
}
