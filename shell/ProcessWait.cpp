#include "shell/ProcessWait.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QShowEvent>
#include <QTimer>

#include "platform/Process.h"
#include "platform/qt/DialogSize.h"
#include "ui_ProcessWait.h"

TFormProcessWait::TFormProcessWait(QWidget* owner) : TFormZynBase(owner), FUi(std::make_unique<Ui::TFormProcessWait>())
{
    FUi->setupUi(this);
    // A fixed frame without system menu, so without close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    FixSizeToLayout(this, QSize(120, 48));

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &TFormProcessWait::Timer1Timer);

    ActionList1 = new QActionGroup(this);
    ActionList1->setObjectName("ActionList1");
    ActionList1->setExclusive(false);
    Action_AltF4 = FUi->Action_AltF4;
    ActionList1->addAction(Action_AltF4);
    addAction(Action_AltF4);
    connect(Action_AltF4, &QAction::triggered, this, &TFormProcessWait::Action_AltF4Execute);
}

TFormProcessWait::~TFormProcessWait() = default;

void TFormProcessWait::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    Timer1->start();
}

void TFormProcessWait::hideEvent(QHideEvent* event)
{
    Timer1->stop();
    TFormZynBase::hideEvent(event);
}

void TFormProcessWait::Timer1Timer()
{
    if (Process && Process->IsRunning())
        return;
    Timer1->stop();
    if (QWidget* owner = parentWidget()) {
        owner->window()->raise();
        owner->window()->activateWindow();
    }
    FEnded = true;
    accept();
}

// Takes Alt+F4 away from the window: it does nothing.
void TFormProcessWait::Action_AltF4Execute() {}

void TFormProcessWait::reject()
{
    if (FEnded)
        TFormZynBase::reject();
}

void TFormProcessWait::closeEvent(QCloseEvent* event)
{
    if (FEnded)
        TFormZynBase::closeEvent(event);
    else
        event->ignore();
}
