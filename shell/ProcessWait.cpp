/*
 * Holds a modal window open until a started program ends. Showing it begins the watch, through a
 * system descriptor where there is one and otherwise a timer; both lead to Timer1Timer, which
 * accepts the dialog once the program has ended. Until then reject and closeEvent refuse to close
 * it. Process must be set before the window is shown and stay valid while it waits.
 */
#include "shell/ProcessWait.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QShowEvent>
#include <QSocketNotifier>
#include <QTimer>

#include <sys/syscall.h>
#include <unistd.h>

#include "platform/Process.h"
#include "platform/qt/DialogSize.h"
#include "ui_ProcessWait.h"

namespace {

// A descriptor that becomes readable when the program of that id ends, -1 where the system has
// none to give.
int OpenEndDescriptor(pid_t pid)
{
#ifdef SYS_pidfd_open
    // A kernel without this call answers -1, which showEvent takes as the sign to use the timer.
    return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
    return -1;
#endif
}

}  // namespace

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

TFormProcessWait::~TFormProcessWait() { StopWaiting(); }

void TFormProcessWait::showEvent(QShowEvent* event)
{
    TFormZynBase::showEvent(event);
    // A descriptor already held is not opened again, which would leak it. With no process, or one
    // already ended, the timer starts and its first tick closes the window.
    if (Process && FEndDescriptor < 0 && Process->IsRunning())
        FEndDescriptor = OpenEndDescriptor(Process->Pid());
    if (FEndDescriptor >= 0) {
        if (!FEndNotifier) {
            FEndNotifier = new QSocketNotifier(FEndDescriptor, QSocketNotifier::Read, this);
            connect(FEndNotifier, &QSocketNotifier::activated, this, &TFormProcessWait::Timer1Timer);
        }
    } else {
        Timer1->start();
    }
}

void TFormProcessWait::hideEvent(QHideEvent* event)
{
    StopWaiting();
    TFormZynBase::hideEvent(event);
}

void TFormProcessWait::StopWaiting()
{
    Timer1->stop();
    if (FEndNotifier) {
        // It may be the one calling.
        FEndNotifier->setEnabled(false);
        FEndNotifier->deleteLater();
        FEndNotifier = nullptr;
    }
    // Closed only after the notifier is disabled, so it never watches a number the system may hand
    // out again. Resetting to -1 makes repeated calls harmless: ending, hiding and destruction all
    // come here.
    if (FEndDescriptor >= 0)
        ::close(FEndDescriptor);
    FEndDescriptor = -1;
}

void TFormProcessWait::Timer1Timer()
{
    if (Process && Process->IsRunning())
        return;
    StopWaiting();
    if (QWidget* owner = parentWidget()) {
        owner->window()->raise();
        owner->window()->activateWindow();
    }
    // Set before accept, so that reject and closeEvent no longer hold the window open.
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
