/*
 * Keeps the timer in step with two flags, shown and moving, by watching the preview's show and
 * hide events.
 */
#include "database/PreviewTimer.h"

#include <QEvent>
#include <QWidget>

TPreviewTimer::TPreviewTimer(QWidget* preview, const char* name, int interval)
    : QTimer(preview), FShown(preview->isVisible())
{
    setObjectName(QString::fromLatin1(name));
    setInterval(interval);
    preview->installEventFilter(this);
}

void TPreviewTimer::SetMoving(bool moving)
{
    FMoving = moving;
    Follow();
}

bool TPreviewTimer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
        FShown = event->type() == QEvent::Show;
        Follow();
    }
    return QTimer::eventFilter(watched, event);
}

void TPreviewTimer::Follow()
{
    // A running timer is left alone, because start() would begin its interval again and put off
    // the next tick.
    if (FMoving && FShown) {
        if (!isActive())
            start();
    } else {
        stop();
    }
}
