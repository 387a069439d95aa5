#pragma once
// "Effets supplémentaires": one timed effect of a battle animation, its frame, its sound, the
// flash of the enemy or of the screen with its colour and strength, and the shake.
#include <cstdint>
#include <memory>
#include <vector>

#include "TOV_RT/ZD_Animation.h"
#include "shell/ZynBase.h"

class QPainter;
class QRadioButton;
class TKeptDialValue;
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

    // In and out: a new effect, on the remembered frame, unless the caller gives a stored one.
    TZynAnimationTimingItem Item{1};
    // The highest frame number the effect may take.
    int32_t MaxFrame = 1;

    // A copy of an effect of the animation into Item: its values stay as stored, even those
    // past what the controls show (a frame past the animation's end, a brighter flash), unless
    // the user changes them.
    void EditEffect(TZynAnimationTimingItem& effect);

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
    void ScrollFrame1Paint(QPainter& canvas);

    std::unique_ptr<Ui::TFormEDAnimationTiming> FUi;
    // The frame, then the flash's red, green, blue and strength.
    std::vector<std::unique_ptr<TKeptDialValue>> FKeptValues;
    bool FStoredEffect = false;
    bool FUpdating = false;
};
