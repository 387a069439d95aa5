/*
 * Shows a small picture centred on the primary screen until one timer tick hides it, and publishes
 * itself through FormSplash while it lives.
 */
#include "shell/Splash.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "platform/EditorLimits.h"
#include "ui_Splash.h"

TFormSplash* FormSplash = nullptr;

TFormSplash::TFormSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FUi(std::make_unique<Ui::TFormSplash>())
{
    FUi->setupUi(this);
    ImageSplash = FUi->ImageSplash;
    setFixedSize(512, 256);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // On a 1920 by 1080 screen at the origin, the top left corner lands at (704, 412).
        QRect place(QPoint(), size());
        place.moveCenter(screen->geometry().center());
        move(place.topLeft());
    }
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(EditorLimits().SplashTime);
    connect(Timer1, &QTimer::timeout, this, &TFormSplash::Timer1Timer);
    Timer1->start();
    FormSplash = this;
}

TFormSplash::~TFormSplash()
{
    // A later splash may have taken over the pointer, which must then stay.
    if (FormSplash == this)
        FormSplash = nullptr;
}

void TFormSplash::Timer1Timer()
{
    hide();
    // The timer repeats by default.
    Timer1->stop();
}
