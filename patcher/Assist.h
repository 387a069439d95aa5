#pragma once
// The set-up assistant: a two-page wizard that writes the editor's settings (the shared
// material package, the projects folder, the test-play flags), can install the game font for
// the user, and makes the editor's one-time backup when the patcher first runs. It opens by
// itself on the first run, and from the main window's button afterwards.
#include <memory>

#include <QWizard>

namespace Ui {
class TForm2;
}

// The editor's settings key, shared with the editor through the registry file.
inline constexpr char kEditorKey[] = "\\Software\\Kelmoor\\TovStudio";

class TForm2 : public QWizard {
    Q_OBJECT

public:
    // Opens the patcher's key and remembers whether the assistant ran before.
    explicit TForm2(QWidget* mainWindow);
    ~TForm2() override;

    // On the first run: the assistant modally, and the mark that it ran. False when the
    // program is to end now.
    bool ShowOnFirstRun();

    void FormShow();
    // Going on from the first page: refused, with a message, for a package folder that holds
    // no material folder.
    bool Page1Leaving();
    void LMDAssist1Completed();
    void LMDAssist1CancelClick();

    // Finish and Cancel (also Escape and the close button) come here.
    void done(int result) override;

signals:
    // The program ends: the assistant was finished without asking for the patcher.
    void EndRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool InstallFont();
    void WriteEditorSettings();

    std::unique_ptr<Ui::TForm2> FUi;
    QWidget* FMainWindow;
    bool FRanBefore = false;  // as read when the window was created
    bool FEnded = false;
};
