#pragma once
// The page of the battle animations ("Animations des coups"): each record a picture cut into
// 25 cells, frames of up to eight placed cells and timed effects (sounds, flashes, shakes).
// The frames show on a preview of the battle screen around a chosen enemy, where the author
// places and drags the cells; the effects are listed, and the animation plays in real time.
// The page's parts have their own units: ED_AnimationPreview.cpp (the preview and the strip),
// ED_AnimationCells.cpp (the frames and the cells) and ED_AnimationPlayback.cpp.
#include <cstdint>
#include <memory>

#include <QObject>

#include "TOV_RT/CorviaSheet.h"
#include "TOV_RT/FileBounds.h"
#include "TOV_RT/GR_Animation.h"
#include "TOV_RT/ZD_Animation.h"
#include "database/DataBaseBase.h"
#include "platform/Geometry.h"

class QEvent;
class QKeySequence;
class QMenu;
class QPainter;
class TMobileHint;
class TWheelMaster;
class QTimer;
class QTreeWidgetItem;
namespace Ui { class TFormEDAnimation; }

class TFormEDAnimation : public TFormDataListPage {
    Q_OBJECT

public:
    static constexpr int32_t kMaxCells = kMostAnimationCells;
    static constexpr int32_t kMaxTimings = kMostAnimationTimings;
    static constexpr int32_t kMaxOffset = 320;
    static constexpr int32_t kStepTime = 33;    // milliseconds a playback step lasts
    static constexpr int32_t kExtraSteps = 10;  // empty steps before the frames and after them
    static constexpr int32_t kPreviewWidth = 320;
    static constexpr int32_t kPreviewHeight = 160;
    static constexpr int32_t kStripCell = 96;

    explicit TFormEDAnimation(QWidget* owner);
    ~TFormEDAnimation() override;

    // How much every cell's y offset changes so that the cells keep their places on the screen
    // when the vertical axis goes from Axis to NewAxis, or the scope from Scope to NewScope,
    // for a target Height pixels high.
    static int32_t AxisShift(int32_t axis, int32_t newAxis, int32_t height);
    static int32_t ScopeShift(int32_t scope, int32_t newScope, int32_t axis, int32_t height);
    // The effects' order: by frame, then by sound name ("(OFF)" last), then by shake.
    static int CompareTimings(const TZynAnimationTimingItem& a, const TZynAnimationTimingItem& b);
    // A cell's rectangle on the preview, centred on Origin plus its offsets.
    static TRect CellBounds(TPoint origin, const TZynAnimationCellItem& cell, bool large);
    // An offset moved to the nearest multiple of Step (a remainder of exactly half a step goes
    // down), kept within -320 to 320.
    static int32_t Snap(int32_t value, int32_t step);
    // Whether the frame can take one more cell: fewer than eight, or one not in use.
    static bool CanTakeCell(const TZynAnimationCell& cells);
    // Frames of more than eight cells keep their first eight; true when one was cut.
    static bool LimitCells(TZynAnimationCell& cells);

    // Sets the record's changed flag before the change is reported.
    void Modified() override;
    void UpdateControls() override;

    TZynAnimationItem* Record() const { return Current<TZynAnimationItem>(); }
    // The selected frame (0-based).
    int32_t SelectedFrame() const;
    TPoint Origin() const { return FOrigin; }
    TPoint BasePoint() const;

    // Draws the preview board afresh and repaints it.
    void RepaintPreview();
    void RedrawStrip();
    void LoadPreview();

    void DashBox1Click();
    void DashBox2Click();
    void ComboBox1Change();
    void ComboBox2Change();
    void ComboBox3Change();
    void CheckBox1Click();

    // The effect list.
    void RefillTimings();
    void UpdateTimingMenu();
    void Menu_TimingItemEditClick();
    void Menu_TimingItemCutClick();
    void Menu_TimingItemCopyClick();
    void Menu_TimingItemPasteClick();
    void Menu_TimingItemDeleteClick();

    // The frames.
    void FrameListPopupMenuPopup();
    void Menu_FrameCopyClick();
    void Menu_FramePasteClick();
    void Menu_FrameClearClick();
    void Menu_FrameCutClick();
    void Menu_FrameInsertClick();
    void Menu_FrameDeleteClick();
    void Button1Click();
    // The batch tools: "Copier/Effacer...", "Auto-compléter", "Modifier...".
    void Button2Click();
    void Button3Click();
    void Button4Click();

