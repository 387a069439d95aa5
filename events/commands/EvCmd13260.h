#pragma once
// "Afficher une animation de combat" in a battle event: shows a battle animation on all the
// enemies, one member of the group, the whole party or one hero, with a preview that loops.
#include <cstdint>
#include <memory>

#include "events/EvCmdBase.h"
#include "events/commands/AnimationPreview.h"
#include "events/commands/RememberedValues.h"

class QPainter;
class QTimer;
class TKeptFlag;
namespace Ui { class TFormEvCmd13260; }

struct TEvCmd13260Values {
    int32_t Animation = 1;
    // The target list's row - 1: -1 all the enemies, then the n members from 0, n the whole
    // party, from n + 1 the heroes.
    int32_t Target = -1;
};

class TFormEvCmd13260 : public TFormEvCmdBase {
    Q_OBJECT

public:
    explicit TFormEvCmd13260(QWidget* owner);
    ~TFormEvCmd13260() override;

    void FormShow();
    void ButtonOkClick();
    void AnimationTimerTimer();

    // The preview's frame; negative while it waits before the animation.
    int32_t Frame() const { return FPreview.Frame; }
    QTimer* AnimationTimer() const { return FAnimationTimer; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void UpdateControls();
    void AnimationAreaPaint(QPainter& canvas);

    std::unique_ptr<Ui::TFormEvCmd13260> FUi;
    TEvCmd13260Values FValues;
    int32_t FWait = 1;
    std::unique_ptr<TKeptFlag> FWaitBox;
    int32_t FHeroFlag = 0;  // as read: not 0 for a hero target
    bool FUpdating = false;
    TAnimationPreview FPreview;
    QTimer* FAnimationTimer;
    TRememberedValues FRemembered;
};
