#pragma once
// "Veuillez patienter...": the modal window that keeps the editor inert while another program
// (the game player of a test play or a battle test) runs, and closes by itself when it ends.
#include <memory>

#include "shell/ZynBase.h"

class QAction;
class QActionGroup;
class QSocketNotifier;
class QTimer;
class TProcess;
namespace Ui {
class TFormProcessWait;
}

class TFormProcessWait : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormProcessWait(QWidget* owner);
    ~TFormProcessWait() override;

    // The program waited for; set by the caller before showing. None counts as ended.
    TProcess* Process = nullptr;

    // Asks every 50 ms whether the program has ended, where the system cannot tell the window
    // when it ends.
    QTimer* Timer1;
    QActionGroup* ActionList1;
    QAction* Action_AltF4;

    // Once the program has ended, the editor comes to the front and the window closes with OK.
    void Timer1Timer();
    void Action_AltF4Execute();

    // The window closes only once the program has ended.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Stops listening for the program's end.
    void StopWaiting();

    std::unique_ptr<Ui::TFormProcessWait> FUi;
    // Readable once the program has ended, while the window shows.
    int FEndDescriptor = -1;
    QSocketNotifier* FEndNotifier = nullptr;
    bool FEnded = false;
};
