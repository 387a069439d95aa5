#pragma once
// "Effets supplémentaires": one timed effect of a battle animation, its frame, its sound, the
// flash of the enemy or of the screen with its colour and strength, and the shake.
#include <cstdint>
#include <memory>

#include "TOV_RT/ZD_Animation.h"
#include "shell/ZynBase.h"

class QPainter;
class QRadioButton;
namespace Ui { class TFormEDAnimationTiming; }

// The frame a new effect starts on, for the whole run: the one the dialog was left on.
struct TAnimationTimingValues {
    int32_t Frame = 1;
};
extern TAnimationTimingValues AnimationTimingValues;

class TFormEDAnimationTiming : public TFormZynBase {
    Q_OBJECT

public:
    explicit TFormEDAnimationTiming(QWidget* owner);
    // Remembers the item's frame.
    ~TFormEDAnimationTiming() override;

    // In and out: the effect, on the remembered frame until the caller copies one in.
    TZynAnimationTimingItem Item{1};
    // The highest frame number the effect may take.
    int32_t MaxFrame = 1;

    void FormShow();
    // The controls back into the item, after OK and Cancel alike.
    void FormHide();
    void UpdateState();
    void DashBox1Click();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    int32_t FlashChoice() const;
    int32_t ShakeChoice() const;
    void ScrollFrame1Paint(QPainter& canvas);

    std::unique_ptr<Ui::TFormEDAnimationTiming> FUi;
    bool FUpdating = false;
};
