#pragma once
// The main window's minimise and restore animation. On this desktop the window manager
// animates both and plays their sounds, so the component only takes its place on the window.
#include <QObject>

class QWidget;

class TFormAnimator : public QObject {
public:
    explicit TFormAnimator(QWidget* owner);
};
