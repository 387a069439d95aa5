#pragma once
// The game font and project update: a two-page wizard over a project's player program. It
// changes the name of the font in which the game draws its texts, in the font block of the
// player build that the patcher knows, and can first replace an older player by the
// template beside the patcher.
#include <memory>
#include <string>

#include <QWizard>

#include "patcher/Starter.h"

namespace Ui {
class TForm3;
}

class TForm3 : public QWizard {
    Q_OBJECT

public:
    explicit TForm3(QWidget* mainWindow);
    ~TForm3() override;

    void FormShow();
    void TVChange();
    bool Page1Completed() const { return FReady; }
    void Page1NextPage();
    void FontJeuChange();
    bool Page2Completed() const { return FFontFits; }
    void MAJClick();
    void LMDAssist1Completed();
    void LMDAssist1CancelClick();

    // Finish and Cancel (also Escape and the close button) come here.
    void done(int result) override;

signals:
    // The tool ends: the game was started after the change.
    void EndRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    std::string ProjectFolderPath() const;  // ending with the separator, or empty
    std::string PlayerPath() const;
    void Leave();

    std::unique_ptr<Ui::TForm3> FUi;
    QWidget* FMainWindow;
    TStarter FStarter;
    bool FReady = false;     // the folder holds a player of the known build
    bool FFontFits = false;  // the chosen name fits the player's font room
};