    // The cells: the strip, the preview's mouse and keys, the cell menu.
    void PatternAreaMouseDown(Qt::MouseButton button, int32_t x);
    void AnimationAreaMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int32_t x, int32_t y);
    void AnimationAreaDblClick();
    void DummyPaintBoxMouseDown(Qt::MouseButton button);
    void DummyPaintBoxMouseMove(Qt::KeyboardModifiers shift, int32_t x, int32_t y);
    void DummyPaintBoxMouseUp(int32_t x, int32_t y);
    void CellPopupMenuPopup();
    void Menu_CellItemPropertyClick();
    void Menu_CellItemCutClick();
    void Menu_CellItemCopyClick();
    void Menu_CellItemPasteClick();
    void Menu_CellItemDeleteClick();
    void Menu_CellItemUpClick();
    void Menu_CellItemDownClick();
    // Tag: 0 down, 1 left, 2 right, 3 up.
    void Menu_ArrowKeyClick(int32_t tag);
    void Menu_ShiftArrowKeyClick(int32_t tag);
    // The selected frame's cells, and its selected cell when it has one there.
    TZynAnimationCell& FrameCells() const;
    TZynAnimationCellItem* CellOfSelection() const;
    int32_t GridStep() const;
    bool Captured() const { return FCaptured; }
    bool Dragging() const { return FDragging; }
    TPoint PastePoint() const { return FPastePoint; }

    // The playback: steps from -10 to the frame count + 9, one every 33 ms of the clock; input
    // that arrives meanwhile is thrown away.
    void Button5Click();
    // Draws every step whose time has come; ends the playback after the last one's time.
    void PlaybackTimerTimer();
    bool Playing() const { return FPlayBoard != nullptr; }
    // The steps drawn since the playback began.
    int32_t PlayedSteps() const { return FPlayedSteps; }

    TZynAnimationGraphic Graphic;
    TCorviaSheet MarkerSheet;
    TCorviaSheet TargetSheet;
    TCorviaSheet BackdropSheet;
    TCorviaBoard StripBoard;
    TCorviaBoard PreviewBoard;
    // The picture cell new cells take.
    int32_t SelectedPattern = 0;
    // The selected cell: a position in the selected frame's cells, or -1.
    int32_t SelectedCell = -1;

    QWidget* DummyPaintBox;
    TMobileHint* MobileHint1;
    TWheelMaster* WheelMaster1;
    TWheelMaster* WheelMaster2;
    QMenu* FrameListPopupMenu;
    QAction* Menu_FrameCopy;
    QAction* Menu_FramePaste;
    QAction* Menu_FrameClear;
    QAction* Menu_FrameCut;
    QAction* Menu_FrameInsert;
    QAction* Menu_FrameDelete;
    QMenu* CellPopupMenu;
    QAction* Menu_CellItemProperty;
    QAction* Menu_CellItemCut;
    QAction* Menu_CellItemCopy;
    QAction* Menu_CellItemPaste;
    QAction* Menu_CellItemDelete;
    QAction* Menu_CellItemUp;
    QAction* Menu_CellItemDown;
    QMenu* PopupMenu1;
    QAction* Menu_TimingItemEdit;
    QAction* Menu_TimingItemCut;
    QAction* Menu_TimingItemCopy;
    QAction* Menu_TimingItemPaste;
    QAction* Menu_TimingItemDelete;
    QTimer* PlaybackTimer;

protected:
    void FillControls() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static constexpr int32_t kPictureCells = 25;

    // The constructor's steps, each in the unit of its part.
    void SetUpRecordControls();
    void SetUpTimingList();
    void SetUpPreview();
    void SetUpFrameEditing();
    void SetUpCellEditing();
    void SetUpPlayback();
    // A list entry or key of View, its shortcut acting only while View has the focus.
    static QAction* MakeAction(QWidget* view, const char* name, const QString& caption, const QKeySequence& key,
                               int image);
    // While the animation plays: true for what the user does, which is thrown away.
    bool SwallowedByPlayback(QEvent& event) const;
    // The effect row's record; nullptr for the empty last row and outside the list.
    TZynAnimationTimingItem* TimingOfRow(int row) const;
    int CurrentTimingRow() const;
    bool CanEditTiming() const;
    bool CanPasteTiming() const;
    // Sorts the effects, refills the list and makes Timing's row current.
    void TimingsChanged(const TZynAnimationTimingItem* timing);
    void ShiftCells(int32_t delta);
    bool CanPasteCell() const;
    // The first cell not in use, reset, or else a new last cell; nullptr for a full frame.
    TZynAnimationCellItem* FreeCell();
    void SwapCells(int32_t a, int32_t b);
    void MoveCell(TZynAnimationCellItem& cell, int32_t tag);
    void StartDrag(Qt::MouseButton button, int32_t x, int32_t y);
    // Runs a batch tool's dialog at (X, Y) of the window on a copy of the record, which takes
    // the result on OK.
    template <class TDialog>
    void RunTool(int x, int y);
    // After a change of the frame count: the frame list, the effect tables and the preview.
    void FramesChanged();
    void RebuildFrameList();
    void ComputeOrigin();
    void DrawMarker(TCorviaBoard& board, TPoint at, int32_t row, int32_t number);
    void DrawPlaybackStep(int32_t step);
    void EndPlayback();
    void AnimationAreaPaint(QPainter& canvas);

    std::unique_ptr<Ui::TFormEDAnimation> FUi;
    TPoint FOrigin;
    TZynAnimationCell FBackup;
    bool FCaptured = false;
    bool FDragging = false;
    bool FSkipPress = false;
    TPoint FReference;
    QPoint FHintPoint;
    TPoint FPastePoint;
    std::unique_ptr<TCorviaBoard> FPlayBoard;
    int64_t FPlayStart = 0;
    int32_t FPlayStep = 0;
    int32_t FPlayedSteps = 0;
};
