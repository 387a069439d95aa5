#pragma once
// The event editor "Evènement": one map event's name and pages, each page's start conditions,
// graphic with its animated preview, movement, trigger, layer and options, and the page's
// script, whose commands are inserted through the command chooser, edited in their dialogs, cut,
// copied, pasted and removed. Every edit changes the window's copy of the event; OK and
// "Appliquer" hand it to the opener through OnApply.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/FileBounds.h"
#include "TOV_RT/ZD_Event.h"
#include "events/EventScript.h"
#include "shell/Services.h"

class QAction;
class QCheckBox;
class QPainter;
class QTimer;
class TScriptListBox;
class TScriptPage;
namespace Ui {
class TFormEDEvent;
}

// The preview's intervals between two frames, by speed 1 to 6 (a speed outside takes the nearest).
int32_t PreviewInterval(int32_t speed, bool turning);
// The 24 x 32 frame of the page's character cell that the preview shows at animation frame Frame.
TRect PreviewFrame(const TZynEventPageItem& page, int32_t frame);

class TFormEDEvent : public TEventEditorWindow {
    Q_OBJECT

public:
    static constexpr int32_t kMaxPages = kMostEventPages;

    explicit TFormEDEvent(QWidget* owner);
    ~TFormEDEvent() override;

    TZynEventItem& Event() override { return FEvent; }
    void SetApplyEnabled(bool enabled) override;

    TEventScriptConverter Converter;
    TScriptListBox* ScriptList;
    // The character cell that the current page shows.
    TCorviaSheet GraphicSheet;
    int32_t AnimationFrame = 0;
    // Runs while the page shows a character set that steps or turns; each tick steps the
    // preview's animation.
    QTimer* Timer1;
    QAction* Action_CtrlTab;
    QAction* Action_ShiftCtrlTab;
    QAction* Action_PgUp;
    QAction* Action_PgDn;
    // The page's script: its rows, its menu, opened by a right click or the menu key, and
    // what the menu's entries do.
    TScriptPage* Script;
    // A picker opened from here wrote names or counts of switches or variables into the
    // database: it is saved on OK and Apply, reloaded from its file when the window closes unsaved.
    bool DataBaseChanged = false;

    // The page of the selected tab.
    TZynEventPageItem* CurrentPage() const;
    void UpdatePageButtons();
    void ShowConditions();
    void ShowPageSettings();
    void RefreshScript();
    void ShowPage();
    void LoadGraphic();
    void SetModified();
    void UpdateAnimationTimer();
    // The preview of the current page on a 56 x 64 board.
    void DrawPreview(TCorviaBoard& board);

    void FormShow();
    void ButtonNewPageClick();
    void ButtonCopyPageClick();
    void ButtonPastePageClick();
    void ButtonDeletePageClick();
    void FoundationChange();
    void Action_CtrlTabExecute();
    void Action_ShiftCtrlTabExecute();
    void ConditionCheckClick();
    void DashBoxAAClick();
    void DashBoxABClick();
    void DashBoxACClick();
    void ButtonBClick();
    void ButtonCClick();
    void Timer1Timer();
    void OverEdit1Change();
    void OverEdit1Exit();
    void ButtonOkClick();
    void ButtonApplyClick();
    void MenuButtonMusicClick();
    void ButtonHelpClick();

    void Action_PgUpExecute();
    void Action_PgDnExecute();

    // Closing in any way hides the window, repaints the owner and drops unsaved database changes.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    // The wheel anywhere over the window scrolls the focused script list.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A condition's check box, its bit in the flag byte and the controls that the bit enables.
    struct TConditionControls {
        QCheckBox* Box;
        uint8_t Bit;
        std::vector<QWidget*> Controls;
    };

    void ConnectControls();
    // A new page after the current one: all of Whole, or else the graphic, movement and options
    // of Settings with default conditions and an empty script.
    void InsertPageAfterCurrent(TZynEventPageItem* settings, TZynEventPageItem* whole);
    void SelectTab(int index);
    // Ctrl+Tab and Shift+Ctrl+Tab: Step is +1 or -1.
    void StepPage(int step);
    // A switch or variable picker on the condition's id.
    template <class TPicker>
    void PickCondition(int32_t& id);
    // Writes the database when a picker changed it; false when it could not be written.
    bool SaveDataBase();
    void PaintPreview(QPainter& canvas);
    // The chooser over the script, given this window's event and map.
    bool RunChooser(TZynEventScriptList& lines, bool edit, bool& dataChanged);

    std::unique_ptr<Ui::TFormEDEvent> FUi;
    TZynEventItem FEvent{0};
    std::array<TConditionControls, 7> FConditions;
    TCorviaBoard FPreviewBoard;
    // Set while the controls are filled from the record: the change handlers do nothing then.
    bool FUpdating = false;
    bool FNameEdited = false;
    bool FShown = false;
};
