#pragma once
// "Modifier les animations": whether a pose of the page's battle character set shows its
// picture strip or a battle animation, and which, with a preview of each.
#include <cstdint>
#include <memory>

#include "TOV_RT/CorviaSheet.h"
#include "database/DataBaseBase.h"
#include "database/ED_CBA.h"
#include "events/commands/AnimationPreview.h"

class QPainter;
class TPreviewTimer;
class TZynBattleMyCharacterItem;
namespace Ui { class TFormEDCBAExtra; }

class TFormEDCBAExtra : public TFormDataBaseBase {
    Q_OBJECT

public:
    explicit TFormEDCBAExtra(TFormEDCBA& page);
    ~TFormEDCBAExtra() override;

    // The selected pose afresh from the page's record; both previews start again.
    void ShowRecord() override;
    // The selected pose, nullptr without one.
    TZynBattleMyCharacterItem* Pose() const;

    void ListBox1Click();
    void KindClick(int32_t tag);
    void ComboBox4Change();
    // Plays the animation on; repaints its area when the picture changed.
    void AnimationTimerTimer();
    // Repaints the pose preview when its strip plays by the counter that moved.
    void StripsMoved(bool speed);
    void ScrollFrame1Paint(QPainter& canvas);
    void AnimationAreaPaint(QPainter& canvas);

    TCorviaSheet Sheet;  // the pose's strip
    TAnimationPreview Preview;
    // Runs while the pose's battle animation moves on the screen.
    TPreviewTimer* AnimationTimer;

private:
    // The animation frame the area draws, -1 while it is black.
    int32_t ShownFrame() const;

    TFormEDCBA& FPage;
    bool FPosePainting = true;
    bool FAnimationPainting = true;
    std::unique_ptr<Ui::TFormEDCBAExtra> FUi;
};
