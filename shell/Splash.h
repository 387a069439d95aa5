#pragma once
// The splash window: the program's picture, borderless and above every window, centred on
// the screen while the main window is built. It hides itself at the first tick of its timer
// (the splash time of the editor's limits) and is kept, hidden, until the program ends: the
// about box copies its picture.
#include <memory>

#include <QWidget>

class QLabel;
class QTimer;
namespace Ui { class TFormSplash; }

class TFormSplash : public QWidget {
    Q_OBJECT

public:
    TFormSplash();
    ~TFormSplash() override;

    QLabel* ImageSplash;
    QTimer* Timer1;

    void Timer1Timer();

private:
    std::unique_ptr<Ui::TFormSplash> FUi;
};

// The one splash window while it exists, else null.
extern TFormSplash* FormSplash;
