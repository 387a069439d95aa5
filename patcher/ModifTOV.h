#pragma once
// TovPatcher's main window: the limits, the splash time, the title and the two fonts that the
// editor keeps in the limits block of its program file. The file is read whole at start, the
// values are changed in that image, and the image replaces the file.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QPixmap>
#include <QWidget>

#include "patcher/Starter.h"
#include "platform/EditorLimits.h"

namespace Ui {
class TForm1;
}
class QFontComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The patcher's registry key, which tells whether the set-up assistant ran before.
inline constexpr char kPatcherKey[] = "\\Software\\Quillmarsh\\TovPatcher";
inline constexpr char kAssistantValue[] = "AssistantDejaLance";

// The editor's program file beside the patcher, and its backup there.
std::string EditorProgramPath();
std::string EditorBackupPath();

// The one-time backup: when none exists, the editor's program file (of the known build) is
// copied to it and a box says so. False, with a box saying why, when no whole backup exists
// afterwards.
bool MakeEditorBackup(QWidget* owner);

class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Set when the editor's program file is missing or is not the build this patcher knows:
    // the program shows it under the caption StartUpRefusalCaption and ends.
    const std::optional<std::string>& StartUpRefusal() const { return FStartUpRefusal; }
    static constexpr char StartUpRefusalCaption[] = "Erreur de fichier";

    bool Modified() const { return FModified; }

    // The set-up assistant and the game font window that the two buttons show; the buttons
    // stay disabled until they are given.
    void SetWizards(QWidget* assistant, QWidget* fontUpdate);

    void EdtVarChange();
    void EdtVarExit();
    void EdtLblExit();
    void EdtNbChiffreExit();
    void EdtAttendreExit();
    void EdtXExit();
    void EdtYExit();
    void EdtX2Exit();
    void EdtY2Exit();
    void EdtNbImagesExit();
    void EdtTpsExit();
    void Font1Change();
    void Font2Change();
    void Buton11Click();
    void Button5Click();
    void Button6Click();
    void BitBtn1Click();
    void LMDButton3Click();
    void LMDButton4Click();

signals:
    // The tool ends: the editor was started after a successful apply.
    void EndRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool LoadTarget();
    // The "Par défaut" buttons, one per row.
    std::vector<QPushButton*> DefaultButtons() const;
    void PutDefault(const QWidget* button);
    void RaiseToMinimum(const QLineEdit* edit);
    void ShowFontFit(const QFontComboBox* font, QLabel* mark);
    void ShowFontFits();
    uint8_t* Block();
    // The block's values, each that breaks its rule replaced by its default (damaged set then).
    TEditorLimits SoundLimits(bool& damaged);
    TEditorLimits EditedLimits() const;
    // The reason in French when the editor's file was not replaced.
    std::optional<std::string> WriteTarget();
    void RestorePosition();
    void StorePosition() const;

    std::unique_ptr<Ui::TForm1> FUi;
    QLabel* FImage1;                    // the hidden picture that paints the background
    std::array<QPixmap, 2> FImageList1; // beside a font box: 0 the name fits, 1 it is too long
    QWidget* FAssistant = nullptr;
    QWidget* FFontUpdate = nullptr;
    TStarter FStart;
    std::optional<std::string> FStartUpRefusal;
    std::string FImage;  // the whole editor's program file
    bool FModified = false;
    bool FPlaced = false;
};
