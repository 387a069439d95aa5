#pragma once
// "Modifier en masse": sets chosen properties of chosen cells in the marked frames of a battle
// animation, on the dialog's own copy of the animation.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "TOV_RT/ZD_Animation.h"
#include "controls/ColorBar.h"
#include "shell/ZynBase.h"

class QPainter;
namespace Ui { class TFormEDAnimationManyCell; }

// The properties set: the picture cell, the zoom, the transparency, the tone.
enum TManyCellGroup { mgSection, mgZoom, mgTransparency, mgTone, kManyCellGroups };

// What the dialog remembers for the whole run: a mark per frame position, as many as the
// editor's frame limit allows; the boxes; the values (the picture cell 0-based).
struct TAnimationManyCellValues {
    std::vector<bool> Marks;
    std::array<bool, 8> Cells{};
    std::array<bool, kManyCellGroups> Groups{};
    int32_t Section = 0;
    int32_t Zoom = 100;
    int32_t Transparency = 0;
    int32_t Red = 100;
    int32_t Green = 100;
    int32_t Blue = 100;
    int32_t Saturation = 100;
};
extern TAnimationManyCellValues AnimationManyCellValues;

class TFormEDAnimationManyCell : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormEDAnimationManyCell(QWidget* owner);
    ~TFormEDAnimationManyCell() override;

    TZynAnimationItem Item{1};
    TColorBar ColorBar;

    // Every marked frame's ticked cells that are in use take the ticked properties.
    static void Apply(TZynAnimationItem& item, const TAnimationManyCellValues& values);

    void FormShow();
    void ButtonOkClick();
    void UpdateState();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void ScrollFrame1Paint(QPainter& canvas);

    std::unique_ptr<Ui::TFormEDAnimationManyCell> FUi;
    bool FUpdating = false;
    // The tone the sliders and edits show.
    int32_t FRed = 100, FGreen = 100, FBlue = 100, FSaturation = 100;
};
