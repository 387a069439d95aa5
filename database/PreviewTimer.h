#pragma once
// The timer of an animated preview: it runs only while the preview shows on the screen and what
// it draws moves, so a still, hidden or minimised preview costs no wake-ups.
#include <QTimer>

class QWidget;

class TPreviewTimer : public QTimer {
public:
    // Named Name, ticking every Interval ms, owned by Preview, whose showing and hiding it follows.
    TPreviewTimer(QWidget* preview, const char* name, int interval);

    // Whether what the timer drives changes from tick to tick; it stops while not.
    void SetMoving(bool moving);
    bool Moving() const { return FMoving; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow();

    bool FMoving = false;
    // A window minimised leaves its widgets visible, but hides them on the screen.
    bool FShown;
};
